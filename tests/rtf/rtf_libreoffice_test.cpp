// What a real reader sees in the RTF of the document model: LibreOffice
// converts each document to flat ODT and the tests query the result.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "rtf/rpt_font_parser.h"
#include "rtf/rtf_info_comb.h"
#include "rtf/rtf_info_field.h"
#include "rtf/rtf_info_font.h"
#include "rtf/rtf_info_footnote.h"
#include "rtf/rtf_info_head_foot.h"
#include "rtf/rtf_info_paper.h"
#include "rtf/rtf_info_para.h"
#include "rtf/rtf_info_table.h"
#include "tests/support/fixed_rtf_object.h"
#include "tests/support/libreoffice_harness.h"

namespace {

using rpt_test::FlatOdt;
using rpt_test::LibreOfficeDocument;
using rpt_test::WrapRtfDocument;

// Each run starts with \pard so that paragraph settings do not carry over from the previous one.
// setUp is called last and can therefore override the text and line feed set here.
std::string Run(const char* text, const std::function<void(CRtfInfoFont&)>& setUp) {
  CRtfInfoFont run;
  run.SetText(text).SetLineFeed(true);
  setUp(run);
  return "\\pard " + std::string(run.GetFormat());
}

// Sets the underline through a complete TRPT_FONTSTYLE, because the kind is a field of the style
// that goes with bUnderline.
std::string Underlined(const char* text, int kind) {
  return Run(text, [kind](CRtfInfoFont& r) {
    TRPT_FONTSTYLE s;
    s.bUnderline = true;
    s.nUnderlineKind = kind;
    r.SetStyle(s);
  });
}

// Converts a length such as "0.5in" or "1.27cm" to twips.
double Twips(const std::string& length) {
  // atof stops at the first character that is not part of a number, so the unit can stay attached.
  // For example, "0.5in" gives 0.5 * 1440 = 720, and "1.27cm" gives 1.27 * 1440 / 2.54 = 720 as
  // well.
  const double value = std::atof(length.c_str());
  if (length.find("in") != std::string::npos) return value * 1440;
  if (length.find("cm") != std::string::npos) return value * 1440 / 2.54;
  if (length.find("mm") != std::string::npos) return value * 144 / 2.54;
  if (length.find("pt") != std::string::npos) return value * 20;
  // A missing or unknown unit gives -1, which is far enough from every expected length to fail the
  // EXPECT_NEAR checks.
  return -1;
}

// Every run has its own marker word, by which the test later finds its span. Words starting with M
// come from the font markup, the others from direct setters, so a failure shows which route broke.
const LibreOfficeDocument kRuns("runs", [] {
  std::string body;
  body += Run("BOLD", [](CRtfInfoFont& r) { r.SetBold(true); });
  body += Run("ITALIC", [](CRtfInfoFont& r) { r.SetItalic(true); });
  body += Underlined("ULSINGLE", 1);
  body += Underlined("ULDOUBLE", 3);
  body += Underlined("ULDOTTED", 4);
  body += Underlined("ULWAVE", 9);
  body += Run("STRIKE", [](CRtfInfoFont& r) { r.SetStrike(1); });
  body += Run("DSTRIKE", [](CRtfInfoFont& r) { r.SetStrike(2); });
  body += Run("SUPER", [](CRtfInfoFont& r) { r.SetSuperScript(true); });
  body += Run("SUB", [](CRtfInfoFont& r) { r.SetSubScript(true); });
  body += Run("SIZE14", [](CRtfInfoFont& r) { r.SetSize(14); });
  body += Run("RED", [](CRtfInfoFont& r) { r.SetColorChar(static_cast<RPT_COLOR>(401)); });
  body += Run("\xc7\xd1\xb1\xb9\xbe\xee", [](CRtfInfoFont&) {});  // Korean in code page 949
  // The same through the font markup.
  CRtfInfoComb comb;
  // In this markup #b and #c009 open bold and a colour, a plain # closes them, and ^ and $ enclose
  // superscript. The test expects the signs themselves to vanish, leaving preMBOLDmidMBLUExMSUP.
  CRptFontParser::GetInstance()->MakeFontObj(nullptr, "pre#bMBOLD#mid#c009MBLUE#x^MSUP$", comb, TRPT_FONTSTYLE(),
                                             true, false);
  body += "\\pard " + std::string(comb.GetFormat());
  return WrapRtfDocument(body);
});

TEST(RtfLibreOffice, RunsKeepTheirCharacterFormats) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kRuns);
  // ODF splits an underline into a style (solid, dotted, wave) and a type (single, double). Double
  // lines are therefore looked up under the type attribute and the rest under the style attribute.
  // The same split applies to strikethrough.
  const struct {
    const char* span;
    const char* attribute;
    const char* value;
  } cases[] = {
      {"BOLD", "fo:font-weight", "bold"},
      {"ITALIC", "fo:font-style", "italic"},
      {"ULSINGLE", "style:text-underline-style", "solid"},
      {"ULDOUBLE", "style:text-underline-type", "double"},
      {"ULDOTTED", "style:text-underline-style", "dotted"},
      {"ULWAVE", "style:text-underline-style", "wave"},
      {"STRIKE", "style:text-line-through-style", "solid"},
      {"DSTRIKE", "style:text-line-through-type", "double"},
      {"SIZE14", "fo:font-size", "14pt"},
      {"RED", "fo:color", "#ff0000"},
      {"MBOLD", "fo:font-weight", "bold"},
      {"MBLUE", "fo:color", "#0000ff"},
  };
  for (const auto& c : cases) EXPECT_EQ(odt->SpanProperty(c.span, c.attribute), c.value) << c.span;
  // rfind with position 0 tests for a prefix. The attribute may also carry an offset or font size
  // after the word, which does not matter here.
  EXPECT_EQ(odt->SpanProperty("SUPER", "style:text-position").rfind("super", 0), 0u);
  EXPECT_EQ(odt->SpanProperty("SUB", "style:text-position").rfind("sub", 0), 0u);
  EXPECT_EQ(odt->SpanProperty("MSUP", "style:text-position").rfind("super", 0), 0u);
  // ITALIC directly follows BOLD in the document, so this catches bold leaking out of its run.
  EXPECT_NE(odt->SpanProperty("ITALIC", "fo:font-weight"), "bold");
  const std::string text = odt->BodyText();
  EXPECT_NE(text.find("\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4"), std::string::npos);  // the same Korean, in UTF-8
  EXPECT_NE(text.find("preMBOLDmidMBLUExMSUP"), std::string::npos);
}

