/*
 * Carries out calls on Excel-style automation objects against spreadsheet documents that an office
 * engine holds, reached through UNO. An ExcelObject ties a type name to a shared application, a
 * book and a target; Run wraps the call in an ExcelCall and hands it to the handler found for that
 * type and member. DeferCellValue keeps cell values in the book so that they can go out in blocks,
 * and Run sends them before a handler that could otherwise miss them. The remaining functions
 * serve the handlers with liveness checks, property puts, a formula parser, sheet access and
 * address parsing.
 */
#include "office/excel_object.h"

#include <cctype>
#include <iterator>
#include <string_view>

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/AddressConvention.hpp>
#include <com/sun/star/sheet/FormulaLanguage.hpp>
#include <com/sun/star/sheet/FormulaMapGroup.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XFormulaOpCodeMapper.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>

#include "excel/excel_schema.h"
#include "office/office_engine.h"
#include "office/uno_values.h"

namespace rpt::office {

namespace uno = css::uno;

// ---- ExcelCall ---------------------------------------------------------------------

ExcelCall::ExcelCall(OfficeCall&& call, ExcelObject& object) : OfficeCall(std::move(call)), object(object) {}

// The new object shares the application of the object that was called, while book and target are
// moved in, so each answer can stand for another book or other cells.
void ExcelCall::AnswerObject(const char* type, std::shared_ptr<ExcelBook> book, ExcelTarget target) {
  AnswerDispatch(new ExcelObject(type, object.SharedApplication(), std::move(book), std::move(target)));
}

// Stays in the book of the called object, which may be null for an object that belongs to no book.
void ExcelCall::AnswerObject(const char* type, ExcelTarget target) {
  AnswerObject(type, object.SharedBook(), std::move(target));
}

// ---- ExcelObject ---------------------------------------------------------------------

ExcelObject::ExcelObject(std::string type, std::shared_ptr<ExcelApplication> application,
                         std::shared_ptr<ExcelBook> book, ExcelTarget target)
    : OfficeObject(ExcelSchema(), std::move(type)),
      m_application(std::move(application)),
      m_book(std::move(book)),
      m_target(std::move(target)) {}

ExcelObject::~ExcelObject() = default;

// Asks the same index that Run uses, so a member accepted here has a handler there.
bool ExcelObject::Handles(const AutomationMember& member) const {
  return FindExcelHandler(member.objectType, member.name) != nullptr;
}

namespace {

// Members that leave kept cell values for later: getting a Range, and a
// put of Value2 (which sends them itself when it cannot keep its own).
bool LeavesCellValues(const OfficeCall& call) {
  const std::string_view type = call.member.objectType, name = call.member.name;
  return (type == "Worksheet" && name == "Range") || (type == "Range" && name == "Value2" && call.IsPut());
}

// Members that close every book without saving: kept values an engine
// that is gone cannot take are dropped with the books.
bool DiscardsBooks(const OfficeCall& call) {
  const std::string_view type = call.member.objectType, name = call.member.name;
  return (type == "Application" && name == "Quit") || (type == "Workbooks" && name == "Close");
}

}  // namespace

// The member must be one that Handles accepts, because the handler pointer is called without a
// null test. Kept values go out first, so that a handler reading cells, say through a formula
// result, sees the puts made before it.
HRESULT ExcelObject::Run(OfficeCall& call) {
  // The call is moved from here on; everything below must read excelCall instead.
  ExcelCall excelCall(std::move(call), *this);
  if (DiscardsBooks(excelCall)) {
    try {
      // Only EngineFailure is swallowed, so that quitting or closing still works when the engine
      // is gone. Other failures leave Run before the handler starts.
      FlushCellValues(*m_application);
    } catch (const EngineFailure&) {
    }
  } else if (!LeavesCellValues(excelCall)) {
    FlushCellValues(*m_application);
  }
  return FindExcelHandler(excelCall.member.objectType, excelCall.member.name)(excelCall);
}

ExcelApplication& ExcelObject::Application() const { return *m_application; }

const std::shared_ptr<ExcelApplication>& ExcelObject::SharedApplication() const { return m_application; }

// Gives the book only when it can be used. A missing or closed book is an ExcelFailure and is
// tested first; an engine that is gone is an EngineFailure from RequireLive.
ExcelBook& ExcelObject::Book() const {
  if (!m_book || !m_book->model.is()) throw ExcelFailure{"the workbook is closed"};
  RequireLive(*m_book);
  return *m_book;
}

// Unchecked, unlike Book(): the pointer may be null or the book closed.
const std::shared_ptr<ExcelBook>& ExcelObject::SharedBook() const { return m_book; }

const ExcelTarget& ExcelObject::Target() const { return m_target; }

const uno::Reference<css::sheet::XSpreadsheet>& ExcelObject::Sheet() const {
  // Called only for its checks; a closed book or a lost engine throws here before the sheet is
  // handed out.
  Book();
  if (!m_target.sheet.is()) throw ExcelFailure{"the object stands for no worksheet"};
  // Not asked whether the sheet still exists (a call each time): Calc
  // refuses every use of a deleted sheet's object.
  return m_target.sheet;
}

// Looks the cells up on first use and keeps the reference in m_target, so an object that is only
// passed around costs no engine call. That first look-up goes through Sheet() and its checks.
const uno::Reference<css::table::XCellRange>& ExcelObject::Range() const {
  if (!m_target.range.is()) {
    if (!m_target.hasBlock) throw ExcelFailure{"the object stands for no cells"};
    const CellBlock& block = m_target.block;
    // UNO takes column before row, whereas CellBlock lists row before column. Rows 0 to 2 in
    // columns 0 to 1 become (0, 0, 1, 2).
    m_target.range =
        Sheet()->getCellRangeByPosition(block.firstColumn, block.firstRow, block.lastColumn, block.lastRow);
  }
  return m_target.range;
}

void RequireLive(const ExcelBook& book) {
  OfficeEngine& engine = OfficeEngine::Instance();
  // A running engine is not enough: the generation must also be the one the book recorded, since
  // references obtained from another engine instance cannot be used with this one.
  if (book.generation != engine.Generation() || !engine.IsRunning())
    throw EngineFailure("the office engine of this workbook is gone");
}

// ---- handler look-up ----------------------------------------------------------------

std::vector<ExcelMemberHandler> AllExcelMemberHandlers() {
  std::vector<ExcelMemberHandler> all;
  for (const ExcelMemberTable table :
       {ExcelBookMembers(), ExcelRangeMembers(), ExcelPageMembers(), ExcelChartMembers(), ExcelShapeMembers()})
    all.insert(all.end(), table.rows, table.rows + table.count);
  return all;
}

ExcelHandler FindExcelHandler(const char* objectType, const char* name) {
  // Built once, on the first look-up, and kept for the life of the process. Handles relies on Find
  // giving null for an unknown member.
  static const MemberHandlerIndex<ExcelMemberHandler> index(AllExcelMemberHandlers());
  return index.Find(objectType, name);
}

// ---- shared by the member files ----------------------------------------------

void PutPropertiesOf(const uno::Reference<uno::XInterface>& object, std::vector<rtl::OUString> names,
                     std::vector<uno::Any> values) {
  // Names and values run in parallel and must have the same length. One call for the whole set
  // saves a round trip for each property.
  const uno::Reference<css::beans::XMultiPropertySet> several(object, uno::UNO_QUERY);
  if (!several.is()) {
    // Text fields and validation rules take their properties one by one.
    const uno::Reference<css::beans::XPropertySet> one(object, uno::UNO_QUERY_THROW);
    for (size_t i = 0; i < names.size(); ++i) one->setPropertyValue(names[i], values[i]);
    return;
  }
  // XMultiPropertySet expects the names in alphabetical order and nothing here sorts them, so
  // callers must list them that way.
  several->setPropertyValues(uno::Sequence<rtl::OUString>(names.data(), static_cast<sal_Int32>(names.size())),
                          uno::Sequence<uno::Any>(values.data(), static_cast<sal_Int32>(values.size())));
}

// Changes the cell style "Default", so cells that follow it take the font without being touched
// one by one. Does nothing until a standard font has been set.
void ApplyStandardFont(const ExcelApplication& application, ExcelBook& book) {
  if (!application.standardFontSet) return;
  uno::Reference<css::style::XStyleFamiliesSupplier> supplier(book.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameAccess> styles(supplier->getStyleFamilies()->getByName("CellStyles"),
                                                     uno::UNO_QUERY_THROW);
  const uno::Any name(ToOUString(application.standardFont));
  // CharHeight is a float property, hence the cast.
  const uno::Any size(static_cast<float>(application.standardFontSize));
  // Western, Asian and complex scripts have separate font properties; setting only the first would
  // leave text in the other scripts with its old font.
  PutPropertiesOf(styles->getByName("Default").get<uno::Reference<uno::XInterface>>(),
                  {"CharFontName", "CharFontNameAsian", "CharFontNameComplex", "CharHeight", "CharHeightAsian",
                   "CharHeightComplex"},
                  {name, name, name, size, size, size});
}

std::string Utf8Of(const rtl::OUString& text) {
  return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr();
}

std::string Utf8Of(const std::u16string& text) { return Utf8Of(ToOUString(text)); }

// Creates the parser on first use and keeps it in the book. It comes from the document's own
// factory, so it belongs to that one document.
const uno::Reference<css::sheet::XFormulaParser>& ExcelFormulaParser(ExcelBook& book) {
  if (book.excelFormulas.is()) return book.excelFormulas;
  uno::Reference<css::lang::XMultiServiceFactory> factory(book.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::sheet::XFormulaParser> parser(factory->createInstance("com.sun.star.sheet.FormulaParser"),
                                                    uno::UNO_QUERY_THROW);
  uno::Reference<css::sheet::XFormulaOpCodeMapper> mapper(
      factory->createInstance("com.sun.star.sheet.FormulaOpCodeMapper"), uno::UNO_QUERY_THROW);
  uno::Reference<css::beans::XPropertySet> settings(parser, uno::UNO_QUERY_THROW);
  // These settings make the parser read Excel's notation with English function names, such as
  // Sheet1!A1 where Calc itself would write Sheet1.A1.
  settings->setPropertyValue("FormulaConvention", uno::Any(css::sheet::AddressConvention::XL_A1));
  settings->setPropertyValue("CompileEnglish", uno::Any(true));
  settings->setPropertyValue("OpCodeMap", uno::Any(mapper->getAvailableMappings(
                                              css::sheet::FormulaLanguage::XL_ENGLISH,
                                              css::sheet::FormulaMapGroup::ALL_EXCEPT_SPECIAL)));
  // Stored only after every setting has succeeded, so a failure above leaves no half-configured
  // parser for the next call.
  book.excelFormulas = parser;
  return book.excelFormulas;
}

uno::Reference<css::container::XIndexAccess> SheetList(ExcelBook& book) {
  return uno::Reference<css::container::XIndexAccess>(book.document->getSheets(), uno::UNO_QUERY_THROW);
}

std::u16string SheetName(const uno::Reference<css::sheet::XSpreadsheet>& sheet) {
  return ToU16(uno::Reference<css::container::XNamed>(sheet, uno::UNO_QUERY_THROW)->getName());
}

// Leaves the range reference empty; ExcelObject::Range() fills it from sheet and block when it is
// first needed.
ExcelTarget RangeTarget(const uno::Reference<css::sheet::XSpreadsheet>& sheet, const CellBlock& block) {
  ExcelTarget target;
  target.sheet = sheet;
  target.hasBlock = true;
  target.block = block;
  return target;
}

// ---- kept cell values ----------------------------------------------------------------

namespace {

// Bounds the memory kept values take: 2^20 cells.
constexpr size_t kMostKeptCells = size_t(1) << 20;

// The data must match the block exactly: one inner sequence for each row, each as long as the
// block is wide.
void WriteBlock(const uno::Reference<css::sheet::XSpreadsheet>& sheet, const CellBlock& block,
                uno::Sequence<uno::Sequence<uno::Any>>&& data) {
  uno::Reference<css::sheet::XCellRangeData>(
      sheet->getCellRangeByPosition(block.firstColumn, block.firstRow, block.lastColumn, block.lastRow),
      uno::UNO_QUERY_THROW)
      ->setDataArray(data);
}

// A block write replaces every cell it covers, so cells that were never put must stay outside it.
// Four values in A1:B2 fill their bounding box and go in one write. Without B2 there are 3 values
// for 4 cells, so A1:B1 and A2 are written separately.
void FlushSheet(const ExcelBook::PendingSheet& pending) {
  const auto& cells = pending.cells;
  if (cells.empty()) return;
  CellBlock box{cells.begin()->first.first, cells.begin()->first.second, cells.begin()->first.first,
                cells.begin()->first.second};
  // The map is ordered by row and then column, so its first and last entries do not give the
  // column limits; every cell has to be looked at.
  for (const auto& [at, value] : cells) box = box.Span({at.first, at.second, at.first, at.second});
  // Keys are unique, so an equal count proves there are no gaps. The product is taken in 64 bits
  // because a whole sheet of 1048576 rows by 16384 columns is 2^34 cells.
  if (static_cast<sal_Int64>(box.Rows()) * box.Columns() == static_cast<sal_Int64>(cells.size())) {
    // A full rectangle: one write.
    uno::Sequence<uno::Sequence<uno::Any>> data(box.Rows());
    for (sal_Int32 r = 0; r < box.Rows(); ++r) data.getArray()[r].realloc(box.Columns());
    for (const auto& [at, value] : cells)
      data.getArray()[at.first - box.firstRow].getArray()[at.second - box.firstColumn] = value;
    WriteBlock(pending.sheet, box, std::move(data));
    return;
  }
  // Runs of adjacent cells in a row (the map holds them in row order).
  for (auto run = cells.begin(); run != cells.end();) {
    auto end = std::next(run);
    // Columns 2, 3, 4 and 7 of one row give two runs, 2 to 4 and 7 alone. The end iterator starts
    // one past run, so std::prev is valid.
    while (end != cells.end() && end->first.first == run->first.first &&
           end->first.second == std::prev(end)->first.second + 1)
      ++end;
    const sal_Int32 row = run->first.first, first = run->first.second;
    const auto count = static_cast<sal_Int32>(std::distance(run, end));
    uno::Sequence<uno::Sequence<uno::Any>> data(1);
    data.getArray()[0].realloc(count);
    sal_Int32 c = 0;
    for (auto cell = run; cell != end; ++cell) data.getArray()[0].getArray()[c++] = cell->second;
    WriteBlock(pending.sheet, {row, first, row, first + count - 1}, std::move(data));
    run = end;
  }
}

}  // namespace

bool DeferCellValue(ExcelBook& book, const uno::Reference<css::sheet::XSpreadsheet>& sheet, sal_Int32 row,
                    sal_Int32 column, uno::Any value) {
  // False means that nothing was kept and the caller has to write the value itself. The limit
  // counts the cells of all sheets of the book together.
  if (book.pendingCells >= kMostKeptCells) return false;
  ExcelBook::PendingSheet* pending = nullptr;
  for (auto& candidate : book.pending)
    if (candidate.sheet.get() == sheet.get()) pending = &candidate;
  if (pending == nullptr) {
    book.pending.push_back({sheet, {}});
    // Points into the vector, so it holds only until the next push_back.
    pending = &book.pending.back();
  }
  // A later put to the same cell replaces the earlier value, and only a new cell raises the count:
  // putting A1 twice counts as one.
  auto [slot, added] = pending->cells.insert_or_assign({row, column}, std::move(value));
  (void)slot;
  if (added) ++book.pendingCells;
  return true;
}

void FlushCellValues(ExcelBook& book) {
  if (book.pending.empty()) return;
  // Taken first: a failure is reported once, by the call that sent them.
  std::vector<ExcelBook::PendingSheet> pending;
  pending.swap(book.pending);
  // The count must be reset together with the swap, or DeferCellValue would reach its limit too
  // early.
  book.pendingCells = 0;
  // The values of a closed book are dropped without an error, as there is no document left to take
  // them.
  if (!book.model.is()) return;
  RequireLive(book);
  for (const auto& sheet : pending) FlushSheet(sheet);
}

// Goes through the books in order; a failure in one ends the loop, and the books after it keep
// their values for the next flush.
void FlushCellValues(ExcelApplication& application) {
  for (const auto& book : application.books) FlushCellValues(*book);
}

// Turns the empty result of ParseA1Block into an ExcelFailure that quotes the address, so callers
// can use the block without testing it.
CellBlock RequireBlock(const std::u16string& address) {
  if (const auto block = ParseA1Block(address)) return *block;
  throw ExcelFailure{"\"" + Utf8Of(address) + "\" is no cell reference of the sheet (A1 to XFD1048576)"};
}

}  // namespace rpt::office
