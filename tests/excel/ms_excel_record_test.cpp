// The facade while it records without Excel: history lines (mode 1), the
// copy of the cell texts (mode 2), and what neither mode may do.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "excel/ms_excel.h"
#include "platform/exceptions.h"
#include "tests/excel/excel_test_support.h"

namespace {

using rpt::test::ExcelFacadeTest;
using rpt::test::Throws;

class RecordingFacadeTest : public ExcelFacadeTest {};

// Mode 1 with no tool writes one line for a recorded call. The expected list pins the exact
// wording, including calls that share a line format or leave no line at all.
TEST_F(RecordingFacadeTest, HistoryLinesFollowTheConvention) {
  CMSExcel excel(1, 0);
  excel.AddBook();
  excel.AddSheet("Data");
  excel.AddSheet2("Tail");
  excel.SetValue("A1", "x");
  // Row and column count from zero, so 1, 1 is recorded as B2. The number form and the name form
  // give the same kind of line.
  excel.SetValue(1ul, 1ul, 7);
  excel.SetValue("C3", true);
  excel.SetValue("D4", 2.5);
  excel.SetValue("E5", 'q');
  // Column names of one and two letters use up 26 + 26 * 26 = 702 columns, indexes 0 to 701, so
  // index 702 is the first with three letters, AAA.
  excel.SetValue(0ul, 702ul, "wide");
  // Any non-zero value is expected to read as TRUE; the 2 guards against a comparison with 1.
  excel.SetVisible(2);
  excel.SetVisible(0);
  excel.SetWindowState(xlMaximized);
  excel.CopySheet("Data", "Copy");
  excel.MoveSheet("Tail", "Data");
  // Only the old name reaches the history line; the new name is not in it.
  excel.SetSheetName("Copy", "Renamed");
  excel.SetActiveSheetSelect("Renamed");
  excel.SetSheetSelection("Tail");
  excel.SetHideSheet("Tail");
  excel.GetSheetName(0);
  excel.GetWorkSheetCount();
  excel.GetBookName();
  excel.GetValue("A1");
  excel.GetValueString(0ul, 0ul);
  // Looking for a sheet name is recorded as GetSheetsName, because the search goes through the
  // list of names.
  excel.IsExistSheetName("X");
  excel.DeleteSheet("Tail");
  excel.DeleteDefaultSheet();
  // This call and SetScreenUpdating leave no line in the expected history.
  excel.SetValue_TextPass("A1", "ignored");
  excel.SetScreenUpdating(false);
  CArray<CString, CString> texts;
  texts.Add("t");
  excel.SetValueRange(0, 0, 0, 0, texts);  // no tool: nothing sent, nothing recorded
  EXPECT_EQ(History(excel),
            (std::vector<std::string>{"AddBook",
                                      "AddSheet:Data",
                                      "AddSheet2:Tail",
                                      "SetValue:[A1]x",
                                      "SetValue:[B2]7",
                                      "SetValue:[C3]1",
                                      "SetValue:[D4]2.5",
                                      "SetValue:[E5]q",
                                      "SetValue:[AAA1]wide",
                                      "SetVisible:TRUE",
                                      "SetVisible:FALSE",
                                      "SetWindowState",
                                      "CopySheet:Data,Copy",
                                      "MoveSheet:Tail,Data",
                                      "SetSheetName:Copy",
                                      "SetActiveSheet:Renamed",
                                      "SetSheetSelection:Tail",
                                      "SetHideSheet:Tail",
                                      "GetSheetName:0",
                                      "GetWorkSheetCount",
                                      "GetBookName",
                                      "GetValue:[A1]",
                                      "GetValue:[A1]",
                                      "GetSheetsName",
                                      "DeleteSheet:Tail",
                                      "DeleteDefaultSheet",
                                      "SaveAs:" + InFolder("history.xls")}));
}

TEST_F(RecordingFacadeTest, RecordedQueriesAnswerFromTheRecord) {
  CMSExcel excel(1, 0);
  excel.AddBook();
  // AddSheet puts its sheet first and AddSheet2 puts its sheet last, which gives the order Res,
  // Result, Results2.
  excel.AddSheet("Res");
  excel.AddSheet2("Result");
  excel.AddSheet2("Results2");
  EXPECT_EQ(excel.GetBookName(), "Book1");
  EXPECT_EQ(excel.GetWorkSheetCount(), 3);
  EXPECT_EQ(excel.GetSheetName(0), "Res");
  // An index past either end gives an empty name and no exception.
  EXPECT_EQ(excel.GetSheetName(3), "");
  EXPECT_EQ(excel.GetSheetName(-1), "");
  EXPECT_EQ(excel.GetMaximumSheetName("Res"), "Results2");
  EXPECT_EQ(excel.GetMaximumSheetName("none"), "");
  // The exact search minds upper and lower case, while the search below accepts a part of a name.
  EXPECT_EQ(excel.IsExistSheetName("res"), 0);
  EXPECT_EQ(excel.IsExistSheetNameInclude("sult"), 1);
  // 1.0 is also what mode 2 answers for a cell that was never written, so a caller cannot tell it
  // from a stored 1.
  EXPECT_EQ(excel.GetValue("A1"), 1.0);  // mode 1 keeps no cells
  EXPECT_EQ(excel.GetValueString("A1"), "");
}

TEST_F(RecordingFacadeTest, CellTextsByOverload) {
  CMSExcel excel(2, 0);
  // No book or sheet is added first: the first value creates Book1 and Sheet1 by itself, as the
  // heading of the saved copy shows.
  excel.SetValue("A1", CString("text"));
  excel.SetValue("B1", static_cast<const char*>(nullptr));
  excel.SetValue("C1", 'x');
  excel.SetValue("D1", L'\xD55C');  // a Hangul syllable: two bytes of code page 949
  excel.SetValue("E1", false);
  excel.SetValue("F1", -3);
  // The value is above the largest signed int and is written in the short floating form, so it
  // reads back as 4e+09.
  excel.SetValue("G1", 4000000000u);
  excel.SetValue("H1", 0.125);
  excel.SetValue(1ul, 0ul, 1e300);
  // A second write does not replace the first: the texts are joined with " // ".
  excel.SetValue("A1", "more");
  EXPECT_EQ(excel.GetValueString("A1"), "text // more");
  EXPECT_EQ(excel.GetValueString("B1"), "");
  EXPECT_EQ(excel.GetValueString("C1"), "x");
  EXPECT_EQ(excel.GetValueString("E1"), "0");
  EXPECT_EQ(excel.GetValueString("F1"), "-3");
  EXPECT_EQ(excel.GetValueString("G1"), "4e+09");
  EXPECT_EQ(excel.GetValue("H1"), 0.125);
  EXPECT_EQ(excel.GetValue("A2"), 1e300);
  EXPECT_EQ(excel.GetValue("Z9"), 1.0);  // never written
  EXPECT_EQ(excel.GetValue("A1"), 0.0);  // a text that is no number
  // Each line starts with the row index and lists the columns by index. The null text in B1 still
  // counts as a written cell and shows up as an empty entry.
  EXPECT_EQ(CellsOfSavedCopy(excel),
            "* Sheet1 [Sheet:1] **********************************************\r\n"
            "   0>  [0] text // more,  [1] ,  [2] x,  [3] \xC7\xD1,  [4] 0,  [5] -3,  [6] 4e+09,  [7] 0.125,  \r\n"
                "   1>  [0] 1e+300,  \r\n");
}

TEST_F(RecordingFacadeTest, CellNamesOutsideTheSheetAreRefusedNotMoved) {
  CMSExcel excel(2, 0);
  excel.SetValue("A1", "kept");
  // Lower case is refused here too: the record takes cell names in capitals only.
  for (const char* bad : {"A0", "XFE1", "1A", "", "a1", "A1048577"}) {
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValue(bad, "lost"); })) << bad;
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.GetValue(CString(bad)); })) << bad;
  }
  // -1 becomes the largest unsigned long, far past the last row, and must be refused instead of
  // wrapping to some other cell.
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValue(static_cast<unsigned long>(-1), 0ul, "lost"); }));
  excel.SetValue("XFD1048576", "corner");
  // CMSExcel::GetCellID answers 0, 0 for a bad name, which is A1. If the refused writes had gone
  // that way, their text would have been joined to this one.
  EXPECT_EQ(excel.GetValueString("A1"), "kept");
  EXPECT_EQ(excel.GetValueString(1048575ul, 16383ul), "corner");
}

