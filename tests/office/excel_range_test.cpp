// The Excel facade's cell formats, names, links, validation lists, page
// set-up and cell operations in mode 0 on the office engine, checked by
// what a reader of the saved .xlsx and .xls sees.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontStrikeout.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/sheet/ValidationType.hpp>
#include <com/sun/star/sheet/XSheetCondition.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>

#include "excel/ms_excel.h"
#include "office/office_servers.h"
#include "office/uno_values.h"
#include "platform/class_registry.h"
#include "platform/code_page.h"
#include "platform/exceptions.h"
#include "tests/office/excel_readback.h"

namespace {

namespace uno = css::uno;
namespace fs = std::filesystem;
using rpt::office::AnyToInt;
using rpt::test::WorkbookReadBack;
using rpt::test::kExcelFormats;

// Each refusal check passes its own lambda type, so this takes the action as a generic parameter
// and hands it on; the test then stays one EXPECT_TRUE line.
constexpr auto Throws = [](auto&& action) { return rpt::test::ThrowsLibraryException(action); };

// Adds nothing to the engine fixture but a suite name of its own, which FormattedBook below also
// builds on.
class ExcelRangeTest : public rpt::test::ExcelEngineTest {};



// Looks on the sheet "Data" only, so it serves the formatted book and not the other tests. T must
// fit the UNO type the property holds, such as sal_Int16 for CharUnderline and sal_Int32 for
// CharColor, because get throws on a mismatch instead of converting.
template <class T>
T Property(const WorkbookReadBack& book, const std::string& cell, const char* name) {
  return book.CellProperties("Data", cell)->getPropertyValue(rtl::OUString::createFromAscii(name)).get<T>();
}

// One workbook with every cell operation of the facade, saved in both
// formats.
class FormattedBook : public ExcelRangeTest {
 protected:
  // Each value here has its counterpart in one of the three FormattedBook tests, so a changed cell
  // or number has to be changed there too. The sheet is renamed and made active first because the
  // later calls that take only a cell name rely on the active sheet.
  static void Write(CMSExcel& excel) {
    excel.AddBook();
    excel.SetSheetName("Sheet1", "Data");
    excel.SetActiveSheet("Data");
    // Number formats.
    excel.SetValue("A1", 1234.5678);
    // The format reads back as "0.00_ ", whose last two characters leave room for a blank, so
    // 1234.5678 shows as "1234.57 " with a trailing space.
    excel.SetCellInNumber2DotFormat("A1", "A1");
    excel.SetValue("A2", 0.25);
    excel.SetNumberFormat("A2", "A2", "0.0%");
    // The number arrives as text and must still end up as a number: the tests expect the value
    // 1234.5 and the display "1,234.50".
    excel.SetValueInUserFormat("A3", "1234.5", "#,##0.00");
    excel.SetValue("A4", CString("007"));
    // A5 gets a format but no value, so the test can look only at its format code "@".
    excel.SetCellInTextFormat("A5", "A5");
    // Fonts and colours.
    excel.SetValue("B1", CString("font"));
    // The facade takes colours with red in the lowest byte, while the office engine reports red in
    // the highest, so 0x0000FF here is read back as 0xFF0000.
    excel.SetFont("B1", "B1", 14, 0x0000FFul, "DejaVu Serif", 1);  // red, bold
    excel.SetValue("B2", CString("under"));
    excel.SetFontUnderline("B2", "B2", 1);
    excel.SetFontStrikethrough("B2", "B2", 1);
    excel.SetTextColor("B2", "B2", 0xFF0000ul);  // blue
    excel.SetBackColor("B3", "B3", 0x00FFFFul);  // yellow
    // Sub- and superscripts.
    excel.SetValueSubSupscriptParser("C1", "m^2 per H_2O");
    // Start 2 and length 1 pick the "2" of "x2", which leaves two runs: a plain "x" and a raised
    // "2".
    excel.SetValueSuperscript("C2", "x2", 2, 1);  // Excel counts from 1
    // Borders.
    excel.CellLine(CString("D2"), CString("E3"), static_cast<short>(9), static_cast<short>(1), static_cast<short>(-4138),
                   static_cast<short>(3));  // bottom edge, medium, red
    // Only the outside of the block D5:E6 gets lines: D5 has one on its left but none on its
    // right, where it meets E5.
    excel.CellOutLine("D5", "E6", 1, 2, 5);  // thin frame
    // Alignment, wrapping, merging, sizes.
    excel.SetValue("F1", CString("merged and centred"));
    excel.SetMergeCell("F1", "G2");
    // The two alignment codes are read back from F1, the top left cell of the merged block, as
    // centred and top.
    excel.SetHorAlign("F1", "G2", -4108);
    excel.SetVerAlign("F1", "G2", -4160);
    excel.SetWrapText("F3", "F3", true);
    // The width is counted in characters and the height below in points; the reader reports both
    // in hundredths of a millimetre.
    excel.SetColumnWidth("H1", "H1", 20);
    excel.SetRowHeight("A10", "A10", 30);
    // Both hide calls count from 0 and take a first and a last index, so 9 to 9 hides column J
    // alone.
    excel.SetEntireColHidden(9, 9);    // J
    excel.SetEntireRowHidden(11, 11);  // row 12
    // Names, links, lists.
    short row = 2, col = 3;
    // AddName counts rows and columns from 1, unlike the hide calls above: row 2 and column 3 give
    // C2, not D3.
    excel.AddName("Data", row, col, "Total");  // C2
    excel.SetCellName("E5", "Corner");
    excel.SetValue("K1", CString("go to A1"));
    excel.SetHyperLink("K1", "Data", "A1");
    // One comma-separated string becomes three list entries, which the reader sees as three quoted
    // strings parted by semicolons.
    excel.SetValidationList("K2", "red,green,blue");
    // Styles.
    excel.AddStyle("Title Row", 16, 0x008000ul, "Liberation Sans", 1);
    excel.SetValue("L1", CString("styled"));
    // The style has to be added before it is applied, since SetStyle refuses a name the book does
    // not know.
    excel.SetStyle("L1", "L1", "Title Row");
    // Page set-up.
    excel.SetMargin(10, 20, 30, 40);
    // Landscape turns the A4 sheet on its side, so the page style reads back as 29700 wide and
    // 21000 high, in hundredths of a millimetre.
    excel.SetPageSetup(xlLandscape, xlPaperA4);
    excel.SetPageSetupCenterHorizontally(1);
    excel.SetPageSetupHeader("left", "&A", "");
    excel.SetPageSetupFooter("", "Page &P", "");
    // The break goes above row 30, which the reader reports as the zero-based position 29.
    excel.SetHPageBreakBeforeActiveCell("A30");
  }

