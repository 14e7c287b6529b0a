// Charts driven through the facade: the calls each chart variant sends in
// each generation, the series passes that Excel refuses and that are
// skipped, series formulas, and the editing of existing charts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/excel/excel_drawing_support.h"

namespace {

using rpt::test::Answer;
using rpt::test::Failure;
using rpt::test::Throws;
using Lines = std::vector<std::string>;

// Builds the refusal as Excel raises it, an exception with a text and an SCODE. The cast is needed
// because the constant is larger than a signed 32-bit SCODE can hold.
Failure ExcelRefuses() { return Failure::Exception("Unable to set the property", 0, static_cast<SCODE>(0x800A03ECu)); }

// Two names give two series passes. Title, scales, units and dataBlock keep their defaults, so a
// test sets just the ones it is about.
ChartData Described() {
  ChartData data;
  data.sourceRange = "B2:D20";
  data.seriesNames.Add("Load");
  data.seriesNames.Add("Speed");
  data.axisTitle1 = "X";
  data.axisTitle2 = "Y";
  return data;
}

// The calls that set up one axis, written short.
struct AxisCalls {
  // Sent as the 16-bit first argument of Chart.Axes, where Excel numbers the category axis 1 and
  // the value axis 2.
  int type;
  // False for the first axis of the line charts, which gets a title but no scale calls at all.
  bool setsAuto;
  std::vector<std::string> scale;  // the scale calls, in order
  double unit;                     // 0 for none
  const char* title;
};

// The axes are written in the order given, because the order in which a filling visits them is
// part of the check. An entry {2, true, kFixedMaximum100, 5, "X"} yields nine calls: Axes,
// HasTitle, two automatic flags, two scale calls, MajorUnit, AxisTitle and Text.
Lines Expected(const std::vector<AxisCalls>& axes) {
  Lines calls;
  for (const AxisCalls& axis : axes) {
    calls.push_back("Chart.Axes(I2:" + std::to_string(axis.type) + ", I4:1)");
    calls.push_back("Axis.HasTitle = BOOL:true");
    // Both ends are first put back to automatic; a fixed end then switches its own flag off again,
    // so the scale lines have to follow this pair.
    if (axis.setsAuto) {
      calls.push_back("Axis.MaximumScaleIsAuto = BOOL:true");
      calls.push_back("Axis.MinimumScaleIsAuto = BOOL:true");
    }
    calls.insert(calls.end(), axis.scale.begin(), axis.scale.end());
    if (axis.unit > 0) {
      char unit[64];
      std::snprintf(unit, sizeof unit, "Axis.MajorUnit = R8:%g", axis.unit);
      calls.push_back(unit);
    }
    calls.push_back("Axis.AxisTitle");
    calls.push_back(std::string("AxisTitle.Text = BSTR:\"") + axis.title + "\"");
  }
  return calls;
}

const Lines kFixedMaximum100 = {"Axis.MaximumScaleIsAuto = BOOL:false", "Axis.MaximumScale = R8:100"};
const Lines kFixed50ToMinus5 = {"Axis.MaximumScaleIsAuto = BOOL:false", "Axis.MaximumScale = R8:50",
                                "Axis.MinimumScaleIsAuto = BOOL:false", "Axis.MinimumScale = R8:-5"};

// The tests compare exact sequences, so the filters below keep the log's order. Calls made while
// the workbook is being prepared are cleared out first, which lets a test index log entries from
// zero.
class ChartTest : public rpt::test::DrawingExcelTest {
 protected:
  // A workbook whose current worksheet is "Data", the log emptied, the
  // estimate's reference cell 48 by 15 points.
  void StartOnData(CMSExcel& excel) {
    excel.AddBook();
    excel.AddSheet("Data");
    // Positions are computed from this size: row 2 and column 1 put a chart at top 2 * 15 = 30 and
    // left 1 * 48 = 48.
    SetReferenceCell(48, 15);
    server.ClearLog();
  }
  Lines AxisCallsSent() const {
    Lines calls;
    for (const std::string& call : Calls_())
      if (call.rfind("Chart.Axes", 0) == 0 || call.rfind("Axis.", 0) == 0 || call.rfind("AxisTitle.", 0) == 0)
        calls.push_back(call);
    return calls;
  }
  // The log as text. server.Calls() holds the same entries as records with path and arguments, so
  // an index found in one can be used in the other.
  Lines Calls_() const { return DrawingExcelTest::Calls(); }
  Lines SeriesCalls() const {
    Lines calls;
    for (const std::string& call : Calls_())
      if (call.rfind("Chart.SeriesCollection", 0) == 0 || call.rfind("Series.", 0) == 0) calls.push_back(call);
    return calls;
  }
  // A chart made current by a look-up by name.
  void AnswerChartLookUps() { server.SetAnswer("Worksheet.ChartObjects", Answer::Object("ChartObject")); }
};

// ---------------------------------------------------------------------------
// Placing and filling.

TEST_F(ChartTest, EmbeddedChartAtACellSendsTheWholeFilling) {
  CMSExcel excel;
  StartOnData(excel);
  // The empty sheet name stands for the current worksheet. The closing 1, 2 are the axes that take
  // axisTitle1 and axisTitle2, in that order.
  excel.AddChart(Described(), 2, 1, 300, 200, "", 1, 2);
  const Lines calls = Calls_();
  ASSERT_GT(server.Calls().size(), 11u);
  // The log writes an object argument as the path that led to it. That path is taken from the
  // Range call that produced the source, so the text matches however the server names the steps
  // before it.
  const std::string source = server.Calls()[9].path + ".Range(\"B2:D20\",omitted)";
  // The reference cell is measured first because Add needs the position in points. Counted from
  // zero, entry 9 is the Range call whose path was read above; an extra call before it would shift
  // that index.
  Lines expected = {"Worksheet.Range[BSTR:\"B2\", BSTR:\"B2\"]",
                    "Range.Width",
                    "Range.Height",
                    "Worksheet.ChartObjects(omitted)",
                    "ChartObjects.Add(R8:48, R8:30, R8:300, R8:200)",
                    "ChartObject.Chart",
                    "Worksheet.Name",
                    "Workbook.Sheets",
                    "Sheets.Item[BSTR:\"Data\"]",
                    "Worksheet.Range[BSTR:\"B2:D20\", omitted]",
                    "Chart.ChartType = I4:72",
                    "Chart.SetSourceData(DISPATCH:" + source + ", I2:2)",
                    "Chart.HasTitle = BOOL:true",
                    "Chart.ChartTitle",
                    "ChartTitle.Text = BSTR:\"\"",
                    "Chart.SeriesCollection(I2:1)",
                    "Series.Name = BSTR:\"Load\"",
                    "Chart.SeriesCollection(I2:2)",
                    "Series.Name = BSTR:\"Speed\"",
                    "Chart.HasLegend = BOOL:true",
                    "Chart.Legend",
                    "Legend.Position = I4:-4152"};
  Lines axes = Expected({{1, true, {}, 0, "X"}, {2, true, {}, 0, "Y"}});
  expected.insert(expected.end(), axes.begin(), axes.end());
  // The last two calls fetch the chart's sheet again, so that cell calls after the chart go there
  // whichever sheet gave the data.
  for (const char* tail : {"Chart.PlotArea", "PlotArea.Interior", "Interior.ColorIndex = I2:15", "Workbook.Sheets",
                           "Sheets.Item[BSTR:\"Data\"]"})
    expected.push_back(tail);
  EXPECT_EQ(calls, expected);
  EXPECT_NE(source.find("Sheets.Item(\"Data\").Range"), std::string::npos);
  excel.SetValue("A1", "after");
  EXPECT_EQ(model.CellText("Data", "A1"), "after");
}

TEST_F(ChartTest, DataSheetGivesTheRangesWhileTheChartStaysOnItsSheet) {
  CMSExcel excel;
  StartOnData(excel);
  excel.AddChart(Described(), 2, 1, 300, 200, "Sheet2", 1, 2);
  EXPECT_EQ(CallsWith("Sheets.Item"),
            (Lines{"Sheets.Item[BSTR:\"Sheet2\"]", "Sheets.Item[BSTR:\"Data\"]"}));
  ASSERT_GT(server.Calls().size(), 9u);
  EXPECT_EQ(Calls_()[9], "Worksheet.Range[BSTR:\"B2:D20\", omitted]");
  // The call text is the same whichever sheet the range is on; the path tells the two apart.
  EXPECT_NE(server.Calls()[9].path.find("Sheets.Item(\"Sheet2\")"), std::string::npos) << server.Calls()[9].path;
  excel.SetValue("A1", "after");
  EXPECT_EQ(model.CellText("Data", "A1"), "after");
}

TEST_F(ChartTest, EachFillingSetsItsAxesItsWay) {
  ChartData data = Described();
  // Index 0 belongs to the axis that takes the first title and index 1 to the other. Just the
  // scatter chart applies index 1; the other four fillings leave their second axis automatic
  // although 50 and -5 are set.
  data.scaleMax[0] = 100;
  data.scaleMin[0] = 1e30;  // automatic
  data.scaleMax[1] = 50;
  data.scaleMin[1] = -5;
  data.majorUnit1 = 5;
  data.majorUnit2 = -3;  // automatic
  struct Case {
    const char* name;
    // A std::function hides the different signatures: MakeChart takes two axis numbers besides the
    // sheet. With 2, 1 it gives X to axis 2 and Y to axis 1, while MakeChartLineHBAR swaps the
    // titles and visits axis 1 first.
    std::function<void(CMSExcel&)> fill;
    std::vector<AxisCalls> axes;
  } cases[] = {
      {"MakeChart", [&](CMSExcel& e) { e.MakeChart(data, "Data", 2, 1); },
       {{2, true, kFixedMaximum100, 5, "X"}, {1, true, {}, 0, "Y"}}},
      {"MakeChartLine", [&](CMSExcel& e) { e.MakeChartLine(data, "Data"); },
       {{1, false, {}, 0, "X"}, {2, true, {}, 0, "Y"}}},
      {"MakeChartLineHBAR", [&](CMSExcel& e) { e.MakeChartLineHBAR(data, "Data"); },
       {{1, false, {}, 0, "Y"}, {2, true, {}, 0, "X"}}},
      {"MakeChartScatter", [&](CMSExcel& e) { e.MakeChartScatter(data, "Data"); },
       {{1, true, kFixedMaximum100, 5, "X"}, {2, true, kFixed50ToMinus5, 0, "Y"}}},
      {"MakeChartXYReverse", [&](CMSExcel& e) { e.MakeChartXYReverse(data, "Data"); },
       {{2, true, kFixedMaximum100, 5, "X"}, {1, true, {}, 0, "Y"}}},
  };
  for (const Case& c : cases) {
    CMSExcel excel;
    StartOnData(excel);
    // The Make calls below fill the current chart and place none, so one has to be there first;
    // its own calls are then cleared from the log.
    excel.MakeEmptyChart(0, 0, 100, 100, "");
    server.ClearLog();
    c.fill(excel);
    EXPECT_EQ(AxisCallsSent(), Expected(c.axes)) << c.name;
    // Quit gives back the COM initialisation this facade made; without it the count would grow
    // with each pass.
    excel.Quit();
  }
}

TEST_F(ChartTest, LineChartsOfExcel2016ShowValuesAndTheDataTable) {
  for (int installed : {9, 14, 16}) {
    // The version has to be set before the facade is constructed, since construction chooses the
    // tool.
    rpt::test::SetInstalledExcel(installed);
    CMSExcel excel;
    StartOnData(excel);
    ChartData data = Described();
    data.hasDataTable = true;
    excel.AddChartLine(data, 0, 0, 100, 100, "");
    Lines extras;
    for (const std::string& call : Calls_())
      if (call.find("PlotVisibleOnly") != std::string::npos || call.find("ApplyDataLabels") != std::string::npos ||
          call.find("HasDataTable") != std::string::npos)
        extras.push_back(call);
    Lines expected;
    // The number after # tells the forms of ApplyDataLabels apart; this one takes ten arguments,
    // and its seventh is 1 where AddInEmptyChart sends 0.
    if (installed == 16)
      expected = {"Chart.PlotVisibleOnly = BOOL:false",
                  "Chart.ApplyDataLabels#1922(I4:2, I2:0, I2:1, I2:0, I2:0, I2:0, I2:1, I2:0, I2:0, I2:0)",
                  "Chart.HasDataTable = BOOL:true"};
    EXPECT_EQ(extras, expected) << installed;
    excel.Quit();
  }
}

TEST_F(ChartTest, ChartSheetIsAddedNamedAndFilledFromItsDataSheet) {
  for (int installed : {14, 16}) {
    rpt::test::SetInstalledExcel(installed);
    CMSExcel excel;
    StartOnData(excel);
    // Sheets.Add has to return a chart here instead of the worksheet the model would add. The
    // empty Answer afterwards removes the override, so the next pass can prepare its own sheets.
    server.SetAnswer("Sheets.Add", Answer::Object("Chart"));
    excel.AddChart("Graph", Described(), "");
    server.SetAnswer("Sheets.Add", Answer());
    Lines calls = Calls_();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[1], "Sheets.Add(omitted, omitted, I2:1, I2:-4109)");
    EXPECT_EQ(calls[2], "Chart.Name = BSTR:\"Graph\"");
    // Comparing the two truth values checks both directions: with 16 the call must stand at this
    // place, with 14 it must not.
    EXPECT_EQ(calls[3] == "Chart.PlotVisibleOnly = BOOL:false", installed == 16) << installed;
    EXPECT_EQ(AxisCallsSent(), Expected({{1, true, {}, 0, "X"}, {2, true, {}, 0, "Y"}}));
    excel.Quit();
  }
}

