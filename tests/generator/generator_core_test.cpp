// The generator's header, fonts, colours, units and output files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "rtf/doc_generator.h"
#include "rtf/rpt_color_table.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/rtf_checker.h"

namespace {

using generator_test::GeneratorTest;
using generator_test::Str;
namespace fs = std::filesystem;

// The font table of a fresh generator, byte for byte. The numbers are the ones that text runs
// refer to, so \f12 in a run means the entry numbered 12 here. Entries 13 and 14 use the Greek
// character set 161 and have no \fprq2.
const char kFontTable[] =
    "{\\fonttbl{\\f1\\fnil\\fprq2\\fcharset1 Arial;}\n"
    "{\\f2\\fnil\\fprq2\\fcharset1 Calibri;}\n"
    "{\\f3\\fnil\\fprq2\\fcharset1 Times New Roman;}\n"
    "{\\f4\\fnil\\fprq2\\fcharset1 Verdana;}\n"
    "{\\f5\\fnil\\fprq2\\fcharset1 Tahoma;}\n"
    "{\\f6\\fnil\\fprq2\\fcharset1 Gulim;}\n"
    "{\\f7\\fnil\\fprq2\\fcharset1 Batang;}\n"
    "{\\f8\\fnil\\fprq2\\fcharset1 MS Gothic;}\n"
    "{\\f9\\fnil\\fprq2\\fcharset1 Gungsuh;}\n"
    "{\\f10\\fnil\\fprq2\\fcharset1 Dotum;}\n"
    "{\\f11\\fnil\\fprq2\\fcharset1 New Gulim;}\n"
    "{\\f12\\fnil\\fprq2\\fcharset1 Malgun Gothic;}\n"
    "{\\f13\\fcharset161 Times New Roman Greek;}\n"
    "{\\f14\\fnil\\fcharset161 Cambria Math;}\n"
    "}\n";

// The colour table: every colour of the fixed table, a line end after the
// 1st, 6th, 11th ... entry.
std::string ExpectedColorTable() {
  // The semicolon right after \colortbl is the empty entry 0, the automatic colour. The fixed
  // colours therefore start at index 1, and \cf1 means the first of them.
  std::string table = "{\\colortbl;";
  for (int c = 1; c <= CRptColorTable::kColorCount; ++c) {
    int r = 0, g = 0, b = 0;
    // The values come from the colour table class itself, so the golden test checks order and
    // layout here, not the colours as such.
    CRptColorTable::GetRGB(c, r, g, b);
    table += "\\red" + std::to_string(r) + "\\green" + std::to_string(g) + "\\blue" + std::to_string(b) + ";";
    if ((c - 1) % 5 == 0) table += "\n";
  }
  return table + "}\n";
}

// The rest of the header, from the document defaults to the current formatting. The two paragraph
// settings differ: the Normal style is justified with spacing 240, while the last line sets the
// current paragraph to left alignment with spacing 360.
const char kHeaderTail[] =
    "{\\*\\defchp \\kerning2\\loch\\af12\\hich\\af12\\dbch\\af12 }\n"
    "{\\*\\defpap \\qj\\sl240\\slmult1 }\\noqfpromote\n"
    "{\\stylesheet{\\qj\\sl240\\slmult1\\fs20\\cf1\\b0\\i0\\ul0 \\sqformat \\spriority0 Normal;}\n"
    "}\n"
    "\\paperw11906\\paperh16838\\margt1700\\margb1440\\margl1440\\margr1440\\sectd\\headery850\\footery992\n"
    "\\b0\\i0\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12\n"
    "\\fi0 \\li0 \\ri0 \\ql\\sl360\\slmult1\n";

// The header is compared as one string, so the order of the font table, colour table and style
// sheet is fixed along with their text.
TEST_F(GeneratorTest, FreshHeaderIsGolden) {
  CDocGenerator generator;
  const std::string header = Str(generator.GetDefaultSetting(0));
  EXPECT_EQ(header, std::string("{\\rtf1\\ansi\\deff1\n\\stshfdbch12\\stshfloch12") + kFontTable +
                        ExpectedColorTable() + kHeaderTail);
  // The header opens the document group and leaves it open.
  EXPECT_EQ(rpt_test::CheckRtf(header, {.expectedDepth = 1}), "");
}

// The three styles cover the forms of a style sheet entry. One with a paragraph part becomes a
// paragraph style (\s5), one with just a font becomes a character style (\*\cs6), and one with
// neither part is left out.
TEST_F(GeneratorTest, HeaderWithStylesAndListLevelsIsGolden) {
  CDocGenerator generator;
  TRPT_STYLE heading;
  heading.strName = "Heading";
  heading.nStyleNo = 5;
  heading.bHasPara = true;
  heading.bHasFont = true;
  heading.tFont.bBold = true;
  generator.AddStyle(heading);
  TRPT_STYLE emphasis;
  emphasis.strName = "Emph";
  emphasis.nStyleNo = 6;
  emphasis.bHasFont = true;
  generator.AddStyle(emphasis);
  TRPT_STYLE empty;
  empty.strName = "Nothing";
  generator.AddStyle(empty);

  TRPT_LISTLEVEL level;
  // The text position is written three times: as a hanging first line (\fi-360), as the left
  // indent (\li360) and as \lin360. The style name links the level to Heading and gives the \s5 at
  // its end.
  level.nTextPos = 360;
  level.strStyleName = "Heading";
  // The pairs are number style and level text. In the output the first byte is the length of the
  // text, and the digit or letter is replaced by the zero-based index of the level. "(1)" as the
  // second level gives length 3 and placeholder \'01, and \levelnumbers says that the placeholder
  // is character 2. The level with style 23 is a bullet and has no placeholder. An empty text
  // writes neither group.
  for (const auto& [style, text] : {std::pair{0, "1."}, {0, "(1)"}, {23, "-"}, {4, "a"}, {0, "1"}, {0, ""}}) {
    level.nNumberStyle = style;
    level.strLevelText = text;
    generator.AddListLevel(level);
  }
  TRPT_PAPERSTYLE paper;
  // A default tab adds \deftab720 in front of the paragraph words. The header of a fresh generator
  // has no such word.
  paper.nDefaultTab = 720;
  generator.SetPaperStyle(paper);

  const std::string header = Str(generator.GetDefaultSetting(0));
  // These words are the same in all six expected levels. The bullet level alone has
  // \levelnorestart after them.
  const char kLevelHead[] =
      "\\leveljc0\\leveljcn0\\levelfollow1\\levelstartat0";
  const std::string sheetAndList =
      std::string("{\\stylesheet{\\qj\\sl240\\slmult1\\fs20\\cf1\\b0\\i0\\ul0 \\sqformat \\spriority0 Normal;}\n"
                  "{\\s5 \\fi0 \\li0 \\ri0 \\ql\\sl240\\slmult1 \\fs18\\cf1\\b\\i0\\ul0 \\sbasedon0 \\spriority0 Heading;}\n"
                  "{\\*\\cs6 \\fs18\\cf1\\b0\\i0\\ul0 \\sbasedon0 \\spriority0 Emph;}\n"
                  "}\n"
                  "{\\*\\listtable{\\list\\listtemplateid3304") +
      "{\\listlevel\\levelnfc0\\levelnfcn0" + kLevelHead +
      "\\levelspace0\\levelindent0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\s5\\fi-360\\li360\\lin360}\n" +
      "{\\listlevel\\levelnfc0\\levelnfcn0" + kLevelHead +
      "\\levelspace0\\levelindent0{\\leveltext\\'03(\\'01);}{\\levelnumbers\\'02;}\\s5\\fi-360\\li360\\lin360}\n" +
      "{\\listlevel\\levelnfc23\\levelnfcn23" + kLevelHead +
      "\\levelnorestart\\levelspace0\\levelindent0{\\leveltext\\'01{\\uc1-};}{\\levelnumbers;}\\s5\\fi-360\\li360\\lin360}\n" +
      "{\\listlevel\\levelnfc4\\levelnfcn4" + kLevelHead +
      "\\levelspace0\\levelindent0{\\leveltext\\'01\\'03;}{\\levelnumbers\\'01;}\\s5\\fi-360\\li360\\lin360}\n" +
      "{\\listlevel\\levelnfc0\\levelnfcn0" + kLevelHead +
      "\\levelspace0\\levelindent0{\\leveltext\\'01\\'04;}{\\levelnumbers\\'01;}\\s5\\fi-360\\li360\\lin360}\n" +
      "{\\listlevel\\levelnfc0\\levelnfcn0" + kLevelHead + "\\levelspace0\\levelindent0\\s5\\fi-360\\li360\\lin360}\n" +
      "{\\listname ;}\\listid8221}}\n"
      "{\\*\\listoverridetable{\\listoverride\\listid8221\\listoverridecount0\\ls1}}\n";
  // On failure the message starts at the style sheet, which leaves out the long font and colour
  // tables.
  EXPECT_NE(header.find(sheetAndList), std::string::npos) << header.substr(header.find("{\\stylesheet"));
  EXPECT_NE(header.find("\\f12\n\\deftab720\\fi0 "), std::string::npos);
  EXPECT_EQ(rpt_test::CheckRtf(header, {.expectedDepth = 1}), "");

  // The style sheet gave the stored styles their numbers.
  TRPT_STYLE stored;
  // The number goes to a different field for each kind: tPara.nStyleNo for the paragraph style and
  // tFont.nCharStyleNo for the character style.
  ASSERT_TRUE(generator.GetStyle("Heading", stored));
  EXPECT_EQ(stored.tPara.nStyleNo, 5);
  ASSERT_TRUE(generator.GetStyle("Emph", stored));
  EXPECT_EQ(stored.tFont.nCharStyleNo, 6);
}

// An RTF list has at most nine levels, so three of the twelve added here must not be written.
// Initialize leaves the list levels in place, though it does drop the named styles.
TEST_F(GeneratorTest, ListTableWritesNineLevelsAndSurvivesInitialize) {
  CDocGenerator generator;
  TRPT_LISTLEVEL level;
  level.nNumberStyle = 4;
  for (int i = 0; i < 12; ++i) generator.AddListLevel(level);
  generator.Initialize();
  std::string header = Str(generator.GetDefaultSetting(0));
  size_t levels = 0;
  // Starting one character past the last hit makes the loop move on, and it ends when find gives
  // npos.
  for (size_t at = header.find("{\\listlevel"); at != std::string::npos; at = header.find("{\\listlevel", at + 1))
    ++levels;
  EXPECT_EQ(levels, 9u);
  // InitListLevel is the call that clears the levels. With none left, the list table is missing
  // altogether and not just empty.
  generator.InitListLevel();
  header = Str(generator.GetDefaultSetting(0));
  EXPECT_EQ(header.find("listtable"), std::string::npos);
}

// Braces and backslashes in a style name must be escaped. Written raw, the } in a}b{\c would close
// the style entry early and unbalance the header.
TEST_F(GeneratorTest, StyleAndFontNamesCannotBreakTheHeader) {
  CDocGenerator generator;
  TRPT_STYLE style;
  style.strName = "a}b{\\c";
  style.nStyleNo = 3;
  style.bHasFont = true;
  generator.AddStyle(style);
  const std::string header = Str(generator.GetDefaultSetting(0));
  EXPECT_NE(header.find("a\\}b\\{\\\\c;}"), std::string::npos);
  EXPECT_EQ(rpt_test::CheckRtf(header, {.expectedDepth = 1}), "");
}

TEST_F(GeneratorTest, InstalledFamiliesAreNumberedFrom16AndDeclaredOnlyWhenUsed) {
  // The list of installed families is put in place before the generator is built, so that the
  // generator sees this list and not the fonts of the machine.
  m_fonts = generator_test::FixedFonts({"Arial", "DejaVu Sans", "Gothic", CString(rpt::Utf8ToAnsi("맑은 고딕").c_str()),
                                        "Noto Serif"});
  CDocGenerator generator;
  // Numbers from 16 on go to families that are new. Arial is font 1 already and the Korean family
  // is another name for font 12, so neither takes a number, and Gothic gets none either. DejaVu
  // Sans is then 16 and Noto Serif 17.
  EXPECT_EQ(Str(generator.GetFontName(16)), "DejaVu Sans");
  EXPECT_EQ(Str(generator.GetFontName(17)), "Noto Serif");
  EXPECT_EQ(Str(generator.GetFontName(15)), "");
  EXPECT_EQ(Str(generator.GetFontName(12)), rpt::Utf8ToAnsi("맑은 고딕"));
  EXPECT_EQ(generator.GetFontIndex("Malgun Gothic"), 12);
  EXPECT_EQ(generator.GetFontIndex("Noto Serif"), 17);
  // The lookup is case-sensitive, and a name that is not found gives font 1.
  EXPECT_EQ(generator.GetFontIndex("noto serif"), 1);
  EXPECT_EQ(generator.GetFontIndex("Batang"), 7);

  // Noto Serif is installed but nothing has used it yet, so the font table must not name it.
  std::string header = Str(generator.GetDefaultSetting(0));
  EXPECT_EQ(header.find("Noto Serif"), std::string::npos);
  // The Korean family renamed font 12 in the font table, written as escapes.
  EXPECT_NE(header.find("{\\f12\\fnil\\fprq2\\fcharset1 \\u47569 ?\\u51008 ? \\u44256 ?\\u46357 ?;}"), std::string::npos);
  generator.AddUseFont(17);
  // Font 40 has no family. It is declared all the same, with an empty name, so a reference to \f40
  // still finds an entry.
  generator.AddUseFont(40);
  // The document language decides the character set of the declared fonts: 129, Hangul, for
  // language 1 and 238, Eastern European, for language 4.
  generator.SetDocLanguage(1);
  header = Str(generator.GetDefaultSetting(0));
  EXPECT_NE(header.find("{\\f17\\fnil\\fprq2\\fcharset129 Noto Serif;}\n{\\f40\\fnil\\fprq2\\fcharset129 ;}\n}"),
            std::string::npos);
  generator.SetDocLanguage(4);
  EXPECT_NE(Str(generator.GetDefaultSetting(0)).find("{\\f1\\fnil\\fprq2\\fcharset238 Arial;}"), std::string::npos);

  // The default font is given by name and written by number, 17 in both \stshf words.
  generator.SetDefaultFont(CString("Noto Serif"));
  EXPECT_NE(Str(generator.GetDefaultSetting(0)).find("\\stshfdbch17\\stshfloch17"), std::string::npos);
}

TEST_F(GeneratorTest, ColoursAreTheNearestOfTheFixedTable) {
  CDocGenerator generator;
  struct Case {
    int r, g, b;
    int color;
  };
  // A colour of 0 in a row means that the expected number is taken from GetNearest. It works as a
  // marker because 0 is no valid colour number. That row feeds in values far outside 0 to 255, and
  // the generator must agree with the table on them.
  for (const Case& c : {Case{0, 0, 0, 1}, Case{255, 255, 255, 112}, Case{139, 139, 0, 545}, Case{-1000, 5000, 100000, 0}}) {
    const int expected = c.color ? c.color : CRptColorTable::GetNearest(c.r, c.g, c.b);
    EXPECT_EQ(generator.GetColorByRGB(c.r, c.g, c.b), expected) << c.r << "," << c.g << "," << c.b;
  }
  // The packed form has red in the lowest byte, then green, then blue: 0x00008B8B is 139, 139, 0,
  // the same colour as in the third row above.
  EXPECT_EQ(generator.GetColorByRGB(DWORD{0x00008B8B}), 545);

  int r = -1, g = -1, b = -1;
  // The numbers just outside the range, 0 and 546, are refused, and the outputs keep their -1.
  EXPECT_FALSE(generator.GetRGBByColor(static_cast<RPT_COLOR>(0), r, g, b));
  EXPECT_FALSE(generator.GetRGBByColor(static_cast<RPT_COLOR>(546), r, g, b));
  EXPECT_EQ(r, -1);
  DWORD packed = 0;
  ASSERT_TRUE(generator.GetRGBByColor(static_cast<RPT_COLOR>(545), packed));
  EXPECT_EQ(packed, 0x00008B8Bu);
}

// These are free functions that need no generator, so the test does without the fixture.
TEST(GeneratorUnits, PointSizesAndTwips) {
  struct Case {
    const char* text;
    int twips;
  };
  // A point is 20 twips, so 10.5 gives 210. Spaces and tabs around the number are ignored. Blank
  // text gives -1, text that is not a plain decimal gives -2, negative sizes give 0, and a size
  // too large for an int gives INT_MAX. Fractions of a twip are cut off: 0.049 is 0.98 twips and
  // gives 0.
  for (const Case& c : {Case{" 10.5\t", 210}, Case{"", -1}, Case{" \t ", -1}, Case{"10pt", -2}, Case{"-3", 0},
                        Case{"abc", -2}, Case{"12", 240}, Case{"1e3", -2}, Case{"99999999999", INT_MAX},
                        // Decimal sizes that binary sums would truncate one twip short.
                        Case{"2.35", 47}, Case{"4.65", 93}, Case{"32.35", 647}, Case{"0.049", 0},
                        Case{".05", 1}, Case{"7.", 140}, Case{"-0.5", 0}}) {
    CString text(c.text);
    EXPECT_EQ(GetTwipSize(text), c.twips) << c.text;
  }
  struct Back {
    int twips;
    const char* points;
  };
  // The way back goes down to a half point: 234 twips are 11.7 points and give 11.5. The -1 that
  // stands for blank text turns into an empty string again.
  for (const Back& c : {Back{240, "12"}, Back{230, "11.5"}, Back{-1, ""}, Back{0, "0"}, Back{234, "11.5"}})
    EXPECT_EQ(Str(TwipsToPointString(c.twips)), c.points) << c.twips;
}

TEST_F(GeneratorTest, PrintWidthAndMillimetres) {
  CDocGenerator generator;
  EXPECT_EQ(generator.GetPrintWidth(), 8664);
  // 56694 twips make 1000 mm, so 20 mm are 1133.88 twips. The result is cut towards zero, which is
  // why the negative value gives -1133 and not -1134.
  EXPECT_EQ(generator.GetTwipFromMm(20), 1133);
  EXPECT_EQ(generator.GetTwipFromMm(-20), -1133);
  EXPECT_NEAR(generator.GetMmFromTwip(56694), 1000.0, 1e-9);
  // GetPaperStyle hands out the generator's own record, so this assignment takes effect at once.
  // With paper size 7 the print width is 0.
  generator.GetPaperStyle().nPaperSize = 7;
  EXPECT_EQ(generator.GetPrintWidth(), 0);
}

// ---- output files ------------------------------------------------------------------

class OutputFileTest : public GeneratorTest {
 protected:
  OutputFileTest() {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folder. Remains of an earlier run are removed before the folder is created.
    m_dir = fs::temp_directory_path() / ("rpt_generator_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  ~OutputFileTest() override { fs::remove_all(m_dir); }

  std::string Path(const std::string& name) const { return (m_dir / name).string(); }
  // A folder of that name: a file can then never be opened under it.
  void Lock(const std::string& name) const { fs::create_directories(m_dir / name); }
  // The stream is a temporary and closes at the end of the statement, so the file is complete on
  // return. The content lets a test see whether the file was overwritten.
  void Touch(const std::string& name) const { std::ofstream(m_dir / name) << "old"; }
  std::string Read(const std::string& name) const {
    // Binary mode keeps line ends as they are on disk, which the CR LF test depends on.
    std::ifstream in(m_dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path m_dir;
};

// The name passed in is changed to the one that was really opened, so the test can tell which
// number was chosen.
TEST_F(OutputFileTest, NumberedNamesWhenTheFileIsLocked) {
  struct Case {
    const char* given;
    std::vector<std::string> locked;
    std::vector<std::string> existing;
    const char* opened;  // nullptr: the open fails
  };
  // A .docx ending becomes .doc, but only in the file name and not in a folder. If the name is
  // blocked, ___1 is added, or an existing ___N goes on with N + 1, so ___7 leads to ___8.
  // Numbered names that exist are skipped, and nothing goes past 99. Without an extension the
  // numbered name gets .rtf. In the d.x___5 row, the dot and the number belong to the folder and
  // must be ignored.
  const Case cases[] = {
      {"report.doc", {}, {}, "report.doc"},
      {"x.docx", {}, {}, "x.doc"},
      {"a.docx/b.docx", {"a.docx"}, {}, "a.docx/b.doc"},
      {"report.doc", {"report.doc"}, {}, "report___1.doc"},
      {"report.doc", {"report.doc"}, {"report___1.doc", "report___2.doc"}, "report___3.doc"},
      {"report___7.doc", {"report___7.doc"}, {}, "report___8.doc"},
      {"report___.doc", {"report___.doc"}, {}, "report___1.doc"},
      {"report", {"report"}, {}, "report___1.rtf"},
      {"d.x___5/report", {"d.x___5/report"}, {}, "d.x___5/report___1.rtf"},
      {"report___99.doc", {"report___99.doc"}, {}, nullptr},
      {"report.doc", {"report.doc"}, {"report___1.doc"}, "report___2.doc"},
      {"report___98.doc", {"report___98.doc"}, {"report___99.doc"}, nullptr},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // A folder for each row keeps the files of one row from blocking names in the next.
    const fs::path caseDir = m_dir / std::to_string(index++);
    fs::create_directories(caseDir);
    for (const std::string& name : c.locked) fs::create_directories(caseDir / name);
    for (const std::string& name : c.existing) std::ofstream(caseDir / name) << "old";
    CDocGenerator generator;
    CString name((caseDir / c.given).string().c_str());
    const bool opened = generator.OpenFileDoc(name);
    EXPECT_EQ(opened, c.opened != nullptr);
    if (c.opened) {
      EXPECT_EQ(Str(name), (caseDir / c.opened).string());
    }
    // Closing succeeds only when there was an open file, so its result must match that of the
    // open.
    EXPECT_EQ(generator.CloseFileDoc(), opened);
  }
}

TEST_F(OutputFileTest, AllNumberedNamesTakenFailsWithoutOverwriting) {
  Lock("report.doc");
  // With all 99 numbers in use there is no free name left. The open must fail, keep the old
  // content of the last file and record no output file.
  for (int i = 1; i <= 99; ++i) Touch("report___" + std::to_string(i) + ".doc");
  CDocGenerator generator;
  CString name(Path("report.doc").c_str());
  EXPECT_FALSE(generator.OpenFileDoc(name));
  EXPECT_EQ(Read("report___99.doc"), "old");
  EXPECT_FALSE(generator.CloseFileDoc());
  EXPECT_EQ(generator.GetOutputFilesCount(), 0);
}

TEST_F(OutputFileTest, FileOnDiskHasCrLfSinglePercentAndClosingBrace) {
  CDocGenerator generator;
  CString name(Path("out.docx").c_str());
  ASSERT_TRUE(generator.OpenFileDoc(name));
  EXPECT_FALSE(generator.GetCanSplitFile());
  // The text is handled like a format string, so %% ends up as a single % in the file. Braces are
  // passed through unescaped.
  ASSERT_TRUE(generator.WriteRTF("50%% done {x}", true, false));
  ASSERT_TRUE(generator.CloseFileDoc());
  // After the first close there is no file, so another close and a late write both have to return
  // false.
  EXPECT_FALSE(generator.CloseFileDoc());
  EXPECT_FALSE(generator.WriteRTF("late", true, false));

  const std::string bytes = Read("out.doc");
  const std::string header = Str(generator.GetDefaultSetting(0));
  std::string expectedHeader;
  // The generator works with plain \n in memory, and the file has \r\n. The expected header is
  // converted in the same way before it is compared.
  for (char c : header) expectedHeader += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_EQ(bytes.substr(0, expectedHeader.size()), expectedHeader);
  // The last brace closes the document group that the header opened. It is written by the close
  // and has no line end after it.
  EXPECT_EQ(bytes.substr(expectedHeader.size()),
            "{\\b0\\i0\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12 50% done {x}\\par}\r\n}");

  // The list of output files is still there after the close.
  ASSERT_EQ(generator.GetOutputFilesCount(), 1);
  char buffer[CDocGenerator::kMaxPath];
  ASSERT_TRUE(generator.GetOutputFileName(0, buffer));
  EXPECT_EQ(std::string(buffer), Path("out.doc"));
  // A buffer that is too small for the path makes the call fail. The same goes for an index past
  // the end or below zero.
  char small[4];
  EXPECT_FALSE(generator.GetOutputFileName(0, small, sizeof small));
  EXPECT_FALSE(generator.GetOutputFileName(1, buffer));
  EXPECT_FALSE(generator.GetOutputFileName(-1, buffer));
}

TEST_F(OutputFileTest, OverlongNameIsRefused) {
  CDocGenerator generator;
  // Joining the folder with an empty name leaves a separator at its end, so the 1100 letters
  // become a file name inside the test folder.
  CString name((Path("") + std::string(1100, 'n') + ".doc").c_str());
  EXPECT_FALSE(generator.OpenFileDoc(name));
  EXPECT_FALSE(generator.CloseFileDoc());
}

}  // namespace

namespace {

// In a code page without Hangul the Korean aliases cannot match: an
// unconvertible family ("??") stays an installed family of its own.
TEST_F(GeneratorTest, KoreanAliasesNeedACodePageWithHangul) {
  const UINT saved = rpt::GetAnsiCodePage();
  rpt::SetAnsiCodePage(1252);
  m_fonts = generator_test::FixedFonts({"??"});
  CDocGenerator generator;
  // The other code page is needed just while the generator is built, since that is when the
  // installed families get their numbers. It is global state and is put back before the checks.
  rpt::SetAnsiCodePage(saved);
  EXPECT_EQ(Str(generator.GetFontName(7)), "Batang");
  EXPECT_EQ(Str(generator.GetFontName(16)), "??");
}

}  // namespace
