// What the Excel members of chart objects, charts, series, axes, titles,
// legends, plot and chart areas do on Calc.  An embedded chart is a table
// chart of its sheet; its type, titles, legend, axes and data labels go
// through the chart document's diagram, its series through chart2's data
// series, with data sequences that Calc's data provider makes from cell
// references parsed in Excel's grammar.
//
// Targets: ChartObjects a sheet; ChartObject, Chart, ChartTitle, Legend,
// PlotArea and ChartArea the sheet and the table chart; a Series also its
// number (`first`, from 1); an Axis and its AxisTitle the axis type
// (`first`: 1 category, 2 value) and group (`second`: 1 primary, 2
// secondary).
#include <cmath>
#include <functional>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/chart/ChartDataCaption.hpp>
#include <com/sun/star/chart/ChartDataRowSource.hpp>
#include <com/sun/star/chart/ChartLegendPosition.hpp>
#include <com/sun/star/chart/ChartSymbolType.hpp>
#include <com/sun/star/chart/X3DDisplay.hpp>
#include <com/sun/star/chart/XAxis.hpp>
#include <com/sun/star/chart/XAxisSupplier.hpp>
#include <com/sun/star/chart/XChartDocument.hpp>
#include <com/sun/star/chart/XDiagram.hpp>
#include <com/sun/star/chart2/ScaleData.hpp>
#include <com/sun/star/chart2/XAxis.hpp>
#include <com/sun/star/chart2/XChartDocument.hpp>
#include <com/sun/star/chart2/XChartTypeContainer.hpp>
#include <com/sun/star/chart2/XCoordinateSystemContainer.hpp>
#include <com/sun/star/chart2/XDataSeriesContainer.hpp>
#include <com/sun/star/chart2/data/XDataReceiver.hpp>
#include <com/sun/star/chart2/data/XDataSink.hpp>
#include <com/sun/star/chart2/data/XDataSource.hpp>
#include <com/sun/star/chart2/data/XLabeledDataSequence.hpp>
#include <com/sun/star/chart2/data/XSheetDataProvider.hpp>
#include <com/sun/star/chart2/data/XTextualDataSequence.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/LineStyle.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/ComplexReference.hpp>
#include <com/sun/star/sheet/FormulaToken.hpp>
#include <com/sun/star/sheet/SingleReference.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XTableChart.hpp>
#include <com/sun/star/table/XTableCharts.hpp>
#include <com/sun/star/table/XTableChartsSupplier.hpp>

#include <cppuhelper/implbase1.hxx>

#include "office/excel_object.h"
#include "office/uno_values.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using css::beans::XPropertySet;
using rtl::OUString;

// ---- the chart of a target ------------------------------------------------------------

uno::Reference<css::table::XTableCharts> ChartsOf(const uno::Reference<css::sheet::XSpreadsheet>& sheet) {
  // UNO_QUERY_THROW turns a sheet without chart support into an exception here, so callers may use
  // the result without testing it. The collection is asked for anew on each call and is not kept
  // between members.
  return uno::Reference<css::table::XTableChartsSupplier>(sheet, uno::UNO_QUERY_THROW)->getCharts();
}

// Finds the table chart that ChartTarget put into the target's object. The query yields an empty
// reference when the target carries something else, as the Interior and Font targets do, and that
// becomes an ExcelFailure. Members that merely hand out a child object, such as the legend or the
// plot area, call this for its check and drop the result.
uno::Reference<css::table::XTableChart> TableChart(ExcelCall& call) {
  call.object.Sheet();
  uno::Reference<css::table::XTableChart> chart(call.object.Target().object, uno::UNO_QUERY);
  if (!chart.is()) throw ExcelFailure{"the object stands for no chart"};
  return chart;
}

// The chart's document: the diagram, titles and legend of Calc's chart
// interface, and chart2's model of the same document for the series.
uno::Reference<css::chart::XChartDocument> ChartDocument(ExcelCall& call) {
  // The document is reached through the table chart each time a member runs and is not stored in
  // the target, so a member works on the document the chart has at that moment.
  uno::Reference<css::document::XEmbeddedObjectSupplier> embedded(TableChart(call), uno::UNO_QUERY_THROW);
  uno::Reference<css::chart::XChartDocument> document(embedded->getEmbeddedObject(), uno::UNO_QUERY);
  if (!document.is()) throw ExcelFailure{"the chart's document is gone"};
  return document;
}

// Asks the same document object for its chart2 interface. What one interface changes is therefore
// seen through the other, which ApplyForm relies on when it sets the diagram and then walks the
// series.
uno::Reference<css::chart2::XChartDocument> ChartModel(ExcelCall& call) {
  return uno::Reference<css::chart2::XChartDocument>(ChartDocument(call), uno::UNO_QUERY_THROW);
}

// Throws when the object is empty or has no properties, so a caller that expects a part to be
// missing has to query it itself, as ChartAreaFont does.
uno::Reference<XPropertySet> PropertySet(const uno::Reference<uno::XInterface>& object) {
  return uno::Reference<XPropertySet>(object, uno::UNO_QUERY_THROW);
}

// The properties belong to the diagram the document has now. After a setDiagram they must be
// fetched again, since a set taken earlier still speaks for the replaced diagram.
uno::Reference<XPropertySet> DiagramProperties(ExcelCall& call) { return PropertySet(ChartDocument(call)->getDiagram()); }

uno::Reference<XPropertySet> DocumentProperties(ExcelCall& call) { return PropertySet(ChartDocument(call)); }

// A chart property of the chart document or its diagram as a Boolean
// member: get answers it, put sets it.
HRESULT BooleanProperty(ExcelCall& call, const uno::Reference<XPropertySet>& properties, const char* name) {
  // The get side needs a property that really holds a Boolean: get<bool> throws for an Any of
  // another type. Members whose meaning is the opposite of Calc's property, such as
  // PlotVisibleOnly, cannot use this helper because it passes the value on unchanged.
  const OUString property = OUString::createFromAscii(name);
  if (call.IsPut()) {
    properties->setPropertyValue(property, uno::Any(call.PutBool()));
    return S_OK;
  }
  call.AnswerBool(properties->getPropertyValue(property).get<bool>());
  return S_OK;
}

// Has to run before range checks such as "left < 0" or "width <= 0": a NaN makes every such
// comparison false and would slip through them into the conversion to hundredths of a millimetre.
// The number comes back unchanged, so the check can wrap the read.
double RequireFinite(double value, const char* what) {
  if (!std::isfinite(value)) throw ExcelFailure{std::string(what) + " must be a finite number"};
  return value;
}

// The chart's series in Excel's order: those of every chart type of the
// diagram, one after the other.
struct SeriesPlace {
  // Kept beside the series because removal goes through the container: removeDataSeries is a
  // method of the chart type that holds the series, and the code never asks a series for its
  // holder.
  uno::Reference<css::chart2::XDataSeriesContainer> container;
  uno::Reference<css::chart2::XDataSeries> series;
};

// Series numbers are positions in this list, counted from 1. With two series in the first chart
// type and one in the second, the last is number 3. A document without a diagram gives an empty
// list, so number checks against its size fail with a message instead of a null access.
std::vector<SeriesPlace> AllSeries(const uno::Reference<css::chart2::XChartDocument>& model) {
  std::vector<SeriesPlace> all;
  uno::Reference<css::chart2::XCoordinateSystemContainer> systems(model->getFirstDiagram(), uno::UNO_QUERY);
  if (!systems.is()) return all;
  for (const auto& system : systems->getCoordinateSystems()) {
    uno::Reference<css::chart2::XChartTypeContainer> types(system, uno::UNO_QUERY_THROW);
    for (const auto& type : types->getChartTypes()) {
      uno::Reference<css::chart2::XDataSeriesContainer> container(type, uno::UNO_QUERY_THROW);
      for (const auto& series : container->getDataSeries()) all.push_back({container, series});
    }
  }
  return all;
}

// Takes a target instead of the call, because ChartObjectsAdd uses it on a chart that is not yet
// the call's object. AllSeries returns a finished list, so taking series out of their containers
// does not disturb the loop over it.
void RemoveAllSeries(const ExcelTarget& chart) {
  uno::Reference<css::document::XEmbeddedObjectSupplier> embedded(chart.object, uno::UNO_QUERY_THROW);
  for (const SeriesPlace& place :
       AllSeries(uno::Reference<css::chart2::XChartDocument>(embedded->getEmbeddedObject(), uno::UNO_QUERY_THROW)))
    place.container->removeDataSeries(place.series);
}

// ---- chart objects ----------------------------------------------------------------------


constexpr sal_Int32 kMostCharts = 10000;  // on one sheet

// Excel's names for new charts: "Chart 1", "Chart 2", ... not yet used.
OUString NewChartName(const uno::Reference<css::table::XTableCharts>& charts) {
  // Starts one above the number of charts, then steps over names in use. With "Chart 1" and "Chart
  // 3" on the sheet the count is 2, "Chart 3" is taken, and the new chart becomes "Chart 4"; the
  // gap at 2 is not filled. A sheet that already has 10000 charts never enters the loop and gets
  // the failure.
  for (sal_Int32 number = charts->getElementNames().getLength() + 1; number <= kMostCharts; ++number) {
    const OUString name = "Chart " + OUString::number(number);
    if (!charts->hasByName(name)) return name;
  }
  throw ExcelFailure{"the sheet holds too many charts"};
}

// Builds the target that chart members expect: the sheet plus the table chart as object. getByName
// throws for an unknown name, so callers either test hasByName, take the name from the collection,
// or have just added the chart.
ExcelTarget ChartTarget(const uno::Reference<css::sheet::XSpreadsheet>& sheet, const OUString& name) {
  ExcelTarget target;
  target.sheet = sheet;
  target.object.set(ChartsOf(sheet)->getByName(name), uno::UNO_QUERY_THROW);
  return target;
}

