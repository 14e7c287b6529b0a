// Charts, pictures and lines of "Excel.Application" on Calc: driven through
// the server's members as Excel's object model takes them and through
// CMSExcel in mode 0, saved as .xlsx and .xls and read back by a reader of
// the files.  Hostile calls (empty ranges, series formulas that do not
// parse, files that are no pictures, numbers out of range) must give an
// automation error and leave a sound workbook.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <com/sun/star/chart/ChartLegendPosition.hpp>

#include "excel/chart_data.h"
#include "excel/excel_schema.h"
#include "excel/ms_excel.h"
#include "office/excel_object.h"
#include "platform/class_registry.h"
#include "platform/code_page.h"
#include "platform/exceptions.h"
#include "tests/office/excel_readback.h"

namespace {

namespace fs = std::filesystem;
using rpt::test::ChartReadBack;
using rpt::test::ShapeReadBack;
using rpt::test::WorkbookReadBack;

// Rectangles read from a saved file are compared within this distance. One hundredth of a
// millimetre is 72 / 2540, about 0.03 points, so a few rounding steps on the way to the file and
// back fit well inside it.
constexpr double kTolerance = 1.0;  // points: hundredths of a millimetre round

// ---- calling the server by member name ---------------------------------------------------

VARIANT Number(double value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

VARIANT Integer(long value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = static_cast<LONG>(value);
  return v;
}

VARIANT Flag(bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// Takes UTF-8 and allocates a BSTR that the VARIANT owns. Call clears its arguments after
// invoking, so a value made here serves one call and must not be passed to a second one.
VARIANT Text(const std::string& text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  const std::u16string wide = rpt::AnsiToUtf16(text.c_str(), rpt::kCodePageUtf8);
  v.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return v;
}

// COM marks an optional argument as left out with this error code. It still takes up a position,
// so arguments after it keep their places.
VARIANT Omitted() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

// One object of the server: calls go by the member names of Excel's schema.
class Object {
 public:
  Object() = default;
  // Takes over the caller's reference without an AddRef, and the destructor gives it back. A null
  // pointer makes an unset object.
  explicit Object(IDispatch* object) : m_object(object) {}
  // Clearing the source leaves one owner, so the reference is released once. Declaring the move
  // also removes the implicit copy, which would release twice.
  Object(Object&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
  // The swap hands the old reference to `other`, which releases it when it is destroyed.
  Object& operator=(Object&& other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~Object() {
    if (m_object != nullptr) m_object->Release();
  }

  bool IsSet() const { return m_object != nullptr; }
  IDispatch* Raw() const { return m_object; }
  // The schema is looked up by this type name. The cast needs the server's own C++ object behind
  // the pointer, so the server has to live in this process and not behind a proxy. An unset object
  // answers "(none)" instead of crashing, because a dynamic_cast of null gives null.
  std::string Type() const {
    const auto* object = dynamic_cast<rpt::office::ExcelObject*>(m_object);
    return object != nullptr ? object->Type() : "(none)";
  }

  // The call's HRESULT; the description of a refusal goes to `error`.
  HRESULT Call(const char* name, WORD kind, std::vector<VARIANT> arguments, VARIANT* result,
               std::string* error = nullptr) const {
    // The member's id comes straight from the schema, not from GetIDsOfNames. A name the type
    // lacks fails the test and returns before m_object is touched, which also covers unset objects
    // as long as the schema has no type called "(none)".
    const rpt::AutomationMember* member = rpt::FindMemberByName(rpt::ExcelSchema(), Type().c_str(), name);
    EXPECT_NE(member, nullptr) << Type() << "." << name;
    if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
    // IDispatch expects arguments last to first, so Add(left, top, width, height) travels as
    // height, width, top, left. These are shallow copies sharing strings and objects with
    // `arguments`, so only one of the two vectors may be cleared.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    // A property put must pass the new value as the named argument DISPID_PROPERTYPUT, and named
    // arguments stand first in the array. Put appends the value last, so the reversal brings it to
    // index 0, where this id applies.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), kind == DISPATCH_PROPERTYPUT ? &put : nullptr,
                          static_cast<UINT>(reversed.size()), kind == DISPATCH_PROPERTYPUT ? 1u : 0u};
    EXCEPINFO exception{};
    const HRESULT hr = m_object->Invoke(member->id, IID_NULL, 0, kind, &parameters, result, &exception, nullptr);
    if (error != nullptr && exception.bstrDescription != nullptr)
      *error = rpt::Utf16ToAnsi(exception.bstrDescription, rpt::kCodePageUtf8);
    // The caller owns the strings of an EXCEPINFO. SysFreeString accepts null, so a call that
    // raised nothing needs no check here.
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrHelpFile);
    // Clears the arguments whether the call succeeded or not: BSTRs are freed and each object
    // passed in loses one reference, the one Dispatch added.
    for (VARIANT& argument : arguments) VariantClear(&argument);
    return hr;
  }

  // A method or property that answers an object; the test fails when none.
  Object Get(const char* name, std::vector<VARIANT> arguments = {}) const {
    VARIANT result;
    VariantInit(&result);
    const rpt::AutomationMember* member = rpt::FindMemberByName(rpt::ExcelSchema(), Type().c_str(), name);
    // A member the schema lists as a method is called as one even if it can also be read as a
    // property. An unknown member falls through to Call, which reports it.
    const WORD kind = member != nullptr && (member->kinds & DISPATCH_METHOD) ? DISPATCH_METHOD : DISPATCH_PROPERTYGET;
    std::string error;
    const HRESULT hr = Call(name, kind, std::move(arguments), &result, &error);
    EXPECT_EQ(hr, S_OK) << Type() << "." << name << ": " << error;
    // A failed call gives an unset Object, so a chain such as Get("A").Get("B") goes on and
    // records further failures instead of dereferencing null. On success the reference in the
    // result passes to the new Object, which is why the result is not cleared.
    if (hr != S_OK || result.vt != VT_DISPATCH) return Object();
    return Object(result.pdispVal);
  }

  void Put(const char* name, VARIANT value, std::vector<VARIANT> index = {}) const {
    // The value goes behind any index arguments, since Call treats the last argument of a put as
    // the value.
    index.push_back(value);
    std::string error;
    EXPECT_EQ(Call(name, DISPATCH_PROPERTYPUT, std::move(index), nullptr, &error), S_OK)
        << Type() << "." << name << ": " << error;
  }

  // Passes no result pointer, so whatever the method answers is not asked for. Use Get when the
  // returned object is needed.
  void Run(const char* name, std::vector<VARIANT> arguments) const {
    std::string error;
    EXPECT_EQ(Call(name, DISPATCH_METHOD, std::move(arguments), nullptr, &error), S_OK)
        << Type() << "." << name << ": " << error;
  }

  // The refusal's description; the test fails when the call succeeds.
  std::string Refusal(const char* name, WORD kind, std::vector<VARIANT> arguments) const {
    // Must be initialised because it is cleared below even when the server writes nothing to it.
    // Any failed call gives a text that is not empty, so callers can compare with "" and look for
    // words only where the reason matters.
    VARIANT result;
    VariantInit(&result);
    std::string error;
    const HRESULT hr = Call(name, kind, std::move(arguments), &result, &error);
    EXPECT_TRUE(FAILED(hr)) << Type() << "." << name;
    VariantClear(&result);
    // A refusal without a description (a wrong argument type) says its code.
    return error.empty() && FAILED(hr) ? "HRESULT " + std::to_string(hr) : error;
  }

 private:
  IDispatch* m_object = nullptr;
};

// The AddRef balances the release when Call clears its arguments; without it the Object's own
// reference would be lost. It also lets a temporary such as workbook.Range("A1:C5") be passed. The
// object must be set, as the pointer is used unchecked.
VARIANT Dispatch(const Object& object) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = object.Raw();
  object.Raw()->AddRef();
  return v;
}

// Failures are recorded but do not stop the test. The pointer then stays null and an unset Object
// is returned, whose later calls fail by name.
Object StartExcel() {
  IDispatch* application = nullptr;
  CLSID id;
  EXPECT_EQ(CLSIDFromProgID(u"Excel.Application", &id), S_OK);
  EXPECT_EQ(CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&application)),
            S_OK);
  return Object(application);
}

