// The facade driving Excel: an Excel that remembers (the recording server
// with the Excel model) stands in for the program, so the tests see both
// the calls sent and what a real Excel would hold afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "excel/excel_schema.h"
#include "excel/ms_excel.h"
#include "excel/ms_excel_tools.h"
#include "platform/class_registry.h"
#include "platform/exceptions.h"
#include "tests/excel/excel_test_support.h"
#include "tests/support/excel_recording_model.h"
#include "tests/support/recording_server.h"

namespace {

using rpt::test::Answer;
using rpt::test::ExcelRecordingModel;
using rpt::test::Failure;
using rpt::test::RecordingServer;
using rpt::test::Throws;

// Appends the items in order, so index i holds the i-th one listed. The type is deduced from the
// braces: plain integers would give a CArray of int, which is why lists of row and column numbers
// are wrapped in Shorts.
template <class T>
CArray<T, T> List(std::initializer_list<T> items) {
  CArray<T, T> list;
  for (const T& item : items) list.Add(item);
  return list;
}

using Shorts = std::initializer_list<short>;

// A text as the server's log writes it inside quotes.
std::string LogEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

// A facade is built inside the test, after SetUp has registered the server, so its search for
// Excel finds the recording server. The model answers for workbooks, sheets and cells, while
// SetAnswer and SetFailure on the server override single calls.
class DrivenExcelTest : public rpt::test::ExcelFacadeTest {
 protected:
  DrivenExcelTest() : server(rpt::ExcelSchema()), model(server) {}
  void SetUp() override {
    ExcelFacadeTest::SetUp();
    rpt::test::SetInstalledExcel(16);
    server.Register();
  }

  // A new workbook with its sheets "Sheet1" .. "Sheet3", "Sheet1" current.
  static void NewBook(CMSExcel& excel) {
    excel.AddBook();
    // AddBook leaves the facade without a current worksheet, and writing a cell then throws
    // COleException; choosing a sheet here makes cell calls possible.
    excel.SetActiveSheet("Sheet1");
  }

