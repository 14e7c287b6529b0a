// One workbook that runs every operation of CMSExcel in mode 0 on the
// office engine, saved as .xlsx and .xls and read back by a reader of the
// files; operations the engine does not map yet are expected to fail, so
// that they flip when they are mapped.  And one host script run in mode 0
// on the engine and in mode 2 into the work record gives the same sheet
// names and cell texts.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>

#include "excel/chart_data.h"
#include "excel/ms_excel.h"
#include "platform/exceptions.h"
#include "tests/office/excel_readback.h"

namespace {

namespace fs = std::filesystem;
using rpt::test::WorkbookReadBack;

// What a table row promises: kReadsBack rows must run without an exception and then pass their
// check on each saved file, while kFails rows must throw. A kFails row that stops throwing fails
// the test too, which tells the maintainer to change its mark. Checks belong to kReadsBack rows
// alone, so a check on a kFails row stays idle until the mark changes.
enum class Expect { kReadsBack, kFails };

// One table entry. `run` acts on the live workbook that all rows share and signals failure by
// throwing; `check` sees the saved file after every row has run, so it must look at cells that
// later rows leave alone.
struct Row {
  const char* operation;
  Expect expect;
  std::function<void(CMSExcel& excel)> run;
  // Checked in each saved file (null: what the run itself checks).
  std::function<void(const WorkbookReadBack& book)> check;
};

// Reads one UNO property of a cell on the Ops sheet. T must be the property's exact UNO type, such
// as float for CharHeight or sal_Int32 for CharColor, because Any's get throws a RuntimeException
// when the held type doesn't fit.
template <class T>
T Property(const WorkbookReadBack& book, const char* cell, const char* name) {
  return book.CellProperties("Ops", cell)->getPropertyValue(rtl::OUString::createFromAscii(name)).get<T>();
}

// Builds chart data that differs from row to row only in range, type and title. Both series names
// are filled in because the widest range used, A21:C25, has two columns of figures.
ChartData Chart(const char* range, int type, const char* title) {
  ChartData data;
  data.sourceRange = range;
  data.chartType = type;
  data.title = title;
  data.axisTitle1 = "x";
  data.axisTitle2 = "y";
  data.plotAreaColorIndex = 2;
  data.fontName = "DejaVu Sans";
  data.fontStyle = "Regular";
  data.seriesNames.Add("first");
  data.seriesNames.Add("second");
  data.dataBlock[0] = 1;
  data.dataBlock[1] = 1;
  data.dataBlock[2] = 4;
  return data;
}

// The path handed back goes into the table, so the file has to stay in the folder until the
// picture rows have run.
std::string PictureFile(const std::string& folder) {
  return rpt::test::WriteTestPicture(folder + "/workbook.png", 40, 20);
}

size_t ChartCount(const WorkbookReadBack& book) { return book.Charts("Ops").size(); }

// Adds one for each shape whose kind matches, since the comparison counts as 0 or 1. Filtering by
// kind matters because charts sit on the same draw page as OLE2Shape.
size_t ShapeCount(const WorkbookReadBack& book, const std::string& kind) {
  size_t count = 0;
  for (const auto& shape : book.Shapes("Ops")) count += shape.kind == kind;
  return count;
}

// The chart data of every chart row: quarters in A21:A25, figures in
// B21:C25 of the Ops sheet.
void WriteChartData(CMSExcel& excel) {
  // Indexes are zero-based, so row 0 of the table goes to sheet row 21 and the last entry, "8", to
  // row index 24 and column index 2, which is C25. The empty corner is skipped and A21 is not
  // written.
  const char* const cells[][3] = {{"", "N", "S"}, {"Q1", "1", "2"}, {"Q2", "2", "3"}, {"Q3", "3", "5"}, {"Q4", "4", "8"}};
  for (unsigned long row = 0; row < 5; ++row)
    for (unsigned long column = 0; column < 3; ++column)
      if (*cells[row][column] != '\0') excel.SetValue(row + 20, column, CString(cells[row][column]));
}

// Builds the table in the order it must run. The rows share one workbook: the sheets row creates
// Ops, the first chart row writes the figures the later chart rows plot, and "Chart 1" and "Chart
// 2" depend on which charts were added first. Moving a row can therefore break others.
std::vector<Row> Rows(const std::string& picture) {
  const CString image(picture.c_str());
  return {
      // ---- application and workbooks
      {"SetVisible, SetWindowState, switches", Expect::kReadsBack,
       [](CMSExcel& excel) {
         // These switches are judged during the run by reading each one straight back, so the row
         // has no check on the saved files.
         excel.SetVisible(0);
         excel.SetWindowState(xlNormal);
         excel.SetCalculation(-4105);
         EXPECT_EQ(excel.GetCalculation(), -4105);
         excel.SetScreenUpdating(true);
         EXPECT_TRUE(excel.GetScreenUpdating());
         excel.SetEnableEvents(true);
         EXPECT_TRUE(excel.GetEnableEvents());
         excel.SetDisplayStatusBar(true);
         EXPECT_TRUE(excel.GetDisplayStatusBar());
         excel.SetDisplayPageBreaks(false);
         EXPECT_FALSE(excel.GetDisplayPageBreaks());
       },
       nullptr},
      // ---- sheets
      {"AddSheet, AddSheet2, CopySheet, MoveSheet, SetSheetName, SetHideSheet, DeleteSheet", Expect::kReadsBack,
       [](CMSExcel& excel) {
         // The rename comes first because later rows and their checks address this sheet as Ops.
         excel.SetSheetName("Sheet1", "Ops");
         excel.AddSheet("Front");   // before the active sheet
         excel.AddSheet2("Back");   // at the end
         excel.CopySheet("Back", "Copy");
         excel.AddSheet2("Gone");
         excel.DeleteSheet("Gone");
         excel.AddSheet2("Hidden");
         excel.SetHideSheet("Hidden");
         // Before this call Front stands ahead of Ops, as it was added before the active sheet.
         // Moving Ops in front of it gives Ops, Front, Back, Copy, Hidden: five sheets, with Gone
         // already deleted and the hidden one still counted.
         excel.MoveSheet("Ops", "Front");
         EXPECT_EQ(excel.GetWorkSheetCount(), 5);
         EXPECT_TRUE(excel.IsExistSheetName("Copy"));
         // A part of a name is enough here: "Hid" finds the sheet Hidden, whereas IsExistSheetName
         // above is given the full name.
         EXPECT_TRUE(excel.IsExistSheetNameInclude("Hid"));
         CStringArray names;
         excel.GetSheetsName(names);
         EXPECT_EQ(names.GetSize(), 5);
         excel.SetActiveSheetSelect("Ops");
         excel.SetSheetSelection("Ops");
         excel.SetActiveSheet("Ops");
       },
       [](const WorkbookReadBack& book) {
         EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"Ops", "Front", "Back", "Copy", "Hidden"}));
         EXPECT_FALSE(book.IsVisible("Hidden"));
       }},
      // ---- values
      {"SetValue, GetValue, GetValueString", Expect::kReadsBack,
       [](CMSExcel& excel) {
         excel.SetValue("A1", CString("text"));
         excel.SetValue("A2", 2.5);
         excel.SetValue("A3", 7);
         excel.SetValue("A4", true);
         // This overload takes a zero-based row and column, so (4, 0) is A5. Text that starts with
         // an equals sign becomes a formula, and 2.5 * 7 gives the 17.5 expected below and in the
         // files.
         excel.SetValue(4, 0, CString("=A2*A3"));
         EXPECT_DOUBLE_EQ(excel.GetValue("A5"), 17.5);
         EXPECT_EQ(excel.GetValueString(0, 0), CString("text"));
       },
       [](const WorkbookReadBack& book) {
         EXPECT_EQ(book.Text("Ops", "A1"), "text");
         EXPECT_DOUBLE_EQ(book.Number("Ops", "A3"), 7);
         EXPECT_DOUBLE_EQ(book.Number("Ops", "A5"), 17.5);
         // Only the presence of a formula is tested, so that Calc's notation for it doesn't
         // matter; the number above shows that it calculates.
         EXPECT_NE(book.Formula("Ops", "A5"), "");
       }},
      {"SetValue_TextPass", Expect::kReadsBack, [](CMSExcel& excel) { excel.SetValue_TextPass("A6", CString("007")); },
       [](const WorkbookReadBack& book) { EXPECT_DOUBLE_EQ(book.Number("Ops", "A6"), 7) << "as Excel reads it"; }},
      {"SetValueRange", Expect::kReadsBack,
       [](CMSExcel& excel) {
         CArray<CString, CString> texts;
         for (const char* text : {"r1", "r2", "r3", "r4"}) texts.Add(text);
         // The bounds are first row, last row, first column, last column, zero-based: 6, 7, 0, 1
         // is A7:B8. Four texts fill the four cells and the last one, r4, ends in B8.
         excel.SetValueRange(6, 7, 0, 1, texts);
       },
       [](const WorkbookReadBack& book) { EXPECT_EQ(book.Text("Ops", "B8"), "r4"); }},
      {"SetValueSubSupscriptParser, SetValueSubscript, SetValueSuperscript", Expect::kReadsBack,
       [](CMSExcel& excel) {
         // The caret is markup that the parser consumes: "m^2" is stored as the text "m2".
         excel.SetValueSubSupscriptParser("B1", "m^2");
         // The position counts from one and is followed by a length, so 2, 1 picks the "2" of
         // "H2O". The text then reads back as the runs H, 2, O, and the check looks at run 1 for a
         // negative escapement.
         excel.SetValueSubscript("B2", "H2O", 2, 1);
         excel.SetValueSuperscript("B3", "x2", 2, 1);
       },
       [](const WorkbookReadBack& book) {
         EXPECT_EQ(book.Text("Ops", "B1"), "m2");
         EXPECT_LT(book.Runs("Ops", "B2").at(1).escapement, 0);
         EXPECT_GT(book.Runs("Ops", "B3").at(1).escapement, 0);
       }},
      // The equation operation reports its failure by its answer.
      {"WriteEquation", Expect::kFails,
       [](CMSExcel& excel) {
         short rowHeight = 0;
         // A false answer is turned into an exception, because the test loop recognises failure
         // only by a thrown CException.
         if (!excel.WriteEquation("H1", 10, -4108, -4108, 0, "x^2", rowHeight)) AfxThrowInvalidArgException();
       },
       [](const WorkbookReadBack& book) { EXPECT_GE(book.Shapes("Ops").size(), 1u); }},
      // ---- number formats and styles
      {"number formats", Expect::kReadsBack,
       [](CMSExcel& excel) {
         excel.SetValue("C1", 1234.5678);
         excel.SetCellInNumber2DotFormat("C1", "C1");
         excel.SetValue("C2", 1234.5678);
         excel.SetCellInNumber3DotFormat("C2", "C2");
         excel.SetCellInTextFormat("C3", "C3");
         excel.SetCellInUserFormat("C4", "C4", "0.0%");
         // Value and format are set in one call: 0.5 under "0%" has to show as 50% in the files.
         excel.SetValueInUserFormat("C5", "0.5", "0%");
         excel.SetColumnInTextFormat(9, 9);
         excel.SetNumberFormat("C6", "C6", "#,##0");
       },
       [](const WorkbookReadBack& book) {
         EXPECT_EQ(book.NumberFormat("Ops", "C3"), "@");
         EXPECT_EQ(book.NumberFormat("Ops", "C4"), "0.0%");
         EXPECT_EQ(book.Text("Ops", "C5"), "50%");
       }},
      {"AddStyle, SetStyle, SetDefaultStyle, SetSheetStyle", Expect::kReadsBack,
       [](CMSExcel& excel) {
         // The style has to exist before SetStyle names it. Its size of 14 is what D1 must report
         // as CharHeight in points.
         excel.AddStyle("Head", 14, 0x000080ul, "Liberation Sans", 1);
         excel.SetValue("D1", CString("styled"));
         excel.SetStyle("D1", "D1", "Head");
       },
       [](const WorkbookReadBack& book) { EXPECT_FLOAT_EQ(Property<float>(book, "D1", "CharHeight"), 14); }},
      // ---- names, links, lists
      {"AddName, SetCellName, DeleteName, GetCellIDByName, GetCellName", Expect::kReadsBack,
       [](CMSExcel& excel) {
         short row = 2, col = 4;
         // AddName counts rows and columns from one, so row 2, column 4 is D2. GetCellIDByName
         // answers from zero, which is why the same cell is expected below as row 1, column 3.
         excel.AddName("Ops", row, col, "Kept");
         excel.SetCellName("E5", "Dropped");
         excel.DeleteName("Dropped");
         // Starting at -1, which is no valid index, shows whether the lookup really wrote its
         // answers.
         short foundRow = -1, foundCol = -1;
         excel.GetCellIDByName("Kept", foundRow, foundCol);
         EXPECT_EQ(foundRow, 1);
         EXPECT_EQ(foundCol, 3);
         excel.GetCellName("D2");
       },
       [](const WorkbookReadBack& book) {
         EXPECT_EQ(book.NameReference("Kept"), "$Ops.$D$2");
         EXPECT_EQ(book.NameReference("Dropped"), "");
       }},
      {"SetHyperLink, SetValidationList", Expect::kReadsBack,
       [](CMSExcel& excel) {
         excel.SetValue("E1", CString("link"));
         // The target is given as a sheet and a cell on it; the check asks only that E1 holds some
         // link, not how its URL is written.
         excel.SetHyperLink("E1", "Ops", "A1");
         excel.SetValidationList("E2", "a,b,c");
       },
       [](const WorkbookReadBack& book) { EXPECT_FALSE(book.Links("Ops", "E1").empty()); }},
      // ---- fonts and colours
      {"SetFont and the font switches", Expect::kReadsBack,
       [](CMSExcel& excel) {
         excel.SetValue("F1", CString("font"));
         excel.SetFont("F1", "F1", 12, 0x0000FFul, "DejaVu Sans", 1);
         excel.SetFontSize("F2", "F2", 9);
         excel.SetFontFace("F2", "F2", "DejaVu Serif");
         excel.SetFontBold("F3", "F3", 1);
         // Set on the cell that was just made bold: the check on F3 expects the bold weight to
         // survive this call.
         excel.SetFontOutline("F3", "F3", 0);
         excel.SetFontStrikethrough("F4", "F4", 1);
         excel.SetFontUnderline("F4", "F4", 1);
         excel.SetFontSubscript("F5", "F5", 1);
         excel.SetFontSuperscript("F6", "F6", 1);
         // Colours go in as Windows COLORREF values, with red in the lowest byte, and Calc gives
         // them back with blue lowest. So 0xFF0000 here is read as 0x0000FF, and the fill 0x00FFFF
         // below as 0xFFFF00.
         excel.SetTextColor("F7", "F7", 0xFF0000ul);
         excel.SetBackColor("F8", "F8", 0x00FFFFul);
       },
       [](const WorkbookReadBack& book) {
         EXPECT_FLOAT_EQ(Property<float>(book, "F1", "CharHeight"), 12);
         EXPECT_FLOAT_EQ(Property<float>(book, "F3", "CharWeight"), css::awt::FontWeight::BOLD);
         EXPECT_EQ(Property<sal_Int32>(book, "F7", "CharColor"), 0x0000FF);
         EXPECT_EQ(Property<sal_Int32>(book, "F8", "CellBackColor"), 0xFFFF00);
       }},
      // ---- borders
      {"CellLine, CellOutLine, SetBorder", Expect::kReadsBack,
       [](CMSExcel& excel) {
         // The casts pass the numbers as short, since plain literals would be int.
         excel.CellLine(CString("G1"), CString("G1"), static_cast<short>(9), static_cast<short>(1),
                        static_cast<short>(-4138), static_cast<short>(3));
         excel.CellOutLine("G3", "G4", 1, 2, 1);
         excel.SetBorder("G6", "G7", 1, 2);
       },
       [](const WorkbookReadBack& book) {
         // A width above zero proves that a line is there; its exact thickness is not compared.
         // For the two-cell blocks the outer edges are read: the top of G3 and the bottom of G7.
         EXPECT_GT(Property<css::table::BorderLine2>(book, "G1", "BottomBorder2").LineWidth, 0u);
         EXPECT_GT(Property<css::table::BorderLine2>(book, "G3", "TopBorder2").LineWidth, 0u);
         EXPECT_GT(Property<css::table::BorderLine2>(book, "G7", "BottomBorder2").LineWidth, 0u);
       }},
      // ---- alignment, merges, sizes, window
      {"SetHorAlign, SetVerAlign, SetMergeCell, SetWrapText, sizes, hiding", Expect::kReadsBack,
       [](CMSExcel& excel) {
         excel.SetValue("H3", CString("merged"));
         // The text was put in H3, the top left cell of the block, because that is the cell whose
         // content a merged block shows. The alignment is applied to the whole block and read from
         // H3.
         excel.SetMergeCell("H3", "I4");
         excel.SetHorAlign("H3", "I4", -4108);
         excel.SetVerAlign("H3", "I4", -4160);
         excel.SetWrapText("H5", "H5", true);
         excel.SetColumnWidth("K1", "K1", 20);
         excel.SetRowHeight("A12", "A12", 30);
         excel.SetEntireColHidden(11, 11);  // L
         excel.SetEntireRowHidden(13, 13);  // row 14
         excel.SetDisplayGridlines(1);
         excel.SetDisplayZeros(true);
       },
       [](const WorkbookReadBack& book) {
         EXPECT_TRUE(book.IsMerged("Ops", "H3:I4"));
         EXPECT_EQ(Property<css::table::CellHoriJustify>(book, "H3", "HoriJustify"), css::table::CellHoriJustify_CENTER);
         EXPECT_TRUE(Property<bool>(book, "H5", "IsTextWrapped"));
         // Excel's 30 points are 30 / 72 * 2540, about 1058 hundredths of a millimetre, and the
         // tolerance of 20 leaves room for rounding. Rows count from zero here, so 11 is the row
         // of A12.
         EXPECT_NEAR(book.RowHeight("Ops", 11), 1058, 20);
         EXPECT_TRUE(book.IsColumnHidden("Ops", "L"));
         EXPECT_TRUE(book.IsRowHidden("Ops", 13));
       }},
      // ---- page set-up
      {"SetMargin, SetPageSetup, centring, header, footer, page breaks", Expect::kReadsBack,
       [](CMSExcel& excel) {
         excel.SetMargin(10, 20, 30, 40);
         excel.SetPageSetup(xlLandscape, xlPaperA4);
         excel.SetPageSetupCenterHorizontally(1);
         excel.SetPageSetupCenterVertically(0);
         excel.SetPageSetupHeader("left", "", "");
         excel.SetPageSetupFooter("", "Page &P", "");
         excel.SetPageNormalView(true);
         excel.SetHPageBreakBeforeActiveCell("A40");
       },
       [](const WorkbookReadBack& book) {
         EXPECT_EQ(book.HeaderTexts("Ops", true)[0], "left");
         // Breaks are listed by zero-based row, so the break before A40 appears as 39. It is
         // searched for, so other breaks in the list do no harm.
         const auto breaks = book.ManualRowBreaks("Ops");
         EXPECT_NE(std::find(breaks.begin(), breaks.end(), 39), breaks.end());
       }},
      // ---- geometry
      {"GetCellSize, GetRangeRect", Expect::kReadsBack,
       [](CMSExcel& excel) {
         double width = 0, height = 0, left = 0, top = 0;
         // Mind the order of the output arguments: GetCellSize gives width, height, left, top, but
         // GetRangeRect below gives left, top, width, height. All are doubles, so the compiler
         // would not notice a swap.
         excel.GetCellSize(CString("B2"), CString("C3"), width, height, left, top);
         EXPECT_GT(width, 0);
         excel.GetRangeRect(1, 1, 2, 2, left, top, width, height);
         EXPECT_GT(height, 0);
       },
       nullptr},
      // ---- charts
      {"AddChart at a cell, AddChartLine, AddChartLineHBAR, AddChartScatter, AddChartXYReverse", Expect::kReadsBack,
       [](CMSExcel& excel) {
         // Must come before the charts, and it also serves the two chart rows that follow, which
         // don't write the figures again.
         WriteChartData(excel);
         excel.AddChart(Chart("A21:C25", 51, "columns"), 30, 0, 200, 120, "", 1, 2);
         excel.AddChartLine(Chart("A21:C25", 65, "lines"), 30, 4, 200, 120, "");
         excel.AddChartLineHBAR(Chart("A21:C25", 57, "bars"), 40, 0, 200, 120, "");
         // The range starts at column B and leaves out the quarter names, so both of its columns
         // hold figures.
         excel.AddChartScatter(Chart("B21:C25", -4169, "scatter"), 40, 4, 200, 120, "");
         ChartData reverse = Chart("A21:C25", -4169, "reverse");
         excel.AddChartXYReverse(reverse, 50, 0, 200, 120, "");
       },
       [](const WorkbookReadBack& book) { EXPECT_GE(ChartCount(book), 5u); }},
      {"MakeEmptyChart, AddInEmptyChart, MakeChart", Expect::kReadsBack,
       [](CMSExcel& excel) {
         // The empty chart has to be there before AddInEmptyChart can fill it. It is the sixth on
         // Ops after the five of the row before. The chart counts are lower bounds because the
         // checks run after the later rows have added theirs.
         excel.MakeEmptyChart(50, 4, 200, 120, "");
         ChartData ranges = Chart("B21:C25", 51, "ranges");
         // Explicit ranges start at row 22, below the heading row 21, so that they cover the four
         // figures alone.
         ranges.xRanges.Add("B22:B25");
         ranges.yRanges.Add("C22:C25");
         excel.AddInEmptyChart(ranges, "");
         excel.MakeChart(Chart("A21:C25", 52, "stacked"), "Ops", 1, 2);
         excel.MakeChartLine(Chart("A21:C25", 4, "line again"), "Ops");
         excel.MakeChartLineHBAR(Chart("A21:C25", 57, "bar again"), "Ops");
         excel.MakeChartScatter(Chart("B21:C25", 74, "scatter again"), "Ops");
         excel.MakeChartXYReverse(Chart("A21:C25", 74, "reverse again"), "Ops");
       },
       [](const WorkbookReadBack& book) { EXPECT_GE(ChartCount(book), 6u); }},
      {"AddChartWithFormula, ChangeAxisTitle, ChangeChartFormula, ChangeChartSize, ChangeChartType", Expect::kReadsBack,
       [](CMSExcel& excel) {
         excel.AddChartWithFormula(Chart("A21:C25", 65, "formula"), 60, 0, 200, 120, 1, 0, 0);
         // Two blocks of zero-based row and column pairs, each from first cell to last: 21, 0 to
         // 24, 0 is A22:A25, and 21, 2 to 24, 2 is C22:C25. The second one comes back as the
         // values of the first series.
         int cells[8] = {21, 0, 24, 0, 21, 2, 24, 2};
         excel.ChangeChartFormula("Chart 1", "Ops", 1, "changed", cells);
         // The height comes before the width: the check expects a width of 250.
         excel.ChangeChartSize("Chart 1", 150, 250);
         excel.ChangeChartType(xlPie);  // Chart 1, current since its formula changed
         excel.ChangeAxisTitle("Chart 2", 1, "quarters");
       },
       [](const WorkbookReadBack& book) {
         const auto charts = book.Charts("Ops");
         // Stops this check before charts[0] and charts[1] are used on a list that is too short.
         // It leaves only the lambda, so the checks of the other rows still run. Seven is five
         // charts, the empty one and the one added with a formula.
         ASSERT_GE(charts.size(), 7u);
         EXPECT_EQ(charts[0].diagram, "PieDiagram");
         EXPECT_EQ(charts[1].xAxisTitle, "quarters");
         EXPECT_NEAR(charts[0].width, 250, 1);
         EXPECT_EQ(charts[0].series.at(0).values, "$Ops.$C$22:$C$25");
       }},
      {"AddChart on a chart sheet", Expect::kFails,
       [](CMSExcel& excel) { excel.AddChart("Chart sheet", Chart("A21:C25", 51, "sheet"), "Ops"); }, nullptr},
      // ---- pictures and lines
      {"AddPicture (three forms), AddPicture_Count, InsertPicture, LineTo", Expect::kReadsBack,
       [image](CMSExcel& excel) {
         excel.AddPicture(70, 0, 40, 20, image);
         int rows = 0;
         // The last argument is an output: it starts at 0 and must come back as 1 for a picture
         // this small.
         excel.AddPicture(image, 70, 2, 10, 5, rows);
         EXPECT_EQ(rows, 1);
         excel.AddPicture(image, 300, 1100, 40, 20);
         excel.AddPicture_Count(72, 0, 2, 2, image);
         excel.InsertPicture(image, 75, 0);
         excel.LineTo(10, 1200, 200, 1250);
       },
       [](const WorkbookReadBack& book) {
         // The counts are exact: three AddPicture calls, AddPicture_Count and InsertPicture make
         // five graphics. A new row that puts a picture or a line on Ops has to change these
         // numbers.
         EXPECT_EQ(ShapeCount(book, "GraphicObjectShape"), 5u);
         EXPECT_EQ(ShapeCount(book, "LineShape"), 1u);
       }},
      {"CopyPicture", Expect::kFails,
       [](CMSExcel& excel) { excel.CopyPicture("A90", excel.GetBookName(), "Ops", "A1:B3"); }, nullptr},
      // ---- copying, inserting, deleting
      {"Clear, Copy, CopyFromDiffSheet, CopyRange, CopyRow, InsertCell, DeletCell", Expect::kReadsBack,
       [](CMSExcel& excel) {
         excel.SetValue("M1", CString("copied"));
         excel.SetValue("M2", CString("cleared"));
         excel.Clear("M2", "M2");
         excel.Copy("M1", "M1", "N1", "N1");
         // The source is M1 on the active sheet, Ops, and the sheet named last receives the copy
         // in its A1. CopyRange below takes its destination first and the source book, sheet and
         // cell after it.
         excel.CopyFromDiffSheet("M1", "M1", "A1", "A1", "Back");
         excel.CopyRange("O1", excel.GetBookName(), "Ops", "M1");
         excel.SetValue("M5", CString("shifted"));
         // Inserting at M4 pushes M5 down, so "shifted" is expected in M6. M5 must be filled
         // beforehand, and M1 and M2 lie above the insertion and stay where they are.
         excel.InsertCell("M4", "M4", -4121);  // down
         excel.SetValue("P1", CString("deleted"));
         excel.DeletCell("P1", "P1", -4162);  // up
         excel.SetValue("H120", CString("band"));
         // The copy goes into the row below the source, so H121 must show "band" as well.
         excel.CopyRow("H120", "H120");
       },
       [](const WorkbookReadBack& book) {
         EXPECT_EQ(book.Text("Ops", "M2"), "");
         EXPECT_EQ(book.Text("Ops", "N1"), "copied");
         EXPECT_EQ(book.Text("Back", "A1"), "copied");
         EXPECT_EQ(book.Text("Ops", "O1"), "copied");
         EXPECT_EQ(book.Text("Ops", "M6"), "shifted");
         EXPECT_EQ(book.Text("Ops", "P1"), "");
         EXPECT_EQ(book.Text("Ops", "H121"), "band");
       }},
      {"CutPasteRow", Expect::kReadsBack,
       [](CMSExcel& excel) {
         excel.SetValue("A95", CString("moved row"));
         // Row numbers are zero-based: 94 is the row of A95, and 0 puts it in the first row of
         // Copy. The check on H121 is read after this cut, so the rows below must not move up to
         // close the gap.
         excel.CutPasteRow("Ops", 94, 94, "Copy", 0);
         // Makes Ops active again, whichever sheet the paste left active.
         excel.SetActiveSheet("Ops");
       },
       [](const WorkbookReadBack& book) { EXPECT_EQ(book.Text("Copy", "A1"), "moved row"); }},
  };
}