  // Writes the book once for the whole suite, as starting the engine and saving are slow compared
  // with reading a property. COM and the server classes must be set up before CMSExcel is
  // constructed.
  static void SetUpTestSuite() {
    // Without the office engine no files are written. The tests therefore have to start with
    // RPT_NEED_SOFFICE before they open one.
    if (!rpt::officetest::SofficeOnPath()) return;
    CoInitialize(nullptr);
    rpt::office::RegisterOfficeServers();
    // The reader treats narrow strings as UTF-8, so the writer is set to the same code page.
    rpt::SetAnsiCodePage(rpt::kCodePageUtf8);
    CMSExcel excel(0);
    Write(excel);
    // The same open book is saved once for each format. Its name is asked for again on each turn,
    // so the loop does not depend on the name staying the same after a save.
    for (const char* format : kExcelFormats) excel.SaveAs(excel.GetBookName(), Saved(format).c_str(), "");
    excel.Quit();
    CoUninitialize();
  }

  // Set-up and tests both build the path here, so they cannot drift apart; the format doubles as
  // the file's extension.
  static std::string Saved(const char* format) { return InFolder(std::string("formatted.") + format); }
};

TEST_F(FormattedBook, NumberFormatsFontsAndFillsReadBack) {
  RPT_NEED_SOFFICE();
  for (const char* format : kExcelFormats) {
    // Names the format in a failure message, since the same checks run for each saved file.
    SCOPED_TRACE(format);
    WorkbookReadBack book(Saved(format));
    EXPECT_EQ(book.NumberFormat("Data", "A1"), "0.00_ ");
    EXPECT_EQ(book.Text("Data", "A1"), "1234.57 ");
    EXPECT_EQ(book.NumberFormat("Data", "A2"), "0.0%");
    EXPECT_DOUBLE_EQ(book.Number("Data", "A3"), 1234.5);
    EXPECT_EQ(book.Text("Data", "A3"), "1,234.50");
    EXPECT_DOUBLE_EQ(book.Number("Data", "A4"), 7) << "a number text is a number, as in Excel";
    EXPECT_EQ(book.NumberFormat("Data", "A5"), "@");

    EXPECT_EQ(Property<rtl::OUString>(book, "B1", "CharFontName"), "DejaVu Serif");
    EXPECT_FLOAT_EQ(Property<float>(book, "B1", "CharHeight"), 14);
    EXPECT_FLOAT_EQ(Property<float>(book, "B1", "CharWeight"), css::awt::FontWeight::BOLD);
    EXPECT_EQ(Property<sal_Int32>(book, "B1", "CharColor"), 0xFF0000);
    EXPECT_EQ(Property<sal_Int16>(book, "B2", "CharUnderline"), css::awt::FontUnderline::SINGLE);
    EXPECT_EQ(Property<sal_Int16>(book, "B2", "CharStrikeout"), css::awt::FontStrikeout::SINGLE);
    EXPECT_EQ(Property<sal_Int32>(book, "B2", "CharColor"), 0x0000FF);
    // Yellow went in as 0x00FFFF with red in the lowest byte and comes out as 0xFFFF00.
    EXPECT_EQ(Property<sal_Int32>(book, "B3", "CellBackColor"), 0xFFFF00);
    EXPECT_FALSE(Property<bool>(book, "B3", "IsCellBackgroundTransparent"));
  }
}

TEST_F(FormattedBook, ScriptsBordersAlignmentAndSizesReadBack) {
  RPT_NEED_SOFFICE();
  using Run = WorkbookReadBack::Run;
  for (const char* format : kExcelFormats) {
    SCOPED_TRACE(format);
    WorkbookReadBack book(Saved(format));
    // "m^2 per H_2O": the facade raises and lowers up to the next blank.
    std::string text, raised, lowered;
    // Adds up the pieces by the sign of their escapement, so the test does not depend on the exact
    // raise or on how the text is split into runs.
    for (const auto& run : book.Runs("Data", "C1")) {
      text += run.text;
      if (run.escapement > 0) raised += run.text;
      if (run.escapement < 0) lowered += run.text;
    }
    EXPECT_EQ(text, "m2 per H2O");
    // Just the first character is compared because the script runs on to the next blank: after
    // "H_" both "2" and "O" are lowered. On an empty string substr gives "", so a lost script
    // fails the check without throwing.
    EXPECT_EQ(raised.substr(0, 1), "2");
    EXPECT_EQ(lowered.substr(0, 1), "2");
    const auto second = book.Runs("Data", "C2");
    // Stops the test here if the count is wrong, because the next lines index both runs.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], (Run{"x", 0}));
    EXPECT_EQ(second[1].text, "2");
    EXPECT_GT(second[1].escapement, 0);

    // The line was asked for on the bottom edge of the whole block D2:E3, so it lies under D3,
    // while D2 has none. Widths are in hundredths of a millimetre; 62 is about 1.75 points and 88
    // about 2.5.
    const auto bottom = Property<css::table::BorderLine2>(book, "D3", "BottomBorder2");
    EXPECT_GE(bottom.LineWidth, 62u) << "medium";
    EXPECT_LT(bottom.LineWidth, 88u);
    EXPECT_EQ(bottom.Color, 0xFF0000);
    EXPECT_EQ(Property<css::table::BorderLine2>(book, "D2", "BottomBorder2").LineWidth, 0u) << "an inside line";
    // The expected colour 0x010000 is the facade's value 1 with its lowest byte, red, moved to the
    // top.
    const auto frame = Property<css::table::BorderLine2>(book, "D5", "LeftBorder2");
    EXPECT_GT(frame.LineWidth, 0u);
    // The facade sends Color 1 beside the index, and Color wins as in Excel.
    EXPECT_EQ(frame.Color, 0x010000);
    EXPECT_GT(Property<css::table::BorderLine2>(book, "E6", "RightBorder2").LineWidth, 0u);
    EXPECT_EQ(Property<css::table::BorderLine2>(book, "D5", "RightBorder2").LineWidth, 0u);

    EXPECT_TRUE(book.IsMerged("Data", "F1:G2"));
    EXPECT_EQ(Property<css::table::CellHoriJustify>(book, "F1", "HoriJustify"), css::table::CellHoriJustify_CENTER);
    EXPECT_EQ(AnyToInt(book.CellProperties("Data", "F1")->getPropertyValue("VertJustify")), 1) << "top";
    EXPECT_TRUE(Property<bool>(book, "F3", "IsTextWrapped"));
    // 20 characters: 145 pixels, 3836 hundredths of a millimetre.
    EXPECT_NEAR(book.ColumnWidth("Data", "H"), 3836, 60);
    // The reader counts rows from 0, so 9 is row 10. One point is 2540/72 hundredths of a
    // millimetre, and 30 points make about 1058.
    EXPECT_NEAR(book.RowHeight("Data", 9), 1058, 20);  // 30 points
    EXPECT_TRUE(book.IsColumnHidden("Data", "J"));
    // The neighbour is checked too, to show that the hidden span did not start one column early.
    EXPECT_FALSE(book.IsColumnHidden("Data", "I"));
    EXPECT_TRUE(book.IsRowHidden("Data", 11));
  }
}

TEST_F(FormattedBook, NamesLinksListsStylesAndPageSetupReadBack) {
  RPT_NEED_SOFFICE();
  for (const char* format : kExcelFormats) {
    SCOPED_TRACE(format);
    WorkbookReadBack book(Saved(format));
    EXPECT_EQ(book.NameReference("Total"), "$Data.$C$2");
    EXPECT_EQ(book.NameReference("Corner"), "$Data.$E$5");
    const auto links = book.Links("Data", "K1");
    ASSERT_EQ(links.size(), 1u);
    // The sheet name may come back with or without quotes, and both forms lead to the same cell.
    EXPECT_TRUE(links[0] == "#Data.A1" || links[0] == "#'Data'.A1") << links[0];
    EXPECT_EQ(book.Text("Data", "K1"), "go to A1");
    // The validation is an object of its own inside the cell's properties: its type is read as a
    // property, its entries through the XSheetCondition interface.
    const uno::Reference<css::beans::XPropertySet> rule(
        book.CellProperties("Data", "K2")->getPropertyValue("Validation"), uno::UNO_QUERY_THROW);
    EXPECT_EQ(rule->getPropertyValue("Type").get<css::sheet::ValidationType>(), css::sheet::ValidationType_LIST);
    EXPECT_EQ(uno::Reference<css::sheet::XSheetCondition>(rule, uno::UNO_QUERY_THROW)->getFormula1(),
              "\"red\";\"green\";\"blue\"");
    EXPECT_EQ(Property<rtl::OUString>(book, "L1", "CellStyle"), "Title Row");
    EXPECT_FLOAT_EQ(Property<float>(book, "L1", "CharHeight"), 16);
    EXPECT_EQ(Property<sal_Int32>(book, "L1", "CharColor"), 0x008000);

    const auto page = book.PageStyle("Data");
    // SetMargin's 10 and 20 are millimetres, hence 1000 and 2000 here; the tolerance of 30 leaves
    // room for the rounding of units in the files.
    EXPECT_NEAR(page->getPropertyValue("LeftMargin").get<sal_Int32>(), 1000, 30);
    EXPECT_NEAR(page->getPropertyValue("RightMargin").get<sal_Int32>(), 2000, 30);
    EXPECT_TRUE(page->getPropertyValue("IsLandscape").get<bool>());
    EXPECT_NEAR(page->getPropertyValue("Width").get<sal_Int32>(), 29700, 100);
    EXPECT_NEAR(page->getPropertyValue("Height").get<sal_Int32>(), 21000, 100);
    EXPECT_TRUE(page->getPropertyValue("CenterHorizontally").get<bool>());
    EXPECT_TRUE(page->getPropertyValue("HeaderIsOn").get<bool>());
    // Fields show no value outside a printed page: the codes became fields.
    const auto header = book.HeaderTexts("Data", true);
    EXPECT_EQ(header[0], "left");
    EXPECT_FALSE(header[1].empty());
    EXPECT_EQ(header[1].find('&'), std::string::npos);
    EXPECT_EQ(header[2], "");
    EXPECT_EQ(book.HeaderTexts("Data", false)[1].substr(0, 5), "Page ");
    EXPECT_EQ(book.ManualRowBreaks("Data"), std::vector<sal_Int32>{29});
  }
}

// ---- cell operations ----------------------------------------------------------------------

TEST_F(ExcelRangeTest, CellsAreClearedCopiedInsertedAndDeletedAsInExcel) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  excel.AddSheet("Other");
  excel.SetActiveSheet("Sheet1");
  // Each value tells its first place: row index times ten plus column index, so A1 holds 0, B2
  // holds 11 and C4 holds 32. That lets the checks at the end follow a cell through the moves.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) excel.SetValue(static_cast<unsigned long>(r), static_cast<unsigned long>(c), r * 10 + c);
  excel.SetValue("D1", CString("=SUM(A1:C1)"));
  excel.SetFontBold("A1", "A1", 1);
  // The order of the next steps fixes the expected addresses. I10 gets the formula shifted to
  // SUM(F10:H10); the whole row inserted later makes it I11 with SUM(F11:H11).
  excel.Copy("A1", "D1", "F10", "I10");             // values, formula and format
  // Copied before anything moves, so B2 on the other sheet keeps 11.
  excel.CopyFromDiffSheet("A1", "B2", "A1", "B2", "Other");
  excel.InsertCell("A2", "C2", 2);                  // row 2's cells move down
  // The insert above has moved 32 from C4 to C5. Deleting B5 brings it to B5, and the new row
  // above takes it to B6.
  excel.DeletCell("B5", "B5", 1);                   // C5 moves left
  excel.InsertCell("A1", "A1", 3);                  // a whole row above
  // The copied cells are in row 11 by now. Clearing H11 takes 2 out of 0 + 1 + 2, so the formula
  // must be recalculated to 1.
  excel.Clear("H11", "H11");
  double width = 0, height = 0, left = 0, top = 0;
  excel.SetCellPositionCalculationMethod(true);
  // The block starts at column B, so its left edge is one column width from the sheet's edge, half
  // the width of B and C together.
  excel.GetCellSize("B2", "C3", width, height, left, top);
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  EXPECT_NEAR(left, width / 2, 1) << "A is as wide as B and C";
  const std::string file = InFolder("operations.xlsx");
  // SaveAs answers with the full path of the file. A failed save ends the test here, before the
  // reader tries to open it.
  ASSERT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  excel.Quit();

