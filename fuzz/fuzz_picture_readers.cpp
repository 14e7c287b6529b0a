// Arbitrary bytes through every picture reader: the dimension readers, the
// decoders, the metafile record readers and the conversion, the picture
// loader, and the rich-edit control's RTF reader (pictures inside RTF).
// Besides not crashing, a size that is read must be positive and bounded,
// and a converted metafile must read back as an enhanced metafile.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/image_info.h"
#include "platform/metafile.h"
#include "platform/ole.h"
#include "rtf/rpt_edit_ctrl.h"

namespace {

void CheckSize(bool ok, const rpt::ImageInfo& info) {
  if (ok && (info.width <= 0 || info.height <= 0 || info.width > rpt::kMaxImageSide ||
             info.height > rpt::kMaxImageSide))
    std::abort();
}

void StreamIntoControl(const uint8_t* data, size_t size) {
  static CRptEditCtrl* edit = [] {
    auto* control = new CRptEditCtrl;
    RECT box{0, 0, 1, 1};
    control->Create(WS_CHILD, box, nullptr, 1);
    return control;
  }();
  std::string text(reinterpret_cast<const char*>(data), size);
  text = "{\\rtf1 " + text.substr(0, text.find('\0')) + "}";
  EDITSTREAM in;
  in.dwCookie = reinterpret_cast<DWORD_PTR>(text.data());
  in.pfnCallback = xEditStreamInCallback;
  edit->StreamIn(SF_RTF, in);
  CString out;
  EDITSTREAM back;
  back.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
  back.pfnCallback = xEditStreamOutCallback;
  edit->StreamOut(SF_RTF, back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rpt::ImageInfo info;
  CheckSize(rpt::ReadImageInfo(data, size, info), info);

  rpt::PixelImage pixels;
  if (rpt::DecodeImage(data, size, pixels) &&
      pixels.rgba.size() != size_t(pixels.width) * size_t(pixels.height) * 4)
    std::abort();

  rpt::WmfPicture wmf;
  rpt::ReadWmf(data, size, wmf);
  std::vector<BYTE> emf;
  if (rpt::ConvertWmfToEmf(data, size, emf)) {
    rpt::EmfPicture back;
    if (!rpt::ReadEmf(emf.data(), emf.size(), back)) std::abort();
  }
  rpt::EmfPicture direct;
  rpt::ReadEmf(data, size, direct);

  IPicture* picture = nullptr;
  if (SUCCEEDED(OleLoadPictureFromBytes(data, size, &picture)) && picture) picture->Release();

  StreamIntoControl(data, size);
  return 0;
}
