// The chart description and the texts and numbers the chart and picture
// operations build from it without Excel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "excel/cell_geometry.h"
#include "excel/chart_data.h"
#include "excel/series_formula.h"

namespace {

// Pins the defaults of the chart description, its copying, and the pure helpers that build series
// formulas and count the rows a picture covers. The copy tests share one pair of helpers: one
// fills a description with values that differ from the defaults, the other checks them in the
// copy. The formula and picture tests call free functions with literal input, so no test needs
// Excel or depends on another.
TEST(ChartData, DefaultsDescribeASmoothScatterWithLegendAndAutomaticScales) {
  ChartData data;
  EXPECT_EQ(data.chartType, 72);
  EXPECT_EQ(data.plotBy, 2);
  EXPECT_EQ(data.legendPosition, -4152);
  EXPECT_TRUE(data.hasLegend);
  EXPECT_EQ(data.useSourceSeries, 0);
  EXPECT_EQ(data.dataLabelType, 2);
  EXPECT_EQ(data.fontSize, 10);
  EXPECT_EQ(data.plotAreaColorIndex, 15);
  EXPECT_EQ(data.majorUnit1, 0);
  EXPECT_EQ(data.majorUnit2, 0);
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_EQ(data.scaleMax[axis], 1e41);
    EXPECT_EQ(data.scaleMin[axis], -1e41);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(data.dataBlock[i], 0);
  const bool flags[] = {data.hasAxis1,        data.hasAxis2,        data.showAxisTitle1,  data.showAxisTitle2,
                        data.majorGridlines1, data.minorGridlines1, data.majorGridlines2, data.minorGridlines2,
                        data.hasDataTable,    data.spareFlag1,      data.spareFlag2};
  for (bool flag : flags) EXPECT_FALSE(flag);
  EXPECT_TRUE(data.seriesNames.IsEmpty());
  EXPECT_TRUE(data.sourceRange.IsEmpty());
  EXPECT_TRUE(data.title.IsEmpty());
}

// Sets scaleMax[1] and dataBlock[3], the highest indexes the defaults test visits, so a copy that
// drops the end of an array is noticed.
ChartData Filled() {
  ChartData data;
  data.seriesNames.Add("Load");
  data.seriesNames.Add("Speed");
  data.sourceRange = "B2:D20";
  data.chartType = 4;
  data.title = "Title";
  data.axisTitle2 = "Y";
  data.xySeriesNames.Add("xy");
  data.xRanges.Add("A1:A5");
  data.yRanges.Add("B1:B5");
  data.spareFlag2 = true;
  data.fontName = "Arial";
  data.scaleMax[1] = 7.5;
  data.dataBlock[3] = 99;
  return data;
}

// The size checks are fatal because the indexing after them needs those elements. A fatal check
// returns from this helper only, and the calling test runs on.
void ExpectFilled(const ChartData& data) {
  ASSERT_EQ(data.seriesNames.GetSize(), 2);
  EXPECT_EQ(data.seriesNames[1], "Speed");
  EXPECT_EQ(data.sourceRange, "B2:D20");
  EXPECT_EQ(data.chartType, 4);
  EXPECT_EQ(data.title, "Title");
  EXPECT_EQ(data.axisTitle2, "Y");
  ASSERT_EQ(data.xySeriesNames.GetSize(), 1);
  EXPECT_EQ(data.xRanges[0], "A1:A5");
  EXPECT_EQ(data.yRanges[0], "B1:B5");
  EXPECT_TRUE(data.spareFlag2);
  EXPECT_EQ(data.fontName, "Arial");
  EXPECT_EQ(data.scaleMax[1], 7.5);
  EXPECT_EQ(data.dataBlock[3], 99);
}

// The source is destroyed before the check, so the copy has to own its lists and strings instead
// of sharing them.
TEST(ChartData, CopyKeepsEveryFieldAfterTheSourceIsGone) {
  auto source = std::make_unique<ChartData>();
  *source = Filled();
  ChartData copy(*source);
  source.reset();
  ExpectFilled(copy);
}

// The target starts with four series names and the source has two. The size check in ExpectFilled
// fails if assignment appends to the old names or leaves some behind.
TEST(ChartData, AssignmentLeavesExactlyTheSourceNames) {
  ChartData target;
  for (const char* name : {"a", "b", "c", "d"}) {
    target.seriesNames.Add(name);
    target.xRanges.Add(name);
  }
  ChartData source = Filled();
  target = source;
  ExpectFilled(target);
  target = target;  // itself: nothing lost
  ExpectFilled(target);
}

// Indexes are zero-based and the argument orders differ: the column form takes first row, last
// row, column, while the block form takes row and column of each corner. Rows 1 to 9 of column 2
// become $C$2:$C$10.
TEST(SeriesFormula, ColumnRangesAreAbsoluteAndQuotedSheetNames) {
  EXPECT_EQ(rpt::SheetColumnReference("Data", 1, 9, 2), "'Data'!$C$2:$C$10");
  EXPECT_EQ(rpt::SheetBlockReference("Data", 1, 0, 9, 3), "'Data'!$A$2:$D$10");
  EXPECT_EQ(rpt::SeriesFormula("Load", "'Data'!$A$2:$A$10", "'Data'!$D$2:$D$10", 2),
            "=SERIES(\"Load\",'Data'!$A$2:$A$10,'Data'!$D$2:$D$10,2)");
}

TEST(SeriesFormula, QuotesInNamesAreDoubledSoTheFormulaStaysWhole) {
  EXPECT_EQ(rpt::SheetColumnReference("Bob's data", 0, 0, 0), "'Bob''s data'!$A$1:$A$1");
  EXPECT_EQ(rpt::SeriesFormula("5\" pipe", "x", "y", 1), "=SERIES(\"5\"\" pipe\",x,y,1)");
}

TEST(PictureRows, HalfACellOrMoreStartsTheNextRow) {
  // 10 mm is about 28.35 points, or 2.1 cells of 13.5 points, and gives 2 rows; 2 mm is 0.42 of a
  // cell and still gives 1. A cell height of zero, below zero or NaN also gives 1.
  struct Case {
    float heightMM;
    double cellHeight;
    int rows;
  } cases[] = {{10.0f, 13.5, 2}, {2.0f, 13.5, 1}, {0.0f, 13.5, 1}, {4.7625f * 2, 13.5, 2},
               {10.0f, 0.0, 1},  {10.0f, -5.0, 1}, {10.0f, std::nan(""), 1}};
  for (const Case& c : cases)
    EXPECT_EQ(rpt::PictureRowCount(rpt::MillimetresToPoints(c.heightMM), c.cellHeight), c.rows) << c.heightMM;
}

TEST(PictureRows, HugeAndTinyNumbersStayInRange) {
  // The quotient is too large even for a double, and converting such a value to int is undefined
  // in C++, so the count has to stop at the largest int.
  EXPECT_EQ(rpt::PictureRowCount(3e38f, 1e-300), 2147483647);
  EXPECT_LT(rpt::PictureRowCount(-3e38f, 1e-300), 0);
  EXPECT_TRUE(std::isinf(rpt::MillimetresToPoints(std::numeric_limits<float>::max())));
  EXPECT_NEAR(rpt::MillimetresToPoints(25.4f), 72.0f, 1e-4);
}

}  // namespace
