// The content controls forward to their generator; without one they do
// nothing.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "rtf/doc_generator.h"
#include "rtf/rpt_draw_ctrl.h"
#include "rtf/rpt_image_ctrl.h"
#include "rtf/rpt_math_ctrl.h"
#include "rtf/rpt_table_ctrl.h"
#include "rtf/rpt_text_ctrl.h"
#include "tests/generator/generator_fixture.h"

namespace {

using generator_test::GeneratorTest;
using generator_test::Str;

TEST(ContentControls, WithoutAGeneratorDoNothing) {
  // A known value and not an empty string: the calls below that take it must neither add to it nor
  // clear it. One check at the end covers them together.
  CString out = "keep";
  CRptTextCtrl text;
  // Without a generator the calls that answer a bool give false, so a caller can tell that nothing
  // was added; the void ones simply return.
  EXPECT_FALSE(text.AddText("x", out, true));
  text.AddTextParser("#b#x#b#", out, true);
  text.AddPageNum(out);
  text.SetCurFont(RPT_FONT_ARIAL);
  EXPECT_EQ(text.GetLeftIndent(), 0);
  text.GetFontStyle().nSize = 99;  // a scratch style, reset on every call
  EXPECT_EQ(text.GetFontStyle().nSize, TRPT_FONTSTYLE().nSize);
  CRptTableCtrl table;
  EXPECT_FALSE(table.SetCount(2, 2));
  EXPECT_FALSE(table.AddText("x", false));
  table.MergeCell(0, 0, 1, 1);
  table.AddTable(out);
  table.SetFontStyle(TRPT_FONTSTYLE());
  CRptImageCtrl image;
  image.SetCaption(1, "Fig", "c", out);
  CRptMathCtrl math;
  EXPECT_FALSE(math.AddEquation("x", out, RPT_ALIGN_H_CENTER, false));
  math.SetMathFontStyle(TRPT_FONTSTYLE());
  CRptDrawCtrl draw;
  EXPECT_EQ(draw.GetGenerator(), nullptr);
  EXPECT_EQ(Str(out), "keep");
}

TEST_F(GeneratorTest, ControlsForwardToTheirGenerator) {
  CDocGenerator generator;
  CRptTextCtrl text(&generator);
  CRptTextCtrl copy;
  // Assignment copies the pointer and not the generator. Both controls then work on the same
  // object, which has to outlive them.
  copy = text;
  EXPECT_EQ(copy.GetGenerator(), &generator);

  // The text control never writes a braced continued run.
  CString direct, viaControl;
  // The generator writes a run of its own first, so the control's run follows an earlier one. Only
  // viaControl is checked, for the absence of an opening brace.
  generator.AddText("x", direct, false, true);
  ASSERT_TRUE(text.AddText("y", viaControl, false));
  EXPECT_EQ(viaControl.Find('{'), -1) << Str(viaControl);

  TRPT_FONTSTYLE style;
  style.bUseFont = false;
  text.SetFontStyle(style);
  EXPECT_FALSE(generator.GetFontStyle().bUseFont);
  // The different numbers 9 and 10 would reveal text and background colour being mixed up. The
  // background call must also raise bUseBackColor, and bUseFont, stored as false just before, must
  // be true after these three calls.
  text.SetCurColor(static_cast<RPT_COLOR>(9));
  text.SetCurBKColor(static_cast<RPT_COLOR>(10));
  text.SetCurFont(RPT_FONT_TAHOMA);
  EXPECT_EQ(generator.GetFontStyle().nColor, 9);
  EXPECT_TRUE(generator.GetFontStyle().bUseBackColor);
  EXPECT_EQ(generator.GetFontStyle().nBackColor, 10);
  EXPECT_TRUE(generator.GetFontStyle().bUseFont);
  EXPECT_EQ(generator.GetFontStyle().nFont, RPT_FONT_TAHOMA);

  CRptTableCtrl table(&generator);
  table.SetFontStyle(style);  // the flag is set on the copy
  // The style passed in still has bUseFont false. The text control stored that as given, but the
  // table style must end up with true.
  EXPECT_TRUE(generator.GetTableFontStyle().bUseFont);
  // Equal addresses prove that the control hands out the generator's own style and not a copy, so
  // changes made through it persist, unlike those to the scratch style of a control without a
  // generator.
  EXPECT_EQ(&table.GetFontStyle(), &generator.GetTableFontStyle());

  // SetCellParaStyle takes the row first, SetCellColor the column first.
  ASSERT_TRUE(table.SetCount(3, 3));
  TRPT_PARAGRAPHSTYLE para;
  para.nAlign = RPT_ALIGN_H_RIGHT;
  // The same pair (1, 2) means two different cells: row 1, column 2 for the paragraph style, but
  // column 1, row 2 for the colour. So the alignment is looked for in the second row and the
  // colour in the third.
  table.SetCellParaStyle(1, 2, para);
  table.SetCellColor(1, 2, static_cast<RPT_COLOR>(33));
  CString out;
  table.AddTable(out);
  const std::string rtf = Str(out);
  // In RTF each table row ends with \row, which is four characters long. Adding 4 gives the offset
  // where the second row begins, and the next search starts there to find that row's end.
  const size_t row1 = rtf.find("\\row") + 4;
  const size_t row2 = rtf.find("\\row", row1) + 4;
  // \qr is right alignment in RTF. Only the text between the two offsets is searched, so a hit in
  // another row does not count.
  EXPECT_NE(rtf.substr(row1, row2 - row1).find("\\qr"), std::string::npos) << rtf;
  // \clcbpat33 gives a cell background colour 33. If row and column were swapped, it would stand
  // in the second row, before this offset, and the search would fail.
  EXPECT_NE(rtf.substr(row2).find("\\clcbpat33"), std::string::npos) << rtf;

  CRptMathCtrl math(&generator);
  TRPT_FONTSTYLE mathStyle;
  mathStyle.nFont = 3;
  math.SetMathFontStyle(mathStyle);
  EXPECT_EQ(generator.GetMathFontStyle().nFont, 3);
  EXPECT_TRUE(math.AddEq("a", out, RPT_ALIGN_H_LEFT, false));
  CRptImageCtrl image(&generator);
  // This overload takes two numbers and joins them with a dot: label "Fig" with 1 and 2 gives "Fig
  // 1.2. c".
  image.SetCaption(1, 2, "Fig", "c", out);
  EXPECT_NE(out.Find("Fig 1.2. c"), -1);
}

// Every table-control member reaches the generator operation it stands for
// with its arguments in the same order: the same call made on the generator
// directly gives the same table.
TEST_F(GeneratorTest, TableControlMembersMatchTheGeneratorOperations) {
  using Control = std::function<void(CRptTableCtrl&)>;
  using Direct = std::function<void(CDocGenerator&)>;
  // Both lambdas of a case use these same values, so the two sides differ only in the call they
  // make. The lambdas hold them by reference, so the cases must not be used outside this test.
  const auto h = RPT_ALIGN_H_RIGHT;
  const auto v = RPT_ALIGN_V_BOTTOM;
  // Combining the side flags with | yields an int, which C++ does not convert back to the enum
  // without a cast.
  const auto sides = static_cast<RPT_RECT>(RPT_RECT_TOP | RPT_RECT_LEFT);
  const auto color = static_cast<RPT_COLOR>(77);
  const auto style = static_cast<RPT_BORDER_STYLE>(2);
  const auto thick = RPT_BORDER_THICK_30;
  // The control function makes the call through a CRptTableCtrl and the direct one makes its
  // counterpart on a generator; the name only labels failures.
  struct Case {
    const char* name;
    Control control;
    Direct direct;
  };
  // Single cells are addressed as (2, 1), two unequal indexes that both exist in a 3 x 3 table. If
  // a control swapped them, the change would land in another cell and the two texts would differ.
  // The margins 10, 20, 30 and 40 are unequal for the same reason.
  const Case cases[] = {
      {"SetAlign cell", [&](CRptTableCtrl& t) { t.SetAlign(2, 1, h, v); }, [&](CDocGenerator& g) { g.SetTableAlign(2, 1, h, v); }},
      {"SetAlign all", [&](CRptTableCtrl& t) { t.SetAlign(h, v); }, [&](CDocGenerator& g) { g.SetTableAlign(h, v); }},
      {"SetTableAlign", [&](CRptTableCtrl& t) { t.SetTableAlign(h); }, [&](CDocGenerator& g) { g.SetTableAlign(h); }},
      {"SetAlignHorz cell", [&](CRptTableCtrl& t) { t.SetAlignHorz(2, 1, h); }, [&](CDocGenerator& g) { g.SetTableAlignHorz(2, 1, h); }},
      {"SetAlignHorz all", [&](CRptTableCtrl& t) { t.SetAlignHorz(h); }, [&](CDocGenerator& g) { g.SetTableAlignHorz(h); }},
      {"SetAlignHorzCol", [&](CRptTableCtrl& t) { t.SetAlignHorzCol(2, h); }, [&](CDocGenerator& g) { g.SetTableAlignHorzCol(2, h); }},
      {"SetAlignHorzRow", [&](CRptTableCtrl& t) { t.SetAlignHorzRow(1, h); }, [&](CDocGenerator& g) { g.SetTableAlignHorzRow(1, h); }},
      {"SetAlignVert cell", [&](CRptTableCtrl& t) { t.SetAlignVert(2, 1, v); }, [&](CDocGenerator& g) { g.SetTableAlignVert(2, 1, v); }},
      {"SetAlignVert all", [&](CRptTableCtrl& t) { t.SetAlignVert(v); }, [&](CDocGenerator& g) { g.SetTableAlignVert(v); }},
      {"SetAlignVertCol", [&](CRptTableCtrl& t) { t.SetAlignVertCol(2, v); }, [&](CDocGenerator& g) { g.SetTableAlignVertCol(2, v); }},
      {"SetAlignVertRow", [&](CRptTableCtrl& t) { t.SetAlignVertRow(1, v); }, [&](CDocGenerator& g) { g.SetTableAlignVertRow(1, v); }},
      {"SetBorderColor cell", [&](CRptTableCtrl& t) { t.SetBorderColor(sides, 2, 1, color); }, [&](CDocGenerator& g) { g.SetBorderColor(sides, 2, 1, color); }},
      {"SetBorderColor all", [&](CRptTableCtrl& t) { t.SetBorderColor(sides, color); }, [&](CDocGenerator& g) { g.SetBorderColor(sides, color); }},
      {"SetBorderColorCol", [&](CRptTableCtrl& t) { t.SetBorderColorCol(sides, 2, color); }, [&](CDocGenerator& g) { g.SetBorderColorCol(sides, 2, color); }},
      {"SetBorderColorRow", [&](CRptTableCtrl& t) { t.SetBorderColorRow(sides, 1, color); }, [&](CDocGenerator& g) { g.SetBorderColorRow(sides, 1, color); }},
      {"SetBorderStyle cell", [&](CRptTableCtrl& t) { t.SetBorderStyle(sides, 2, 1, style); }, [&](CDocGenerator& g) { g.SetBorderStyle(sides, 2, 1, style); }},
      {"SetBorderStyle all", [&](CRptTableCtrl& t) { t.SetBorderStyle(sides, style); }, [&](CDocGenerator& g) { g.SetBorderStyle(sides, style); }},
      {"SetBorderStyleCol", [&](CRptTableCtrl& t) { t.SetBorderStyleCol(sides, 2, style); }, [&](CDocGenerator& g) { g.SetBorderStyleCol(sides, 2, style); }},
      {"SetBorderStyleRow", [&](CRptTableCtrl& t) { t.SetBorderStyleRow(sides, 1, style); }, [&](CDocGenerator& g) { g.SetBorderStyleRow(sides, 1, style); }},
      {"SetBorderThick cell", [&](CRptTableCtrl& t) { t.SetBorderThick(sides, 2, 1, thick); }, [&](CDocGenerator& g) { g.SetBorderThick(sides, 2, 1, thick); }},
      {"SetBorderThick all", [&](CRptTableCtrl& t) { t.SetBorderThick(sides, thick); }, [&](CDocGenerator& g) { g.SetBorderThick(sides, thick); }},
      {"SetBorderThickCol", [&](CRptTableCtrl& t) { t.SetBorderThickCol(sides, 2, thick); }, [&](CDocGenerator& g) { g.SetBorderThickCol(sides, 2, thick); }},
      {"SetBorderThickRow", [&](CRptTableCtrl& t) { t.SetBorderThickRow(sides, 1, thick); }, [&](CDocGenerator& g) { g.SetBorderThickRow(sides, 1, thick); }},
      {"SetCellColor cell", [&](CRptTableCtrl& t) { t.SetCellColor(2, 1, color); }, [&](CDocGenerator& g) { g.SetCellColor(2, 1, color); }},
      {"SetCellColor all", [&](CRptTableCtrl& t) { t.SetCellColor(color); }, [&](CDocGenerator& g) { g.SetCellColor(color); }},
      {"SetCellColorCol", [&](CRptTableCtrl& t) { t.SetCellColorCol(2, color); }, [&](CDocGenerator& g) { g.SetCellColorCol(2, color); }},
      {"SetCellColorRow", [&](CRptTableCtrl& t) { t.SetCellColorRow(1, color); }, [&](CDocGenerator& g) { g.SetCellColorRow(1, color); }},
      {"SetLeftIndent all", [&](CRptTableCtrl& t) { t.SetLeftIndent(300); }, [&](CDocGenerator& g) { g.SetTableLeftIndent(300); }},
      {"SetLeftIndent cell", [&](CRptTableCtrl& t) { t.SetLeftIndent(2, 1, 300); }, [&](CDocGenerator& g) { g.SetTableLeftIndent(2, 1, 300); }},
      {"SetLeftIndentCol", [&](CRptTableCtrl& t) { t.SetLeftIndentCol(2, 300); }, [&](CDocGenerator& g) { g.SetTableLeftIndentCol(2, 300); }},
      {"SetLeftIndentRow", [&](CRptTableCtrl& t) { t.SetLeftIndentRow(1, 300); }, [&](CDocGenerator& g) { g.SetTableLeftIndentRow(1, 300); }},
      {"MergeCell", [&](CRptTableCtrl& t) { t.MergeCell(0, 1, 1, 2); }, [&](CDocGenerator& g) { g.MergeCell(0, 1, 1, 2); }},
      {"MergeCellCol", [&](CRptTableCtrl& t) { t.MergeCellCol(1, 2, 0); }, [&](CDocGenerator& g) { g.MergeCellCol(1, 2, 0); }},
      {"MergeCellRow", [&](CRptTableCtrl& t) { t.MergeCellRow(0, 1, 2); }, [&](CDocGenerator& g) { g.MergeCellRow(0, 1, 2); }},
      {"SetWidthByRatio", [&](CRptTableCtrl& t) { t.SetWidthByRatio(0.25); }, [&](CDocGenerator& g) { g.SetWidthByRatio(0.25); }},
      {"SetWidthByTwip", [&](CRptTableCtrl& t) { t.SetWidthByTwip(1500); }, [&](CDocGenerator& g) { g.SetWidthByTwip(1500); }},
      {"SetWidthColByRatio", [&](CRptTableCtrl& t) { t.SetWidthColByRatio(2, 0.25); }, [&](CDocGenerator& g) { g.SetWidthColByRatio(2, 0.25); }},
      {"SetWidthColByTwip", [&](CRptTableCtrl& t) { t.SetWidthColByTwip(2, 1500); }, [&](CDocGenerator& g) { g.SetWidthColByTwip(2, 1500); }},
      {"SetHeightByTwip", [&](CRptTableCtrl& t) { t.SetHeightByTwip(400); }, [&](CDocGenerator& g) { g.SetHeightByTwip(400); }},
      {"SetHeightRowByTwip", [&](CRptTableCtrl& t) { t.SetHeightRowByTwip(1, 400); }, [&](CDocGenerator& g) { g.SetHeightRowByTwip(1, 400); }},
      {"SetSizeByTwip", [&](CRptTableCtrl& t) { t.SetSizeByTwip(1500, 400); }, [&](CDocGenerator& g) { g.SetSizeByTwip(1500, 400); }},
      {"SetRowMargin", [&](CRptTableCtrl& t) { t.SetRowMargin(1, 10, 20, 30, 40); }, [&](CDocGenerator& g) { g.SetRowMargin(1, 10, 20, 30, 40); }},
      {"SetTableMargin", [&](CRptTableCtrl& t) { t.SetTableMargin(10, 20, 30, 40); }, [&](CDocGenerator& g) { g.SetTableMargin(10, 20, 30, 40); }},
      {"SetHeaderRepeatRow", [&](CRptTableCtrl& t) { t.SetHeaderRepeatRow(1); }, [&](CDocGenerator& g) { g.SetHeaderRepeatRow(1); }},
      {"SetCurCell and content",
       [&](CRptTableCtrl& t) {
         // The content calls below name no cell and go to the one chosen here, so this has to come
         // first. Their output gathers in that cell, which means their order is compared too.
         t.SetCurCell(2, 1);
         t.AddText("a", false);
         t.AddTextUpper("b", false);
         t.AddTextLower("c", true);
         t.AddTextParser("d", false);
         t.Enter();
         // The blank after \tab ends the RTF control word; without it, letters that follow would
         // be read as part of its name.
         t.AddCommand("\\tab ");
         t.AddEquation("x", false);
         t.AddPageNum();
         t.AddPageTotalNum();
         t.AddImageByTwip("/nonexistent.png", 300, 600);
       },
       [&](CDocGenerator& g) {
         // This list must stay in step with the one above, call by call. Names differ in places:
         // AddTextParser corresponds to AddTableTextFontParser and Enter to TableEnter.
         g.SetCurCell(2, 1);
         g.AddTableText("a", false);
         g.AddTableTextUpper("b", false);
         g.AddTableTextLower("c", true);
         g.AddTableTextFontParser("d", false);
         g.TableEnter();
         g.AddTableCommand("\\tab ");
         g.AddTableEquation("x", false);
         g.AddTablePageNum();
         g.AddTablePageTotalNum();
         g.AddTableImageByTwip("/nonexistent.png", 300, 600);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both generators are new for each case, so settings from one case cannot carry over and hide
    // a missing call in the next.
    CDocGenerator viaControl;
    CDocGenerator direct;
    CRptTableCtrl table(&viaControl);
    // Both tables get the same size before the operation runs. A failure here ends the whole test
    // and not just this case.
    ASSERT_TRUE(table.SetCount(3, 3));
    ASSERT_TRUE(direct.SetCount(3, 3));
    c.control(table);
    c.direct(direct);
    CString fromControl, fromGenerator, untouched;
    table.AddTable(fromControl);
    direct.AddTable(fromGenerator);
    // The complete RTF texts must be equal, so an unwanted change elsewhere in the table fails as
    // well.
    EXPECT_EQ(Str(fromControl), Str(fromGenerator));
    // The operation changed the table, so a mix-up with another member shows.
    CDocGenerator plain;
    // An untouched table of the same size serves for comparison. If a member and its generator
    // call both had no effect, the equality above would still hold, and only the inequality below
    // would fail.
    plain.SetCount(3, 3);
    plain.AddTable(untouched);
    EXPECT_NE(Str(fromControl), Str(untouched));
  }
}

}  // namespace
