// The demo, run as a host runs it, writes its report through Word's writer
// on the office engine; the .docx reads back with its texts and fonts.
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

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
            "rptout demo report\n1. Measurements\n"
            "Water is H2O, the area is 4 m2 and the angle 90\xEF\x82\xB0.\n\n"
            "Sample A counts 10 with a mean of 1.5; sample B counts 20 with a mean of 3.0.\n"
            "The chart below shows the values.\n");
  ASSERT_EQ(document.paragraphs.size(), 7u);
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
    if (run.text == "2" && run.paragraph == 2) (run.escapement < 0 ? subscript : superscript) = true;
    if (run.text == "\xEF\x82\xB0") symbol = run.font == "Symbol";
    if (run.paragraph == 4) serif = run.font == "Liberation Serif";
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
  EXPECT_NEAR(document.page.left, 2500, 10);
  EXPECT_NEAR(document.page.top, 2500, 10);
}

}  // namespace
}  // namespace rpt::officetest
