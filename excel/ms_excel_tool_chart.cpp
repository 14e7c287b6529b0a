// The Excel tool's charts: placing a chart at a cell or on a chart sheet,
// filling it from a chart description, series rebuilt from series
// formulas, and changing existing charts.
#include <cmath>

#include "excel/cell_name.h"
#include "excel/excel_calls.h"
#include "excel/excel_generation.h"
#include "excel/excel_schema.h"
#include "excel/ms_excel_tool.h"
#include "excel/series_formula.h"
#include "platform/exceptions.h"

namespace {

using namespace rpt::xl;
using namespace rpt::xlcall;

constexpr short kCategoryAxis = 1;  // xlCategory
constexpr short kValueAxis = 2;     // xlValue
constexpr long kPrimaryGroup = 1;   // xlPrimary
constexpr short kChartSheetType = -4109;  // xlChart
// AddInEmptyChart starts with this type while it sets the source data, then changes to the smooth
// scatter below.
constexpr long kLineMarkers = 65;
constexpr long kScatterSmooth = 72;
// A scale of this magnitude or more (and NaN) leaves the axis automatic.
constexpr double kLargestScale = 1e21;

// A comparison with NaN is false, so NaN counts as automatic without a test of its own. Zero and
// negative limits are fixed scales; 1e21 itself is already automatic.
bool IsFixedScale(double value) { return std::fabs(value) < kLargestScale; }

// Each series step stands alone: whatever Excel refuses for one series
// (a number the chart does not have, a name or formula), and a name past
// the end of the list, leaves that series as it is and the others go on.
template <class Pass>
void Guarded(Pass&& pass) {
  // MFC exceptions arrive as pointers and must be freed with Delete. Other kinds pass through.
  // What the step did before the refusal stays done, so a series may have its new name but still
  // its old formula.
  try {
    pass();
  } catch (CException* error) {
    error->Delete();
  }
}

short CellNumber(int value) { return static_cast<short>(value); }

}  // namespace

namespace rpt {

// What distinguishes the five filling operations: whether the source range
// stays the current range, how the series are set, the steps after them,
// and which settings each of the two axes takes.
struct AxisSetup {
  // The tables below fill these fields by position, so a change in their order must be made in
  // each table as well.
  short type;     // 0: the caller's axis type
  bool setsAuto;  // both scale flags to automatic first
  int scale;      // element of scaleMax/scaleMin, -1 for none
  int unit;       // majorUnit1 or majorUnit2, 0 for none
  int title;      // axisTitle1 or axisTitle2
};

// kNames only renames the series Excel made, kScatter pairs neighbouring columns, and
// kSharedValueColumn plots several columns against the first.
enum class SeriesLayout { kNames, kScatter, kSharedValueColumn };
// kLineExtras takes effect only in a generation with chart extras; kPlotHidden applies in all of
// them.
enum class AfterSeries { kNone, kLineExtras, kPlotHidden };

// FillChart reads one of these from start to end, so a new kind of chart needs a table entry, and
// code only where a step is new.
struct ChartFilling {
  bool keepsRange;
  SeriesLayout series;
  AfterSeries after;
  AxisSetup first;
  AxisSetup second;
};

}  // namespace rpt

namespace {

using rpt::AfterSeries;
using rpt::SeriesLayout;

// In a horizontal bar chart the category axis is the vertical one, so the
// line-bar chart puts the first title on the value axis.
const rpt::ChartFilling kMakeChart = {false, SeriesLayout::kNames, AfterSeries::kNone, {0, true, 0, 1, 1},
                                      {0, true, -1, 2, 2}};
// The category axis receives nothing but its title, because its setup asks for no reset, scale or
// unit. The value axis is reset to automatic and takes majorUnit2 and axisTitle2.
const rpt::ChartFilling kMakeChartLine = {true, SeriesLayout::kNames, AfterSeries::kLineExtras,
                                          {kCategoryAxis, false, -1, 0, 1}, {kValueAxis, true, -1, 2, 2}};
const rpt::ChartFilling kMakeChartLineHBAR = {false, SeriesLayout::kNames, AfterSeries::kNone,
                                              {kCategoryAxis, false, -1, 0, 2}, {kValueAxis, true, -1, 2, 1}};
// In a scatter chart both axes carry numbers, so each has limits of its own: element 0 for the X
// axis and element 1 for the Y axis.
const rpt::ChartFilling kMakeChartScatter = {true, SeriesLayout::kScatter, AfterSeries::kPlotHidden,
                                             {kCategoryAxis, true, 0, 1, 1}, {kValueAxis, true, 1, 2, 2}};
// The first settings go to the value axis here, since the first column supplies the Y values of
// every series. Limits 0, majorUnit1 and axisTitle1 therefore still describe that column.
const rpt::ChartFilling kMakeChartXYReverse = {true, SeriesLayout::kSharedValueColumn, AfterSeries::kNone,
                                               {kValueAxis, true, 0, 1, 1}, {kCategoryAxis, true, -1, 2, 2}};

}  // namespace

