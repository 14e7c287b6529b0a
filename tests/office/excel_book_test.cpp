// The Excel facade in mode 0 on the office engine: workbooks, sheets and
// cell values written through "Excel.Application" on Calc, saved as .xlsx
// and .xls and read back by a reader of the files.
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "excel/excel_schema.h"
#include "excel/ms_excel.h"
#include "office/excel_object.h"
#include "office/office_engine.h"
#include "platform/code_page.h"
#include "platform/exceptions.h"
#include "tests/office/excel_readback.h"

namespace {

namespace fs = std::filesystem;
using rpt::office::OfficeEngine;
using rpt::test::WorkbookReadBack;
using rpt::test::kExcelFormats;

// Drives CMSExcel against the office engine and judges the outcome chiefly from what was saved.
// The usual path is to add a book, write cells to the active sheet, save with SaveAs into the
// test's folder and open the result again with WorkbookReadBack, so that a value merely remembered
// by the facade cannot pass for one in the file. SaveAs answers with the path it was given, or
// with an empty string when the save fails, while refused names, addresses and values raise
// library exceptions. Throws turns such an exception into a bool, which lets one loop check many
// bad inputs.
constexpr auto Throws = [](auto&& action) { return rpt::test::ThrowsLibraryException(action); };

// Adds nothing to its base; it gives these tests a suite name of their own, by which they can be
// selected.
class ExcelBookTest : public rpt::test::ExcelEngineTest {};



// ---- the schema -----------------------------------------------------------------------

TEST_F(ExcelBookTest, EveryMappedMemberIsInExcelsSchemaAndAnswersItsIdentifier) {
  // The list comes from the engine's own handlers, so a newly mapped member is tested without a
  // change here. It must not be empty, or the loop would pass having checked nothing.
  const auto handlers = rpt::office::AllExcelMemberHandlers();
  ASSERT_FALSE(handlers.empty());
  auto application = std::make_shared<rpt::office::ExcelApplication>();
  for (const auto& handler : handlers) {
    SCOPED_TRACE(std::string(handler.objectType) + "." + handler.name);
    // Has to be an ASSERT below, since the member's id is read through this pointer.
    const rpt::AutomationMember* member = rpt::FindMemberByName(rpt::ExcelSchema(), handler.objectType, handler.name);
    ASSERT_NE(member, nullptr) << "mapped but not in the schema";
    // Given up through Release, as a COM object is, and not with delete. The checks in between are
    // EXPECTs, which carry on after a failure, so Release is still reached.
    auto* object = new rpt::office::ExcelObject(handler.objectType, application, nullptr);
    // GetIDsOfNames takes pointers to mutable UTF-16 text, hence the local copy of the name. The
    // id starts as DISPID_UNKNOWN so that a call which leaves it untouched shows up as a mismatch.
    std::u16string name = rpt::AnsiToUtf16(handler.name);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, member->id);
    object->Release();
  }
}

// ---- values and formulas ----------------------------------------------------------------