// A workbook with the sheet Data: quarters down column A, two regions'
// figures in B and C under their names, the corner empty.
struct Workbook {
  // These three members are initialised in the order they are declared, each from the one before,
  // so the order must stay. Destruction first runs Quit in the destructor's body and then releases
  // sheet, book and application.
  Object application = StartExcel();
  Object book = application.Get("Workbooks").Get("Add", {Omitted()});
  Object sheet = book.Get("Sheets").Get("Item", {Integer(1)});

  Workbook() {
    sheet.Put("Name", Text("Data"));
    const char* const cells[][3] = {{"", "North", "South"}, {"Q1", "10", "12"}, {"Q2", "20", "18"},
                                    {"Q3", "30", "25"},     {"Q4", "40", "33"}};
    // Row 4 and column 2 give 'C' and "5", so "33" lands in C5. The letter arithmetic is good for
    // columns A to Z only. Empty entries are skipped, so A1 is never written.
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 3; ++column)
        if (*cells[row][column] != '\0')
          Range(std::string(1, static_cast<char>('A' + column)) + std::to_string(row + 1))
              .Put("Value2", Text(cells[row][column]));
  }
  // Being in the destructor, Quit also runs when an ASSERT leaves the test early.
  ~Workbook() { application.Run("Quit", {}); }

  Object Range(const std::string& address) const { return sheet.Get("Range", {Text(address), Omitted()}); }

  // Without an index ChartObjects answers the collection. Its Add makes the frame that carries
  // position and size in points, and the chart itself is the frame's Chart member.
  Object AddChart(double left, double top, double width, double height) const {
    return sheet.Get("ChartObjects", {Omitted()})
        .Get("Add", {Number(left), Number(top), Number(width), Number(height)})
        .Get("Chart");
  }

  std::string SaveAs(const std::string& file) const {
    // Excel's file format numbers: 56 is the .xls workbook and 51 the .xlsx one. A name ending in
    // ".xlsx" does not end in ".xls", so the two cannot be confused. The name is returned so that
    // a reader can be built on the call directly.
    const long format = file.ends_with(".xls") ? 56 : 51;
    book.Run("SaveAs", {Text(file), Integer(format)});
    return file;
  }
};

// Adds nothing to the engine's fixture; it gives these tests a suite name of their own.
class ExcelChartTest : public rpt::test::ExcelEngineTest {};

// ---- charts on the server -----------------------------------------------------------------