// ---------------------------------------------------------------------------
// Placing charts.

// A new chart object whose top-left corner is that of the cell (row, col)
// on the current worksheet; its chart becomes the current chart.
void CMSExcelTool::EmbedChart(short row, short col, double width, double height, bool select) {
  // The sizes are checked before anything is created, so a bad one leaves no empty chart behind.
  RequireFinite(width);
  RequireFinite(height);
  double left = 0, top = 0, cellHeight = 0;
  // The corner lookup also moves m_range, so a range needed later has to be taken after this call.
  CellCorner(row, col, left, top, cellHeight);
  COleDispatchDriver& sheet = CurrentSheet();
  LPDISPATCH objects = nullptr;
  // With the index left out, ChartObjects answers the whole collection; TakeChartObject passes a
  // name to the same member and gets a single object.
  sheet.InvokeHelper(kWorksheetChartObjects, DISPATCH_METHOD, VT_DISPATCH, &objects, VTS_VARIANT, &m_covOptional);
  m_chartObjects.AttachDispatch(Required(sheet, objects));
  LPDISPATCH object = nullptr;
  m_chartObjects.InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &object, VTS_R8 VTS_R8 VTS_R8 VTS_R8, left, top,
                              width, height);
  m_chartObject.AttachDispatch(Required(m_chartObjects, object));
  if (select)
    m_chartObject.InvokeHelper(kSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &m_covOptional);
  // The chart object is the frame on the sheet and the chart its content. Both stay in members,
  // because the filling steps work on m_chart alone.
  m_chart.AttachDispatch(Required(m_chartObject, GetObject(m_chartObject, kChartObjectChart)));
}

// The name of the sheet that received the chart; the data sheet (that
// sheet when none is named) becomes the current worksheet.
CString CMSExcelTool::ChartSheetWithData(CString& dataSheet) {
  // The name must be read before SetActiveSheet changes the current worksheet. dataSheet works
  // both ways: left empty by the caller, it comes back holding the chart's own sheet.
  CString chartSheet = GetName(CurrentSheet());
  if (dataSheet.IsEmpty()) dataSheet = chartSheet;
  SetActiveSheet(dataSheet);
  return chartSheet;
}

// Embeds a chart at the cell and fills it; the chart's sheet is current at
// the end.
void CMSExcelTool::PlaceAndFill(const rpt::ChartFilling& filling, ChartData& data, short row, short col,
                                double width, double height, CString& dataSheet, short firstAxis, short secondAxis) {
  // The chart is placed while its own sheet is current. Then the data sheet takes over, so that
  // FillChart finds the source range there, and FillChart ends by activating the chart's sheet
  // again.
  EmbedChart(row, col, width, height, false);
  CString sheetName = ChartSheetWithData(dataSheet);
  FillChart(filling, data, sheetName, firstAxis, secondAxis);
}

void CMSExcelTool::AddChart(CString chartSheetName, ChartData data, CString dataSheet) {
  FetchSheets();
  COleVariant one(static_cast<short>(1), VT_I2);
  COleVariant chartType(kChartSheetType, VT_I2);
  LPDISPATCH chart = nullptr;
  // Sheets.Add takes before, after, count and type. The first two are left out, so Excel chooses
  // the place of the one new chart sheet.
  m_sheets.InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &chart, VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT,
                        &m_covOptional, &m_covOptional, &one, &chartType);
  m_chart.AttachDispatch(Required(m_sheets, chart));
  m_chart.SetProperty(kName, VT_BSTR, chartSheetName);
  if (m_generation.chartExtras) m_chart.SetProperty(kChartPlotVisibleOnly, VT_BOOL, false);
  CString sheetName = ChartSheetWithData(dataSheet);
  // The general filling leaves its axis types to the caller, so they are named here: category
  // first, value second.
  MakeChart(data, sheetName, kCategoryAxis, kValueAxis);
}

void CMSExcelTool::AddChart(ChartData data, short row, short col, double width, double height, CString dataSheet,
                            short axisType1, short axisType2) {
  // The axis types matter only for this kind of chart: both setups of kMakeChart have type 0 and
  // fall back on them. Swapping the two exchanges which axis gets the first title, unit and
  // limits.
  PlaceAndFill(kMakeChart, data, row, col, width, height, dataSheet, axisType1, axisType2);
}

void CMSExcelTool::AddChartLine(ChartData data, short row, short col, double width, double height,
                                CString dataSheet) {
  // The two zeros are placeholders that FillChart does not use, because both setups of this table
  // name their own axis.
  PlaceAndFill(kMakeChartLine, data, row, col, width, height, dataSheet, 0, 0);
}