TEST_F(RecordingFacadeTest, NumbersExcelCannotHoldAreRefused) {
  CMSExcel excel(2, 0);
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValue("A1", bad); }));
  }
  // The refused numbers left nothing behind, not even a text such as "nan" or "inf".
  EXPECT_EQ(excel.GetValueString("A1"), "");
}

TEST_F(RecordingFacadeTest, SheetNamesExcelRefusesAreRefused) {
  for (int mode : {1, 2}) {
    CMSExcel excel(mode, 0);
    excel.AddBook();
    excel.AddSheet("Good");
    // The list holds the empty name, the seven characters a sheet name may not contain, and a name
    // of 32 characters, one more than allowed.
    for (const char* bad : {"", "a[b", "a]b", "a:b", "a*b", "a?b", "a/b", "a\\b",
                            "12345678901234567890123456789012"}) {
      EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.AddSheet(bad); })) << bad;
      EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetSheetName("Good", bad); })) << bad;
    }
    excel.AddSheet2("1234567890123456789012345678901");  // 31 characters
    // Only Good and the 31-character name count, so no refused call added a sheet before it
    // failed.
    EXPECT_EQ(excel.GetWorkSheetCount(), 2);
  }
}

// A trail byte that is "\", "[" or "]" in code pages 932, 936 and 950 is
// none of them.
TEST_F(RecordingFacadeTest, DoubleByteSheetNamesAreWalkedByCharacter) {
  for (unsigned codePage : {932u, 936u, 950u}) {
    for (char trail : {'\x5C', '[', ']'}) {
      ScopedCodePage scoped(codePage);
      CMSExcel excel(2, 0);
      excel.AddBook();
      // The lead byte is one that starts a pair in the chosen code page, so it and the trail byte
      // form a single character that happens to contain the byte of a forbidden one.
      CString name(codePage == 932 ? '\x83' : '\xB2', 1);  // lead byte + trail
      name += trail;
      excel.AddSheet(name);
      EXPECT_EQ(excel.GetSheetName(0), name) << codePage << trail;
      // A real backslash after the pair is still refused: the walk steps over both bytes and then
      // looks at the next character again.
      EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.AddSheet(name + "\\"); }));
    }
  }
}

