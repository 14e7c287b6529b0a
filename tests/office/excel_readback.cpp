#include "tests/office/excel_readback.h"

#include <unistd.h>

#include <mutex>
#include <stdexcept>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/util/XCloseable.hpp>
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

}  // namespace rpt::test
