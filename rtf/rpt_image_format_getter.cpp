/*
 * Turns an image file into the text of an RTF picture group by letting a rich-edit control do the
 * encoding. The file becomes a bitmap, the bitmap goes as an OLE object into a temporary control,
 * and the picture group is cut out of the RTF the control streams back. GetImgFormat first stores
 * the requested size in the shared instance, because GetPicSizeStr reads it from there when it
 * rewrites the group's size words.
 */
#include "rtf/rpt_image_format_getter.h"

#include <cstring>
#include <vector>

#include "platform/exceptions.h"
#include "platform/image_codec.h"
#include "platform/image_info.h"
#include "platform/wnd.h"
#include "rtf/image_data_object.h"
#include "rtf/rpt_bitmap.h"
#include "rtf/rpt_edit_ctrl.h"
#include "rtf/rpt_picture.h"
#include "rtf/rtf_units.h"

namespace {

// A bitmap of the file, chosen by its name as the control's users expect:
// ".bmp" files as bitmaps, ".png" files (and whatever the image reader
// takes) as decoded pixels, anything else as a picture drawn on black.
HBITMAP LoadBitmapForPath(const char* path) {
  CString name(path);
  std::vector<BYTE> bytes;
  if (name.Find(".bmp") >= 0 || name.Find(".png") >= 0) {
    rpt::ImageInfo info;
    rpt::PixelImage pixels;
    if (!rpt::ReadWholeFile(path, bytes) || !rpt::ReadImageInfo(bytes.data(), bytes.size(), info)) return nullptr;
    // A PNG file renamed to .bmp is refused here, while a .png name is accepted with any format
    // the reader recognises.
    if (name.Find(".bmp") >= 0 && info.format != rpt::ImageFormat::kBmp) return nullptr;
    if (!rpt::DecodeImage(bytes.data(), bytes.size(), pixels)) return nullptr;
    rpt::FlattenOnto(pixels, RGB(255, 255, 255));
    return rpt::CreateBitmapHandle(pixels);
  }
  CRptPicture picture;
  if (!picture.Load(path)) return nullptr;
  CRptBitmap bitmap;
  if (!bitmap.Attach_Pic(picture.GetBMP(), RGB(0, 0, 0))) return nullptr;
  // Detach gives the handle up to the caller, who has to delete it.
  return bitmap.Detach();
}

// Releases an interface when the scope ends, exceptions included.
template <class T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->Release();
  }
};

}  // namespace

CRptImageFormatGetter CRptImageFormatGetter::m_Instance;

CRptImageFormatGetter::CRptImageFormatGetter() : m_bByRatio(true), m_nFirst(100), m_nSecond(100) {}

CRptImageFormatGetter& CRptImageFormatGetter::GetInstance() { return m_Instance; }

const char* CRptImageFormatGetter::PicturePropertyGroup() {
  return "{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fLockAspectRatio}{\\sv 0}}"
         "{\\sp{\\sn fPreferRelativeResize}{\\sv 0}}}";
}

// The group is emptied first, so it is empty whenever the answer is false. This method owns the
// bitmap and deletes it on each path; the insert callback only borrows it and the interface.
bool CRptImageFormatGetter::StreamPictureGroup(const char* path,
                                               const std::function<void(IRichEditOle*, HBITMAP)>& insert,
                                               CString& group) {
  group.Empty();
  HBITMAP bitmap = LoadBitmapForPath(path);
  if (bitmap == nullptr) return false;

  CWnd frame;
  CRptEditCtrl edit;
  RECT box{0, 0, 1, 1};
  if (!frame.CreateEx(0, "AfxWnd", "Temp", WS_OVERLAPPED | WS_DISABLED, box, nullptr, 0) ||
      !edit.Create(WS_CHILD | WS_DISABLED | ES_MULTILINE, box, &frame, 1)) {
    DeleteObject(bitmap);
    return false;
  }
  // The stream-in callback consumes its text from the front, so this must be a writable array and
  // not a pointer to a literal.
  char empty[] = "{\\rtf1}";
  EDITSTREAM in;
  in.dwCookie = reinterpret_cast<DWORD_PTR>(empty);
  in.pfnCallback = xEditStreamInCallback;
  edit.StreamIn(SF_RTF, in);

  IRichEditOle* ole = edit.GetIRichEditOle();
  try {
    insert(ole, bitmap);
  } catch (...) {
    // InsertBitmapObject can throw a COleException, so the handle and the interface are released
    // before the exception travels on.
    DeleteObject(bitmap);
    if (ole) ole->Release();
    throw;
  }
  DeleteObject(bitmap);

  CString streamed;
  EDITSTREAM out;
  out.dwCookie = reinterpret_cast<DWORD_PTR>(&streamed);
  out.pfnCallback = xEditStreamOutCallback;
  edit.StreamOut(SF_RTF, out);
  if (ole) ole->Release();
  edit.DestroyWindow();
  frame.DestroyWindow();

  int start = streamed.Find("{\\pict");
  if (start < 0) return false;
  int end = streamed.Find('}', start);
  if (end < 0) return false;
  // The + 1 keeps the closing brace: a start of 10 and an end of 50 give 41 characters.
  group = streamed.Mid(start, end - start + 1);
  return true;
}

void CRptImageFormatGetter::InsertBitmap(IRichEditOle* richEditOle, HBITMAP bitmap) {
  InsertBitmapObject(richEditOle, bitmap, nullptr);
}

