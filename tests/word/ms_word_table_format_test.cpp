// The Word writer's table and cell formatting on the current table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/word/word_fixture.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

// One formatting call and the exact calls it should send, those of making the table left out. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct FormatCase {
  const char* name;
  int version;
  std::function<void(CMSWord&)> operation;
  Lines expected;
};

// A line style of 0 leaves out width and colour. Table margins are already in points and go
// unscaled, while cell heights are centimetres: 2.54 gives 72. A height is held at 1e30 either way
// before scaling, hence -2.8346457e+31 for -1e300. Word 97 reaches a cell through the first cell
// of its row and selects it during that look-up, so SetCellBorder must not select it a second time
// there.
const FormatCase kCases[] = {
    {"TableBorderKeepsWhatCellOneHolds",
     16,
     [](CMSWord& w) { w.SetTableBorder(-1, 1, 8, 6); },
     {"Table.Select()", "Table.Borders", "Borders.Item(I4:-1)", "Border.LineStyle=I4:1", "Border.LineWidth=I4:8",
      "Border.ColorIndex=I4:6", "Table.Cell(I4:1,I4:1)", "Cell.Select()", "Selection.Collapse(&I4:1)"}},
    {"TableBorderWithoutALine",
     11,
     [](CMSWord& w) { w.SetTableBorder(-3, 0, 8, 6); },
     {"Table.Select()", "Table.Borders", "Borders.Item(I4:-3)", "Border.LineStyle=I4:0", "Table.Cell(I4:1,I4:1)",
      "Cell.Select()", "Selection.Collapse(&I4:1)"}},
    {"TableMarginInPoints",
     16,
     [](CMSWord& w) { w.SetTableMargin(1.5, 2, 3, 1e300); },
     {"Table.TopPadding=R4:1.5", "Table.BottomPadding=R4:2", "Table.LeftPadding=R4:3",
      "Table.RightPadding=R4:3.4028235e+38"}},
    {"TableMarginNotInWord97", 8, [](CMSWord& w) { w.SetTableMargin(1, 2, 3, 4); }, {}},
    {"CellBorder",
     16,
     [](CMSWord& w) { w.SetCellBorder(2, 3, -2, 7, 4, 1); },
     {"Table.Cell(I4:2,I4:3)", "Cell.Select()", "Cell.Borders", "Borders.Item(I4:-2)", "Border.LineStyle=I4:7",
      "Border.LineWidth=I4:4", "Border.ColorIndex=I4:1"}},
    {"CellBorderWord97SelectsOnceInTheLookUp",
     8,
     [](CMSWord& w) { w.SetCellBorder(2, 3, -4, 0, 4, 1); },
     {"Table.Cell(I4:2,I4:1)", "Cell.ColumnIndex", "Table.Cell(I4:2,I4:3)", "Cell.Select()", "Cell.Borders",
      "Borders.Item(I4:-4)", "Border.LineStyle=I4:0"}},
    {"CellShading",
     16,
     [](CMSWord& w) { w.SetCellShading(2, 3, 7, 1); },
     {"Table.Cell(I4:2,I4:3)", "Cell.Shading", "Shading.BackgroundPatternColorIndex=I4:7",
      "Shading.ForegroundPatternColorIndex=I4:1"}},
    {"CellShadingWord97SelectsTheCell",
     8,
     [](CMSWord& w) { w.SetCellShading(2, 3, 7, 1); },
     {"Table.Cell(I4:2,I4:1)", "Cell.ColumnIndex", "Table.Cell(I4:2,I4:3)", "Cell.Select()", "Cell.Shading",
      "Shading.BackgroundPatternColorIndex=I4:7", "Shading.ForegroundPatternColorIndex=I4:1"}},
    {"CellHeightFromCentimetres",
     16,
     [](CMSWord& w) { w.SetCellHeight(1, 1, 2.54); },
     {"Table.Cell(I4:1,I4:1)", "Cell.Height=R4:72"}},
    {"CellHeightHeldWhereItsPointsFitAFloat",
     11,
     [](CMSWord& w) { w.SetCellHeight(1, 1, -1e300); },
     {"Table.Cell(I4:1,I4:1)", "Cell.Height=R4:-2.8346457e+31"}},
    {"CellVerticalAlignmentWord97",
     8,
     [](CMSWord& w) { w.SetCellVertAlignment(1, 2, 3); },
     {"Table.Cell(I4:1,I4:1)", "Cell.ColumnIndex", "Table.Cell(I4:1,I4:2)", "Cell.Select()",
      "Cell.VerticalAlignment=I4:3"}},
    {"CellVerticalAlignmentUnchanged",
     16,
     [](CMSWord& w) { w.SetCellVertAlignment(1, 2, 3); },
     {"Table.Cell(I4:1,I4:2)", "Cell.VerticalAlignment=I4:3"}},
};

// Joins the Word fixture with the case table, so each case gets a writer and a server of its own.
class WordTableFormatting : public WordWriterTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(WordTableFormatting, ReachesTheCurrentTable) {
  const FormatCase& c = GetParam();
  // Word 97 works out a cell's position from the column index of the row's first cell. With 1 the
  // column asked for and the column sent are the same.
  server.SetAnswer("Cell.ColumnIndex", 1);
  CMSWord& word = Connect(c.version, 0);
  // The formatting calls act on the table made last, so one is made first. Two rows by three
  // columns hold the cells the cases name.
  float widths[] = {1, 1, 1};
  word.MakeTableKR(2, 3, widths, 0, 0, nullptr, nullptr, nullptr, nullptr);
  // Taken after the table is made, so start-up and table calls stay out of the comparison.
  const size_t from = server.Calls().size();
  c.operation(word);
  EXPECT_EQ(Calls(from), c.expected);
  // The writer lets go of its current table only when it is destroyed, so this comes before the
  // release check.
  writer.reset();
  server.ExpectAllReleased();
}

INSTANTIATE_TEST_SUITE_P(Operations, WordTableFormatting, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Formatting without a current table is passed over silently, even with NaN as a height. Setting
// margins must not give up the table: the WriteCell that follows still has to find its cell.
TEST_F(WordWriterTest, WithoutATableNothingIsSentAndAfterMarginsTheTableStays) {
  CMSWord& word = Connect(16, 0);
  size_t from = server.Calls().size();
  word.SetCellShading(1, 1, 2, 3);
  word.SetCellHeight(1, 1, NAN);
  word.SetTableBorder(1, 1, 1, 1);
  EXPECT_TRUE(Calls(from).empty());
  float widths[] = {1};
  word.MakeTableKR(1, 1, widths, 0, 0, nullptr, nullptr, nullptr, nullptr);
  word.SetTableMargin(1, 1, 1, 1);
  from = server.Calls().size();
  word.WriteCell(1, 1, "x");
  EXPECT_EQ(Calls(from).front(), "Table.Cell(I4:1,I4:1)");
}

}  // namespace
}  // namespace rpt::test