// ---------------------------------------------------------------------------
// Series passes.

TEST_F(ChartTest, RefusedSeriesAreSkippedAndTheRestIsFilled) {
  CMSExcel excel;
  StartOnData(excel);
  ChartData data = Described();
  data.seriesNames.Add("Extra");  // the chart has two series only
  // The last argument picks the call that fails: the first Series.Name, and the third
  // SeriesCollection. The refused name must not stop series 2, and the missing series 3 must not
  // stop the steps after the series.
  server.SetFailure("Series.Name", ExcelRefuses(), 1);
  server.SetFailure("Chart.SeriesCollection", Failure::Exception("Invalid index"), 3);
  excel.AddChartLineHBAR(data, 0, 0, 100, 100, "");
  EXPECT_EQ(SeriesCalls(), (Lines{"Chart.SeriesCollection(I2:1)", "Series.Name = BSTR:\"Load\"",
                                  "Chart.SeriesCollection(I2:2)", "Series.Name = BSTR:\"Speed\"",
                                  "Chart.SeriesCollection(I2:3)"}));
  // Legend and plot area come after the series pass, so one call of each shows that the filling
  // went on.
  EXPECT_EQ(server.CallCount("Legend.Position"), 1);
  EXPECT_EQ(server.CallCount("Interior.ColorIndex"), 1);
  EXPECT_TRUE(Boxes().texts.empty());
}