void CMSExcelTool::AddChartLineHBAR(ChartData data, short row, short col, double width, double height,
                                    CString dataSheet) {
  PlaceAndFill(kMakeChartLineHBAR, data, row, col, width, height, dataSheet, 0, 0);
}

void CMSExcelTool::AddChartScatter(ChartData data, short row, short col, double width, double height,
                                   CString dataSheet) {
  PlaceAndFill(kMakeChartScatter, data, row, col, width, height, dataSheet, 0, 0);
}

void CMSExcelTool::AddChartXYReverse(ChartData& data, short row, short col, double width, double height,
                                     CString dataSheet) {
  // The host's description is copied for the filling only.
  ChartData copy(data);
  PlaceAndFill(kMakeChartXYReverse, copy, row, col, width, height, dataSheet, 0, 0);
}

void CMSExcelTool::MakeEmptyChart(short row, short col, double width, double height, CString dataSheet) {
  // The chart is selected and left unfilled as the current chart, ready for AddInEmptyChart. The
  // call after it makes the data sheet current, and its returned name is not needed.
  EmbedChart(row, col, width, height, true);
  ChartSheetWithData(dataSheet);
}

// ---------------------------------------------------------------------------
// Filling the current chart.

void CMSExcelTool::MakeChart(ChartData data, CString sheetName, short axisType1, short axisType2) {
  // The Make functions fill whatever chart is current, so one must have been placed or taken
  // beforehand. Their data is a copy, and the caller's description is not touched.
  FillChart(kMakeChart, data, sheetName, axisType1, axisType2);
}

void CMSExcelTool::MakeChartLine(ChartData data, CString sheetName) {
  FillChart(kMakeChartLine, data, sheetName, 0, 0);
}

void CMSExcelTool::MakeChartLineHBAR(ChartData data, CString sheetName) {
  FillChart(kMakeChartLineHBAR, data, sheetName, 0, 0);
}

void CMSExcelTool::MakeChartScatter(ChartData data, CString sheetName) {
  FillChart(kMakeChartScatter, data, sheetName, 0, 0);
}

void CMSExcelTool::MakeChartXYReverse(ChartData data, CString sheetName) {
  FillChart(kMakeChartXYReverse, data, sheetName, 0, 0);
}

// sheetName serves twice: rebuilt series refer to cells on it, and it is the sheet activated at
// the end. The source range itself is looked up on the sheet that is current on entry.
void CMSExcelTool::FillChart(const rpt::ChartFilling& filling, ChartData& data, const CString& sheetName,
                             short firstAxis, short secondAxis) {
  COleDispatchDriver passing;
  // When the range is not kept, it lives in a local driver and m_range still holds what it had
  // before. When it is kept, later calls find the source range there.
  COleDispatchDriver& source = filling.keepsRange ? m_range : passing;
  TakeRange(source, data.sourceRange, m_covOptional);
  m_chart.SetProperty(kChartChartType, VT_I4, static_cast<long>(data.chartType));
  // SetSourceData creates the series that the steps below look up by number, so it must come
  // before any naming or rebuilding.
  m_chart.InvokeHelper(kChartSetSourceData, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_DISPATCH VTS_I2,
                       source.m_lpDispatch, data.plotBy);
  SetChartTitle(data.title);
  switch (filling.series) {
    case SeriesLayout::kNames: NameSeries(data); break;
    case SeriesLayout::kScatter:
      // Either the series Excel derived from the source stay and are renamed or deleted by name,
      // or their formulas are rewritten from the data block.
      if (data.useSourceSeries)
        RenameOrDeleteSeries(data);
      else
        RebuildScatterSeries(data, sheetName);
      break;
    case SeriesLayout::kSharedValueColumn: RebuildSharedValueSeries(data, sheetName); break;
  }
  if (filling.after == AfterSeries::kPlotHidden) m_chart.SetProperty(kChartPlotVisibleOnly, VT_BOOL, false);
  // The extras are skipped as a group in generations without them, including the data table
  // setting.
  if (filling.after == AfterSeries::kLineExtras && m_generation.chartExtras) {
    m_chart.SetProperty(kChartPlotVisibleOnly, VT_BOOL, false);
    ApplyDataLabels(data.dataLabelType, true);
    m_chart.SetProperty(kChartHasDataTable, VT_BOOL, data.hasDataTable);
  }
  SetLegend(data);
  // A type of 0 in the table falls through to the caller's value: kMakeChart called with 1 and 2
  // sets up the category axis and then the value axis, while kMakeChartLine ignores the arguments.
  SetUpAxis(filling.first, filling.first.type ? filling.first.type : firstAxis, data);
  SetUpAxis(filling.second, filling.second.type ? filling.second.type : secondAxis, data);
  SetPlotAreaColor(data.plotAreaColorIndex);
  SetActiveSheet(sheetName);
}

