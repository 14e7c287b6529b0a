/*
 * Decodes image files into rows of RGBA pixels, top row first, and turns such pixels back into a
 * PNG or a 24-bit DIB. DecodeImage lets ReadImageInfo find the format and picks a decoder, which
 * sizes its output through Allocate before filling it. BMP files and icons without a PNG inside
 * share DecodeDib, which takes the header from ReadDibLayout and run-length data from DecodeRle.
 * Decoders work on a local image, so the caller's image changes only on success. MakeDib ignores
 * alpha, so call FlattenOnto first where transparency matters.
 */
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

// Every decoder gets its pixel buffer here, so the size limits apply to all formats. The sides are
// bounded before they are multiplied. Pixels start as zeros, that is transparent black, which is
// what remains wherever a decoder writes nothing.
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
  // A row stride of 0 tells libpng that the rows are packed without gaps, which matches the buffer
  // from Allocate.
  bool ok = png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

struct JpegError {
  // Must stay the first member: JpegFail gets a pointer to the manager and casts it back to the
  // whole JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so a fatal error jumps back to the setjmp in
// DecodeJpeg, which cleans up and returns false.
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
  // This libjpeg-turbo colour space writes four bytes per pixel with opaque alpha, so scanlines
  // can go straight into the image.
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

// Feeds giflib from memory. Near the end it returns fewer bytes than asked for, which giflib
// treats as a read error; at stays within size, so left cannot wrap around.
int GifRead(GifFileType* gif, GifByteType* buffer, int count) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  size_t left = source->size - source->at;
  size_t n = count < 0 ? 0 : (size_t(count) < left ? size_t(count) : left);
  std::memcpy(buffer, source->data + source->at, n);
  source->at += n;
  return int(n);
}