TEST_F(ChartTest, ScatterWithSourceSeriesNamesFromTheLastAndDeletesEmptyNames) {
  CMSExcel excel;
  StartOnData(excel);
  ChartData data;
  data.sourceRange = "A1:C9";
  data.useSourceSeries = 1;
  for (const char* name : {"A", "", "C"}) data.seriesNames.Add(name);
  excel.AddChartScatter(data, 0, 0, 100, 100, "");
  // The pass runs from series 3 down to 1 because a deletion renumbers the series behind it:
  // deleting 2 on the way up would turn 3 into 2, and "C" would miss its series.
  EXPECT_EQ(SeriesCalls(),
            (Lines{"Chart.SeriesCollection(I2:3)", "Series.Name = BSTR:\"C\"", "Chart.SeriesCollection(I2:2)",
                   "Series.Delete()", "Chart.SeriesCollection(I2:1)", "Series.Name = BSTR:\"A\""}));
  EXPECT_EQ(CallsWith("Chart.PlotVisibleOnly"), Lines{"Chart.PlotVisibleOnly = BOOL:false"});
}

TEST_F(ChartTest, ScatterPairsTakeXAndYFromNeighbouringColumns) {
  CMSExcel excel;
  StartOnData(excel);
  ChartData data;
  data.sourceRange = "B2:E10";
  // Each full pair of names covers an X and a Y column, and the second of the pair names the
  // series; the placeholders at the even indexes are not used.
  for (const char* name : {"-", "First", "-", "Second", "-"}) data.seriesNames.Add(name);  // odd count
  // dataBlock counts from zero: first row 1, first column 1 and last row 9 become $B$2 to $B$10.
  // The second pair starts two columns further on, with X in D and Y in E.
  data.dataBlock[0] = 1;
  data.dataBlock[1] = 1;
  data.dataBlock[2] = 9;
  excel.MakeEmptyChart(0, 0, 100, 100, "");
  server.ClearLog();
  excel.MakeChartScatter(data, "Data");
  // Formula and FormulaLocal get the same text. The number at the end is the series' plot order.
  // The log escapes quotes, hence the doubled backslashes.
  const std::string first = "=SERIES(\\\"First\\\",'Data'!$B$2:$B$10,'Data'!$C$2:$C$10,1)";
  const std::string second = "=SERIES(\\\"Second\\\",'Data'!$D$2:$D$10,'Data'!$E$2:$E$10,2)";
  EXPECT_EQ(SeriesCalls(),
            (Lines{"Chart.SeriesCollection(I2:1)", "Series.Name = BSTR:\"First\"",
                   "Series.Formula = BSTR:\"" + first + "\"", "Series.FormulaLocal = BSTR:\"" + first + "\"",
                   "Chart.SeriesCollection(I2:2)", "Series.Name = BSTR:\"Second\"",
                   "Series.Formula = BSTR:\"" + second + "\"", "Series.FormulaLocal = BSTR:\"" + second + "\"",
                   // the fifth name has no partner: the pass ends at the name
                   "Chart.SeriesCollection(I2:3)"}));
}