// Series count from one. A number the chart does not have raises an exception, which the Guarded
// callers turn into a skipped series. The caller must release what it gets.
LPDISPATCH CMSExcelTool::Series(long number) {
  COleVariant index = Position(number);
  LPDISPATCH series = nullptr;
  m_chart.InvokeHelper(kChartSeriesCollection, DISPATCH_METHOD, VT_DISPATCH, &series, VTS_VARIANT, &index);
  return Required(m_chart, series);
}

// Works on the primary axis group. Unlike the series steps this is not guarded by its callers, so
// an axis the chart lacks ends the whole operation.
LPDISPATCH CMSExcelTool::Axis(short type) {
  COleVariant axisType(type, VT_I2);
  LPDISPATCH axis = nullptr;
  m_chart.InvokeHelper(kChartAxes, DISPATCH_METHOD, VT_DISPATCH, &axis, VTS_VARIANT VTS_I4, &axisType,
                       kPrimaryGroup);
  return Required(m_chart, axis);
}

void CMSExcelTool::SetChartTitle(const CString& title) {
  // The title object exists only while HasTitle is set, so the flag comes before the text.
  m_chart.SetProperty(kHasTitle, VT_BOOL, true);
  COleDispatchDriver chartTitle(Required(m_chart, GetObject(m_chart, kChartChartTitle)));
  chartTitle.SetProperty(kText, VT_BSTR, title);
}

void CMSExcelTool::SetLegend(const ChartData& data) {
  m_chart.SetProperty(kChartHasLegend, VT_BOOL, data.hasLegend);
  // A chart without a legend has no legend object to position, so the function stops here.
  if (!data.hasLegend) return;
  COleDispatchDriver legend(Required(m_chart, GetObject(m_chart, kChartLegend)));
  legend.SetProperty(kLegendPosition, VT_I4, static_cast<long>(data.legendPosition));
}

void CMSExcelTool::SetPlotAreaColor(short colorIndex) {
  COleDispatchDriver plotArea(Required(m_chart, GetObject(m_chart, kChartPlotArea)));
  COleDispatchDriver interior(Required(plotArea, GetObject(plotArea, kInterior)));
  // The colour is an index into the workbook's palette, not an RGB value.
  interior.SetProperty(kColorIndex, VT_I2, colorIndex);
}

void CMSExcelTool::SetScale(COleDispatchDriver& axis, const ChartData& data, int scale) {
  // Each limit is handled alone: a maximum of 100 with a minimum of 1e30 fixes the top of the axis
  // and leaves the bottom as it was. scale picks the same element from both arrays and must be 0
  // or 1 as the setups use it.
  if (IsFixedScale(data.scaleMax[scale])) {
    axis.SetProperty(kAxisMaximumScaleIsAuto, VT_BOOL, false);
    axis.SetProperty(kAxisMaximumScale, VT_R8, data.scaleMax[scale]);
  }
  if (IsFixedScale(data.scaleMin[scale])) {
    axis.SetProperty(kAxisMinimumScaleIsAuto, VT_BOOL, false);
    axis.SetProperty(kAxisMinimumScale, VT_R8, data.scaleMin[scale]);
  }
}

void CMSExcelTool::SetAxisTitle(COleDispatchDriver& axis, const CString& title) {
  // The axis must have HasTitle set already; the callers do that before they come here.
  COleDispatchDriver axisTitle(Required(axis, GetObject(axis, kAxisAxisTitle)));
  axisTitle.SetProperty(kText, VT_BSTR, title);
}

void CMSExcelTool::SetUpAxis(const rpt::AxisSetup& setup, short type, const ChartData& data) {
  COleDispatchDriver axis(Axis(type));
  axis.SetProperty(kHasTitle, VT_BOOL, true);
  // The reset comes before SetScale, which then switches off automatic scaling just for the limits
  // that are fixed. In the opposite order it would undo them.
  if (setup.setsAuto) {
    axis.SetProperty(kAxisMaximumScaleIsAuto, VT_BOOL, true);
    axis.SetProperty(kAxisMinimumScaleIsAuto, VT_BOOL, true);
  }
  if (setup.scale >= 0) SetScale(axis, data, setup.scale);
  // The setup chooses which unit applies; with 0, or a unit that is zero or negative, the axis
  // keeps the one it has. A majorUnit2 of 5 with setup.unit 2 puts a mark at every fifth value.
  int unit = setup.unit == 1 ? data.majorUnit1 : setup.unit == 2 ? data.majorUnit2 : 0;
  if (unit > 0) axis.SetProperty(kAxisMajorUnit, VT_R8, static_cast<double>(unit));
  SetAxisTitle(axis, setup.title == 1 ? data.axisTitle1 : data.axisTitle2);
}

