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
  EXPECT_EQ(document.Text(),
            "rptout demo report\nMeasurements\nWater is H2O and the area is 4 m2.\n"
            "Sample A counts 10 with a mean of 1.5; sample B counts 20 with a mean of 3.0.");
  ASSERT_EQ(document.paragraphs.size(), 4u);
  EXPECT_EQ(document.paragraphs[0].adjust, 3) << "the title is centred";
  EXPECT_EQ(document.paragraphs[1].adjust, 0);
  ASSERT_FALSE(document.runs.empty());
  const TextRun& title = document.runs.front();
  EXPECT_EQ(title.text, "rptout demo report");
  EXPECT_EQ(title.font, "Liberation Sans");
  EXPECT_EQ(title.size, 16.0f);
  EXPECT_GT(title.weight, 100.0f);
  EXPECT_EQ(title.color, 0x000080);
  bool italicHeading = false, subscript = false, superscript = false;
  for (const TextRun& run : document.runs) {
    if (run.text == "Measurements") italicHeading = run.italic && run.size == 11.0f && run.weight <= 100.0f;
    if (run.text == "2" && run.paragraph == 2) (run.escapement < 0 ? subscript : superscript) = true;
  }
  EXPECT_TRUE(italicHeading);
  EXPECT_TRUE(subscript);
  EXPECT_TRUE(superscript);
  EXPECT_EQ(document.runs.back().font, "Liberation Serif");
}

}  // namespace
}  // namespace rpt::officetest