TEST_F(ChartTest, ReversedChartSharesTheFirstColumnAsValues) {
  CMSExcel excel;
  StartOnData(excel);
  ChartData data;
  data.sourceRange = "A1:D5";
  for (const char* name : {"b", "c", "d"}) data.seriesNames.Add(name);
  // Last row 4 becomes $5; the first row and column stay at zero, so column A is shared as Y while
  // B, C and D give X.
  data.dataBlock[2] = 4;
  // A formula Excel refuses keeps the name set before it; the other
  // series are still rebuilt.
  server.SetFailure("Series.Formula", ExcelRefuses(), 2);
  excel.AddChartXYReverse(data, 0, 0, 100, 100, "");
  // Series 2 failed at Formula, so its FormulaLocal is not sent. Series d keeps order number 3,
  // which is its own place and not a count of the successes.
  Lines formulas = CallsWith("Series.FormulaLocal");
  EXPECT_EQ(formulas, (Lines{"Series.FormulaLocal = BSTR:\"=SERIES(\\\"b\\\",'Data'!$B$1:$B$5,'Data'!$A$1:$A$5,1)\"",
                             "Series.FormulaLocal = BSTR:\"=SERIES(\\\"d\\\",'Data'!$D$1:$D$5,'Data'!$A$1:$A$5,3)\""}));
  EXPECT_EQ(CallsWith("Series.Name").size(), 3u);
  EXPECT_EQ(server.CallCount("Interior.ColorIndex"), 1);
}

