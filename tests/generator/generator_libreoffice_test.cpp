// Documents written by the generator and its content controls, as a real
// reader sees them: LibreOffice converts each to flat ODT.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "rtf/doc_generator.h"
#include "rtf/rpt_image_ctrl.h"
#include "rtf/rpt_math_ctrl.h"
#include "rtf/rpt_table_ctrl.h"
#include "rtf/rpt_text_ctrl.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/libreoffice_harness.h"

namespace {

using generator_test::FixedClock;
using generator_test::FixedFonts;
using rpt_test::LibreOfficeDocument;
namespace fs = std::filesystem;

// Saves the body the way a writer does (open, one WriteRTF, close) and
// returns the file's bytes.
std::string Save(const std::function<void(CDocGenerator&, CString&)>& compose) {
  // A single installed family and the clock fixed at 1000 make the saved bytes independent of the
  // machine's fonts and of the time of the run.
  FixedFonts fonts({"DejaVu Sans"});
  FixedClock clock;
  rpt::SetFontFamilyService(&fonts);
  rpt::SetClockService(&clock);
  std::string bytes;
  {
    // The inner block ends the generator's life while the font and clock services are still set.
    // Both services are locals of this function, so they have to outlive it.
    CDocGenerator generator;
    CString body;
    compose(generator, body);
    // The process id in the name keeps test programs that run at the same time from writing to
    // each other's file.
    const fs::path file = fs::temp_directory_path() / ("rpt_generator_lo_" + std::to_string(::getpid()) + ".rtf");
    CString name(file.string().c_str());
    // The steps depend on each other, and the file is read only after CloseFileDoc has succeeded.
    // If one step fails, the rest are skipped and the caller gets an empty string.
    if (generator.OpenFileDoc(name) && generator.WriteRTF(body, false, false) && generator.CloseFileDoc()) {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Removing a file that does not exist is no error for std::filesystem, so this line also
    // serves the case where the document could not be opened.
    fs::remove(file);
  }
  // The services hold pointers to the two locals above, so they are cleared before the function
  // returns and the pointers would dangle.
  rpt::SetFontFamilyService(nullptr);
  rpt::SetClockService(nullptr);
  return bytes;
}

void Append(CString& body, const CString& fragment) { body += fragment; }

// The style piece has to come before the text it applies to. The first true passed to AddText ends
// the paragraph, so each call yields one complete paragraph. Both generator calls replace the
// contents of piece, which is why it is appended after each of them.
void AddParagraph(CDocGenerator& g, CString& body, const TRPT_PARAGRAPHSTYLE& para, const char* text) {
  CString piece;
  g.SetParagraphStyle(para, piece);
  Append(body, piece);
  g.AddText(text, piece, true, false);
  Append(body, piece);
}

// A 4 x 2 red PNG.
const char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08\x02\x00"
    "\x00\x00\xf0\xca\xea\x34\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x47\x0c\xc8\x1c\x00\x6f"
    "\xaa\x07\xf9\x80\xdc\x00\x28\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// The four controls write through the same generator, so styles, fonts and list levels set on it
// hold for their output too. Set-up calls such as SetPaperStyle, AddStyle and AddListLevel change
// the generator alone, while calls that take piece hand back RTF which must be appended in reading
// order.
void ComposeReport(CDocGenerator& g, CString& body) {
  CRptTextCtrl text(&g);
  CRptTableCtrl table(&g);
  CRptImageCtrl image(&g);
  CRptMathCtrl math(&g);
  CString piece;

  TRPT_PAPERSTYLE paper;
  paper.nPaperSize = RPT_PAPER_A4_LANDSCAPE;
  // 1134 twips are 1134 / 1440 = 0.7875 inch, or 20 mm. LibreOffice works in hundredths of a
  // millimetre and reports 0.7874in, the value the test expects.
  paper.nMarginLeft = paper.nMarginRight = 1134;
  g.SetPaperStyle(paper);
  g.SetDefaultFont(RPT_FONT_ARIAL);

  TRPT_STYLE title;
  title.strName = "Report Title";
  title.nStyleNo = 1;
  title.bHasPara = true;
  // The paragraph part carries the style number as well, because SetParagraphStyle is given only
  // this part and ties the paragraph to the named style through it.
  title.tPara.nStyleNo = 1;
  title.tPara.nAlign = RPT_ALIGN_H_CENTER;
  title.bHasFont = true;
  title.tFont.bBold = true;
  title.tFont.nSize = 16;
  g.AddStyle(title);
  // Paragraphs of a named style start afresh (\pard), so the body style
  // also ends the list before the equation and the table.
  TRPT_STYLE bodyStyle;
  // No font part is set here, so the font of the body text comes from the text control further
  // down.
  bodyStyle.strName = "Body Text";
  bodyStyle.nStyleNo = 2;
  bodyStyle.bHasPara = true;
  bodyStyle.tPara.nStyleNo = 2;
  g.AddStyle(bodyStyle);

  // Levels are numbered in the order they are added: this one is reached with nListLevel 0 and the
  // bullet with 1. Number style 0 is decimal and 23 is a bullet, as in RTF itself. A text position
  // of 720 twips is half an inch.
  TRPT_LISTLEVEL number;
  number.nNumberStyle = 0;
  number.strLevelText = "1.";
  number.nTextPos = 720;
  number.nStartAt = 1;
  g.AddListLevel(number);
  TRPT_LISTLEVEL bullet = number;
  bullet.nNumberStyle = 23;
  // The generator takes text in the ANSI code page, so the UTF-8 literal is converted first. The
  // test expects LibreOffice to read it back as U+25CF.
  bullet.strLevelText = CString(rpt::Utf8ToAnsi("●").c_str());
  bullet.nTextPos = 1440;
  g.AddListLevel(bullet);

  g.AddHeadText("Quarterly Header", piece, enHeadAddWhole, true);
  Append(body, piece);
  // Only the word and its space are passed in. The page number, the slash and the page count that
  // the test reads as "Page 1/1" are added by the generator.
  g.AddFootText("Page ", piece, false);
  Append(body, piece);

  // Choosing the style by name comes first, because the next line asks the generator for the
  // paragraph style that is now current.
  g.SetStyle(CString("Report Title"));
  g.SetParagraphStyle(g.GetParagraphStyle(), piece);
  Append(body, piece);
  g.AddText("Annual Report", piece, true, false);
  Append(body, piece);

  TRPT_PARAGRAPHSTYLE plain;
  plain.nStyleNo = 2;
  plain.nLineSpacing = RPT_LINESPACE_SINGLE;
  g.SetParagraphStyle(plain, piece);
  Append(body, piece);
  // The font starts as a copy of the generator's current one. Bold, size and face are then set
  // explicitly so that the title's bold 16 points cannot carry over into the body.
  TRPT_FONTSTYLE bodyFont = g.GetFontStyle();
  bodyFont.bBold = false;
  bodyFont.nSize = 11;
  bodyFont.nFont = RPT_FONT_ARIAL;
  text.SetFontStyle(bodyFont);
  // The doubled percent sign is an escape: the reader sees "Sales grew by 50% in ".
  text.AddText("Sales grew by 50%% in ", piece, false);
  Append(body, piece);
  text.AddTextColor("red ink", piece, g.GetColorByRGB(255, 0, 0), false);
  Append(body, piece);
  text.AddTextBold(" and bold", piece, false);
  Append(body, piece);
  // A footnote takes three pieces in this order: its opening, its text and its close. They stand
  // between two runs of the same paragraph, so the note is anchored after " and bold" and before
  // the full stop, which then ends the paragraph.
  g.InitFootNote(piece);
  Append(body, piece);
  g.AddFootNoteText("Audited figures.", piece, false);
  Append(body, piece);
  g.AddFootNote(piece);
  Append(body, piece);
  text.AddText(".", piece, true);
  Append(body, piece);

  // Copying the plain style keeps style number 2 and the line spacing, so list paragraphs differ
  // from body paragraphs in their list level alone.
  TRPT_PARAGRAPHSTYLE numbered = plain;
  numbered.nListLevel = 0;
  AddParagraph(g, body, numbered, "First point");
  AddParagraph(g, body, numbered, "Second point");
  TRPT_PARAGRAPHSTYLE bulleted = plain;
  bulleted.nListLevel = 1;
  AddParagraph(g, body, bulleted, "Bullet point");
  g.SetParagraphStyle(plain, piece);
  Append(body, piece);

  math.AddEquation("x sup 2 over {a + b}", piece, RPT_ALIGN_H_CENTER, true);
  Append(body, piece);

  table.SetCount(3, 3);
  table.SetWidthByTwip(2000);
  // The 1 marks the first row only. The test checks that the mark is missing from the second row
  // onwards.
  table.SetHeaderRepeatRow(1);
  // Columns 0 to 1 of row 0 become one cell, so "Region" spans two columns and "Total" stays in
  // column 2.
  table.MergeCellCol(0, 1, 0);
  table.SetCellColorRow(0, g.GetColorByRGB(190, 190, 190));
  table.SetBorderStyle(static_cast<RPT_RECT>(RPT_RECT_BOX), RPT_BORDER_DOUBLE);
  const char* cells[3][3] = {{"Region", "", "Total"}, {"North", "10", "20"}, {"South", "30", "40"}};
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 3; ++c) {
      // The empty string stands at the cell that the merge has swallowed. Skipping it leaves the
      // merged cell with the text of its first cell only.
      if (!*cells[r][c]) continue;
      // SetCurCell takes the column first, the reverse of the index order in cells[r][c].
      table.SetCurCell(c, r);
      table.AddText(cells[r][c], false);
    }
  table.AddTable(piece);
  Append(body, piece);
  table.SetCaption(1, "Table", "Sales by region", piece);
  Append(body, piece);
  const fs::path picture = fs::temp_directory_path() / ("rpt_generator_lo_" + std::to_string(::getpid()) + ".png");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the next line reads it. The - 1 leaves out the zero that ends the string literal.
  std::ofstream(picture, std::ios::binary).write(kPng, sizeof kPng - 1);
  image.AddImageByMm(picture.string().c_str(), 20, 40, piece);  // 20 mm high, 40 mm wide
  // The picture's bytes are already in piece at this point, so the file is no longer needed.
  fs::remove(picture);
  Append(body, piece);
  // AddEnter adds to the string it is given instead of replacing it, so it can work on the body
  // directly.
  g.AddEnter(body);
  image.SetCaption(2, 1, "Figure", "Trend", piece);
  Append(body, piece);
}

// This object is built before main runs. It receives a function and not the finished bytes, so
// composing the report can wait until the document is wanted.
const LibreOfficeDocument kReport("generator report", [] { return Save(ComposeReport); });

// Page numbers after every way of writing text before them: each line is
// some text, then the page number and the page count.
const std::function<void(CDocGenerator&, CString&)> kTextBeforeFields[] = {
    [](CDocGenerator& g, CString& o) { g.AddText("plain", o, false, false); },
    [](CDocGenerator& g, CString& o) { g.AddText("ended", o, true, false); },
    [](CDocGenerator& g, CString& o) { g.AddText("braced", o, false, true); },
    [](CDocGenerator& g, CString& o) { g.AddText("braced ended", o, true, true); },
    [](CDocGenerator& g, CString& o) { g.AddTextBrace("{brace}", o, true); },
    [](CDocGenerator& g, CString& o) { g.AddTextParser("#b#marked#b#", o, true, false); },
    [](CDocGenerator& g, CString& o) { g.AddTextParser("x", o, true, true); },
    [](CDocGenerator& g, CString& o) { g.AddFootNoteText("note text", o, true); },
    [](CDocGenerator& g, CString& o) { g.AddTextBold("bold", o, true); },
};

const LibreOfficeDocument kPageFields("generator page fields", [] {
  return Save([](CDocGenerator& g, CString& body) {
    CString piece;
    // Each round writes the text under test, " page ", the page number, " of ", the page count and
    // a paragraph end. All but the last replace piece.
    for (const auto& write : kTextBeforeFields) {
      write(g, piece);
      body += piece;
      g.AddText(" page ", piece, false, false);
      body += piece;
      g.AddPageNumCurrent(piece);
      body += piece;
      g.AddText(" of ", piece, false, false);
      body += piece;
      g.AddPageNumTotal(piece);
      body += piece;
      // AddEnter appends, so without this the page count still held in piece would go into the
      // body a second time.
      piece.Empty();
      g.AddEnter(piece);
      body += piece;
    }
  });
});

// Decimal levels in the "(1)" form and the "1." form, in both orders.
const LibreOfficeDocument kListForms("generator list forms", [] {
  return Save([](CDocGenerator& g, CString& body) {
    // The number is the second character in "(1)" but the first in "1." and "1". Alternating the
    // forms would reveal a position carried over from the level before.
    for (const char* form : {"(1)", "1.", "(1)", "1"}) {
      TRPT_LISTLEVEL level;
      level.strLevelText = form;
      level.nStartAt = 1;
      level.nTextPos = 720;
      g.AddListLevel(level);
    }
    // One paragraph for each level puts all four into use. Levels count from 0 here and from 1 in
    // the ODT file, so "level 0" is read back as level 1.
    for (int level = 0; level < 4; ++level) {
      TRPT_PARAGRAPHSTYLE para;
      para.nListLevel = level;
      CString piece;
      g.SetParagraphStyle(para, piece);
      body += piece;
      g.AddText(("level " + std::to_string(level)).c_str(), piece, true, false);
      body += piece;
    }
  });
});

TEST(GeneratorLibreOffice, CompleteReportReadsCorrectly) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kReport);
  // Page set-up: A4 landscape with 1134-twip side margins.
  EXPECT_EQ(odt->String("//style:page-layout[@style:name='pm1']/style:page-layout-properties/@fo:page-width"),
            "11.6929in");
  EXPECT_EQ(odt->String("//style:page-layout[@style:name='pm1']/style:page-layout-properties/@fo:margin-left"),
            "0.7874in");
  // Header and footer with page x of y.
  EXPECT_EQ(odt->String("//style:master-page//style:header/text:p[1]"), "Quarterly Header");
  EXPECT_EQ(odt->Count("//style:master-page//style:footer//text:page-number"), 1);
  EXPECT_EQ(odt->Count("//style:master-page//style:footer//text:page-count"), 1);
  EXPECT_EQ(odt->String("//style:master-page//style:footer/text:p"), "Page 1/1");

  // The named style and its paragraph.
  EXPECT_EQ(odt->String("//office:body//text:p[.='Annual Report']/@text:style-name") != "", true);
  // ODT style names cannot hold a space, so "Report Title" appears with its space written as _20_.
  EXPECT_EQ(odt->StyleProperty("Report_20_Title", "paragraph-properties", "fo:text-align"), "center");
  EXPECT_EQ(odt->StyleProperty("Report_20_Title", "text-properties", "fo:font-weight"), "bold");
  EXPECT_EQ(odt->StyleProperty("Report_20_Title", "text-properties", "fo:font-size"), "16pt");

  // Runs: the percent sign written once, a colour, bold, the body font.
  EXPECT_EQ(odt->SpanProperty("Sales grew by 50% in ", "style:font-name"), "Arial");
  EXPECT_EQ(odt->SpanProperty("Sales grew by 50% in ", "fo:font-size"), "11pt");
  EXPECT_EQ(odt->SpanProperty("red ink", "fo:color"), "#ff0000");
  EXPECT_EQ(odt->SpanProperty(" and bold", "fo:font-weight"), "bold");
  EXPECT_EQ(odt->String("//text:note[@text:note-class='footnote']//text:p"), "Audited figures.");

  // A numbered and a bulleted list level.
  const std::string list = "//text:list-style[@style:name=(//office:body//text:list)[1]/@text:style-name]";
  // In LibreOffice's format %1% stands for the number of level 1, so "%1%." is the "1." that was
  // asked for.
  EXPECT_EQ(odt->String(list + "/text:list-level-style-number[@text:level='1']/@loext:num-list-format"), "%1%.");
  EXPECT_EQ(odt->String(list + "/text:list-level-style-bullet[@text:level='2']/@text:bullet-char"), "\u25CF");
  EXPECT_EQ(odt->Count("(//office:body//text:list)[1]/text:list-item/*[.='First point' or .='Second point']"), 2);
  // The bullet is one level deeper, so it sits in a list nested inside an item of the first list,
  // not beside the numbered points.
  EXPECT_EQ(odt->Count("(//office:body//text:list)[1]/text:list-item/text:list/text:list-item/*[.='Bullet point']"), 1);

  // The equation, outside the list.
  EXPECT_EQ(odt->Count("//office:body//draw:object//*[local-name()='mfrac']"), 1);
  EXPECT_EQ(odt->Count("//text:list//draw:object"), 0);

  // The table: merged header cells, shading and double borders.
  EXPECT_EQ(odt->Count("//table:table/table:table-row"), 3);
  EXPECT_EQ(odt->String("//table:table-row[1]/table:table-cell[1]/@table:number-columns-spanned"), "2");
  EXPECT_EQ(odt->String("normalize-space(//table:table-row[1]/table:table-cell[1])"), "Region");
  EXPECT_EQ(odt->String("normalize-space(//table:table-row[3]/table:table-cell[3])"), "40");
  const std::string headerCell = odt->String("//table:table-row[1]/table:table-cell[1]/@table:style-name");
  // 190 is BE in hexadecimal, hence #bebebe for the grey given to row 0.
  EXPECT_EQ(odt->StyleProperty(headerCell, "table-cell-properties", "fo:background-color"), "#bebebe");
  EXPECT_NE(odt->StyleProperty(headerCell, "table-cell-properties", "fo:border").find("double"), std::string::npos);
  const std::string bodyCell = odt->String("//table:table-row[2]/table:table-cell[1]/@table:style-name");
  EXPECT_EQ(odt->StyleProperty(bodyCell, "table-cell-properties", "fo:background-color"), "");
  // LibreOffice does not read repeated header rows from RTF; the first row
  // alone carries the mark.
  const std::string& rtf = kReport.Rtf();
  // \trowd opens the definition of every table row, so the text from the first to the second one
  // is exactly the first row.
  const size_t firstRow = rtf.find("\\trowd");
  const size_t secondRow = rtf.find("\\trowd", firstRow + 1);
  EXPECT_NE(rtf.substr(firstRow, secondRow - firstRow).find("\\trhdr"), std::string::npos);
  EXPECT_EQ(rtf.find("\\trhdr", secondRow), std::string::npos);

  // The picture, 40 mm wide and 20 mm high (its own aspect is 2:1).
  ASSERT_EQ(odt->Count("//office:body//draw:frame[draw:image and not(draw:object)]"), 1);
  // The ODT lengths are in inches and atof stops at the unit. 40 mm are 4.0 / 2.54 = 1.575 inches,
  // and the tolerance of 0.02 allows for rounding on the way.
  EXPECT_NEAR(std::atof(odt->String("//office:body//draw:frame[draw:image and not(draw:object)]/@svg:width").c_str()), 4.0 / 2.54, 0.02);
  EXPECT_NEAR(std::atof(odt->String("//office:body//draw:frame[draw:image and not(draw:object)]/@svg:height").c_str()), 2.0 / 2.54, 0.02);

  // Captions, after the table.
  const std::string text = odt->BodyText();
  EXPECT_NE(text.find("Table 1. Sales by region\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Figure 2.1. Trend"), std::string::npos) << text;
  EXPECT_EQ(odt->SpanProperty("Table 1. Sales by region", "fo:font-style"), "italic");
}