// ChartObjects(Index): the collection without an index; one chart by its
// name or its number (from 1) with one.
HRESULT WorksheetChartObjects(ExcelCall& call) {
  const auto& sheet = call.object.Sheet();
  ExcelTarget target;
  target.sheet = sheet;
  // This test must come before arguments[0] is read, since the argument list may be empty when no
  // index is given.
  if (call.Omitted(0)) {
    call.AnswerObject("ChartObjects", std::move(target));
    return S_OK;
  }
  const auto charts = ChartsOf(sheet);
  const VARIANT& index = call.arguments[0];
  // The type of the argument decides, not its content: the text "2" is looked up as a chart name,
  // the number 2 as a position.
  if (index.vt == VT_BSTR) {
    const OUString name = ToOUString(call.Text(0));
    if (!charts->hasByName(name))
      throw ExcelFailure{"the sheet has no chart named \"" + Utf8Of(name) + "\""};
    call.AnswerObject("ChartObject", ChartTarget(sheet, name));
    return S_OK;
  }
  const long number = call.Long(0, 0);
  const auto names = charts->getElementNames();
  // The range is checked here because indexing a UNO sequence is not checked in itself. Numbers
  // follow the order of getElementNames, so number 1 is names[0].
  if (number < 1 || number > names.getLength())
    throw ExcelFailure{"the sheet has no chart number " + std::to_string(number)};
  call.AnswerObject("ChartObject", ChartTarget(sheet, names[number - 1]));
  return S_OK;
}

// Add(Left, Top, Width, Height) in points: an empty chart over that
// rectangle of the sheet.
HRESULT ChartObjectsAdd(ExcelCall& call) {
  // All reading and checking comes before addNewByName, so a refused call leaves the sheet without
  // a half-made chart. Left and Top may be left out and become 0; Width and Height also default to
  // 0, but the test for sizes above 0 then refuses them, which makes these two required.
  const auto& sheet = call.object.Sheet();
  const double left = RequireFinite(call.Double(0, 0), "a chart's left edge");
  const double top = RequireFinite(call.Double(1, 0), "a chart's top edge");
  const double width = RequireFinite(call.Double(2, 0), "a chart's width");
  const double height = RequireFinite(call.Double(3, 0), "a chart's height");
  if (left < 0 || top < 0) throw ExcelFailure{"a chart must lie on the sheet (left and top 0 or more)"};
  if (width <= 0 || height <= 0) throw ExcelFailure{"a chart's width and height must be above 0"};
  // Calc places charts in hundredths of a millimetre. 72 points are one inch, or 2540 units, so a
  // chart 144 points wide gets a width of about 5080. The rectangle takes x, y, width and height
  // in this order, not a second corner.
  const css::awt::Rectangle area(PointsToHundredthMm(left), PointsToHundredthMm(top), PointsToHundredthMm(width),
                                 PointsToHundredthMm(height));
  const auto charts = ChartsOf(sheet);
  const OUString name = NewChartName(charts);
  // Calc makes a chart's data set-up only for a chart of some cells: the
  // chart is made for the sheet's first cell and its series are removed,
  // so that it starts empty, as in Excel.
  const css::table::CellRangeAddress corner(
      uno::Reference<css::sheet::XCellRangeAddressable>(sheet, uno::UNO_QUERY_THROW)->getRangeAddress().Sheet, 0, 0, 0,
      0);
  // The two false flags say that the single cell is neither a column header nor a row header. Real
  // header flags are set later by ChartSetSourceData, together with the real ranges.
  charts->addNewByName(name, area, uno::Sequence<css::table::CellRangeAddress>(&corner, 1), false, false);
  // addNewByName returns nothing, so the new chart is looked up by the name just given to it. The
  // series must be removed before the target is moved into the answer.
  ExcelTarget target = ChartTarget(sheet, name);
  RemoveAllSeries(target);
  call.AnswerObject("ChartObject", std::move(target));
  return S_OK;
}

HRESULT ChartObjectsCount(ExcelCall& call) {
  call.AnswerLong(ChartsOf(call.object.Sheet())->getElementNames().getLength());
  return S_OK;
}

// A ChartObject and its Chart share one target and differ just in the type name given to
// AnswerObject, which selects the rows of kHandlers that apply. The first line refuses a target
// without a chart.
HRESULT ChartObjectChart(ExcelCall& call) {
  TableChart(call);
  call.AnswerObject("Chart", call.object.Target());
  return S_OK;
}

// Nothing is shown: selecting changes nothing a file keeps.
HRESULT Accepted(ExcelCall&) { return S_OK; }

// ---- chart types --------------------------------------------------------------------------

enum class Stacking : sal_Int8 { None, Stacked, Percent };
// Unused means that symbols play no part in the type: ApplyForm does not write the property and
// Fits does not compare it. None is a real setting that switches the symbols off, so the two must
// not be mixed up in the table.
enum class Marks : sal_Int8 { Unused, None, Shown };
// Here too Unused leaves the property alone. Straight and Smooth both draw lines and differ in the
// spline type. In the table the XYDiagram rows alone use a value other than Unused.
enum class Lines : sal_Int8 { Unused, None, Straight, Smooth };

// An Excel chart type as a diagram of Calc's chart interface.
struct ChartForm {
  // Serves three purposes: the key FormOf searches for, the answer when a chart's type is read,
  // and the number the book remembers for the chart.
  long excel;  // XlChartType
  // The service name without its common prefix, which ApplyForm and Fits put in front before they
  // compare or create a diagram.
  const char* diagram;
  // Bars that run sideways. Calc's property for this is called "Vertical", so a horizontal form
  // puts true there.
  bool horizontal;
  Stacking stacking;
  bool threeD;
  Marks marks;
  Lines lines;
};

// In reading back the first row that fits wins, so the plainer form of two
// types Calc cannot tell apart comes first (an exploded pie reads as a pie).
constexpr ChartForm kChartForms[] = {
    {51, "BarDiagram", false, Stacking::None, false, Marks::Unused, Lines::Unused},      // xlColumnClustered
    {52, "BarDiagram", false, Stacking::Stacked, false, Marks::Unused, Lines::Unused},   // xlColumnStacked
    {53, "BarDiagram", false, Stacking::Percent, false, Marks::Unused, Lines::Unused},   // xlColumnStacked100
    {54, "BarDiagram", false, Stacking::None, true, Marks::Unused, Lines::Unused},       // xl3DColumnClustered
    {55, "BarDiagram", false, Stacking::Stacked, true, Marks::Unused, Lines::Unused},    // xl3DColumnStacked
    {56, "BarDiagram", false, Stacking::Percent, true, Marks::Unused, Lines::Unused},    // xl3DColumnStacked100
    {57, "BarDiagram", true, Stacking::None, false, Marks::Unused, Lines::Unused},       // xlBarClustered
    {58, "BarDiagram", true, Stacking::Stacked, false, Marks::Unused, Lines::Unused},    // xlBarStacked
    {59, "BarDiagram", true, Stacking::Percent, false, Marks::Unused, Lines::Unused},    // xlBarStacked100
    {60, "BarDiagram", true, Stacking::None, true, Marks::Unused, Lines::Unused},        // xl3DBarClustered
    {61, "BarDiagram", true, Stacking::Stacked, true, Marks::Unused, Lines::Unused},     // xl3DBarStacked
    {62, "BarDiagram", true, Stacking::Percent, true, Marks::Unused, Lines::Unused},     // xl3DBarStacked100
    {4, "LineDiagram", false, Stacking::None, false, Marks::None, Lines::Unused},        // xlLine
    {63, "LineDiagram", false, Stacking::Stacked, false, Marks::None, Lines::Unused},    // xlLineStacked
    {64, "LineDiagram", false, Stacking::Percent, false, Marks::None, Lines::Unused},    // xlLineStacked100
    {65, "LineDiagram", false, Stacking::None, false, Marks::Shown, Lines::Unused},      // xlLineMarkers
    {66, "LineDiagram", false, Stacking::Stacked, false, Marks::Shown, Lines::Unused},   // xlLineMarkersStacked
    {67, "LineDiagram", false, Stacking::Percent, false, Marks::Shown, Lines::Unused},   // xlLineMarkersStacked100
    {5, "PieDiagram", false, Stacking::None, false, Marks::Unused, Lines::Unused},       // xlPie
    {69, "PieDiagram", false, Stacking::None, false, Marks::Unused, Lines::Unused},      // xlPieExploded
    {-4120, "DonutDiagram", false, Stacking::None, false, Marks::Unused, Lines::Unused}, // xlDoughnut
    {-4169, "XYDiagram", false, Stacking::None, false, Marks::Shown, Lines::None},       // xlXYScatter
    {74, "XYDiagram", false, Stacking::None, false, Marks::Shown, Lines::Straight},      // xlXYScatterLines
    {75, "XYDiagram", false, Stacking::None, false, Marks::None, Lines::Straight},       // ...LinesNoMarkers
    {72, "XYDiagram", false, Stacking::None, false, Marks::Shown, Lines::Smooth},        // xlXYScatterSmooth
    {73, "XYDiagram", false, Stacking::None, false, Marks::None, Lines::Smooth},         // ...SmoothNoMarkers
    {1, "AreaDiagram", false, Stacking::None, false, Marks::Unused, Lines::Unused},      // xlArea
    {76, "AreaDiagram", false, Stacking::Stacked, false, Marks::Unused, Lines::Unused},  // xlAreaStacked
    {77, "AreaDiagram", false, Stacking::Percent, false, Marks::Unused, Lines::Unused},  // xlAreaStacked100
    {-4151, "NetDiagram", false, Stacking::None, false, Marks::None, Lines::Unused},     // xlRadar
    {81, "NetDiagram", false, Stacking::None, false, Marks::Shown, Lines::Unused},       // xlRadarMarkers
    {82, "FilledNetDiagram", false, Stacking::None, false, Marks::Unused, Lines::Unused},  // xlRadarFilled
    {15, "BubbleDiagram", false, Stacking::None, false, Marks::Unused, Lines::Unused},   // xlBubble
};

// Returns a pointer into the constant table, valid for the whole run, or null for a number the
// table does not list. Callers with a number from outside have to test for null.
const ChartForm* FormOf(long excel) {
  for (const ChartForm& form : kChartForms)
    if (form.excel == excel) return &form;
  return nullptr;
}

