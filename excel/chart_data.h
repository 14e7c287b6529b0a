#pragma once
// The description of one chart that a host hands to the Excel facade: where
// its data lies, what kind of chart it is, its titles, legend, series names,
// axes, scales, labels and colours.  Each chart operation reads the fields
// that concern it.  The record travels by value: every layer works on its
// own copy, so no chart operation changes the host's object.
//
// The field order and widths are part of the exported layout: hosts
// compiled against it set the fields directly.
#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"

class RPT_API ChartData {
 public:
  ChartData();
  ChartData(ChartData& source);
  ~ChartData();
  ChartData& operator=(const ChartData& source);

  // Names of the chart's series, the first name for series 1.
  CStringArray seriesNames;
  // The chart's data on the current worksheet, in A1 notation ("B2:D20").
  CString sourceRange;
  int chartType;       // XlChartType, 72 (xlXYScatterSmooth)
  int plotBy;          // 2 series along columns, 1 along rows
  int legendPosition;  // XlLegendPosition, applied when hasLegend is set
  CString title;
  CString axisTitle1;
  CString axisTitle2;
  bool hasLegend;
  // Scatter charts only: non-zero keeps the series the source data gives
  // and names them (an empty name deletes one); 0 rebuilds them from
  // dataBlock with series formulas.
  int useSourceSeries;
  // Series built from X and Y ranges, one per entry of xRanges; the names
  // are used only when there are exactly as many as X ranges.
  CStringArray xySeriesNames;
  CStringArray xRanges;
  CStringArray yRanges;
  bool hasAxis1;
  bool hasAxis2;
  bool showAxisTitle1;
  bool showAxisTitle2;
  bool majorGridlines1;
  bool minorGridlines1;
  bool majorGridlines2;
  bool minorGridlines2;
  bool hasDataTable;
  bool spareFlag1;  // carried and copied, read by no operation
  bool spareFlag2;
  int dataLabelType;  // XlDataLabelsType, 2 (show values)
  CString fontName;
  CString fontStyle;
  short fontSize;
  // Major units of the two axes; 0 or less keeps Excel's automatic unit.
  int majorUnit1;
  int majorUnit2;
  short plotAreaColorIndex;
  // Scales of the first and second axis; a magnitude of 1e21 or more (and
  // NaN) means automatic.
  double scaleMax[2];
  double scaleMin[2];
  // The block series formulas are built from: first row, first column, last
  // row (zero-based); the fourth element is carried and copied only.
  int dataBlock[4];

 private:
  void CopyFrom(const ChartData& source);
};