TEST_F(ChartTest, SheetAndSeriesNamesWithQuotesKeepTheirSeries) {
  CMSExcel excel;
  excel.AddBook();
  excel.AddSheet("Bob's");
  SetReferenceCell(48, 15);
  server.ClearLog();
  ChartData data;
  data.sourceRange = "A1:B5";
  data.seriesNames.Add("5\" pipe");
  data.dataBlock[2] = 4;
  excel.AddChartXYReverse(data, 0, 0, 100, 100, "");
  // In a formula a quote inside a text and an apostrophe inside a sheet name are doubled: 5" pipe
  // becomes "5"" pipe" and Bob's becomes 'Bob''s'. Undoubled, either would end its name early.
  EXPECT_EQ(CallsWith("Series.Formula ="),
            Lines{"Series.Formula = BSTR:\"=SERIES(\\\"5\\\"\\\" pipe\\\",'Bob''s'!$B$1:$B$5,'Bob''s'!$A$1:$A$5,1)\""});
}

TEST_F(ChartTest, FormulaChartSharesOneColumnAndEndsWithoutAnEmptyTitle) {
  for (int sharedAsX : {1, 0}) {
    CMSExcel excel;
    StartOnData(excel);
    ChartData data = Described();
    // First row 1, first column 2 and last row 9 give the series C and D in rows 2 to 10, while
    // the shared column A lies outside this block.
    data.dataBlock[0] = 1;
    data.dataBlock[1] = 2;
    data.dataBlock[2] = 9;
    excel.AddChartWithFormula(data, 1, 1, 300, 200, sharedAsX, 0, 1);
    const std::string shared = "'Data'!$A$2:$A$10", c = "'Data'!$C$2:$C$10", d = "'Data'!$D$2:$D$10";
    auto formula = [](const char* name, const std::string& x, const std::string& y, int order) {
      return "Series.Formula = BSTR:\"=SERIES(\\\"" + std::string(name) + "\\\"," + x + "," + y + "," +
             std::to_string(order) + ")\"";
    };
    // With 1 the shared column stands in the X place of SERIES, with 0 in the Y place; name and
    // order number are the same in both.
    Lines expected = sharedAsX ? Lines{formula("Load", shared, c, 1), formula("Speed", shared, d, 2)}
                               : Lines{formula("Load", c, shared, 1), formula("Speed", d, shared, 2)};
    EXPECT_EQ(CallsWith("Series.Formula ="), expected) << sharedAsX;
    EXPECT_EQ(CallsWith("Series.MarkerSize"), (Lines{"Series.MarkerSize = I4:3", "Series.MarkerSize = I4:3"}));
    EXPECT_EQ(server.CallCount("Chart.ChartTitle"), 0);
    Lines calls = Calls_();
    auto reverse = std::find(calls.begin(), calls.end(), "Axis.ReversePlotOrder = BOOL:true");
    ASSERT_NE(reverse, calls.end());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Axis.ReversePlotOrder = BOOL:true"), 1);
    auto noTitle = std::find(calls.begin(), calls.end(), "Chart.HasTitle = BOOL:false");
    EXPECT_TRUE(noTitle > reverse);
    excel.Quit();
  }
}