// Decodes the first frame only and places it on the logical screen at its own offset. Screen areas
// outside the frame stay transparent.
bool DecodeGif(const BYTE* data, size_t size, PixelImage& image) {
  GifSource source{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, GifRead, &error);
  if (gif == nullptr) return false;
  bool ok = false;
  // The screen size is checked before DGifSlurp, because that call unpacks all frames of the file.
  if (gif->SWidth > 0 && gif->SHeight > 0 && size_t(gif->SWidth) * size_t(gif->SHeight) <= kMaxDecodedPixels &&
      DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && Allocate(image, gif->SWidth, gif->SHeight)) {
    const SavedImage& frame = gif->SavedImages[0];
    // A frame's own colour table takes precedence over the global one.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    int transparent = -1;
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK) transparent = control.TransparentColor;
    const GifImageDesc& d = frame.ImageDesc;
    ok = map != nullptr && frame.RasterBits != nullptr;
    for (int y = 0; ok && y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        long long px = (long long)d.Left + x, py = (long long)d.Top + y;
        // A frame may reach beyond the screen; those pixels are skipped, while the index into
        // RasterBits still counts them.
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
        int index = frame.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
        // Transparent pixels, and indexes outside the colour table, keep the zeros from Allocate.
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

// Each byte is widened to unsigned before the shift, since shifting a high byte by 24 as a signed
// int could overflow. The bytes 28 00 00 00 (hex) give 40.
uint32_t Le32(const BYTE* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
unsigned Le16(const BYTE* p) { return p[0] | (p[1] << 8); }

// The layout of a device-independent bitmap as its header gives it.
struct DibLayout {
  long long width = 0;
  long long height = 0;
  bool topDown = false;
  unsigned bits = 0;
  uint32_t compression = 0;
  size_t paletteAt = 0;
  unsigned paletteEntry = 4;  // bytes per colour: 3 in the OS/2 core header
  uint32_t colours = 0;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue of 16- and 32-bit pixels
};

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;

// Reads the information header: the OS/2 core header of 12 bytes, or the
// Windows and OS/2 2.x headers of 16 bytes and more.
bool ReadDibLayout(const BYTE* dib, size_t size, bool iconHeight, DibLayout& layout) {
  if (size < 12) return false;
  const uint32_t headerSize = Le32(dib);
  if (headerSize > size || (headerSize != 12 && headerSize < 16)) return false;
  if (headerSize == 12) {
    layout.width = Le16(dib + 4);
    layout.height = Le16(dib + 6);
    layout.bits = Le16(dib + 10);
    layout.paletteEntry = 3;
  } else {
    layout.width = int32_t(Le32(dib + 4));
    layout.height = int32_t(Le32(dib + 8));
    layout.bits = Le16(dib + 14);
    if (headerSize >= 20) layout.compression = Le32(dib + 16);
    if (headerSize >= 36) layout.colours = Le32(dib + 32);
  }
  // A negative height means that the top row is stored first: -20 becomes 20 with topDown set. The
  // 64-bit field makes the negation fit for every 32-bit value.
  layout.topDown = layout.height < 0;
  if (layout.topDown) layout.height = -layout.height;
  if (iconHeight) layout.height /= 2;  // an icon's height counts its mask too
  const unsigned bits = layout.bits;
  switch (layout.compression) {
    case kBiRgb:
      if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
      break;
    case kBiRle8:
      if (bits != 8 || layout.topDown) return false;
      break;
    case kBiRle4:
      if (bits != 4 || layout.topDown) return false;
      break;
    case kBiBitfields:
      if (bits != 16 && bits != 32) return false;
      break;
    default:
      return false;
  }
  layout.paletteAt = headerSize;
  if (layout.compression == kBiBitfields) {
    // The masks follow a 40-byte header and are part of the longer ones.
    const size_t masksAt = 40;
    // Headers between 40 and 52 bytes are refused because the three masks would lie partly inside
    // and partly behind them.
    if (masksAt + 12 > size || (headerSize > 40 && headerSize < 52)) return false;
    for (int i = 0; i < 3; ++i) layout.masks[i] = Le32(dib + masksAt + 4 * size_t(i));
    // With a 40-byte header the masks take bytes 40 to 51, so whatever follows starts at 52.
    if (headerSize == 40) layout.paletteAt += 12;
  } else if (bits == 16) {
    // Without masks in the file, 16-bit pixels hold five bits per channel and 32-bit pixels eight,
    // with red in the highest position.
    layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
  } else if (bits == 32) {
    layout.masks[0] = 0xFF0000, layout.masks[1] = 0x00FF00, layout.masks[2] = 0x0000FF;
  }
  // A count of zero or one too large for the depth becomes the full palette: 0 at 8 bits gives
  // 256, 300 at 4 bits gives 16. So a palette image has at least one colour, which paletteColour
  // relies on.
  if (bits <= 8 && (layout.colours == 0 || layout.colours > (1u << bits))) layout.colours = 1u << bits;
  if (bits > 8) layout.colours = 0;
  return true;
}

// One colour channel of a masked pixel, scaled to 8 bits.
BYTE MaskedChannel(uint32_t pixel, uint32_t mask) {
  // A channel without a mask is 0; the loop below would not find a set bit to stop at.
  if (mask == 0) return 0;
  unsigned shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const uint32_t top = mask >> shift;
  unsigned width = 0;
  while (width < 32 && ((top >> width) & 1u) != 0) ++width;
  const uint32_t value = (pixel & mask) >> shift;
  const uint32_t maximum = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
  // Adding half the maximum rounds to nearest. With mask 0x03E0 the maximum is 31, so a value of
  // 16 gives (4080 + 15) / 31 = 132. The 64-bit product leaves room for masks up to 32 bits wide.
  return BYTE((uint64_t(value) * 255 + maximum / 2) / maximum);
}

// The palette indexes of a run-length-coded bitmap (8 or 4 bits a pixel),
// bottom row first as stored; every read and write is bounded, and pixels
// the stream skips keep index 0.
bool DecodeRle(const BYTE* data, size_t size, const DibLayout& layout, std::vector<BYTE>& indexes) {
  const size_t width = size_t(layout.width);
  const size_t height = size_t(layout.height);
  indexes.assign(width * height, 0);
  const bool four = layout.compression == kBiRle4;
  size_t x = 0, y = 0, at = 0;
  auto put = [&](BYTE index) {
    // Pixels beyond the row or the bitmap are dropped, but x still advances so that the position
    // follows the stream.
    if (x < width && y < height) indexes[y * width + x] = index;
    ++x;
  };
  // Each step takes a byte pair. In RLE8, 03 05 writes index 5 three times; in RLE4, 05 12 writes
  // 1 2 1 2 1. A zero count introduces an escape. Data that ends early keeps the pixels decoded so
  // far.
  while (at + 2 <= size) {
    const BYTE count = data[at];
    const BYTE value = data[at + 1];
    at += 2;
    if (count > 0) {
      // A run: the value's one index (8 bits) or its two alternating ones.
      for (unsigned i = 0; i < count && x < width; ++i) put(four ? BYTE(i % 2 ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      if (++y >= height) return true;
    } else if (value == 1) {  // end of bitmap
      return true;
    } else if (value == 2) {  // a move right and down
      if (at + 2 > size) return true;
      x += data[at];
      y += data[at + 1];
      at += 2;
      if (y >= height) return true;
    } else {  // a literal run of `value` pixels, padded to a 16-bit boundary
      const size_t bytes = four ? (size_t(value) + 1) / 2 : value;
      if (at + bytes > size) return true;
      for (unsigned i = 0; i < value; ++i) {
        const BYTE packed = data[at + (four ? i / 2 : i)];
        put(four ? BYTE(i % 2 ? packed & 0x0F : packed >> 4) : packed);
      }
      // The padding counts too: 5 literal pixels take 5 bytes in RLE8 and 3 in RLE4, and both skip
      // one more byte.
      at += bytes + (bytes % 2);
    }
  }
  return true;
}

// A BMP of 1, 4, 8, 16, 24 or 32 bits, uncompressed, run-length coded (RLE8,
// RLE4) or with bit fields, in the Windows or the OS/2 layout; `dib` starts
// at the information header.
bool DecodeDib(const BYTE* dib, size_t size, size_t pixelOffset, PixelImage& image, bool iconHeight = false) {
  DibLayout layout;
  if (!ReadDibLayout(dib, size, iconHeight, layout)) return false;
  const long long width = layout.width;
  const long long height = layout.height;
  const unsigned bits = layout.bits;
  const size_t paletteAt = layout.paletteAt;
  const size_t paletteSize = size_t(layout.colours) * layout.paletteEntry;
  // An offset of 0 means that the pixels directly follow the palette, which is how DecodeIco calls
  // this.
  if (pixelOffset == 0) pixelOffset = paletteAt + paletteSize;
  if (paletteAt + paletteSize > size || !Allocate(image, width, height)) return false;
  if (pixelOffset > size) return false;
  auto paletteColour = [&](unsigned index, BYTE* out) {
    if (index >= layout.colours) index = 0;
    const BYTE* bgr = dib + paletteAt + size_t(index) * layout.paletteEntry;
    out[0] = bgr[2];
    out[1] = bgr[1];
    out[2] = bgr[0];
    out[3] = 255;
  };

  if (layout.compression == kBiRle8 || layout.compression == kBiRle4) {
    std::vector<BYTE> indexes;
    DecodeRle(dib + pixelOffset, size - pixelOffset, layout, indexes);
    for (long long y = 0; y < height; ++y) {
      // Run-length rows are stored bottom row first, so the last decoded row becomes the top row
      // of the image. ReadDibLayout refuses top-down bitmaps with this coding.
      const BYTE* row = &indexes[size_t(height - 1 - y) * size_t(width)];
      BYTE* out = &image.rgba[size_t(y) * size_t(width) * 4];
      for (long long x = 0; x < width; ++x, out += 4) paletteColour(row[x], out);
    }
    return true;
  }

  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
  // = 4 words, so 16 bytes.
  size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
  if (stride * size_t(height) > size - pixelOffset) return false;
  for (long long y = 0; y < height; ++y) {
    const BYTE* row = dib + pixelOffset + stride * size_t(layout.topDown ? y : height - 1 - y);
    BYTE* out = &image.rgba[size_t(y) * size_t(width) * 4];
    for (long long x = 0; x < width; ++x, out += 4) {
      if (bits <= 8) {
        unsigned perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2 reads byte 1
        // shifted by 4 and x = 3 the same byte shifted by 0.
        unsigned index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1u << bits) - 1);
        paletteColour(index, out);
      } else if (bits == 24) {
        const BYTE* bgr = row + size_t(x) * 3;
        out[0] = bgr[2];
        out[1] = bgr[1];
        out[2] = bgr[0];
        out[3] = 255;
      } else {
        const BYTE* p = row + size_t(x) * (bits / 8);
        const uint32_t pixel = bits == 16 ? Le16(p) : Le32(p);
        for (int c = 0; c < 3; ++c) out[c] = MaskedChannel(pixel, layout.masks[c]);
        // Only 32-bit icons take alpha from the file; in a plain BMP the fourth byte is ignored
        // and the pixel is opaque.
        out[3] = iconHeight && bits == 32 ? p[3] : 255;
      }
    }
  }
  if (!iconHeight) return true;
  // The mask follows the colours: a set bit is a transparent pixel.  Icons
  // of 32 bits carry their own alpha; a fully transparent one uses the mask.
  bool hasAlpha = false;
  for (size_t i = 3; bits == 32 && i < image.rgba.size(); i += 4) hasAlpha = hasAlpha || image.rgba[i] != 0;
  if (hasAlpha) return true;
  // The mask has one bit per pixel, padded like the colour rows: a width of 48 gives (48 + 31) /
  // 32 = 2 words, so 8 bytes.
  size_t maskStride = ((size_t(width) + 31) / 32) * 4;
  size_t maskAt = pixelOffset + stride * size_t(height);
  // If the data ends before the whole mask, the icon is treated as opaque instead of being
  // refused.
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

// Picks the directory entry with the largest area and decodes only that one; among equals the
// first wins. The entries give the size in one byte each, where 0 stands for 256.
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
  // Testing the offset first keeps size - offset from wrapping, and comparing this way avoids a
  // sum that could overflow.
  if (offset > size || length > size - offset) return false;
  const BYTE* picture = data + offset;
  // An entry can hold a complete PNG file, recognised by its signature; otherwise it is a bitmap
  // without a file header.
  if (length >= 8 && std::memcmp(picture, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(picture, length, image);
  return DecodeDib(picture, length, 0, image, true);
}

bool DecodeBmp(const BYTE* data, size_t size, PixelImage& image) {
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
  uint32_t offset = Le32(data + 10);
  if (offset < 14) return false;
  // The stored offset counts from the start of the file, but DecodeDib counts from the header
  // behind the first 14 bytes: 54 becomes 40.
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
  // libpng reads rows purely by width and height, so the buffer must match them exactly.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    return false;
  png_image out;
  std::memset(&out, 0, sizeof out);
  out.version = PNG_IMAGE_VERSION;
  out.width = png_uint_32(image.width);
  out.height = png_uint_32(image.height);
  out.format = PNG_FORMAT_RGBA;
  png_alloc_size_t bytes = 0;
  // The first call has no buffer and only reports the size needed; the second writes the data and
  // sets bytes to the length used.
  if (!png_image_write_to_memory(&out, nullptr, &bytes, 0, image.rgba.data(), 0, nullptr)) return false;
  png.resize(bytes);
  bool ok = png_image_write_to_memory(&out, png.data(), &bytes, 0, image.rgba.data(), 0, nullptr) != 0;
  png.resize(ok ? bytes : 0);
  return ok;
}

// Builds a 40-byte header followed by 24-bit rows, with no file header in front. The image must
// hold width * height * 4 bytes, which is not checked here.
std::vector<BYTE> MakeDib(const PixelImage& image) {
  // Three pixels are 72 bits, which gives 3 words or 12 bytes: 9 for colours and 3 of padding that
  // stay zero.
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
    // The positive height in the header means bottom row first, so row 0 of the image goes to the
    // end of the DIB.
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
    // Weights colour and background by alpha, with 127 added for rounding: 200 over 100 at alpha
    // 128 gives (25600 + 12700 + 127) / 255 = 150. Alpha must be read before the loop's last line
    // sets it to 255.
    for (int c = 0; c < 3; ++c) image.rgba[i + c] = BYTE((image.rgba[i + c] * a + back[c] * (255 - a) + 127) / 255);
    image.rgba[i + 3] = 255;
  }
}

}  // namespace rpt