  // The order of declaration matters: the model's constructor takes the server, so the server must
  // be built first, and it is destroyed last.
  RecordingServer server;
  ExcelRecordingModel model;
};

// ---------------------------------------------------------------------------
// Generations.

TEST_F(DrivenExcelTest, InstalledVersionChoosesToolAndExtension) {
  struct Case {
    // Versions below 9 become 9 and those above 16 become 16. The gap at 13 goes up to 16, so it
    // gets xlsx and not the xls of its neighbour 12.
    int installed, clamped;
    const char* extension;
    const char* openForm;  // Workbooks.Open of the generation's object model
    bool commandBars;
  } cases[] = {{0, 9, "xls", "Open#682", false},    {8, 9, "xls", "Open#682", false},
               {9, 9, "xls", "Open#682", false},    {10, 10, "xls", "Open#1923", true},
               {12, 12, "xls", "Open#1923", true},  {13, 16, "xlsx", "Open#1923", true},
               {14, 14, "xlsx", "Open#1923", true}, {15, 15, "xlsx", "Open#1923", true},
               {16, 16, "xlsx", "Open#1923", true}, {17, 16, "xlsx", "Open#1923", true}};
  rpt::test::WriteBytes(InFolder("base.xlsx"), "x");
  for (const Case& c : cases) {
    rpt::test::SetInstalledExcel(c.installed);
    // Cleared before construction, because the CommandBars call counted below is sent by the
    // constructor.
    server.ClearLog();
    {
      CMSExcel excel;
      EXPECT_EQ(excel.GetExcelVersion(), c.clamped) << c.installed;
      EXPECT_EQ(excel.GetExtensionName(), c.extension) << c.installed;
      EXPECT_EQ(excel.IsExcel(), 1);
      EXPECT_EQ(excel.Open(InFolder("base.xlsx").c_str()), 1);
      EXPECT_EQ(server.CallCount(std::string("Workbooks.") + c.openForm), 1) << c.installed;
      EXPECT_EQ(server.CallCount("Application.CommandBars"), c.commandBars ? 1 : 0) << c.installed;
      excel.Quit();
    }
  }
  EXPECT_TRUE(server.AllReleased());
}

TEST_F(DrivenExcelTest, WithoutExcelEveryOperationAnswersItsDefault) {
  // Both steps are needed: the class is no longer registered, and version 0 makes the facade take
  // its oldest tool.
  server.Unregister();
  rpt::test::SetInstalledExcel(0);
  CMSExcel excel;  // the Excel 9 tool, which cannot start Excel
  EXPECT_EQ(excel.IsExcel(), 0);
  EXPECT_EQ(excel.GetExcelVersion(), 9);
  // The file exists, so the 0 from Open comes from the missing Excel and not from a missing file.
  rpt::test::WriteBytes(InFolder("base.xls"), "x");
  EXPECT_EQ(excel.Open(InFolder("base.xls").c_str()), 0);
  excel.AddBook();
  excel.AddSheet("S");
  excel.SetValue("A1", 1.0);
  EXPECT_EQ(excel.GetValue("A1"), 0.0);
  EXPECT_EQ(excel.GetValueString("A1"), "");
  EXPECT_EQ(excel.SaveAs("Book1", InFolder("x.xlsx").c_str(), ""), "");
  EXPECT_EQ(excel.GetWorkSheetCount(), 0);
  excel.Quit();
  // Failures to reach Excel stay quiet, even for the sheet count, which shows a box when a running
  // Excel gives a wrong answer.
  EXPECT_TRUE(Boxes().texts.empty());
}

// ---------------------------------------------------------------------------
// Construction and Quit.

TEST_F(DrivenExcelTest, ConstructionAndQuitSequencesBalanceCom) {
  const int before = rpt::ClassRegistry::InitializeCount();
  {
    CMSExcel excel;
    EXPECT_EQ(rpt::ClassRegistry::InitializeCount(), before + 1);
    EXPECT_EQ(server.Log(), (std::vector<std::string>{"Application.Workbooks", "Application.DisplayAlerts = BOOL:false",
                                                      "Application.Windows", "Application.CommandBars"}));
    NewBook(excel);
    excel.SetValue("A1", "x");
    server.ClearLog();
    excel.Quit();
    // The workbooks are closed before Excel quits. Alerts have been off since construction, so
    // Excel does not ask about unsaved changes.
    EXPECT_EQ(server.Log(), (std::vector<std::string>{"Application.Workbooks.Close()", "Application.Quit()"}));
    EXPECT_EQ(rpt::ClassRegistry::InitializeCount(), before);
    excel.Quit();  // a second Quit sends nothing and leaves COM alone
    // After Quit the operations have no Excel to go to: the log stays at the two calls above and
    // COM's count is not lowered a second time.
    excel.AddBook();
    EXPECT_EQ(server.Log().size(), 2u);
    EXPECT_EQ(rpt::ClassRegistry::InitializeCount(), before);
  }
  EXPECT_TRUE(server.AllReleased());
}

TEST_F(DrivenExcelTest, DestroyingWithoutQuitReleasesButLeavesExcelRunning) {
  const int before = rpt::ClassRegistry::InitializeCount();
  {
    CMSExcel excel;
    NewBook(excel);
  }
  EXPECT_EQ(server.CallCount("Application.Quit"), 0);
  EXPECT_EQ(rpt::ClassRegistry::InitializeCount(), before + 1);
  // The destructor releases the objects but keeps COM initialised, so the test gives back that one
  // count itself.
  CoUninitialize();
  EXPECT_TRUE(server.AllReleased());
}

// ---------------------------------------------------------------------------
// Modes: one operation of each kind, in every mode, with and without Excel.

TEST_F(DrivenExcelTest, ModeMatrix) {
  // A row gives the outcome for one mode and setting. Modes 1 and 2 record, so AddBook and
  // ScreenUpdating still reach Excel, while the sheet choice, the values and the text pass do not.
  // Without Excel nothing is sent in these four modes.
  struct Expect {
    int mode, useExcel;
    bool sendsRecorded, sendsBook, sendsSwitch, sendsTextPass;
    int historyLines;
  } cases[] = {
      {0, 1, true, true, true, true, 0},   {0, 0, false, false, false, false, 0},
      {1, 1, false, true, true, false, 3}, {1, 0, false, false, false, false, 3},
      {2, 1, false, true, true, false, 0}, {2, 0, false, false, false, false, 0},
      {3, 1, true, true, true, true, 0},   {3, 0, false, false, false, false, 0},
  };
  for (const Expect& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " useExcel " + std::to_string(c.useExcel));
    server.ClearLog();
    {
      CMSExcel excel(c.mode, c.useExcel);
      excel.AddBook();                            // drives Excel while recording
      excel.SetActiveSheet("Sheet1");             // recorded
      excel.SetValue("B2", "v");                  // recorded
      excel.SetScreenUpdating(false);             // no mode branch
      // No mode branch either; while recording, the tool has no sheet of its
      // own to write to, and says so.
      const bool recording = c.mode == 1 || c.mode == 2;
      CArray<CString, CString> block = List({CString("d")});
      // Without Excel the block write is quiet even while recording, so the throw is expected just
      // when the mode records and Excel runs.
      if (recording && c.useExcel)
        EXPECT_TRUE(Throws<COleException>([&] { excel.SetValueRange(3, 3, 3, 3, block); }));
      else
        excel.SetValueRange(3, 3, 3, 3, block);
      excel.SetValue_TextPass("C3", 2.0);         // mode 0 only
      EXPECT_EQ(server.CallCount("Workbooks.Add"), c.sendsBook ? 1 : 0);
      EXPECT_EQ(server.CallCount("Sheets.Item"), c.sendsRecorded ? 1 : 0);
      EXPECT_EQ(server.CallCount("Application.ScreenUpdating"), c.sendsSwitch ? 1 : 0);
      // Mode 0 with Excel gives 1 for SetValue, 1 for the text pass and 1 for the block, so 3.
      // Mode 1 with Excel gives 0, as the block write fails before it reaches a cell.
      EXPECT_EQ(server.CallCount("Range.Value2"),
                (c.sendsRecorded ? 1 : 0) + (c.sendsTextPass ? 1 : 0) + (c.sendsSwitch && !recording ? 1 : 0));
      if (c.mode == 2) {
        EXPECT_EQ(excel.GetValueString("B2"), "v");
      }
      if (c.mode == 1) {
        EXPECT_EQ(History(excel).size(), static_cast<size_t>(c.historyLines + 1));
      }
      // Save: a text file while recording, Excel's Save otherwise.
      excel.Save(recording ? CString(InFolder("m.xls").c_str()) : CString("Book1"));
      EXPECT_EQ(rpt::test::FileExists(InFolder("m.txt")), recording);
      std::filesystem::remove(InFolder("m.txt"));
      EXPECT_EQ(server.CallCount("Workbook.Save"), !recording && c.useExcel ? 1 : 0);
      excel.Quit();
    }
  }
  EXPECT_TRUE(server.AllReleased());
}