// getDiagramType answers full service names and createInstance takes them, so both sides need this
// prefix before a row's short name.
constexpr char kDiagramPrefix[] = "com.sun.star.chart.";

// The kinds of diagram do not all have the same properties, and reading or setting an unknown one
// throws. The helpers below ask here first.
bool Has(const uno::Reference<XPropertySet>& properties, const char* name) {
  return properties->getPropertySetInfo()->hasPropertyByName(OUString::createFromAscii(name));
}

// A property the diagram lacks is skipped without an error. This lets ApplyForm write one fixed
// list of settings for all forms instead of a list for each diagram.
void PutIfThere(const uno::Reference<XPropertySet>& properties, const char* name, const uno::Any& value) {
  if (Has(properties, name)) properties->setPropertyValue(OUString::createFromAscii(name), value);
}

// A missing property reads as false. In Fits a diagram without such a flag therefore matches the
// rows that want it off and rejects the rows that want it on.
bool BoolIfThere(const uno::Reference<XPropertySet>& properties, const char* name) {
  return Has(properties, name) && properties->getPropertyValue(OUString::createFromAscii(name)).get<bool>();
}

// The book keeps the Excel type of each chart: new series (after
// SetSourceData) take it again, since Calc builds them from its defaults.
std::u16string ChartKey(ExcelCall& call) {
  // The line break keeps the two names apart: sheet "A1" with chart "2" and sheet "A" with chart
  // "12" would otherwise share the key "A12". Writer and reader of chartTypes both build the key
  // here, so its form may change only in this place.
  return SheetName(call.object.Sheet()) + u'\n' +
         ToU16(uno::Reference<css::container::XNamed>(TableChart(call), uno::UNO_QUERY_THROW)->getName());
}

void ApplyForm(ExcelCall& call, const ChartForm& form) {
  // Turns the chart into the given form: first the kind of diagram, then its flags, then the lines
  // of the series, and last the entry in the book. It is used both for a put of ChartType and
  // after new source data, so it must also work on a chart that already has the form.
  const auto document = ChartDocument(call);
  const OUString diagram = OUString::createFromAscii(kDiagramPrefix) + OUString::createFromAscii(form.diagram);
  // A diagram of the wanted kind is kept and just has its flags changed, for example from type 51
  // to 52, which are both a BarDiagram. A new one is made when the service name differs.
  if (document->getDiagram()->getDiagramType() != diagram) {
    // Diagrams are created by the chart document's own factory, not by the general service
    // manager, so they belong to this document.
    uno::Reference<css::lang::XMultiServiceFactory> factory(document, uno::UNO_QUERY_THROW);
    document->setDiagram(uno::Reference<css::chart::XDiagram>(factory->createInstance(diagram), uno::UNO_QUERY_THROW));
  }
  // Fetched after a possible setDiagram, so that the flags reach the diagram now in use and not
  // the one it replaced.
  const auto properties = PropertySet(document->getDiagram());
  PutIfThere(properties, "Vertical", uno::Any(form.horizontal));
  PutIfThere(properties, "Dim3D", uno::Any(form.threeD));
  // Both stacking flags are written each time, also when false. Going from a percent chart to a
  // plainly stacked one (53 to 52) needs Percent cleared as well as Stacked set.
  PutIfThere(properties, "Stacked", uno::Any(form.stacking == Stacking::Stacked));
  PutIfThere(properties, "Percent", uno::Any(form.stacking == Stacking::Percent));
  if (form.marks != Marks::Unused)
    PutIfThere(properties, "SymbolType",
               uno::Any(form.marks == Marks::Shown ? css::chart::ChartSymbolType::AUTO
                                                   : css::chart::ChartSymbolType::NONE));
  // For scatter forms the diagram gets the spline type and the line flag, and then each series
  // gets its own line style. Type -4169 ends with Lines false and LineStyle_NONE; type 72 ends
  // with spline type 1, Lines true and LineStyle_SOLID.
  if (form.lines != Lines::Unused) {
    PutIfThere(properties, "SplineType", uno::Any(sal_Int32(form.lines == Lines::Smooth ? 1 : 0)));
    PutIfThere(properties, "Lines", uno::Any(form.lines != Lines::None));
    // The diagram's flag does not reach the series: each is told.
    for (const SeriesPlace& place : AllSeries(uno::Reference<css::chart2::XChartDocument>(document, uno::UNO_QUERY_THROW)))
      PropertySet(place.series)->setPropertyValue(
          "LineStyle", uno::Any(form.lines == Lines::None ? css::drawing::LineStyle_NONE : css::drawing::LineStyle_SOLID));
  }
  // Written last, so an exception on the way leaves the book's earlier entry for this chart in
  // place. ChartSetSourceData reads the entry to give rebuilt series the same form again.
  call.object.Book().chartTypes[ChartKey(call)] = form.excel;
}

bool Fits(const ChartForm& form, const OUString& diagram, const uno::Reference<XPropertySet>& properties,
          const std::vector<SeriesPlace>& series) {
  // Fits rejects at the first difference, and ChartChartType takes the first row that passes. Each
  // setting ApplyForm writes should have its counterpart here, or a type that was put would read
  // back as another one.
  if (diagram != OUString::createFromAscii(kDiagramPrefix) + OUString::createFromAscii(form.diagram)) return false;
  if (BoolIfThere(properties, "Vertical") != form.horizontal) return false;
  if (BoolIfThere(properties, "Dim3D") != form.threeD) return false;
  // Percent is asked first, so a diagram that reports both flags counts as a percent chart.
  // Testing Stacked first would make type 53 read back as 52.
  const Stacking stacking = BoolIfThere(properties, "Percent")   ? Stacking::Percent
                            : BoolIfThere(properties, "Stacked") ? Stacking::Stacked
                                                                 : Stacking::None;
  if (stacking != form.stacking) return false;
  // When the diagram has no such property the row is not rejected for it, and the order of the
  // table decides. Any symbol other than NONE counts as shown, so a chart with a particular symbol
  // still matches the rows with markers.
  if (form.marks != Marks::Unused && Has(properties, "SymbolType")) {
    const bool shown = AnyToInt(properties->getPropertyValue("SymbolType")) != css::chart::ChartSymbolType::NONE;
    if (shown != (form.marks == Marks::Shown)) return false;
  }
  // Line visibility is read from the first series, since ApplyForm writes it to the series too;
  // the diagram's own flag is used while there are none. A chart whose series differ is judged by
  // its first one.
  if (form.lines != Lines::Unused && Has(properties, "Lines")) {
    const bool lines = series.empty() ? BoolIfThere(properties, "Lines")
                                      : PropertySet(series.front().series)->getPropertyValue("LineStyle").get<css::drawing::LineStyle>() !=
                                            css::drawing::LineStyle_NONE;
    // Any spline type except 0 counts as smooth, though ApplyForm itself writes just 0 or 1. A
    // scatter chart with lines, spline type 1 and no symbols gives Smooth here, fails row 72 on
    // its markers and is read as 73.
    const bool smooth = Has(properties, "SplineType") && AnyToInt(properties->getPropertyValue("SplineType")) != 0;
    const Lines seen = !lines ? Lines::None : smooth ? Lines::Smooth : Lines::Straight;
    if (seen != form.lines) return false;
  }
  return true;
}

// A put looks the number up before touching the chart, so an unknown type changes nothing. A get
// works from the diagram as it stands and not from the number kept in the book, so it also answers
// for charts that came with a loaded file.
HRESULT ChartChartType(ExcelCall& call) {
  if (call.IsPut()) {
    const long type = call.PutLong();
    const ChartForm* form = FormOf(type);
    if (form == nullptr) throw ExcelFailure{"the chart type " + std::to_string(type) + " is not one Calc can draw"};
    ApplyForm(call, *form);
    return S_OK;
  }
  const auto diagram = ChartDocument(call)->getDiagram();
  const OUString type = diagram->getDiagramType();
  const auto properties = PropertySet(diagram);
  // Collected once and passed to each Fits call, because walking the coordinate systems again for
  // each row of the table would repeat the same calls.
  const auto series = AllSeries(ChartModel(call));
  for (const ChartForm& form : kChartForms)
    if (Fits(form, type, properties, series)) {
      call.AnswerLong(form.excel);
      return S_OK;
    }
  // Reached by a kind of diagram the table does not list, and by a combination no row has, such as
  // a scatter chart with neither symbols nor lines.
  throw ExcelFailure{"the chart's type \"" + Utf8Of(type) + "\" has no Excel chart type"};
}

// ---- source data ------------------------------------------------------------------------

constexpr long kPlotByRows = 1;     // xlRows
// Also the default of ChartSetSourceData when the data has at least as many rows as columns.
constexpr long kPlotByColumns = 2;  // xlColumns

// The range object of a call's argument, of the same workbook.
const ExcelObject& RangeArgument(ExcelCall& call, size_t index) {
  const VARIANT& value = call.arguments.size() > index ? call.arguments[index] : call.arguments.front();
  // The cast gives null for an object of another server and for an empty pointer, so these end in
  // the same type mismatch as a number or a text. Books are compared by their shared object, not
  // by name.
  const auto* range = value.vt == VT_DISPATCH ? dynamic_cast<const ExcelObject*>(value.pdispVal) : nullptr;
  if (range == nullptr || range->Type() != "Range") throw ExcelFailure{"a range of cells is needed", DISP_E_TYPEMISMATCH};
  if (range->SharedBook() != call.object.SharedBook())
    throw ExcelFailure{"the range belongs to another workbook than the chart"};
  range->Sheet();
  return *range;
}

