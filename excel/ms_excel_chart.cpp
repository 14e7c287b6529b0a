// The facade's charts.  The placing and filling operations record their
// line in mode 1 and nothing in mode 2; the line-bar chart, the empty chart
// and its filling, and the editing of formulas, sizes and types reach Excel
// in every mode.
#include "excel/history_line.h"
#include "excel/ms_excel.h"
#include "excel/ms_excel_tool.h"

using rpt::history::Line;

// The overload without a position, for a chart on a sheet of its own. The history line holds the
// two sheet names and nothing from the chart description.
void CMSExcel::AddChart(CString chartSheetName, ChartData data, CString dataSheet) {
  if (IsRecording()) {
    Record(Line("AddChart:%s-%s", chartSheetName, dataSheet));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddChart(chartSheetName, data, dataSheet);
}

void CMSExcel::AddChart(ChartData data, short row, short col, double width, double height, CString dataSheet,
                        short axisType1, short axisType2) {
  if (IsRecording()) {
    // Row 4, column 2, width 300 and height 200 on sheet Data give "AddChart:4,2-300,200-Data".
    // The axis types are not part of the line.
    Record(Line("AddChart:%d,%d-%g,%g-%s", static_cast<int>(row), static_cast<int>(col), width, height, dataSheet));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddChart(data, row, col, width, height, dataSheet, axisType1, axisType2);
}

void CMSExcel::AddChartLine(ChartData data, short row, short col, double width, double height, CString dataSheet) {
  if (IsRecording()) {
    // Built like the AddChart line, with the operation's name in front to tell the chart kinds
    // apart.
    Record(Line("AddChartLine:%d,%d-%g,%g-%s", static_cast<int>(row), static_cast<int>(col), width, height,
                dataSheet));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddChartLine(data, row, col, width, height, dataSheet);
}

void CMSExcel::AddChartLineHBAR(ChartData data, short row, short col, double width, double height,
                                CString dataSheet) {
  if (CMSExcelTool* tool = Tool()) tool->AddChartLineHBAR(data, row, col, width, height, dataSheet);
}

void CMSExcel::AddChartScatter(ChartData data, short row, short col, double width, double height,
                               CString dataSheet) {
  if (IsRecording()) {
    Record(Line("AddChartScatter:%d,%d-%g,%g-%s", static_cast<int>(row), static_cast<int>(col), width, height,
                dataSheet));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddChartScatter(data, row, col, width, height, dataSheet);
}

// data is the caller's own object here, not a copy as in the other placing calls, so a change made
// to it further down would reach the caller. The recording branch does not touch it.
void CMSExcel::AddChartXYReverse(ChartData& data, short row, short col, double width, double height,
                                 CString dataSheet) {
  if (IsRecording()) {
    Record(Line("AddChartXYReverse:%d,%d-%g,%g-%s", static_cast<int>(row), static_cast<int>(col), width, height,
                dataSheet));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddChartXYReverse(data, row, col, width, height, dataSheet);
}

void CMSExcel::MakeEmptyChart(short row, short col, double width, double height, CString dataSheet) {
  // Comes before AddInEmptyChart, which takes no position or chart name and so needs a chart
  // already in place.
  if (CMSExcelTool* tool = Tool()) tool->MakeEmptyChart(row, col, width, height, dataSheet);
}

// Takes no chart name or position, so outside recording a chart must have been placed or looked up
// first. While recording, the line is written without checking for one.
void CMSExcel::MakeChart(ChartData data, CString sheetName, short axisType1, short axisType2) {
  if (IsRecording()) {
    Record(Line("MakeChart:%s", sheetName));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->MakeChart(data, sheetName, axisType1, axisType2);
}

void CMSExcel::MakeChartLine(ChartData data, CString sheetName) {
  if (IsRecording()) {
    Record(Line("MakeChartLine:%s", sheetName));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->MakeChartLine(data, sheetName);
}

void CMSExcel::MakeChartLineHBAR(ChartData data, CString sheetName) {
  if (CMSExcelTool* tool = Tool()) tool->MakeChartLineHBAR(data, sheetName);
}

void CMSExcel::MakeChartScatter(ChartData data, CString sheetName) {
  if (IsRecording()) {
    Record(Line("MakeChartScatter:%s", sheetName));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->MakeChartScatter(data, sheetName);
}

// Gets data by value, so unlike AddChartXYReverse it cannot change the caller's description.
void CMSExcel::MakeChartXYReverse(ChartData data, CString sheetName) {
  if (IsRecording()) {
    Record(Line("MakeChartXYReverse:%s", sheetName));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->MakeChartXYReverse(data, sheetName);
}

void CMSExcel::AddInEmptyChart(ChartData data, CString text) {
  // The chart is not named here, so another placing call between MakeEmptyChart and this one can
  // change which chart gets filled.
  if (CMSExcelTool* tool = Tool()) tool->AddInEmptyChart(data, text);
}

void CMSExcel::AddChartWithFormula(ChartData data, short row, short col, double width, double height,
                                   int sharedAsX, short sharedColumn, int reverseValueAxis) {
  if (IsRecording()) {
    // The title is the one thing that identifies the chart in the history, since neither position
    // nor size is written. With an empty title the line is just the prefix.
    Record(Line("AddChartWithFormula:%s", data.title));
    return;
  }
  if (CMSExcelTool* tool = Tool())
    tool->AddChartWithFormula(data, row, col, width, height, sharedAsX, sharedColumn, reverseValueAxis);
}

// Finds its chart by name, so it does not depend on which chart is current. The line keeps that
// name but not the axis or the new title.
void CMSExcel::ChangeAxisTitle(CString chartName, int categoryAxis, CString titleText) {
  if (IsRecording()) {
    Record(Line("ChangeAxisTitle:%s", chartName));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->ChangeAxisTitle(chartName, categoryAxis, titleText);
}

// cells must point to eight ints, and a bare pointer carries no length to check. For X in A2:A11
// and Y in B2:B11 they are 1,0, 10,0, 1,1, 10,1. The const fixes the pointer, not the numbers.
void CMSExcel::ChangeChartFormula(CString chartName, CString sheetName, int seriesIndex, CString seriesName,
                                  int* const cells) {
  if (CMSExcelTool* tool = Tool()) tool->ChangeChartFormula(chartName, sheetName, seriesIndex, seriesName, cells);
}

// Height comes before width, the reverse of the placing calls. Both are doubles, so swapped
// arguments compile without complaint.
void CMSExcel::ChangeChartSize(CString shapeName, double height, double width) {
  if (CMSExcelTool* tool = Tool()) tool->ChangeChartSize(shapeName, height, width);
}

// With no chart name to go by, the choice of chart is left to the tool, so call it while the
// intended chart is current.
void CMSExcel::ChangeChartType(XlChartType type) {
  if (CMSExcelTool* tool = Tool()) tool->ChangeChartType(type);
}
