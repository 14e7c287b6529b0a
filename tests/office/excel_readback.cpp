#include "tests/office/excel_readback.h"

#include <unistd.h>

#include <mutex>
#include <stdexcept>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XNamedRange.hpp>
#include <com/sun/star/sheet/XNamedRanges.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetPageBreak.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <osl/file.hxx>

#include "office/excel_values.h"
#include "office/office_engine.h"
#include "office/office_servers.h"
#include "office/uno_values.h"
#include "platform/class_registry.h"
#include "platform/code_page.h"

namespace rpt::test {

namespace uno = css::uno;
namespace fs = std::filesystem;
using rpt::office::OfficeEngine;

bool SofficeInstalled() {
  const char* path = std::getenv("PATH");
  std::string rest = path != nullptr ? path : "";
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find(':', start), rest.size());
    const fs::path candidate = fs::path(rest.substr(start, end - start)) / "soffice";
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool SofficeRequired() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

void ExcelEngineTest::SetUp() {
  CoInitialize(nullptr);
  rpt::office::RegisterOfficeServers();
  rpt::SetAnsiCodePage(rpt::kCodePageUtf8);
}

void ExcelEngineTest::TearDown() { CoUninitialize(); }

fs::path ExcelEngineTest::Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "rptout-excel-engine-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

std::string ExcelEngineTest::InFolder(const std::string& name) { return (Folder() / name).string(); }

namespace {

std::string Utf8(const rtl::OUString& text) { return rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr(); }

rtl::OUString FromUtf8(const std::string& text) { return rtl::OUString::fromUtf8(text.c_str()); }

}  // namespace

WorkbookReadBack::WorkbookReadBack(const fs::path& file) {
  rtl::OUString url;
  osl::FileBase::getFileURLFromSystemPath(FromUtf8(file.string()), url);
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  // The writer's Quit may have ended the engine.
  OfficeEngine::Instance().Start();
  m_document.set(OfficeEngine::Instance().Desktop()->loadComponentFromURL(
                     url, "_blank", 0,
                     rpt::office::Properties({{"Hidden", uno::Any(true)}, {"ReadOnly", uno::Any(true)}})),
                 uno::UNO_QUERY);
  if (!m_document.is()) throw std::runtime_error("not a workbook: " + file.string());
}

WorkbookReadBack::~WorkbookReadBack() {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  try {
    uno::Reference<css::util::XCloseable>(m_document, uno::UNO_QUERY_THROW)->close(true);
  } catch (...) {
  }
}

std::vector<std::string> WorkbookReadBack::SheetNames() const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<std::string> names;
  for (const rtl::OUString& name : m_document->getSheets()->getElementNames()) names.push_back(Utf8(name));
  return names;
}

uno::Reference<css::sheet::XSpreadsheet> WorkbookReadBack::Sheet(const std::string& name) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return uno::Reference<css::sheet::XSpreadsheet>(m_document->getSheets()->getByName(FromUtf8(name)),
                                                  uno::UNO_QUERY_THROW);
}

const uno::Reference<css::sheet::XSpreadsheetDocument>& WorkbookReadBack::Document() const { return m_document; }

bool WorkbookReadBack::IsVisible(const std::string& sheet) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return uno::Reference<css::beans::XPropertySet>(Sheet(sheet), uno::UNO_QUERY_THROW)
      ->getPropertyValue("IsVisible")
      .get<bool>();
}

uno::Reference<css::table::XCell> WorkbookReadBack::Cell(const std::string& sheet, const std::string& cell) const {
  const auto block = rpt::office::ParseA1Block(rpt::AnsiToUtf16(cell, rpt::kCodePageUtf8));
  if (!block) throw std::invalid_argument("not a cell name: " + cell);
  return Sheet(sheet)->getCellByPosition(block->firstColumn, block->firstRow);
}

std::string WorkbookReadBack::Text(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return Utf8(uno::Reference<css::text::XText>(Cell(sheet, cell), uno::UNO_QUERY_THROW)->getString());
}

double WorkbookReadBack::Number(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return Cell(sheet, cell)->getValue();
}