TEST_F(ExcelChartTest, AColumnChartFromARangeKeepsItsPlaceTypeTitlesLegendAxesAndSeries) {
  RPT_EXCEL_NEEDS_SOFFICE();
  Workbook workbook;
  Object chart = workbook.AddChart(100, 50, 300, 200);
  ASSERT_TRUE(chart.IsSet());
  chart.Put("ChartType", Integer(51));  // xlColumnClustered
  // The 2 is xlColumns: each column is a series. Column A becomes the categories and row 1 the
  // names, so the file must show B2:B5 and C2:C5 as values over A2:A5, without the header cells.
  chart.Run("SetSourceData", {Dispatch(workbook.Range("A1:C5")), Integer(2)});
  chart.Put("HasTitle", Flag(true));
  chart.Get("ChartTitle").Put("Text", Text("Sales by quarter"));
  // The quotation marks check that a name needing escapes arrives unchanged.
  chart.Get("SeriesCollection", {Integer(2)}).Put("Name", Text("South \"coast\""));
  chart.Put("HasLegend", Flag(true));
  chart.Get("Legend").Put("Position", Integer(-4107));  // xlLegendPositionBottom
  // Axes takes the kind of axis, 1 for category and 2 for value, and then the axis group, where 1
  // is the primary one.
  Object category = chart.Get("Axes", {Integer(1), Integer(1)});
  category.Put("HasTitle", Flag(true));
  category.Get("AxisTitle").Put("Text", Text("Quarter"));
  Object value = chart.Get("Axes", {Integer(2), Integer(1)});
  value.Put("MaximumScale", Number(50));
  // HasTitle is not set for this axis, unlike the category axis above. Setting the text alone has
  // to make the title appear, and the file is checked for it.
  value.Get("AxisTitle").Put("Text", Text("Units"));

  VARIANT type;
  VariantInit(&type);
  // Read through Call because Get answers objects only; the number arrives in the VARIANT's lVal.
  ASSERT_EQ(chart.Call("ChartType", DISPATCH_PROPERTYGET, {}, &type), S_OK);
  EXPECT_EQ(type.lVal, 51);

  // One open workbook is saved in turn to each format, so the second save also shows that the
  // first left the charts intact.
  for (const char* format : rpt::test::kExcelFormats) {
    SCOPED_TRACE(format);
    WorkbookReadBack book(workbook.SaveAs(InFolder(std::string("column.") + format)));
    const auto charts = book.Charts("Data");
    ASSERT_EQ(charts.size(), 1u);
    const ChartReadBack& read = charts[0];
    EXPECT_EQ(read.diagram, "BarDiagram");
    EXPECT_FALSE(read.horizontal);
    EXPECT_FALSE(read.stacked);
    EXPECT_NEAR(read.left, 100, kTolerance);
    EXPECT_NEAR(read.top, 50, kTolerance);
    EXPECT_NEAR(read.width, 300, kTolerance);
    EXPECT_NEAR(read.height, 200, kTolerance);
    EXPECT_TRUE(read.hasTitle);
    EXPECT_EQ(read.title, "Sales by quarter");
    EXPECT_TRUE(read.hasLegend);
    EXPECT_EQ(read.legendAlignment, static_cast<int>(css::chart::ChartLegendPosition_BOTTOM));
    EXPECT_EQ(read.xAxisTitle, "Quarter");
    EXPECT_EQ(read.yAxisTitle, "Units");
    // Giving a maximum must also switch off automatic scaling; otherwise the 50 would not hold.
    EXPECT_FALSE(read.yAutoMax);
    EXPECT_DOUBLE_EQ(read.yMax, 50);
    EXPECT_EQ(read.categories, "$Data.$A$2:$A$5");
    ASSERT_EQ(read.series.size(), 2u);
    EXPECT_EQ(read.series[0].name, "North");
    EXPECT_EQ(read.series[0].values, "$Data.$B$2:$B$5");
    // LibreOffice's .xls export keeps the names of series from cells only.
    if (std::string(format) == "xlsx") {
      EXPECT_EQ(read.series[1].name, "South \"coast\"");
    }
    EXPECT_EQ(read.series[1].values, "$Data.$C$2:$C$5");
  }
}

TEST_F(ExcelChartTest, EveryChartTypeTheToolsSendIsDrawnAndReadBack) {
  RPT_EXCEL_NEEDS_SOFFICE();
  struct Case {
    // `excel` is the XlChartType sent to the server. The other fields are what the reader must
    // find in LibreOffice's terms, where stacked and percent are separate flags: 52 expects only
    // the first, 53 only the second.
    long excel;
    const char* diagram;
    bool horizontal, stacked, percent, symbols;
  };
  const Case cases[] = {
      {51, "BarDiagram", false, false, false, false},   {52, "BarDiagram", false, true, false, false},
      {53, "BarDiagram", false, false, true, false},    {57, "BarDiagram", true, false, false, false},
      {4, "LineDiagram", false, false, false, false},   {65, "LineDiagram", false, false, false, true},
      {5, "PieDiagram", false, false, false, false},    {72, "XYDiagram", false, false, false, true},
      {74, "XYDiagram", false, false, false, true},     {-4169, "XYDiagram", false, false, false, true},
      {76, "AreaDiagram", false, true, false, false},   {-4120, "DonutDiagram", false, false, false, false},
  };
  Workbook workbook;
  double top = 0;
  for (const Case& c : cases) {
    // Charts are 100 points high and start 110 apart, at 0, 110, 220 and so on, so they do not
    // overlap.
    Object chart = workbook.AddChart(400, top, 200, 100);
    top += 110;
    chart.Put("ChartType", Integer(c.excel));
    chart.Run("SetSourceData", {Dispatch(workbook.Range("A1:C5")), Omitted()});
    // The type is set on the empty chart and again once it has series, so both situations are
    // exercised. The value read below is the one that holds after the second put.
    chart.Put("ChartType", Integer(c.excel));
    VARIANT type;
    VariantInit(&type);
    ASSERT_EQ(chart.Call("ChartType", DISPATCH_PROPERTYGET, {}, &type), S_OK);
    EXPECT_EQ(type.lVal, c.excel) << "as the server reads it";

  }
  WorkbookReadBack book(workbook.SaveAs(InFolder("types.xlsx")));
  const auto charts = book.Charts("Data");
  // Charts are matched to cases by position, which needs the reader to list them in the order they
  // were added. Stopping on a wrong count also keeps charts[i] within bounds.
  ASSERT_EQ(charts.size(), std::size(cases));

  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].excel);
    const ChartReadBack* read = &charts[i];
    EXPECT_EQ(read->diagram, cases[i].diagram);
    EXPECT_EQ(read->horizontal, cases[i].horizontal);
    EXPECT_EQ(read->stacked, cases[i].stacked);
    EXPECT_EQ(read->percent, cases[i].percent);
    // Symbols are compared for line diagrams only; the flag in the other rows of the table is not
    // checked.
    if (std::string(cases[i].diagram) == "LineDiagram") {
      EXPECT_EQ(read->symbols, cases[i].symbols);
    }
    EXPECT_FALSE(read->series.empty());
  }
}