TEST_F(RecordingFacadeTest, SheetEditsInTheRecord) {
  CMSExcel excel(2, 0);
  excel.AddBook();
  excel.AddSheet2("Sheet1");
  excel.AddSheet2("Data");
  excel.AddSheet2("Tail");
  excel.SetActiveSheet("Data");
  excel.SetValue("A1", "d");
  // The first name is the sheet to put the copy after, and the second is the new name. The copied
  // content is that of the current sheet.
  excel.CopySheet("Tail", "Copy");  // copies the current sheet, Data
  EXPECT_EQ(SheetNames(excel), (std::vector<std::string>{"Sheet1", "Data", "Tail", "Copy"}));
  EXPECT_EQ(excel.GetValueString("A1"), "d");  // the copy is current
  excel.SetValue("A1", "c");
  // The second sheet moves to just behind the first, so Tail passes Data.
  excel.MoveSheet("Sheet1", "Tail");  // a later sheet after an earlier one
  EXPECT_EQ(SheetNames(excel), (std::vector<std::string>{"Sheet1", "Tail", "Data", "Copy"}));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.CopySheet("Data", "Tail"); }));  // name taken
  excel.DeleteDefaultSheet();
  EXPECT_EQ(SheetNames(excel), (std::vector<std::string>{"Tail", "Data", "Copy"}));
  excel.SetActiveSheet("Data");
  // Data still reads "d" although "c" was written to the copy, so the two sheets share no cells.
  EXPECT_EQ(excel.GetValueString("A1"), "d");
}

