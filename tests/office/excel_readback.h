#pragma once
// What a reader sees of a workbook the Excel server saved: the file is
// loaded back hidden and read-only through the engine, and its sheets,
// cells and formats are read through Calc's UNO API.  Also the shared set-up
// of the Excel tests (the engine must be installed; one private folder).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>

namespace rpt::test {

bool SofficeInstalled();
// CI=true: a missing engine fails the test instead of skipping it.
bool SofficeRequired();

#define RPT_EXCEL_NEEDS_SOFFICE()                                                 \
  do {                                                                            \
    if (!rpt::test::SofficeInstalled()) {                                         \
      if (rpt::test::SofficeRequired()) FAIL() << "soffice is not installed";     \
      GTEST_SKIP() << "soffice is not installed";                                 \
    }                                                                             \
  } while (0)

// Automation on the test's thread, the office servers registered, texts in
// UTF-8, and one private folder for the program's files.
class ExcelEngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static std::filesystem::path Folder();
  static std::string InFolder(const std::string& name);
};

class WorkbookReadBack {
 public:
  explicit WorkbookReadBack(const std::filesystem::path& file);
  ~WorkbookReadBack();
  WorkbookReadBack(const WorkbookReadBack&) = delete;
  WorkbookReadBack& operator=(const WorkbookReadBack&) = delete;

  std::vector<std::string> SheetNames() const;
  bool IsVisible(const std::string& sheet) const;
  // A cell by its A1 name: the text Calc shows, its number (a formula's
  // result), its formula in Calc's own notation ("" for none), its error
  // code (0 for none).
  std::string Text(const std::string& sheet, const std::string& cell) const;
  double Number(const std::string& sheet, const std::string& cell) const;
  std::string Formula(const std::string& sheet, const std::string& cell) const;
  sal_Int32 Error(const std::string& sheet, const std::string& cell) const;
  // The cell's properties (fonts, fills, borders, alignment, formats).
  css::uno::Reference<css::beans::XPropertySet> CellProperties(const std::string& sheet,
                                                               const std::string& cell) const;
  // The number format code of a cell.
  std::string NumberFormat(const std::string& sheet, const std::string& cell) const;

  css::uno::Reference<css::sheet::XSpreadsheet> Sheet(const std::string& name) const;
  const css::uno::Reference<css::sheet::XSpreadsheetDocument>& Document() const;

 private:
  css::uno::Reference<css::table::XCell> Cell(const std::string& sheet, const std::string& cell) const;

  css::uno::Reference<css::sheet::XSpreadsheetDocument> m_document;
};

}  // namespace rpt::test
