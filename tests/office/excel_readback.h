#pragma once
// What a reader sees of a workbook the Excel server saved: the file is
// loaded back hidden and read-only through the engine, and its sheets,
// cells and formats are read through Calc's UNO API; and the Excel tests'
// fixture.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "tests/office/word_readback.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>

namespace rpt::test {

// The Excel tests' name for the office tests' check that soffice is
// installed.
#define RPT_EXCEL_NEEDS_SOFFICE() RPT_NEED_SOFFICE()

// The office tests' fixture, with file names in its private folder.
class ExcelEngineTest : public rpt::officetest::EngineTest {
 protected:
  static std::string InFolder(const std::string& name);
};

// True when `action` throws one of the library's exceptions (deleted).
template <class F>
bool ThrowsLibraryException(F&& action) {
  try {
    action();
  } catch (CException* error) {
    error->Delete();
    return true;
  }
  return false;
}

// The formats every Excel test saves in.
inline const char* const kExcelFormats[] = {"xlsx", "xls"};

// A PNG picture of width × height pixels in one grey (96 dpi), for the
// picture operations; answers the path.
std::string WriteTestPicture(const std::string& path, int width, int height);

// A shape of a sheet's draw page as a reader sees it: its service without
// "com.sun.star.drawing." ("GraphicObjectShape", "LineShape", "OLE2Shape"),
// its rectangle in points, whether it holds a graphic (and the graphic's
// size in pixels), and the cell it is anchored to ("" for the sheet).
struct ShapeReadBack {
  std::string kind;
  std::string name;
  double left = 0, top = 0, width = 0, height = 0;
  bool hasGraphic = false;
  sal_Int32 graphicWidth = 0, graphicHeight = 0;
  std::string anchorCell;
};

// A chart's series: the name, the range representations of the values and
// the X values (Calc's notation, "$Data.$B$2:$B$5"; "" for none).
struct SeriesReadBack {
  std::string name;
  std::string values;
  std::string xValues;
};

// An embedded chart: the name, the rectangle of its shape in points, the
// diagram of Calc's chart interface ("BarDiagram") with its flags, titles,
// legend (its alignment as css::chart::ChartLegendPosition), categories
// and series.
struct ChartReadBack {
  std::string name;
  double left = 0, top = 0, width = 0, height = 0;
  std::string diagram;
  bool horizontal = false, stacked = false, percent = false, threeD = false, symbols = false, lines = false;
  bool hasTitle = false;
  std::string title;
  float titleHeight = 0;  // the title's font size in points
  bool hasLegend = false;
  int legendAlignment = -1;
  bool hasXAxisTitle = false, hasYAxisTitle = false;
  std::string xAxisTitle, yAxisTitle;
  bool yAutoMax = true;
  double yMax = 0;
  std::string categories;
  std::vector<SeriesReadBack> series;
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
  // The shapes of a sheet's draw page in their order; charts are shapes
  // too (kind "OLE2Shape").
  std::vector<ShapeReadBack> Shapes(const std::string& sheet) const;
  std::vector<ChartReadBack> Charts(const std::string& sheet) const;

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
