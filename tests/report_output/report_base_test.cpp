// The report base: output paths, declared encodings, the record builders
// (character runs cut from a text, cell texts from lines and numbers, cell
// classes by kind) and how generation stops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>

#include "tests/report_output/output_test_support.h"

using output_test::Exists;
using output_test::ReadBytes;
using output_test::ScriptedReport;
using output_test::TempFolder;

namespace {

class ReportBaseTest : public ::testing::Test {
 protected:
  // One generation with an empty script runs before each test, so the default classes that ClassOf
  // looks up are there and the builders can be called directly. No path is set yet, so this run
  // uses the current folder.
  ReportBaseTest() : report_([](ScriptedReport&) {}) { report_.GenerateReport(); }

  CReportData& Data() { return *report_.GetRptData(); }

  // Turns a css key into its class name, so the tests compare names and do not depend on the order
  // in which classes were added.
  CString ClassOf(UINT cssKey) {
    T_CSS_RPT css;
    Data().GetCssData(cssKey, css);
    return css.strName;
  }

  // The texts of a cell's content, in order.
  std::vector<std::string> CellTexts(UINT cellKey) {
    T_TD_RPT cell;
    EXPECT_TRUE(Data().GetTDData(cellKey, cell));
    std::vector<std::string> texts;
    for (UINT key : cell.arrContentK) {
      T_TEXT_RPT text;
      EXPECT_TRUE(Data().GetTextData(key, text));
      texts.push_back(text.strText.GetString());
    }
    return texts;
  }

  // Built before the report and destroyed after it. The texts it collects include those of the
  // constructor's own generation, so a test that expects none also covers that run.
  output_test::QuietMessageBox messages_;
  TempFolder folder_;
  ScriptedReport report_;
};

// Only an extension in the last path part is removed, and only the last one: the dot in
// "C:\\out.d\\rep" belongs to a folder and stays, and "rep.old.xml" becomes "rep.old". Both kinds
// of slash end a folder, and the folder keeps its closing slash.
TEST_F(ReportBaseTest, PathNameGivesTheFilesAndTheFolder) {
  const struct {
    const char* pathName;
    const char* filePathName;
    const char* filePath;
  } cases[] = {
      {"C:\\out\\rep.xml", "C:\\out\\rep", "C:\\out\\"}, {"C:\\out\\rep", "C:\\out\\rep", "C:\\out\\"},
      {"C:\\out.d\\rep", "C:\\out.d\\rep", "C:\\out.d\\"}, {"rep.old.xml", "rep.old", ""},
      {"/srv/r/rep.xml", "/srv/r/rep", "/srv/r/"},         {"", "", ""},
  };
  for (const auto& c : cases) {
    report_.SetFilePathName(c.pathName);
    EXPECT_STREQ(report_.GetFilePathName(), c.filePathName) << c.pathName;
    EXPECT_STREQ(report_.GetFilePath(), c.filePath) << c.pathName;
  }
  // The extension given does not matter: "rep.txt" leads to rep.xml, rep.xsl and the folder
  // rep_image, and no file of the given name appears.
  report_.SetFilePathName((folder_ / "rep.txt").c_str());
  ASSERT_EQ(report_.GenerateReport(), 1);
  EXPECT_TRUE(Exists(folder_ / "rep.xml") && Exists(folder_ / "rep.xsl"));
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "rep_image"));
  EXPECT_FALSE(Exists(folder_ / "rep.txt"));
}

TEST_F(ReportBaseTest, WithoutAPathTheFilesGoToTheCurrentFolder) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  const int generated = report_.GenerateReport();
  // The current folder belongs to the whole process, so it is set back before the results are
  // checked and before the temporary folder goes away.
  std::filesystem::current_path(previous);
  EXPECT_EQ(generated, 1);
  // The base name is empty here, so the files consist of their endings alone.
  EXPECT_TRUE(Exists(folder_ / ".xml") && Exists(folder_ / ".xsl") && Exists(folder_ / "_image"));
}

TEST_F(ReportBaseTest, EncodingTypeIsDeclaredInBothFiles) {
  const struct {
    int type;
    const char* name;
  } cases[] = {{0, "euc-kr"}, {1, "shift_jis"}, {2, "gb2312"}, {3, "iso-8859-1"}, {7, "euc-kr"}, {-1, "euc-kr"}};
  // Each pass writes over the same two files, so a declaration found below must come from the
  // latest generation. Types outside 0 to 3, such as 7 and -1, fall back to the encoding of type
  // 0.
  report_.SetFilePathName((folder_ / "e").c_str());
  for (const auto& c : cases) {
    report_.SetEncodingType(c.type);
    ASSERT_EQ(report_.GenerateReport(), 1);
    const std::string declaration = std::string("encoding = '") + c.name + "'";
    EXPECT_NE(ReadBytes(folder_ / "e.xml").find(declaration), std::string::npos) << c.type;
    const std::string xsl = ReadBytes(folder_ / "e.xsl");
    EXPECT_NE(xsl.find(declaration), std::string::npos) << c.type;
    EXPECT_NE(xsl.find(std::string("<xsl:output method='html' encoding='") + c.name + "'>"), std::string::npos);
  }
}

