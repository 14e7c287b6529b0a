#pragma once
// The objects of the "Excel.Application" server: one IDispatch class for
// every Excel object type, named by the type ("Workbook", "Range").
// Member names and dispatch identifiers come from Excel's schema table;
// what a member does on Calc comes from the handler tables of the excel_*
// member files, one per family of Excel objects.  A member of the schema
// without a handler answers "member not found".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/sheet/XFormulaParser.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCellRange.hpp>

#include "office/excel_values.h"
#include "office/office_object.h"

namespace rpt::office {

// Refusals of the Excel server.
using ExcelFailure = OfficeFailure;

// One Calc document of an Application.
struct ExcelBook {
  css::uno::Reference<css::frame::XModel> model;
  css::uno::Reference<css::sheet::XSpreadsheetDocument> document;
  // The engine start the document belongs to.
  unsigned generation = 0;
  // "Book<number>" until the book is saved.
  int number = 0;
  // Excel's active sheet (not the sheet a host happens to work on); new
  // sheets are inserted before it, as Excel does.
  css::uno::Reference<css::sheet::XSpreadsheet> activeSheet;
  // The next number of "Sheet<n>" a new sheet is named with.
  int sheetsAdded = 0;
  // Values written into single cells and not sent yet: they go to Calc
  // in blocks (one setDataArray each) before any other member runs.
  struct PendingSheet {
    css::uno::Reference<css::sheet::XSpreadsheet> sheet;
    std::map<std::pair<sal_Int32, sal_Int32>, css::uno::Any> cells;  // (row, column)
  };
  std::vector<PendingSheet> pending;
  size_t pendingCells = 0;
  // Excel formulas ("=SUM(A1,B2)") go through Calc's parser set up for
  // Excel's A1 grammar and English function names; made on first use.
  css::uno::Reference<css::sheet::XFormulaParser> excelFormulas;

  // ---- names, styles and page set-up (excel_page_members.cpp)
  // The page style each sheet got of its own (see Worksheet.PageSetup).
  std::vector<std::pair<css::uno::Reference<css::sheet::XSpreadsheet>, css::uno::Reference<css::beans::XPropertySet>>>
      pageStyles;
  int pageStylesAdded = 0;
  // The window's view (xlNormalView 1, xlPageBreakPreview 2, ...).
  long windowView = 1;

  // ---- charts and shapes (excel_chart_members.cpp, excel_shape_members.cpp)
  // The Excel chart type last given to each chart, by sheet and chart
  // name ("Data\nChart 1").
  std::map<std::u16string, long> chartTypes;
};

// What an Excel object stands for beyond its book: a sheet; a block of
// cells of that sheet (with the Calc range, fetched once); a Calc object (a
// chart, a shape, a style, a named range); up to two numbers (a border's
// side, the first character and the count of Characters).
struct ExcelTarget {
  css::uno::Reference<css::sheet::XSpreadsheet> sheet;
  // The block of a Range; its Calc range is fetched when a member first
  // needs it (a Range made only to be written into costs no call).
  bool hasBlock = false;
  CellBlock block;
  css::uno::Reference<css::table::XCellRange> range;
  css::uno::Reference<css::uno::XInterface> object;
  sal_Int32 first = 0;
  sal_Int32 second = 0;
};

// What Range.Copy without a destination leaves for Worksheet.Paste: the
// source range (the engine has no system clipboard).
struct ExcelClipboard {
  std::shared_ptr<ExcelBook> book;
  ExcelTarget target;
};

// What the objects reached from one Application share.
struct ExcelApplication {
  std::vector<std::shared_ptr<ExcelBook>> books;
  std::shared_ptr<ExcelBook> active;
  int booksAdded = 0;
  bool visible = false;
  bool displayAlerts = true;
  bool screenUpdating = true;
  bool enableEvents = true;
  bool displayStatusBar = true;
  long calculation = -4105;  // xlCalculationAutomatic
  long windowState = -4143;  // xlNormal
  // The standard font, once a host set it, of every book.
  bool standardFontSet = false;
  std::u16string standardFont = u"Calibri";
  double standardFontSize = 11;
  ExcelClipboard clipboard;
};

class ExcelObject;

// A call of an Excel member.
class ExcelCall : public OfficeCall {
 public:
  ExcelCall(OfficeCall&& call, ExcelObject& object);

  ExcelObject& object;

