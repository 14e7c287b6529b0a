#include "excel/series_formula.h"

#include "excel/ms_excel_tool.h"

namespace rpt {
namespace {

// A text inside quotes of Excel's formula language: the quote itself is
// doubled, so a name with a quote keeps its place instead of ending early.
CString Doubled(const CString& text, const char* quote) {
  CString doubled = text;
  std::string twice = std::string(quote) + quote;
  doubled.Replace(quote, twice.c_str());
  return doubled;
}

}  // namespace

CString SheetBlockReference(const CString& sheet, short firstRow, short firstColumn, short lastRow,
                            short lastColumn) {
  CString reference;
  reference.Format("'%s'!%s:%s", Doubled(sheet, "'"), CMSExcelTool::GetCellOrgExp(firstRow, firstColumn),
                   CMSExcelTool::GetCellOrgExp(lastRow, lastColumn));
  return reference;
}

CString SheetColumnReference(const CString& sheet, short firstRow, short lastRow, short column) {
  return SheetBlockReference(sheet, firstRow, column, lastRow, column);
}

CString SeriesFormula(const CString& name, const CString& xValues, const CString& yValues, int plotOrder) {
  CString formula;
  formula.Format("=SERIES(\"%s\",%s,%s,%d)", Doubled(name, "\""), xValues, yValues, plotOrder);
  return formula;
}

}  // namespace rpt
