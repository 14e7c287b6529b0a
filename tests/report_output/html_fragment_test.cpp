// The HTML fragments of the stylesheet, written through a string writer:
// headings, texts with links and runs, index entries, the cover, pictures
// with their sizing rules, tables with captions, rows and cells, and host
// texts that must stay text.
#include <gtest/gtest.h>

#include "report/html_fragment.h"
#include "report/html_pict.h"
#include "report/html_table.h"
#include "tests/report_output/output_test_support.h"

using output_test::StringWriter;
using output_test::WriteTree;

namespace {

// The trailing space belongs to the constant, so an expected caption is built by appending the
// number directly, as in kFigure + "1.1. C". The bytes stay in CP949 because the fragments are
// compared before any conversion.
const std::string kFigure = "\xB1\xD7\xB8\xB2 ";  // CP949 caption word of a figure
const std::string kTable = "\xC7\xA5 ";           // CP949 caption word of a table

TEST(HtmlTitleTest, LevelPicksTheHeadingAndPageBreakFollowsTheClass) {
  // Levels are clamped to the six HTML headings: 0 and -3 give h1, 9 gives h6. An empty class
  // drops the attribute altogether, and a page break adds its style after the class.
  const struct {
    int level;
    const char* className;
    int pageBreak;
    const char* expected;
  } cases[] = {
      {0, "Title1", 0, "\n<h1 class='Title1'><A name='1.'></A>1. X</h1>"},
      {-3, "", 0, "\n<h1><A name='1.'></A>1. X</h1>"},
      {3, "Title3", 1, "\n<h3 class='Title3' style='page-break-before:always'><A name='1.'></A>1. X</h3>"},
      {6, "T", 0, "\n<h6 class='T'><A name='1.'></A>1. X</h6>"},
      {9, "T", 0, "\n<h6 class='T'><A name='1.'></A>1. X</h6>"},
  };
  for (const auto& c : cases) {
    StringWriter writer;
    T_TITL_HTML data;
    data.nLevel = c.level;
    data.strClass = c.className;
    data.strText = "1. X";
    // The anchor is a field of its own: it becomes the name of an empty A element in front of the
    // text and is not derived from the number in strText.
    data.strAnchor = "1.";
    data.nPageBreak = c.pageBreak;
    CHtmlTitle title(&writer);
    title.SetData(data);
    EXPECT_EQ(WriteTree(writer, title.MakeElements()), c.expected) << c.level;
  }
}

TEST(HtmlTextTest, LinkKindsShapeTheContent) {
  // Kind 1 appends the link text in parentheses after the text, kind 2 turns the target into an
  // anchor name, and kind 3 wraps the text itself and leaves strLinkText out. Kind 4, like 0,
  // writes the bare text even though target and link text are set.
  const struct {
    int kind;
    const char* expected;
  } cases[] = {
      {0, "\n<p class='Text'>T</p>"},
      {1, "\n<p class='Text'>T (<A href='doc.html' target='Detail'>see</A>)</p>"},
      {2, "\n<p class='Text'><A name='doc.html'></A>T</p>"},
      {3, "\n<p class='Text'><A href='doc.html'>T</A></p>"},
      {4, "\n<p class='Text'>T</p>"},
  };
  for (const auto& c : cases) {
    StringWriter writer;
    T_TEXT_HTML data;
    data.strClass = "Text";
    data.strText = "T";
    data.nLinkKind = c.kind;
    data.strLinkTarget = "doc.html";
    data.strLinkText = "see";
    CHtmlText text(&writer);
    text.SetData(data);
    EXPECT_EQ(WriteTree(writer, text.MakeElements()), c.expected) << c.kind;
  }
}

TEST(HtmlTextTest, RunsContinueTheLineAndThePageBreakComesAfterTheClass) {
  StringWriter writer;
  T_TEXT_HTML data;
  data.strText = "H";
  data.nPageBreak = 1;
  T_CHAR_HTML run;
  run.strClass = "SubScript";
  run.strText = "2";
  data.arrChar.Add(run);
  // The same run object is changed and added again, so the array must hold copies. A run with an
  // empty class still gets its SPAN, without the attribute.
  run.strClass = "";
  run.strText = "O";
  data.arrChar.Add(run);
  CHtmlText text(&writer);
  text.SetData(data);
  // There is no line break between the text and the runs, since white space there would show as a
  // gap inside "H2O". The one newline comes after the last run.
  EXPECT_EQ(WriteTree(writer, text.MakeElements()),
            "\n<p style='page-break-before:always'>H<SPAN class='SubScript'>2</SPAN><SPAN>O</SPAN>\n</p>");
}

TEST(HtmlIndexTest, LinksToTheHeadingAnchor) {
  StringWriter writer;
  T_INDX_HTML data;
  data.strClass = "IndexStep1";
  // The anchor serves twice: with "#" in front it is the link target, and with a space behind it
  // the visible number, so "1.2." and "T" read "1.2. T".
  data.strAnchor = "1.2.";
  data.strText = "T";
  CHtmlIndex index(&writer);
  index.SetData(data);
  EXPECT_EQ(WriteTree(writer, index.MakeElements()), "\n<p class='IndexStep1'><A href='#1.2.'>1.2. T</A></p>");
}

TEST(HtmlCoverTest, FourTextsTheRuleAndThePicture) {
  T_COVER_HTML data;
  data.strTitle = "Title";
  data.strSuperTitle = "Super";
  data.strDate = "2026";
  data.strCoverPict = "pic";
  data.strTitleClass = "Title";
  data.strCoverPictClass = "CoverPic";
  // The third paragraph belongs to a text that is left unset here: an empty text keeps its
  // paragraph instead of being skipped.
  const std::string texts =
      "\n<p>Super</p>\n<p class='Title'>Title</p>\n<p></p>\n<p>2026</p>";
  const std::string picture = "\n<p width='100%' class='CoverPic'>pic</p>";
  // The argument of MakeElements decides only about the rule, which stands between the last text
  // and the picture; everything else must be equal in both passes.
  for (int withRule : {0, 1}) {
    StringWriter writer;
    CHtmlCover cover(&writer);
    cover.SetData(data);
    EXPECT_EQ(WriteTree(writer, cover.MakeElements(withRule)),
              texts + (withRule ? "\n<hr size='2px' width='100%'></hr>" : "") + picture);
  }
}

TEST(HtmlFragmentTest, HostTextsStayTextAndCannotOpenExpressions) {
  const std::string hostile = "<script>x</script> ' \" & {document('/etc/passwd')}";
  StringWriter writer;

  T_TEXT_HTML text;
  text.strClass = hostile.c_str();
  text.strText = "T";
  // Link kind 1 brings the hostile text to three places in one fragment: the class attribute, the
  // href attribute and the element content.
  text.nLinkKind = 1;
  text.strLinkTarget = hostile.c_str();
  text.strLinkText = hostile.c_str();
  CHtmlText textFragment(&writer);
  textFragment.SetData(text);
  // In an attribute of a stylesheet element, XSLT evaluates what stands in single braces, so they
  // are doubled to stay literal. The apostrophe is escaped because the attributes are delimited by
  // apostrophes; the double quote can stay.
  const std::string attribute = "&lt;script&gt;x&lt;/script&gt; &apos; \" &amp; {{document(&apos;/etc/passwd&apos;)}}";
  // Element content is no attribute value template, so braces stay single here, and both kinds of
  // quotes stay as they are.
  const std::string content = "&lt;script&gt;x&lt;/script&gt; ' \" &amp; {document('/etc/passwd')}";
  EXPECT_EQ(WriteTree(writer, textFragment.MakeElements()),
            "\n<p class='" + attribute + "'>T (<A href='" + attribute + "' target='Detail'>" + content + "</A>)</p>");

  T_INDX_HTML index;
  index.strAnchor = "a&b";
  index.strText = hostile.c_str();
  CHtmlIndex indexFragment(&writer);
  indexFragment.SetData(index);
  EXPECT_EQ(WriteTree(writer, indexFragment.MakeElements()),
            "\n<p><A href='#a&amp;b'>a&amp;b " + content + "</A></p>");

  T_COVER_HTML cover;
  cover.strTitle = hostile.c_str();
  cover.strTitleClass = "x'y";
  CHtmlCover coverFragment(&writer);
  coverFragment.SetData(cover);
  // A search is enough because the cover also writes its other paragraphs; this one shows the
  // title's class and content escaped together.
  EXPECT_NE(WriteTree(writer, coverFragment.MakeElements(0)).find("\n<p class='x&apos;y'>" + content + "</p>"),
            std::string::npos);
}

class HtmlPictTest : public ::testing::Test {
 protected:
  void SetUp() override { output_test::WriteBytes(png_, output_test::PngHeader(400, 300)); }