// The block cut to the sheet's used area (a whole column is the part that
// holds data); nothing when no cell of it holds any.
std::optional<CellBlock> DataPart(const uno::Reference<css::sheet::XSpreadsheet>& sheet, const CellBlock& block) {
  // A cursor made from a sheet starts on the whole sheet. The first move puts it on the start of
  // the used area; the second, with true, stretches it to the end, so its address then covers the
  // used area.
  uno::Reference<css::sheet::XUsedAreaCursor> cursor(sheet->createCursor(), uno::UNO_QUERY_THROW);
  cursor->gotoStartOfUsedArea(false);
  cursor->gotoEndOfUsedArea(true);
  const auto used = uno::Reference<css::sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)->getRangeAddress();
  // The overlap of block and used area, with rows and columns counted from 0. For columns A to C
  // in full and a used area of A1:D20, the rows shrink to 0 to 19 and the columns stay 0 to 2.
  CellBlock part{std::max(block.firstRow, used.StartRow), std::max(block.firstColumn, used.StartColumn),
                 std::min(block.lastRow, used.EndRow), std::min(block.lastColumn, used.EndColumn)};
  // Without an overlap the limits cross: column F (5) against used columns 0 to 3 gives a first
  // column of 5 and a last of 3. This has to be caught before getCellRangeByPosition, which throws
  // for such a range.
  if (part.firstRow > part.lastRow || part.firstColumn > part.lastColumn) return std::nullopt;
  const auto range = sheet->getCellRangeByPosition(part.firstColumn, part.firstRow, part.lastColumn, part.lastRow);
  // Just numbers, texts, formulas and dates count as data; cells that merely carry formatting do
  // not. The result decides between something and nothing: the part is returned whole and is not
  // trimmed to the filled cells.
  const auto filled = uno::Reference<css::sheet::XCellRangesQuery>(range, uno::UNO_QUERY_THROW)
                          ->queryContentCells(css::sheet::CellFlags::VALUE | css::sheet::CellFlags::STRING |
                                              css::sheet::CellFlags::FORMULA | css::sheet::CellFlags::DATETIME);
  if (filled->getCount() == 0) return std::nullopt;
  return part;
}

bool HoldsText(const uno::Reference<css::sheet::XSpreadsheet>& sheet, sal_Int32 firstRow, sal_Int32 firstColumn,
               sal_Int32 lastRow, sal_Int32 lastColumn) {
  // Lets FindLabels ask for the cells beyond the corner without checking the shape first. In a
  // block of one column, "first column plus one" lies past the last column and the answer is
  // simply no.
  if (firstRow > lastRow || firstColumn > lastColumn) return false;
  const auto range = sheet->getCellRangeByPosition(firstColumn, firstRow, lastColumn, lastRow);
  for (const auto& row : uno::Reference<css::sheet::XCellRangeData>(range, uno::UNO_QUERY_THROW)->getDataArray())
    for (const uno::Any& value : row) {
      // The data array gives a cell as a number or a text, and an empty cell as an empty text. The
      // extraction fails for numbers, and the second test keeps empty cells from counting as
      // labels. A formula is judged by its result.
      OUString text;
      if ((value >>= text) && !text.isEmpty()) return true;
    }
  return false;
}

// A block in Calc's own notation: $'Data'.$A$1:$C$5.
std::u16string CalcReference(const uno::Reference<css::sheet::XSpreadsheet>& sheet, const CellBlock& block) {
  // Apostrophes inside the sheet name are doubled so that they do not end the quoted name: a sheet
  // O'Neil becomes $'O''Neil'. in front of the cells. ReferenceOf does the same for Excel's
  // notation, which has an exclamation mark where Calc has the dot.
  std::u16string reference = u"$'";
  for (char16_t c : SheetName(sheet)) {
    if (c == u'\'') reference += u'\'';
    reference += c;
  }
  const std::u16string cells = BlockName(block, true);
  const auto colon = cells.find(u':');
  if (colon == std::u16string::npos) return reference + u"'." + cells;
  return reference + u"'." + cells.substr(0, colon) + u":" + cells.substr(colon + 1);
}

// Labels as Excel finds them: a first row (column) with a text beyond the
// corner names the series (categories); an empty corner makes both labels.
struct Labels {
  // Labels across the top of the block. They name the series when the data runs down the columns,
  // and are the categories when it runs along the rows.
  bool firstRow;
  // Labels down the left side, with the roles swapped: categories when plotted by columns, series
  // names when plotted by rows.
  bool firstColumn;
};

// Take A1:C4 with A1 empty, texts in B1 and C1, and years as numbers in A2:A4. The first row has
// text, the first column has none; the empty corner then makes both true, so the years become
// categories instead of a series of their own.
Labels FindLabels(const uno::Reference<css::sheet::XSpreadsheet>& sheet, const CellBlock& block) {
  Labels labels{false, false};
  // A block of one row has no room for labels above data, so its row stays data. The corner cell
  // is left out of the search, since a text there says nothing about either side.
  if (block.Rows() > 1)
    labels.firstRow = HoldsText(sheet, block.firstRow, block.firstColumn + 1, block.firstRow, block.lastColumn);
  if (block.Columns() > 1)
    labels.firstColumn = HoldsText(sheet, block.firstRow + 1, block.firstColumn, block.lastRow, block.firstColumn);
  // The corner must hold no text and also be of the empty type. A number or a formula whose result
  // is an empty text does not count as an empty corner.
  const bool emptyCorner =
      !HoldsText(sheet, block.firstRow, block.firstColumn, block.firstRow, block.firstColumn) &&
      sheet->getCellByPosition(block.firstColumn, block.firstRow)->getType() == css::table::CellContentType_EMPTY;
  // At least one side must already have been found. A block of plain numbers with an empty corner
  // keeps both flags false, and its first row and column stay data.
  if (emptyCorner && block.Rows() > 1 && block.Columns() > 1 && (labels.firstRow || labels.firstColumn))
    labels.firstRow = labels.firstColumn = true;
  return labels;
}

// SetSourceData(Source, PlotBy): the chart's data becomes the range, its
// series running down the columns (2) or along the rows (1); without
// PlotBy, along the longer side, as in Excel.
HRESULT ChartSetSourceData(ExcelCall& call) {
  const auto chart = TableChart(call);
  const ExcelObject& range = RangeArgument(call, 0);
  const auto& sheet = range.Sheet();
  // The labels, the default direction and the ranges are all worked out on this part, not on the
  // range as given. A source of whole columns would otherwise count as far longer than wide and
  // reach over empty rows.
  const auto part = DataPart(sheet, range.Target().block);
  if (!part)
    throw ExcelFailure{"the chart's source range " + Utf8Of(BlockName(range.Target().block)) + " holds no data"};
  // The comparison counts label cells too. Five rows by three columns plot by columns, three by
  // five by rows, and a square block such as four by four by columns because of the "or equal".
  long plotBy = call.Long(1, part->Rows() >= part->Columns() ? kPlotByColumns : kPlotByRows);
  if (plotBy != kPlotByRows && plotBy != kPlotByColumns)
    throw ExcelFailure{"PlotBy must be 1 (rows) or 2 (columns)"};
  // The same two flags are used in two ways below. The data arguments need them by role, so they
  // swap with the direction; the table chart needs them by place, so there they do not.
  const Labels labels = FindLabels(sheet, *part);
  const bool byRows = plotBy == kPlotByRows;
  // What Calc itself does for a chart of a cell range: the chart's data
  // arguments, then the table chart's ranges, which keep the chart up to
  // date when the cells change.
  uno::Reference<css::chart2::data::XDataReceiver> receiver(ChartModel(call), uno::UNO_QUERY_THROW);
  // Plotted by columns, the first column gives the categories and the first row the series names;
  // plotted by rows it is the other way round. For a block with labels in its first row alone and
  // columns as direction, HasCategories is false and FirstCellAsLabel true.
  receiver->setArguments(Properties(
      {{"CellRangeRepresentation", uno::Any(ToOUString(CalcReference(sheet, *part)))},
       {"DataRowSource", uno::Any(byRows ? css::chart::ChartDataRowSource_ROWS : css::chart::ChartDataRowSource_COLUMNS)},
       {"HasCategories", uno::Any(byRows ? labels.firstRow : labels.firstColumn)},
       {"FirstCellAsLabel", uno::Any(byRows ? labels.firstColumn : labels.firstRow)}}));
  // Needed just for the sheet's index, which a CellBlock does not carry. Rows and columns of the
  // address come from the cut part, so that it matches the reference in the arguments above.
  const auto whole = uno::Reference<css::sheet::XCellRangeAddressable>(range.Range(), uno::UNO_QUERY_THROW)->getRangeAddress();
  const css::table::CellRangeAddress address(whole.Sheet, part->firstColumn, part->firstRow, part->lastColumn,
                                             part->lastRow);
  // Column headers stand in the first row and row headers in the first column, whatever the
  // plotting direction is.
  chart->setHasColumnHeaders(labels.firstRow);
  chart->setHasRowHeaders(labels.firstColumn);
  chart->setRanges(uno::Sequence<css::table::CellRangeAddress>(&address, 1));
  const auto& types = call.object.Book().chartTypes;
  // Comes after the ranges are set, since the new series are what the form must reach. A chart
  // without an entry, whose type was never put through ChartType, keeps what Calc gave it. FormOf
  // finds the number because ApplyForm stores numbers of table rows.
  if (const auto type = types.find(ChartKey(call)); type != types.end()) ApplyForm(call, *FormOf(type->second));
  return S_OK;
}

// PlotVisibleOnly: Calc's diagram leaves hidden cells out unless told.
HRESULT ChartPlotVisibleOnly(ExcelCall& call) {
  // Excel's member says "visible cells only" and Calc's property says "hidden cells too", so the
  // value is negated both on the way in and on the way out. The property is taken from the diagram
  // of the chart2 model.
  const auto diagram = PropertySet(ChartModel(call)->getFirstDiagram());
  if (call.IsPut()) {
    diagram->setPropertyValue("IncludeHiddenCells", uno::Any(!call.PutBool()));
    return S_OK;
  }
  call.AnswerBool(!diagram->getPropertyValue("IncludeHiddenCells").get<bool>());
  return S_OK;
}

// ---- titles and legend ------------------------------------------------------------------

HRESULT ChartHasTitle(ExcelCall& call) { return BooleanProperty(call, DocumentProperties(call), "HasMainTitle"); }

