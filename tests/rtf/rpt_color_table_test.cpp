/*
 * Pins the colour table by number and by nearest match. GetRGB goes from a number to its
 * components and GetNearest from components back to a number; both are static calls that need no
 * set-up. A few known entries stand for the whole table, backed by a count of distinct colours.
 */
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
      // The first and last colour of each family: an entry lost or doubled
      // inside a family shifts every colour after it.
      {113, 240, 248, 255}, {170, 39, 64, 139},  {172, 135, 206, 235}, {212, 0, 134, 139},
      {213, 47, 79, 79},    {246, 139, 90, 43},  {247, 0, 100, 0},     {302, 139, 134, 78},
      {303, 255, 140, 0},   {349, 139, 71, 38},  {350, 255, 20, 147},  {410, 139, 54, 38},
      {411, 153, 50, 204},  {463, 238, 130, 238}, {464, 250, 235, 215}, {499, 139, 126, 102},
      {501, 255, 235, 205}, {544, 205, 205, 0},
  };
  for (const auto& c : cases) {
    int r = -1, g = -1, b = -1;
    ASSERT_TRUE(CRptColorTable::GetRGB(c.color, r, g, b)) << c.color;
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(c.red, c.green, c.blue)) << c.color;
  }
  // Numbers may share a colour: 1 and 12 are both black, 112 and 500 both white. The set drops
  // such repeats, so the count is lower than kColorCount and moves when an edit merges or splits
  // colours.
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
    // 7, 8 and 9 are marks: a write made before the range check would replace them.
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