// ---------------------------------------------------------------------------
// Saving.

TEST_F(DrivenExcelTest, SaveFailureShowsItsMessageAndReturns) {
  CMSExcel excel;
  NewBook(excel);
  server.SetFailure("Workbook.Save", Failure::Exception("disk full"));
  excel.Save("Book1");
  // The expected text is given as bytes because the box receives it in the thread's code page; the
  // block below repeats the failure under another one.
  EXPECT_EQ(Boxes().texts,
            std::vector<std::string>{"\xC0\xFA\xC0\xE5\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."});
  EXPECT_TRUE(Throws<COleDispatchException>([&] { excel.Save("NoSuchBook"); }));  // the look-up is not guarded
  {
    ScopedCodePage utf8(65001);  // the message in the thread's code page
    Boxes().texts.clear();
    server.SetFailure("Workbook.Save", Failure::Exception("disk full"));
    excel.Save("Book1");
    EXPECT_EQ(Boxes().texts, std::vector<std::string>{"\xEC\xA0\x80\xEC\x9E\xA5\xED\x95\xA0 \xEC\x88\x98 "
                                                      "\xEC\x97\x86\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4."});
  }
  excel.Quit();
}

TEST_F(DrivenExcelTest, SaveAsFallsBackToTheBackupName) {
  struct Case {
    int installed;
    // The backup name is the path without its extension, then _bak and the extension of the
    // installed generation. Version 9 therefore turns report.xlsx into report_bak.xls. Just a dot
    // in the last part of the path counts: my.dir/report has no extension, and a.b.c loses .c
    // alone.
    std::string path, backup;
  } cases[] = {{16, "C:\\out\\report.xlsx", "C:\\out\\report_bak.xlsx"},
               {9, "C:\\out\\report.xlsx", "C:\\out\\report_bak.xls"},
               {16, "my.dir/report.xlsx", "my.dir/report_bak.xlsx"},
               {16, "my.dir/report", "my.dir/report_bak.xlsx"},
               {16, "a.b.c", "a.b_bak.xlsx"}};
  for (const Case& c : cases) {
    rpt::test::SetInstalledExcel(c.installed);
    Boxes().texts.clear();
    CMSExcel excel;
    NewBook(excel);
    // The failure hits one call, so the second attempt, under the backup name, goes through.
    server.SetFailure("Workbook.SaveAs", Failure::Exception("refused"));
    EXPECT_EQ(excel.SaveAs("Book1", c.path.c_str(), ""), c.backup.c_str()) << c.path;
    EXPECT_EQ(Boxes().texts, std::vector<std::string>{"Saved as " + c.backup + "."});
    const rpt::test::RecordedCall& retry = server.Calls().back();
    EXPECT_EQ(retry.arguments.front(), "BSTR:\"" + LogEscaped(c.backup) + "\"");
    excel.Quit();
  }
}