std::string WorkbookReadBack::Formula(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  const auto found = Cell(sheet, cell);
  if (found->getType() != css::table::CellContentType_FORMULA) return "";
  return Utf8(found->getFormula());
}

sal_Int32 WorkbookReadBack::Error(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return Cell(sheet, cell)->getError();
}

uno::Reference<css::beans::XPropertySet> WorkbookReadBack::CellProperties(const std::string& sheet,
                                                                        const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return uno::Reference<css::beans::XPropertySet>(Cell(sheet, cell), uno::UNO_QUERY_THROW);
}

std::string WorkbookReadBack::NumberFormat(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  const sal_Int32 key = CellProperties(sheet, cell)->getPropertyValue("NumberFormat").get<sal_Int32>();
  uno::Reference<css::util::XNumberFormatsSupplier> supplier(m_document, uno::UNO_QUERY_THROW);
  return Utf8(supplier->getNumberFormats()->getByKey(key)->getPropertyValue("FormatString").get<rtl::OUString>());
}

sal_Int32 WorkbookReadBack::ColumnWidth(const std::string& sheet, const std::string& column) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return ColumnProperties(sheet, column)->getPropertyValue("Width").get<sal_Int32>();
}

bool WorkbookReadBack::IsColumnHidden(const std::string& sheet, const std::string& column) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return !ColumnProperties(sheet, column)->getPropertyValue("IsVisible").get<bool>();
}

uno::Reference<css::beans::XPropertySet> WorkbookReadBack::ColumnProperties(const std::string& sheet,
                                                                          const std::string& column) const {
  const auto block = rpt::office::ParseA1Block(rpt::AnsiToUtf16(column + "1", rpt::kCodePageUtf8));
  if (!block) throw std::invalid_argument("not a column: " + column);
  uno::Reference<css::table::XColumnRowRange> lines(Sheet(sheet), uno::UNO_QUERY_THROW);
  return uno::Reference<css::beans::XPropertySet>(lines->getColumns()->getByIndex(block->firstColumn),
                                                  uno::UNO_QUERY_THROW);
}

uno::Reference<css::beans::XPropertySet> WorkbookReadBack::RowProperties(const std::string& sheet,
                                                                       sal_Int32 row) const {
  uno::Reference<css::table::XColumnRowRange> lines(Sheet(sheet), uno::UNO_QUERY_THROW);
  return uno::Reference<css::beans::XPropertySet>(lines->getRows()->getByIndex(row), uno::UNO_QUERY_THROW);
}

sal_Int32 WorkbookReadBack::RowHeight(const std::string& sheet, sal_Int32 row) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return RowProperties(sheet, row)->getPropertyValue("Height").get<sal_Int32>();
}

bool WorkbookReadBack::IsRowHidden(const std::string& sheet, sal_Int32 row) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  return !RowProperties(sheet, row)->getPropertyValue("IsVisible").get<bool>();
}

bool WorkbookReadBack::IsMerged(const std::string& sheet, const std::string& block) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  const auto cells = rpt::office::ParseA1Block(rpt::AnsiToUtf16(block, rpt::kCodePageUtf8));
  if (!cells) throw std::invalid_argument("not a block: " + block);
  const auto range = Sheet(sheet)->getCellRangeByPosition(cells->firstColumn, cells->firstRow, cells->lastColumn,
                                                          cells->lastRow);
  if (!uno::Reference<css::util::XMergeable>(range, uno::UNO_QUERY_THROW)->getIsMerged()) return false;
  const auto cursor = Sheet(sheet)->createCursorByRange(
      uno::Reference<css::sheet::XSheetCellRange>(Sheet(sheet)->getCellRangeByPosition(
                                                      cells->firstColumn, cells->firstRow, cells->firstColumn,
                                                      cells->firstRow),
                                                  uno::UNO_QUERY_THROW));
  cursor->collapseToMergedArea();
  const auto address =
      uno::Reference<css::sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)->getRangeAddress();
  return address.StartRow == cells->firstRow && address.StartColumn == cells->firstColumn &&
         address.EndRow == cells->lastRow && address.EndColumn == cells->lastColumn;
}

