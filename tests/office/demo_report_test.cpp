// The demo, run as a host runs it, writes its report through Word's writer
// on the office engine; the .docx reads back with its texts and fonts.  Its
// workbook, written through Excel's facade, reads back from the .xlsx.
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/office/excel_readback.h"
#include "tests/office/word_readback.h"

extern char** environ;

namespace rpt::officetest {
namespace {

namespace fs = std::filesystem;

#if defined(RPT_DEMO_PROGRAM)
int RunDemo(const fs::path& folder) {
  std::string program = RPT_DEMO_PROGRAM;
  std::string into = folder.string();
  char* argv[] = {program.data(), into.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#else
int RunDemo(const fs::path&) { return -1; }
#endif

class DemoReportTest : public EngineTest {};

TEST_F(DemoReportTest, TheDemoWritesItsReportAsADocxThatReadsBackWithTextsAndFonts) {
  RPT_NEED_SOFFICE();
#if !defined(RPT_DEMO_PROGRAM)
  GTEST_SKIP() << "the examples are not built";
#endif
  const fs::path folder = Folder() / "demo";
  fs::create_directories(folder);
  ASSERT_EQ(RunDemo(folder), 0);
  ASSERT_TRUE(fs::exists(folder / "report.docx"));
  const Document document = ReadBack(folder / "report.docx");
  // The symbol is Symbol's degree sign in the font's private area, as Word
  // keeps symbols; the equation's and the picture's paragraphs hold no text.
  EXPECT_EQ(document.Text(),
            "rptout demo report\n1. Measurements\nSamples\n"
            "Water is H2O, the area is 4 m2 and the angle 90\xEF\x82\xB0.\n\n"
            "Sample A counts 10 with a mean of 1.5; sample B counts 20 with a mean of 3.0.\n"
            "The chart below shows the values.\n");
  ASSERT_EQ(document.paragraphs.size(), 8u);
  EXPECT_EQ(document.paragraphs[2].style, "Report Heading");
  EXPECT_EQ(document.paragraphs[2].styleSize, 13.0f);
  EXPECT_EQ(document.paragraphs[0].adjust, 3) << "the title is centred";
  EXPECT_EQ(document.paragraphs[1].adjust, 0);
  ASSERT_FALSE(document.runs.empty());
  const TextRun& title = document.runs.front();
  EXPECT_EQ(title.text, "rptout demo report");
  EXPECT_EQ(title.font, "Liberation Sans");
  EXPECT_EQ(title.size, 16.0f);
  EXPECT_GT(title.weight, 100.0f);
  EXPECT_EQ(title.color, 0x000080);
  bool sectionTitle = false, subscript = false, superscript = false, symbol = false, serif = false;
  for (const TextRun& run : document.runs) {
    if (run.paragraph == 1 && run.text.find("Measurements") != std::string::npos) sectionTitle = run.size == 14.0f;
    if (run.text == "2" && run.paragraph == 3) (run.escapement < 0 ? subscript : superscript) = true;
    if (run.text == "\xEF\x82\xB0") symbol = run.font == "Symbol";
    if (run.paragraph == 5) serif = run.font == "Liberation Serif";
  }
  EXPECT_TRUE(sectionTitle);
  EXPECT_TRUE(subscript);
  EXPECT_TRUE(superscript);
  EXPECT_TRUE(symbol);
  EXPECT_TRUE(serif);
  EXPECT_EQ(document.formulas.size(), 1u);
  ASSERT_EQ(document.pictures.size(), 1u);
  // 120 × 60 pixels at 96 dpi.
  EXPECT_NEAR(document.pictures[0].width, 3175, 30);
  EXPECT_NEAR(document.pictures[0].height, 1588, 30);
  // The table: a heading merged over the two value columns, two rows.
  ASSERT_EQ(document.tables.size(), 1u);
  std::vector<std::string> cells;
  for (const Cell& cell : document.tables[0].cells) cells.push_back(cell.name + "=" + cell.text);
  EXPECT_EQ(cells, (std::vector<std::string>{"A1=Sample", "B1=Values", "A2=A", "B2=10", "C2=1.5", "A3=B", "B3=20",
                                             "C3=3.0"}));
  EXPECT_GT(document.tables[0].cells[0].bottomBorder, 0);
  // The company data in the header and footer, the page number a field.
  EXPECT_EQ(document.page.header, "rptout");
  EXPECT_NE(document.page.footer.find("1 Library Road 00000 reports@example.org T 000 F 001"), std::string::npos)
      << document.page.footer;
  bool pageField = false;
  for (const std::string& field : document.fields) pageField = pageField || field.find("Page") != std::string::npos;
  EXPECT_TRUE(pageField);
  EXPECT_NEAR(document.page.left, 2500, 10);
  // With a header Writer's top margin is the header's distance from the
  // page edge (1.2 cm); Word's 2.5 cm margin is where the body starts.
  EXPECT_NEAR(document.page.top, 1200, 10);
}

TEST_F(DemoReportTest, TheDemoWritesItsWorkbookAsAnXlsxWithValuesFormulasFormatsAChartAndAPicture) {
  RPT_NEED_SOFFICE();
#if !defined(RPT_DEMO_PROGRAM)
  GTEST_SKIP() << "the examples are not built";
#endif
  const fs::path folder = Folder() / "demo-workbook";
  fs::create_directories(folder);
  ASSERT_EQ(RunDemo(folder), 0);
  ASSERT_TRUE(fs::exists(folder / "report.xlsx"));
  const rpt::test::WorkbookReadBack book(folder / "report.xlsx");
  EXPECT_EQ(book.SheetNames(), std::vector<std::string>{"Results"});
  EXPECT_EQ(book.Text("Results", "A1"), "rptout demo workbook");
  EXPECT_TRUE(book.IsMerged("Results", "A1:D1"));
  EXPECT_EQ(book.Text("Results", "B2"), "Count");
  EXPECT_EQ(book.Text("Results", "A5"), "Sample C");
  EXPECT_DOUBLE_EQ(book.Number("Results", "D4"), 60) << "=B4*C4: 20 × 3.0";
  EXPECT_DOUBLE_EQ(book.Number("Results", "B6"), 60) << "=SUM(B3:B5)";
  EXPECT_EQ(book.NumberFormat("Results", "C3"), "0.00_ ");
  EXPECT_EQ(book.CellProperties("Results", "A2")->getPropertyValue("CellBackColor").get<sal_Int32>(), 0xDDDDDD);
  const auto charts = book.Charts("Results");
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].diagram, "BarDiagram");
  EXPECT_EQ(charts[0].title, "Counts");
  ASSERT_EQ(charts[0].series.size(), 1u);
  EXPECT_EQ(charts[0].series[0].values, "$Results.$B$3:$B$5");
  size_t pictures = 0;
  for (const auto& shape : book.Shapes("Results")) pictures += shape.kind == "GraphicObjectShape" && shape.hasGraphic;
  EXPECT_EQ(pictures, 1u);
}

}  // namespace
}  // namespace rpt::officetest