void CMSExcelTool::ApplyDataLabels(int type, bool showValue) {
  // showValue reaches Excel only in the long form below; the short form has no argument for it and
  // depends on the label type alone.
  const VARIANT& value = showValue ? m_covTrue : m_covFalse;
  if (!m_generation.longDataLabels) {
    m_chart.InvokeHelper(kChartApplyDataLabels9, DISPATCH_METHOD, VT_EMPTY, nullptr,
                         VTS_I4 VTS_VARIANT VTS_VARIANT VTS_VARIANT, static_cast<long>(type), &m_covFalse, &m_covTrue,
                         &m_covFalse);
    return;
  }
  // The ten arguments are positional, and value is the seventh, the switch that shows the values.
  // The type string must keep one entry for each argument, since a mismatch would shift all that
  // follow.
  m_chart.InvokeHelper(kChartApplyDataLabels, DISPATCH_METHOD, VT_EMPTY, nullptr,
                       VTS_I4 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                           VTS_VARIANT VTS_VARIANT,
                       static_cast<long>(type), &m_covFalse, &m_covTrue, &m_covFalse, &m_covFalse, &m_covFalse, &value,
                       &m_covFalse, &m_covFalse, &m_covFalse);
}

// ---------------------------------------------------------------------------
// Series.

void CMSExcelTool::NameSeries(const ChartData& data) {
  // The first name goes to series 1. Names beyond the last series are refused one by one and
  // dropped, and series beyond the last name keep the name Excel gave them.
  const INT_PTR count = data.seriesNames.GetSize();
  for (INT_PTR i = 0; i < count; ++i)
    Guarded([&] {
      COleDispatchDriver series(Series(static_cast<long>(i + 1)));
      series.SetProperty(kName, VT_BSTR, data.seriesNames[i]);
    });
}

