// Copying, inserting and deleting cells: the calls sent in mode 0 and the
// work record's cell texts in mode 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/excel/excel_drawing_support.h"

namespace {

using rpt::test::Answer;
using rpt::test::Throws;

// Drives the cell operations of the Excel facade and compares what reaches the recording server,
// or what lands in the work record. Tests with a default facade run Start first, which opens a
// book, selects Sheet1 and empties the log, so the calls they see are those of the operation
// alone. Tests that construct the facade with mode 1 read the saved history lines, and those with
// mode 2 read cell values back. Canned answers stand for the results Excel would give, and have to
// be set before the operation that consumes them.
class CellsTest : public rpt::test::DrawingExcelTest {};

TEST_F(CellsTest, ClearCopyInsertAndDeleteSendTheirRanges) {
  CMSExcel excel;
  Start(excel);
  excel.Clear("A1", "B2");
  excel.Copy("A1", "B2", "D1", "E2");
  excel.DeletCell("A3", "A4", 2);
  // ShortCall strips the path of the called object only; an object passed as an argument keeps its
  // full path. The expected Paste text therefore takes the worksheet path from call 4, the request
  // for D1:E2.
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "Worksheet.Range[BSTR:\"A1\", BSTR:\"B2\"]", "Range.Clear()",
                         "Worksheet.Range[BSTR:\"A1\", BSTR:\"B2\"]", "Range.Copy(omitted)",
                         "Worksheet.Range[BSTR:\"D1\", BSTR:\"E2\"]",
                         "Worksheet.Paste(DISPATCH:" + server.Calls()[4].path + ".Range(\"D1\",\"E2\"), I2:0)",
                         "Worksheet.Range[BSTR:\"A3\", BSTR:\"A4\"]", "Range.Delete(I2:2)"}));
}

TEST_F(CellsTest, InsertPassesCopyOriginFromExcel2010On) {
  for (int installed : {9, 14, 16}) {
    // The version is written to the registry before the facade is constructed, so each round sees
    // its own. Start empties the shared server's log, which makes front() the insert of this
    // round.
    rpt::test::SetInstalledExcel(installed);
    CMSExcel excel;
    Start(excel);
    excel.InsertCell("A3", "A4", 3);
    EXPECT_EQ(CallsWith("Range.Insert").front(), installed == 9 ? "Range.Insert(I2:3)" : "Range.Insert(I2:3, I4:0)")
        << installed;
    excel.Quit();
  }
}

TEST_F(CellsTest, CopyRowInsertsTheBandBelowItselfAndCopiesIt) {
  // For H5 to H7 the band is three rows high, so the new cells are H8:AP10, from last row + 1 to
  // last row + 3, and the source is H5:AP7. A single row H5 gives H6:AP6 and H5:AP5. Both cases
  // span columns H to AP.
  struct Case {
    const char *first, *last, *insertFirst, *insertLast, *source;
  } cases[] = {{"H5", "H7", "H8", "AP10", "AP7"}, {"H5", "H5", "H6", "AP6", "AP5"}};
  for (const Case& c : cases) {
    CMSExcel excel;
    Start(excel);
    excel.CopyRow(c.first, c.last);
    std::vector<std::string> ranges = CallsWith("Worksheet.Range");
    // The three requests come in order: the place to insert, the source to copy, and the place to
    // paste, which is the inserted band again.
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0], std::string("Worksheet.Range[BSTR:\"") + c.insertFirst + "\", BSTR:\"" + c.insertLast + "\"]");
    EXPECT_EQ(ranges[1], std::string("Worksheet.Range[BSTR:\"") + c.first + "\", BSTR:\"" + c.source + "\"]");
    EXPECT_EQ(ranges[2], ranges[0]);
    EXPECT_EQ(CallsWith("Range.Insert"), std::vector<std::string>{"Range.Insert(I2:3, I4:0)"});
    excel.Quit();
  }
}

TEST_F(CellsTest, CopyRowRefusesTwoLetterColumnsBeforeInsertingAnything) {
  CMSExcel excel;
  Start(excel);
  // Besides two letters, a missing column, an empty text and row 0 are refused. Either argument
  // can cause the refusal, and the log stays empty because both are checked before the first call.
  for (const char* bad : {"AB5", "5", "", "H0"})
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.CopyRow(bad, "H7"); })) << bad;
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.CopyRow("H5", "AB7"); }));
  EXPECT_TRUE(server.Calls().empty());
}