HRESULT ChartChartTitle(ExcelCall& call) {
  TableChart(call);
  call.AnswerObject("ChartTitle", call.object.Target());
  return S_OK;
}

// A title's text; putting one shows the title (`shown` is its flag).
HRESULT TitleText(ExcelCall& call, const OUString& shown, const uno::Reference<XPropertySet>& flags,
                  const std::function<uno::Reference<XPropertySet>()>& title) {
  // The title comes as a function so that it is fetched after its flag was put to true, when the
  // document has a title to give. A put shows the title even for an empty text; a get leaves the
  // flag alone.
  if (call.IsPut()) {
    flags->setPropertyValue(shown, uno::Any(true));
    title()->setPropertyValue("String", uno::Any(ToOUString(call.PutText())));
    return S_OK;
  }
  call.AnswerText(ToU16(title()->getPropertyValue("String").get<OUString>()));
  return S_OK;
}

// The lambda holds the document by reference, which works because TitleText calls it before this
// function returns.
HRESULT ChartTitleText(ExcelCall& call) {
  const auto document = ChartDocument(call);
  return TitleText(call, "HasMainTitle", PropertySet(document), [&] { return PropertySet(document->getTitle()); });
}

HRESULT ChartHasLegend(ExcelCall& call) { return BooleanProperty(call, DocumentProperties(call), "HasLegend"); }

HRESULT ChartLegend(ExcelCall& call) {
  TableChart(call);
  call.AnswerObject("Legend", call.object.Target());
  return S_OK;
}

// XlLegendPosition against Calc's legend positions; Excel's corner (top
// right) has no Calc place and goes to the right.
struct LegendPlace {
  long excel;
  css::chart::ChartLegendPosition calc;
};
// The order matters when reading: two rows share RIGHT and the first one found answers. Putting 2,
// the corner, places the legend at the right, and a later get answers -4152.
constexpr LegendPlace kLegendPlaces[] = {
    {-4152, css::chart::ChartLegendPosition_RIGHT},  {-4107, css::chart::ChartLegendPosition_BOTTOM},
    {-4131, css::chart::ChartLegendPosition_LEFT},   {-4160, css::chart::ChartLegendPosition_TOP},
    {2, css::chart::ChartLegendPosition_RIGHT},
};

HRESULT LegendPosition(ExcelCall& call) {
  const auto legend = PropertySet(ChartDocument(call)->getLegend());
  if (call.IsPut()) {
    const long position = call.PutLong();
    for (const LegendPlace& place : kLegendPlaces)
      if (place.excel == position) {
        legend->setPropertyValue("Alignment", uno::Any(place.calc));
        return S_OK;
      }
    throw ExcelFailure{"the legend position " + std::to_string(position) + " is not one Calc has"};
  }
  const auto calc = legend->getPropertyValue("Alignment").get<css::chart::ChartLegendPosition>();
  for (const LegendPlace& place : kLegendPlaces)
    if (place.calc == calc) {
      call.AnswerLong(place.excel);
      return S_OK;
    }
  // A position of Calc that no row has, such as none at all, is answered as Excel's right.
  call.AnswerLong(-4152);
  return S_OK;
}

// Deleting just clears the flag. The Legend target stays usable, and putting HasLegend to True
// shows the legend again.
HRESULT LegendDelete(ExcelCall& call) {
  DocumentProperties(call)->setPropertyValue("HasLegend", uno::Any(false));
  return S_OK;
}

// ---- data labels ----------------------------------------------------------------------------

// ApplyDataLabels(Type, LegendKey, AutoText, HasLeaderLines[, ShowSeriesName,
// ShowCategoryName, ShowValue, ShowPercentage, ShowBubbleSize, Separator]):
// the labels of every series; the Show flags given override what the type
// shows, as in Excel.
enum DataLabelArgument : size_t { kLabelType, kLegendKey, kShowCategoryName = 5, kShowValue, kShowPercentage };

// The caption is a set of bits, so label and percent together are TEXT | PERCENT. Types 2 and 6
// both give VALUE. An unknown type throws before the diagram is touched.
sal_Int32 CaptionOfType(long type) {
  using namespace css::chart::ChartDataCaption;
  switch (type) {
    case -4142: return NONE;           // xlDataLabelsShowNone
    case 2: return VALUE;              // xlDataLabelsShowValue
    case 3: return PERCENT;            // xlDataLabelsShowPercent
    case 4: return TEXT;               // xlDataLabelsShowLabel
    case 5: return TEXT | PERCENT;     // xlDataLabelsShowLabelAndPercent
    case 6: return VALUE;              // xlDataLabelsShowBubbleSizes
    default: throw ExcelFailure{"the data label type " + std::to_string(type) + " is not one of Excel's"};
  }
}

// An argument has three states: left out keeps what the type chose, True adds the bit, False takes
// it away. Reading an omitted argument as False would wipe out the type's own choice.
sal_Int32 WithFlag(sal_Int32 caption, sal_Int32 flag, const ExcelCall& call, size_t index) {
  if (call.Omitted(index)) return caption;
  return call.Bool(index, false) ? caption | flag : caption & ~flag;
}

HRESULT ChartApplyDataLabels(ExcelCall& call) {
  using namespace css::chart::ChartDataCaption;
  // Type 2 with ShowValue False and ShowPercentage True starts as VALUE, loses that bit and gains
  // PERCENT, so just percentages are shown. Without a type the labels start as values.
  sal_Int32 caption = CaptionOfType(call.Long(kLabelType, 2));
  // The type for "no labels" wins over the flags: with -4142 a ShowValue of True is not looked at
  // and the caption stays NONE.
  if (caption != NONE) {
    caption = WithFlag(caption, SYMBOL, call, kLegendKey);
    caption = WithFlag(caption, TEXT, call, kShowCategoryName);
    caption = WithFlag(caption, VALUE, call, kShowValue);
    caption = WithFlag(caption, PERCENT, call, kShowPercentage);
  }
  DiagramProperties(call)->setPropertyValue("DataCaption", uno::Any(caption));
  return S_OK;
}

// Calc 7.4 charts have no data table: "no table" is what they show.
HRESULT ChartHasDataTable(ExcelCall& call) {
  TableChart(call);
  if (!call.IsPut()) {
    call.AnswerBool(false);
    return S_OK;
  }
  // Putting False asks for what is already the case and succeeds, so a host that switches the
  // table off as a routine step is not stopped.
  if (call.PutBool()) throw ExcelFailure{"charts on the office engine cannot show a data table"};
  return S_OK;
}

// ---- axes ---------------------------------------------------------------------------------

constexpr long kCategoryAxis = 1;  // xlCategory
// The default axis type of Axes and HasAxis when the first argument is left out.
constexpr long kValueAxis = 2;     // xlValue
constexpr long kPrimaryGroup = 1;  // xlPrimary
constexpr long kSecondaryGroup = 2;

struct AxisChoice {
  sal_Int32 dimension;  // 0 the category (x) axis, 1 the value (y) axis
  bool secondary;
};

// The one place where Excel's axis numbers become Calc's, which count dimensions from 0: type 2
// with group 2 gives dimension 1 and secondary true. Other values, such as 3 for a depth axis, are
// refused here before they could be taken for one of the two axes.
AxisChoice ChooseAxis(long type, long group) {
  if (type != kCategoryAxis && type != kValueAxis)
    throw ExcelFailure{"the axis type " + std::to_string(type) + " is not one a Calc chart has (1 or 2)"};
  if (group != kPrimaryGroup && group != kSecondaryGroup)
    throw ExcelFailure{"the axis group " + std::to_string(group) + " is not 1 (primary) or 2 (secondary)"};
  return {type == kValueAxis ? 1 : 0, group == kSecondaryGroup};
}

// Reads the two numbers that ChartAxes stored in the target. An AxisTitle carries the target of
// its axis, so this serves both types.
AxisChoice AxisOf(ExcelCall& call) { return ChooseAxis(call.object.Target().first, call.object.Target().second); }

// The diagram's flag of an axis part: "HasXAxis", "HasSecondaryYAxisTitle".
OUString AxisFlag(const AxisChoice& axis, const char* part) {
  // The property name is put together from its pieces: a primary value axis with "HelpGrid" gives
  // "HasYAxisHelpGrid". An empty part gives the flag of the axis itself, as ChartHasAxis needs it.
  return OUString::createFromAscii(axis.secondary ? "HasSecondary" : "Has") + (axis.dimension == 0 ? "X" : "Y") +
         "Axis" + OUString::createFromAscii(part);
}

uno::Reference<css::chart::XAxis> CalcAxis(ExcelCall& call, const AxisChoice& axis) {
  uno::Reference<css::chart::XAxisSupplier> supplier(ChartDocument(call)->getDiagram(), uno::UNO_QUERY_THROW);
  uno::Reference<css::chart::XAxis> found =
      axis.secondary ? supplier->getSecondaryAxis(axis.dimension) : supplier->getAxis(axis.dimension);
  // Having an Axis object does not prove that the chart has the axis: ChartAxes checks the numbers
  // alone. A chart without it is noticed here, when a member first needs the axis.
  if (!found.is()) throw ExcelFailure{"the chart has no such axis"};
  return found;
}

uno::Reference<XPropertySet> AxisProperties(ExcelCall& call) { return PropertySet(CalcAxis(call, AxisOf(call))); }

HRESULT ChartAxes(ExcelCall& call) {
  TableChart(call);
  const long type = call.Long(0, kValueAxis);
  const long group = call.Long(1, kPrimaryGroup);
  // Called for its check; the result is dropped because the target keeps Excel's numbers, which
  // AxisOf converts again later.
  ChooseAxis(type, group);
  // A copy of the chart's target with the two numbers added. Sheet and table chart stay in it, so
  // the axis members can still reach the chart document.
  ExcelTarget target = call.object.Target();
  target.first = type;
  target.second = group;
  call.AnswerObject("Axis", std::move(target));
  return S_OK;
}