TEST_F(DrivenExcelTest, SaveAsArgumentsAndARetryThatFails) {
  CMSExcel excel;
  NewBook(excel);
  server.ClearLog();
  EXPECT_EQ(excel.SaveAs("Book1", "/tmp/never/a.xlsx", "51"), "/tmp/never/a.xlsx");
  ASSERT_EQ(server.Calls().size(), 2u);
  // The format travels as the text "51", not as a number. Of the ten arguments after it just the
  // seventh in the list, the access mode, is filled in.
  EXPECT_EQ(server.Calls()[1].arguments,
            (std::vector<std::string>{"BSTR:\"/tmp/never/a.xlsx\"", "BSTR:\"51\"", "omitted", "omitted", "omitted",
                                      "omitted", "I4:0", "omitted", "omitted", "omitted", "omitted", "omitted"}));
  // Both attempts fail here, the first name and the backup. The empty result is then the sign for
  // the caller, since the box belongs to a backup that was saved.
  server.SetFailure("Workbook.SaveAs", Failure::Exception("refused"), 1);
  server.SetFailure("Workbook.SaveAs", Failure::Exception("refused again"), 2);
  EXPECT_EQ(excel.SaveAs("Book1", "/tmp/never/b.xlsx", ""), "");
  EXPECT_TRUE(Boxes().texts.empty());
  excel.Quit();
}

// ---------------------------------------------------------------------------
// Worksheets.

TEST_F(DrivenExcelTest, SheetOperationsKeepExcelsOrderAndTheCurrentSheet) {
  CMSExcel excel;
  NewBook(excel);
  excel.AddSheet2("Data");
  EXPECT_EQ(model.SheetNames(), (std::vector<std::string>{"Sheet1", "Sheet2", "Sheet3", "Data"}));
  excel.SetValue("A1", "in data");  // the current worksheet is Data
  EXPECT_EQ(model.CellText("Data", "A1"), "in data");
  EXPECT_EQ(model.ActiveSheet(), "Data");  // Excel activated the new sheet

  // AddSheet2 put Data at the end and Excel made it active, so First lands in front of Data.
  excel.AddSheet("First");  // before Excel's active sheet
  EXPECT_EQ(model.SheetNames(), (std::vector<std::string>{"Sheet1", "Sheet2", "Sheet3", "First", "Data"}));
  // The first argument stays put and the second moves: Data goes from the end to the place right
  // after Sheet1.
  excel.MoveSheet("Sheet1", "Data");  // a later sheet after an earlier one
  EXPECT_EQ(model.SheetNames(), (std::vector<std::string>{"Sheet1", "Data", "Sheet2", "Sheet3", "First"}));
  excel.SetValue("B1", "still data");
  EXPECT_EQ(model.CellText("Data", "B1"), "still data");
  excel.MoveSheet("First", "Sheet1");  // an earlier sheet after a later one
  EXPECT_EQ(model.SheetNames(), (std::vector<std::string>{"Data", "Sheet2", "Sheet3", "First", "Sheet1"}));

  excel.SetActiveSheet("Data");
  // The first name says after which sheet the copy goes, not what is copied. The copy also becomes
  // the current worksheet, so C1 below is written to it.
  excel.CopySheet("Sheet2", "Copy");  // copies the current sheet, Data
  EXPECT_EQ(model.SheetNames(), (std::vector<std::string>{"Data", "Sheet2", "Copy", "Sheet3", "First", "Sheet1"}));
  EXPECT_EQ(model.CellText("Copy", "A1"), "in data");
  excel.SetValue("C1", "copy");
  EXPECT_EQ(model.CellText("Copy", "C1"), "copy");

  EXPECT_EQ(excel.GetSheetName(0), "Data");
  EXPECT_EQ(excel.GetWorkSheetCount(), 6);
  // The comparison is by case, whereas Excel itself treats sheet names without regard to case.
  EXPECT_EQ(excel.IsExistSheetName("sheet1"), 0);
  EXPECT_EQ(excel.IsExistSheetName("Sheet1"), 1);
  EXPECT_EQ(excel.GetMaximumSheetName("Sheet"), "Sheet2");
  excel.DeleteDefaultSheet();
  EXPECT_EQ(model.SheetNames(), (std::vector<std::string>{"Data", "Copy", "First"}));
  excel.SetHideSheet("First");
  EXPECT_TRUE(model.IsHidden("First"));
  excel.SetActiveSheetSelect("Copy");
  EXPECT_EQ(model.ActiveSheet(), "Copy");
  excel.Quit();
}

