// The stylesheet: the worked example byte for byte, the templates of an
// empty report, cover tables and index lists, chapter numbering at every
// depth, and the paragraph contents with their numbered captions.
#include <gtest/gtest.h>

#include "report/report_base.h"
#include "tests/report_output/output_test_support.h"

using output_test::ReadBytes;
using output_test::ScriptedReport;
using output_test::TempFolder;

namespace {

// The stylesheet the script's report writes, with CR LF turned back into
// line feeds.
std::string Stylesheet(ScriptedReport::Script script) {
  TempFolder folder;
  ScriptedReport report(std::move(script));
  report.SetFilePathName((folder / "r.xml").c_str());
  // A non-fatal check, since the ASSERT macros can only be used in functions that return void.
  EXPECT_EQ(report.GenerateReport(), 1);
  std::string text = ReadBytes(folder / "r.xsl");
  std::string lines;
  // Drops a carriage return only when a line feed follows, so a stray one stays in the text and
  // makes a comparison fail.
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  return lines;
}

// The chapter templates' text only (after the cover template).
std::string Templates(const std::string& stylesheet) {
  // The closing quote after /Report keeps the search from stopping at a chapter or table template,
  // whose match goes on with a slash. 15 is the length of "</xsl:template>", so the result starts
  // with the line feed before the next template, as the expected texts do. The stylesheet must
  // contain a cover template.
  const size_t cover = stylesheet.find("<xsl:template match='/Report'>");
  return stylesheet.substr(stylesheet.find("</xsl:template>", cover) + 15);
}

// Compares the raw bytes, so line ends count too; Stylesheet is not used here because it would
// hide them.
TEST(XslDocumentTest, WorkedExampleMatchesTheGoldenFileByteForByte) {
  TempFolder folder;
  ScriptedReport report([](ScriptedReport& r) {
    const UINT text = r.AddText("note", "Hello", 0);
    const UINT paragraph = r.Paragraph(1, {text});
    r.Report("Worked example", {r.Chapter(1, 1, "Introduction", {paragraph}, {}, 1)});
  });
  report.SetFilePathName((folder / "worked.xml").c_str());
  ASSERT_EQ(report.GenerateReport(), 1);
  const std::string written = ReadBytes(folder / "worked.xsl");
  const std::string golden = ReadBytes(RPT_SOURCE_DIR "/tests/report_output/golden/worked_example.xsl");
  // An empty golden text ends the test here, before the comparison, so that its absence is told
  // apart from a difference in content.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(written, golden);
  EXPECT_TRUE(output_test::XmllintAccepts(folder / "worked.xsl"));
}

TEST(XslDocumentTest, EmptyReportHasOnlyTheMainAndAnEmptyCoverTemplate) {
  const std::string xsl = Stylesheet([](ScriptedReport&) {});
  EXPECT_NE(xsl.find("<body>\n<xsl:apply-templates select='/Report'></xsl:apply-templates>\n</body>"),
            std::string::npos);
  // Compared with the very end of the text, so no further template can stand behind the cover's
  // and no line end behind the last tag.
  const std::string tail = "\n<xsl:template match='/Report'></xsl:template>\n</xsl:stylesheet>";
  EXPECT_EQ(xsl.substr(xsl.size() - tail.size()), tail);
}

class ReportWithoutClasses : public CReportBase {
 protected:
  // The base version is not called, so the override prepares the data itself and then adds no
  // class records.
  int MakeDefaultStyle() override {
    GetRptData()->InitializeRptData();
    return 1;
  }
};

TEST(XslDocumentTest, WithoutClassesTheStyleElementIsEmpty) {
  TempFolder folder;
  ReportWithoutClasses report;
  report.SetFilePathName((folder / "n").c_str());
  ASSERT_EQ(report.GenerateReport(), 1);
  EXPECT_NE(ReadBytes(folder / "n.xsl").find("\r\n<style type='text/css'></style>\r\n</head>"), std::string::npos);
}

// A cover table's ID is its position in the list, counted from 1. The key 999 has no record but
// still uses up position 2, so the third table stays C3 and C2 appears nowhere. The caption
// "ignored" is not written: the expected text goes from the template straight to the table.
TEST(XslDocumentTest, CoverTablesKeepTheirPositionsAndIndexListsLinkToHeadings) {
  const std::string xsl = Stylesheet([](ScriptedReport& r) {
    const UINT cell = r.AddTDString("v", 0, 1, 1, 0);
    const UINT first = r.Table("ignored", {}, {r.Row({cell})});
    const UINT third = r.Table(nullptr, {}, {r.Row({cell})}, 0);  // disabled still shows on the cover
    T_INDX_RPT index;
    // The ID serves three purposes: it selects the index element, it is printed before the text,
    // and it forms the link '#1.', which has the form of the anchor name in a first chapter's
    // heading.
    index.strID = "1.";
    index.strText = "Intro";
    UINT indexKey = 0;
    r.GetRptData()->AddIndxData(indexKey, index);
    r.Report("T", {}, {indexKey}, {first, 999, third});
  });
  for (const char* expected : {
           "<xsl:apply-templates select='/Report/Table[@ID=\"C1\"]'></xsl:apply-templates>\n"
           "<xsl:apply-templates select='/Report/Table[@ID=\"C3\"]'></xsl:apply-templates>\n"
           "<xsl:apply-templates select='/Report/Index[@ID=\"1.\"]'></xsl:apply-templates>\n</body>",
           "\n<xsl:template match='/Report/Table[@ID=\"C1\"]'>\n<table class='Table' rules='all'>"
           "\n<COL class='Col'></COL>\n<tr class='Row'>\n<td class='Cell'>"
           "\n<SPAN><xsl:value-of select='/Report/Table[@ID=\"C1\"]/TR[1]/TD[1]/Text[1]'/></SPAN>\n</td>\n</tr>"
           "\n</table>\n</xsl:template>\n<xsl:template match='/Report/Table[@ID=\"C3\"]'>",
           "\n<xsl:template match='/Report/Index[@ID=\"1.\"]'>\n<p class='IndexStep1'><A href='#1.'>1. Intro</A></p>"
           "\n</xsl:template>",
       })
    EXPECT_NE(xsl.find(expected), std::string::npos) << expected;
  EXPECT_EQ(xsl.find("C2"), std::string::npos);
}

// Printed numbers count the chapters that are shown, while the paths use the IDs. The disabled
// chapter and the missing key 998 use up no number, so the chapters with IDs 7 and 9 are headed 1.
// and 2.
TEST(XslDocumentTest, ChaptersAreNumberedAtEveryDepthAndDisabledOnesAreSkipped) {
  const std::string xsl = Stylesheet([](ScriptedReport& r) {
    // Headings reach down to level six, so this seventh level is there only to be left out.
    UINT level6 = r.Chapter(60, 6, "L6", {}, {r.Chapter(70, 7, "L7", {}, {})});
    UINT chain = level6;
    // Builds from the inside out, since a chapter needs the keys of its sub-chapters: level 5 gets
    // ID 50 and holds the sixth level, then 40 holds 50, and 30 holds 40.
    for (int level = 5; level >= 3; --level) chain = r.Chapter(level * 10, level, "L", {}, {chain});
    const UINT sub21 = r.Chapter(11, 2, "", {}, {});  // an empty sub-chapter title still gives a heading
    const UINT sub22 = r.Chapter(12, 2, "S", {}, {chain});
    const UINT disabled = r.Chapter(5, 1, "Off", {}, {});
    // The helper has no argument for disabling a chapter, so the stored record is fetched, changed
    // and written back.
    T_CHAP_RPT off;
    r.GetRptData()->GetChapData(disabled, off);
    off.nEnable = 0;
    r.GetRptData()->ModifyChapData(disabled, off);
    // The first chapter has its rule turned off and the last keeps the default, so only the
    // latter's template starts with a horizontal line.
    r.Report("T", {r.Chapter(7, 1, "A", {}, {}, 0, 0), disabled, 998, r.Chapter(9, 1, "B", {}, {sub21, sub22})});
  });
  EXPECT_EQ(xsl.find("Chapter[@ID=\"5\"]"), std::string::npos);
  const std::string templates = Templates(xsl);
  // Sub-chapters have no template of their own. They are written inside the top chapter's
  // template, so their paths start below it and grow by one step per level, while the number grows
  // along: 12, 30, 40, 50, 60 under the second chapter gives 2.2.1.1.1.1.
  const std::string p2 = "Chapter2[@ID=\"12\"]/";
  const std::string p3 = p2 + "Chapter3[@ID=\"30\"]/";
  const std::string p6 = p3 + "Chapter4[@ID=\"40\"]/Chapter5[@ID=\"50\"]/Chapter6[@ID=\"60\"]/";
  for (const std::string& expected : {
           std::string("\n<xsl:template match='/Report/Chapter[@ID=\"7\"]'>\n<p class='Chapter1'>"
                       "\n<h1 class='Title1'><A name='1.'></A>1. <xsl:value-of select='Title'/></h1>\n</p>"),
           std::string("\n<xsl:template match='/Report/Chapter[@ID=\"9\"]'>\n<hr size='2px' width='100%'></hr>"
                       "\n<p class='Chapter1'>\n<h1 class='Title1'><A name='2.'></A>2. <xsl:value-of select='Title'/></h1>"
                       "\n<p class='Chapter1'>\n<h2 class='Title2'><A name='2.1'></A>2.1 <xsl:value-of "
                       "select='Chapter2[@ID=\"11\"]/Title'/></h2>\n</p>"),
           "<h2 class='Title2'><A name='2.2'></A>2.2 <xsl:value-of select='" + p2 + "Title'/></h2>",
           "<h3 class='Title3'><A name='2.2.1'></A>2.2.1 <xsl:value-of select='" + p3 + "Title'/></h3>",
           "<h6 class='Title6'><A name='2.2.1.1.1.1'></A>2.2.1.1.1.1 <xsl:value-of select='" + p6 + "Title'/></h6>",
       })
    EXPECT_NE(templates.find(expected), std::string::npos) << expected;
  EXPECT_EQ(templates.find("L7"), std::string::npos);
  EXPECT_EQ(templates.find("Chapter7"), std::string::npos);
}

// Following such a chapter without a check would go round in a circle. A depth limit alone would
// not be enough: with 50 entries per level, the sixth level would hold 50 to the power of 5, or
// 312,500,000 chapters.
TEST(XslDocumentTest, AChapterInsideItselfIsLeftOut) {
  const std::string xsl = Stylesheet([](ScriptedReport& r) {
    // The chapter is stored first without sub-chapters, because its key has to exist before it can
    // be listed inside itself.
    const UINT top = r.Chapter(1, 1, "A", {}, {});
    T_CHAP_RPT chapter;
    r.GetRptData()->GetChapData(top, chapter);
    for (int i = 0; i < 50; ++i) chapter.arrSubChapK.Add(top);
    r.GetRptData()->ModifyChapData(top, chapter);
    r.Report("T", {top});
  });
  EXPECT_EQ(xsl.find("<h2"), std::string::npos);
}

// IDs count each kind separately in the order of the content, and a disabled item still uses one
// up: "Third" is Text 3 and the captioned table is Table 3. Caption numbers run apart from the
// IDs, so Picture 2 is captioned 1.1. and Table 3 is captioned 1.2.
TEST(XslDocumentTest, ParagraphContentsAndNumberedCaptions) {
  const std::string xsl = Stylesheet([](ScriptedReport& r) {
    CArray<UINT, UINT> runs;
    // Gives the runs "H", "2" and "O". The expected text has the plain ones written out in the
    // stylesheet, while the subscript is read from the data as Char 2.
    r.AddChar(runs, "H2O", 2, 1, 1);
    const UINT formula = r.AddText("n", runs, 0);
    const UINT disabledText = r.AddText("n", "off", 0);
    T_TEXT_RPT off;
    r.GetRptData()->GetTextData(disabledText, off);
    off.nEnable = 0;
    r.GetRptData()->ModifyTextData(disabledText, off);
    const UINT plain = r.AddText("n", "Third", 0);
    const UINT uncaptioned = r.AddPict("n", "a.png", "", 0);
    const UINT picture = r.AddPict("n", "b.png", "Fig", 0);
    const UINT noCaption = r.Table(nullptr, {}, {r.Row({r.AddTDString(2.5, 0, 1, 1, 0)})});
    const UINT disabledTable = r.Table("off", {}, {}, 0);
    const UINT header = r.Row({r.AddTDString("h", 2, 1, 1, 0)});
    // Missing row and cell keys use up no position (the missing cell still
    // counts for the columns the data store pads).
    const UINT body = r.Row({4242, r.AddTDString("a\n\nb", 0, 2, 1, 0)});
    // The missing header row comes first on purpose: the row behind it must still be TH[1].
    // Likewise the body cell behind the missing one must be TD[1].
    const UINT captioned = r.Table("Cap", {4243, header}, {body});
    const UINT paragraph = r.Paragraph(3, {formula, disabledText, plain, 12345, uncaptioned, picture, noCaption,
                                           disabledTable, captioned});
    r.Report("T", {r.Chapter(1, 1, "A", {paragraph}, {})});
  });
  const std::string p = "Paragraph[@ID=\"3\"]";
  // One unbroken string for the whole content, so it checks the order and also that the skipped
  // items leave nothing between their neighbours. The two lines of the last cell become Text 1 and
  // Text 2 with a break between them; the empty line between them is gone.
  const std::string expected =
      "\n<p class='Text'><SPAN class='Character'>H</SPAN><SPAN class='SubScript'><xsl:value-of select='" + p +
      "/Text[@ID=\"1\"]/Char[@ID=\"2\"]'/></SPAN><SPAN class='Character'>O</SPAN>\n</p>"
      "\n<p class='Text'><xsl:value-of select='" + p + "/Text[@ID=\"3\"]'/></p>"
      "\n<p class='Picture'>\n<img src='a.png'></img>\n</p>"
      "\n<p class='Picture'>\n<img src='b.png'></img>\n<p class='PicCaption' align='center'>\xB1\xD7\xB8\xB2 1.1. "
      "<xsl:value-of select='" + p + "/Picture[@ID=\"2\"]'/></p>\n</p>"
      "\n<table class='Table' rules='all'>\n<COL class='Col'></COL>\n<tr class='Row'>\n<td class='Cell'>"
      "\n<SPAN><xsl:value-of select='" + p + "/Table[@ID=\"1\"]/TR[1]/TD[1]/Text[1]'/></SPAN>\n</td>\n</tr>"
      "\n</table>\n<br></br>"
      "\n<p class='Caption'>\xC7\xA5 1.2. <xsl:value-of select='" + p + "/Table[@ID=\"3\"]/Caption'/>\n</p>"
      "\n<table class='Table' rules='all'>\n<COL class='Col'></COL>\n<COL class='Col'></COL>"
      "\n<tr class='Row'>\n<td class='ColHeaderCell'>\n<SPAN><xsl:value-of select='" + p +
      "/Table[@ID=\"3\"]/TH[1]/TD[1]/Text[1]'/></SPAN>\n</td>\n</tr>"
      "\n<tr class='Row'>\n<td class='Cell' colspan='2'>\n<SPAN><xsl:value-of select='" + p +
      "/Table[@ID=\"3\"]/TR[1]/TD[1]/Text[1]'/></SPAN>\n<br></br>\n<SPAN><xsl:value-of select='" + p +
      "/Table[@ID=\"3\"]/TR[1]/TD[1]/Text[2]'/></SPAN>\n</td>\n</tr>\n</table>\n<br></br>\n</p>";
  EXPECT_NE(Templates(xsl).find(expected), std::string::npos) << Templates(xsl);
}

// The script runs twice on one object. Report appends to the lists it finds, so equal files show
// that a generation starts from an empty report, and that chapter and caption numbers start over
// as well.
TEST(XslDocumentTest, ASecondGenerationWritesTheSameFiles) {
  TempFolder folder;
  ScriptedReport report([](ScriptedReport& r) {
    const UINT table = r.Table("Cap", {}, {r.Row({r.AddTDString(1, 0, 1, 1, 0)})});
    const UINT picture = r.AddPict("n", "b.png", "Fig", 0);
    const UINT sub = r.Chapter(2, 2, "S", {r.Paragraph(1, {table, picture})}, {});
    r.Report("T", {r.Chapter(1, 1, "A", {}, {sub}), r.Chapter(3, 1, "B", {}, {})});
  });
  report.SetFilePathName((folder / "r").c_str());
  ASSERT_EQ(report.GenerateReport(), 1);
  const std::string xml = ReadBytes(folder / "r.xml"), xsl = ReadBytes(folder / "r.xsl");
  ASSERT_EQ(report.GenerateReport(), 1);
  EXPECT_EQ(ReadBytes(folder / "r.xml"), xml);
  EXPECT_EQ(ReadBytes(folder / "r.xsl"), xsl);
  // Makes sure that the compared files contain a numbered caption at all. Only a caption can
  // match: the sub-chapter's heading is written 1.1 without a dot at the end.
  EXPECT_NE(xsl.find("1.1. <xsl:value-of"), std::string::npos);
}

}  // namespace