TEST_F(ExcelChartTest, SeriesFormulasNamesAndRangesRewriteOneSeries) {
  RPT_EXCEL_NEEDS_SOFFICE();
  Workbook workbook;
  Object line = workbook.AddChart(0, 0, 300, 200);
  line.Put("ChartType", Integer(65));
  line.Run("SetSourceData", {Dispatch(workbook.Range("A1:C5")), Integer(2)});
  Object second = line.Get("SeriesCollection", {Integer(2)});
  second.Put("MarkerSize", Integer(3));
  // The arguments are name, categories, values and plot order. B3:B5 and A2:A4 differ from the
  // C2:C5 and A2:A5 that SetSourceData gave, so the file shows whether the formula took effect.
  // The first series must keep B2:B5.
  second.Put("Formula", Text("=SERIES(\"Load\",'Data'!$A$2:$A$4,'Data'!$B$3:$B$5,2)"));
  // A formula that does not parse is refused and changes nothing.
  EXPECT_NE(second.Refusal("Formula", DISPATCH_PROPERTYPUT, {Text("=SERIES(\"x\",,Nowhere!$A$1:$A$3,1)")}), "");
  // The formula before this one names a sheet the workbook lacks, this one has no closing
  // parenthesis and the next is not a SERIES call. Because "Load" over B3:B5 is still expected in
  // the saved file, a refusal that changed the series halfway would be noticed.
  EXPECT_NE(second.Refusal("Formula", DISPATCH_PROPERTYPUT, {Text("=SERIES(\"x\",A1:A3")}), "");
  EXPECT_NE(second.Refusal("Formula", DISPATCH_PROPERTYPUT, {Text("=SUM(A1:A3)")}), "");

  Object scatter = workbook.AddChart(0, 210, 300, 200);
  scatter.Put("ChartType", Integer(-4169));
  // Two columns make one scatter series, with B as X and C as Y, hence the single series expected
  // below.
  scatter.Run("SetSourceData", {Dispatch(workbook.Range("B1:C5")), Integer(2)});
  Object first = scatter.Get("SeriesCollection", {Integer(1)});
  first.Put("XValues", Dispatch(workbook.Range("B2:B5")));
  first.Put("Values", Dispatch(workbook.Range("C2:C5")));
  first.Put("Name", Text("South over North"));
  // Values takes a range here, so a bare number is refused, and the range set two lines earlier
  // must survive in the file.
  EXPECT_NE(first.Refusal("Values", DISPATCH_PROPERTYPUT, {Number(3)}), "");
  EXPECT_NE(scatter.Refusal("SeriesCollection", DISPATCH_METHOD, {Integer(9)}), "");
  Object columns = workbook.AddChart(310, 0, 300, 200);
  columns.Put("ChartType", Integer(51));
  columns.Run("SetSourceData", {Dispatch(workbook.Range("A1:C5")), Integer(2)});
  // Deleting the first series moves the second up: the reader must find C2:C5 at index 0.
  columns.Get("SeriesCollection", {Integer(1)}).Run("Delete", {});

  for (const char* format : rpt::test::kExcelFormats) {
    SCOPED_TRACE(format);
    WorkbookReadBack book(workbook.SaveAs(InFolder(std::string("series.") + format)));
    const auto charts = book.Charts("Data");
    // In the order of creation: the line chart, the scatter chart, then the columns with one
    // series deleted.
    ASSERT_EQ(charts.size(), 3u);
    const ChartReadBack* lines = &charts[0];
    const ChartReadBack* points = &charts[1];
    ASSERT_EQ(charts[2].series.size(), 1u) << "one of two series deleted";
    EXPECT_EQ(charts[2].series[0].values, "$Data.$C$2:$C$5");
    ASSERT_EQ(lines->series.size(), 2u);
    EXPECT_EQ(lines->series[0].values, "$Data.$B$2:$B$5");
    if (std::string(format) == "xlsx") {
      EXPECT_EQ(lines->series[1].name, "Load");
    }
    EXPECT_EQ(lines->series[1].values, "$Data.$B$3:$B$5");
    EXPECT_EQ(lines->categories, "$Data.$A$2:$A$4");
    ASSERT_EQ(points->series.size(), 1u);
    if (std::string(format) == "xlsx") {
      EXPECT_EQ(points->series[0].name, "South over North");
    }
    EXPECT_EQ(points->series[0].xValues, "$Data.$B$2:$B$5");
    EXPECT_EQ(points->series[0].values, "$Data.$C$2:$C$5");
  }
}