TEST_F(DrivenExcelTest, ExcelsRefusalsReachTheHost) {
  CMSExcel excel;
  NewBook(excel);
  // Three names with forbidden characters, one of 32 characters where Excel allows 31, and one
  // already in use.
  for (const char* bad : {"a[b", "a:b", "a/b", "12345678901234567890123456789012", "Sheet2"}) {
    EXPECT_TRUE(Throws<COleDispatchException>([&] { excel.SetSheetName("Sheet1", bad); })) << bad;
  }
  EXPECT_TRUE(Throws<COleDispatchException>([&] { excel.SetActiveSheet("Missing"); }));
  EXPECT_TRUE(Throws<COleDispatchException>([&] { excel.MoveSheet("Missing", "Sheet2"); }));
  EXPECT_EQ(model.SheetNames(), (std::vector<std::string>{"Sheet1", "Sheet2", "Sheet3"}));
  excel.Quit();
}

TEST_F(DrivenExcelTest, OneScriptGivesTheSameSheetsDrivingAndRecording) {
  // After the copy the order is Sheet1, Sheet2, Sheet3, Data, Summary, Data copy. The move puts
  // Summary behind Sheet1, and after the rename and the deletion Sheet1, Summary, Notes, Data,
  // Data copy remain.
  auto script = [](CMSExcel& excel) {
    excel.SetActiveSheet("Sheet1");
    excel.AddSheet2("Data");
    excel.AddSheet2("Summary");
    excel.SetActiveSheet("Data");
    excel.CopySheet("Summary", "Data copy");
    excel.MoveSheet("Sheet1", "Summary");
    excel.SetSheetName("Sheet3", "Notes");
    excel.DeleteSheet("Sheet2");
    excel.SetActiveSheet("Data");
    excel.SetValue("A1", "x");
  };
  CMSExcel driving;
  driving.AddBook();  // Excel's new book has Sheet1 .. Sheet3
  script(driving);
  CMSExcel recording(2, 0);
  recording.AddBook();  // the record's new book has none
  // Excel's new book brings three sheets, so the record gets the same three before the script;
  // otherwise the two runs would start from different books.
  for (const char* name : {"Sheet1", "Sheet2", "Sheet3"}) recording.AddSheet2(name);
  script(recording);
  EXPECT_EQ(SheetNames(driving), SheetNames(recording));
  EXPECT_EQ(model.SheetNames(), SheetNames(recording));
  EXPECT_EQ(model.CellText("Data", "A1"), "x");
  EXPECT_EQ(recording.GetValueString("A1"), "x");
  driving.Quit();
}

// ---------------------------------------------------------------------------
// Values.

TEST_F(DrivenExcelTest, ValuesByOverloadSendTextOrDouble) {
  CMSExcel excel;
  NewBook(excel);
  server.ClearLog();
  excel.SetValue("A1", CString("t"));
  excel.SetValue("A2", "c-string");
  excel.SetValue("A3", 'x');
  excel.SetValue("A4", L'\xD55C');
  excel.SetValue("A5", true);
  // A bool goes out as the text 1, while integers become doubles; as a double the unsigned
  // 4000000000 keeps its value instead of turning negative.
  excel.SetValue("A6", 7);
  excel.SetValue("A7", 4000000000u);
  excel.SetValue("A8", -0.5);
  excel.SetValue(8ul, 0ul, "");
  excel.SetValue_TextPass(static_cast<short>(9), static_cast<short>(0), "pass");
  std::vector<std::string> puts;
  for (const rpt::test::RecordedCall& call : server.Calls())
    if (call.member == "Value2") puts.push_back(call.arguments.back());
  EXPECT_EQ(puts, (std::vector<std::string>{"BSTR:\"t\"", "BSTR:\"c-string\"", "BSTR:\"x\"", "BSTR:\"한\"",
                                            "BSTR:\"1\"", "R8:7", "R8:4e+09", "R8:-0.5", "BSTR:\"\"",
                                            "BSTR:\"pass\""}));
  EXPECT_EQ(excel.GetValueString("A1"), "t");
  EXPECT_EQ(excel.GetValueString("A6"), "");  // a number reads as no text
  EXPECT_EQ(excel.GetValue("A6"), 7.0);
  EXPECT_EQ(excel.GetValue("A1"), 0.0);       // text that is no number
  EXPECT_EQ(excel.GetValue("Z99"), 0.0);      // empty
  excel.SetValue("B1", "2.5");
  EXPECT_EQ(excel.GetValue("B1"), 2.5);       // a text that is a number converts
  excel.Quit();
}