  WorkbookReadBack book(file);
  EXPECT_EQ(book.Text("Sheet1", "A1"), "");                // the inserted row
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "A2"), 0);        // the old row 1
  EXPECT_EQ(book.Text("Sheet1", "A3"), "");                // inserted cells
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "A4"), 10);       // the old row 2
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "B6"), 32);       // moved left after the delete
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "I11"), 1);       // the copied formula, after the clear
  EXPECT_EQ(book.Formula("Sheet1", "I11"), "=SUM(F11:H11)");
  EXPECT_FLOAT_EQ(book.CellProperties("Sheet1", "F11")->getPropertyValue("CharWeight").get<float>(),
                  css::awt::FontWeight::BOLD);
  EXPECT_EQ(book.Text("Sheet1", "H11"), "");
  EXPECT_DOUBLE_EQ(book.Number("Other", "B2"), 11);
}

TEST_F(ExcelRangeTest, ABulkWriteFillsTheBlockInOneCall) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  CArray<short, short> rows, cols;
  CArray<double, double> numbers;
  for (short r = 0; r < 100; ++r) rows.Add(r);
  for (short c = 0; c < 10; ++c) cols.Add(c);
  // The numbers run from 0 to 499.5 in steps of a half, and the last of the 1000 belongs in J100.
  for (int i = 0; i < 1000; ++i) numbers.Add(i * 0.5);
  excel.SetValueRange(rows, cols, numbers);
  CArray<CString, CString> texts;
  CArray<short, short> textCols;
  textCols.Add(11);
  textCols.Add(13);  // a gap: two writes
  // Values are taken row by row: index 0 goes to L1 and index 1 to N1, so column L gets the
  // formulas and column N the "t". M stays empty.
  for (int i = 0; i < 200; ++i) texts.Add(i % 2 == 0 ? CString("=L1*2") : CString("t"));
  excel.SetValueRange(rows, textCols, texts);
  // Checks the open book first, so a wrong write can be told from a loss in the .xls file.
  EXPECT_DOUBLE_EQ(excel.GetValue("J100"), 499.5);
  const std::string file = InFolder("bulk.xls");
  ASSERT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  excel.Quit();
  WorkbookReadBack book(file);
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "A1"), 0);
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "J100"), 499.5);
  EXPECT_EQ(book.Error("Sheet1", "L1"), 522) << "a formula referring to itself is a circular reference";
  EXPECT_EQ(book.Text("Sheet1", "N1"), "t");
  EXPECT_EQ(book.Text("Sheet1", "M1"), "");
}