TEST_F(ExcelBookTest, ValuesAndFormulasAreSavedAsXlsxAndXlsWithTheirComputedResults) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  ASSERT_TRUE(excel.IsExcel());
  EXPECT_EQ(excel.GetExcelVersion(), 16);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  excel.SetValue("A1", CString("Name"));
  excel.SetValue("A2", 2.5);
  excel.SetValue("A3", 4);
  excel.SetValue("A4", CString("12.5"));  // a number, as Excel reads it
  // (2.5 + 4) * 2 = 13, the result expected both from the open book and from the files.
  excel.SetValue("A5", CString("=SUM(A2,A3)*2"));
  // The comma inside the quotes is text, not an argument separator, and must come through
  // unchanged. A2 is 2.5, so the first branch is taken.
  excel.SetValue("A6", CString("=IF(A2>1,\"big, really\",\"small\")"));
  excel.SetValue("A7", CString("=A2/0"));
  // The leading apostrophe marks the entry as text; it is not part of the value, which reads back
  // as "=not a formula".
  excel.SetValue("A8", CString("'=not a formula"));
  excel.SetValue("B1", CString("\xED\x95\x9C\xEA\xB8\x80 \xE6\x97\xA5\xE6\x9C\xAC"));  // Korean and Japanese
  // The last cell of an .xlsx sheet, column 16384 and row 1048576.
  excel.SetValue("XFD1048576", 1e300);
  EXPECT_DOUBLE_EQ(excel.GetValue("A5"), 13.0);
  EXPECT_EQ(excel.GetValueString("A6"), CString("big, really"));
  EXPECT_EQ(excel.GetValueString("A1"), CString("Name"));
  EXPECT_DOUBLE_EQ(excel.GetValue("A4"), 12.5);
  EXPECT_DOUBLE_EQ(excel.GetValue("A7"), 0.0) << "an error value reads as no number";

  for (const char* format : kExcelFormats) {
    SCOPED_TRACE(format);
    const std::string file = InFolder(std::string("values.") + format);
    // The name is asked for again with each format, so the second save does not rely on the book
    // keeping its name after the first.
    EXPECT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
    WorkbookReadBack book(file);
    EXPECT_EQ(book.SheetNames(), std::vector<std::string>{"Sheet1"});
    EXPECT_EQ(book.Text("Sheet1", "A1"), "Name");
    EXPECT_DOUBLE_EQ(book.Number("Sheet1", "A2"), 2.5);
    EXPECT_DOUBLE_EQ(book.Number("Sheet1", "A3"), 4);
    EXPECT_DOUBLE_EQ(book.Number("Sheet1", "A4"), 12.5);
    // The reader shows formulas in Calc's notation, with semicolons between arguments where the
    // cell was given commas.
    EXPECT_EQ(book.Formula("Sheet1", "A5"), "=SUM(A2;A3)*2");
    EXPECT_DOUBLE_EQ(book.Number("Sheet1", "A5"), 13);
    EXPECT_EQ(book.Text("Sheet1", "A6"), "big, really");
    EXPECT_EQ(book.Error("Sheet1", "A7"), 532) << "#DIV/0!";
    EXPECT_EQ(book.Text("Sheet1", "A8"), "=not a formula");
    EXPECT_EQ(book.Text("Sheet1", "B1"), "\xED\x95\x9C\xEA\xB8\x80 \xE6\x97\xA5\xE6\x9C\xAC");
    // An .xls sheet ends at IV65536, so the far corner cell can be looked up only in the .xlsx.
    if (std::string(format) == "xlsx") {
      EXPECT_DOUBLE_EQ(book.Number("Sheet1", "XFD1048576"), 1e300);
    }
  }
  excel.Quit();
}

// Single-cell values reach Calc in blocks before any other member runs:
// scattered cells, a cell written twice, writes on two sheets around a
// deleted one all end as written.
TEST_F(ExcelBookTest, SingleCellWritesLandInOrderWhateverFollows) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.AddSheet("Gone");
  // AddSheet leaves the new sheet active, so this value goes to "Gone" and must vanish with it,
  // not turn up on Sheet1.
  excel.SetValue("A1", 1);
  excel.SetActiveSheet("Sheet1");
  excel.SetValue("B2", 1);
  excel.SetValue("D2", 2);
  excel.SetValue("C7", CString("text"));
  excel.SetValue("B2", 3);  // the later value wins
  excel.DeleteSheet("Gone");
  // Selected again so that the next writes do not depend on which sheet is active after the
  // deletion.
  excel.SetActiveSheet("Sheet1");
  // Needs the earlier writes in place and in order: 3 + 2 = 5, whereas the first value of B2 would
  // give 1 + 2 = 3.
  excel.SetValue("A1", CString("=B2+D2"));
  EXPECT_DOUBLE_EQ(excel.GetValue("A1"), 5);
  // Written after the last read and straight before the save, so the save itself has to bring it
  // along.
  excel.SetValue("E9", 9);
  const std::string file = InFolder("scattered.xlsx");
  ASSERT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  excel.Quit();
  WorkbookReadBack book(file);
  EXPECT_EQ(book.SheetNames(), std::vector<std::string>{"Sheet1"});
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "B2"), 3);
  // C2 lies between two written cells of the same row and was never set; it shows that grouping
  // the writes does not fill the gap.
  EXPECT_EQ(book.Text("Sheet1", "C2"), "");
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "D2"), 2);
  EXPECT_EQ(book.Text("Sheet1", "C7"), "text");
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "E9"), 9);
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "A1"), 5);
}