TEST_F(ExcelChartTest, HostileChartCallsAreRefusedAndTheWorkbookStaysSound) {
  RPT_EXCEL_NEEDS_SOFFICE();
  Workbook workbook;
  Object objects = workbook.sheet.Get("ChartObjects", {Omitted()});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Left, top, width and height, with one bad value in each row: NaN, too large, negative or zero.
  // The count of one chart at the end proves that none of these calls left a frame behind.
  const double sizes[][4] = {{nan, 0, 100, 100}, {0, 0, 1e300, 100}, {-5, 0, 100, 100},
                             {0, 0, 100, -1},    {0, 0, 0, 100},     {0, 1e300, 100, 100}};
  for (const auto& size : sizes)
    EXPECT_NE(objects.Refusal("Add", DISPATCH_METHOD,
                              {Number(size[0]), Number(size[1]), Number(size[2]), Number(size[3])}),
              "");
  Object chart = workbook.AddChart(10, 10, 200, 100);
  // H1:J5 was never written. The wording is checked as well, so that the user learns why the chart
  // was refused.
  const std::string empty =
      chart.Refusal("SetSourceData", DISPATCH_METHOD, {Dispatch(workbook.Range("H1:J5")), Integer(2)});
  EXPECT_NE(empty.find("holds no data"), std::string::npos) << empty;
  // The source has to be a Range object, so an address as text is refused. The next call has a
  // good range but 7 as its direction, where Excel knows only 1 for rows and 2 for columns.
  EXPECT_NE(chart.Refusal("SetSourceData", DISPATCH_METHOD, {Text("A1:C5"), Integer(2)}), "");
  EXPECT_NE(chart.Refusal("SetSourceData", DISPATCH_METHOD, {Dispatch(workbook.Range("A1:C5")), Integer(7)}), "");
  // XFD is the last column of a sheet, number 24 × 676 + 6 × 26 + 4 = 16384. XFE is one past it.
  EXPECT_NE(workbook.sheet.Refusal("Range", DISPATCH_METHOD, {Text("A1:XFE5"), Omitted()}), "");
  EXPECT_NE(chart.Refusal("ChartType", DISPATCH_PROPERTYPUT, {Integer(12345)}), "");
  EXPECT_NE(chart.Refusal("Axes", DISPATCH_METHOD, {Integer(7), Integer(1)}), "");
  EXPECT_NE(chart.Get("Legend").Refusal("Position", DISPATCH_PROPERTYPUT, {Integer(99)}), "");
  // This relies on each SetSourceData so far having been refused, so it must stay ahead of the
  // successful one below.
  EXPECT_NE(chart.Refusal("SeriesCollection", DISPATCH_METHOD, {Integer(1)}), "") << "no data, no series";
  EXPECT_NE(workbook.sheet.Refusal("ChartObjects", DISPATCH_METHOD, {Text("No such chart")}), "");
  chart.Run("SetSourceData", {Dispatch(workbook.Range("A:C")), Integer(2)});  // a whole column: its data
  Object axis = chart.Get("Axes", {Integer(2), Integer(1)});
  // The axis is tested once the chart has data. NaN is no usable limit, and the distance between
  // marks must be positive.
  EXPECT_NE(axis.Refusal("MaximumScale", DISPATCH_PROPERTYPUT, {Number(nan)}), "");
  EXPECT_NE(axis.Refusal("MajorUnit", DISPATCH_PROPERTYPUT, {Number(-1)}), "");

  WorkbookReadBack book(workbook.SaveAs(InFolder("hostile.xlsx")));
  const auto charts = book.Charts("Data");
  ASSERT_EQ(charts.size(), 1u);
  ASSERT_EQ(charts[0].series.size(), 2u);
  // The whole columns A:C are cut to the rows that hold data, so the series ends at row 5 and not
  // at the sheet's last row.
  EXPECT_EQ(charts[0].series[1].values, "$Data.$C$2:$C$5");
}

// ---- pictures and lines ----------------------------------------------------------------------

std::string WritePicture(const std::string& path) { return rpt::test::WriteTestPicture(path, 120, 60); }

const ShapeReadBack* ShapeOfKind(const std::vector<ShapeReadBack>& shapes, const std::string& kind, size_t nth = 0) {
  for (const ShapeReadBack& shape : shapes)
    if (shape.kind == kind && nth-- == 0) return &shape;
  return nullptr;
}