TEST_F(ExcelRangeTest, HostileSizesColoursAndFormatsAreRefused) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  // NaN needs its own case because each ordered comparison with it is false, so a plain "too small
  // or too large" test would let it through.
  EXPECT_TRUE(Throws([&] { excel.SetColumnWidth("A1", "A1", std::nan("")); }));
  EXPECT_TRUE(Throws([&] { excel.SetColumnWidth("A1", "A1", 1e300); }));
  EXPECT_TRUE(Throws([&] { excel.SetColumnWidth("A1", "A1", -1); }));
  // Excel's tallest row is 409 points, so 410 is the first whole number past the limit.
  EXPECT_TRUE(Throws([&] { excel.SetRowHeight("A1", "A1", 410); }));
  EXPECT_TRUE(Throws([&] { excel.SetFontSize("A1", "A1", 0); }));
  // One more than 0xFFFFFF, the largest colour that fits in three bytes.
  EXPECT_TRUE(Throws([&] { excel.SetTextColor("A1", "A1", 0x1000000ul); }));
  EXPECT_TRUE(Throws([&] { excel.SetHorAlign("A1", "A1", 12345); }));
  // XFD is the last column of an .xlsx sheet, and XFE is the one after it.
  EXPECT_TRUE(Throws([&] { excel.SetFont("XFE1", "A1", 10, "Arial"); }));
  EXPECT_TRUE(Throws([&] { excel.SetCellName("A1", "A1"); })) << "a name that is a reference";
  EXPECT_TRUE(Throws([&] { excel.SetCellName("A1", "two words"); }));
  EXPECT_TRUE(Throws([&] { excel.SetStyle("A1", "A1", "No such style"); }));
  EXPECT_TRUE(Throws([&] { excel.SetMargin(std::nan(""), 0, 0, 0); }));
  short row = 0, col = 0;
  // An unknown name has to throw, as the zeros left in row and col would otherwise look like the
  // cell A1.
  EXPECT_TRUE(Throws([&] { excel.GetCellIDByName("Nothing", row, col); }));
  // The book is still sound after the refusals.
  excel.SetValue("A1", 1);
  const std::string file = InFolder("hostile.xlsx");
  ASSERT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  excel.Quit();
  WorkbookReadBack book(file);
  EXPECT_DOUBLE_EQ(book.Number("Sheet1", "A1"), 1);
}