TEST_F(ExcelBookTest, ACsvFileHoldsTheActiveSheet) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.AddSheet("Data");
  excel.SetValue("A1", CString("x,y"));
  excel.SetValue("B1", 3);
  const std::string file = InFolder("data.csv");
  EXPECT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  // The text is quoted because it contains the separator, the number is not. Sheet1 is empty, so
  // saving the wrong sheet would not produce this line.
  EXPECT_EQ(line, "\"x,y\",3");
  excel.Quit();
}

// ---- sheets ---------------------------------------------------------------------------

TEST_F(ExcelBookTest, SheetsAreAddedRenamedCopiedMovedHiddenAndDeletedAsInExcel) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.AddSheet("Data");          // before the active Sheet1, and active
  excel.SetValue("A1", CString("on data"));
  excel.AddSheet2("Last");         // moved to the end
  excel.SetActiveSheet("Data");
  // The source is the active sheet, Data, and the copy becomes active, so the next value goes to
  // it alone.
  excel.CopySheet("Last", "Copy");  // after Last, under the new name
  excel.SetValue("A2", CString("on the copy"));
  excel.SetSheetName("Sheet1", "First");
  excel.MoveSheet("Data", "First");  // First after Data
  excel.SetHideSheet("Last");
  excel.AddSheet("Gone");
  excel.DeleteSheet("Gone");
  // The hidden sheet still counts: Data, First, Last and Copy.
  EXPECT_EQ(excel.GetWorkSheetCount(), 4);
  EXPECT_TRUE(excel.IsExistSheetName("Data"));
  EXPECT_FALSE(excel.IsExistSheetName("Gone"));
  // The order grows from Sheet1 to Data, Sheet1, then Last at the end, then Copy behind Last;
  // Sheet1 is renamed First, and the move keeps it right after Data.
  const std::vector<std::string> expected = {"Data", "First", "Last", "Copy"};
  for (const char* format : kExcelFormats) {
    SCOPED_TRACE(format);
    const std::string file = InFolder(std::string("sheets.") + format);
    ASSERT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
    WorkbookReadBack book(file);
    EXPECT_EQ(book.SheetNames(), expected);
    EXPECT_EQ(book.Text("Data", "A1"), "on data");
    EXPECT_EQ(book.Text("Copy", "A1"), "on data");
    EXPECT_EQ(book.Text("Copy", "A2"), "on the copy");
    // The copy shares no cells with its source: what was written on it afterwards must not appear
    // on Data.
    EXPECT_EQ(book.Text("Data", "A2"), "");
    EXPECT_FALSE(book.IsVisible("Last"));
    EXPECT_TRUE(book.IsVisible("First"));
  }
  excel.Quit();
}

TEST_F(ExcelBookTest, HostileSheetNamesAreRefusedWithoutChangingTheBook) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.AddSheet("Data");
  // In turn: one character over the limit of 31, the seven characters Excel forbids, quotes at the
  // ends, no name at all, a name Excel reserves, and one that differs from the existing Sheet1
  // only in case.
  const char* const refused[] = {
      "a name of thirty-two characters!",  // 32
      "a[b", "a]b", "a:b", "a*b", "a?b", "a/b", "a\\b", "'quoted'", "", "history", "SHEET1"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Throws([&] { excel.SetSheetName("Data", name); }));
  }
  // What Excel takes: 31 characters, inner quotes, other scripts, another
  // case of the sheet's own name.
  const char* const taken[] = {"DATA", "thirty-one characters, exactly.", "it's", "\xED\x95\x9C\xEA\xB8\x80",
                               "\xC3\x84rger & Co"};
  for (const char* name : taken) {
    SCOPED_TRACE(name);
    // The sheet is found by position because each accepted name replaces the one before. Index 0
    // is the former Data, which AddSheet put in front of Sheet1.
    EXPECT_FALSE(Throws([&] { excel.SetSheetName(excel.GetSheetName(0), name); }));
    EXPECT_EQ(excel.GetSheetName(0), CString(name));
  }
  const std::string file = InFolder("names.xlsx");
  ASSERT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  WorkbookReadBack book(file);
  // The last accepted name is the one that stays. Its ampersand has to be escaped in the file's
  // XML and read back as a single character.
  EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"\xC3\x84rger & Co", "Sheet1"}));
  excel.Quit();
}