// HasAxis(Index1, Index2) = shown.
HRESULT ChartHasAxis(ExcelCall& call) {
  // On a put the assigned value stands last among the arguments. HasAxis(1) = True arrives as two
  // arguments, and the second is the value, not a group; with fewer than three the group is
  // therefore taken as primary. HasAxis(1, 2) = True has three, and then the group is read.
  const AxisChoice axis = ChooseAxis(call.Long(0, kValueAxis), call.IsPut() && call.arguments.size() < 3
                                                                     ? kPrimaryGroup
                                                                     : call.Long(1, kPrimaryGroup));
  const auto diagram = DiagramProperties(call);
  const OUString flag = AxisFlag(axis, "");
  if (call.IsPut()) {
    diagram->setPropertyValue(flag, uno::Any(call.PutBool()));
    return S_OK;
  }
  call.AnswerBool(diagram->getPropertyValue(flag).get<bool>());
  return S_OK;
}

HRESULT AxisFlagMember(ExcelCall& call, const char* part) {
  const AxisChoice axis = AxisOf(call);
  const auto diagram = DiagramProperties(call);
  const OUString flag = AxisFlag(axis, part);
  // The name is tested first because a secondary axis has no grid properties and Calc would throw
  // its own exception for them. Title flags exist for both groups, so in practice this concerns
  // the two gridline members.
  if (!diagram->getPropertySetInfo()->hasPropertyByName(flag))
    throw ExcelFailure{"a secondary axis of a Calc chart has no grid lines"};
  if (call.IsPut()) {
    diagram->setPropertyValue(flag, uno::Any(call.PutBool()));
    return S_OK;
  }
  call.AnswerBool(diagram->getPropertyValue(flag).get<bool>());
  return S_OK;
}

HRESULT AxisHasTitle(ExcelCall& call) { return AxisFlagMember(call, "Title"); }
HRESULT AxisHasMajorGridlines(ExcelCall& call) { return AxisFlagMember(call, "Grid"); }
// Calc calls the minor grid the help grid; "Grid" without the prefix is the major one.
HRESULT AxisHasMinorGridlines(ExcelCall& call) { return AxisFlagMember(call, "HelpGrid"); }

HRESULT AxisAxisTitle(ExcelCall& call) {
  // Refuses a target whose axis numbers are not valid. The title itself is looked up later, when
  // its text is read or put.
  AxisOf(call);
  call.AnswerObject("AxisTitle", call.object.Target());
  return S_OK;
}

HRESULT AxisTitleText(ExcelCall& call) {
  const AxisChoice axis = AxisOf(call);
  // Passes the title flag of this very axis, for example "HasSecondaryYAxisTitle", so that putting
  // a text shows this title and no other.
  return TitleText(call, AxisFlag(axis, "Title"), DiagramProperties(call), [&] { return CalcAxis(call, axis)->getAxisTitle(); });
}

// A scale number of the axis (Max, Min, StepMain): setting it turns its
// automatic flag off, as in Excel.
HRESULT AxisScale(ExcelCall& call, const char* value, const char* automatic) {
  const auto axis = AxisProperties(call);
  if (!call.IsPut()) {
    call.AnswerDouble(axis->getPropertyValue(OUString::createFromAscii(value)).get<double>());
    return S_OK;
  }
  // The number is checked before the automatic flag is touched, so a refused value leaves the axis
  // scaling itself. The flag goes off before the value is written, so that the fixed number is
  // what holds.
  const double number = RequireFinite(call.PutDouble(), "an axis scale");
  axis->setPropertyValue(OUString::createFromAscii(automatic), uno::Any(false));
  axis->setPropertyValue(OUString::createFromAscii(value), uno::Any(number));
  return S_OK;
}

HRESULT AxisMaximumScale(ExcelCall& call) { return AxisScale(call, "Max", "AutoMax"); }
HRESULT AxisMinimumScale(ExcelCall& call) { return AxisScale(call, "Min", "AutoMin"); }

HRESULT AxisMajorUnit(ExcelCall& call) {
  // Written as "not above 0" so that a NaN is refused too; "0 or less" would let it pass. An
  // infinite unit passes this line and is refused by the finite check in AxisScale.
  if (call.IsPut() && !(call.PutDouble() > 0)) throw ExcelFailure{"an axis' major unit must be above 0"};
  return AxisScale(call, "StepMain", "AutoStepMain");
}

// The way back from a fixed scale: AxisScale turns this flag off, and putting True here hands the
// upper end back to Calc.
HRESULT AxisMaximumScaleIsAuto(ExcelCall& call) { return BooleanProperty(call, AxisProperties(call), "AutoMax"); }
HRESULT AxisMinimumScaleIsAuto(ExcelCall& call) { return BooleanProperty(call, AxisProperties(call), "AutoMin"); }
HRESULT AxisReversePlotOrder(ExcelCall& call) {
  return BooleanProperty(call, AxisProperties(call), "ReverseDirection");
}

// ---- plot area ------------------------------------------------------------------------------

HRESULT ChartPlotArea(ExcelCall& call) {
  TableChart(call);
  call.AnswerObject("PlotArea", call.object.Target());
  return S_OK;
}

// The plot area's fill is the diagram's wall.
HRESULT PlotAreaInterior(ExcelCall& call) {
  // The wall takes the place of the chart in the answered target, while the sheet stays. Such a
  // target no longer leads to the chart: TableChart would refuse it.
  uno::Reference<css::chart::X3DDisplay> display(ChartDocument(call)->getDiagram(), uno::UNO_QUERY_THROW);
  ExcelTarget target = call.object.Target();
  target.object = display->getWall();
  call.AnswerObject("Interior", std::move(target));
  return S_OK;
}

// ---- chart area -----------------------------------------------------------------------------

HRESULT ChartChartArea(ExcelCall& call) {
  TableChart(call);
  call.AnswerObject("ChartArea", call.object.Target());
  return S_OK;
}

// Excel's chart area font is the font of every text of the chart; a Calc
// chart gives each text its own: the main title, the legend, the axes and
// their titles.  This property set stands for all of them: a put reaches
// every part that has the property, a get answers the first part's.
class ChartTexts : public cppu::WeakImplHelper1<XPropertySet> {
 public:
  // The list must have at least one part, because the getters use the first without asking.
  // ChartAreaFont makes sure of this before it creates the object.
  explicit ChartTexts(std::vector<uno::Reference<XPropertySet>> parts) : m_parts(std::move(parts)) {}

  // Describes the first part alone. Code that asks whether a property exists gets that part's
  // answer, even if a later part differs.
  uno::Reference<css::beans::XPropertySetInfo> SAL_CALL getPropertySetInfo() override {
    return m_parts.front()->getPropertySetInfo();
  }
  // Each part is asked by itself, so a property that some texts lack is set on the others and
  // passed over without an error where it is missing.
  void SAL_CALL setPropertyValue(const OUString& name, const uno::Any& value) override {
    for (const auto& part : m_parts)
      if (part->getPropertySetInfo()->hasPropertyByName(name)) part->setPropertyValue(name, value);
  }
  uno::Any SAL_CALL getPropertyValue(const OUString& name) override { return m_parts.front()->getPropertyValue(name); }
  // Listeners are accepted and never called: the change and veto methods here do nothing. They
  // exist because the interface requires them.
  void SAL_CALL addPropertyChangeListener(const OUString&,
                                          const uno::Reference<css::beans::XPropertyChangeListener>&) override {}
  void SAL_CALL removePropertyChangeListener(const OUString&,
                                             const uno::Reference<css::beans::XPropertyChangeListener>&) override {}
  void SAL_CALL addVetoableChangeListener(const OUString&,
                                         const uno::Reference<css::beans::XVetoableChangeListener>&) override {}
  void SAL_CALL removeVetoableChangeListener(const OUString&,
                                            const uno::Reference<css::beans::XVetoableChangeListener>&) override {}

 private:
  // These references keep the parts alive for as long as the Font object is in use.
  std::vector<uno::Reference<XPropertySet>> m_parts;
};

HRESULT ChartAreaFont(ExcelCall& call) {
  const auto document = ChartDocument(call);
  std::vector<uno::Reference<XPropertySet>> parts;
  // Takes any part, also an empty reference, and keeps it when it has a character height, the sign
  // of a part that shows text. The order of the calls below matters: the first part kept is the
  // one a get answers from, so the legend comes before the title.
  auto add = [&](const uno::Reference<uno::XInterface>& part) {
    uno::Reference<XPropertySet> properties(part, uno::UNO_QUERY);
    if (properties.is() && properties->getPropertySetInfo()->hasPropertyByName("CharHeight")) parts.push_back(properties);
  };
  add(document->getLegend());
  add(document->getTitle());
  // A diagram that offers no axes is skipped instead of failing, so such a chart still has a font
  // through its legend or title. The loop takes the primary axes of both dimensions; secondary
  // ones are not among the parts.
  if (uno::Reference<css::chart::XAxisSupplier> axes(document->getDiagram(), uno::UNO_QUERY); axes.is())
    for (sal_Int32 dimension : {0, 1})
      if (const auto axis = axes->getAxis(dimension); axis.is()) {
        add(axis);
        add(axis->getAxisTitle());
      }
  if (parts.empty()) throw ExcelFailure{"the chart has no texts"};
  ExcelTarget target = call.object.Target();
  // The class reaches XInterface through more than one base, so the cast names the one to use. The
  // new object starts without an owner, and the reference in the target takes hold of it at once.
  target.object = static_cast<cppu::OWeakObject*>(new ChartTexts(std::move(parts)));
  call.AnswerObject("Font", std::move(target));
  return S_OK;
}

// ---- series ---------------------------------------------------------------------------------

std::u16string LabelText(const uno::Reference<css::chart2::data::XLabeledDataSequence>& labeled);