TEST_F(RecordingFacadeTest, OpenNeedsAReadableFile) {
  CMSExcel excel(1, 0);
  // A missing file gives 0 and a message box. It also leaves no history line, as the list at the
  // end starts with the second call.
  EXPECT_EQ(excel.Open(InFolder("missing.xls").c_str()), 0);
  EXPECT_EQ(Boxes().texts, std::vector<std::string>{"There is no base file!!"});
  // One byte is enough: while recording, Open needs the file to be there but does not need a real
  // workbook.
  rpt::test::WriteBytes(InFolder("base.xls"), "x");
  EXPECT_EQ(excel.Open((InFolder("base.xls")).c_str()), 1);
  EXPECT_EQ(History(excel), (std::vector<std::string>{"Open:" + InFolder("base.xls"),
                                                      "SaveAs:" + InFolder("history.xls")}));
}

TEST_F(RecordingFacadeTest, OpenInModeTwoLeavesTheRecord) {
  CMSExcel excel(2, 0);
  rpt::test::WriteBytes(InFolder("base.xls"), "x");
  EXPECT_EQ(excel.Open(InFolder("base.xls").c_str()), 1);
  // In mode 2 Open adds no book, so there is still no current one and a save has nothing to write.
  EXPECT_EQ(excel.GetBookName(), "");
  EXPECT_EQ(excel.SaveAs("", InFolder("empty.xls").c_str(), ""), "");  // nothing recorded, nothing written
}

TEST_F(RecordingFacadeTest, QuitTurnsTheRecordOff) {
  CMSExcel excel(1, 0);
  excel.AddBook();
  excel.Quit();
  // After Quit the facade still takes calls, but they are neither recorded nor refused with an
  // exception.
  excel.AddSheet("Late");
  CString path = InFolder("after.xls").c_str();
  EXPECT_EQ(excel.SaveAs("", path, ""), "");  // nothing written, no path
  // The record is saved as text beside the given name with its extension changed, so after.xls
  // would have produced after.txt.
  EXPECT_FALSE(rpt::test::FileExists(InFolder("after.txt")));
}

TEST_F(RecordingFacadeTest, SaveAsThatWritesNoFileReportsNoPath) {
  CMSExcel excel(2, 0);
  excel.SetValue("A1", "v");
  // The folder does not exist, so the text file cannot be created. The empty result is how the
  // caller learns of it.
  EXPECT_EQ(excel.SaveAs("", InFolder("no-such-folder/x.xls").c_str(), ""), "");
}

TEST_F(RecordingFacadeTest, SaveWritesTheTextFileBesideTheName) {
  CMSExcel excel(2, 0);
  excel.SetValue("B3", "v");
  // The dot in the folder name checks that only the extension of the last path part is replaced:
  // my.dir/report.xlsx becomes my.dir/report.txt.
  std::filesystem::create_directory(InFolder("my.dir"));
  CString name = InFolder("my.dir/report.xlsx").c_str();
  excel.Save(name);
  EXPECT_EQ(rpt::test::ReadBytes(InFolder("my.dir/report.txt")),
            "* Sheet1 [Sheet:1] **********************************************\r\n   2>  [1] v,  \r\n");
}

}  // namespace