// ---- failures -------------------------------------------------------------------------

TEST_F(ExcelBookTest, AddressesOutsideTheSheetAndBadValuesAreRefused) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  // XFE and 1048577 are one step past the last column and row; the others have row zero, a sign,
  // swapped parts, no text, half a range or a doubled dollar.
  for (const char* cell : {"XFE1", "A1048577", "A0", "A-1", "1A", "", "A1:", "$$A1"}) {
    SCOPED_TRACE(cell);
    EXPECT_TRUE(Throws([&] { excel.SetValue(cell, CString("x")); }));
  }
  // A missing bracket, a surplus one and an unclosed string cannot be parsed, so they are refused
  // at the write and not stored as error values.
  for (const char* formula : {"=SUM(A1", "=SUM(A1))", "=\"open"}) {
    SCOPED_TRACE(formula);
    EXPECT_TRUE(Throws([&] { excel.SetValue("A3", CString(formula)); }));
  }
  // NaN here and infinity on the next line are doubles that a cell cannot hold as numbers.
  EXPECT_TRUE(Throws([&] { excel.SetValue("A1", std::nan("")); }));
  EXPECT_TRUE(Throws([&] { excel.SetValue("A1", HUGE_VAL); }));
  // A formula Excel takes but cannot compute is kept with its error.
  excel.SetValue("A2", CString("=NOSUCHFUNCTION(1)"));
  const std::string file = InFolder("refused.xlsx");
  ASSERT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  WorkbookReadBack book(file);
  // A1 was the target of the two refused numbers alone, so an empty cell shows that neither left
  // anything behind.
  EXPECT_EQ(book.Text("Sheet1", "A1"), "");
  EXPECT_NE(book.Error("Sheet1", "A2"), 0);
  excel.Quit();
}

TEST_F(ExcelBookTest, ASaveIntoAMissingFolderFailsWithoutAFile) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  excel.SetValue("A1", 1);
  const fs::path missing = fs::path(InFolder("no such folder")) / "book.xlsx";
  // A failed save is reported by an empty string, not by an exception. The check after it looks at
  // the folder, so neither the file nor its missing parent may have been created.
  EXPECT_EQ(excel.SaveAs(excel.GetBookName(), missing.c_str(), ""), CString());
  EXPECT_FALSE(fs::exists(missing.parent_path()));
  excel.Quit();
}

TEST_F(ExcelBookTest, AKilledEngineGivesAutomationErrorsNotACrash) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  excel.SetValue("A1", 1);
  const pid_t pid = OfficeEngine::Instance().ProcessId();
  // This must stop the test: kill with 0 would signal the test's own process group, and with -1
  // every process it may signal.
  ASSERT_GT(pid, 0);
  kill(pid, SIGKILL);
  // Signal 0 only asks whether the process still exists. The wait lasts at most 100 times 20 ms,
  // about two seconds; a dead child counts as existing until it has been waited for.
  for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i) usleep(20000);
  EXPECT_TRUE(Throws([&] { excel.SetValue("A2", 2); }));
  EXPECT_TRUE(Throws([&] { excel.GetValue("A1"); }));
  EXPECT_TRUE(Throws([&] { excel.GetBookName(); }));
  // The book's name is written out because GetBookName now throws by itself, which would satisfy
  // the check without SaveAs being reached.
  EXPECT_TRUE(Throws([&] { excel.SaveAs("Book1", InFolder("after-kill.xlsx").c_str(), ""); }));
  EXPECT_FALSE(fs::exists(InFolder("after-kill.xlsx")));
  // Called outside Throws on purpose: closing a facade whose engine is gone must not raise an
  // exception, or the test fails here.
  excel.Quit();
  // The next facade starts a new engine.
  CMSExcel again(0);
  ASSERT_TRUE(again.IsExcel());
  again.AddBook();
  again.SetActiveSheet("Sheet1");
  again.SetValue("A1", 5);
  EXPECT_DOUBLE_EQ(again.GetValue("A1"), 5);
  again.Quit();
}

}  // namespace