// The text is cut into a head of kind 0, a middle of the given kind and a tail of kind 0, and
// empty pieces add no run. A start below zero counts as zero without shortening the count, so -3
// with count 1 still marks "a". A start past the end leaves the whole text plain. With INT_MAX as
// count, start + count would overflow, so the count has to be limited by what is left of the text.
TEST_F(ReportBaseTest, AddCharCutsHeadMiddleAndTail) {
  const struct {
    const char* text;
    int kind, start, count;
    std::vector<std::pair<std::string, int>> runs;  // text and kind
  } cases[] = {
      {"H2O", 2, 1, 1, {{"H", 0}, {"2", 2}, {"O", 0}}},
      {"x2", 1, 1, 5, {{"x", 0}, {"2", 1}}},
      {"ab", 1, -3, 1, {{"a", 1}, {"b", 0}}},
      {"ab", 1, 5, 1, {{"ab", 0}}},
      {"", 1, 0, 1, {}},
      {"abc", 1, 2, INT_MAX, {{"ab", 0}, {"c", 1}}},
  };
  for (const auto& c : cases) {
    CArray<UINT, UINT> keys;
    keys.Add(0);  // keys are appended to what the array holds
    EXPECT_EQ(report_.AddChar(keys, c.text, c.kind, c.start, c.count), 1);
    // Stops the test on a wrong count, since the loop below indexes the array by the expected
    // runs.
    ASSERT_EQ(keys.GetSize(), static_cast<INT_PTR>(c.runs.size() + 1)) << c.text;
    for (size_t i = 0; i < c.runs.size(); ++i) {
      T_CHAR_RPT run;
      ASSERT_TRUE(Data().GetCharData(keys[i + 1], run));
      EXPECT_EQ(run.strText.GetString(), c.runs[i].first);
      EXPECT_EQ(run.nKind, c.runs[i].second);
      EXPECT_EQ(run.nLiteral, 1);
      EXPECT_STREQ(ClassOf(run.nCssK), c.runs[i].second == 2 ? "SubScript" : (c.runs[i].second ? "SuperScript" : "Character"));
    }
  }
}

TEST_F(ReportBaseTest, CellTextsFromLinesAndNumbers) {
  using Texts = std::vector<std::string>;
  // Lines are split at the line feed alone and empty ones are dropped, so the carriage return of
  // "two\r\n" stays in the text.
  EXPECT_EQ(CellTexts(report_.AddTDString("one\n\ntwo\r\n", 0, 1, 1, 0)), (Texts{"one", "two\r"}));
  EXPECT_EQ(CellTexts(report_.AddTDString("\n\n", 0, 1, 1, 0)), Texts{});
  EXPECT_EQ(CellTexts(report_.AddTDString("", 0, 1, 1, "", 0)), Texts{});
  EXPECT_EQ(CellTexts(report_.AddTDString(-5, 0, 1, 1, 0)), Texts{"-5"});
  EXPECT_EQ(CellTexts(report_.AddTDString(7u, 0, 1, 1, 0)), Texts{"7"});
  // Does not fit a signed 32-bit int, where it would show as -1294967296, so it proves that the
  // unsigned value keeps its type on the way to text.
  EXPECT_EQ(CellTexts(report_.AddTDString(3000000000u, 0, 1, 1, 0)), Texts{"3000000000"});
  EXPECT_EQ(CellTexts(report_.AddTDString(2.5, 0, 1, 1, 0)), Texts{"2.5"});
  EXPECT_EQ(CellTexts(report_.AddTDString(1e20, 0, 1, 1, 0)), Texts{"1e+20"});

  // A format is used only if it holds exactly one floating conversion that takes a plain double;
  // "%%" counts as text, so "%%%.1f%%" gives "%2.5%". Everything else falls back to the bare
  // number, because the value is the only argument: "%s" and "%n" would read it as a pointer,
  // "%*f" needs an extra int, "%Lf" a long double, and "%f %f" a second value.
  const struct {
    const char* format;
    const char* text;
  } formats[] = {
      {"%.2f", "2.50"},   {"%08.3lf", "0002.500"}, {"%e", "2.500000e+00"}, {"%%%.1f%%", "%2.5%"}, {"x=%G", "x=2.5"},
      {"%d", "2.5"},      {"%s", "2.5"},           {"%f %f", "2.5"},       {"%n", "2.5"},         {"%*f", "2.5"},
      {"%Lf", "2.5"},     {"no conversion", "2.5"}, {"%", "2.5"},          {"%.2f%", "2.5"},
  };
  for (const auto& f : formats)
    EXPECT_EQ(CellTexts(report_.AddTDString(2.5, f.format, 0, 1, 1, "", 0)), Texts{f.text}) << f.format;

  CArray<UINT, UINT> runs;
  report_.AddChar(runs, "m2", 1, 1, 1);
  T_TD_RPT cell;
  // The two runs "m" and "2" share one text, so the cell has a single content key and the text
  // holds both.
  ASSERT_TRUE(Data().GetTDData(report_.AddTDString(runs, 0, 2, 3, "40%", 0), cell));
  ASSERT_EQ(cell.arrContentK.GetSize(), 1);
  T_TEXT_RPT text;
  ASSERT_TRUE(Data().GetTextData(cell.arrContentK[0], text));
  EXPECT_EQ(text.arrCharK.GetSize(), 2);
  EXPECT_EQ(cell.nColSpan, 2);
  EXPECT_EQ(cell.nRowSpan, 3);
  EXPECT_STREQ(cell.strWidth, "40%");
}