// Positions are in twips. As the paragraph test reads them back, kind 1 is centred, 2 right and 3
// decimal, and leader 1 is a row of dots.
TRPT_PARAGRAPHSTYLE_TAB Tab(int pos, int kind, int leader) {
  TRPT_PARAGRAPHSTYLE_TAB tab;
  tab.nPos = pos;
  tab.nKind = kind;
  tab.nLeader = leader;
  return tab;
}

const LibreOfficeDocument kParagraphs("paragraphs", [] {
  TRPT_PARAGRAPHSTYLE style;
  style.nFirstIndent = 360;
  style.nLeftIndent = 720;
  style.nRightIndent = 1440;
  style.nAlign = RPT_ALIGN_H_CENTER;
  style.nSpaceBefore = 240;
  style.nSpaceAfter = 120;
  style.nLineSpacing = RPT_LINESPACE_1_5;
  // The stops go in as 3000, 1000, 2000, but the test reads them back in ascending order.
  style.arrTabs.Add(Tab(3000, 2, 1));
  style.arrTabs.Add(Tab(1000, 1, 0));
  style.arrTabs.Add(Tab(2000, 3, 0));
  style.nBorderTop = RPT_BORDER_SINGLE;
  style.nBorderBottom = RPT_BORDER_DOUBLE;
  CRtfInfoPara para;
  para.SetStyle(style, false);
  // The format is joined straight to \pard, so it has to begin with something that ends that word,
  // such as a backslash. The space before FIRSTPARA ends the last control word; without it the
  // letters would be read as part of that word.
  std::string body = "\\pard" + std::string(para.GetFormat()) + " FIRSTPARA\\par\n";
  // A fresh object and a new \pard keep the indents, tabs and borders of the first paragraph out
  // of this one.
  CRtfInfoPara right;
  right.SetAlignH(RPT_ALIGN_H_RIGHT);
  body += "\\pard" + std::string(right.GetFormat()) + " RIGHTPARA\\par\n";
  CRtfInfoPara justified;
  justified.SetAlignH(RPT_ALIGN_H_JUSTIFY);
  body += "\\pard" + std::string(justified.GetFormat()) + " JUSTPARA\\par\n";
  return WrapRtfDocument(body);
});

