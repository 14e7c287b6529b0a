#pragma once
// Picture dimensions read from a file's header.  Every reader checks each
// field it reads against the bytes actually present and rejects zero,
// negative or absurd sizes, so a damaged or hostile file simply gives false.
#include <cstddef>
#include <vector>

#include "platform/types.h"

namespace rpt {

enum class ImageFormat : int {
  kUnknown = 0,
  kPng,
  kJpeg,
  kGif,
  kBmp,
  kIco,
  kCur,
  kTiff,
  kTga,
  kPcx,
  kWbmp,
  kPnm,
  kRas,
  kWmf,
  kEmf,
};

// Pixels per inch of the library's screen.
constexpr int kScreenDpi = 96;
// Largest side accepted from any header.
constexpr int kMaxImageSide = 65535;

struct RPT_API ImageInfo {
  ImageFormat format = ImageFormat::kUnknown;
  // Size in pixels (for metafiles: at the screen's resolution).
  int width = 0;
  int height = 0;
  // Size in hundredths of a millimetre.
  int widthHimetric = 0;
  int heightHimetric = 0;
};

// From a file: only ordinary files are read.
RPT_API bool ReadImageInfo(const char* path, ImageInfo& info);
RPT_API bool ReadImageInfo(const BYTE* data, size_t size, ImageInfo& info);
// Whole file into `bytes`; false when it cannot be read, is not an ordinary
// file (a pipe or device never blocks the reader) or is larger than `limit`
// bytes.
RPT_API bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes, size_t limit = 256u << 20);
// Pixels to hundredths of a millimetre at the screen's resolution, rounded.
RPT_API int PixelsToHimetric(int pixels);
RPT_API int HimetricToPixels(int himetric);

}  // namespace rpt