TEST_F(ExcelChartTest, PicturesAndLinesAtPositionsAreEmbeddedAnchoredAndKeepTheirRectangles) {
  RPT_EXCEL_NEEDS_SOFFICE();
  const std::string picture = WritePicture(InFolder("picture.png"));
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  excel.SetValue("A1", CString("pictures"));
  // This overload takes left, top, width and height in points, the same figures the reader must
  // find below.
  excel.AddPicture(CString(picture.c_str()), 96.0f, 45.0f, 120.0f, 60.0f);
  excel.LineTo(0, 0, 100, 0);
  // The shape's rectangle starts at the smaller coordinates: left 50, top 30, width 200 - 50 = 150
  // and height 150 - 30 = 120.
  excel.LineTo(200, 150, 50, 30);  // drawn right to left, upwards

  // A file that is missing or no picture, and positions out of range.
  const std::string notPicture = InFolder("not-a-picture.png");
  // The stream is a temporary, destroyed at the end of the statement, so the text is on disk
  // before AddPicture opens the file.
  std::ofstream(notPicture) << "plain text, not a PNG";
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.AddPicture(CString(InFolder("missing.png").c_str()), 0, 0, 10, 10); }));
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.AddPicture(CString(notPicture.c_str()), 0, 0, 10, 10); }));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.AddPicture(CString(picture.c_str()), nan, 0, 10, 10); }));
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.AddPicture(CString(picture.c_str()), -4, 0, 10, 10); }));
  // 3e38 is still a finite float, so testing for infinity or NaN would let it pass; the size
  // itself has to be limited.
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.AddPicture(CString(picture.c_str()), 0, 0, 3e38f, 10); }));
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.LineTo(0, nan, 10, 10); }));
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.LineTo(0, 0, -10, 10); }));

  for (const char* format : rpt::test::kExcelFormats) {
    SCOPED_TRACE(format);
    const std::string file = InFolder(std::string("pictures.") + format);
    EXPECT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
    WorkbookReadBack book(file);
    const auto shapes = book.Shapes("Sheet1");
    EXPECT_EQ(shapes.size(), 3u) << "refused calls add nothing";
    const ShapeReadBack* image = ShapeOfKind(shapes, "GraphicObjectShape");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->hasGraphic);
    // The bitmap's own size in pixels, apart from the size at which it is drawn. Together with
    // hasGraphic it shows that the image is stored in the workbook.
    EXPECT_EQ(image->graphicWidth, 120);
    EXPECT_EQ(image->graphicHeight, 60);
    EXPECT_NEAR(image->left, 96, kTolerance);
    EXPECT_NEAR(image->top, 45, kTolerance);
    EXPECT_NEAR(image->width, 120, kTolerance);
    EXPECT_NEAR(image->height, 60, kTolerance);
    EXPECT_NE(image->anchorCell, "") << "anchored to the cell under its corner";
    // Lines are told apart by the order in which they were drawn, the flat one first.
    const ShapeReadBack* flat = ShapeOfKind(shapes, "LineShape", 0);
    const ShapeReadBack* slant = ShapeOfKind(shapes, "LineShape", 1);
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(slant, nullptr);
    EXPECT_NEAR(flat->left, 0, kTolerance);
    EXPECT_NEAR(flat->width, 100, kTolerance);
    EXPECT_NEAR(flat->height, 0, kTolerance);
    EXPECT_NEAR(slant->left, 50, kTolerance);
    EXPECT_NEAR(slant->top, 30, kTolerance);
    EXPECT_NEAR(slant->width, 150, kTolerance);
    EXPECT_NEAR(slant->height, 120, kTolerance);
  }
  excel.Quit();
}

}  // namespace

// ---- charts and pictures through CMSExcel ------------------------------------------------

namespace {

// The Data sheet of the server tests, written through the facade.
void WriteData(CMSExcel& excel) {
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  // The ranges expected in the files start with "$Data.", so the sheet is renamed before any chart
  // refers to it.
  excel.SetSheetName("Sheet1", "Data");
  const char* const cells[][3] = {{"", "North", "South"}, {"Q1", "10", "12"}, {"Q2", "20", "18"},
                                  {"Q3", "30", "25"},     {"Q4", "40", "33"}};
  // The facade counts rows and columns from 0: row 0, column 1 is B1, which holds "North".
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 3; ++column)
      if (*cells[row][column] != '\0') excel.SetValue(row, column, CString(cells[row][column]));
}

// Fills what the charts below have in common; callers add series names and data blocks. The first
// axis title belongs to the category axis and the second to the value axis.
ChartData Description(const char* range, int type, const char* title) {
  ChartData data;
  data.sourceRange = range;
  data.chartType = type;
  data.title = title;
  data.axisTitle1 = "Quarter";
  data.axisTitle2 = "Units";
  data.legendPosition = -4107;  // bottom
  data.plotAreaColorIndex = 2;  // white
  return data;
}

}  // namespace