TEST(RtfLibreOffice, ParagraphFormats) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kParagraphs);
  // LibreOffice writes lengths in inches or centimetres with few decimals, so the conversion back
  // to twips can be slightly off. A tolerance of 2 absorbs that.
  EXPECT_NEAR(Twips(odt->ParagraphProperty("FIRSTPARA", "fo:margin-left")), 720, 2);
  EXPECT_NEAR(Twips(odt->ParagraphProperty("FIRSTPARA", "fo:margin-right")), 1440, 2);
  EXPECT_NEAR(Twips(odt->ParagraphProperty("FIRSTPARA", "fo:text-indent")), 360, 2);
  EXPECT_NEAR(Twips(odt->ParagraphProperty("FIRSTPARA", "fo:margin-top")), 240, 2);
  EXPECT_NEAR(Twips(odt->ParagraphProperty("FIRSTPARA", "fo:margin-bottom")), 120, 2);
  EXPECT_EQ(odt->ParagraphProperty("FIRSTPARA", "fo:line-height"), "150%");
  EXPECT_EQ(odt->ParagraphProperty("FIRSTPARA", "fo:text-align"), "center");
  // Either "none" or an empty result would mean that the top border was lost, so both are ruled
  // out.
  EXPECT_NE(odt->ParagraphProperty("FIRSTPARA", "fo:border-top"), "none");
  EXPECT_NE(odt->ParagraphProperty("FIRSTPARA", "fo:border-top"), "");
  EXPECT_NE(odt->ParagraphProperty("FIRSTPARA", "fo:border-bottom").find("double"), std::string::npos);
  // ODF names the right edge of left-to-right text "end".
  EXPECT_EQ(odt->ParagraphProperty("RIGHTPARA", "fo:text-align"), "end");
  EXPECT_EQ(odt->ParagraphProperty("JUSTPARA", "fo:text-align"), "justify");

  // Tab stops are child elements of the paragraph style rather than attributes, so the style name
  // is fetched first and the stops are then queried beneath it.
  const std::string style = odt->String("(//office:body//text:p[contains(., 'FIRSTPARA')])[1]/@text:style-name");
  const std::string stops = "//style:style[@style:name='" + style + "']//style:tab-stop";
  const std::vector<std::string> positions = odt->Strings(stops + "/@style:position");
  // This has to be an assertion, since the lines below index three elements.
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_NEAR(Twips(positions[0]), 1000, 2);
  EXPECT_NEAR(Twips(positions[1]), 2000, 2);
  EXPECT_NEAR(Twips(positions[2]), 3000, 2);
  // In position order these are the stops at 1000, 2000 and 3000, added with kinds 1, 3 and 2. ODF
  // calls a decimal tab "char".
  EXPECT_EQ(odt->Strings(stops + "/@style:type"), (std::vector<std::string>{"center", "char", "right"}));
  // XPath counts from 1, so this is the stop at 3000, the only one given a leader. The parentheses
  // make the index apply to the whole result instead of to each parent element.
  EXPECT_EQ(odt->String("(" + stops + ")[3]/@style:leader-text"), ".");
}

// Sets the top, left and right margins but leaves the bottom one alone, so the bottom value shows
// the model's default.
std::string PaperDocument(RPT_PAPER_SIZE size) {
  CRtfInfoPaper paper;
  paper.SetPaperType(size).SetMarginByTwip(static_cast<RPT_RECT>(RPT_RECT_TOP | RPT_RECT_LEFT), 720);
  paper.SetMarginByTwip(RPT_RECT_RIGHT, 1000);
  return WrapRtfDocument("\\pard PAGE\\par\n", paper.GetFormat().GetString());
}

const LibreOfficeDocument kPaperA4Landscape("paper A4 landscape", [] { return PaperDocument(RPT_PAPER_A4_LANDSCAPE); });
const LibreOfficeDocument kPaperA3("paper A3", [] { return PaperDocument(RPT_PAPER_A3); });