TEST_F(DrivenExcelTest, HostileValuesAndAnswersFailClearly) {
  CMSExcel excel;
  EXPECT_TRUE(Throws<COleException>([&] { excel.SetValue("A1", "no sheet yet"); }));
  NewBook(excel);
  // Row 0, one column past XFD, digits before letters, no text and a lower-case letter; the
  // refusal is raised by the Range call and passed on.
  for (const char* bad : {"A0", "XFE1", "1A", "", "a1"}) {
    EXPECT_TRUE(Throws<COleDispatchException>([&] { excel.SetValue(bad, "lost"); })) << bad;
  }
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValue("A1", std::nan("")); }));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValue("A1", HUGE_VAL); }));
  excel.SetValue("A1", 1e300);
  EXPECT_EQ(excel.GetValue("A1"), 1e300);
  // Answers of the wrong type.
  server.SetAnswer("Worksheet.Range", Answer(5));
  EXPECT_TRUE(Throws<COleException>([&] { excel.SetValue("B1", "lost"); }));
  server.SetAnswer("Worksheet.Range", Answer());
  server.SetAnswer("Sheets.Count", Answer("three"));
  // The model would answer Sheets.Count itself; leaving it alone lets the wrong answer through.
  model.LeaveAlone("Sheets.Count");
  CStringArray names;
  EXPECT_TRUE(Throws<COleException>([&] { excel.GetSheetsName(names); }));
  // Two readers of the same count differ: GetSheetsName throws, GetWorkSheetCount answers 0 and
  // shows a box.
  EXPECT_EQ(excel.GetWorkSheetCount(), 0);  // the count look-up fails with its message box
  EXPECT_EQ(Boxes().texts, std::vector<std::string>{"IDispatch Count Not Found"});
  EXPECT_EQ(model.CellText("Sheet1", "B1"), "");
  excel.Quit();
}

// ---------------------------------------------------------------------------
// Bulk writing.

TEST_F(DrivenExcelTest, BlockOfNumbersInOneCall) {
  CMSExcel excel;
  NewBook(excel);
  // Indexes count from zero: rows 2 and 3 with columns 1 to 3 are B3:D4.
  CArray<short, short> rows = List(Shorts{2, 3}), cols = List(Shorts{1, 2, 3});
  CArray<double, double> numbers = List({1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
  server.ClearLog();
  excel.SetValueRange(rows, cols, numbers);
  ASSERT_EQ(server.CallCount("Range.Value2"), 1);
  // The array is logged with its first index, the row, running fastest: 1 and 4 are column B, 2
  // and 5 column C. The numbers were given row by row.
  EXPECT_EQ(server.Calls().back().arguments.back(), "ARRAY:R8[0..1,0..2]{1,4,2,5,3,6}");
  const char* cells[] = {"B3", "C3", "D3", "B4", "C4", "D4"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(model.CellText("Sheet1", cells[i]), std::to_string(i + 1));
  EXPECT_EQ(model.CellText("Sheet1", "E3"), "");
  excel.Quit();
}

TEST_F(DrivenExcelTest, ColumnsBetweenListedOnesKeepTheirValues) {
  CMSExcel excel;
  NewBook(excel);
  excel.SetValue("B1", "keep");
  // Column B is not listed, so the block cannot simply be written as one rectangle with a blank
  // middle: that would empty B1.
  CArray<short, short> rows = List(Shorts{0, 1}), cols = List(Shorts{0, 2});
  CArray<CString, CString> texts = List({CString("a"), CString("b"), CString("c"), CString("d")});
  excel.SetValueRange(rows, cols, texts);
  EXPECT_EQ(model.CellText("Sheet1", "A1"), "a");
  EXPECT_EQ(model.CellText("Sheet1", "B1"), "keep");
  EXPECT_EQ(model.CellText("Sheet1", "C1"), "b");
  EXPECT_EQ(model.CellText("Sheet1", "A2"), "c");
  EXPECT_EQ(model.CellText("Sheet1", "B2"), "");
  EXPECT_EQ(model.CellText("Sheet1", "C2"), "d");
  excel.Quit();
}

TEST_F(DrivenExcelTest, BlocksThatDoNotFitSendNothing) {
  CMSExcel excel;
  NewBook(excel);
  CArray<short, short> rows = List(Shorts{0, 1}), cols = List(Shorts{0, 1, 2});
  CArray<CString, CString> five = List({CString("t"), CString("t"), CString("t"), CString("t"), CString("t")});
  CArray<CString, CString> noTexts;
  CArray<double, double> six = List({0.0, 1.0, 2.0, 3.0, 4.0, 5.0}), noNumbers;
  server.ClearLog();
  excel.SetValueRange(rows, cols, five);                // wrong count
  excel.SetValueRange(rows, cols, noTexts, noNumbers);  // nothing
  CArray<CString, CString> sixTexts = five;
  sixTexts.Add("t");
  excel.SetValueRange(rows, cols, sixTexts, six);      // both
  // Rows 3 to 2 form an empty list and are skipped, while 3 to 1 below is out of order and throws.
  excel.SetValueRange(3, 2, cols, six);                 // an empty row list
  EXPECT_TRUE(server.Log().empty());
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValueRange(3, 1, cols, six); }));
  // A gap is refused in the rows though allowed in the columns, where it means a column to keep.
  CArray<short, short> gap = List(Shorts{0, 2});
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValueRange(gap, cols, six); }));
  CArray<short, short> descending = List(Shorts{2, 1, 0});
  // Six values fit two rows and three columns, so the order is what is refused.
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.SetValueRange(rows, descending, six); }));
  EXPECT_TRUE(server.Log().empty());
  // A single column, and the sheet's far corner.
  CArray<double, double> two = List({8.0, 9.0});
  // Column 16383 counted from zero is XFD, the last one of a sheet with 16384 columns.
  excel.SetValueRange(0, 1, 16383, 16383, two);
  EXPECT_EQ(model.CellText("Sheet1", "XFD1"), "8");
  EXPECT_EQ(model.CellText("Sheet1", "XFD2"), "9");
  excel.Quit();
}

}  // namespace

