#pragma once
// Pixels of a picture: decoding of PNG (libpng), JPEG (libjpeg-turbo), GIF
// (giflib), uncompressed BMP and icons, and PNG encoding.  The size is read and
// checked before any pixel memory is taken, so a header announcing a huge
// picture fails instead of exhausting memory.
#include <cstddef>
#include <vector>

#include "platform/types.h"

namespace rpt {

// Largest picture decoded, in pixels.
constexpr size_t kMaxDecodedPixels = size_t(64) << 20;

struct RPT_API PixelImage {
  int width = 0;
  int height = 0;
  // Top-down rows of red, green, blue, alpha.
  std::vector<BYTE> rgba;
};

RPT_API bool DecodeImage(const BYTE* data, size_t size, PixelImage& image);
RPT_API bool EncodePng(const PixelImage& image, std::vector<BYTE>& png);
// A bottom-up 24-bit device-independent bitmap: BITMAPINFOHEADER and rows
// (no file header).
RPT_API std::vector<BYTE> MakeDib(const PixelImage& image);
// `image` flattened over `background` (COLORREF), alpha made opaque.
RPT_API void FlattenOnto(PixelImage& image, COLORREF background);

}  // namespace rpt