// The sequence of a series that holds its values (Y, or the sizes of a
// bubble chart): the last one that is no X values.
uno::Reference<css::chart2::data::XLabeledDataSequence> MainSequence(
    const uno::Reference<css::chart2::XDataSeries>& series) {
  const auto sequences = uno::Reference<css::chart2::data::XDataSource>(series, uno::UNO_QUERY_THROW)->getDataSequences();
  uno::Reference<css::chart2::data::XLabeledDataSequence> main;
  // A sequence with the role "values-y" ends the search at once. Otherwise the last one whose role
  // is not "values-x" is kept. A labeled sequence may have no values, so that is tested before its
  // role is read.
  for (const auto& labeled : sequences) {
    const auto values = labeled->getValues();
    if (values.is() && PropertySet(values)->getPropertyValue("Role").get<OUString>() == "values-y") return labeled;
    if (values.is() && PropertySet(values)->getPropertyValue("Role").get<OUString>() != "values-x") main = labeled;
  }
  if (!main.is()) throw ExcelFailure{"the series has no values"};
  return main;
}

// A text is compared exactly, with case, against the label of each series, and the first match
// wins when names repeat. The answer is a number in both cases, since a target stores the
// position.
long SeriesNumber(ExcelCall& call, const std::vector<SeriesPlace>& all) {
  const VARIANT& index = call.arguments.front();
  if (index.vt == VT_BSTR) {
    const std::u16string name = call.Text(0);
    for (size_t i = 0; i < all.size(); ++i)
      if (LabelText(MainSequence(all[i].series)) == name) return static_cast<long>(i + 1);
    throw ExcelFailure{"the chart has no series named \"" + Utf8Of(name) + "\""};
  }
  const long number = call.Long(0, 0);
  // The test for below 1 comes first, because a negative number turned into an unsigned size would
  // become huge.
  if (number < 1 || static_cast<size_t>(number) > all.size())
    throw ExcelFailure{"the chart has no series " + std::to_string(number)};
  return number;
}

HRESULT ChartSeriesCollection(ExcelCall& call) {
  if (call.Omitted(0)) throw ExcelFailure{"the office engine needs a series number or name"};
  ExcelTarget target = call.object.Target();
  // The target remembers the position, not the series itself, so SeriesOf has to find the series
  // again in each call.
  target.first = SeriesNumber(call, AllSeries(ChartModel(call)));
  call.AnswerObject("Series", std::move(target));
  return S_OK;
}

// The list may have changed since the target was made. If series 1 of three is deleted, a target
// with number 2 now means the former third series, and one with number 3 fails here with a
// message.
SeriesPlace SeriesOf(ExcelCall& call) {
  const auto all = AllSeries(ChartModel(call));
  const sal_Int32 number = call.object.Target().first;
  if (number < 1 || static_cast<size_t>(number) > all.size())
    throw ExcelFailure{"the chart no longer has series " + std::to_string(number)};
  return all[number - 1];
}

// What a series argument may be: cells only (values), or a text too (a
// name).
enum class Takes { Cells, CellsOrText };

// True when every operand of the parsed expression is a cell reference
// (or, where allowed, a text): a name Calc does not know is neither.
bool OnlyOperands(const uno::Sequence<css::sheet::FormulaToken>& tokens, Takes takes) {
  // A number typed into the expression carries a numeric value in its token and is refused. Single
  // cells and areas have types of their own, so both are tested. An expression without any token
  // counts as no reference.
  for (const css::sheet::FormulaToken& token : tokens) {
    const uno::Type& type = token.Data.getValueType();
    if (type == cppu::UnoType<void>::get()) continue;  // separators and parentheses
    if (type == cppu::UnoType<css::sheet::SingleReference>::get() ||
        type == cppu::UnoType<css::sheet::ComplexReference>::get())
      continue;
    if (takes == Takes::CellsOrText && type == cppu::UnoType<OUString>::get()) continue;
    return false;
  }
  return tokens.hasElements();
}

// Data sequences from cell references or literal texts in Excel's
// grammar, made by Calc's data provider of the chart.
uno::Reference<css::chart2::data::XDataSequence> SequenceOf(ExcelCall& call, const std::u16string& expression,
                                                            const char* role) {
  // A role of nullptr marks a series name: a literal text is then allowed and no role is written.
  // With a role, cells alone are accepted. The empty second argument puts the parser at the first
  // cell of the first sheet, against which a reference without a sheet is read.
  const auto tokens = ExcelFormulaParser(call.object.Book())->parseFormula(ToOUString(expression), {});
  if (!OnlyOperands(tokens, role == nullptr ? Takes::CellsOrText : Takes::Cells))
    throw ExcelFailure{"\"" + Utf8Of(expression) + "\" is no cell reference of the workbook"};
  uno::Reference<css::chart2::data::XSheetDataProvider> provider(ChartModel(call)->getDataProvider(),
                                                                  uno::UNO_QUERY_THROW);
  uno::Reference<css::chart2::data::XDataSequence> sequence;
  // The provider throws this exception for tokens it cannot turn into a sequence. It is dropped on
  // purpose: the sequence stays empty, and the test below gives the same message for a throw and
  // for an empty result.
  try {
    if (tokens.hasElements()) sequence = provider->createDataSequenceByFormulaTokens(tokens);
  } catch (const css::lang::IllegalArgumentException&) {
  }
  if (!sequence.is())
    throw ExcelFailure{"\"" + Utf8Of(expression) + "\" is no cell reference or text a chart's series can take"};
  // The role tells Calc what the numbers are for, and MainSequence and PutXValues later find the
  // sequence by it.
  if (role != nullptr) PropertySet(sequence)->setPropertyValue("Role", uno::Any(OUString::createFromAscii(role)));
  return sequence;
}

// A label may span several cells, whose texts are joined with a space: "North" and "2020" give
// "North 2020". A series without a label gives an empty text.
std::u16string LabelText(const uno::Reference<css::chart2::data::XLabeledDataSequence>& labeled) {
  uno::Reference<css::chart2::data::XTextualDataSequence> label(labeled->getLabel(), uno::UNO_QUERY);
  if (!label.is()) return {};
  OUString text;
  for (const OUString& part : label->getTextualData()) text += (text.isEmpty() ? OUString() : OUString(" ")) + part;
  return ToU16(text);
}

// A text as a literal of Excel's grammar: "say ""hi""".
std::u16string Quoted(const std::u16string& text) {
  // Without the doubling, a quote inside the text would end the literal and the rest would be
  // parsed as an expression.
  std::u16string quoted = u"\"";
  for (char16_t c : text) {
    if (c == u'"') quoted += u'"';
    quoted += c;
  }
  return quoted + u"\"";
}

// Counted in UTF-16 units of the name as given, before Quoted adds its own quotes.
constexpr size_t kLongestSeriesName = 255;

HRESULT SeriesName(ExcelCall& call) {
  const auto main = MainSequence(SeriesOf(call).series);
  if (!call.IsPut()) {
    call.AnswerText(LabelText(main));
    return S_OK;
  }
  const std::u16string name = call.PutText();
  if (name.size() > kLongestSeriesName) throw ExcelFailure{"a series name has at most 255 characters"};
  // An empty name takes the label away. Any other name is quoted first, so that a name like A1
  // stays a text and does not become a reference to that cell; a name taken from a cell goes
  // through SeriesFormula.
  main->setLabel(name.empty() ? nullptr : SequenceOf(call, Quoted(name), nullptr));
  return S_OK;
}

HRESULT SeriesDelete(ExcelCall& call) {
  // The place is needed for its container. After the removal the later series move up by one
  // number.
  const SeriesPlace place = SeriesOf(call);
  place.container->removeDataSeries(place.series);
  return S_OK;
}

// A new labeled sequence: Calc makes one for a data source of one cell,
// whose values and label are then replaced.
uno::Reference<css::chart2::data::XLabeledDataSequence> NewLabeledSequence(ExcelCall& call) {
  const auto provider = ChartModel(call)->getDataProvider();
  // The sheet name is quoted with doubled apostrophes, as in CalcReference. What A1 holds does not
  // matter, since callers put their own values in its place.
  const OUString corner = "$'" + ToOUString(SheetName(call.object.Sheet())).replaceAll("'", "''") + "'.$A$1";
  const auto source = provider->createDataSource(
      Properties({{"CellRangeRepresentation", uno::Any(corner)},
                  {"DataRowSource", uno::Any(css::chart::ChartDataRowSource_COLUMNS)},
                  {"FirstCellAsLabel", uno::Any(false)},
                  {"HasCategories", uno::Any(false)}}));
  const auto sequences = source->getDataSequences();
  // Checked before element 0 is used. The label is then cleared, so that nothing of the helper
  // cell stays if a caller sets values alone.
  if (!sequences.hasElements()) throw ExcelFailure{"Calc made no data sequence for the chart"};
  sequences[0]->setLabel(nullptr);
  return sequences[0];
}

bool IsXYChart(ExcelCall& call) {
  // Compares the end of the name because the type comes with its full service prefix.
  const OUString type = ChartDocument(call)->getDiagram()->getDiagramType();
  return type.endsWith("XYDiagram") || type.endsWith("BubbleDiagram");
}

// The X values of a scatter or bubble series are its own; the other charts
// share their categories on the category axis.
void PutXValues(ExcelCall& call, const uno::Reference<css::chart2::data::XDataSequence>& values) {
  if (!IsXYChart(call)) {
    // Written again here so that the sequence has the right role on this path, whatever role the
    // caller created it with.
    PropertySet(values)->setPropertyValue("Role", uno::Any(OUString("categories")));
    uno::Reference<css::chart2::XCoordinateSystemContainer> systems(ChartModel(call)->getFirstDiagram(),
                                                                    uno::UNO_QUERY_THROW);
    for (const auto& system : systems->getCoordinateSystems()) {
      const auto axis = system->getAxisByDimension(0, 0);
      // getScaleData returns a copy, so nothing changes in the chart until setScaleData writes it
      // back. An existing holder of categories is reused and just gets new values; one is created
      // when the axis has none.
      css::chart2::ScaleData scale = axis->getScaleData();
      if (!scale.Categories.is()) scale.Categories = NewLabeledSequence(call);
      scale.Categories->setValues(values);
      axis->setScaleData(scale);
    }
    return;
  }
  const auto series = SeriesOf(call).series;
  auto sequences = uno::Reference<css::chart2::data::XDataSource>(series, uno::UNO_QUERY_THROW)->getDataSequences();
  // A series that already has X values keeps its labeled sequence, and with it the label, and just
  // gets other values.
  for (const auto& labeled : sequences)
    if (labeled->getValues().is() &&
        PropertySet(labeled->getValues())->getPropertyValue("Role").get<OUString>() == "values-x") {
      labeled->setValues(values);
      return;
    }
  const auto added = NewLabeledSequence(call);
  added->setValues(values);
  std::vector<uno::Reference<css::chart2::data::XLabeledDataSequence>> all(sequences.begin(), sequences.end());
  // setData replaces the whole set of sequences, so the ones already there have to be passed along
  // or the series would lose its Y values. The new X values go to the front, before the values
  // they belong to.
  all.insert(all.begin(), added);
  uno::Reference<css::chart2::data::XDataSink>(series, uno::UNO_QUERY_THROW)
      ->setData(uno::Sequence<uno::Reference<css::chart2::data::XLabeledDataSequence>>(all.data(),
                                                                                         static_cast<sal_Int32>(all.size())));
}

