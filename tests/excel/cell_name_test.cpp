// A1 cell names: numbers to names and back over the whole sheet, and names
// that are not cells of a sheet.
#include <gtest/gtest.h>

#include <string>

#include "excel/cell_name.h"

namespace {

using rpt::ExcelCellName;
using rpt::ParseExcelCellName;

// Checks the conversion between zero-based row and column numbers and cell names in both
// directions. A fixed table pins known values, then two loops send every column and a sample of
// rows through both functions. The last tests cover texts that must be refused and a range text,
// of which only the first corner counts.
TEST(CellNameTest, KnownNames) {
  struct Case {
    unsigned long row, column;
    const char* name;
  } cases[] = {{0, 0, "A1"},     {0, 25, "Z1"},       {0, 26, "AA1"},        {0, 701, "ZZ1"},
               {0, 702, "AAA1"}, {0, 1352, "AZA1"},   {0, 16383, "XFD1"},    {2, 27, "AB3"},
               {1048575, 0, "A1048576"}, {1048575, 16383, "XFD1048576"}};
  // Column letters count in base 26 without a zero digit: AZA is 1*676 + 26*26 + 1 = 1353, so its
  // zero-based index is 1352.
  for (const Case& c : cases) {
    EXPECT_EQ(ExcelCellName(c.row, c.column), c.name);
    unsigned long row = 99, column = 99;
    ASSERT_TRUE(ParseExcelCellName(c.name, row, column)) << c.name;
    EXPECT_EQ(row, c.row) << c.name;
    EXPECT_EQ(column, c.column) << c.name;
  }
}

TEST(CellNameTest, EveryColumnAndSampledRowsRoundTrip) {
  for (unsigned long column = 0; column < rpt::kExcelColumnCount; ++column) {
    // The last column gives 16383 * 64 = 1048512, still inside the sheet's 1048576 rows, so no two
    // columns share a row.
    unsigned long row = (column * 64) % rpt::kExcelRowCount;  // rows spread over the sheet
    unsigned long backRow = 0, backColumn = 0;
    ASSERT_TRUE(ParseExcelCellName(ExcelCellName(row, column), backRow, backColumn)) << column;
    ASSERT_EQ(backColumn, column);
    ASSERT_EQ(backRow, row);
  }
  for (unsigned long row = 0; row < rpt::kExcelRowCount; row += 997) {
    unsigned long backRow = 0, backColumn = 0;
    ASSERT_TRUE(ParseExcelCellName(ExcelCellName(row, 5), backRow, backColumn));
    ASSERT_EQ(backRow, row);
  }
}

TEST(CellNameTest, NamesOutsideTheSheetOrMalformedAreRefused) {
  for (const char* name : {"", "A", "1", "1A", "A0", "A00", "XFE1", "ZZZZ1", "A1048577", "A99999999999999999999",
                           "c5", "Ab1", "A1B", "A-1", " A1", "A1 ", "$A$1"}) {
    // 7 and 8 are markers: a refused name must leave both outputs as the caller set them.
    unsigned long row = 7, column = 8;
    EXPECT_FALSE(ParseExcelCellName(name, row, column)) << name;
    EXPECT_EQ(row, 7u);
    EXPECT_EQ(column, 8u);
  }
}

TEST(CellNameTest, RangeGivesItsFirstCorner) {
  unsigned long row = 0, column = 0;
  ASSERT_TRUE(ParseExcelCellName("B3:D9", row, column));
  EXPECT_EQ(row, 2u);
  EXPECT_EQ(column, 1u);
}

}  // namespace
