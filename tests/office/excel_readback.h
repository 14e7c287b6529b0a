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

  // Sizes in hundredths of a millimetre; a column by its letters.
  sal_Int32 ColumnWidth(const std::string& sheet, const std::string& column) const;
  sal_Int32 RowHeight(const std::string& sheet, sal_Int32 row) const;
  bool IsColumnHidden(const std::string& sheet, const std::string& column) const;
  bool IsRowHidden(const std::string& sheet, sal_Int32 row) const;
  // A block ("A7:B8") that is one merged cell.
  bool IsMerged(const std::string& sheet, const std::string& block) const;
  // The cell's text in runs of one escapement (positive raised, negative
  // lowered, 0 on the line).
  struct Run {
    std::string text;
    sal_Int32 escapement;
    bool operator==(const Run& other) const = default;
  };
  std::vector<Run> Runs(const std::string& sheet, const std::string& cell) const;
  // The URLs of the cell's link fields.
  std::vector<std::string> Links(const std::string& sheet, const std::string& cell) const;
  // A named range's reference in Calc's notation ("$Data.$C$2"), "" when
  // the book has no such name.
  std::string NameReference(const std::string& name) const;
  // The properties of the page style the sheet prints with.
  css::uno::Reference<css::beans::XPropertySet> PageStyle(const std::string& sheet) const;
  // The rows that start a page by a manual break.
  std::vector<sal_Int32> ManualRowBreaks(const std::string& sheet) const;
  // The header or footer part texts as Calc shows them (fields as their
  // values), left, centre, right.
  std::vector<std::string> HeaderTexts(const std::string& sheet, bool header) const;

  css::uno::Reference<css::sheet::XSpreadsheet> Sheet(const std::string& name) const;
  const css::uno::Reference<css::sheet::XSpreadsheetDocument>& Document() const;

 private:
  css::uno::Reference<css::beans::XPropertySet> ColumnProperties(const std::string& sheet,
                                                                 const std::string& column) const;
  css::uno::Reference<css::beans::XPropertySet> RowProperties(const std::string& sheet, sal_Int32 row) const;
  css::uno::Reference<css::table::XCell> Cell(const std::string& sheet, const std::string& cell) const;

  css::uno::Reference<css::sheet::XSpreadsheetDocument> m_document;
};

}  // namespace rpt::test
