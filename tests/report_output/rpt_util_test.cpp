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

TEST(RptUtilTest, GetPictSizeReadsTheFourFormatsAndSurvivesBadFiles) {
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
      {"a.tif", "II*\0", 1, 0, 0},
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