TEST_F(ChartTest, FormulaChartHistoryLineShowsTheTitle) {
  // Mode 1 without Excel writes a history, which holds the operation and the title instead of the
  // position and size that AddChart records.
  CMSExcel excel(1, 0);
  ChartData data = Described();
  data.title = "Flow";
  excel.AddChartWithFormula(data, 1, 1, 300, 200, 1, 0, 0);
  EXPECT_EQ(History(excel)[0], "AddChartWithFormula:Flow");
}

// ---------------------------------------------------------------------------
// Series from X and Y ranges.

TEST_F(ChartTest, EmptyChartFilledFromRangesByGeneration) {
  struct Case {
    int installed;
    const char* labels;
  } cases[] = {{9, "Chart.ApplyDataLabels#151(I4:2, I2:0, I2:1, I2:0)"},
               {14, "Chart.ApplyDataLabels#1922(I4:2, I2:0, I2:1, I2:0, I2:0, I2:0, I2:0, I2:0, I2:0, I2:0)"}};
  for (const Case& c : cases) {
    rpt::test::SetInstalledExcel(c.installed);
    CMSExcel excel;
    StartOnData(excel);
    excel.MakeEmptyChart(1, 1, 200, 100, "");
    EXPECT_EQ(CallsWith("ChartObject.Select"), Lines{"ChartObject.Select(omitted)"});
    server.ClearLog();
    ChartData data;
    data.sourceRange = "A1:D9";
    data.xRanges.Add("A1:A9");
    data.xRanges.Add("C1:C9");
    data.yRanges.Add("B1:B9");
    data.yRanges.Add("D1:D9");
    data.xySeriesNames.Add("only one");
    excel.AddInEmptyChart(data, "unused");
    EXPECT_EQ(CallsWith("Chart.ChartType"), (Lines{"Chart.ChartType = I4:65", "Chart.ChartType = I4:72"}));
    EXPECT_EQ(CallsWith("Series.Name").size(), 0u);  // one name for two series
    EXPECT_EQ(CallsWith("Series.XValues").size(), 2u);
    EXPECT_EQ(CallsWith("Chart.ApplyDataLabels"), Lines{c.labels}) << c.installed;
    // The legend stays because there are two series and the name list is not empty, although its
    // one name is not used.
    EXPECT_EQ(server.CallCount("Legend.Delete"), 0);
    EXPECT_EQ(CallsWith("Font."), (Lines{"Font.Size = I2:10", "Font.Name = BSTR:\"\"", "Font.FontStyle = BSTR:\"\""}));
    excel.Quit();
  }
}

TEST_F(ChartTest, EmptyChartWithoutNamesOrWithOneRangeLosesItsLegend) {
  CMSExcel excel;
  StartOnData(excel);
  excel.MakeEmptyChart(1, 1, 200, 100, "");
  ChartData data;
  data.sourceRange = "A1:B9";
  data.xRanges.Add("A1:A9");
  data.yRanges.Add("B1:B9");
  data.xySeriesNames.Add("one");
  // One series with one name: the counts agree, so the name is sent, but the legend of a single
  // series is deleted.
  excel.AddInEmptyChart(data, "");
  EXPECT_EQ(server.CallCount("Series.Name"), 1);
  EXPECT_EQ(server.CallCount("Legend.Delete"), 1);
  data.xRanges.Add("C1:C9");
  data.yRanges.Add("D1:D9");
  data.xySeriesNames.RemoveAll();
  excel.AddInEmptyChart(data, "");
  // The count runs on from the first filling: this second deletion comes from the missing names,
  // as there are two series now.
  EXPECT_EQ(server.CallCount("Legend.Delete"), 2);
  // Fewer Y ranges than X ranges: the first series is set, then the
  // missing range is a clear failure.
  data.yRanges.RemoveAt(1);
  server.ClearLog();
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.AddInEmptyChart(data, ""); }));
  // Nothing is rolled back: the series filled before the failure keeps its values.
  EXPECT_EQ(CallsWith("Series.Values").size(), 1u);
}