TEST_F(ExcelChartTest, TheFacadesChartsLandAtTheirCellsWithTheirTypesTitlesAndSeries) {
  RPT_EXCEL_NEEDS_SOFFICE();
  CMSExcel excel(0);
  WriteData(excel);
  double left = 0, top = 0, width = 0, height = 0;
  // The expected place is asked from the workbook instead of written as numbers, because column
  // widths and row heights depend on the engine's defaults.
  excel.GetRangeRect(CString("E2"), CString("E2"), left, top, width, height);

  ChartData columns = Description("A1:C5", 51, "Columns");
  columns.seriesNames.Add("Northern");
  columns.seriesNames.Add("Southern");
  columns.seriesNames.Add("no such series");  // skipped
  // Row 1 and column 4, counted from 0, are cell E2, whose rectangle was taken above.
  excel.AddChart(columns, 1, 4, 300, 200, "", 1, 2);

  ChartData lines = Description("A1:C5", 65, "Lines");
  excel.AddChartLine(lines, 16, 4, 300, 200, "");

  // Scatter series rebuilt from pairs of columns: X from B, Y from C.
  ChartData scatter = Description("B1:C5", -4169, "Scatter");
  scatter.seriesNames.Add("unused");
  scatter.seriesNames.Add("South by North");
  // With this block over B1:C5 the saved chart must hold a single series, B2:B5 as X and C2:C5 as
  // Y, four rows without the header.
  scatter.dataBlock[0] = 1;
  scatter.dataBlock[1] = 1;
  scatter.dataBlock[2] = 4;
  excel.AddChartScatter(scatter, 31, 4, 300, 200, "");

  // One series per column against the shared column A.
  ChartData shared = Description("A1:C5", 65, "");
  shared.seriesNames.Add("Load");
  shared.seriesNames.Add("Spare");
  shared.dataBlock[0] = 1;
  shared.dataBlock[1] = 1;
  shared.dataBlock[2] = 4;
  // Here the same block values over A1:C5 must give two series, B2:B5 and C2:C5, both with A2:A5
  // as categories.
  excel.AddChartWithFormula(shared, 46, 4, 300, 200, 1, 0, 1);

  excel.ChangeAxisTitle("Chart 2", 1, "Quarter of the year");  // Chart 2 becomes the current chart
  // ChangeChartType takes no chart name and works on the current chart, so it must follow the call
  // that made Chart 2 current. The saved second chart has to be a horizontal bar chart instead of
  // lines.
  excel.ChangeChartType(xlBarClustered);
  // No exception is expected, and the bars set just before must remain.
  excel.ChangeChartType(static_cast<XlChartType>(12345));  // refused quietly
  // The height comes before the width: the file must show the first chart 250 wide and 150 high,
  // in place of the 300 by 200 it was created with.
  excel.ChangeChartSize("Chart 1", 150, 250);

  for (const char* format : rpt::test::kExcelFormats) {
    SCOPED_TRACE(format);
    const std::string file = InFolder(std::string("facade-charts.") + format);
    EXPECT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
    WorkbookReadBack book(file);
    const auto charts = book.Charts("Data");
    ASSERT_EQ(charts.size(), 4u);
    const ChartReadBack& first = charts[0];
    EXPECT_EQ(first.diagram, "BarDiagram");
    EXPECT_NEAR(first.left, left, kTolerance) << "at the left edge of E2";
    EXPECT_NEAR(first.top, top, kTolerance) << "at the top edge of E2";
    EXPECT_NEAR(first.width, 250, kTolerance) << "resized";
    EXPECT_NEAR(first.height, 150, kTolerance);
    EXPECT_EQ(first.title, "Columns");
    EXPECT_EQ(first.xAxisTitle, "Quarter");
    EXPECT_EQ(first.yAxisTitle, "Units");
    EXPECT_EQ(first.legendAlignment, static_cast<int>(css::chart::ChartLegendPosition_BOTTOM));
    ASSERT_EQ(first.series.size(), 2u);
    EXPECT_EQ(first.series[1].values, "$Data.$C$2:$C$5");
    if (std::string(format) == "xlsx") {
      EXPECT_EQ(first.series[0].name, "Northern");
      EXPECT_EQ(first.series[1].name, "Southern");
    }
    const ChartReadBack& second = charts[1];
    EXPECT_EQ(second.diagram, "BarDiagram");
    EXPECT_TRUE(second.horizontal) << "changed to bars";
    EXPECT_EQ(second.xAxisTitle, "Quarter of the year");
    const ChartReadBack& third = charts[2];
    EXPECT_EQ(third.diagram, "XYDiagram");
    ASSERT_EQ(third.series.size(), 1u);
    EXPECT_EQ(third.series[0].xValues, "$Data.$B$2:$B$5");
    EXPECT_EQ(third.series[0].values, "$Data.$C$2:$C$5");
    const ChartReadBack& fourth = charts[3];
    EXPECT_EQ(fourth.diagram, "LineDiagram");
    EXPECT_TRUE(fourth.symbols);
    EXPECT_FALSE(fourth.hasTitle) << "no title given";
    ASSERT_EQ(fourth.series.size(), 2u);
    EXPECT_EQ(fourth.series[0].values, "$Data.$B$2:$B$5");
    EXPECT_EQ(fourth.series[1].values, "$Data.$C$2:$C$5");
    EXPECT_EQ(fourth.categories, "$Data.$A$2:$A$5");
  }
  excel.Quit();
}

TEST_F(ExcelChartTest, FacadeChartsOverEmptyRangesOrWithBadSizesFailClearly) {
  RPT_EXCEL_NEEDS_SOFFICE();
  CMSExcel excel(0);
  WriteData(excel);
  // The range is valid but empty, while the next one names a column far beyond the sheet's last.
  // Both must end in the library's exception.
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.AddChart(Description("H1:J9", 51, "empty"), 1, 4, 300, 200, "", 1, 2); }));
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.AddChart(Description("A1:ZZZZ9", 51, "bad"), 1, 4, 300, 200, "", 1, 2); }));
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] {
    excel.AddChartLine(Description("A1:C5", 65, "nan"), 1, 4, std::numeric_limits<double>::quiet_NaN(), 200, "");
  }));
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.AddChartLine(Description("A1:C5", 65, "huge"), 1, 4, 1e300, 200, ""); }));
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.AddChartLine(Description("A1:C5", 65, "negative"), 1, 4, -300, 200, ""); }));
  const std::string file = InFolder("facade-hostile.xlsx");
  EXPECT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  WorkbookReadBack book(file);
  EXPECT_EQ(book.Text("Data", "B1"), "North");
  // A failed call may leave an empty frame, but no chart may hold series. The loop also passes
  // when there are no charts at all.
  for (const ChartReadBack& chart : book.Charts("Data")) EXPECT_TRUE(chart.series.empty()) << chart.name;
  excel.Quit();
}

