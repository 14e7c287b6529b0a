// Formatting, styles, names and page set-up of a recording facade: the
// history line each call leaves in mode 1, what mode 2 keeps, and which
// operations still reach Excel while the facade records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "excel/ms_excel.h"
#include "tests/excel/excel_test_support.h"

namespace {

using rpt::test::ExcelFacadeTest;

// Keeps a table of facade calls beside the history text each should leave, and drives the facade
// from it in two ways. The first test runs a row on a new recorder and compares the complete
// history, so stray lines fail as well as missing ones. The second replays the whole table on a
// single mode 2 facade and then reads cells back to see which texts stayed. The last test leaves
// the table aside and checks name lookups, whose results come back through arguments or a return
// value and not through the history.
struct RecordedCase {
  // Takes the facade by reference, so the same row can run on a fresh recorder or on one shared by
  // the whole table. A std::function is needed because the rows are lambdas of different types,
  // one of them with captures.
  std::function<void(CMSExcel&)> call;
  // Points at a string literal, which outlives the table, so rows can be copied and returned
  // freely. Test it for null before making a std::string from it.
  const char* line;  // nullptr: nothing recorded
};

// Typed arguments keep the overloads apart as a host's variables do.
const short kIndex = 9, kStyle = 1, kWeight = 2, kColorIndex = -4105, kSize = -12;
// The unsigned long type matters: CellLine has two forms with four trailing numbers, and this
// argument in second place selects the one that takes a colour instead of the one with four
// shorts.
const unsigned long kRed = 0x0000FF;

// Many operations appear twice, by address and by number, with the same expected line. Numbers are
// zero-based, row first: (0, 0, 1, 2) is recorded as A1-C2. Whole-column and whole-row calls keep
// their raw numbers, even -1 or a reversed pair such as 4-2, so recording neither checks nor sorts
// them. Font flags become TRUE for any of the nonzero values tried (5, -1, 7) and FALSE for 0.
// Doubles are written in short form: 8.0 gives 8 and 1e300 gives 1e+300. Row order matters to the
// mode 2 test.
std::vector<RecordedCase> EveryOperation() {
  // The AddName lambda captures these by copy because it outlives this function; a reference would
  // dangle. It is mutable so that the call receives modifiable variables, and any change stays in
  // the lambda's own copies.
  short row = 3, col = 2;
  return {
      {[](CMSExcel& x) { x.SetValueSubSupscriptParser("A1", "x^2"); }, "SetValueInUserFormat:[A1]x^2-SubSupScript"},
      {[](CMSExcel& x) { x.SetValueSubSupscriptParser(short(1), short(2), "m^2 %s"); },
       "SetValueInUserFormat:[C2]m^2 %s-SubSupScript"},
      {[](CMSExcel& x) { x.SetValueInUserFormat("A1", "12", "0.0"); }, "SetValueInUserFormat:[A1]12-0.0"},
      {[](CMSExcel& x) { x.SetValueSubscript("B2", "H2O", 2, 1); }, "SetValueSubscript:[B2-H2O:2-1]"},
      {[](CMSExcel& x) { x.SetValueSubscript(short(0), short(0), "t", 70000, -1); }, "SetValueSubscript:[A1-t:70000--1]"},
      {[](CMSExcel& x) { x.SetValueSuperscript("B2", "m2", 2, 1); }, "SetValueSuperScript:[B2-m2:2-1]"},
      {[](CMSExcel& x) { x.SetValueSuperscript(short(1), short(1), "m2", 2, 1); }, "SetValueSuperScript:[B2-m2:2-1]"},

      {[](CMSExcel& x) { x.SetCellInNumber2DotFormat("A1", "C3"); }, "SetCellInNumber2DotFormat:[A1-C3]"},
      {[](CMSExcel& x) { x.SetCellInNumber2DotFormat(0, 0, 2, 2); }, "SetCellInNumber2DotFormat:[A1-C3]"},
      {[](CMSExcel& x) { x.SetCellInNumber3DotFormat("A1", "C3"); }, "SetCellInNumber3DotFormat:[A1-C3]"},
      {[](CMSExcel& x) { x.SetCellInNumber3DotFormat(0, 0, 2, 2); }, "SetCellInNumber3DotFormat:[A1-C3]"},
      {[](CMSExcel& x) { x.SetCellInTextFormat("A1", "B1"); }, "SetCellInTextFormat:[A1-B1]"},
      {[](CMSExcel& x) { x.SetCellInTextFormat(0, 0, 0, 1); }, "SetCellInTextFormat:[A1-B1]"},
      {[](CMSExcel& x) { x.SetCellInUserFormat("A1", "B2", "#,##0"); }, "SetCellInUserFormat:[A1-B2]#,##0"},
      {[](CMSExcel& x) { x.SetCellInUserFormat("A1", "B2", "SubSupScript"); },
       "SetCellInUserFormat:[A1-B2]SubSupScript"},
      {[](CMSExcel& x) { x.SetColumnInNumber2DotFormat(2, 3); }, "SetColumnInNumber2DotFormat:[2-3]"},
      {[](CMSExcel& x) { x.SetColumnInNumber3DotFormat(-1, 3); }, "SetColumnInNumber3DotFormat:[-1-3]"},
      {[](CMSExcel& x) { x.SetColumnInTextFormat(2, 3); }, "SetColumnInTextFormat:[2-3]"},
      {[](CMSExcel& x) { x.SetColumnInTextFormat(0, 1, 9, 1); }, "SetColumnInTextFormat:[0,1-9,1]"},
      {[](CMSExcel& x) { x.SetNumberFormat("A1", "B2", "0%"); }, "SetNumberFormat:[A1-B2]"},
      {[](CMSExcel& x) { x.SetNumberFormat(0, 0, 1, 1, "0%"); }, "SetNumberFormat:[A1-B2]"},

      {[](CMSExcel& x) { x.AddStyle("Title", 14, kRed, "Arial", 1); }, "AddStyle:Title"},
      {[](CMSExcel& x) { x.SetDefaultStyle(10, kRed, "Arial", 0); }, "SetDefaultStyle"},
      {[](CMSExcel& x) { x.SetStyle("A1", "B2", "Title"); }, "SetStyle:[A1-B2]"},
      {[](CMSExcel& x) { x.SetStyle(0, 0, 1, 1, "Title"); }, "SetStyle:[A1-B2]"},
      {[](CMSExcel& x) { x.SetSheetStyle("Title"); }, "SetSheetStyle:Title"},

      {[row, col](CMSExcel& x) mutable { x.AddName("Data", row, col, "Total"); }, nullptr},
      {[](CMSExcel& x) { x.DeleteName("Total"); }, nullptr},
      {[](CMSExcel& x) {
         // The lookup writes its answer into these, so they have to be named variables. Their
         // values are not checked here; this row only shows that the lookup leaves no history
         // line.
         short r = 5, c = 5;
         x.GetCellIDByName("Total", r, c);
       },
       nullptr},
      {[](CMSExcel& x) { EXPECT_EQ(x.GetCellName("B7"), "B7"); }, "GetCellName:[B7]"},
      {[](CMSExcel& x) { x.SetCellName("B7", "Total"); }, "SetCellName:[B7]Total"},
      {[](CMSExcel& x) { x.SetHyperLink("A1", "Sheet2", "C10"); }, "SetHyperLink:[A1]Sheet2-C10"},
      {[](CMSExcel& x) { x.SetHyperLink("A1", "'My Sheet'!C10"); }, "SetHyperLink:[A1]'My Sheet'!C10"},
      {[](CMSExcel& x) { x.SetValidationList("A1", "a,b"); }, nullptr},
      {[](CMSExcel& x) { x.SetValidationList(short(0), short(0), "a,b"); }, nullptr},

      {[](CMSExcel& x) { x.SetFont("A1", "B2", kSize, "Arial"); }, "SetFont:[A1-B2]-12"},
      {[](CMSExcel& x) { x.SetFont(0, 0, 1, 2, 10, "Arial"); }, "SetFont:[A1-C2]10"},
      {[](CMSExcel& x) { x.SetFont("A1", "B2", 11, kRed, "Arial", 1); }, "SetFont:[A1-B2]11"},
      {[](CMSExcel& x) { x.SetFont(0, 0, 1, 1, 11, kRed, "Arial", 0); }, "SetFont:[A1-B2]11"},
      {[](CMSExcel& x) { x.SetFontBold("A1", "C3", 5); }, "SetFontBold:[A1-C3]TRUE"},
      {[](CMSExcel& x) { x.SetFontBold(0, 0, 2, 2, 0); }, "SetFontBold:[A1-C3]FALSE"},
      {[](CMSExcel& x) { x.SetFontFace("A1", "A1", "Batang"); }, "SetFontFace:[A1-A1]Batang"},
      {[](CMSExcel& x) { x.SetFontOutline("A1", "A2", 1); }, "SetFontOutline:[A1-A2]TRUE"},
      {[](CMSExcel& x) { x.SetFontOutline(0, 0, 1, 0, 0); }, "SetFontOutline:[A1-A2]FALSE"},
      {[](CMSExcel& x) { x.SetFontSize("A1", "A2", 9); }, "SetFontSize:[A1-A2]9"},
      {[](CMSExcel& x) { x.SetFontStrikethrough("A1", "A2", -1); }, "SetFontStrikethrough:[A1-A2]TRUE"},
      {[](CMSExcel& x) { x.SetFontStrikethrough(0, 0, 1, 0, 0); }, "SetFontStrikethrough:[A1-A2]FALSE"},
      {[](CMSExcel& x) { x.SetFontSubscript("A1", "A2", 1); }, "SetFontSubscript:[A1-A2]TRUE"},
      {[](CMSExcel& x) { x.SetFontSubscript(0, 0, 1, 0, 0); }, "SetFontSubscript:[A1-A2]FALSE"},
      {[](CMSExcel& x) { x.SetFontSuperscript("A1", "A2", 1); }, "SetFontSuperscript:[A1-A2]TRUE"},
      {[](CMSExcel& x) { x.SetFontSuperscript(0, 0, 1, 0, 0); }, "SetFontSuperscript:[A1-A2]FALSE"},
      {[](CMSExcel& x) { x.SetFontUnderline("A1", "A2", 7); }, "SetFontUnderline:[A1-A2]TRUE"},
      {[](CMSExcel& x) { x.SetFontUnderline(0, 0, 1, 0, 0); }, "SetFontUnderline:[A1-A2]FALSE"},
      {[](CMSExcel& x) { x.SetTextColor("B2", "B2", kRed); }, "SetTextColor:[B2-B2]"},
      {[](CMSExcel& x) { x.SetTextColor(1, 1, 1, 1, kRed); }, "SetTextColor:[B2-B2]"},
      {[](CMSExcel& x) { x.SetBackColor("B2", "C3", kRed); }, "SetBackColor:[B2-C3]"},
      {[](CMSExcel& x) { x.SetBackColor(1, 1, 2, 2, kRed); }, "SetBackColor:[B2-C3]"},
      {[](CMSExcel& x) { x.SetStandardFont("Arial", 10); }, "SetStandardFont"},

      {[](CMSExcel& x) { x.CellLine("A1", "C3", kIndex, kStyle, kWeight, kColorIndex); }, "CellLine:[A1-C3]"},
      {[](CMSExcel& x) { x.CellLine(0, 0, 2, 2, kIndex, kStyle, kWeight, kColorIndex); }, "CellLine:[A1-C3]"},
      {[](CMSExcel& x) { x.CellLine("A1", "C3", kIndex, kRed, kStyle, kWeight); }, "CellLine:[A1-C3]"},
      {[](CMSExcel& x) { x.CellLine(0, 0, 2, 2, kIndex, kRed, kStyle, kWeight); }, "CellLine:[A1-C3]"},
      {[](CMSExcel& x) { x.CellOutLine("A1", "C3", kStyle, kWeight, kColorIndex); }, "CellOutLine:[A1-C3]"},
      {[](CMSExcel& x) { x.CellOutLine(0, 0, 2, 2, kStyle, kWeight, kColorIndex); }, "CellOutLine:[A1-C3]"},
      {[](CMSExcel& x) { x.SetBorder("A1", "A1", kStyle, kWeight); }, "SetBorder:[A1-A1]"},
      {[](CMSExcel& x) { x.SetBorder(0, 0, 0, 0, kStyle, kWeight); }, "SetBorder:[A1-A1]"},

      {[](CMSExcel& x) { x.SetHorAlign("A1", "D1", -4108); }, "SetHorAlign:[A1-D1]-4108"},
      {[](CMSExcel& x) { x.SetHorAlign(0, 0, 0, 3, -4108); }, "SetHorAlign:[A1-D1]-4108"},
      {[](CMSExcel& x) { x.SetVerAlign("A1", "D1", -4107); }, "SetVerAlign:[A1-D1]-4107"},
      {[](CMSExcel& x) { x.SetVerAlign(0, 0, 0, 3, -4107); }, "SetVerAlign:[A1-D1]-4107"},
      {[](CMSExcel& x) { x.SetMergeCell("A1", "B2"); }, "SetMergeCell:[A1-B2]"},
      {[](CMSExcel& x) { x.SetMergeCell(0, 0, 1, 1); }, "SetMergeCell:[A1-B2]"},
      {[](CMSExcel& x) { x.SetWrapText("A1", "B2", true); }, nullptr},
      {[](CMSExcel& x) { x.SetWrapText(0, 0, 1, 1, false); }, nullptr},
      {[](CMSExcel& x) { x.SetColumnWidth("B1", "D1", 12.5); }, "SetColumnWidth:[B1-D1]12.5"},
      {[](CMSExcel& x) { x.SetColumnWidth(0, 1, 0, 3, 8.0); }, "SetColumnWidth:[B1-D1]8"},
      {[](CMSExcel& x) { x.SetColumnWidth(12.5); }, "SetColumnWidth:[All]12.5"},
      {[](CMSExcel& x) { x.SetRowHeight("A1", "A3", 20.25); }, "SetRowHeight:[A1-A3]20.25"},
      {[](CMSExcel& x) { x.SetRowHeight(0, 0, 2, 0, 1e300); }, "SetRowHeight:[A1-A3]1e+300"},
      {[](CMSExcel& x) { x.SetRowHeight(15.0); }, "SetRowHeight:[All]15"},
      {[](CMSExcel& x) { x.SetEntireColHidden(4, 2); }, "SetEntireColHidden:[4-2]"},
      {[](CMSExcel& x) { x.SetEntireRowHidden(0, 9); }, "SetEntireRowHidden:[0-9]"},
      {[](CMSExcel& x) { x.SetDisplayGridlines(2); }, nullptr},
      {[](CMSExcel& x) { x.SetDisplayZeros(true); }, "SetDisplayZeros:TRUE"},
      {[](CMSExcel& x) { x.SetDisplayZeros(false); }, "SetDisplayZeros:FALSE"},

      {[](CMSExcel& x) { x.SetMargin(10, 10, 20, 20); }, "SetMargin:10-10-20-20"},
      {[](CMSExcel& x) { x.SetMargin(0.5, -1, 1e300, 0); }, "SetMargin:0.5--1-1e+300-0"},
      {[](CMSExcel& x) { x.SetPageSetup(xlLandscape, xlPaperA3); }, "SetPageSetup"},
      {[](CMSExcel& x) { x.SetPageSetupCenterHorizontally(1); }, "SetPageSetupCenterHorizontally"},
      {[](CMSExcel& x) { x.SetPageSetupCenterVertically(1); }, "SetPageSetupCenterVertically"},
      {[](CMSExcel& x) { x.SetPageSetupFooter("a", "b", "c"); }, "SetPageSetupFooter"},
      {[](CMSExcel& x) { x.SetPageSetupHeader("", "Title", ""); }, "SetPageSetupHeader"},
      {[](CMSExcel& x) { x.SetPageNormalView(true); }, nullptr},
      {[](CMSExcel& x) { x.SetHPageBreak(40, 99, 5); }, "SetHPageBreak:40-99-5"},
      {[](CMSExcel& x) { x.SetHPageBreak(-1, 32767, -5); }, "SetHPageBreak:-1-32767--5"},
      {[](CMSExcel& x) { x.SetHPageBreakBeforeActiveCell("A10"); }, "SetHPageBreakBeforeActiveCell:[A10]"},
      {[](CMSExcel& x) { x.SetHPageBreakBeforeActiveCell(9, 0); }, "SetHPageBreakBeforeActiveCell:[A10]"},
  };
}

// Adds no state or set-up to the shared fixture; it only gives these tests a suite name of their
// own.
class RecordingFormatTest : public ExcelFacadeTest {};

TEST_F(RecordingFormatTest, EveryOperationLeavesItsHistoryLine) {
  for (const RecordedCase& c : EveryOperation()) {
    // A new facade per row keeps lines of earlier rows out of the comparison. The first argument
    // is the mode, here 1 for recording.
    CMSExcel excel(1, 0);
    c.call(excel);
    // Read the history only after the call. No row saves anything, so the SaveAs line expected at
    // the end comes from fetching the history itself.
    std::vector<std::string> history = History(excel);
    std::vector<std::string> expected;
    // Rows without a line add nothing here, so SetWrapText expects one entry, the SaveAs line,
    // while SetMergeCell expects two. The guard also prevents a std::string being built from null.
    if (c.line) expected.push_back(c.line);
    expected.push_back("SaveAs:" + InFolder("history.xls"));
    // Compares content, order and length together. The message names the failing row by its
    // expected line, and a null pointer is replaced by text before it is streamed.
    EXPECT_EQ(history, expected) << (c.line ? c.line : "(no line)");
  }
}

// Unlike the mode 1 test, this one lets effects pile up on one facade, so a new row that writes
// text to A1, B2 or C2 can change the results expected below.
TEST_F(RecordingFormatTest, ModeTwoKeepsOnlyTheMarkupTexts) {
  CMSExcel excel(2, 0);
  // The book and the sheet are created before the replay so that the texts have a sheet to land in
  // and to be read back from.
  excel.AddBook();
  excel.AddSheet("Data");
  // Runs in table order, which the A1 check relies on: x^2 is written first and 12 later. The
  // expected history lines are not used here, but the GetCellName row carries its own check and so
  // also tests mode 2.
  for (const RecordedCase& c : EveryOperation()) c.call(excel);
  // The two markup texts land in their cells as written; the last write to
  // A1 wins its place behind the first.
  EXPECT_EQ(excel.GetValueString("A1"), "x^2 // 12");
  // Written through the numeric form as (1, 2), meaning second row, third column. The %s comes
  // back unchanged, which shows that the text is not used as a format string.
  EXPECT_EQ(excel.GetValueString("C2"), "m^2 %s");
  // The SetValueSuperscript rows also aim at B2, once by address and once as (1, 1), so the empty
  // result covers m2 as well as H2O.
  EXPECT_EQ(excel.GetValueString("B2"), "");  // SetValueSubscript keeps nothing
}

TEST_F(RecordingFormatTest, GetCellIdByNameWhileRecording) {
  CMSExcel excel(1, 0);
  // Nonzero starting values make it visible whether a lookup wrote to its arguments or left them
  // alone.
  short row = 7, col = 8;
  excel.GetCellIDByName("Total", row, col);
  // The short form overwrites both arguments with 0 while recording. In the zero-based numbering
  // used elsewhere that pair also means A1, so the zeros say nothing about where a name really
  // lies.
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 0);
  // Sets the markers again, since the lookup above has just zeroed them.
  row = 7, col = 8;
  excel.GetCellIDByName("Book1", "Total", row, col);
  // The forms that also take a book, or a book and a sheet, leave their arguments untouched. Both
  // run before the checks, so a write by either one would show.
  excel.GetCellIDByName("Book1", "Sheet1", "Total", row, col);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(col, 8);
  // Mode 2 hands the address back as the name, as mode 1 does in the table.
  CMSExcel copy(2, 0);
  EXPECT_EQ(copy.GetCellName("B7"), "B7");
  CMSExcel inert(0, 0);
  // Mode 0 returns an empty string instead of the address, so callers cannot count on the echo in
  // every mode.
  EXPECT_EQ(inert.GetCellName("B7"), "");
}

}  // namespace