// Adds nothing of its own; it gives these tests their suite name and access to the fixture's
// folder helpers.
class ExcelWorkbookTest : public rpt::test::ExcelEngineTest {};

TEST_F(ExcelWorkbookTest, EveryFacadeOperationOfModeZeroReadsBackFromXlsxAndXls) {
  RPT_EXCEL_NEEDS_SOFFICE();
  const std::vector<Row> rows = Rows(PictureFile(Folder().string()));
  // Remembers which rows threw, so that the reading loop doesn't check results that were never
  // produced.
  std::vector<bool> failed(rows.size(), false);
  CMSExcel excel(0);
  ASSERT_TRUE(excel.IsExcel());
  excel.AddBook();
  // The sheets row relies on this: AddSheet puts its new sheet before the active one.
  excel.SetActiveSheet("Sheet1");
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string why;
    // The library throws its exceptions as pointers, so each handler must call Delete.
    // COleDispatchException comes first because it derives from CException and would otherwise be
    // caught there, losing the description that goes into the failure message.
    try {
      rows[i].run(excel);
    } catch (COleDispatchException* failure) {
      failed[i] = true;
      why = failure->m_strDescription.GetString();
      failure->Delete();
    } catch (CException* failure) {
      failed[i] = true;
      failure->Delete();
    }
    // EXPECT rather than ASSERT lets the loop go on, so a single run reports every row that
    // behaves differently from its mark.
    if (rows[i].expect == Expect::kReadsBack)
      EXPECT_FALSE(failed[i]) << rows[i].operation << ": " << why;
    else
      EXPECT_TRUE(failed[i]) << rows[i].operation << " no longer fails: mark the row kReadsBack";
    // Each row starts with Ops active, whatever the one before selected. A failure is ignored
    // because after the first row no sheet is called Ops yet.
    try {
      excel.SetActiveSheet("Ops");
    } catch (CException* failure) {
      failure->Delete();
    }
  }
  for (const char* format : rpt::test::kExcelFormats) {
    SCOPED_TRACE(format);
    const std::string file = InFolder(std::string("operations.") + format);
    // The book's name is asked for again in each round, since saving under a new name can change
    // it. Nothing can be read back without the file, hence ASSERT.
    ASSERT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
    WorkbookReadBack book(file);
    for (size_t i = 0; i < rows.size(); ++i) {
      // Skips rows that are expected to fail, rows that failed against expectation and were
      // already reported, and rows without a check.
      if (rows[i].expect != Expect::kReadsBack || failed[i] || !rows[i].check) continue;
      SCOPED_TRACE(rows[i].operation);
      rows[i].check(book);
    }
  }
  // The engine keeps the workbook open until both formats are saved, as each file is written from
  // the same live book.
  excel.Quit();
}

