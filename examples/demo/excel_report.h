#pragma once
// The demo's workbook as Excel's facade writes it on the office engine: a
// merged and centred title, a header row with a fill and borders, values
// with a number format, formulas, a column chart of the counts and a
// picture.
#include "library/rptout.h"

namespace demo {

// `picture` may be empty: the workbook then has none.
inline void WriteExcelReportBody(CMSExcel& excel, const CString& picture) {
  excel.AddBook();
  excel.SetSheetName("Sheet1", "Results");
  excel.SetActiveSheet("Results");
  excel.SetValue("A1", CString("rptout demo workbook"));
  excel.SetMergeCell("A1", "D1");
  excel.SetHorAlign("A1", "D1", -4108);  // xlCenter
  excel.SetFont("A1", "D1", 14, 0x800000ul, "Liberation Sans", 1);  // dark blue, bold
  const char* const header[] = {"Item", "Count", "Mean", "Total"};
  for (unsigned long column = 0; column < 4; ++column) excel.SetValue(1, column, CString(header[column]));
  excel.SetFontBold("A2", "D2", 1);
  excel.SetBackColor("A2", "D2", 0xDDDDDDul);
  excel.SetBorder("A2", "D5", 1, 2);  // thin lines around every cell
  for (unsigned long row = 2; row <= 4; ++row) {
    CString number;
    number.Format("%lu", row + 1);
    excel.SetValue(row, 0, CString("Sample ") + CString(static_cast<char>('A' + row - 2)));
    excel.SetValue(row, 1, static_cast<int>((row - 1) * 10));
    excel.SetValue(row, 2, 1.5 * static_cast<double>(row - 1));
    excel.SetValue(row, 3, CString("=B") + number + "*C" + number);
  }
  excel.SetCellInNumber2DotFormat("C3", "D5");
  excel.SetValue("A6", CString("Sum"));
  excel.SetValue("B6", CString("=SUM(B3:B5)"));
  excel.SetColumnWidth("A1", "A1", 14);

  ChartData chart;
  chart.sourceRange = "A2:B5";
  chart.chartType = xlColumnClustered;
  chart.title = "Counts";
  chart.axisTitle1 = "Sample";
  chart.axisTitle2 = "Count";
  chart.hasLegend = false;
  chart.plotAreaColorIndex = 2;  // white
  excel.AddChart(chart, 7, 0, 320, 180, "", 1, 2);
  if (!picture.IsEmpty()) excel.AddPicture(7, 6, 90, 45, picture);
}

}  // namespace demo
