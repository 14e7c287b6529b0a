#include "platform/image_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include "platform/image_info.h"

namespace rpt {
namespace {

bool Allocate(PixelImage& image, long long width, long long height) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  if (size_t(width) * size_t(height) > kMaxDecodedPixels) return false;
  image.width = int(width);
  image.height = int(height);
  image.rgba.assign(size_t(width) * size_t(height) * 4, 0);
  return true;
}

bool DecodePng(const BYTE* data, size_t size, PixelImage& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return false;
  png.format = PNG_FORMAT_RGBA;
  if (!Allocate(image, png.width, png.height)) {
    png_image_free(&png);
    return false;
  }
  bool ok = png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr, int) {}

bool DecodeJpeg(const BYTE* data, size_t size, PixelImage& image) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegQuiet;
  // No C++ object with a destructor may live between setjmp and longjmp;
  // the pixel vector belongs to the caller.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  if (!Allocate(image, info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.rgba.data() + size_t(info.output_scanline) * size_t(image.width) * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

struct GifSource {
  const BYTE* data;
  size_t size;
  size_t at;
};

int GifRead(GifFileType* gif, GifByteType* buffer, int count) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  size_t left = source->size - source->at;
  size_t n = count < 0 ? 0 : (size_t(count) < left ? size_t(count) : left);
  std::memcpy(buffer, source->data + source->at, n);
  source->at += n;
  return int(n);
}

bool DecodeGif(const BYTE* data, size_t size, PixelImage& image) {
  GifSource source{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, GifRead, &error);
  if (gif == nullptr) return false;
  bool ok = false;
  if (gif->SWidth > 0 && gif->SHeight > 0 && size_t(gif->SWidth) * size_t(gif->SHeight) <= kMaxDecodedPixels &&
      DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && Allocate(image, gif->SWidth, gif->SHeight)) {
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    int transparent = -1;
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK) transparent = control.TransparentColor;
    const GifImageDesc& d = frame.ImageDesc;
    ok = map != nullptr && frame.RasterBits != nullptr;
    for (int y = 0; ok && y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        long long px = (long long)d.Left + x, py = (long long)d.Top + y;
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
        int index = frame.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
        if (index == transparent || index >= map->ColorCount) continue;
        BYTE* out = &image.rgba[(size_t(py) * size_t(image.width) + size_t(px)) * 4];
        out[0] = map->Colors[index].Red;
        out[1] = map->Colors[index].Green;
        out[2] = map->Colors[index].Blue;
        out[3] = 255;
      }
    }
  }
  DGifCloseFile(gif, &error);
  return ok;
}

uint32_t Le32(const BYTE* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
unsigned Le16(const BYTE* p) { return p[0] | (p[1] << 8); }

// Uncompressed BMP of 1, 4, 8, 24 or 32 bits; `dib` starts at the
// information header.
bool DecodeDib(const BYTE* dib, size_t size, size_t pixelOffset, PixelImage& image, bool iconHeight = false) {
  if (size < 40) return false;
  uint32_t headerSize = Le32(dib);
  if (headerSize < 40 || headerSize > size) return false;
  long long width = int32_t(Le32(dib + 4));
  long long height = int32_t(Le32(dib + 8));
  unsigned bits = Le16(dib + 14);
  uint32_t compression = Le32(dib + 16);
  uint32_t colours = Le32(dib + 32);
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (iconHeight) height /= 2;  // an icon's height counts its mask too
  if (compression != 0 && !(compression == 3 && (bits == 32 || bits == 16))) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
  size_t paletteAt = headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
  size_t paletteSize = bits <= 8 ? size_t(colours) * 4 : 0;
  if (pixelOffset == 0) pixelOffset = paletteAt + paletteSize;
  if (paletteAt + paletteSize > size || !Allocate(image, width, height)) return false;
  size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
  if (pixelOffset > size || stride * size_t(height) > size - pixelOffset) return false;
  for (long long y = 0; y < height; ++y) {
    const BYTE* row = dib + pixelOffset + stride * size_t(topDown ? y : height - 1 - y);
    BYTE* out = &image.rgba[size_t(y) * size_t(width) * 4];
    for (long long x = 0; x < width; ++x, out += 4) {
      const BYTE* bgr;
      if (bits <= 8) {
        unsigned perByte = 8 / bits;
        unsigned index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1u << bits) - 1);
        if (index >= colours) index = 0;
        bgr = dib + paletteAt + index * 4;
      } else {
        bgr = row + size_t(x) * (bits / 8);
      }
      out[0] = bgr[2];
      out[1] = bgr[1];
      out[2] = bgr[0];
      out[3] = iconHeight && bits == 32 ? bgr[3] : 255;
    }
  }
  if (!iconHeight) return true;
  // The mask follows the colours: a set bit is a transparent pixel.  Icons
  // of 32 bits carry their own alpha; a fully transparent one uses the mask.
  bool hasAlpha = false;
  for (size_t i = 3; bits == 32 && i < image.rgba.size(); i += 4) hasAlpha = hasAlpha || image.rgba[i] != 0;
  if (hasAlpha) return true;
  size_t maskStride = ((size_t(width) + 31) / 32) * 4;
  size_t maskAt = pixelOffset + stride * size_t(height);
  bool haveMask = maskAt <= size && maskStride * size_t(height) <= size - maskAt;
  for (long long y = 0; y < height; ++y) {
    const BYTE* mask = haveMask ? dib + maskAt + maskStride * size_t(height - 1 - y) : nullptr;
    for (long long x = 0; x < width; ++x) {
      bool transparent = mask != nullptr && (mask[x / 8] & (0x80 >> (x % 8)));
      image.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] = transparent ? 0 : 255;
    }
  }
  return true;
}