// ---- the same host script on the engine and into the work record -------------------------

// A host's workbook: sheets added and renamed, texts, numbers and a
// formula's text.
void HostScript(CMSExcel& excel) {
  excel.AddBook();
  excel.SetSheetName("Sheet1", "Summary");
  excel.SetActiveSheet("Summary");
  excel.SetValue("A1", CString("Item"));
  excel.SetValue("B1", CString("Count"));
  // Rows are zero-based, so 1 to 3 fill A2:B4 under the headings: Sample A with 10, Sample B with
  // 20, Sample C with 30.
  for (unsigned long row = 1; row <= 3; ++row) {
    excel.SetValue(row, 0, CString("Sample ") + CString(static_cast<char>('A' + row - 1)));
    excel.SetValue(row, 1, static_cast<int>(row * 10));
  }
  excel.AddSheet2("Notes");
  excel.SetActiveSheet("Notes");
  // The escapes are UTF-8 bytes, so text beyond ASCII is compared too. The space after \x80 ends
  // the escape; a hexadecimal digit in its place would be read as part of it.
  excel.SetValue("A1", CString("\xED\x95\x9C\xEA\xB8\x80 text"));
  excel.SetValue("C3", 2.5);
}

TEST_F(ExcelWorkbookTest, OneHostScriptGivesTheSameSheetsAndCellTextsOnTheEngineAndInTheWorkRecord) {
  RPT_EXCEL_NEEDS_SOFFICE();
  CMSExcel engine(0);
  HostScript(engine);
  const std::string file = InFolder("script.xlsx");
  ASSERT_EQ(engine.SaveAs(engine.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  // The file is complete once SaveAs has answered, so the engine can go before the work record
  // runs the same script.
  engine.Quit();

  // This run saves no file: its sheet names and texts are asked from the object itself and
  // compared with what the engine's file holds.
  CMSExcel record(2);
  HostScript(record);
  CStringArray names;
  record.GetSheetsName(names);
  WorkbookReadBack book(file);
  std::vector<std::string> recorded;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) recorded.push_back(names[i].GetString());
  // Compares the order of the sheets as well as their names.
  EXPECT_EQ(book.SheetNames(), recorded);
  // A sample of texts, whole numbers and a fraction from both sheets; B4 of Summary, for instance,
  // is 30. B2 of Notes is never written, so it compares how the two sides report a blank cell.
  const struct {
    const char* sheet;
    const char* cell;
  } cells[] = {{"Summary", "A1"}, {"Summary", "B1"}, {"Summary", "A2"}, {"Summary", "B4"},
               {"Notes", "A1"},   {"Notes", "C3"},   {"Notes", "B2"}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(std::string(cell.sheet) + "!" + cell.cell);
    // GetValueString takes only a cell name and reads the active sheet, so the sheet has to be
    // chosen first; the reader is given the sheet by name.
    record.SetActiveSheet(cell.sheet);
    EXPECT_EQ(book.Text(cell.sheet, cell.cell), std::string(record.GetValueString(cell.cell).GetString()));
  }
}

}  // namespace