  // A new object of `type` sharing this object's application, for `book`
  // and `target`.
  void AnswerObject(const char* type, std::shared_ptr<ExcelBook> book, ExcelTarget target = {});
  // The same, for this object's book.
  void AnswerObject(const char* type, ExcelTarget target = {});
};

// A member's work; throws css::uno::Exception, ExcelFailure or EngineFailure.
using ExcelHandler = HRESULT (*)(ExcelCall& call);

struct ExcelMemberHandler {
  const char* objectType;
  const char* name;
  ExcelHandler handler;
};

struct ExcelMemberTable {
  const ExcelMemberHandler* rows;
  size_t count;
};

// The handler tables, one per family of Excel objects:
// application, workbooks, sheets, windows, command bars .. excel_book_members.cpp
// ranges, values, fonts, fills, borders, sizes, copies ... excel_range_members.cpp
// page set-up, page breaks, names, hyperlinks, validation,
// styles ................................................. excel_page_members.cpp
// chart objects, charts, series, axes, titles, legends ... excel_chart_members.cpp
// shapes, pictures, lines, fill and colour formats ....... excel_shape_members.cpp
ExcelMemberTable ExcelBookMembers();
ExcelMemberTable ExcelRangeMembers();
ExcelMemberTable ExcelPageMembers();
ExcelMemberTable ExcelChartMembers();
ExcelMemberTable ExcelShapeMembers();
// All rows of all tables.
std::vector<ExcelMemberHandler> AllExcelMemberHandlers();

class ExcelObject : public OfficeObject {
 public:
  ExcelObject(std::string type, std::shared_ptr<ExcelApplication> application, std::shared_ptr<ExcelBook> book,
              ExcelTarget target = {});
  ~ExcelObject() override;

  ExcelApplication& Application() const;
  const std::shared_ptr<ExcelApplication>& SharedApplication() const;
  // The object's book; ExcelFailure when it has none or it is closed,
  // EngineFailure when it belongs to an engine that is gone.
  ExcelBook& Book() const;
  const std::shared_ptr<ExcelBook>& SharedBook() const;
  const ExcelTarget& Target() const;
  // The target's sheet (ExcelFailure when it stands for none).
  const css::uno::Reference<css::sheet::XSpreadsheet>& Sheet() const;
  // The target's cells as a Calc range, fetched on first use.
  const css::uno::Reference<css::table::XCellRange>& Range() const;

 protected:
  bool Handles(const AutomationMember& member) const override;
  HRESULT Run(OfficeCall& call) override;

 private:
  std::shared_ptr<ExcelApplication> m_application;
  std::shared_ptr<ExcelBook> m_book;
  mutable ExcelTarget m_target;
};

// Refuses (EngineFailure) a book of an engine that is gone.
void RequireLive(const ExcelBook& book);

// The schema row's handler, or null when Calc has none for it.
ExcelHandler FindExcelHandler(const char* objectType, const char* name);

// ---- shared by the member files ----------------------------------------------

// Several properties in one call where the object takes them so (the
// names in alphabetical order, as XMultiPropertySet wants them).
void PutPropertiesOf(const css::uno::Reference<css::uno::XInterface>& object, std::vector<rtl::OUString> names,
                     std::vector<css::uno::Any> values);

// The application's standard font on the book's "Default" cell style
// (Excel's "Normal"), once a host set one.
void ApplyStandardFont(const ExcelApplication& application, ExcelBook& book);

// Texts for failure descriptions.
std::string Utf8Of(const rtl::OUString& text);
std::string Utf8Of(const std::u16string& text);

// Calc's parser for Excel formulas and references: A1 references in
// Excel's form ("Sheet1!A1", "'My sheet'!$B$2"), English function names,
// "," between arguments; made once per book.
const css::uno::Reference<css::sheet::XFormulaParser>& ExcelFormulaParser(ExcelBook& book);

// The book's sheets in order, and a sheet's name.
css::uno::Reference<css::container::XIndexAccess> SheetList(ExcelBook& book);
std::u16string SheetName(const css::uno::Reference<css::sheet::XSpreadsheet>& sheet);
// A range object of `sheet` for `block` (its Calc range fetched when a
// member first needs it).
ExcelTarget RangeTarget(const css::uno::Reference<css::sheet::XSpreadsheet>& sheet, const CellBlock& block);

// Keeps the value of one cell to be sent with the next block of writes;
// false when the book holds too many already (the caller writes it).
bool DeferCellValue(ExcelBook& book, const css::uno::Reference<css::sheet::XSpreadsheet>& sheet, sal_Int32 row,
                    sal_Int32 column, css::uno::Any value);
// Sends the kept values: one block write per run of adjacent cells in a
// row, or one for a full rectangle.
void FlushCellValues(ExcelBook& book);
void FlushCellValues(ExcelApplication& application);
// The block an Excel address stands for, refused with Excel's reason when
// it is no reference of the sheet.
CellBlock RequireBlock(const std::u16string& address);

}  // namespace rpt::office