// Last series first, so that deleting one does not renumber those still
// to come.
void CMSExcelTool::RenameOrDeleteSeries(const ChartData& data) {
  for (INT_PTR i = data.seriesNames.GetSize() - 1; i >= 0; --i)
    Guarded([&] {
      // With names A, empty and C, series 3 is renamed, series 2 deleted and series 1 renamed.
      // Going forward, C would look for series 3 after it had become series 2.
      COleDispatchDriver series(Series(static_cast<long>(i + 1)));
      if (data.seriesNames[i].IsEmpty())
        series.InvokeHelper(kDelete, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
      else
        series.SetProperty(kName, VT_BSTR, data.seriesNames[i]);
    });
}

// A series formula holds name, X range, Y range and plot order together, so this one assignment
// replaces the whole definition of the series. The same text goes to both the plain and the local
// form.
void CMSExcelTool::ApplyFormula(COleDispatchDriver& series, const CString& formula) {
  series.SetProperty(kSeriesFormula, VT_BSTR, formula);
  series.SetProperty(kSeriesFormulaLocal, VT_BSTR, formula);
}

// One series for every two columns of the block: X from the first, Y from
// the second, named by the odd entries of the names.
void CMSExcelTool::RebuildScatterSeries(const ChartData& data, const CString& sheetName) {
  // As read here, dataBlock holds the first row, first column and last row in elements 0, 1 and 2.
  const short firstRow = CellNumber(data.dataBlock[0]), lastRow = CellNumber(data.dataBlock[2]);
  const int firstColumn = data.dataBlock[1];
  const INT_PTR count = data.seriesNames.GetSize();
  for (INT_PTR j = 0; j < count; j += 2)
    Guarded([&] {
      // With a first column of 1, j = 2 gives series 2, named by entry 3, with X from column 3 and
      // Y from column 4. The series must exist already; this rewrites it and does not add one.
      const long number = static_cast<long>(j / 2 + 1);
      COleDispatchDriver series(Series(number));
      series.SetProperty(kName, VT_BSTR, data.seriesNames[j + 1]);
      CString x = rpt::SheetColumnReference(sheetName, firstRow, lastRow, CellNumber(firstColumn + static_cast<int>(j)));
      CString y =
          rpt::SheetColumnReference(sheetName, firstRow, lastRow, CellNumber(firstColumn + static_cast<int>(j) + 1));
      ApplyFormula(series, rpt::SeriesFormula(data.seriesNames[j + 1], x, y, static_cast<int>(number)));
    });
}

// One series per name: X from the columns after the first, Y from the
// first column for all of them.
void CMSExcelTool::RebuildSharedValueSeries(const ChartData& data, const CString& sheetName) {
  // The rows bound every column alike, so all series have as many points as the shared one.
  const short firstRow = CellNumber(data.dataBlock[0]), lastRow = CellNumber(data.dataBlock[2]);
  const int firstColumn = data.dataBlock[1];
  const INT_PTR count = data.seriesNames.GetSize();
  for (INT_PTR i = 0; i < count; ++i)
    Guarded([&] {
      // With a first column of 0, i = 1 gives series 2 with X from column 2 and Y from column 0.
      // The shared column is thus never used as X.
      COleDispatchDriver series(Series(static_cast<long>(i + 1)));
      series.SetProperty(kName, VT_BSTR, data.seriesNames[i]);
      CString x =
          rpt::SheetColumnReference(sheetName, firstRow, lastRow, CellNumber(firstColumn + static_cast<int>(i) + 1));
      CString y = rpt::SheetColumnReference(sheetName, firstRow, lastRow, CellNumber(firstColumn));
      ApplyFormula(series, rpt::SeriesFormula(data.seriesNames[i], x, y, static_cast<int>(i + 1)));
    });
}

// ---------------------------------------------------------------------------
// Series from lists of X and Y ranges.

void CMSExcelTool::AddInEmptyChart(ChartData data, CString /*text*/) {
  // The order is type, source data, title, then the final scatter type. The source must yield at
  // least one series for each X range, since the loop below looks them up and creates none.
  m_chart.SetProperty(kChartChartType, VT_I4, kLineMarkers);
  COleDispatchDriver source;
  TakeRange(source, data.sourceRange, m_covOptional);
  m_chart.InvokeHelper(kChartSetSourceData, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_DISPATCH VTS_I2,
                       source.m_lpDispatch, data.plotBy);
  SetChartTitle(data.title);
  m_chart.SetProperty(kChartChartType, VT_I4, kScatterSmooth);

  const INT_PTR count = data.xRanges.GetSize();
  // Names are used only if there is exactly one for each X range; otherwise all series keep the
  // names Excel gave them.
  const bool named = data.xySeriesNames.GetSize() == count;
  // This loop is not guarded: a missing series or a range that cannot be taken ends the call, with
  // the earlier series already changed. yRanges needs an entry for each X range.
  for (INT_PTR i = 0; i < count; ++i) {
    COleDispatchDriver series(Series(static_cast<long>(i + 1)));
    if (named) series.SetProperty(kName, VT_BSTR, data.xySeriesNames[i]);
    COleDispatchDriver xValues, yValues;
    TakeRange(xValues, data.xRanges[i], m_covOptional);
    VARIANT x = ObjectArgument(xValues);
    // The range object itself is passed, not its values, so the series stays tied to the cells and
    // follows later changes in them.
    series.InvokeHelper(kSeriesXValues, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_VARIANT, &x);
    TakeRange(yValues, data.yRanges[i], m_covOptional);
    VARIANT y = ObjectArgument(yValues);
    series.InvokeHelper(kSeriesValues, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_VARIANT, &y);
  }

  // title refers to the strings in data, which outlives the table, so nothing is copied.
  struct Side {
    short type;
    bool hasAxis, showTitle, major, minor;
    const CString& title;
  };
  const Side sides[] = {
      {kCategoryAxis, data.hasAxis1, data.showAxisTitle1, data.majorGridlines1, data.minorGridlines1,
       data.axisTitle1},
      {kValueAxis, data.hasAxis2, data.showAxisTitle2, data.majorGridlines2, data.minorGridlines2, data.axisTitle2}};
  for (const Side& side : sides) {
    COleVariant axisType(side.type, VT_I2), group(static_cast<short>(kPrimaryGroup), VT_I2);
    COleVariant shown(static_cast<short>(side.hasAxis ? 1 : 0), VT_I2);
    // HasAxis is a property with parameters: axis type and group select the axis, and the new
    // value comes last.
    m_chart.InvokeHelper(kChartHasAxis, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT VTS_VARIANT,
                         &axisType, &group, &shown);
    COleDispatchDriver axis(Axis(side.type));
    axis.SetProperty(kHasTitle, VT_BOOL, side.showTitle);
    axis.SetProperty(kAxisHasMajorGridlines, VT_BOOL, side.major);
    axis.SetProperty(kAxisHasMinorGridlines, VT_BOOL, side.minor);
    // Only the category axis takes fixed limits, from element 0. The value axis has its maximum
    // returned to automatic, and element 1 is not read here.
    if (side.type == kCategoryAxis)
      SetScale(axis, data, 0);
    else
      axis.SetProperty(kAxisMaximumScaleIsAuto, VT_BOOL, true);
    int unit = side.type == kCategoryAxis ? data.majorUnit1 : data.majorUnit2;
    if (unit > 0) axis.SetProperty(kAxisMajorUnit, VT_R8, static_cast<double>(unit));
    COleDispatchDriver axisTitle(Required(axis, GetObject(axis, kAxisAxisTitle)));
    if (side.showTitle) axisTitle.SetProperty(kText, VT_BSTR, side.title);
  }

  SetLegend(data);
  // No values are asked for, unlike in the line chart; the flag matters only to generations with
  // the long call.
  ApplyDataLabels(data.dataLabelType, false);
  m_chart.SetProperty(kChartHasDataTable, VT_BOOL, data.hasDataTable);
  SetPlotAreaColor(data.plotAreaColorIndex);
  COleDispatchDriver chartArea(Required(m_chart, GetObject(m_chart, kChartChartArea)));
  COleDispatchDriver font(Required(chartArea, GetObject(chartArea, kFont)));
  // The chart area's font applies to the text inside the chart, so it is set after titles, axes
  // and legend are in place.
  font.SetProperty(kFontSize, VT_I2, data.fontSize);
  font.SetProperty(kName, VT_VARIANT, COleVariant(data.fontName));
  font.SetProperty(kFontStyle, VT_VARIANT, COleVariant(data.fontStyle));
  if (data.xySeriesNames.IsEmpty() || count == 1) {
    COleDispatchDriver legend(Required(m_chart, GetObject(m_chart, kChartLegend)));
    legend.InvokeHelper(kDelete, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  }
}

// ---------------------------------------------------------------------------
// A chart at a cell with one series per column against a shared column.

void CMSExcelTool::AddChartWithFormula(ChartData data, short row, short col, double width, double height,
                                       int sharedAsX, short sharedColumn, int reverseValueAxis) {
  EmbedChart(row, col, width, height, false);
  // Chart and data share one sheet here: the name read now is used for the source range, for every
  // series reference and for the final activation.
  CString chartSheet = GetName(CurrentSheet());
  SetActiveSheet(chartSheet);
  TakeRange(m_range, data.sourceRange, m_covOptional);
  m_chart.SetProperty(kChartChartType, VT_I4, static_cast<long>(data.chartType));
  m_chart.InvokeHelper(kChartSetSourceData, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_DISPATCH VTS_I2,
                       m_range.m_lpDispatch, data.plotBy);
  // An empty title is not written. The title is switched off near the end instead, because Excel
  // may add one by itself when the chart has a single series.
  if (!data.title.IsEmpty()) SetChartTitle(data.title);

  const short firstRow = CellNumber(data.dataBlock[0]), lastRow = CellNumber(data.dataBlock[2]);
  const INT_PTR count = data.seriesNames.GetSize();
  for (INT_PTR i = 0; i < count; ++i)
    Guarded([&] {
      COleDispatchDriver series(Series(static_cast<long>(i + 1)));
      series.SetProperty(kName, VT_BSTR, data.seriesNames[i]);
      // sharedColumn is a column number of its own, not an offset into the block, while each
      // series' own column is counted from dataBlock[1]. With sharedColumn 0 and dataBlock[1] = 1,
      // i = 2 gives series 3 on columns 0 and 3.
      CString shared = rpt::SheetColumnReference(chartSheet, firstRow, lastRow, sharedColumn);
      CString own =
          rpt::SheetColumnReference(chartSheet, firstRow, lastRow, CellNumber(data.dataBlock[1] + static_cast<int>(i)));
      // A nonzero sharedAsX puts the shared column on X and the series' own column on Y; zero
      // exchanges the two.
      CString formula = sharedAsX ? rpt::SeriesFormula(data.seriesNames[i], shared, own, static_cast<int>(i + 1))
                                  : rpt::SeriesFormula(data.seriesNames[i], own, shared, static_cast<int>(i + 1));
      // The argument is written as a long because VT_I4 reads a long from the variable argument
      // list.
      series.SetProperty(kSeriesMarkerSize, VT_I4, 3L);
      ApplyFormula(series, formula);
    });

  m_chart.SetProperty(kChartPlotVisibleOnly, VT_BOOL, false);
  SetLegend(data);
  // The category axis goes through the common setup: automatic first, then the limits of element
  // 0, majorUnit1 and axisTitle1.
  const rpt::AxisSetup category = {kCategoryAxis, true, 0, 1, 1};
  SetUpAxis(category, kCategoryAxis, data);
  // The value axis follows the same order by hand with element 1, majorUnit2 and axisTitle2,
  // because the common setup has no step for reversing the plot order.
  COleDispatchDriver valueAxis(Axis(kValueAxis));
  valueAxis.SetProperty(kHasTitle, VT_BOOL, true);
  valueAxis.SetProperty(kAxisMaximumScaleIsAuto, VT_BOOL, true);
  valueAxis.SetProperty(kAxisMinimumScaleIsAuto, VT_BOOL, true);
  SetScale(valueAxis, data, 1);
  if (data.majorUnit2 > 0) valueAxis.SetProperty(kAxisMajorUnit, VT_R8, static_cast<double>(data.majorUnit2));
  // Set only when asked for; with zero the axis keeps its direction. Reversed, the smallest value
  // stands at the top of an ordinary vertical axis, which suits depths, for instance.
  if (reverseValueAxis) valueAxis.SetProperty(kAxisReversePlotOrder, VT_BOOL, true);
  SetAxisTitle(valueAxis, data.axisTitle2);
  if (data.title.IsEmpty()) m_chart.SetProperty(kHasTitle, VT_BOOL, false);
  SetPlotAreaColor(data.plotAreaColorIndex);
  SetActiveSheet(chartSheet);
}

// ---------------------------------------------------------------------------
// Changing existing charts.

void CMSExcelTool::TakeChartObject(const CString& chartName) {
  // Looks the name up on the current worksheet and makes that chart object and its chart current,
  // so a ChangeChartType call afterwards acts on it. An unknown name ends in an exception.
  COleDispatchDriver& sheet = CurrentSheet();
  COleVariant name(chartName);
  LPDISPATCH object = nullptr;
  sheet.InvokeHelper(kWorksheetChartObjects, DISPATCH_METHOD, VT_DISPATCH, &object, VTS_VARIANT, &name);
  m_chartObject.AttachDispatch(Required(sheet, object));
  m_chart.AttachDispatch(Required(m_chartObject, GetObject(m_chartObject, kChartObjectChart)));
}

void CMSExcelTool::ChangeAxisTitle(CString chartName, int categoryAxis, CString titleText) {
  TakeChartObject(chartName);
  // Any nonzero categoryAxis means the category axis; zero means the value axis.
  COleDispatchDriver axis(Axis(categoryAxis ? kCategoryAxis : kValueAxis));
  axis.SetProperty(kHasTitle, VT_BOOL, true);
  SetAxisTitle(axis, titleText);
}

void CMSExcelTool::ChangeChartFormula(CString chartName, CString sheetName, int seriesIndex, CString seriesName,
                                      int* const cells) {
  // The eight cell numbers are read only when they are there.
  if (!cells) AfxThrowInvalidArgException();
  TakeChartObject(chartName);
  m_chart.SetProperty(kHasTitle, VT_BOOL, true);
  // The first four numbers describe the X block and the last four the Y block, each in the order
  // SheetBlockReference takes them.
  CString x = rpt::SheetBlockReference(sheetName, CellNumber(cells[0]), CellNumber(cells[1]), CellNumber(cells[2]),
                                       CellNumber(cells[3]));
  CString y = rpt::SheetBlockReference(sheetName, CellNumber(cells[4]), CellNumber(cells[5]), CellNumber(cells[6]),
                                       CellNumber(cells[7]));
  // A 16-bit series number: one that does not fit is refused, not wrapped
  // onto another series.
  LPDISPATCH object = nullptr;
  m_chart.InvokeHelper(kChartSeriesCollection, DISPATCH_METHOD, VT_DISPATCH, &object, VTS_I2, seriesIndex);
  COleDispatchDriver series(Required(m_chart, object));
  // seriesIndex also goes into the formula as the plot order, so the series keeps its place. A
  // refusal is not swallowed here and reaches the caller, unlike in the filling loops.
  ApplyFormula(series, rpt::SeriesFormula(seriesName, x, y, seriesIndex));
}

void CMSExcelTool::ChangeChartSize(CString shapeName, double height, double width) {
  RequireFinite(height);
  RequireFinite(width);
  // The chart is found by its shape name on the current sheet, so m_chartObject and m_chart stay
  // as they were.
  FetchShapes();
  COleVariant name(shapeName);
  LPDISPATCH shape = nullptr;
  m_shapes.InvokeHelper(kItem, DISPATCH_METHOD, VT_DISPATCH, &shape, VTS_VARIANT, &name);
  // The shape takes the place of the collection in m_chartObjects. EmbedChart fetches the
  // collection anew before using it, so nothing there relies on the old content.
  m_chartObjects.AttachDispatch(Required(m_shapes, shape));
  m_chartObjects.SetProperty(kHeight, VT_R4, height);
  m_chartObjects.SetProperty(kWidth, VT_R4, width);
}

void CMSExcelTool::ChangeChartType(XlChartType type) {
  try {
    // Acts on the current chart. If the type is refused, the chart keeps the one it has and the
    // caller is not told; exceptions of other classes still pass through.
    m_chart.SetProperty(kChartChartType, VT_I4, static_cast<long>(type));
  } catch (COleDispatchException* error) {
    error->Delete();
  } catch (COleException* error) {
    // A server without the member (an office engine that cannot change
    // the type) refuses as quietly as Excel.
    error->Delete();
  }
}
