/*
 * Pins the exact RTF of a text run, the shorter words a run gives for the style sheet, and the
 * combination that holds runs. A run is built with chained setters or a whole style record, and
 * GetFormat turns its state into control words, text and closing marks. Flags decide the wrapping:
 * braces, a line end, or the bare text. Expected strings also go through the syntax checker, so a
 * wrong expectation that is not valid RTF fails too.
 */
#include "rtf/rtf_info_font.h"

#include <functional>

#include <gtest/gtest.h>

#include "rtf/rtf_info_comb.h"
#include "tests/support/rtf_checker.h"

namespace {

// A run writes its off states as well, so it does not inherit bold or underline from earlier text.
// \fs counts half points: 9 points give 18.
constexpr const char* kDefaultWords = "\\b0\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf1";

struct RunCase {
  const char* name;
  std::function<void(CRtfInfoFont&)> setUp;
  std::string expected;
};

// Zero and unknown values leave words out: colour 0 drops \cf, and strike 3 falls back to
// \strike0. Superscript and subscript share one setting, so turning superscript off also ends
// subscript. A style with the default back colour and font writes neither \highlight nor \f.
// Continue removes the braces but keeps the line end; the field flag removes the line end and
// brings the braces back, even with continue set.
TEST(RtfInfoFont, GoldenFragments) {
  const std::string d = kDefaultWords;
  const RunCase cases[] = {
      {"default text", [](CRtfInfoFont& r) { r.SetText("abc"); }, "{" + d + " abc}\n"},
      {"no text", [](CRtfInfoFont&) {}, "{" + d + "}\n"},
      {"emphasis",
       [](CRtfInfoFont& r) { r.SetBold(true).SetItalic(true).SetStrike(2).SetSuperScript(true).SetText("x"); },
       "{\\b\\i\\striked1\\ul0\\super\\fs18\\cf1 x}\n"},
      {"single strike and subscript", [](CRtfInfoFont& r) { r.SetStrike(1).SetSubScript(true); },
       "{\\b0\\i0\\strike\\ul0\\sub\\fs18\\cf1}\n"},
      {"unknown strike", [](CRtfInfoFont& r) { r.SetStrike(3); }, "{" + d + "}\n"},
      {"superscript off clears subscript", [](CRtfInfoFont& r) { r.SetSubScript(true).SetSuperScript(false); },
       "{" + d + "}\n"},
      {"underline kind and colour",
       [](CRtfInfoFont& r) {
         TRPT_FONTSTYLE s;
         s.bUnderline = true;
         s.nUnderlineKind = 17;
         s.nUnderlineColor = 3;
         r.SetStyle(s);
       },
       "{\\b0\\i0\\strike0\\ululdbwave\\ulc3\\nosupersub\\fs18\\cf1}\n"},
      {"underline kind 0 keeps only the colour",
       [](CRtfInfoFont& r) {
         TRPT_FONTSTYLE s;
         s.bUnderline = true;
         s.nUnderlineKind = 0;
         r.SetStyle(s);
       },
       "{\\b0\\i0\\strike0\\ulc1\\nosupersub\\fs18\\cf1}\n"},
      {"underline without colour",
       [](CRtfInfoFont& r) {
         TRPT_FONTSTYLE s;
         s.bUnderline = true;
         s.nUnderlineColor = 0;
         r.SetStyle(s);
       },
       "{\\b0\\i0\\strike0\\ul\\nosupersub\\fs18\\cf1}\n"},
      {"colour 0, highlight 0, font, size",
       [](CRtfInfoFont& r) { r.SetColorChar(RPT_COLOR_NONE).SetColorBG(RPT_COLOR_NONE).SetFont(12).SetSize(11); },
       "{\\b0\\i0\\strike0\\ul0\\nosupersub\\fs22\\highlight0\\f12}\n"},
      {"character style", [](CRtfInfoFont& r) { r.SetStyle([] { TRPT_FONTSTYLE s; s.nCharStyleNo = 4; return s; }()); },
       "{\\cs4" + d + "}\n"},
      {"leading tabs and blanks, negative counts are 0",
       [](CRtfInfoFont& r) { r.SetLeftTab(2).SetLeftSpace(-3).SetText("t"); }, "{" + d + "\t\t t}\n"},
      {"blanks", [](CRtfInfoFont& r) { r.SetLeftTab(-1).SetLeftSpace(2); }, "{" + d + "  }\n"},
      {"lone tab below 10 points", [](CRtfInfoFont& r) { r.SetText("\t"); }, "{" + d + "  \\tab }\n"},
      {"lone tab at 10 points", [](CRtfInfoFont& r) { r.SetSize(10).SetText("\t"); },
       "{\\b0\\i0\\strike0\\ul0\\nosupersub\\fs20\\cf1 \\tab }\n"},
      {"tab, line feed", [](CRtfInfoFont& r) { r.SetText("a").SetTab(true).SetLineFeed(true); },
       "{" + d + " a\\tab \\par}\n"},
      {"symbol", [](CRtfInfoFont& r) { r.SetText("183").SetSymbol(true); },
       "{" + d + "{\\field{\\*\\fldinst SYMBOL 183 \\\\f Symbol}{\\fldrslt}}}\n"},
      {"continued: no braces, still a line end", [](CRtfInfoFont& r) { r.SetContinue(true).SetText("c"); },
       d + " c\n"},
      {"continued in a field: braces, no line end",
       [](CRtfInfoFont& r) { r.SetContinue(true).SetField(true).SetText("c"); }, "{" + d + " c}"},
      {"field", [](CRtfInfoFont& r) { r.SetField(true).SetLineFeed(true); }, "{" + d + "\\par}"},
      {"only content", [](CRtfInfoFont& r) { r.SetOnlyUseContent(true).SetBold(true).SetText("\xb0\xa1z"); },
       "\\u44032 ?z"},
      {"escaped braces", [](CRtfInfoFont& r) { r.SetOnlyUseContent(true).SetText("{a}", true); }, "\\{a\\}"},
      {"unescaped braces", [](CRtfInfoFont& r) { r.SetOnlyUseContent(true).SetText("{a}"); }, "{a}"},
  };
  for (const RunCase& c : cases) {
    CRtfInfoFont run;
    c.setUp(run);
    EXPECT_EQ(std::string(run.GetFormat()), c.expected) << c.name;
    EXPECT_EQ(rpt_test::CheckRtf(c.expected), "") << c.name;
  }
}

TEST(RtfInfoFont, InitializeKeepsOnlyTheFieldFlag) {
  CRtfInfoFont run;
  run.SetField(true).SetBold(true).SetContinue(true).SetLineFeed(true).SetText("x");
  run.Initialize();
  // The missing line end after the closing brace shows that the field flag was kept.
  EXPECT_EQ(std::string(run.GetFormat()), std::string("{") + kDefaultWords + "}");
}

TEST(RtfInfoFont, StyleSheetWords) {
  CRtfInfoFont run;
  EXPECT_STREQ(run.GetStyleFont(), "\\fs18\\cf1\\b0\\i0\\ul0");
  TRPT_FONTSTYLE s;
  s.nSize = 12;
  s.nColor = 0;
  s.bBold = true;
  s.bUnderline = true;
  s.nUnderlineKind = 9;
  s.nStrike = 1;
  s.nSuperSub = 1;
  run.SetStyle(s).SetColorBG(static_cast<RPT_COLOR>(7)).SetFont(3);
  EXPECT_STREQ(run.GetStyleFont(), "\\fs24\\highlight7\\f3\\b\\i0\\ul");
}

TEST(RtfInfoComb, FieldAndPlainForms) {
  CRtfInfoComb comb;
  CRtfInfoFont run;
  run.SetText("x");
  // The font words are stored but stay out of the plain form; they appear in front of the field
  // form below.
  comb.SetRtfFont("\\f14").AddItem(run);
  EXPECT_EQ(std::string(comb.GetFormat()), "{" + std::string(run.GetFormat()) + "}");
  comb.SetField(true);
  const std::string field = std::string(comb.GetFormat());
  // In field form the content gets a group of its own after EQ, inside the instruction.
  EXPECT_EQ(field, "\\f14{\\field{\\fldinst{ EQ }{" + std::string(run.GetFormat()) + "}}}");
  EXPECT_EQ(rpt_test::CheckRtf(field), "");

  comb.Initialize();
  EXPECT_STREQ(comb.GetFormat(), "{}");  // content and field flag gone
  comb.SetField(true);
  EXPECT_STREQ(comb.GetFormat(), "\\f14{\\field{\\fldinst{ EQ }{}}}");  // the font words stay
  // The text goes in as it is, without the control words a run would add.
  comb.SetContent("abc").SetField(false);
  EXPECT_STREQ(comb.GetFormat(), "{abc}");
}

}  // namespace