TEST_F(ExcelRangeTest, PagesOfAFixedRowCountGetManualBreaks) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  for (unsigned long row = 0; row < 60; ++row) excel.SetValue(row, 0ul, static_cast<double>(row));
  // Twenty rows to a page put the breaks at the zero-based positions 20 and 40, above rows 21 and
  // 41.
  excel.SetHPageBreak(20, 59, 5);
  excel.SetPageNormalView(true);
  const std::string file = InFolder("breaks.xlsx");
  ASSERT_EQ(excel.SaveAs(excel.GetBookName(), file.c_str(), ""), CString(file.c_str()));
  excel.Quit();
  WorkbookReadBack book(file);
  const auto breaks = book.ManualRowBreaks("Sheet1");
  // More than two breaks are accepted; the check guards the two index reads below.
  ASSERT_GE(breaks.size(), 2u);
  EXPECT_EQ(breaks[0], 20);
  EXPECT_EQ(breaks[1], 40);
}

TEST_F(ExcelRangeTest, NamedCellsAreFoundByName) {
  RPT_NEED_SOFFICE();
  CMSExcel excel(0);
  excel.AddBook();
  excel.SetActiveSheet("Sheet1");
  short row = 5, col = 4;
  excel.AddName("Sheet1", row, col, "Here");  // E5
  short foundRow = 0, foundCol = 0;
  // Gives the place counted from 0, though AddName took it from 1: row 5 and column 4 come back as
  // 4 and 3.
  excel.GetCellIDByName("Here", foundRow, foundCol);
  EXPECT_EQ(foundRow, 4);
  EXPECT_EQ(foundCol, 3);
  excel.SetCellName("B7", "Seven");
  EXPECT_EQ(excel.GetCellName("B7"), CString("Seven"));
  excel.DeleteName("Here");
  // After the delete the lookup must throw and not answer with the old place.
  EXPECT_TRUE(Throws([&] { excel.GetCellIDByName("Here", foundRow, foundCol); }));
  excel.Quit();
}

}  // namespace