// A css key of 0 means that the class follows from the kind: 1 for a row header, 2 for a column
// header, anything else for a plain cell. Any other key is kept as given, even with a header kind.
TEST_F(ReportBaseTest, CellClassByKindAndPictureCells) {
  const struct {
    int kind;
    UINT css;
    const char* name;
  } cases[] = {{1, 0, "RowHeaderCell"}, {2, 0, "ColHeaderCell"}, {3, 0, "Cell"}, {0, 0, "Cell"}, {1, 5, nullptr}};
  for (const auto& c : cases) {
    CArray<UINT, UINT> content;
    T_TD_RPT cell;
    ASSERT_TRUE(Data().GetTDData(report_.AddTD(content, c.kind, 1, 1, "", c.css), cell));
    if (c.name)
      EXPECT_STREQ(ClassOf(cell.nCssK), c.name) << c.kind;
    else
      EXPECT_EQ(cell.nCssK, c.css);
  }
  // The picture hangs on the cell's own picture key and not in its content list, while the class
  // still follows the kind, here 2.
  const UINT key = report_.AddTDPicture("n", "p.png", "cap", 2, 1, 1, 0, 0);
  T_TD_RPT cell;
  ASSERT_TRUE(Data().GetTDData(key, cell));
  T_PICT_RPT picture;
  ASSERT_TRUE(Data().GetPictData(cell.nPictK, picture));
  EXPECT_STREQ(picture.strSource, "p.png");
  EXPECT_STREQ(ClassOf(cell.nCssK), "ColHeaderCell");
  EXPECT_EQ(cell.arrContentK.GetSize(), 0);
}

class RefusingReport : public CReportBase {
 protected:
  // Lets the base do all its work and then reports failure, so generation is stopped by the return
  // value and not by missing data.
  int MakeData() override { return CReportBase::MakeData() * 0; }
};

// A refusal by MakeData is silent, while a file that cannot be opened gives a message. The missing
// folder is not created in either case.
TEST_F(ReportBaseTest, GenerationStopsBeforeAnyFileWhenDataOrFilesFail) {
  RefusingReport refusing;
  refusing.SetFilePathName((folder_ / "no.xml").c_str());
  EXPECT_EQ(refusing.GenerateReport(), 0);
  EXPECT_FALSE(Exists(folder_ / "no.xml") || Exists(folder_ / "no.xsl"));
  EXPECT_TRUE(messages_.texts.empty());

  report_.SetFilePathName((folder_ / "missing/dir/r.xml").c_str());
  EXPECT_EQ(report_.GenerateReport(), 0);
  EXPECT_FALSE(Exists(folder_ / "missing"));
  EXPECT_EQ(messages_.texts.size(), 1u);  // the data file's error; the stylesheet is not tried
  // Called directly, because the generation above ended before it; the stylesheet fails by itself
  // and adds the second message.
  EXPECT_EQ(report_.WriteXslFile(), 0);
  EXPECT_EQ(messages_.texts.size(), 2u);
  EXPECT_FALSE(Exists(folder_ / "missing"));
}

}  // namespace
