// The content controls forward to their generator; without one they do
// nothing.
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
  CString out = "keep";
  CRptTextCtrl text;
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
  copy = text;
  EXPECT_EQ(copy.GetGenerator(), &generator);

  // The text control never writes a braced continued run.
  CString direct, viaControl;
  generator.AddText("x", direct, false, true);
  ASSERT_TRUE(text.AddText("y", viaControl, false));
  EXPECT_EQ(viaControl.Find('{'), -1) << Str(viaControl);

  TRPT_FONTSTYLE style;
  style.bUseFont = false;
  text.SetFontStyle(style);
  EXPECT_FALSE(generator.GetFontStyle().bUseFont);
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
  EXPECT_TRUE(generator.GetTableFontStyle().bUseFont);
  EXPECT_EQ(&table.GetFontStyle(), &generator.GetTableFontStyle());

  // SetCellParaStyle takes the row first, SetCellColor the column first.
  ASSERT_TRUE(table.SetCount(3, 3));
  TRPT_PARAGRAPHSTYLE para;
  para.nAlign = RPT_ALIGN_H_RIGHT;
  table.SetCellParaStyle(1, 2, para);
  table.SetCellColor(1, 2, static_cast<RPT_COLOR>(33));
  CString out;
  table.AddTable(out);
  const std::string rtf = Str(out);
  const size_t row1 = rtf.find("\\row") + 4;
  const size_t row2 = rtf.find("\\row", row1) + 4;
  EXPECT_NE(rtf.substr(row1, row2 - row1).find("\\qr"), std::string::npos) << rtf;
  EXPECT_NE(rtf.substr(row2).find("\\clcbpat33"), std::string::npos) << rtf;

  CRptMathCtrl math(&generator);
  TRPT_FONTSTYLE mathStyle;
  mathStyle.nFont = 3;
  math.SetMathFontStyle(mathStyle);
  EXPECT_EQ(generator.GetMathFontStyle().nFont, 3);
  EXPECT_TRUE(math.AddEq("a", out, RPT_ALIGN_H_LEFT, false));
  CRptImageCtrl image(&generator);
  image.SetCaption(1, 2, "Fig", "c", out);
  EXPECT_NE(out.Find("Fig 1.2. c"), -1);
}

}  // namespace