TEST_F(ChartTest, FillingBeforeAnyChartReachesNoChart) {
  CMSExcel excel;
  StartOnData(excel);
  ChartData data = Described();
  data.xRanges.Add("A1:A9");
  data.yRanges.Add("B1:B9");
  excel.AddInEmptyChart(data, "");
  excel.MakeChart(data, "Data", 1, 2);
  excel.ChangeChartType(xlLine);
  // The prefix "Chart" also covers ChartObject and ChartObjects; calls on sheets and ranges are
  // allowed.
  for (const std::string& call : Calls_()) EXPECT_NE(call.rfind("Chart", 0), 0u) << call;
}

// ---------------------------------------------------------------------------
// Editing.

TEST_F(ChartTest, AxisTitlesOfANamedChart) {
  CMSExcel excel;
  StartOnData(excel);
  AnswerChartLookUps();
  // Axis 0 means the value axis, which Excel numbers 2; 7 ends at the category axis, number 1. The
  // chart is looked up again for the second title.
  excel.ChangeAxisTitle("Chart 1", 0, "Value");
  excel.ChangeAxisTitle("Chart 1", 7, "Category");
  EXPECT_EQ(Calls_(), (Lines{"Worksheet.ChartObjects(BSTR:\"Chart 1\")", "ChartObject.Chart", "Chart.Axes(I2:2, I4:1)",
                             "Axis.HasTitle = BOOL:true", "Axis.AxisTitle", "AxisTitle.Text = BSTR:\"Value\"",
                             "Worksheet.ChartObjects(BSTR:\"Chart 1\")", "ChartObject.Chart", "Chart.Axes(I2:1, I4:1)",
                             "Axis.HasTitle = BOOL:true", "Axis.AxisTitle", "AxisTitle.Text = BSTR:\"Category\""}));
}

TEST_F(ChartTest, SeriesFormulaOfANamedChart) {
  CMSExcel excel;
  StartOnData(excel);
  AnswerChartLookUps();
  // Four row and column pairs counted from zero: X from (1,0) to (9,0), which is A2:A10, then Y
  // from (1,3) to (9,3), which is D2:D10.
  int cells[8] = {1, 0, 9, 0, 1, 3, 9, 3};
  excel.ChangeChartFormula("Chart 1", "Data", 2, "Load", cells);
  const std::string formula = "=SERIES(\\\"Load\\\",'Data'!$A$2:$A$10,'Data'!$D$2:$D$10,2)";
  EXPECT_EQ(Calls_(), (Lines{"Worksheet.ChartObjects(BSTR:\"Chart 1\")", "ChartObject.Chart",
                             "Chart.HasTitle = BOOL:true", "Chart.SeriesCollection(I2:2)",
                             "Series.Formula = BSTR:\"" + formula + "\"",
                             "Series.FormulaLocal = BSTR:\"" + formula + "\""}));
  // The chart looked up stays current for a type change.
  excel.ChangeChartType(xlLine);
  EXPECT_EQ(Calls_().back(), "Chart.ChartType = I4:4");
}

TEST_F(ChartTest, NullCellsAreRefusedBeforeAnythingIsSent) {
  CMSExcel excel;
  StartOnData(excel);
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.ChangeChartFormula("Chart 1", "Data", 1, "x", nullptr); }));
  // The empty log shows that the check comes before the look-up by name.
  EXPECT_TRUE(server.Calls().empty());
  // A series number past 16 bits is refused rather than wrapped.
  AnswerChartLookUps();
  int cells[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  // Cut to 16 bits, 70000 would be 4464 and could address a different series.
  EXPECT_TRUE(Throws<COleException>([&] { excel.ChangeChartFormula("Chart 1", "Data", 70000, "x", cells); }));
  EXPECT_EQ(server.CallCount("Chart.SeriesCollection"), 0);
}

TEST_F(ChartTest, SizeOfANamedShapeHeightFirst) {
  CMSExcel excel;
  StartOnData(excel);
  excel.ChangeChartSize("Chart 1", 150, 300);
  EXPECT_EQ(Calls_(), (Lines{"Worksheet.Shapes", "Shapes.Item(BSTR:\"Chart 1\")", "Shape.Height = R4:150",
                             "Shape.Width = R4:300"}));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.ChangeChartSize("Chart 1", std::nan(""), 300); }));
}

// Excel's refusal and a server without the member (or a broken
// connection) are equally quiet.
TEST_F(ChartTest, RefusedChartTypeIsQuiet) {
  CMSExcel excel;
  StartOnData(excel);
  // A current chart is needed, or the type change would send nothing and could not be refused.
  excel.MakeEmptyChart(0, 0, 100, 100, "");
  server.SetFailure("Chart.ChartType", ExcelRefuses(), 1);
  excel.ChangeChartType(static_cast<XlChartType>(12345));
  EXPECT_TRUE(Boxes().texts.empty());
  for (HRESULT code : {E_FAIL, DISP_E_MEMBERNOTFOUND, static_cast<HRESULT>(0x80010108u)}) {
    server.SetFailure("Chart.ChartType", Failure::Code(code), 1);
    EXPECT_FALSE(Throws<COleException>([&] { excel.ChangeChartType(xlPie); }));
    server.ClearLog();
  }
  EXPECT_TRUE(Boxes().texts.empty());
}