// Builds an OLE object from the bitmap in memory-backed storage and inserts it at the selection. A
// null interface returns quietly, and storage failures throw. A failure to create the object
// throws too, unless a failure callback is given, which then runs instead.
void CRptImageFormatGetter::InsertBitmapObject(IRichEditOle* richEditOle, HBITMAP bitmap,
                                               const std::function<void()>& onObjectFailure) {
  if (richEditOle == nullptr) return;
  Released<CImageDataObject> data{new CImageDataObject};
  data.p->SetBitmap(bitmap);
  Released<IOleClientSite> site;
  richEditOle->GetClientSite(&site.p);
  Released<ILockBytes> bytes;
  // TRUE ties the memory block to the byte array, so releasing the array frees it.
  HRESULT hr = CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes.p);
  if (FAILED(hr)) throw new COleException(hr);
  Released<IStorage> storage;
  hr = StgCreateDocfileOnILockBytes(bytes.p, STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0, &storage.p);
  if (FAILED(hr)) throw new COleException(hr);
  Released<IOleObject> object;
  try {
    object.p = data.p->GetOleObject(site.p, storage.p);
  } catch (COleException* error) {
    if (!onObjectFailure) throw;
    // MFC exceptions are thrown by pointer, so a handler that swallows one must delete it.
    error->Delete();
    onObjectFailure();
    return;
  }
  OleSetContainedObject(object.p, TRUE);
  REOBJECT reobject;
  object.p->GetUserClassID(&reobject.clsid);
  reobject.cp = REO_CP_SELECTION;
  reobject.dvaspect = DVASPECT_CONTENT;
  reobject.poleobj = object.p;
  reobject.polesite = site.p;
  reobject.pstg = storage.p;
  reobject.dwFlags = REO_RESIZABLE;
  richEditOle->InsertObject(&reobject);
}

bool CRptImageFormatGetter::GetImgFormat(CString& result, const char* path, RPT_IMG_FORMAT_SIZE_TYPE sizeType,
                                         int first, int second) {
  result.Empty();
  m_bByRatio = sizeType == RPT_IMG_FORMAT_BY_RATIO;
  m_nFirst = first;
  m_nSecond = second;
  CString group;
  if (!StreamPictureGroup(
          path, [this](IRichEditOle* ole, HBITMAP bitmap) { InsertBitmap(ole, bitmap); }, group))
    return false;
  GetPicSizeStr(group, result);
  return true;
}

// Gives the position of the first occurrence that a number follows directly, or -1 with the value
// left alone. A search for \picw passes over \picwgoal200, because a letter follows, and stops at
// \picw100.
int CRptImageFormatGetter::FindNumberWord(const CString& group, const char* word, int& value) {
  int length = static_cast<int>(std::strlen(word));
  for (int at = group.Find(word); at >= 0; at = group.Find(word, at + 1)) {
    int digits = at + length;
    if (digits < group.GetLength() && group[digits] == '-') ++digits;
    if (digits >= group.GetLength() || group[digits] < '0' || group[digits] > '9') continue;
    long long number = 0;
    for (; digits < group.GetLength() && group[digits] >= '0' && group[digits] <= '9'; ++digits)
      if (number < 1000000000) number = number * 10 + (group[digits] - '0');
    value = static_cast<int>(group[at + length] == '-' ? -number : number);
    return at;
  }
  return -1;
}

// Words written without a space between them count as one stretch: from the start of
// \picwgoal200\pichgoal90 the end lies behind the 90.
int CRptImageFormatGetter::EndOfWords(const CString& group, int from) {
  int at = from;
  while (at < group.GetLength() && group[at] != ' ' && group[at] != '\n' && group[at] != '\r') ++at;
  return at;
}

// The scale words go in before the goal word, which stays: with 50 and 80, \picwgoal200 becomes
// \picscalex50\picscaley80, the property group, then \picwgoal200.
CString CRptImageFormatGetter::WithScaleWords(const CString& group, int goal, int ratioW, int ratioH) {
  CString result = group.Left(goal);
  result.AppendFormat("\\picscalex%d\\picscaley%d", rpt::ClampRtfNumber(ratioW), rpt::ClampRtfNumber(ratioH));
  result += PicturePropertyGroup();
  result += group.Mid(goal);
  return result;
}

CString CRptImageFormatGetter::WithGoalWords(const CString& group, int goal, int& width, int& height) {
  // Only when neither size is positive are the group's own goal sizes taken, with 0 for a missing
  // one. The caller gets the clamped values back through the references.
  if (width <= 0 && height <= 0) {
    width = height = 0;
    FindNumberWord(group, "\\picwgoal", width);
    FindNumberWord(group, "\\pichgoal", height);
  }
  // The group up to its first "\picw" word, which is the goal word itself
  // when the picture's own width is missing or comes later.
  int unused = 0;
  const int picw = FindNumberWord(group, "\\picw", unused);
  CString result = group.Left(picw >= 0 && picw < goal ? picw : goal);
  width = rpt::ClampRtfNumber(width);
  height = rpt::ClampRtfNumber(height);
  result.AppendFormat("\\picwgoal%d\\pichgoal%d", width, height);
  // Whatever stood between the cut and the end of the old goal words is dropped. With 300 and 150,
  // {\pict\picw100\pich50\picwgoal200\pichgoal90 01} becomes {\pict\picwgoal300\pichgoal150 01}.
  result += group.Mid(EndOfWords(group, goal));
  return result;
}

void CRptImageFormatGetter::GetPicSizeStr(const CString& group, CString& result) const {
  const int goal = group.Find("\\picwgoal");
  // A group without a goal word is passed on unchanged, whatever size was asked for.
  if (goal < 0) {
    result = group;
    return;
  }
  if (m_bByRatio) {
    result = WithScaleWords(group, goal, m_nFirst, m_nSecond);
    return;
  }
  // WithGoalWords writes through its references, so it gets local copies and the stored request
  // stays intact.
  int width = m_nFirst;
  int height = m_nSecond;
  result = WithGoalWords(group, goal, width, height);
}