TEST(GeneratorLibreOffice, PageNumbersFollowEveryKindOfText) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kPageFields);
  const int lines = static_cast<int>(std::size(kTextBeforeFields));
  // Some entries end their own paragraph, so their fields land in the next one. The counts still
  // match the table, because the closing AddEnter leaves one paragraph with fields for each entry.
  EXPECT_EQ(odt->Count("//office:body//text:page-number"), lines);
  EXPECT_EQ(odt->Count("//office:body//text:page-count"), lines);
  // Each line keeps its page number and page count (the values LibreOffice
  // caches for paragraphs it has not laid out are not checked).
  EXPECT_EQ(odt->Count("//office:body//text:p[.//text:page-number and .//text:page-count]"), lines);
  // No paragraph end ever lands inside a field instruction.
  const std::string& rtf = kPageFields.Rtf();
  for (size_t at = rtf.find("\\fldinst"); at != std::string::npos; at = rtf.find("\\fldinst", at + 1)) {
    // Three closing braces mark the end of the field. The search for \par in between also catches
    // \pard, since it matches the beginning of the word.
    const size_t end = rtf.find("}}}", at);
    EXPECT_EQ(rtf.substr(at, end - at).find("\\par"), std::string::npos) << rtf.substr(at, end - at);
  }
}

TEST(GeneratorLibreOffice, DecimalListFormsNumberCorrectly) {
  RPT_LIBREOFFICE_DOCUMENT(odt, kListForms);
  const std::string list = "//text:list-style[@style:name=(//office:body//text:list)[1]/@text:style-name]";
  struct Level {
    int level;
    const char* format;
  };
  // Each format names only its own level: level 2 is "%2%." and not "%1%.%2%.", so the numbers of
  // outer levels are not repeated.
  for (const Level& l : {Level{1, "(%1%)"}, Level{2, "%2%."}, Level{3, "(%3%)"}, Level{4, "%4%"}}) {
    EXPECT_EQ(odt->String(list + "/text:list-level-style-number[@text:level='" + std::to_string(l.level) +
                          "']/@loext:num-list-format"),
              l.format)
        << l.level;
  }
}

}  // namespace