TEST_F(CellsTest, CopyRowWhileRecordingRecordsOneLineOnly) {
  CMSExcel excel(1, 1);
  excel.AddBook();
  server.ClearLog();
  excel.CopyRow("H5", "H7");
  // The address that throws in mode 0 is accepted here and recorded as given.
  excel.CopyRow("AB5", "AB7");  // nothing is inserted while recording
  EXPECT_TRUE(server.Calls().empty());
  std::vector<std::string> history = History(excel);
  EXPECT_EQ(history[1], "CopyRow:[H5-H7]");
  EXPECT_EQ(history[2], "CopyRow:[AB5-AB7]");
  // One entry precedes the two copies, and the SaveAs line that History itself causes comes last.
  EXPECT_EQ(history.size(), 4u);
}

TEST_F(CellsTest, CopyFromDiffSheetPastesThereAndComesBack) {
  CMSExcel excel;
  Start(excel);
  excel.CopyFromDiffSheet("A1", "B2", "C3", "D4", "Sheet2");
  // The facade switches to the target sheet for the paste and then back to the sheet that was
  // current.
  EXPECT_EQ(CallsWith("Sheets.Item"),
            (std::vector<std::string>{"Sheets.Item[BSTR:\"Sheet2\"]", "Sheets.Item[BSTR:\"Sheet1\"]"}));
  std::vector<std::string> paste = CallsWith("Worksheet.Paste");
  ASSERT_EQ(paste.size(), 1u);
  EXPECT_NE(paste[0].find("Sheets.Item(\"Sheet2\").Range(\"C3\",\"D4\")"), std::string::npos);
  // Writing without naming a sheet shows that the facade's own current sheet is Sheet1 again, not
  // just the calls sent.
  excel.SetValue("A9", "back");
  EXPECT_EQ(model.CellText("Sheet1", "A9"), "back");
}

TEST_F(CellsTest, CopyRangeCopiesFromAnotherBookAndCountsTheSource) {
  CMSExcel excel;
  Start(excel);
  excel.AddBook();  // Book2 becomes current
  excel.SetActiveSheet("Sheet3");
  server.ClearLog();
  server.SetAnswer("Worksheet.Evaluate", Answer::Object("Range"));
  // The answers are used up in order, rows first and then columns, to match the 4 by 3 cells of
  // A1:C4.
  server.SetAnswers("Range.Count", {Answer(4), Answer(3)});
  int rows = 0, cols = 0;
  // The target is given as zero-based row 0 and column 2, which is C1. The source book is selected
  // for the copy, then Book2 again for the paste on Sheet3.
  excel.CopyRange(0, 2, "Book1", "Sheet2", "A1:C4", rows, cols);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(CallsWith("Workbooks.Item"),
            (std::vector<std::string>{"Workbooks.Item[BSTR:\"Book1\"]", "Workbooks.Item[BSTR:\"Book2\"]"}));
  EXPECT_EQ(CallsWith("Range.Copy"), std::vector<std::string>{"Range.Copy(omitted)"});
  std::vector<std::string> paste = CallsWith("Worksheet.Paste");
  ASSERT_EQ(paste.size(), 1u);
  EXPECT_NE(paste[0].find("Item(\"Book2\").Sheets.Item(\"Sheet3\").Range(\"C1\",\"C1\")"), std::string::npos);
  EXPECT_TRUE(desktop.sleeps.empty());
}

TEST_F(CellsTest, CountingCopyWhileRecordingOnlyAsksForTheSize) {
  {
    // Both sizes come back as 50, the last constructor argument, and not as the 4 by 3 of the
    // range text.
    CMSExcel excel(1, 0, 1, 1, 50);
    int rows = 0, cols = 0;
    excel.CopyRange("B2", "Book1", "Data", "A1:C4", rows, cols);
    EXPECT_EQ(rows, 50);
    EXPECT_EQ(cols, 50);
    EXPECT_EQ(History(excel)[0], "CopyRange:[B2]Book1-Data-A1:C4");
  }
  // In mode 2 the size does come from Excel through Evaluate and Range.Count, but neither a copy
  // nor a paste follows.
  CMSExcel excel(2, 1);
  excel.AddBook();
  excel.AddSheet("Report");
  server.ClearLog();
  server.SetAnswer("Worksheet.Evaluate", Answer::Object("Range"));
  server.SetAnswers("Range.Count", {Answer(7), Answer(2)});
  int rows = 0, cols = 0;
  excel.CopyRange("B2", "Book1", "Sheet2", "A1:B7", rows, cols);
  EXPECT_EQ(rows, 7);
  EXPECT_EQ(cols, 2);
  EXPECT_EQ(server.CallCount("Range.Copy"), 0);
  EXPECT_EQ(server.CallCount("Worksheet.Paste"), 0);
  // The record goes on writing where it was.
  excel.SetValue("A1", "kept");
  EXPECT_EQ(excel.GetValueString("A1"), "kept");
  // Sheet2 was only named as the source, so it must not appear among the record's sheets.
  EXPECT_EQ(SheetNames(excel), (std::vector<std::string>{"Report"}));
}

