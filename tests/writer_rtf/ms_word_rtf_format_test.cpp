// The RTF writer's maps from Word's values to the generator's records:
// colours, alignments, line spacing, styles, lists, borders, merges and the
// page set-up, and the style guard that keeps cell formatting in its cell.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "rtf/doc_generator.h"
#include "tests/support/rtf_checker.h"
#include "writers/ms_word_rtf.h"

namespace {

// Closes the open table and returns just the RTF this added. The body length is taken first, so
// text already in the body is cut off and cannot satisfy a search meant for the table.
std::string TableRtf(CMSWordRTF& writer) {
  const int before = writer.GetBody().GetLength();
  writer.AddTable();
  return std::string(writer.GetBody().GetString()).substr(static_cast<size_t>(before));
}

TEST(WriterFormat, WordColourIndexMap) {
  const COLORREF table[] = {
      RGB(0, 0, 0),       RGB(0, 0, 255),   RGB(64, 224, 208),  RGB(152, 251, 152), RGB(255, 192, 203),
      RGB(255, 0, 0),     RGB(255, 255, 0), RGB(255, 255, 255), RGB(0, 0, 139),     RGB(0, 128, 128),
      RGB(0, 255, 0),     RGB(238, 130, 238), RGB(139, 0, 0),   RGB(139, 139, 0),   RGB(127, 127, 127),
      RGB(191, 191, 191),
  };
  CMSWordRTF writer(0, 0);
  // Word's index starts at 1 and the array at 0, hence index - 1 below: index 6 is checked against
  // table[5], RGB(255, 0, 0).
  for (int index = 1; index <= 16; ++index) {
    writer.SetColorIndex(index);
    // The expected number comes from the writer's own colour lookup, so the test holds whatever
    // number the writer gives a colour.
    const RPT_COLOR expected = writer.GetColorByRGB(table[index - 1]);
    EXPECT_EQ(expected, writer.GetFontStyle().nColor) << index;
    EXPECT_EQ(expected, writer.GetTableFontStyle().nColor) << index;
    EXPECT_EQ(expected, writer.GetMathFontStyle().nColor) << index;
  }
  // Index 0 sets colour number 0 directly, whereas 17, one past the table, falls back to black.
  writer.SetColorIndex(0);
  EXPECT_EQ(0, writer.GetFontStyle().nColor);
  writer.SetColorIndex(17);
  EXPECT_EQ(writer.GetColorByRGB(RGB(0, 0, 0)), writer.GetFontStyle().nColor);
  writer.SetColor(RGB(255, 0, 0));
  EXPECT_EQ(writer.GetColorByRGB(255, 0, 0), writer.GetFontStyle().nColor);
}

TEST(WriterFormat, CharacterFormatting) {
  CMSWordRTF writer(0, 0);
  // The cases run in order on one writer, so an "off" case starts from what the case before it
  // turned on: SetBold(-1) has to clear the bold set by SetBold(1). Note that -1 means off for
  // bold and italic but on for subscript.
  const struct {
    void (*apply)(CWordBase&);
    bool (*check)(const TRPT_FONTSTYLE&);
  } cases[] = {
      {[](CWordBase& w) { w.SetBold(1); }, [](const TRPT_FONTSTYLE& f) { return f.bBold; }},
      {[](CWordBase& w) { w.SetBold(-1); }, [](const TRPT_FONTSTYLE& f) { return !f.bBold; }},
      {[](CWordBase& w) { w.SetItalic(2); }, [](const TRPT_FONTSTYLE& f) { return f.bItalic; }},
      {[](CWordBase& w) { w.SetItalic(-1); }, [](const TRPT_FONTSTYLE& f) { return !f.bItalic; }},
      {[](CWordBase& w) { w.SetSize(10.9f); }, [](const TRPT_FONTSTYLE& f) { return f.nSize == 10; }},
      {[](CWordBase& w) { w.SetUnderline(3); },
       [](const TRPT_FONTSTYLE& f) { return f.bUnderline && f.nUnderlineKind == 3; }},
      {[](CWordBase& w) { w.SetUnderline(0); }, [](const TRPT_FONTSTYLE& f) { return !f.bUnderline; }},
      {[](CWordBase& w) { w.SetSubscript(-1); }, [](const TRPT_FONTSTYLE& f) { return f.nSuperSub == 2; }},
      {[](CWordBase& w) { w.SetSuperscript(1); }, [](const TRPT_FONTSTYLE& f) { return f.nSuperSub == 1; }},
      {[](CWordBase& w) { w.SetSuperscript(0); }, [](const TRPT_FONTSTYLE& f) { return f.nSuperSub == 0; }},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    cases[i].apply(writer);
    // A formatting call has to reach the body, table and math records alike, or text would change
    // its look when it moves into a cell or an equation.
    EXPECT_TRUE(cases[i].check(writer.GetFontStyle())) << i;
    EXPECT_TRUE(cases[i].check(writer.GetTableFontStyle())) << i;
    EXPECT_TRUE(cases[i].check(writer.GetMathFontStyle())) << i;
  }
  // The font name is the exception to that rule: SetFont changes the body and table records and
  // leaves the math font as it was.
  const int mathFont = writer.GetMathFontStyle().nFont;
  writer.SetFont("Times New Roman");
  EXPECT_EQ(RPT_FONT_TIMES_NEW_ROMAN, writer.GetFontStyle().nFont);
  EXPECT_EQ(RPT_FONT_TIMES_NEW_ROMAN, writer.GetTableFontStyle().nFont);
  EXPECT_EQ(mathFont, writer.GetMathFontStyle().nFont);
}

// A style's record as applying it shows: its paragraph part becomes the
// current paragraph style, its font part the current font styles.
TRPT_PARAGRAPHSTYLE AppliedPara(CMSWordRTF& writer, const char* name) {
  // Applying the style changes the writer's current styles, so a test that needs the earlier ones
  // must read them first. The record is returned as a copy and keeps its values when another style
  // is applied later.
  writer.ApplyStyle(name);
  return writer.GetParagraphStyle();
}

TEST(WriterFormat, AlignmentMaps) {
  // The two roads differ for value 4: SetAlignment turns it into 3, while a style keeps it as 4.
  // On both roads 5, 7, 8 and 9 become 3.
  const struct {
    long word;
    int paragraph;  // SetAlignment
    int style;      // SetStyle_ParaFormat
  } cases[] = {
      {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 3, 4}, {5, 3, 3}, {7, 3, 3}, {8, 3, 3}, {9, 3, 3},
  };
  for (const auto& c : cases) {
    CMSWordRTF writer(0, 0);
    // The direct alignment is checked before the style is applied, because applying "Body"
    // overwrites nAlign.
    writer.SetAlignment(c.word);
    EXPECT_EQ(c.paragraph, writer.GetParagraphStyle().nAlign) << c.word;
    writer.AddStyle("Body");
    writer.SetStyle_ParaFormat("Body", c.word, 10, 1);
    EXPECT_EQ(c.style, AppliedPara(writer, "Body").nAlign) << c.word;
  }
  // Values Word does not define change nothing.
  for (long undefined : {6L, 10L, -1L}) {
    CMSWordRTF writer(0, 0);
    // Starting from 2 makes a wrong fallback visible, be it to 0 (left) or to 3.
    writer.SetAlignment(2);
    const CString before = writer.GetBody();
    writer.SetAlignment(undefined);
    EXPECT_EQ(2, writer.GetParagraphStyle().nAlign);
    // An undefined value must not write anything into the body either.
    EXPECT_EQ(before, writer.GetBody());
  }
}

TEST(WriterFormat, StylesAreNumberedAndEdited) {
  CMSWordRTF writer(0, 0);
  // "First" is added twice on purpose. The second time must find the existing style and use up no
  // number: "First" stays 15, "Second" is 16, and "Char", added further down, gets 17.
  for (const char* name : {"First", "Second", "First"}) {
    writer.AddStyle(name);
    writer.SetStyle_ParaFormat(name, 0, 2, 0);
  }
  EXPECT_EQ(15, AppliedPara(writer, "First").nStyleNo);
  EXPECT_EQ(16, AppliedPara(writer, "Second").nStyleNo);
  // The level passed in was 2 and the record holds one less, so levels count from 0 in the record.
  EXPECT_EQ(1, AppliedPara(writer, "Second").nListLevel);
  EXPECT_EQ(1, writer.IsExistStyleList("Normal"));
  EXPECT_EQ(0, writer.IsExistStyleList("Missing"));
  // The answer is "Normal" even for a name that was never added.
  EXPECT_EQ(CString("Normal"), writer.GetBaseStyleName("Anything"));

  // Indents are turned into twips here: 2 gives 396 and 1 gives 198.
  writer.SetStyle_ParaFormatIndent("First", 2, 1, 0);
  TRPT_PARAGRAPHSTYLE para = AppliedPara(writer, "First");
  EXPECT_EQ(396, para.nLeftIndent);
  EXPECT_EQ(198, para.nRightIndent);
  const int first = para.nFirstIndent;
  // A first-line indent of -1 means "leave it", so the value read before this call must still be
  // there.
  writer.SetStyle_ParaFormatIndent("First", 2, 1, -1);
  EXPECT_EQ(first, AppliedPara(writer, "First").nFirstIndent);

  // Positions are converted at 566.94 twips a unit and cut to whole numbers: 1 gives 566, and 2.5
  // gives 1417.35, stored as 1417. The second stop has an alignment and a leader outside the known
  // values, and both fall back to 0.
  D_WDTABSTOP_INFO stops[2];
  stops[0].fPosition = 1;
  stops[0].nAlignment = wdAlignTabRight;
  stops[0].nLeader = wdTabLeaderDots;
  stops[1].fPosition = 2.5f;
  stops[1].nAlignment = 9;
  stops[1].nLeader = 9;
  writer.SetStyle_ParaFormatTapStop("First", stops, 2);
  para = AppliedPara(writer, "First");
  ASSERT_EQ(2, para.arrTabs.GetSize());
  EXPECT_EQ(566, para.arrTabs[0].nPos);
  EXPECT_EQ(2, para.arrTabs[0].nKind);
  EXPECT_EQ(1, para.arrTabs[0].nLeader);
  EXPECT_EQ(1417, para.arrTabs[1].nPos);
  EXPECT_EQ(0, para.arrTabs[1].nKind);
  EXPECT_EQ(0, para.arrTabs[1].nLeader);

  writer.AddStyle("Char");
  writer.SetStyle_Font("Char", "Arial", 11.5f, 1, 0, wdRed);
  // The first flag is superscript and the second subscript, so (0, 1) gives nSuperSub 2, the same
  // value SetSubscript sets.
  writer.SetStyle_FontScript("Char", 0, 1);
  writer.SetStyle_FontUnderLine("Char", 3, wdBlue);
  writer.SetStyle_FontStrikeThrough("Char", 2);
  writer.ApplyStyle("Char");
  // This is a reference to the live record, so the checks below have to come before another style
  // is applied.
  const TRPT_FONTSTYLE& font = writer.GetFontStyle();
  EXPECT_EQ(RPT_FONT_ARIAL, font.nFont);
  EXPECT_TRUE(font.bUseFont);
  // The size loses its fraction: 11.5 becomes 11.
  EXPECT_EQ(11, font.nSize);
  EXPECT_TRUE(font.bBold);
  EXPECT_FALSE(font.bItalic);
  EXPECT_EQ(writer.GetColorByRGB(255, 0, 0), font.nColor);
  EXPECT_EQ(2, font.nSuperSub);
  EXPECT_TRUE(font.bUnderline);
  EXPECT_EQ(3, font.nUnderlineKind);
  EXPECT_EQ(writer.GetColorByRGB(0, 0, 255), font.nUnderlineColor);
  EXPECT_EQ(2, font.nStrike);
  EXPECT_EQ(17, font.nCharStyleNo);  // a character style marks its runs
  EXPECT_EQ(font.nFont, writer.GetTableFontStyle().nFont);

  // Applying an unknown style name must leave the body exactly as it is.
  const CString body = writer.GetBody();
  writer.ApplyStyle("Missing");
  EXPECT_EQ(body, writer.GetBody());
}

TEST(WriterFormat, LineSpacingRuleMap) {
  // Rules 0, 1 and 2 ignore the spacing of 9 and store 0. Rule 4 converts to twips, 0.5 * 566.94 =
  // 283.47, and rule 5 keeps 1.5 as a plain multiple. Rule 7 is not a known one: it gets kind 0
  // and keeps its number.
  const struct {
    long rule;
    float spacing;
    int kind;
    double value;
  } cases[] = {
      {0, 9, 1, 0}, {1, 9, 3, 0}, {2, 9, 4, 0}, {3, 9, 5, 380}, {4, 0.5f, 5, 0.5f * 566.94}, {5, 1.5f, 6, 1.5},
      {7, 2, 0, 2},
  };
  for (const auto& c : cases) {
    CMSWordRTF writer(0, 0);
    writer.AddStyle("Body");
    writer.AddStyle("Other");
    writer.SetStyle_ParaFormat("Body", 0, 10, 0);
    writer.SetStyle_ParaFormat("Other", 0, 10, 0);
    // Read before "Body" is changed, so that the last check in the loop can show that "Other" was
    // left alone.
    const int otherBefore = AppliedPara(writer, "Other").nLineSpacing;
    writer.SetStyle_ParaFormatLineSpace("Body", c.rule, c.spacing, 120, 0);
    const TRPT_PARAGRAPHSTYLE para = AppliedPara(writer, "Body");
    EXPECT_EQ(c.kind, para.nLineSpacing) << c.rule;
    // The spacing goes in as a float and is compared as a double, hence the small tolerance.
    EXPECT_NEAR(c.value, para.dLineValue, 1e-3) << c.rule;
    EXPECT_EQ(120, para.nSpaceBefore) << c.rule;
    EXPECT_EQ(otherBefore, AppliedPara(writer, "Other").nLineSpacing) << "only the named style, rule " << c.rule;
  }
  // "Normal" changes the base style and every named style.
  CMSWordRTF writer(0, 0);
  writer.AddStyle("Body");
  writer.SetStyle_ParaFormat("Body", 0, 10, 0);
  // "Body" is never named here, yet it must take on kind 4, the one for rule 2.
  writer.SetStyle_ParaFormatLineSpace("Normal", 2, 0, 0, 0);
  EXPECT_EQ(4, AppliedPara(writer, "Body").nLineSpacing);
}

TEST(WriterFormat, ListGallery) {
  CMSWordRTF writer(0, 0);
  writer.AddStyle("Heading 1");
  writer.SetStyle_ParaFormat("Heading 1", 0, 1, 1);
  CListLevelArray levels;
  D_WDLISTLEVEL_INFO level;
  level.strNumberFormat = "%1.";
  level.fNumberPosition = 0.5f;
  level.fTextPosition = 1.5f;
  // The level is tied to the paragraph style by name, so this has to match the name given to
  // AddStyle.
  level.strLinkedStyle = "Heading 1";
  levels.Add(level);
  writer.SetListGallery(levels);
  const TRPT_PARAGRAPHSTYLE para = AppliedPara(writer, "Heading 1");
  // The text position becomes the left indent: 1.5 * 566.94 = 850.41, cut to 850.
  EXPECT_EQ(850, para.nLeftIndent);
  // The number hangs to the left of the text. Both positions are cut to whole twips before they
  // are subtracted, 283 - 850 = -567; cutting the difference itself would give -566.
  EXPECT_EQ(283 - 850, para.nFirstIndent);
  EXPECT_EQ(1, writer.SetListLevel(2));
  // SetListLevel stores the level as given, unlike SetStyle_ParaFormat, which stores one less.
  EXPECT_EQ(2, writer.GetParagraphStyle().nListLevel);
}

// ---- the style guard ----------------------------------------------------------------

TEST(WriterFormat, CellFormattingStaysInItsCell) {
  float widths[] = {50, 50, 50};
  CMSWordRTF writer(0, 0);
  writer.MakeTableExKR(2, 3, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  // Set with the cursor in the first cell, so the bold and italic belong to that cell and must be
  // gone once the cursor moves on.
  writer.SetBold(1);
  writer.SetItalic(1);
  EXPECT_TRUE(writer.GetTableFontStyle().bBold);
  writer.MoveRight(1, 12, 0);
  EXPECT_FALSE(writer.GetTableFontStyle().bBold);
  EXPECT_FALSE(writer.GetTableFontStyle().bItalic);
  EXPECT_FALSE(writer.GetFontStyle().bBold);

  // Until the cursor moves, the cell's formatting stays.
  writer.SetBold(1);
  // A move by zero cells leaves the cursor in place and so must not end the cell's formatting.
  writer.MoveUp(0, 0, 0);
  EXPECT_TRUE(writer.GetTableFontStyle().bBold);
  // Closing the table ends it too.
  writer.AddTable();
  EXPECT_FALSE(writer.GetFontStyle().bBold);

  // Outside a table formatting lasts.
  writer.SetBold(1);
  // The same move that dropped the bold inside the table has no effect on it here.
  writer.MoveRight(1, 12, 0);
  EXPECT_TRUE(writer.GetFontStyle().bBold);
}

TEST(WriterFormat, StyleSaverSnapshots) {
  CDocGenerator generator;
  generator.GetFontStyle().nSize = 10;
  {
    // The guard takes its copy when it is built and puts it back when the scope ends, for the font
    // and the paragraph record alike.
    CStyleSaver guard(&generator);
    generator.GetFontStyle().nSize = 30;
    generator.GetParagraphStyle().nAlign = RPT_ALIGN_H_RIGHT;
  }
  EXPECT_EQ(10, generator.GetFontStyle().nSize);
  EXPECT_EQ(RPT_ALIGN_H_LEFT, generator.GetParagraphStyle().nAlign);

  CStyleSaver saver;
  saver.SaveCurStyle();  // no generator: nothing happens
  EXPECT_FALSE(saver.IsValid());
  // A saver built empty needs its generator first and SaveCurStyle after that; IsValid turns true
  // once a copy is held.
  saver.SetDoc(&generator);
  saver.SaveCurStyle();
  generator.GetFontStyle().nSize = 40;
  // Restore compares the cursor's cell with the one at the time of saving. Nothing has moved, so
  // size 40 stays and the saved copy is kept.
  saver.Restore();  // same cell: stays
  EXPECT_EQ(40, generator.GetFontStyle().nSize);
  EXPECT_TRUE(saver.IsValid());
  // This one puts the body font back without asking about the cell, so the size returns to 10.
  saver.RestoreBodyFont();
  EXPECT_EQ(10, generator.GetFontStyle().nSize);
}

// ---- tables -------------------------------------------------------------------------

TEST(WriterTable, MergePatternsAndArgumentOrders) {
  float widths[] = {20, 20, 20, 20};
  // The number n counts rows or columns from 1, while the pairs count from 0. Row 2 therefore
  // merges row index 1: cell (1,0) starts the block and the three cells after it continue it. An n
  // of 0 or an unknown type merges nothing.
  const struct {
    CWordBase::enMergeType type;
    int n;
    std::vector<std::pair<unsigned, unsigned>> merged;  // (row, column) continuing a merge
  } cases[] = {
      {CWordBase::enMergeRow, 2, {{1, 1}, {1, 2}, {1, 3}}},
      {CWordBase::enMergeColumn, 1, {{1, 0}, {2, 0}}},
      {CWordBase::enMergeRow, 0, {}},
      {static_cast<CWordBase::enMergeType>(3), 1, {}},
  };
  for (const auto& c : cases) {
    CMSWordRTF writer(0, 0);
    writer.MakeMergeTableEx(3, 4, widths, 1, c.type, c.n);
    const std::string rtf = TableRtf(writer);
    // Counts both kinds of continuing cell. The two words do not contain each other, and neither
    // matches the words that start a block, so no cell is counted twice for one merge.
    size_t continued = 0;
    for (size_t at = rtf.find("\\clmrg"); at != std::string::npos; at = rtf.find("\\clmrg", at + 1)) ++continued;
    for (size_t at = rtf.find("\\clvmrg"); at != std::string::npos; at = rtf.find("\\clvmrg", at + 1)) ++continued;
    EXPECT_EQ(c.merged.size(), continued) << c.type << " " << c.n << "\n" << rtf;
  }
  EXPECT_EQ(20, widths[0]);  // the caller's widths stay in points

  // Merges are given row from, row to, column from, column to, 1-based.
  int rowFrom[] = {1}, rowTo[] = {2}, colFrom[] = {2}, colTo[] = {3};
  CMSWordRTF writer(0, 0);
  writer.MakeTableExKR(3, 4, widths, 1, 1, rowFrom, rowTo, colFrom, colTo);
  const std::string rtf = TableRtf(writer);
  // Row 1 holds the first cells: columns 2 and 3 start the block, the
  // cells below continue it.
  const size_t firstRowEnd = rtf.find("\\row");
  ASSERT_NE(std::string::npos, firstRowEnd);
  const std::string firstRow = rtf.substr(0, firstRowEnd);
  const std::string secondRow = rtf.substr(firstRowEnd, rtf.find("\\row", firstRowEnd + 1) - firstRowEnd);
  // The block's top left cell starts the merge in both directions and so carries both words.
  EXPECT_NE(std::string::npos, firstRow.find("\\clvmgf\\clmgf")) << rtf;
  EXPECT_NE(std::string::npos, secondRow.find("\\clvmrg")) << rtf;
}

TEST(WriterTable, TablesWithoutCellsAreRefused) {
  float widths[] = {20, 20};
  // Zero rows, zero columns and a negative count are each refused by the three ways of making a
  // table.
  for (auto [rows, cols] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, 1}}) {
    CMSWordRTF writer(0, 0);
    writer.MakeTable(rows, cols, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
    writer.MakeMergeTableEx(rows, cols, widths, 1, CWordBase::enMergeRow, 1);
    EXPECT_FALSE(writer.MakeRTFTable(rows, cols, widths));
    EXPECT_TRUE(writer.GetBody().IsEmpty());
    // A refused call must not leave a half-open table behind, or this text would end up in a cell.
    writer.WriteText("after");
    EXPECT_EQ(std::string::npos, std::string(writer.GetBody().GetString()).find("\\cell"));
  }
}

TEST(WriterTable, BorderAndWidthMaps) {
  // Word gives widths in eighths of a point, and a point is 20 twips, so 8 becomes 20 and 12
  // becomes 30. The last entry, 7, is not one of Word's widths and gets 10.
  const struct {
    int width;
    int twips;
  } widths[] = {{2, 5}, {4, 10}, {6, 15}, {8, 20}, {12, 30}, {18, 45}, {24, 60}, {36, 90}, {48, 120}, {7, 10}};
  for (const auto& w : widths) {
    float columns[] = {40};
    CMSWordRTF writer(0, 0);
    writer.MakeTableExKR(1, 1, columns, 0, 0, nullptr, nullptr, nullptr, nullptr);
    writer.SetCellBorder(1, 1, wdBorderTop, wdLineStyleDouble, w.width, wdRed);
    const std::string rtf = TableRtf(writer);
    EXPECT_NE(std::string::npos, rtf.find("\\clbrdrt\\brdrdb\\brdrw" + std::to_string(w.twips))) << w.width << rtf;
  }
  // Word's border numbers are negative: -1 top, -2 left, -3 bottom, -4 right, and -7 and -8 the
  // two diagonals.
  const struct {
    int border;
    const char* word;
  } sides[] = {{-1, "\\clbrdrt\\brdrdb"}, {-3, "\\clbrdrb\\brdrdb"}, {-2, "\\clbrdrl\\brdrdb"},
               {-4, "\\clbrdrr\\brdrdb"}, {-7, "\\cldgll\\brdrdb"}, {-8, "\\cldglu\\brdrdb"}};
  for (const auto& s : sides) {
    float columns[] = {40};
    CMSWordRTF writer(0, 0);
    writer.MakeTableExKR(1, 1, columns, 0, 0, nullptr, nullptr, nullptr, nullptr);
    writer.SetCellBorder(1, 1, s.border, wdLineStyleDouble, 8, 0);
    const std::string rtf = TableRtf(writer);
    EXPECT_NE(std::string::npos, rtf.find(s.word)) << s.border << rtf;
    float other[] = {40};
    CMSWordRTF none(0, 0);
    none.MakeTableExKR(1, 1, other, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // -5 and -6 are the inner lines of a table. A single cell has none, so these calls must draw
    // nothing.
    none.SetCellBorder(1, 1, -5, wdLineStyleDouble, 8, 0);
    none.SetCellBorder(1, 1, -6, wdLineStyleDouble, 8, 0);
    EXPECT_EQ(std::string::npos, TableRtf(none).find("\\brdrdb"));
  }
  // An outer border touches the three cells along its edge. The inner horizontal line, -5, is
  // drawn as the top of the cells in rows 2 and 3, which makes 6; -6 does the same with the left
  // side of columns 2 and 3. A table of one row has no inner horizontal line, hence 0.
  const struct {
    int border;
    int rows;
    const char* side;
    size_t cells;
  } tableBorders[] = {
      {-1, 3, "\\clbrdrt", 3}, {-3, 3, "\\clbrdrb", 3}, {-2, 3, "\\clbrdrl", 3}, {-4, 3, "\\clbrdrr", 3},
      {-5, 3, "\\clbrdrt", 6}, {-6, 3, "\\clbrdrl", 6}, {-7, 3, "\\clbrdrt", 0}, {-5, 1, "\\clbrdrt", 0},
  };
  for (const auto& b : tableBorders) {
    float threeColumns[] = {40, 40, 40};
    CMSWordRTF table(0, 0);
    table.MakeTableExKR(b.rows, 3, threeColumns, 0, 0, nullptr, nullptr, nullptr, nullptr);
    table.SetTableBorder(b.border, wdLineStyleDouble, 8, 0);
    const std::string rtf = TableRtf(table);
    const std::string word = std::string(b.side) + "\\brdrdb";
    size_t cells = 0;
    for (size_t at = rtf.find(word); at != std::string::npos; at = rtf.find(word, at + 1)) ++cells;
    EXPECT_EQ(b.cells, cells) << b.border << " " << b.rows;
  }
  // Line styles above 24 or negative are single lines.
  float columns[] = {40, 40};
  CMSWordRTF writer(0, 0);
  writer.MakeTableExKR(2, 2, columns, 0, 0, nullptr, nullptr, nullptr, nullptr);
  // Style 30 is replaced by a single line, but the width is still used: 8 becomes the 20 in
  // \brdrw20.
  writer.SetTableBorder(wdBorderHorizontal, 30, 8, 0);
  const std::string rtf = TableRtf(writer);
  EXPECT_NE(std::string::npos, rtf.find("\\clbrdrt\\brdrs\\brdrw20")) << rtf;
}

TEST(WriterTable, CursorRunningOffTheTableClosesIt) {
  float widths[] = {30, 30};
  CMSWordRTF writer(0, 0);
  writer.MakeTableExKR(2, 2, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  writer.WriteCell(1, 1, "A1");
  // Five rows down from a table of two runs past its end, which must write the table into the body
  // without a call to AddTable.
  writer.MoveDown(5, 0, 0);
  const std::string body = writer.GetBody().GetString();
  EXPECT_NE(std::string::npos, body.find("A1")) << body;
  writer.WriteText("After");
  EXPECT_NE(std::string::npos, std::string(writer.GetBody().GetString()).find("After"));
  writer.SetCellHeight(0, 1, 20);  // refused, no row 0
}

// Formatting calls that name a cell outside the host's table leave the
// table as it was made.
TEST(WriterTable, FormattingOutsideTheTableIsIgnored) {
  // Some cases lie just one past the 3 by 3 table, such as row 4 or column 4; others, such as
  // INT_MAX, are far enough out that arithmetic on the row could overflow.
  const struct {
    const char* name;
    void (*format)(CMSWordRTF&);
  } cases[] = {
      {"vertical alignment", [](CMSWordRTF& w) { w.SetCellVertAlignment(999999, 1, 0); }},
      {"shading", [](CMSWordRTF& w) { w.SetCellShading(99, 99, 1, 2); }},
      {"height", [](CMSWordRTF& w) { w.SetCellHeight(INT_MAX, 1, 20); }},
      {"border", [](CMSWordRTF& w) { w.SetCellBorder(4, 1, wdBorderTop, 1, 8, 1); }},
      {"column", [](CMSWordRTF& w) { w.SetCellShading(1, 4, 1, 2); }},
      {"merge", [](CMSWordRTF& w) { w.MergeCells(50, 50); }},
  };
  for (const auto& c : cases) {
    float widths[] = {30, 30, 30};
    CMSWordRTF writer(0, 0);
    writer.MakeTableExKR(3, 3, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
    c.format(writer);
    const std::string rtf = TableRtf(writer);
    size_t rows = 0;
    for (size_t at = rtf.find("\\row"); at != std::string::npos; at = rtf.find("\\row", at + 1))
      if (rtf.compare(at, 6, "\\rowd") != 0) ++rows;
    // Three rows mean that the bad call neither added rows to the table nor lost any.
    EXPECT_EQ(3u, rows) << c.name;
  }
}

// Every cell writer keeps host braces and backslashes as characters, and
// text around an equation field in a cell stays cell text.
TEST(WriterTable, CellTextIsEscapedOnEveryRoad) {
  float widths[] = {30, 30};
  CMSWordRTF writer(0, 0);
  writer.MakeTableExKR(2, 2, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  // The overload with unsigned numbers counts cells from 0 and the other from 1, so (0u, 0u) is
  // the first cell and (2, 2) the last one of this table.
  writer.WriteCell(0u, 0u, "{{{{", static_cast<RPT_ALIGN_H>(5), false);
  writer.WriteCell(2, 2, "}}\\");
  writer.WriteCell(1u, 0u, "{\\", static_cast<RPT_ALIGN_H>(5), false);
  writer.WriteText("before EQ \\F(1,2) after");
  writer.AddTable();
  const std::string body = writer.GetBody().GetString();
  // CheckRtf returns an empty string when it finds nothing wrong. An unescaped brace from a cell
  // would upset the group nesting.
  EXPECT_EQ("", rpt_test::CheckRtf(body)) << body;
  EXPECT_NE(std::string::npos, body.find("\\{\\{\\{\\{")) << body;
  EXPECT_NE(std::string::npos, body.find("before ")) << body;
  EXPECT_NE(std::string::npos, body.find(" after")) << body;
  // The field's backslash straight after "before " would mean that the equation was written on as
  // part of the plain text.
  EXPECT_EQ(std::string::npos, body.find("before \\\\f")) << body;
}

// ---- page set-up --------------------------------------------------------------------

TEST(WriterPage, SetUpConversions) {
  CMSWordRTF writer(0, 0);
  writer.WordPageSetup();
  TRPT_PAPERSTYLE paper = writer.GetPaperStyle();
  EXPECT_EQ(RPT_PAPER_A4, paper.nPaperSize);
  EXPECT_EQ(1797, paper.nMarginLeft);
  EXPECT_EQ(595, paper.nHeaderY);
  EXPECT_EQ(992, paper.nFooterY);

  // The order is left, right, top, bottom, in centimetres: 3 * 566.94 = 1700.82 is stored as 1700,
  // and 2.5 as 1417.
  writer.SetPageSetUpMargin(3, 3, 2.5, 2.5);
  paper = writer.GetPaperStyle();
  EXPECT_EQ(1700, paper.nMarginLeft);
  EXPECT_EQ(1700, paper.nMarginRight);
  EXPECT_EQ(1417, paper.nMarginTop);
  EXPECT_EQ(1417, paper.nMarginBottom);

  // Header and footer distances are in centimetres too; the last argument turns on a separate
  // title page.
  writer.SetPageSetUpHeaderFooter(1, 1.5, 1);
  paper = writer.GetPaperStyle();
  EXPECT_EQ(566, paper.nHeaderY);
  EXPECT_EQ(850, paper.nFooterY);
  EXPECT_TRUE(paper.bTitlePage);

  writer.SetDefaultTabStop(4);
  EXPECT_EQ(793, writer.GetPaperStyle().nDefaultTab);
  writer.SetPageBorder();
  EXPECT_TRUE(writer.GetPaperStyle().bPageBorder);

  // Paper sizes come in pairs, the even number upright and the next odd one turned. Orientation 1
  // takes 2 to 3 and 0 takes 3 back to 2; a size that already fits stays, and so does any size
  // under the unknown orientation 5.
  const struct {
    int from;
    int orientation;
    int to;
  } turns[] = {{0, 1, 1}, {1, 0, 0}, {2, 1, 3}, {3, 0, 2}, {3, 1, 3}, {2, 0, 2}, {2, 5, 2}};
  for (const auto& t : turns) {
    writer.GetPaperStyle().nPaperSize = t.from;
    writer.SetPageOrientation(t.orientation);
    EXPECT_EQ(t.to, writer.GetPaperStyle().nPaperSize) << t.from << " " << t.orientation;
  }

  // Here the order is top, bottom, left, right, and the unit is millimetres: 25.4 mm becomes 1440
  // twips and 30 mm becomes 1700.
  EXPECT_TRUE(writer.SetPaperInfo(RPT_PAPER_A4, 25.4, 25.4, 30, 30));
  EXPECT_EQ(1440, writer.GetPaperStyle().nMarginTop);
  EXPECT_EQ(1700, writer.GetPaperStyle().nMarginLeft);
  RPT_PAPER_SIZE size;
  double top, bottom, left, right;
  EXPECT_TRUE(writer.GetPaperInfo(size, top, bottom, left, right));
  // The values do not come back exactly, because the twips were cut to whole numbers: 1440 /
  // 56.694 is 25.3995 and 1700 / 56.694 is 29.9855.
  EXPECT_NEAR(25.3995, top, 1e-4);
  EXPECT_NEAR(29.9855, left, 1e-4);
}

}  // namespace
