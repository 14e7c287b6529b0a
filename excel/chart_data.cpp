/*
 * Gives a chart description its starting values and copies it field by field. Copy construction
 * first sets the defaults and then overwrites them through CopyFrom; assignment goes to CopyFrom
 * directly. The list of fields there is kept by hand, so a field added to the class must be added
 * to it too: otherwise a new copy has the default and an assigned one keeps its old value.
 */
#include "excel/chart_data.h"

namespace {

// Used as +1e41 for the maximum and -1e41 for the minimum; both magnitudes exceed the 1e21 from
// which a scale counts as automatic, so a new record fixes neither end of either axis.
constexpr double kAutomaticScale = 1e41;

}  // namespace

ChartData::ChartData()
    : chartType(72),
      plotBy(2),
      legendPosition(-4152),
      hasLegend(true),
      useSourceSeries(0),
      hasAxis1(false),
      hasAxis2(false),
      showAxisTitle1(false),
      showAxisTitle2(false),
      majorGridlines1(false),
      minorGridlines1(false),
      majorGridlines2(false),
      minorGridlines2(false),
      hasDataTable(false),
      spareFlag1(false),
      spareFlag2(false),
      dataLabelType(2),
      fontSize(10),
      majorUnit1(0),
      majorUnit2(0),
      plotAreaColorIndex(15),
      scaleMax{kAutomaticScale, kAutomaticScale},
      scaleMin{-kAutomaticScale, -kAutomaticScale},
      dataBlock{0, 0, 0, 0} {}

// The source is a non-const reference, so a const object or a temporary cannot be copied this way.
ChartData::ChartData(ChartData& source) : ChartData() { CopyFrom(source); }

ChartData::~ChartData() = default;

ChartData& ChartData::operator=(const ChartData& source) {
  // Needed for more than speed: CopyFrom empties the target's arrays before it reads the source's,
  // so self-assignment would lose every series name and range.
  if (this != &source) CopyFrom(source);
  return *this;
}

// Every field in declaration order; the arrays are emptied and refilled, so
// the target ends with exactly the source's strings.
void ChartData::CopyFrom(const ChartData& source) {
  seriesNames.RemoveAll();
  for (const CString& name : source.seriesNames) seriesNames.Add(name);
  sourceRange = source.sourceRange;
  chartType = source.chartType;
  plotBy = source.plotBy;
  legendPosition = source.legendPosition;
  title = source.title;
  axisTitle1 = source.axisTitle1;
  axisTitle2 = source.axisTitle2;
  hasLegend = source.hasLegend;
  useSourceSeries = source.useSourceSeries;
  xySeriesNames.RemoveAll();
  xySeriesNames.Append(source.xySeriesNames);
  xRanges.RemoveAll();
  xRanges.Append(source.xRanges);
  yRanges.RemoveAll();
  yRanges.Append(source.yRanges);
  hasAxis1 = source.hasAxis1;
  hasAxis2 = source.hasAxis2;
  showAxisTitle1 = source.showAxisTitle1;
  showAxisTitle2 = source.showAxisTitle2;
  majorGridlines1 = source.majorGridlines1;
  minorGridlines1 = source.minorGridlines1;
  majorGridlines2 = source.majorGridlines2;
  minorGridlines2 = source.minorGridlines2;
  hasDataTable = source.hasDataTable;
  spareFlag1 = source.spareFlag1;
  spareFlag2 = source.spareFlag2;
  dataLabelType = source.dataLabelType;
  fontName = source.fontName;
  fontStyle = source.fontStyle;
  fontSize = source.fontSize;
  majorUnit1 = source.majorUnit1;
  majorUnit2 = source.majorUnit2;
  plotAreaColorIndex = source.plotAreaColorIndex;
  for (int axis = 0; axis < 2; ++axis) {
    scaleMax[axis] = source.scaleMax[axis];
    scaleMin[axis] = source.scaleMin[axis];
  }
  for (int i = 0; i < 4; ++i) dataBlock[i] = source.dataBlock[i];
}