TEST_F(ChartTest, HostileNumbersAreClearFailures) {
  CMSExcel excel;
  StartOnData(excel);
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.MakeEmptyChart(0, 0, std::nan(""), 10, ""); }));
  EXPECT_TRUE(Throws<CInvalidArgException>([&] { excel.AddChartLine(Described(), 0, 0, 10, INFINITY, ""); }));
  EXPECT_EQ(server.CallCount("ChartObjects.Add"), 0);
  ChartData data = Described();
  data.plotBy = 70000;  // no 16-bit number
  excel.MakeEmptyChart(0, 0, 100, 100, "");
  EXPECT_TRUE(Throws<COleException>([&] { excel.MakeChartLine(data, "Data"); }));
  // The narrowing fails while the arguments are prepared, so the call itself is not sent.
  EXPECT_EQ(server.CallCount("Chart.SetSourceData"), 0);
  // Scales of NaN and beyond 1e21 stay automatic; a block past 16-bit
  // rows wraps like Excel's 16-bit cell numbers and never crashes.
  data = Described();
  data.scaleMax[0] = std::nan("");
  data.scaleMin[0] = -1e21;
  data.dataBlock[2] = 2147483647;
  server.ClearLog();
  excel.MakeChartScatter(data, "Data");
  EXPECT_EQ(server.CallCount("Axis.MaximumScale"), 0);
  EXPECT_EQ(server.CallCount("Axis.MinimumScale"), 0);
}

// ---------------------------------------------------------------------------
// Modes.

TEST_F(ChartTest, RecordingModesRecordOrDriveAsEachOperationSays) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    CMSExcel excel(mode, 1);
    excel.AddBook();  // drives Excel too
    server.ClearLog();
    ChartData data = Described();
    excel.AddChart("Graph", data, "Raw");
    excel.AddChart(data, 2, 1, 300, 200.5, "Raw", 1, 2);
    excel.AddChartLine(data, 2, 1, 300, 200, "");
    excel.AddChartScatter(data, -1, 0, 1.5, 2, "S");
    excel.AddChartXYReverse(data, 0, 0, 1, 2, "");
    excel.MakeChart(data, "A", 1, 2);
    excel.MakeChartLine(data, "B");
    excel.MakeChartScatter(data, "C");
    excel.MakeChartXYReverse(data, "D");
    excel.ChangeAxisTitle("Chart 1", 1, "T");
    EXPECT_TRUE(server.Calls().empty());
    // These reach Excel in every mode (no worksheet chosen there yet).
    EXPECT_TRUE(Throws<COleException>([&] { excel.AddChartLineHBAR(data, 0, 0, 10, 10, ""); }));
    EXPECT_TRUE(Throws<COleException>([&] { excel.MakeEmptyChart(0, 0, 10, 10, ""); }));
    EXPECT_TRUE(Throws<COleException>([&] { excel.ChangeChartSize("Chart 1", 1, 2); }));
    excel.ChangeChartType(xlLine);  // no chart yet: nothing reaches one
    if (mode == 1) {
      // The history ends with one entry beyond the recorded operations, which is dropped before
      // comparing.
      Lines history = History(excel);
      history.pop_back();
      EXPECT_EQ(history, (Lines{"AddBook", "AddChart:Graph-Raw", "AddChart:2,1-300,200.5-Raw", "AddChartLine:2,1-300,200-",
                                "AddChartScatter:-1,0-1.5,2-S", "AddChartXYReverse:0,0-1,2-", "MakeChart:A",
                                "MakeChartLine:B", "MakeChartScatter:C", "MakeChartXYReverse:D",
                                "ChangeAxisTitle:Chart 1"}));
    }
    excel.Quit();
  }
}

TEST_F(ChartTest, HostsObjectIsNeverChanged) {
  CMSExcel excel;
  StartOnData(excel);
  ChartData data = Described();
  excel.AddChartXYReverse(data, 0, 0, 100, 100, "");
  EXPECT_EQ(data.seriesNames.GetSize(), 2);
  EXPECT_EQ(data.sourceRange, "B2:D20");
  EXPECT_TRUE(data.title.IsEmpty());
}

}  // namespace