TEST(RtfLibreOffice, PaperSizeMarginsAndOrientation) {
  // Sizes are in twips. The landscape case has its longer side as the width, so both the swapped
  // dimensions and the orientation flag are covered. The document member is a reference, so the
  // cases use the objects declared above instead of copies.
  const struct {
    const LibreOfficeDocument& document;
    int width, height;
    bool landscape;
  } cases[] = {{kPaperA4Landscape, 16838, 11906, true}, {kPaperA3, 16839, 23814, false}};
  for (const auto& c : cases) {
    RPT_LIBREOFFICE_DOCUMENT(odt, c.document);
    const std::string layout = "//style:page-layout[1]/style:page-layout-properties/@";
    // LibreOffice keeps page sizes to a hundredth of a millimetre.
    EXPECT_NEAR(Twips(odt->String(layout + "fo:page-width")), c.width, 6);
    EXPECT_NEAR(Twips(odt->String(layout + "fo:page-height")), c.height, 6);
    EXPECT_NEAR(Twips(odt->String(layout + "fo:margin-top")), 720, 2);
    EXPECT_NEAR(Twips(odt->String(layout + "fo:margin-left")), 720, 2);
    EXPECT_NEAR(Twips(odt->String(layout + "fo:margin-right")), 1000, 2);
    // PaperDocument never sets this margin, so 1440 is the default of CRtfInfoPaper.
    EXPECT_NEAR(Twips(odt->String(layout + "fo:margin-bottom")), 1440, 2);
    // Comparing two booleans checks both directions: A3 must not be reported as landscape.
    EXPECT_EQ(odt->String(layout + "style:print-orientation") == "landscape", c.landscape);
  }
}

const LibreOfficeDocument kTable("table", [] {
  CRtfInfoTable table;
  table.SetRowCol(4, 3, 6000, 0);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      // Each cell is named after its row and column, C00 to C32, so a query can find it by its
      // text.
      const std::string text = "{C" + std::to_string(r) + std::to_string(c) + "}";
      table.AddCellContent(r, c, rpt_test::FixedRtfObject(text.c_str()));
    }
  // Merges rows 1 to 2 with columns 0 to 1. C10 is the visible cell, spanning two rows and two
  // columns, and the other three become covered cells.
  table.SetCellMerge(1, 0, 2, 1);
  table.SetHeaderRepeat(1);
  table.SetCellBGColor(3, 2, static_cast<RPT_COLOR>(401));
  table.SetCellLineStyle(3, 0, RPT_RECT_BOX, RPT_BORDER_DOUBLE);
  table.SetCellLineWidth(3, 0, RPT_RECT_BOX, RPT_BORDER_THICK_30);
  // Top, bottom, left and right all differ, so a mix-up between two sides would be noticed.
  table.SetRowPadding(3, 60, 80, 100, 120);
  return WrapRtfDocument("\\pard BEFORE\\par\n" + std::string(table.GetFormat()) + "\\pard AFTER\\par\n");
});

TEST(RtfLibreOffice, TableMergesHeaderRowsShadingBordersAndPadding) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kTable);
  ASSERT_EQ(odt->Count("//table:table"), 1);
  // The header-row word (\trhdr) is not read by LibreOffice 7.4's RTF import, so
  // repeated header rows are checked in the RTF itself (RtfInfoTable tests).
  const std::string merged = "//table:table-cell[contains(., 'C10')]";
  EXPECT_EQ(odt->String(merged + "/@table:number-rows-spanned"), "2");
  EXPECT_EQ(odt->String(merged + "/@table:number-columns-spanned"), "2");
  EXPECT_EQ(odt->Count("//table:covered-table-cell"), 3);
  // Continuation cells write only their merge mark, so these texts are absent from the RTF itself.
  // C12 lies just right of the block and has to survive.
  for (const char* hidden : {"C11", "C20", "C21"}) EXPECT_EQ(odt->BodyText().find(hidden), std::string::npos) << hidden;
  EXPECT_NE(odt->BodyText().find("C12"), std::string::npos);

  // Shading, borders and padding sit in the cell's style, so the style name is looked up before
  // the property.
  const std::string shaded = odt->String("//table:table-cell[contains(., 'C32')]/@table:style-name");
  EXPECT_EQ(odt->StyleProperty(shaded, "table-cell-properties", "fo:background-color"), "#ff0000");

  const std::string bordered = odt->String("//table:table-cell[contains(., 'C30')]/@table:style-name");
  // A box with four equal sides may be stored as a single fo:border, otherwise each side has its
  // own attribute. Joining both values accepts either form.
  const std::string border = odt->StyleProperty(bordered, "table-cell-properties", "fo:border-left") +
                             odt->StyleProperty(bordered, "table-cell-properties", "fo:border");
  EXPECT_NE(border.find("double"), std::string::npos) << border;
  EXPECT_NEAR(Twips(odt->StyleProperty(bordered, "table-cell-properties", "fo:padding-top")), 60, 2);
  EXPECT_NEAR(Twips(odt->StyleProperty(bordered, "table-cell-properties", "fo:padding-bottom")), 80, 2);
  EXPECT_NEAR(Twips(odt->StyleProperty(bordered, "table-cell-properties", "fo:padding-left")), 100, 2);
  EXPECT_NEAR(Twips(odt->StyleProperty(bordered, "table-cell-properties", "fo:padding-right")), 120, 2);
}