TEST_F(CellsTest, CopyRangeOfSomethingThatIsNoRangeFails) {
  CMSExcel excel;
  Start(excel);
  int rows = -1, cols = -1;
  // No answer is set for Evaluate here. The failure comes before the counts are written, so both
  // keep -1, and before anything is copied.
  EXPECT_TRUE(Throws<COleException>([&] { excel.CopyRange("B2", "Book1", "Sheet2", "#REF!", rows, cols); }));
  EXPECT_EQ(rows, -1);
  EXPECT_EQ(server.CallCount("Range.Copy"), 0);
}

TEST_F(CellsTest, CutPasteRowMovesRowsToTheDestinationRow) {
  CMSExcel excel;
  Start(excel);
  // Row numbers are zero-based: 2 to 4 become A3:CW5 and target row 9 becomes A10. The target
  // range is requested first, because it is passed as the argument of the Cut.
  excel.CutPasteRow("Sheet1", 2, 4, "Sheet2", 9);
  std::vector<std::string> ranges = CallsWith("Worksheet.Range");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], "Worksheet.Range[BSTR:\"A10\", omitted]");
  EXPECT_EQ(ranges[1], "Worksheet.Range[BSTR:\"A3\", BSTR:\"CW5\"]");
  std::vector<std::string> cut = CallsWith("Range.Cut");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_NE(cut[0].find("Sheets.Item(\"Sheet2\").Range(\"A10\",omitted).EntireRow"), std::string::npos) << cut[0];
  EXPECT_EQ(model.ActiveSheet(), "Sheet1");
}

TEST_F(CellsTest, RecordingModesChangeTheRecordAndSendNothing) {
  CMSExcel excel(2, 1);
  excel.AddBook();
  excel.AddSheet("Data");
  server.ClearLog();
  // Fills A1 to A5 with 0 to 4. The insert moves "2" from A3 to A5, the delete brings it back to
  // A3, and the clear empties A1 and A2 without moving anything.
  for (int row = 0; row < 5; ++row) excel.SetValue(static_cast<unsigned long>(row), 0, CString(std::to_string(row).c_str()));
  excel.InsertCell("A3", "A4", 3);  // rows from sheet row 3 move down by two
  EXPECT_EQ(excel.GetValueString("A5"), "2");
  EXPECT_EQ(excel.GetValueString("A3"), "");
  excel.DeletCell("A3", "A4", 3);
  EXPECT_EQ(excel.GetValueString("A3"), "2");
  excel.Clear("A1", "A2");
  EXPECT_EQ(excel.GetValueString("A1"), "");
  EXPECT_EQ(excel.GetValueString("A3"), "2");
  excel.Copy("A3", "A3", "B3", "B3");  // copies nothing in the record
  EXPECT_EQ(excel.GetValueString("B3"), "");
  // This operation reaches Excel even in mode 2, so exactly one Cut is expected while insert,
  // delete and clear send nothing.
  excel.CutPasteRow("Sheet1", 0, 0, "Sheet2", 1);  // no mode branch
  EXPECT_EQ(server.CallCount("Range.Cut"), 1);
  EXPECT_EQ(server.CallCount("Range.Insert") + server.CallCount("Range.Delete") + server.CallCount("Range.Clear"), 0);
  // XFE is one column past the last, XFD. Bad names throw in this mode too, since the record has
  // to find the cells.
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.Clear("A1", "XFE1"); }));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.InsertCell("", "A1", 1); }));
}

TEST_F(CellsTest, HistoryLinesLeaveOutShiftsAndSheets) {
  CMSExcel excel(1, 0);
  excel.Clear("A1", "B2");
  excel.Copy("A1", "B2", "C1", "D2");
  excel.CopyFromDiffSheet("A1", "B2", "C1", "D2", "Other");
  excel.CopyRange("C1", "Book1", "Data", "A1:B2");
  // Shifts 1 and 4 give identical lines, so the history does not tell the two deletions apart.
  excel.DeletCell("A1", "A2", 1);
  excel.DeletCell("A1", "A2", 4);
  excel.InsertCell("A1", "A2", 2);
  excel.CutPasteRow("S", 0, 1, "T", 2);  // records nothing
  std::vector<std::string> history = History(excel);
  // Drops the SaveAs line that History adds by saving.
  history.pop_back();
  EXPECT_EQ(history, (std::vector<std::string>{"Clear:[A1-B2]", "Copy:[A1,B2]-[C1,D2]", "CopyFromDiffSheet:[A1,B2]-[C1,D2]",
                                               "CopyRange:[C1]Book1-Data-A1:B2", "DeletCell:[A1-A2]", "DeletCell:[A1-A2]",
                                               "InsertCell:[A1-A2]"}));
}

}  // namespace
