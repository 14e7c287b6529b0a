// The generator's picture operations: sizes passed height first, unreadable
// pictures, and pictures in table cells.
#include <string>

#include <gtest/gtest.h>

#include "rtf/doc_generator.h"
#include "rtf/rpt_image_ctrl.h"
#include "rtf/rpt_table_ctrl.h"
#include "rtf/rtf_info_image.h"
#include "tests/generator/generator_fixture.h"

namespace {

using generator_test::GeneratorTest;
using generator_test::Str;

const char kMissing[] = "/nonexistent/picture.png";

// A picture that cannot be read reports size 0, never the size of the
// picture before it.
TEST_F(GeneratorTest, UnreadablePictureReportsSizeZero) {
  CDocGenerator generator;
  CRtfInfoImage::nWidthNew = 4321;
  CRtfInfoImage::nHeightNew = 1234;
  int height = 500, width = 1000;
  CString out = "old";
  EXPECT_TRUE(generator.AddImageByTwip(kMissing, height, width, out));
  EXPECT_EQ(height, 0);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(Str(out), "");

  CRptImageCtrl image(&generator);
  EXPECT_TRUE(image.AddImageByMm(kMissing, 20, 50, out));
  EXPECT_TRUE(image.AddImageByRatio(kMissing, out, 50, 50));
  EXPECT_TRUE(generator.AddImageByRatio4DgnRpt(kMissing, out, 50, 50));
  CRptImageCtrl unattached;
  EXPECT_FALSE(unattached.AddImageByRatio(kMissing, out, 50, 50));
}

TEST_F(GeneratorTest, CellPicturesNeedACellWithWidth) {
  CDocGenerator generator;
  EXPECT_FALSE(generator.AddTableImage(kMissing));  // no table
  generator.SetCount(1, 1);
  generator.SetWidthByTwip(1);                      // 0.9 twips: below 1
  EXPECT_FALSE(generator.AddTableImage(kMissing));
  generator.SetWidthByTwip(2000);
  generator.SetCurCell(0, 3);                       // no such cell
  EXPECT_FALSE(generator.AddTableImage4DgnRpt(kMissing));
  EXPECT_EQ(generator.GetTableRow(), 1u);
  CRptTableCtrl table(&generator);
  table.SetCurCell(0, 0);
  EXPECT_TRUE(table.AddImageByTwip(kMissing, 100, 200));
  EXPECT_TRUE(table.AddImageByMm(kMissing, 20, 50));
  EXPECT_TRUE(table.AddImageByRatio(kMissing, 50, 50));
  EXPECT_TRUE(table.AddImageByRatio4DgnRpt(kMissing, 50, 50));
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A 4 x 2 red PNG.
const char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08\x02\x00"
    "\x00\x00\xf0\xca\xea\x34\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x47\x0c\xc8\x1c\x00\x6f"
    "\xaa\x07\xf9\x80\xdc\x00\x28\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

class PictureFileTest : public GeneratorTest {
 protected:
  PictureFileTest()
      : m_path(std::filesystem::temp_directory_path() / ("rpt_generator_" + std::to_string(::getpid()) + ".png")) {
    std::ofstream(m_path, std::ios::binary).write(kPng, sizeof kPng - 1);
  }
  ~PictureFileTest() override { std::filesystem::remove(m_path); }
  std::filesystem::path m_path;
};

TEST_F(PictureFileTest, SizesGoHeightFirstAndReportTheRenderedSize) {
  CDocGenerator generator;
  const std::string path = m_path.string();
  int height = 0, width = 1000;
  CString out;
  ASSERT_TRUE(generator.AddImageByTwip(path.c_str(), height, width, out));
  ASSERT_NE(out.Find("\\pict"), -1) << Str(out);
  EXPECT_EQ(width, 1000);
  EXPECT_EQ(height, 500);  // the picture's own aspect, 4 x 2
  EXPECT_NE(out.Find("\\picwgoal1000\\pichgoal500"), -1) << Str(out);

  // In a cell: from the file's own bytes, and at nine tenths of the cell's
  // width (1000 twips) in the picture's aspect.
  generator.SetCount(1, 1);
  generator.AddTableImageByRatio4DgnRpt(path.c_str(), 100, 100);
  generator.AddTableImage(path.c_str());
  CString table;
  generator.AddTable(table);
  EXPECT_NE(table.Find("\\pngblip"), -1) << Str(table);
  EXPECT_NE(table.Find("\\picwgoal900\\pichgoal450"), -1) << Str(table);
}

}  // namespace
