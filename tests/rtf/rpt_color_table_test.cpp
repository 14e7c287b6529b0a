#include "rtf/rpt_color_table.h"

#include <set>
#include <tuple>

#include <gtest/gtest.h>

namespace {

TEST(RptColorTable, TellingEntries) {
  const struct {
    int color;
    int red, green, blue;
  } cases[] = {
      {1, 0, 0, 0},       {2, 190, 190, 190}, {12, 0, 0, 0},       {112, 255, 255, 255},
      {171, 0, 34, 102},  {401, 255, 0, 0},   {500, 255, 255, 255}, {545, 139, 139, 0},
  };
  for (const auto& c : cases) {
    int r = -1, g = -1, b = -1;
    ASSERT_TRUE(CRptColorTable::GetRGB(c.color, r, g, b)) << c.color;
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(c.red, c.green, c.blue)) << c.color;
  }
  std::set<std::tuple<int, int, int>> distinct;
  for (int c = 1; c <= CRptColorTable::kColorCount; ++c) {
    int r, g, b;
    CRptColorTable::GetRGB(c, r, g, b);
    distinct.insert({r, g, b});
  }
  EXPECT_EQ(distinct.size(), 502u);
}

TEST(RptColorTable, OutOfRangeNumbersLeaveOutputsUntouched) {
  for (int color : {0, -1, 546}) {
    int r = 7, g = 8, b = 9;
    EXPECT_FALSE(CRptColorTable::GetRGB(color, r, g, b));
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(7, 8, 9));
  }
}

TEST(RptColorTable, NearestColourTakesTheLowestNumberOnTies) {
  EXPECT_EQ(CRptColorTable::GetNearest(0, 0, 0), 1);
  EXPECT_EQ(CRptColorTable::GetNearest(255, 255, 255), 112);  // not 500
  EXPECT_EQ(CRptColorTable::GetNearest(139, 139, 0), 545);
  EXPECT_EQ(CRptColorTable::GetNearest(254, 0, 0), 401);
  // Far outside the component range the search still ends on a colour.
  EXPECT_EQ(CRptColorTable::GetNearest(100000, -100000, 100000), CRptColorTable::GetNearest(255, 0, 255));
}

}  // namespace