TEST_F(ExcelChartTest, PicturesAtCellsCoverTheirCellsAndCountTheirRows) {
  RPT_EXCEL_NEEDS_SOFFICE();
  const std::string picture = WritePicture(InFolder("cells.png"));
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  excel.SetCellPositionCalculationMethod(true);
  excel.SetValue("A1", CString("pictures at cells"));
  // Row 2 and column 1, counted from 0, are B3. The size is in points.
  excel.AddPicture(2, 1, 100.0f, 50.0f, CString(picture.c_str()));  // at B3
  int rows = 0;
  // This overload takes its size in millimetres: 30 × 72 / 25.4 = 85.04 points wide. It also
  // reports through `rows` how many rows the picture covers.
  excel.AddPicture(CString(picture.c_str()), 10, 0, 30.0f, 10.0f, rows);  // 28.35 points high
  // From row 20 and column 2 the picture spans 3 rows and 2 columns, and takes its size from those
  // cells.
  excel.AddPicture_Count(20, 2, 3, 2, CString(picture.c_str()));           // C21:D23
  excel.InsertPicture(CString(picture.c_str()), 30, 3);                    // D31, own size
  double b3[4], a11[4], block[4], d31[4];
  excel.GetRangeRect(CString("B3"), CString("B3"), b3[0], b3[1], b3[2], b3[3]);
  excel.GetRangeRect(CString("A11"), CString("A11"), a11[0], a11[1], a11[2], a11[3]);
  excel.GetRangeRect(CString("C21"), CString("D23"), block[0], block[1], block[2], block[3]);
  excel.GetRangeRect(CString("D31"), CString("D31"), d31[0], d31[1], d31[2], d31[3]);
  // The height is divided by the row height and rounded to the nearest whole number, but to no
  // less than 1. With rows of 12.8 points, 28.3465 / 12.8 - 0.5 = 1.71, cut to 1, plus 1 gives 2.
  // A ratio of 0.3 gives -0.2, cut to 0, and so 1 row.
  EXPECT_EQ(rows, static_cast<int>(28.3465 / a11[3] - 0.5) + 1);
  EXPECT_TRUE(rpt::test::ThrowsLibraryException([&] { excel.InsertPicture(CString(InFolder("missing.png").c_str()), 0, 0); }));

  for (const char* format : rpt::test::kExcelFormats) {
    SCOPED_TRACE(format);
    const std::string file = InFolder(std::string("cells.") + format);
    EXPECT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
    WorkbookReadBack book(file);
    const auto shapes = book.Shapes("Sheet1");
    ASSERT_EQ(shapes.size(), 4u);
    // Listed in the order the pictures were added, which is how the loop pairs them with the
    // shapes. The failed InsertPicture must not add a fifth.
    const double expected[][4] = {{b3[0], b3[1], 100, 50},
                                  {a11[0], a11[1], 30 * 72 / 25.4, 10 * 72 / 25.4},
                                  {block[0], block[1], block[2], block[3]},
                                  {d31[0], d31[1], 90, 45}};  // 120 × 60 pixels at 96 dpi
    for (size_t i = 0; i < shapes.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(shapes[i].kind, "GraphicObjectShape");
      EXPECT_TRUE(shapes[i].hasGraphic);
      EXPECT_NEAR(shapes[i].left, expected[i][0], kTolerance);
      EXPECT_NEAR(shapes[i].top, expected[i][1], kTolerance);
      EXPECT_NEAR(shapes[i].width, expected[i][2], kTolerance);
      EXPECT_NEAR(shapes[i].height, expected[i][3], kTolerance);
    }
  }
  excel.Quit();
}

TEST_F(ExcelChartTest, AnEmptyChartFilledFromXAndYRangesBecomesASmoothScatterChart) {
  RPT_EXCEL_NEEDS_SOFFICE();
  CMSExcel excel(0);
  WriteData(excel);
  // Must come before AddInEmptyChart, which fills this chart and does not take a place or size of
  // its own.
  excel.MakeEmptyChart(1, 4, 300, 200, "");
  // The type given is clustered columns, yet the file must hold an XY diagram: with X and Y ranges
  // present, the ranges decide.
  ChartData data = Description("B1:C5", 51, "From ranges");
  // One entry in each of the three lists describes one series: its X range, its Y range and its
  // name.
  data.xRanges.Add("B2:B5");
  data.yRanges.Add("C2:C5");
  data.xySeriesNames.Add("South by North");
  data.fontName = "DejaVu Sans";
  data.fontStyle = "Bold";
  data.fontSize = 12;
  data.showAxisTitle1 = true;
  data.majorGridlines2 = true;
  excel.AddInEmptyChart(data, "unused");
  for (const char* format : rpt::test::kExcelFormats) {
    SCOPED_TRACE(format);
    const std::string file = InFolder(std::string("empty-filled.") + format);
    EXPECT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
    WorkbookReadBack book(file);
    const auto charts = book.Charts("Data");
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0].diagram, "XYDiagram");
    EXPECT_EQ(charts[0].title, "From ranges");
    EXPECT_FALSE(charts[0].hasLegend) << "one series: the legend is deleted";
    EXPECT_EQ(charts[0].xAxisTitle, "Quarter");
    ASSERT_EQ(charts[0].series.size(), 1u);
    EXPECT_EQ(charts[0].series[0].xValues, "$Data.$B$2:$B$5");
    EXPECT_EQ(charts[0].series[0].values, "$Data.$C$2:$C$5");
    // The font size of 12 given in the data must reach the chart's title.
    EXPECT_FLOAT_EQ(charts[0].titleHeight, 12);
  }
  excel.Quit();
}