const LibreOfficeDocument kFields("fields", [] {
  CRtfInfoHeadFoot header;
  header.SetPageNumber(true).SetAlignH(RPT_ALIGN_H_RIGHT);
  // This overload receives ready-made RTF text, whereas the footer below is filled with model
  // objects.
  header.AddItem(CString("{HEADTEXT}"));
  CRtfInfoHeadFoot footer;
  CRtfInfoField count;
  count.SetType(FILED_TYPE_NUMPAGES);
  CRtfInfoFont footText;
  footText.SetText("FOOTTEXT ");
  footer.SetType(RPT_FOOTER).AddItem(footText).AddItem(count);
  CRtfInfoField start, end, page;
  // Start and end need the same key, since the bookmark name is what pairs them. Each number is
  // padded to three digits, so 1, 2, 3 becomes _Toc001002003.
  start.SetBkmkStart(CRtfInfoField::GetBkmkKey(1, 2, 3));
  end.SetBkmkEnd(CRtfInfoField::GetBkmkKey(1, 2, 3));
  page.SetType(FILED_TYPE_PAGE);
  CRtfInfoFootnote note;
  CRtfInfoFont noteText;
  noteText.SetText("NOTETEXT");
  note.AddItem(noteText);
  // Header and footer are written ahead of the first paragraph, so they are in force from the
  // first page.
  std::string body = std::string(header.GetFormat()) + footer.GetFormat().GetString();
  body += "\\pard " + std::string(start.GetFormat()) + "HEADING" + end.GetFormat().GetString() + "\\par\n";
  // The note follows BODY directly, which puts its reference mark right after that word.
  body += "\\pard BODY" + std::string(note.GetFormat()) + " PAGE " + page.GetFormat().GetString() + "\\par\n";
  return WrapRtfDocument(body);
});

TEST(RtfLibreOffice, PageFieldsBookmarksFootnoteHeaderAndFooter) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kFields);
  const std::string header = "//style:master-page//style:header";
  const std::string footer = "//style:master-page//style:footer";
  EXPECT_EQ(odt->Count(header + "//text:page-number"), 1);
  EXPECT_NE(odt->String(header).find("HEADTEXT"), std::string::npos);
  EXPECT_EQ(odt->Count(footer + "//text:page-count"), 1);
  EXPECT_NE(odt->String(footer).find("FOOTTEXT"), std::string::npos);
  EXPECT_EQ(odt->Count("//office:body//text:bookmark-start[@text:name='_Toc001002003']"), 1);
  EXPECT_EQ(odt->Count("//office:body//text:bookmark-end[@text:name='_Toc001002003']"), 1);
  EXPECT_EQ(odt->Count("//office:body//text:note"), 1);
  EXPECT_NE(odt->String("//office:body//text:note/text:note-body").find("NOTETEXT"), std::string::npos);
  // Only the page field in the text counts here. The header's page number belongs to the master
  // page, outside office:body.
  EXPECT_EQ(odt->Count("//office:body//text:page-number"), 1);
}

}  // namespace