bool DecodeIco(const BYTE* data, size_t size, PixelImage& image) {
  if (size < 6) return false;
  unsigned count = Le16(data + 4);
  size_t best = 0;
  long long bestArea = -1;
  for (unsigned i = 0; i < count; ++i) {
    size_t entry = 6 + 16 * size_t(i);
    if (entry + 16 > size) return false;
    long long w = data[entry] ? data[entry] : 256, h = data[entry + 1] ? data[entry + 1] : 256;
    if (w * h > bestArea) {
      bestArea = w * h;
      best = entry;
    }
  }
  if (bestArea < 0) return false;
  uint32_t length = Le32(data + best + 8), offset = Le32(data + best + 12);
  if (offset > size || length > size - offset) return false;
  const BYTE* picture = data + offset;
  if (length >= 8 && std::memcmp(picture, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(picture, length, image);
  return DecodeDib(picture, length, 0, image, true);
}

bool DecodeBmp(const BYTE* data, size_t size, PixelImage& image) {
  if (size < 14 + 40 || data[0] != 'B' || data[1] != 'M') return false;
  uint32_t offset = Le32(data + 10);
  if (offset < 14) return false;
  return DecodeDib(data + 14, size - 14, offset - 14, image);
}

}  // namespace

bool DecodeImage(const BYTE* data, size_t size, PixelImage& image) {
  ImageInfo info;
  if (!ReadImageInfo(data, size, info)) return false;
  PixelImage decoded;
  bool ok = false;
  switch (info.format) {
    case ImageFormat::kPng: ok = DecodePng(data, size, decoded); break;
    case ImageFormat::kJpeg: ok = DecodeJpeg(data, size, decoded); break;
    case ImageFormat::kGif: ok = DecodeGif(data, size, decoded); break;
    case ImageFormat::kBmp: ok = DecodeBmp(data, size, decoded); break;
    case ImageFormat::kIco:
    case ImageFormat::kCur: ok = DecodeIco(data, size, decoded); break;
    default: break;
  }
  if (ok) image = std::move(decoded);
  return ok;
}

bool EncodePng(const PixelImage& image, std::vector<BYTE>& png) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    return false;
  png_image out;
  std::memset(&out, 0, sizeof out);
  out.version = PNG_IMAGE_VERSION;
  out.width = png_uint_32(image.width);
  out.height = png_uint_32(image.height);
  out.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  if (!png_image_write_to_memory(&out, nullptr, &bytes, 0, image.rgba.data(), 0, nullptr)) return false;
  png.resize(bytes);
  bool ok = png_image_write_to_memory(&out, png.data(), &bytes, 0, image.rgba.data(), 0, nullptr) != 0;
  png.resize(ok ? bytes : 0);
  return ok;
}

std::vector<BYTE> MakeDib(const PixelImage& image) {
  size_t stride = ((size_t(image.width) * 24 + 31) / 32) * 4;
  std::vector<BYTE> dib(40 + stride * size_t(image.height), 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) dib[at + i] = BYTE(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, uint32_t(image.width));
  put32(8, uint32_t(image.height));
  dib[12] = 1;
  dib[14] = 24;
  put32(20, uint32_t(stride * size_t(image.height)));
  put32(24, 3780);  // 96 pixels per inch
  put32(28, 3780);
  for (int y = 0; y < image.height; ++y) {
    BYTE* row = &dib[40 + stride * size_t(image.height - 1 - y)];
    const BYTE* in = &image.rgba[size_t(y) * size_t(image.width) * 4];
    for (int x = 0; x < image.width; ++x) {
      row[x * 3] = in[x * 4 + 2];
      row[x * 3 + 1] = in[x * 4 + 1];
      row[x * 3 + 2] = in[x * 4];
    }
  }
  return dib;
}

void FlattenOnto(PixelImage& image, COLORREF background) {
  const BYTE back[3] = {GetRValue(background), GetGValue(background), GetBValue(background)};
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    unsigned a = image.rgba[i + 3];
    for (int c = 0; c < 3; ++c) image.rgba[i + c] = BYTE((image.rgba[i + c] * a + back[c] * (255 - a) + 127) / 255);
    image.rgba[i + 3] = 255;
  }
}

}  // namespace rpt
