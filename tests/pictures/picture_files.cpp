#include "tests/pictures/picture_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gif_lib.h>
#include <jpeglib.h>

namespace pictures_test {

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
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &image.rgba[size_t(info.next_scanline) * size_t(width) * 4];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<unsigned char> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

namespace {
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
  put32(54);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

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

std::vector<unsigned char> MakeEmf(int widthPx, int heightPx) {
  std::vector<unsigned char> wmf = MakeWmf(widthPx * 15, heightPx * 15);
  std::vector<unsigned char> emf;
  rpt::ConvertWmfToEmf(wmf.data(), wmf.size(), emf);
  return emf;
}

TempDir::TempDir() {
  char pattern[] = "/tmp/rpt_pictures_XXXXXX";
  m_path = mkdtemp(pattern) ? pattern : "";
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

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
RecordingMessageBox::~RecordingMessageBox() { rpt::SetMessageBoxService(nullptr); }
int RecordingMessageBox::Show(HWND, const char* text, const char*, UINT) {
  texts.push_back(text ? text : "");
  return IDOK;
}

}  // namespace pictures_test
