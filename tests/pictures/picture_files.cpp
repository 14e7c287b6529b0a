/*
 * Produces one known two-colour picture in many encodings, so that tests can compare what a loader
 * gives back. TwoColourImage supplies the pixels for PNG, JPEG and the plain bitmap, while the GIF
 * and the other bitmap layouts write the same two halves directly in their own pixel form. MakeWmf
 * draws with metafile records instead, and MakeEmf passes its result through the library's
 * converter. TempDir::Write puts such bytes on disk for as long as the TempDir lives.
 */
#include "tests/pictures/picture_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gif_lib.h>
#include <jpeglib.h>

namespace pictures_test {

// width / 2 rounds down, so at width 5 columns 0 and 1 are red and 2 to 4 blue. Since the rows are
// equal, these pictures cannot show whether a reader has turned them upside down.
rpt::PixelImage TwoColourImage(int width, int height) {
  rpt::PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(size_t(width) * size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &image.rgba[(size_t(y) * width + x) * 4];
      bool left = x < width / 2;
      p[0] = left ? 255 : 0;
      p[1] = 0;
      p[2] = left ? 0 : 255;
      p[3] = 255;
    }
  return image;
}

std::vector<unsigned char> MakePng(int width, int height) {
  std::vector<unsigned char> png;
  rpt::EncodePng(TwoColourImage(width, height), png);
  return png;
}

std::vector<unsigned char> MakeJpeg(int width, int height) {
  rpt::PixelImage image = TwoColourImage(width, height);
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The handler must be set before jpeg_create_compress, which may already report through it. The
  // standard one ends the process on a fatal error.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 4;
  // Has to be set before jpeg_set_defaults, which chooses the file's colour space from it. The
  // quality comes after, because the defaults would overwrite it.
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &image.rgba[size_t(info.next_scanline) * size_t(width) * 4];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // buffer and size are final only after jpeg_finish_compress. jpeg_destroy_compress does not
  // release the output, so it is freed separately once copied.
  std::vector<unsigned char> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

namespace {
// UserData is the vector given to EGifOpen. giflib takes a return value other than count as a
// write error.
int GifWrite(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<std::vector<unsigned char>*>(gif->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}
}  // namespace

std::vector<unsigned char> MakeGif(int width, int height) {
  std::vector<unsigned char> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, GifWrite, &error);
  GifColorType colours[2] = {{255, 0, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EGifPutScreenDesc(gif, width, height, 1, 0, map);
  EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
  std::vector<GifPixelType> row(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) row[size_t(x)] = x < width / 2 ? 0 : 1;
  for (int y = 0; y < height; ++y) EGifPutLine(gif, row.data(), width);
  // Closing writes the trailer, so the vector is complete only after this call.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

std::vector<unsigned char> MakeBmp(int width, int height) {
  std::vector<unsigned char> dib = rpt::MakeDib(TwoColourImage(width, height));
  std::vector<unsigned char> out = {'B', 'M'};
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(v >> (8 * i)));
  };
  put32(uint32_t(14 + dib.size()));
  put32(0);
  // 14 bytes of file header plus a 40-byte info header, which holds only while MakeDib puts no
  // masks or palette before the pixels.
  put32(54);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// The body is built first because the file header needs its size and the offset of its pixels. The
// run-length kinds need a width of at least 8 (kRle8) or 6 (kRle4), or the literal run would be
// longer than the red half.
std::vector<unsigned char> MakeBmp(BmpKind kind, int width, int height) {
  std::vector<unsigned char> dib;
  auto put16 = [&](unsigned v) {
    dib.push_back((unsigned char)v);
    dib.push_back((unsigned char)(v >> 8));
  };
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) dib.push_back((unsigned char)(v >> (8 * i)));
  };
  const bool os2 = kind == BmpKind::kOs2Rgb24 || kind == BmpKind::kOs2Palette8;
  const bool rle = kind == BmpKind::kRle8 || kind == BmpKind::kRle4;
  const unsigned bits = kind == BmpKind::kRle8 || kind == BmpKind::kOs2Palette8 ? 8
                        : kind == BmpKind::kRle4                                ? 4
                        : kind == BmpKind::kBitfields32                         ? 32
                        : kind == BmpKind::kOs2Rgb24                            ? 24
                                                                                : 16;
  const uint32_t compression = kind == BmpKind::kRle8   ? 1
                               : kind == BmpKind::kRle4 ? 2
                               : kind == BmpKind::kBitfields565 || kind == BmpKind::kBitfields32 ? 3
                                                                                                 : 0;
  if (os2) {
    put32(12);
    put16(unsigned(width));
    put16(unsigned(height));
    put16(1);
    put16(bits);
  } else {
    put32(40);
    put32(uint32_t(width));
    put32(uint32_t(height));
    put16(1);
    put16(bits);
    put32(compression);
    put32(0);
    put32(3780);
    put32(3780);
    put32(bits <= 8 ? 2 : 0);  // colours used
    put32(0);
  }
  if (kind == BmpKind::kBitfields565) {
    put32(0xF800), put32(0x07E0), put32(0x001F);
  } else if (kind == BmpKind::kBitfields32) {
    put32(0x0000FF00), put32(0x00FF0000), put32(0xFF000000);  // red, green and blue moved up a byte
  }
  // Palettes: index 0 red, index 1 blue; OS/2 entries have three bytes and
  // the table is full.
  if (bits <= 8) {
    // The 12-byte header has no colours-used field, so an 8-bit table needs 256 entries. Each is
    // stored blue, green, red.
    const unsigned entries = os2 ? 1u << bits : 2u;
    for (unsigned i = 0; i < entries; ++i) {
      const bool blue = i == 1;
      dib.push_back(blue ? 255 : 0);
      dib.push_back(0);
      dib.push_back(blue ? 0 : 255);
      if (!os2) dib.push_back(0);
    }
  }
  const size_t pixelsAt = dib.size();
  const int half = width / 2;
  if (rle) {
    // Each row: a literal run of the first pixels, runs for the rest of
    // each half (a count of 0 would be an escape), then the end of the line.
    const int literal = kind == BmpKind::kRle8 ? 4 : 3;
    // At width 20 a kRle8 row is 0 4 with four indices, 6 0 for the rest of the red half, 10 1 for
    // the blue half and 0 0. A literal run needs at least three pixels, since 0, 1 and 2 after a
    // zero are escapes.
    for (int y = 0; y < height; ++y) {
      if (kind == BmpKind::kRle8)
        dib.insert(dib.end(), {0, 4, 0, 0, 0, 0});
      else
        dib.insert(dib.end(), {0, 3, 0x00, 0x00});
      const unsigned char blue = kind == BmpKind::kRle8 ? 1 : 0x11;
      if (half > literal) dib.insert(dib.end(), {(unsigned char)(half - literal), 0});
      dib.insert(dib.end(), {(unsigned char)(width - half), blue, 0, 0});
    }
    dib.insert(dib.end(), {0, 1});
  } else {
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 15 bytes and take 16.
    const size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    for (int y = 0; y < height; ++y) {
      std::vector<unsigned char> row(stride, 0);
      for (int x = 0; x < width; ++x) {
        const bool left = x < half;
        switch (kind) {
          case BmpKind::kRgb555: {
            const unsigned v = left ? 0x7C00 : 0x001F;
            row[size_t(x) * 2] = (unsigned char)v, row[size_t(x) * 2 + 1] = (unsigned char)(v >> 8);
            break;
          }
          case BmpKind::kBitfields565: {
            const unsigned v = left ? 0xF800 : 0x001F;
            row[size_t(x) * 2] = (unsigned char)v, row[size_t(x) * 2 + 1] = (unsigned char)(v >> 8);
            break;
          }
          case BmpKind::kBitfields32: {
            const uint32_t v = left ? 0x0000FF00u : 0xFF000000u;
            for (int i = 0; i < 4; ++i) row[size_t(x) * 4 + i] = (unsigned char)(v >> (8 * i));
            break;
          }
          case BmpKind::kOs2Rgb24:
            row[size_t(x) * 3] = left ? 0 : 255, row[size_t(x) * 3 + 2] = left ? 255 : 0;
            break;
          default:  // 8-bit palette
            row[size_t(x)] = left ? 0 : 1;
            break;
        }
      }
      dib.insert(dib.end(), row.begin(), row.end());
    }
  }
  std::vector<unsigned char> out = {'B', 'M'};
  auto putOut32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(v >> (8 * i)));
  };
  putOut32(uint32_t(14 + dib.size()));
  putOut32(0);
  putOut32(uint32_t(14 + pixelsAt));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// Sizes are cut to 16 bits, so a side must stay within 32767. Objects are selected by slot in
// order of creation, brush 0 and pen 1; a creation added before them would shift both numbers.
std::vector<unsigned char> MakeWmf(int width, int height, unsigned unitsPerInch) {
  rpt::WmfPicture wmf;
  wmf.placeable = true;
  wmf.right = SHORT(width);
  wmf.bottom = SHORT(height);
  wmf.unitsPerInch = WORD(unitsPerInch);
  auto add = [&](WORD f, std::vector<WORD> p) { wmf.records.push_back(rpt::WmfRecord{f, std::move(p)}); };
  add(rpt::META_SETMAPMODE, {rpt::MM_ANISOTROPIC});
  add(rpt::META_SETWINDOWORG, {0, 0});
  add(rpt::META_SETWINDOWEXT, {WORD(height), WORD(width)});
  add(rpt::META_CREATEBRUSHINDIRECT, {0, 0x00FF, 0x0000, 0});  // solid red
  add(rpt::META_SELECTOBJECT, {0});
  add(rpt::META_CREATEPENINDIRECT, {0, 20, 0, 0x0000, 0x00FF});  // solid blue pen, width 20
  add(rpt::META_SELECTOBJECT, {1});
  add(rpt::META_RECTANGLE, {WORD(height), WORD(width / 2), 0, 0});
  add(rpt::META_MOVETO, {WORD(height / 2), WORD(width / 2)});
  add(rpt::META_LINETO, {WORD(height / 2), WORD(width)});
  add(rpt::META_DELETEOBJECT, {0});
  add(rpt::META_DELETEOBJECT, {1});
  return rpt::WriteWmf(wmf);
}

// At 1440 units and 96 pixels per inch one pixel is 15 units, so 192 x 96 pixels become 2880 x
// 1440 units.
std::vector<unsigned char> MakeEmf(int widthPx, int heightPx) {
  std::vector<unsigned char> wmf = MakeWmf(widthPx * 15, heightPx * 15);
  std::vector<unsigned char> emf;
  rpt::ConvertWmfToEmf(wmf.data(), wmf.size(), emf);
  return emf;
}

TempDir::TempDir() {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/rpt_pictures_XXXXXX";
  m_path = mkdtemp(pattern) ? pattern : "";
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

// An empty vector still creates an empty file. The path is returned even when the file could not
// be opened.
std::string TempDir::Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
  std::string path = m_path + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

RecordingMessageBox::RecordingMessageBox() { rpt::SetMessageBoxService(this); }
// Sets the service to null, not to the one before, so two of these must not overlap in lifetime.
RecordingMessageBox::~RecordingMessageBox() { rpt::SetMessageBoxService(nullptr); }
// Answers at once, so a test does not wait for a click. Null text is kept as an empty string, so
// `texts` grows by one per call.
int RecordingMessageBox::Show(HWND, const char* text, const char*, UINT) {
  texts.push_back(text ? text : "");
  return IDOK;
}

}  // namespace pictures_test
