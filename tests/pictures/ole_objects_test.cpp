// The OLE pieces of the picture round trip: the data object's protocol,
// the picture holder's references and the bitmap renderer's refusals.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ole.h"
#include "rtf/image_data_object.h"
#include "rtf/rpt_bitmap.h"
#include "rtf/rpt_picture.h"
#include "tests/pictures/picture_files.h"
#include "tests/support/ole_failures.h"

using namespace pictures_test;

TEST(ImageDataObject, AnswersTheDataObjectProtocol) {
  auto* data = new CImageDataObject;
  void* found = nullptr;
  EXPECT_EQ(data->QueryInterface(IID_IDataObject, &found), S_OK);
  EXPECT_EQ(found, static_cast<IDataObject*>(data));
  EXPECT_EQ(data->QueryInterface(IID_IPicture, &found), E_NOINTERFACE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(data->Release(), 1u);  // the reference QueryInterface added

  FORMATETC format;
  STGMEDIUM medium;
  EXPECT_EQ(data->GetData(&format, &medium), E_HANDLE);  // nothing to duplicate yet
  HBITMAP bitmap = rpt::CreateBitmapHandle(TwoColourImage(3, 2));
  data->SetBitmap(bitmap);
  ASSERT_EQ(data->GetData(&format, &medium), S_OK);
  EXPECT_EQ(medium.tymed, TYMED_GDI);
  EXPECT_NE(medium.hBitmap, bitmap);  // a duplicate, the caller's to free
  EXPECT_EQ(rpt::GetBitmapPixels(medium.hBitmap)->width, 3);
  EXPECT_EQ(medium.pUnkForRelease, nullptr);
  ReleaseStgMedium(&medium);

  const std::vector<HRESULT> notImplemented = {
      data->GetDataHere(&format, &medium), data->QueryGetData(&format), data->GetCanonicalFormatEtc(&format, &format),
      data->EnumFormatEtc(1, nullptr),     data->DAdvise(&format, 0, nullptr, nullptr), data->DUnadvise(0),
      data->EnumDAdvise(nullptr)};
  for (HRESULT hr : notImplemented) EXPECT_EQ(hr, E_NOTIMPL);

  // The static object is made from the stored format; failure raises.
  ILockBytes* bytes = nullptr;
  IStorage* storage = nullptr;
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
  ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage),
            S_OK);
  IOleObject* object = data->GetOleObject(nullptr, storage);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(rpt::GetBitmapPixels(object->GetPresentation())->height, 2);
  object->Release();
  rpt::test::FailNextStaticObject();
  bool raised = false;
  try {
    data->GetOleObject(nullptr, storage);
  } catch (COleException* e) {
    raised = true;
    e->Delete();
  }
  EXPECT_TRUE(raised);
  storage->Release();
  bytes->Release();
  // The data object never owned the bitmap: it is still the caller's.
  EXPECT_EQ(data->Release(), 0u);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(rpt::LiveBitmapCount(), 0);
}

TEST(PictureLoaders, HolderAndRendererRefusals) {
  TempDir dir;
  CRptPicture picture;
  EXPECT_FALSE(picture.Load((dir.Path() + "/none.png").c_str()));
  EXPECT_EQ(picture.GetBMP(), nullptr);
  EXPECT_FALSE(picture.Load(dir.Write("junk.png", {1, 2, 3}).c_str()));
  ASSERT_TRUE(picture.Load(dir.Write("ok.gif", MakeGif(96, 48)).c_str()));
  LONG width = 0;
  picture.GetBMP()->get_Width(&width);
  EXPECT_EQ(width, 2540);
  {
    CRptPicture copy(picture);  // shares the picture with its own reference
    EXPECT_EQ(copy.GetBMP(), picture.GetBMP());
  }
  CRptBitmap bitmap;
  EXPECT_FALSE(bitmap.Attach_Pic(nullptr, 0));
  ASSERT_TRUE(bitmap.Attach_Pic(picture.GetBMP(), CRptBitmap::kNoBackground));
  EXPECT_EQ(rpt::GetBitmapPixels(bitmap.GetSafeHandle())->width, 96);
  EXPECT_FALSE(bitmap.Attach_Pic(picture.GetBMP(), 0));  // already holds one
  CRptBitmap fromFile;
  EXPECT_TRUE(fromFile.LoadImageA(dir.Write("b.bmp", MakeBmp(5, 5)).c_str(), RGB(0, 0, 0)));
  EXPECT_EQ(CRptBitmap::LoadFromBuffer(nullptr, 0), nullptr);
}