  // The writer is shared by all calls within a test, while the expected strings hold a single
  // fragment, so the tests rely on WriteTree returning just what this call wrote.
  std::string Written(const T_PICT_HTML& data) {
    T_PICT_HTML copy = data;
    CHtmlPict picture(&writer_);
    picture.SetData(copy);
    return WriteTree(writer_, picture.MakeElements());
  }

  // The folder must be declared before png_, whose initializer builds its path from it; members
  // are initialized in the order of declaration.
  output_test::TempFolder folder_;
  std::string png_ = folder_ / "p.png";
  StringWriter writer_;
};

TEST_F(HtmlPictTest, SizeFromTheFileAndTheWidthAndHeightTexts) {
  const std::string missing = folder_ / "missing.png";
  // Percentages apply to the 400 x 300 of the file header. One percentage scales both sides, two
  // scale each its own: "50%" and "25%" give 200 and 75. Fractions are cut off, so 12.5% of 300 is
  // 37, not 38. A percentage that is no number, or an unreadable file, passes the width text
  // through and writes no height.
  const struct {
    bool readable;
    const char* width;
    const char* height;
    const char* expected;  // the size attributes of the image
  } cases[] = {
      {true, "", "", " width='400' height='300'"},
      {true, "50%", "", " width='200' height='150'"},
      {true, "", "50%", " width='200' height='150'"},
      {true, "50%", "25%", " width='200' height='75'"},
      {true, "5%", "", " width='400' height='300'"},  // one digit before "%": no percentage
      {true, "12.5%", "", " width='50' height='37'"},
      {true, "120", "", " width='400' height='300'"},  // a number text only sizes an unreadable picture
      {true, "120", "50%", " width='200' height='150'"},   // the one percentage scales both
      {true, "abc%", "", " width='abc%'"},
      {false, "120", "", " width='120'"},
      {false, "50%", "", " width='50%'"},
      {false, "", "", ""},
  };
  for (const auto& c : cases) {
    T_PICT_HTML data;
    data.strClass = "Picture";
    data.strPath = (c.readable ? png_ : missing).c_str();
    data.strWidth = c.width;
    data.strHeight = c.height;
    EXPECT_EQ(Written(data), "\n<p class='Picture'>\n<img" + std::string(c.expected) + " src='" +
                                 data.strPath.GetString() + "'></img>\n</p>")
        << c.width << " / " << c.height;
  }
}

TEST_F(HtmlPictTest, PageBreakBeforeClassCaptionWithTheFigureWord) {
  T_PICT_HTML data;
  data.strClass = "Picture";
  data.strPath = png_.c_str();
  data.strCaption = "1.1. C";
  data.nPageBreak = 1;
  // Here the style comes before the class, the reverse of headings and texts. The caption
  // paragraph is nested inside the picture's paragraph, after the image.
  EXPECT_EQ(Written(data), "\n<p style='page-break-before:always' class='Picture'>\n<img width='400' height='300' src='" +
                               png_ + "'></img>\n<p class='PicCaption' align='center'>" + kFigure + "1.1. C</p>\n</p>");
  data.strClass = "";  // no class: no image, but the caption stays
  data.nPageBreak = 0;
  EXPECT_EQ(Written(data), "\n<p>\n<p class='PicCaption' align='center'>" + kFigure + "1.1. C</p>\n</p>");
}

TEST_F(HtmlPictTest, CellsWithSpansPictureAndTexts) {
  StringWriter& writer = writer_;
  CHtmlTD cell(&writer);
  cell.m_Data.strClass = "Cell";
  // Spans left at their defaults and an empty width write no attributes, and a cell without
  // content has no line break inside.
  EXPECT_EQ(WriteTree(writer, cell.MakeElements()), "\n<td class='Cell'></td>");

  cell.m_Data.nColSpan = 2;
  cell.m_Data.nRowSpan = 3;
  cell.m_Data.strWidth = "30%";
  cell.m_Data.Pict.strPath = "a.png";  // no class: only the source
  T_TEXT_HTML text;
  text.strClass = "ignored";
  text.strText = "one";
  cell.m_Data.arrText.Add(text);
  text.strText = "two";
  text.nLinkKind = 3;
  text.strLinkTarget = "#t";
  T_CHAR_HTML run;
  run.strClass = "SuperScript";
  run.strText = "2";
  text.arrChar.Add(run);
  cell.m_Data.arrText.Add(text);
  // Texts in a cell become SPANs without their class, separated by a br. The link of kind 3
  // encloses just "two"; the run follows outside the link but inside the same SPAN.
  EXPECT_EQ(WriteTree(writer, cell.MakeElements()),
            "\n<td class='Cell' colspan='2' rowspan='3' width='30%'>\n<img src='a.png'></img>\n<SPAN>one</SPAN>"
            "\n<br></br>\n<SPAN><A href='#t'>two</A><SPAN class='SuperScript'>2</SPAN>\n</SPAN>\n</td>");

  // Initialize has to clear the spans, the width and both texts, or they would show up again in
  // the bare td expected below.
  cell.m_Data.Initialize();
  cell.m_Data.Pict.strClass = "PicTable";
  cell.m_Data.Pict.strPath = png_.c_str();
  cell.m_Data.Pict.strWidth = "50%";
  // In a cell the picture's class sits on the img itself, with no paragraph around it, and the
  // percentage scales both sides as it does outside a table.
  EXPECT_EQ(WriteTree(writer, cell.MakeElements()),
            "\n<td>\n<img class='PicTable' width='200' height='150' src='" + png_ + "'></img>\n</td>");
}

TEST(HtmlTableTest, ColumnsRowsAndCaption) {
  StringWriter writer;
  T_TABLE_HTML data;
  T_COL_HTML column;
  column.strClass = "Col";
  data.arrCol.Add(column);
  column.strClass = "";
  data.arrCol.Add(column);
  T_TR_HTML row;
  row.strClass = "Row";
  data.arrBodyTR.Add(row);  // no cells: writes nothing
  T_TD_HTML cell;
  cell.strClass = "Cell";
  row.arrTD.Add(cell);
  data.arrBodyTR.Add(row);
  row.strClass = "RowHeader";
  // The header row is added last but must be written before the body rows. It is a copy of the
  // body row with another class, which leaves the row already added unchanged.
  data.arrHeaderTR.Add(row);
  CHtmlTable table(&writer);
  table.SetData(data);
  EXPECT_EQ(table.HasCaption(), 0);
  // A column with an empty class keeps class='', unlike rows and cells. Without a table class the
  // rules attribute is missing too.
  EXPECT_EQ(WriteTree(writer, table.MakeElements()),
            "\n<table>\n<COL class='Col'></COL>\n<COL class=''></COL>"
            "\n<tr class='RowHeader'>\n<td class='Cell'></td>\n</tr>\n<tr class='Row'>\n<td class='Cell'></td>\n</tr>"
            "\n</table>");

  data.strClass = "Table";
  data.strCaption = "1.2. C";
  data.nPageBreak = 1;
  table.SetData(data);
  EXPECT_NE(table.HasCaption(), 0);
  // 34 is the length of the expected opening tag with its leading newline, so the comparison stops
  // before the columns. No page break style appears in it.
  EXPECT_EQ(WriteTree(writer, table.MakeElements()).substr(0, 34), "\n<table class='Table' rules='all'>");
  // The caption is written by a call of its own, apart from the table, and it carries the page
  // break. Its unset class is written as class=''.
  EXPECT_EQ(WriteTree(writer, table.MakeCaption()),
            "\n<p class='' style='page-break-before:always'>" + kTable + "1.2. C\n</p>");
  CHtml html(&writer);
  EXPECT_EQ(WriteTree(writer, html.MakeBreak()), "\n<br></br>");
}

}  // namespace