std::vector<WorkbookReadBack::Run> WorkbookReadBack::Runs(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<Run> runs;
  uno::Reference<css::container::XEnumerationAccess> text(Cell(sheet, cell), uno::UNO_QUERY_THROW);
  const auto paragraphs = text->createEnumeration();
  while (paragraphs->hasMoreElements()) {
    uno::Reference<css::container::XEnumerationAccess> paragraph(paragraphs->nextElement(), uno::UNO_QUERY_THROW);
    const auto portions = paragraph->createEnumeration();
    while (portions->hasMoreElements()) {
      uno::Reference<css::text::XTextRange> portion(portions->nextElement(), uno::UNO_QUERY_THROW);
      const std::string piece = Utf8(portion->getString());
      if (piece.empty()) continue;
      const sal_Int32 escapement = rpt::office::AnyToInt(
          uno::Reference<css::beans::XPropertySet>(portion, uno::UNO_QUERY_THROW)->getPropertyValue("CharEscapement"));
      if (!runs.empty() && (runs.back().escapement > 0) == (escapement > 0) &&
          (runs.back().escapement < 0) == (escapement < 0))
        runs.back().text += piece;
      else
        runs.push_back({piece, escapement});
    }
  }
  return runs;
}

std::vector<std::string> WorkbookReadBack::Links(const std::string& sheet, const std::string& cell) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<std::string> links;
  uno::Reference<css::text::XTextFieldsSupplier> supplier(Cell(sheet, cell), uno::UNO_QUERY_THROW);
  const auto fields = supplier->getTextFields()->createEnumeration();
  while (fields->hasMoreElements()) {
    uno::Reference<css::beans::XPropertySet> field(fields->nextElement(), uno::UNO_QUERY_THROW);
    links.push_back(Utf8(field->getPropertyValue("URL").get<rtl::OUString>()));
  }
  return links;
}

std::string WorkbookReadBack::NameReference(const std::string& name) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  uno::Reference<css::sheet::XNamedRanges> names(
      uno::Reference<css::beans::XPropertySet>(m_document, uno::UNO_QUERY_THROW)->getPropertyValue("NamedRanges"),
      uno::UNO_QUERY_THROW);
  if (!names->hasByName(FromUtf8(name))) return "";
  return Utf8(uno::Reference<css::sheet::XNamedRange>(names->getByName(FromUtf8(name)), uno::UNO_QUERY_THROW)
                  ->getContent());
}

uno::Reference<css::beans::XPropertySet> WorkbookReadBack::PageStyle(const std::string& sheet) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  const rtl::OUString name = uno::Reference<css::beans::XPropertySet>(Sheet(sheet), uno::UNO_QUERY_THROW)
                                 ->getPropertyValue("PageStyle")
                                 .get<rtl::OUString>();
  uno::Reference<css::style::XStyleFamiliesSupplier> supplier(m_document, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameAccess> styles(supplier->getStyleFamilies()->getByName("PageStyles"),
                                                     uno::UNO_QUERY_THROW);
  return uno::Reference<css::beans::XPropertySet>(styles->getByName(name), uno::UNO_QUERY_THROW);
}

std::vector<sal_Int32> WorkbookReadBack::ManualRowBreaks(const std::string& sheet) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  std::vector<sal_Int32> rows;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const auto all = uno::Reference<css::sheet::XSheetPageBreak>(Sheet(sheet), uno::UNO_QUERY_THROW)->getRowPageBreaks();
#pragma GCC diagnostic pop
  for (const auto& pageBreak : all)
    if (pageBreak.ManualBreak) rows.push_back(pageBreak.Position);
  return rows;
}

std::vector<std::string> WorkbookReadBack::HeaderTexts(const std::string& sheet, bool header) const {
  std::lock_guard guard(OfficeEngine::Instance().Lock());
  const auto style = PageStyle(sheet);
  const uno::Reference<css::sheet::XHeaderFooterContent> content(
      style->getPropertyValue(header ? "RightPageHeaderContent" : "RightPageFooterContent"), uno::UNO_QUERY_THROW);
  return {Utf8(content->getLeftText()->getString()), Utf8(content->getCenterText()->getString()),
          Utf8(content->getRightText()->getString())};
}

}  // namespace rpt::test