// A reference of a put value: a Range object, or a reference text.
std::u16string ReferenceOf(ExcelCall& call) {
  // Both branches end in Excel's notation, since SequenceOf parses that. The text
  // "=Data!$A$1:$A$5" loses its equals sign because the parser takes an expression without one.
  const VARIANT& value = call.Value();
  if (value.vt == VT_BSTR) {
    std::u16string text = call.PutText();
    if (!text.empty() && text.front() == u'=') text.erase(0, 1);
    return text;
  }
  if (value.vt == VT_DISPATCH) {
    // On a put the assigned value is the last argument. RangeArgument also makes sure that the
    // range belongs to the chart's workbook.
    const ExcelObject& range = RangeArgument(call, call.arguments.size() - 1);
    std::u16string sheet = SheetName(range.Sheet());
    std::u16string quoted = u"'";
    for (char16_t c : sheet) {
      if (c == u'\'') quoted += u'\'';
      quoted += c;
    }
    return quoted + u"'!" + BlockName(range.Target().block, true);
  }
  throw ExcelFailure{"a series takes its values from cells (a Range or a reference text); "
                     "Calc charts keep no list of numbers"};
}

HRESULT SeriesValues(ExcelCall& call) {
  if (!call.IsPut()) throw ExcelFailure{"the office engine does not read a series' values back"};
  // Made before the series is looked up and changed, so a bad reference leaves the old values in
  // place.
  const auto values = SequenceOf(call, ReferenceOf(call), "values-y");
  MainSequence(SeriesOf(call).series)->setValues(values);
  return S_OK;
}

HRESULT SeriesXValues(ExcelCall& call) {
  if (!call.IsPut()) throw ExcelFailure{"the office engine does not read a series' X values back"};
  // The role must match the branch PutXValues will take, and both ask IsXYChart: own X values for
  // scatter and bubble charts, shared categories for the rest.
  PutXValues(call, SequenceOf(call, ReferenceOf(call), IsXYChart(call) ? "values-x" : "categories"));
  return S_OK;
}

// =SERIES(Name, XValues, Values, PlotOrder): the arguments split at the
// commas outside texts, quoted sheet names and parentheses.
std::vector<std::u16string> SeriesArguments(const std::u16string& formula) {
  std::u16string text = formula;
  const auto start = text.find_first_not_of(u" ");
  // The 8 is the length of "=SERIES(", which is compared with case. Leading spaces are allowed,
  // but the closing parenthesis must be the last character.
  if (start == std::u16string::npos || text.compare(start, 8, u"=SERIES(") != 0 || text.back() != u')')
    throw ExcelFailure{"a series formula reads =SERIES(name,x values,values,plot order)"};
  // Cuts off the 8 characters in front and the closing parenthesis, 9 in all. "=SERIES(,A,B,1)"
  // has 15 characters and leaves the 6 of ",A,B,1", which split into an empty name, A, B and 1.
  text = text.substr(start + 8, text.size() - start - 9);
  std::vector<std::u16string> arguments(1);
  // Holds the quote character that is open, or 0. An apostrophe inside a double-quoted text is
  // thus plain content. A doubled quote closes and reopens at once, which gives the right result
  // without a special case.
  char16_t quote = 0;
  int depth = 0;
  for (char16_t c : text) {
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      // A parenthesis too many leaves the depth at -1 and ends the loop; the check after it then
      // refuses the formula.
      if (--depth < 0) break;
    } else if (c == u',' && depth == 0) {
      // Begins the next argument and skips the comma itself. Commas inside quotes or parentheses
      // do not get here, so a union such as (A1,A3) stays one argument.
      arguments.emplace_back();
      continue;
    }
    arguments.back() += c;
  }
  // The plot order may be left out, hence three or four arguments. SeriesFormula uses the first
  // three.
  if (quote != 0 || depth != 0 || arguments.size() < 3 || arguments.size() > 4)
    throw ExcelFailure{"the series formula does not parse"};
  return arguments;
}

HRESULT SeriesFormula(ExcelCall& call) {
  if (!call.IsPut()) throw ExcelFailure{"the office engine does not read a series formula back"};
  const auto arguments = SeriesArguments(call.PutText());
  // Everything is made before the series changes, so a reference that
  // does not parse leaves the series as it was.
  const auto values = SequenceOf(call, arguments[2], "values-y");
  // An empty argument means different things: without X values the series keeps those it has,
  // while an empty name removes its label.
  const auto xValues =
      arguments[1].empty() ? nullptr : SequenceOf(call, arguments[1], IsXYChart(call) ? "values-x" : "categories");
  // The nullptr role lets the name be either a quoted text or a cell reference, whichever the
  // formula holds.
  const auto name = arguments[0].empty() ? nullptr : SequenceOf(call, arguments[0], nullptr);
  const auto main = MainSequence(SeriesOf(call).series);
  main->setValues(values);
  main->setLabel(name);
  if (xValues.is()) PutXValues(call, xValues);
  return S_OK;
}

// MarkerSize in points (2 to 72, as in Excel).
HRESULT SeriesMarkerSize(ExcelCall& call) {
  // Calc counts data rows from 0 and the target counts from 1. The symbol is kept square, so
  // reading its width is enough.
  const auto row = ChartDocument(call)->getDiagram()->getDataRowProperties(call.object.Target().first - 1);
  if (!call.IsPut()) {
    // Rounded because the size is stored in whole hundredths of a millimetre: 7 points become
    // about 247 units, which read back as slightly more than 7.
    call.AnswerLong(std::lround(HundredthMmToPoints(row->getPropertyValue("SymbolSize").get<css::awt::Size>().Width)));
    return S_OK;
  }
  const long size = call.PutLong();
  // Checked before the conversion, so the limits are in points as the host gave them and not in
  // Calc's units.
  if (size < 2 || size > 72) throw ExcelFailure{"a marker size is 2 to 72 points"};
  const sal_Int32 side = PointsToHundredthMm(size);
  row->setPropertyValue("SymbolSize", uno::Any(css::awt::Size(side, side)));
  return S_OK;
}

// Keep the rows grouped by object type, in the order of Excel's schema.
const ExcelMemberHandler kHandlers[] = {
    {"Worksheet", "ChartObjects", WorksheetChartObjects},

    {"ChartObjects", "Add", ChartObjectsAdd},
    {"ChartObjects", "Count", ChartObjectsCount},
    {"ChartObject", "Chart", ChartObjectChart},
    {"ChartObject", "Select", Accepted},

    {"Chart", "ChartType", ChartChartType},
    {"Chart", "SetSourceData", ChartSetSourceData},
    {"Chart", "HasTitle", ChartHasTitle},
    {"Chart", "ChartTitle", ChartChartTitle},
    {"Chart", "SeriesCollection", ChartSeriesCollection},
    {"Chart", "PlotVisibleOnly", ChartPlotVisibleOnly},
    {"Chart", "HasLegend", ChartHasLegend},
    {"Chart", "Legend", ChartLegend},
    {"Chart", "Axes", ChartAxes},
    {"Chart", "HasAxis", ChartHasAxis},
    {"Chart", "ApplyDataLabels", ChartApplyDataLabels},
    {"Chart", "HasDataTable", ChartHasDataTable},
    {"Chart", "PlotArea", ChartPlotArea},
    {"Chart", "ChartArea", ChartChartArea},

    {"ChartTitle", "Text", ChartTitleText},
    {"AxisTitle", "Text", AxisTitleText},

    {"Series", "Name", SeriesName},
    {"Series", "Delete", SeriesDelete},
    {"Series", "Formula", SeriesFormula},
    {"Series", "FormulaLocal", SeriesFormula},
    {"Series", "MarkerSize", SeriesMarkerSize},
    {"Series", "XValues", SeriesXValues},
    {"Series", "Values", SeriesValues},

    {"Legend", "Position", LegendPosition},
    {"Legend", "Delete", LegendDelete},

    {"Axis", "HasTitle", AxisHasTitle},
    {"Axis", "AxisTitle", AxisAxisTitle},
    {"Axis", "MaximumScale", AxisMaximumScale},
    {"Axis", "MaximumScaleIsAuto", AxisMaximumScaleIsAuto},
    {"Axis", "MinimumScale", AxisMinimumScale},
    {"Axis", "MinimumScaleIsAuto", AxisMinimumScaleIsAuto},
    {"Axis", "MajorUnit", AxisMajorUnit},
    {"Axis", "HasMajorGridlines", AxisHasMajorGridlines},
    {"Axis", "HasMinorGridlines", AxisHasMinorGridlines},
    {"Axis", "ReversePlotOrder", AxisReversePlotOrder},

    {"PlotArea", "Interior", PlotAreaInterior},
    {"ChartArea", "Font", ChartAreaFont},
};

}  // namespace

// The table is constant data that lasts for the whole run, so it can be handed out directly. Its
// length is taken from the array itself, and a new row in kHandlers needs no change here.
ExcelMemberTable ExcelChartMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