namespace {

TEST_F(DrivenExcelTest, RangeCountsRowsAndColumns) {
  COleDispatchDriver application(server.CreateRoot());
  auto get = [](COleDispatchDriver& from, DISPID id) {
    IDispatch* object = nullptr;
    from.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &object, nullptr);
    return object;
  };
  COleDispatchDriver books(get(application, rpt::xl::kApplicationWorkbooks));
  IDispatch* added = nullptr;
  COleVariant omitted(DISP_E_PARAMNOTFOUND, VT_ERROR);
  books.InvokeHelper(rpt::xl::kAdd, DISPATCH_METHOD, VT_DISPATCH, &added, VTS_VARIANT, &omitted);
  COleDispatchDriver book(added);
  COleDispatchDriver sheets(get(book, rpt::xl::kWorkbookSheets));
  IDispatch* first = nullptr;
  sheets.InvokeHelper(rpt::xl::kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &first, VTS_I4, 1);
  COleDispatchDriver sheet(first);
  IDispatch* block = nullptr;
  sheet.InvokeHelper(rpt::xl::kWorksheetRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &block, VTS_BSTR VTS_VARIANT,
                     "B2:D3", &omitted);
  {
    CMSExcel excel(0, 0);  // no tool needed
    int rows = 0, columns = 0;
    // The Range takes over the reference to block and releases it as a temporary, so block is not
    // released below. B2:D3 spans rows 2 to 3 and columns B to D.
    excel.GetRangeCount(xls09::Range(block), rows, columns);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 3);
  }
  // Released by hand because the destructors would run after the check on the last line.
  application.ReleaseDispatch(), books.ReleaseDispatch(), book.ReleaseDispatch();
  sheets.ReleaseDispatch(), sheet.ReleaseDispatch();
  EXPECT_TRUE(server.AllReleased());
}

TEST_F(DrivenExcelTest, TextsReachExcelAsTheCodePageReadsThem) {
  CMSExcel excel;
  NewBook(excel);
  excel.SetValue("A1", "a\xC7");  // a lead byte without its trail byte
  EXPECT_EQ(model.CellText("Sheet1", "A1"), "a\xEF\xBF\xBD");
  {
    ScopedCodePage japanese(932);
    // Converted byte by byte, this character would be split and leave a stray backslash; read back
    // under the same code page, both bytes must return.
    excel.SetValue("A2", "\x83\x5C");  // trail byte "\"
    EXPECT_EQ(excel.GetValueString("A2"), "\x83\x5C");
  }
  EXPECT_EQ(model.CellText("Sheet1", "A2"), "\xE3\x82\xBD");
  excel.Quit();
}

