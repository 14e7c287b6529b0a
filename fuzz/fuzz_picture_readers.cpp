// Arbitrary bytes through every picture reader: the dimension readers, the
// decoders, the metafile record readers and the conversion, the picture
// loader, and the rich-edit control's RTF reader (pictures inside RTF); the
// bitmap decoders also behind fixed headers of every layout they read.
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

// The bitmap layouts whose pixel data random files seldom reach: the
// input's first two bytes give the size (1 to 64 each), the rest is the
// pixel data (the run-length stream) behind a fixed header of each kind.
void DecodeBehindBitmapHeaders(const uint8_t* data, size_t size) {
  if (size < 2) return;
  const unsigned width = 1 + data[0] % 64;
  const unsigned height = 1 + data[1] % 64;
  struct Kind {
    unsigned headerSize, bits, compression;
  };
  static constexpr Kind kKinds[] = {{40, 8, 1}, {40, 4, 2}, {40, 16, 0}, {40, 16, 3}, {40, 32, 3}, {12, 8, 0}, {12, 24, 0}};
  for (const Kind& kind : kKinds) {
    std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto put = [&](uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) file.push_back(uint8_t(value >> (8 * i)));
    };
    put(kind.headerSize, 4);
    if (kind.headerSize == 12) {
      put(width, 2), put(height, 2), put(1, 2), put(kind.bits, 2);
    } else {
      put(width, 4), put(height, 4), put(1, 2), put(kind.bits, 2), put(kind.compression, 4);
      for (int i = 0; i < 5; ++i) put(0, 4);
      if (kind.compression == 3) put(0xF800, 4), put(0x07E0, 4), put(0x001F, 4);
    }
    const size_t palette = kind.bits <= 8 ? (size_t(1) << kind.bits) * (kind.headerSize == 12 ? 3 : 4) : 0;
    file.resize(file.size() + palette, 0x40);
    const uint32_t offset = uint32_t(file.size());
    for (int i = 0; i < 4; ++i) file[10 + i] = uint8_t(offset >> (8 * i));
    file.insert(file.end(), data + 2, data + size);
    rpt::PixelImage pixels;
    if (rpt::DecodeImage(file.data(), file.size(), pixels) &&
        pixels.rgba.size() != size_t(pixels.width) * size_t(pixels.height) * 4)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rpt::ImageInfo info;
  CheckSize(rpt::ReadImageInfo(data, size, info), info);

  rpt::PixelImage pixels;
  if (rpt::DecodeImage(data, size, pixels) &&
      pixels.rgba.size() != size_t(pixels.width) * size_t(pixels.height) * 4)
    std::abort();

  DecodeBehindBitmapHeaders(data, size);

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
