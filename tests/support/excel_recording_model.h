#pragma once
// An Excel that remembers: a behaviour layer on the recording server that
// keeps workbooks with ordered, named sheets, Excel's own active sheet
// (distinct from the sheet a tool is working on), and cell values that read
// back what was written.  It refuses what Excel refuses (unknown names,
// sheet names Excel does not take, cells outside the sheet) with an
// automation exception.
//
//   rpt::test::RecordingServer server(rpt::ExcelSchema());
//   rpt::test::ExcelRecordingModel excel(server);
//   server.Register();
//   ... drive CMSExcel ...
//   EXPECT_EQ(excel.SheetNames(), (std::vector<std::string>{"Sheet1", "Data"}));
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ole_variant.h"
#include "tests/support/recording_server.h"

namespace rpt::test {

class ExcelRecordingModel {
 public:
  explicit ExcelRecordingModel(RecordingServer& server);
  ~ExcelRecordingModel();
  ExcelRecordingModel(const ExcelRecordingModel&) = delete;
  ExcelRecordingModel& operator=(const ExcelRecordingModel&) = delete;

  // Sheet names of the last book added or opened (or the named book), in
  // order; the name of its active sheet.
  std::vector<std::string> SheetNames(const std::string& book = "") const;
  std::string ActiveSheet(const std::string& book = "") const;
  bool IsHidden(const std::string& sheet, const std::string& book = "") const;
  std::vector<std::string> BookNames() const;
  // A cell of a sheet (A1 name); EMPTY when never written.
  COleVariant Cell(const std::string& sheet, const std::string& cell, const std::string& book = "") const;
  // Text of a cell: a string as UTF-8, a number with %g, "" when empty.
  std::string CellText(const std::string& sheet, const std::string& cell, const std::string& book = "") const;

  // Leaves a member ("Type.Member") to the server's scripted answers, so a
  // test can have Excel answer nonsense.
  void LeaveAlone(const std::string& member);

  // The number of sheets a new workbook has (3 unless set).
  void SetSheetsInNewWorkbook(int count);

 private:
  struct Sheet {
    std::string name;
    bool hidden = false;
    std::map<std::pair<unsigned long, unsigned long>, COleVariant> cells;
  };
  struct Book {
    std::string name;
    std::vector<int> order;  // sheet ids
    int active = 0;
    bool open = true;
  };
  struct RangeRef {
    int sheet = 0;
    unsigned long row1 = 0, column1 = 0, row2 = 0, column2 = 0;
    int countOf = 0;  // 0 cells, 1 rows, 2 columns
  };

  std::optional<Failure> Handle(IDispatch* object, const RecordedCall& call, const std::vector<const VARIANT*>& args,
                                VARIANT* result);
  std::optional<Failure> Application(const RecordedCall& call);
  std::optional<Failure> Workbooks(const RecordedCall& call, const std::vector<const VARIANT*>& args,
                                   VARIANT* result);
  std::optional<Failure> Workbook(int book, const RecordedCall& call, VARIANT* result);
  std::optional<Failure> Sheets(int book, const RecordedCall& call, const std::vector<const VARIANT*>& args,
                                VARIANT* result);
  std::optional<Failure> Worksheet(int sheet, const RecordedCall& call, const std::vector<const VARIANT*>& args,
                                   VARIANT* result);
  std::optional<Failure> Range(const RangeRef& range, const RecordedCall& call,
                               const std::vector<const VARIANT*>& args, VARIANT* result);

  int NewBook(const std::string& name);
  int NewSheet(int book, const std::string& name);
  int BookOfSheet(int sheet) const;
  int FindBook(const std::string& name) const;
  const Book* ShownBook(const std::string& name) const;
  int FindSheet(const Book& book, const std::string& name) const;
  std::string FreeSheetName(const Book& book) const;
  std::optional<Failure> CheckNewName(const Book& book, int sheet, const std::string& name) const;
  static void Answer(VARIANT* result, const VARIANT& value);
  static IDispatch* Argument(const VARIANT* value);

  RecordingServer& m_server;
  std::vector<std::string> m_leftAlone;
  int m_newBookSheets = 3;
  int m_nextId = 1;
  int m_lastBook = 0;
  int m_sheetCounter = 0;
  std::map<int, Book> m_books;
  std::map<int, Sheet> m_sheets;
  std::map<IDispatch*, int> m_bookOf;
  std::map<IDispatch*, int> m_sheetsOf;
  std::map<IDispatch*, int> m_sheetOf;
  std::map<IDispatch*, RangeRef> m_rangeOf;
};

}  // namespace rpt::test