TEST_F(DrivenExcelTest, CloseDropsWorkbooksForGood) {
  CMSExcel excel;
  NewBook(excel);
  // Closing one book by name keeps Workbooks, so AddBook still works; Close without a name lets go
  // of Workbooks itself.
  excel.Close("Book1");
  EXPECT_TRUE(model.BookNames().empty());
  excel.AddBook();
  excel.Close();
  server.ClearLog();
  excel.AddBook();  // no Workbooks any more: nothing happens, nothing is raised
  rpt::test::WriteBytes(InFolder("base.xlsx"), "x");
  EXPECT_EQ(excel.Open(InFolder("base.xlsx").c_str()), 0);
  EXPECT_TRUE(server.Log().empty());
  excel.Quit();
}

}  // namespace

namespace {

// AutoWrap hands its arguments to Invoke as listed: last to first.
TEST_F(DrivenExcelTest, AutoWrapPassesItsArgumentsAsInvokeTakesThem) {
  COleDispatchDriver application(server.CreateRoot());
  IDispatch* books = nullptr;
  application.InvokeHelper(rpt::xl::kApplicationWorkbooks, DISPATCH_PROPERTYGET, VT_DISPATCH, &books, nullptr);
  COleDispatchDriver booksDriver(books);
  VARIANT result;
  VariantInit(&result);
  COleVariant omitted(DISP_E_PARAMNOTFOUND, VT_ERROR);
  // The count tells how many VARIANTs follow. The casts copy the plain VARIANT out of a
  // COleVariant, which still owns its content and frees it later.
  ASSERT_EQ(CMSExcelTool::AutoWrap(DISPATCH_METHOD, &result, books, const_cast<LPOLESTR>(u"Add"), 1,
                                   static_cast<VARIANT>(omitted)),
            S_OK);
  COleDispatchDriver book(result.pdispVal);
  COleVariant route(static_cast<short>(1), VT_I2), name("Book1");
  VARIANT ignored;
  VariantInit(&ignored);
  // Close takes SaveChanges, Filename and RouteWorkbook, so the list starts with the last of them;
  // the log shows them in Close's own order.
  EXPECT_EQ(CMSExcelTool::AutoWrap(DISPATCH_METHOD, &ignored, book.m_lpDispatch, const_cast<LPOLESTR>(u"Close"), 3,
                                   static_cast<VARIANT>(route), static_cast<VARIANT>(name),
                                   static_cast<VARIANT>(omitted)),
            S_OK);
  EXPECT_EQ(server.Calls().back().arguments, (std::vector<std::string>{"omitted", "BSTR:\"Book1\"", "I2:1"}));
  application.ReleaseDispatch(), booksDriver.ReleaseDispatch(), book.ReleaseDispatch();
  EXPECT_TRUE(server.AllReleased());
}

}  // namespace

namespace {

// Numbers Excel could never answer: a count out of range or no number at
// all reads as no count, and a cell's value converts without overflowing.
TEST_F(DrivenExcelTest, HostileNumberAnswers) {
  CMSExcel excel;
  NewBook(excel);
  model.LeaveAlone("Sheets.Count");
  // Cast straight to a 32-bit integer these values have no proper result; 4294967296 is 2^32,
  // whose low 32 bits are 0.
  for (double count : {1e300, -1e300, std::nan(""), 4294967296.0}) {
    Boxes().texts.clear();
    server.SetAnswer("Sheets.Count", Answer(count));
    EXPECT_EQ(excel.GetWorkSheetCount(), 0) << count;
    EXPECT_EQ(Boxes().texts, std::vector<std::string>{"IDispatch Count Not Found"}) << count;
    CStringArray names;
    EXPECT_TRUE(Throws<COleException>([&] { excel.GetSheetsName(names); })) << count;
  }
  model.LeaveAlone("Range.Value2");
  struct Case {
    Answer answer;
    double number;
    const char* text;
  } cases[] = {{Answer("1e999"), 0.0, "1e999"}, {Answer("12.5"), 12.5, "12.5"}, {Answer(1e300), 1e300, ""}};
  // The text 1e999 is beyond a double and reads as 0 instead of infinity, yet stays intact as
  // text. The number 1e300 reads as an empty text.
  for (const Case& c : cases) {
    server.SetAnswer("Range.Value2", c.answer);
    EXPECT_EQ(excel.GetValue("A1"), c.number) << c.text;
    EXPECT_EQ(excel.GetValueString("A1"), c.text);
  }
  excel.Quit();
}

}  // namespace
