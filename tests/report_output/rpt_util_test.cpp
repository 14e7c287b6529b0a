// Picture formats told from names, and picture sizes read from the headers
// of real and hostile files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "report/rpt_util.h"
#include "tests/report_output/output_test_support.h"

using output_test::TempFolder;
using output_test::WriteBytes;

namespace {

TEST(RptUtilTest, FindTypeUsesTheFirstNamePartInSearchOrder) {
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"a.bmp", 1},  {"photo.JPG", 0}, {"photo.jpeg", 3}, {"x.jpg.bak", 3}, {"a.gif", 2},  {"a.png", 4},
      {"a.ico", 5},  {"a.cur", 5},     {"a.tiff", 6},     {"a.tga", 7},     {"a.pcx", 8},  {"a.wbmp", 9},
      {"a.emf", 10}, {"a.j2k", 11},    {"a.jpc", 12},     {"a.pgx", 13},    {"scan.pgm", 14}, {"a.ppm", 14},
      {"a.ras", 15}, {"a.bmp.png", 1}, {"nodot", 0},      {"", 0},
  };
  for (const auto& c : cases) {
    CString name(c.name);
    EXPECT_EQ(CRptUtil::FindType(name), c.code) << c.name;
  }
}

// A little-endian TIFF with one directory holding the two sizes.
std::string TiffHeader(uint16_t width, uint16_t height) {
  using output_test::Le16;
  using output_test::Le32;
  auto entry = [](uint16_t tag, uint16_t value) { return Le16(tag) + Le16(3) + Le32(1) + Le16(value) + Le16(0); };
  return std::string("II*\0", 4) + Le32(8) + Le16(2) + entry(256, width) + entry(257, height) + Le32(0);
}

// An icon directory with one entry per picture (a side of 0 means 256).
std::string IconDirectory(std::vector<std::pair<int, int>> pictures) {
  using output_test::Le16;
  using output_test::Le32;
  std::string bytes = Le16(0) + Le16(1) + Le16(static_cast<uint32_t>(pictures.size()));
  for (const auto& [width, height] : pictures)
    bytes += std::string{char(width), char(height), 0, 0} + Le16(1) + Le16(32) + Le32(40) + Le32(0);
  return bytes;
}

TEST(RptUtilTest, GetPictSizeReadsTheFormatsOfItsTableAndSurvivesBadFiles) {
  TempFolder folder;
  const std::string png = output_test::PngHeader(400, 300);
  const struct {
    const char* name;
    std::string bytes;
    int result, width, height;
  } cases[] = {
      {"a.png", png, 1, 400, 300},
      {"a.gif", output_test::GifHeader(17, 9), 1, 17, 9},
      {"a.bmp", output_test::BmpHeader(640, -480), 1, 640, 480},
      {"a.jpg", output_test::JpegHeader(1024, 768), 1, 1024, 768},
      {"short.png", png.substr(0, 20), 1, 0, 0},
      {"wrong.png", output_test::GifHeader(5, 5), 1, 0, 0},
      {"a.tif", std::string("II*\0", 4), 1, 0, 0},
      {"b.tif", TiffHeader(320, 200), 1, 320, 200},
      {"two.ico", IconDirectory({{32, 32}, {0, 0}}), 1, 32, 32},  // the first picture, not the largest
      {"big.cur", IconDirectory({{0, 16}}), 1, 256, 16},
      {"a.ppm", "P6\n# c\n12 34\n255\n" + std::string(12 * 34 * 3, '\0'), 1, 12, 34},
      {"a.ras", output_test::Be32(0x59A66A95) + output_test::Be32(5) + output_test::Be32(6) + std::string(20, '\0'),
       1, 5, 6},
      {"png.tga", png, 1, 0, 0},  // a file of another format than its name says
      {"a.jp2", png, 1, 0, 0},    // no reader for the format: no size
      {"cut.jpg", output_test::JpegHeader(8, 8).substr(0, 25), 1, 0, 0},
      {"loop.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6), 1, 0, 0},
      {"picture.xyz", png, 0, 0, 0},
  };
  for (const auto& c : cases) {
    WriteBytes(folder / c.name, c.bytes);
    CString name((folder / c.name).c_str());
    int width = -1, height = -1;
    EXPECT_EQ(CRptUtil::GetPictSize(name, width, height), c.result) << c.name;
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
  }
  // A pipe named like a picture exists but is not read: no hang.
  ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
  CString pipe((folder / "pipe.png").c_str());
  int pipeWidth = -1, pipeHeight = -1;
  EXPECT_EQ(CRptUtil::GetPictSize(pipe, pipeWidth, pipeHeight), 1);
  EXPECT_EQ(pipeWidth + pipeHeight, 0);

  CString missing((folder / "missing.png").c_str());
  int width = 7, height = 8;
  EXPECT_EQ(CRptUtil::GetPictSize(missing, width, height), 0);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 8);
}

}  // namespace
