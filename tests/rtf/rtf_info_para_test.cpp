/*
 * Pins the RTF words for paragraph and page settings. A paragraph case fills a style record, hands
 * it over with SetStyle and may then call setters on top, so a setter wins over the record; a
 * paper case works on the object directly. GetFormat has to match to the character, and the
 * expected string must also pass the syntax checker. The last part of each group checks that
 * Initialize drops what was set.
 */
#include "rtf/rtf_info_para.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "rtf/rtf_info_paper.h"
#include "tests/support/rtf_checker.h"

namespace {

// Kind 0 and leader 0 give a plain left tab, written as \tx and the position alone.
TRPT_PARAGRAPHSTYLE_TAB Tab(int pos, int kind = 0, int leader = 0) {
  TRPT_PARAGRAPHSTYLE_TAB tab;
  tab.nPos = pos;
  tab.nKind = kind;
  tab.nLeader = leader;
  return tab;
}

struct ParaCase {
  const char* name;
  std::function<void(TRPT_PARAGRAPHSTYLE&)> style;
  // A null setUp has a second meaning: it makes the loop pass true to SetStyle, which leaves out
  // \plain.
  std::function<void(CRtfInfoPara&)> setUp;
  const char* expected;
};

// Lengths are in twips and a tab step is 360, so one step gives \fi360. Line spacing counts 240
// per line: 1.15 lines give 276 and double gives 480. Below one line nothing is written. SetIndent
// raises negative values to 0, while SetOnlyLeftIndent keeps -50. The style sheet form leaves out
// \pard, \keep and \ilvl. The huge cases end at 1073741823, half of the largest int, where a plain
// multiplication would overflow.
TEST(RtfInfoPara, GoldenFragments) {
  // Generic, so that it fits both columns. As setUp it is not null, which keeps \plain in the
  // output.
  auto none = [](auto&) {};
  const ParaCase cases[] = {
      {"defaults", none, none, "\\fi0 \\li0 \\ri0 \\ql"},
      {"own style", [](TRPT_PARAGRAPHSTYLE& s) { s.nStyleNo = 3; }, none, "\\pard\\plain\\s3 \\fi0 \\li0 \\ri0 \\ql"},
      {"own style, no plain", [](TRPT_PARAGRAPHSTYLE& s) { s.nStyleNo = 3; }, nullptr,
       "\\pard\\s3 \\fi0 \\li0 \\ri0 \\ql"},
      {"style sheet", [](TRPT_PARAGRAPHSTYLE& s) { s.nStyleNo = 3; s.bKeep = true; s.nListLevel = 2; },
       [](CRtfInfoPara& p) { p.SetStyleSheet(true); }, "\\s3 \\fi0 \\li0 \\ri0 \\ql\\ls1\\outlinelevel2 "},
      {"only left indent", [](TRPT_PARAGRAPHSTYLE& s) { s.nStyleNo = 2; s.nAlign = 2; },
       [](CRtfInfoPara& p) { p.SetOnlyLeftIndent(-50, true); }, "\\pard\\plain\\s2 \\li-50 "},
      {"indents clamp", none, [](CRtfInfoPara& p) { p.SetIndent(-1, 200, 300); }, "\\fi0 \\li200 \\ri300 \\ql"},
      {"indents by tab", none, [](CRtfInfoPara& p) { p.SetIndentByTab(1, 2, 0); }, "\\fi360 \\li720 \\ri0 \\ql"},
      {"keep, alignment, spacing",
       [](TRPT_PARAGRAPHSTYLE& s) { s.bKeep = true; s.nSpaceBefore = 120; s.nSpaceAfter = -5; },
       [](CRtfInfoPara& p) { p.SetAlignH(RPT_ALIGN_H_DISTRIBUTE).SetLineSpacing(RPT_LINESPACE_DOUBLE); },
       "\\fi0 \\li0 \\ri0 \\keep\\qd\\sb120\\sl480\\slmult1"},
      {"unknown alignment", none, [](CRtfInfoPara& p) { p.SetAlignH(static_cast<RPT_ALIGN_H>(7)); },
       "\\fi0 \\li0 \\ri0 "},
      {"line spacing 5 below 1", [](TRPT_PARAGRAPHSTYLE& s) { s.nLineSpacing = 5; s.dLineValue = 0.5; }, none,
       "\\fi0 \\li0 \\ri0 \\ql"},
      {"line spacing 6", [](TRPT_PARAGRAPHSTYLE& s) { s.nLineSpacing = 6; s.dLineValue = 1.5; }, none,
       "\\fi0 \\li0 \\ri0 \\ql\\sl360\\slmult1"},
      // Values a caller cannot mean stay defined: NaN writes nothing, a huge
      // value stops at the top of the int range.
      {"line spacing NaN", [](TRPT_PARAGRAPHSTYLE& s) { s.nLineSpacing = 5; s.dLineValue = std::nan(""); }, none,
       "\\fi0 \\li0 \\ri0 \\ql"},
      {"line spacing huge", [](TRPT_PARAGRAPHSTYLE& s) { s.nLineSpacing = 6; s.dLineValue = 1e300; }, none,
       "\\fi0 \\li0 \\ri0 \\ql\\sl1073741823\\slmult1"},
      {"indents by tab, huge", none, [](CRtfInfoPara& p) { p.SetIndentByTab(2147483647, 3, -4); },
       "\\fi1073741823 \\li1080 \\ri0 \\ql"},
      {"line spacing 1.15", none, [](CRtfInfoPara& p) { p.SetLineSpacing(RPT_LINESPACE_1_15); },
       "\\fi0 \\li0 \\ri0 \\ql\\sl276\\slmult1"},
      {"list level", none, [](CRtfInfoPara& p) { p.SetListLevel(0); },
       "\\fi0 \\li0 \\ri0 \\ql\\ls1\\outlinelevel0 \\ilvl0 "},
      {"borders", none,
       [](CRtfInfoPara& p) {
         p.SetBorderTop(RPT_BORDER_SINGLE).SetBorderBottom(RPT_BORDER_DASH_SMALL_GAP)
             .SetBorderLeft(RPT_BORDER_DOUBLE).SetBorderRight(RPT_BORDER_TRIPLE);
       },
       "\\fi0 \\li0 \\ri0 \\ql\\brdrt\\brdrs\\brsp20\\brdrb\\brsp20\\brdrl\\brdrdb\\brsp20\\brdrr\\brdrtriple\\brsp20"},
      {"more border styles", [](TRPT_PARAGRAPHSTYLE& s) { s.nBorderTop = 2; s.nBorderRight = 4; }, none,
       "\\fi0 \\li0 \\ri0 \\ql\\brdrt\\brdrdot\\brsp20\\brdrr\\brdrdash\\brsp20"},
      {"tabs sorted",
       [](TRPT_PARAGRAPHSTYLE& s) {
         // Added out of order; the output runs from 500 to 4000, which RTF readers expect. Kind 4
         // is a bar tab, written as \tb without its leader. The unknown kind 9 becomes a left tab
         // but keeps leader 4, and the unknown leader 7 is left out.
         s.arrTabs.Add(Tab(3000, 2, 1));
         s.arrTabs.Add(Tab(1000, 4, 3));
         s.arrTabs.Add(Tab(2000, 3, 5));
         s.arrTabs.Add(Tab(500, 1, 2));
         s.arrTabs.Add(Tab(4000, 9, 4));
         s.arrTabs.Add(Tab(3500, 0, 7));
       },
       none, "\\fi0 \\li0 \\ri0 \\ql\\tqc\\tlhyph\\tx500\\tb1000\\tqdec\\tlmdot\\tx2000\\tqr\\tldot\\tx3000\\tx3500\\tlth\\tx4000"},
  };
  for (const ParaCase& c : cases) {
    TRPT_PARAGRAPHSTYLE style;
    c.style(style);
    CRtfInfoPara para;
    para.SetStyle(style, c.setUp == nullptr);
    // Calling an empty std::function throws, hence the test.
    if (c.setUp) c.setUp(para);
    EXPECT_STREQ(para.GetFormat(), c.expected) << c.name;
    EXPECT_EQ(rpt_test::CheckRtf(c.expected), "") << c.name;
  }
}

TEST(RtfInfoPara, DefaultFormatAndInitialize) {
  TRPT_PARAGRAPHSTYLE style;
  style.nStyleNo = 4;
  style.nAlign = 1;
  style.nSpaceAfter = 80;
  style.nLineSpacing = 3;
  style.nLeftIndent = 99;
  style.nBorderTop = 1;
  CRtfInfoPara para;
  // The default format carries alignment, spacing after and line spacing; kind 3 is 1.5 lines,
  // 360. Style number, indent and border are left out, and the only-left-indent flag does not
  // reduce it as it does GetFormat.
  para.SetStyle(style, true).SetOnlyLeftIndent(5, true);
  EXPECT_STREQ(para.GetDefaultFormat(), "\\qc\\sa80\\sl360\\slmult1");
  EXPECT_STREQ(para.GetNormalFormat(), para.GetDefaultFormat());

  para.Initialize();  // back to the defaults, the only-left-indent flag off
  EXPECT_STREQ(para.GetFormat(), "\\fi0 \\li0 \\ri0 \\ql");
}

struct PaperCase {
  const char* name;
  std::function<void(CRtfInfoPaper&)> setUp;
  const char* expected;
};

TEST(RtfInfoPaper, GoldenFragments) {
  const PaperCase cases[] = {
      {"A4 defaults", [](CRtfInfoPaper&) {},
       "\\paperw11906\\paperh16838\\margt1700\\margb1440\\margl1440\\margr1440\\sectd\\headery850\\footery992\n"},
      {"A3", [](CRtfInfoPaper& p) { p.SetPaperType(RPT_PAPER_A3); },
       "\\paperw16839\\paperh23814\\margt1700\\margb1440\\margl1440\\margr1440\\sectd\\headery850\\footery992\n"},
      {"A3 landscape", [](CRtfInfoPaper& p) { p.SetPaperType(RPT_PAPER_A3_LANDSCAPE); },
       "\\paperw23814\\paperh16839\\margt1700\\margb1440\\margl1440\\margr1440\\sectd\\headery850\\footery992"
       "\\lndscpsxn\n"},
      {"A4 landscape, margins top and left",
       [](CRtfInfoPaper& p) {
         // The sides are bits that can be combined: 5 reaches top and left, while bottom and right
         // stay at 1440. Landscape swaps width and height and adds \lndscpsxn.
         p.SetPaperType(RPT_PAPER_A4_LANDSCAPE).SetMarginByTwip(static_cast<RPT_RECT>(5), 720);
       },
       "\\paperw16838\\paperh11906\\margt720\\margb1440\\margl720\\margr1440\\sectd\\headery850\\footery992"
       "\\lndscpsxn\n"},
      {"title page, dashes, border",
       [](CRtfInfoPaper& p) {
         TRPT_PAPERSTYLE s;
         s.bTitlePage = true;
         s.nHeaderY = 700;
         s.nFooterY = 600;
         s.nDefaultTab = 800;  // written by the document header, not here
         // The record brings margins of its own, so the margin call has to follow SetStyle. The
         // box value reaches all four sides.
         p.SetStyle(s).SetMarginByTwip(RPT_RECT_BOX, 1000).SetPageDashr(true).SetBorder(true);
       },
       "\\paperw11906\\paperh16838\\margt1000\\margb1000\\margl1000\\margr1000\\sectd\\titlepg\\headery700"
       "\\footery600\\pgnid\\pgbrdropt32\\pgbrdrt\\brdrs\\brdrw10\\brsp620\\pgbrdrb\\brdrs\\brdrw10\\brsp620"
       "\\pgbrdrl\\brdrs\\brdrw10\\brsp560\\pgbrdrr\\brdrs\\brdrw10\\brsp560\n"},
      {"unknown paper", [](CRtfInfoPaper& p) { p.SetPaperType(static_cast<RPT_PAPER_SIZE>(4)); }, ""},
  };
  for (const PaperCase& c : cases) {
    CRtfInfoPaper paper;
    c.setUp(paper);
    // An unknown paper size gives an empty string, without margins or section words, so nothing
    // half-written reaches the document.
    EXPECT_STREQ(paper.GetFormat(), c.expected) << c.name;
    EXPECT_EQ(rpt_test::CheckRtf(c.expected), "") << c.name;
  }
  CRtfInfoPaper paper;
  paper.SetPaperType(RPT_PAPER_A3).SetBorder(true);
  paper.Initialize();
  // Compared with a new object, so the check still holds when the defaults change.
  EXPECT_STREQ(paper.GetFormat(), CRtfInfoPaper().GetFormat());
}

}  // namespace
