// Fragments of the generator's content operations, its current formatting,
// named styles and list levels.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "rtf/doc_generator.h"
#include "rtf/rtf_info_math.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/rtf_checker.h"

namespace {

using generator_test::GeneratorTest;
using generator_test::Str;

// The character words of the body font style after Init.
const std::string kBody = "\\b0\\i0\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12";

// One row of the fragment table. make gets a fresh generator and an empty string, and the whole
// resulting string is compared with expected. A negative depth switches the balance check off,
// which suits a fragment such as AddHeadFoot that closes a group it did not open.
struct FragmentCase {
  const char* name;
  std::function<void(CDocGenerator&, CString&)> make;
  std::string expected;
  int depth = 0;  // group depth the fragment leaves open
};

class FragmentTest : public GeneratorTest {};

// Exact text matters here, down to the spaces and line ends. Sizes are given in points and written
// in half points, so AddTextWithSize with 14 must give \fs28, just as the 10 point body font gives
// \fs20.
TEST_F(FragmentTest, EachOperationGivesItsFragment) {
  const FragmentCase cases[] = {
      {"AddText", [](CDocGenerator& g, CString& o) { g.AddText("a{b", o, false, false); }, kBody + " a{b\n", 1},
      {"AddText paragraph end", [](CDocGenerator& g, CString& o) { g.AddText("x", o, true, false); },
       kBody + " x\\par\n"},
      {"AddText braced", [](CDocGenerator& g, CString& o) { g.AddText("x", o, false, true); },
       "{" + kBody + " x}"},
      {"AddTextBrace", [](CDocGenerator& g, CString& o) { g.AddTextBrace("a{b}", o, true); },
       kBody + " a\\{b\\}\\par\n"},
      {"AddTextBold", [](CDocGenerator& g, CString& o) { g.AddTextBold("B", o, false); },
       "{\\b\\i0\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12 B}\n"},
      {"AddTextItalic", [](CDocGenerator& g, CString& o) { g.AddTextItalic("I", o, true); },
       "{\\b0\\i\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12 I\\par}\n"},
      {"AddTextUnderLine", [](CDocGenerator& g, CString& o) { g.AddTextUnderLine("U", o, false); },
       "{\\b0\\i0\\strike0\\ul\\ulc1\\nosupersub\\fs20\\cf1\\f12 U}\n"},
      {"AddTextBreakLine", [](CDocGenerator& g, CString& o) { g.AddTextBreakLine("S", o, false); },
       "{\\b0\\i0\\strike\\ul0\\nosupersub\\fs20\\cf1\\f12 S}\n"},
      {"AddTextUpper", [](CDocGenerator& g, CString& o) { g.AddTextUpper("2", o, false); },
       "{\\b0\\i0\\strike0\\ul0\\super\\fs20\\cf1\\f12 2}\n"},
      {"AddTextLower", [](CDocGenerator& g, CString& o) { g.AddTextLower("2", o, false); },
       "{\\b0\\i0\\strike0\\ul0\\sub\\fs20\\cf1\\f12 2}\n"},
      {"AddTextColor", [](CDocGenerator& g, CString& o) { g.AddTextColor("C", o, static_cast<RPT_COLOR>(405), false); },
       "{\\b0\\i0\\strike0\\ul0\\nosupersub\\fs20\\cf405\\f12 C}\n"},
      {"AddTextWithSize", [](CDocGenerator& g, CString& o) { g.AddTextWithSize("Z", 14, o, false); },
       "{\\b0\\i0\\strike0\\ul0\\nosupersub\\fs28\\cf1\\f12 Z}\n"},
      {"AddTextBold non-ASCII", [](CDocGenerator& g, CString& o) { g.AddTextBold("\xB0\xA1", o, false); },
       "{\\b\\i0\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12 \\u44032 ?}\n"},
      {"AddEmptySpace", [](CDocGenerator& g, CString& o) { g.AddEmptySpace(3, o); },
       "{\\b0\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf1    }\n"},
      {"AddEmptySpace negative", [](CDocGenerator& g, CString& o) { g.AddEmptySpace(-2, o); },
       "{\\b0\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf1 }\n"},
      {"AddCommand", [](CDocGenerator& g, CString& o) { g.AddCommand("\\raw{", o); }, "\\raw{", 1},
      {"AddEnter twice",
       [](CDocGenerator& g, CString& o) {
         // AddEnter appends to the out string, so two calls must leave two paragraph marks.
         g.AddEnter(o);
         g.AddEnter(o);
       },
       "{\\par}\n{\\par}\n"},
      {"AddText replaces", [](CDocGenerator& g, CString& o) {
         // The paragraph mark is there to be lost: AddText assigns the out string instead of
         // appending to it.
         g.AddEnter(o);
         g.AddText("t", o, false, false);
       },
       kBody + " t\n"},
      {"fixed breaks appended",
       [](CDocGenerator& g, CString& o) {
         // The leading A shows that these five operations append. Line spacing 360 is written with
         // \slmult1, so it counts as a multiple of single spacing (240), here one and a half
         // lines.
         o = "A";
         g.AddLineBreak(o);
         g.AddColumnBreak(o);
         g.AddPageBreak(o);
         g.AddSectionBreak(o);
         g.AddLineSpacing(360, o);
       },
       "A{\\line}\n{\\column}\n{\\page \\par}\n{\\sect}\n\\sl360\\slmult1"},
      {"AddPageNumCurrent", [](CDocGenerator& g, CString& o) { g.AddPageNumCurrent(o); },
       "{\\field{\\fldinst{" + kBody + " \nPAGE}}}\n"},
      {"AddPageNumTotal", [](CDocGenerator& g, CString& o) { g.AddPageNumTotal(o); },
       "{\\field{\\fldinst{" + kBody + " \nNUMPAGES}}}\n"},
      {"AddTextParser plain", [](CDocGenerator& g, CString& o) { g.AddTextParser("plain", o, true, false); },
       kBody + " plain\\par\n"},
      {"AddTextParser equation field",
       [](CDocGenerator& g, CString& o) { g.AddTextParser("plain", o, true, true); },
       "{" + kBody + " }\n{\\field{\\fldinst{ EQ }{{" + kBody + " plain}}}}" + kBody + " \\par\n"},
      {"AddTextParserWithSize",
       [](CDocGenerator& g, CString& o) {
         // The size 16 holds for this one call. The AddText that follows must be back at \fs20, or
         // later body text would keep the larger font.
         g.AddTextParserWithSize("s", 16, o, false, false);
         // AddText would overwrite o, so the second fragment is built in its own string and then
         // joined on.
         CString after;
         g.AddText("t", after, false, false);
         o += after;
       },
       "\\b0\\i0\\strike0\\ul0\\nosupersub\\fs32\\cf1\\f12 s\n" + kBody + " t\n"},
      {"InitHeadFoot header", [](CDocGenerator& g, CString& o) { g.InitHeadFoot(RPT_HEADER, o); }, "{\\header", 1},
      {"InitHeadFoot footer", [](CDocGenerator& g, CString& o) { g.InitHeadFoot(RPT_FOOTER, o); }, "{\\footer", 1},
      {"AddHeadFoot", [](CDocGenerator& g, CString& o) { g.AddHeadFoot(o); }, "\\par}\n", -1},
      {"AddHeadText how 3 leaves the out string",
       [](CDocGenerator& g, CString& o) {
         // The value 3 is none of the kinds used elsewhere in these tests. The text must come back
         // untouched, neither cleared nor replaced.
         o = "keep";
         g.AddHeadText("x", o, static_cast<enHeadAddType>(3), false);
       },
       "keep"},
      {"SetImageCaption", [](CDocGenerator& g, CString& o) { g.SetImageCaption(2, "Fig", "Cap %d", o); },
       "{\\b0\\i\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12 Fig 2. Cap %d\\par}\n"},
      {"SetImageCaption 3",
       [](CDocGenerator& g, CString& o) { g.SetImageCaption(1, 2, 3, "Fig", "c", o); },
       "{\\b0\\i\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12 Fig 1.2.3. c\\par}\n"},
      {"SetTableCaption 2",
       [](CDocGenerator& g, CString& o) { g.SetTableCaption(4, 5, "Table", "t", o); },
       "{\\b0\\i\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12 Table 4.5. t\\par}\n"},
      {"SetLeftIndent", [](CDocGenerator& g, CString& o) { g.SetLeftIndent(720, o); }, "\\li720 "},
      {"SetListLevel", [](CDocGenerator& g, CString& o) { g.SetListLevel(2, o); }, "\\li2 "},
  };
  // The checks are EXPECT and not ASSERT, so one failing row does not hide the rows after it.
  for (const FragmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new generator for each row keeps flags and sizes set by one operation from reaching the
    // next row.
    CDocGenerator generator;
    CString out;
    c.make(generator, out);
    EXPECT_EQ(Str(out), c.expected);
    if (c.depth >= 0) {
      // CheckRtf reports a problem as text, so an empty result means that the fragment leaves
      // exactly the stated number of groups open.
      EXPECT_EQ(rpt_test::CheckRtf(out.View(), {.expectedDepth = c.depth}), "");
    }
  }
}

// The work run keeps the flags that an operation does not set.
TEST_F(FragmentTest, WorkRunFlagsCarryOverBetweenCalls) {
  // before and then run on the same generator, so what the first call leaves behind can show up in
  // the second. Only the output of then is compared.
  struct Case {
    const char* name;
    std::function<void(CDocGenerator&, CString&)> before;
    std::function<void(CDocGenerator&, CString&)> then;
    std::string expected;
  };
  // AddTextBrace and AddFootNoteText take no brace argument and use what the last call left: after
  // AddText with true the text is wrapped in a group, after false it ends with a bare line end. A
  // fresh generator starts with braces on, as the footnote row shows. AddText sets the flag
  // itself, so the last row is not affected by the call before it.
  const Case cases[] = {
      {"brace after braced text", [](CDocGenerator& g, CString& o) { g.AddText("x", o, false, true); },
       [](CDocGenerator& g, CString& o) { g.AddTextBrace("y", o, false); }, "{" + kBody + " y}"},
      {"brace after plain text", [](CDocGenerator& g, CString& o) { g.AddText("x", o, false, false); },
       [](CDocGenerator& g, CString& o) { g.AddTextBrace("y", o, false); }, kBody + " y\n"},
      {"footnote text after text", [](CDocGenerator& g, CString& o) { g.AddText("x", o, true, false); },
       [](CDocGenerator& g, CString& o) { g.AddFootNoteText("n", o, false); }, kBody + " n\n"},
      {"footnote text on a fresh generator", [](CDocGenerator&, CString&) {},
       [](CDocGenerator& g, CString& o) { g.AddFootNoteText("n", o, true); }, "{" + kBody + " n\\par}\n"},
      // A paragraph end left in the work run never reaches a field instruction.
      {"page number after a paragraph end", [](CDocGenerator& g, CString& o) { g.AddText("x", o, true, false); },
       [](CDocGenerator& g, CString& o) { g.AddPageNumCurrent(o); }, "{\\field{\\fldinst{" + kBody + " \nPAGE}}}\n"},
      {"page number after braced text", [](CDocGenerator& g, CString& o) { g.AddText("x", o, true, true); },
       [](CDocGenerator& g, CString& o) { g.AddPageNumTotal(o); }, "{\\field{\\fldinst{{" + kBody + " }NUMPAGES}}}\n"},
      {"equation prefix after a paragraph end", [](CDocGenerator& g, CString& o) { g.AddText("x", o, true, false); },
       [](CDocGenerator& g, CString& o) { g.AddTextParser("e", o, false, true); },
       kBody + " \n{\\field{\\fldinst{ EQ }{{" + kBody + " e}}}}"},
      {"brace after a header text of an unknown kind",
       [](CDocGenerator& g, CString& o) {
         // The braced text turns the brace flag on, and the header call must turn it off again
         // even though it writes nothing for kind 3. That is why the y afterwards comes out
         // without a group.
         g.AddText("x", o, false, true);
         g.AddHeadText("h", o, static_cast<enHeadAddType>(3), false);
       },
       [](CDocGenerator& g, CString& o) { g.AddTextBrace("y", o, false); }, kBody + " y\n"},
      {"text control never braced after braced text", [](CDocGenerator& g, CString& o) { g.AddText("x", o, false, true); },
       [](CDocGenerator& g, CString& o) { g.AddText("y", o, false, false); }, kBody + " y\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDocGenerator generator;
    CString out;
    c.before(generator, out);
    // Without this, text from the first call could remain in front of the output of an operation
    // that appends.
    out.Empty();
    c.then(generator, out);
    EXPECT_EQ(Str(out), c.expected);
  }
}

// The pieces are joined before they are checked, because a group opened by one call may be closed
// by a later one.
TEST_F(FragmentTest, HeadersFootersAndFootnotesBalanceAndToggleParity) {
  CDocGenerator generator;
  CString whole;
  CString part;
  generator.InitFootNote(part);
  whole += part;
  // GetCanSplitFile reads true once InitFootNote has run and false again after AddFootNote, so the
  // two calls have to come as a pair.
  EXPECT_TRUE(generator.GetCanSplitFile());
  generator.AddFootNoteText("note", part, false);
  whole += part;
  generator.AddFootNote(part);
  whole += part;
  EXPECT_FALSE(generator.GetCanSplitFile());

  // A header text may be spread over a begin and an end call or given by a single whole call. Both
  // ways are used, and the balance is checked on the sum.
  generator.AddHeadText("Head", part, enHeadAddBegin, true);
  whole += part;
  generator.AddHeadText("More", part, enHeadAddEnd, true);
  whole += part;
  generator.AddHeadText("Whole", part, enHeadAddWhole, false);
  whole += part;
  EXPECT_EQ(rpt_test::CheckRtf(whole.View()), "") << Str(whole);
  EXPECT_NE(whole.Find("{\\footnote"), -1) << Str(whole);
  EXPECT_EQ(whole.Find("{\\footer"), -1);

  // One call builds the complete footer, so part must balance on its own this time.
  generator.AddFootText("Page ", part, false);
  EXPECT_EQ(rpt_test::CheckRtf(part.View()), "");
  const std::string footer = Str(part);
  // rfind with position 0 can match only at the start, which makes this a test for the prefix.
  EXPECT_EQ(footer.rfind("{\\footer", 0), 0u) << footer;
  // The closing brace in the search text keeps it from matching inside NUMPAGES, where an S
  // follows PAGE.
  const size_t page = footer.find("PAGE}");
  const size_t slash = footer.find(" /}");
  const size_t total = footer.find("NUMPAGES}");
  EXPECT_TRUE(page < slash && slash < total) << footer;
  // \brdrt is the top border of the paragraph, the rule above the footer text.
  EXPECT_NE(footer.find("\\brdrt"), std::string::npos) << footer;

  // This variant has the current page number but must not bring in the total.
  generator.AddPageOlny(part);
  EXPECT_EQ(rpt_test::CheckRtf(part.View()), "");
  EXPECT_NE(part.Find("PAGE}"), -1);
  EXPECT_EQ(part.Find("NUMPAGES"), -1);
}

// Even an empty equation source must return true and yield a math group, and the result must
// balance.
TEST_F(FragmentTest, EquationsAlwaysGiveAnEquation) {
  CDocGenerator generator;
  CString out = "old";
  EXPECT_TRUE(generator.AddEquation("", out, RPT_ALIGN_H_LEFT, false));
  EXPECT_NE(out.Find("\\moMath"), -1) << Str(out);
  EXPECT_EQ(rpt_test::CheckRtf(out.View()), "");
  // The word over has to become a fraction, which RTF math writes as \mf.
  EXPECT_TRUE(generator.AddEq("x sup 2 over {a + b}", out, RPT_ALIGN_H_CENTER, true));
  EXPECT_NE(out.Find("\\mf"), -1) << Str(out);
  EXPECT_EQ(rpt_test::CheckRtf(out.View()), "");

  // m_bRussiaMath is static and outlives this generator. Going back to the default locale and
  // adding another equation shows that the flag follows the locale, and it also leaves the flag
  // false for later tests.
  generator.SetLocaleType(RPT_LOCALE_RUSSIAN);
  generator.AddEquation("x", out, RPT_ALIGN_H_CENTER, false);
  EXPECT_TRUE(CRtfInfoMath::m_bRussiaMath);
  generator.SetLocaleType(RPT_LOCALE_DEFAULT);
  generator.AddEquation("x", out, RPT_ALIGN_H_CENTER, false);
  EXPECT_FALSE(CRtfInfoMath::m_bRussiaMath);
}

// ---- current formatting and named styles ------------------------------------------

TEST_F(GeneratorTest, BaseStyleAndNamedStyles) {
  CDocGenerator generator;
  TRPT_STYLE style;
  // Normal is found although no style was added. It is the base style and is not part of the count
  // from GetStyleNum.
  ASSERT_TRUE(generator.GetStyle("Normal", style));
  EXPECT_EQ(style.tFont.nFont, 12);
  EXPECT_EQ(style.tFont.nSize, 10);
  EXPECT_EQ(style.tPara.nLineSpacing, RPT_LINESPACE_SINGLE);
  EXPECT_EQ(style.tPara.nAlign, RPT_ALIGN_H_JUSTIFY);
  // The name is filled in first to show that a failed lookup resets the record and does not leave
  // old data in it.
  style.strName = "leftover";
  EXPECT_FALSE(generator.GetStyle("Missing", style));
  EXPECT_EQ(Str(style.strName), "");

  TRPT_STYLE first;
  first.strName = "Dup";
  first.bHasPara = true;
  // Double spacing is set on purpose, as AddStyle changes it to single.
  first.tPara.nLineSpacing = RPT_LINESPACE_DOUBLE;
  first.tPara.nLeftIndent = 100;
  generator.AddStyle(first);
  EXPECT_EQ(first.tPara.nLineSpacing, RPT_LINESPACE_SINGLE);  // the caller's record changes too
  // The copy has the same name. AddStyle keeps both records, and a lookup by name finds the first,
  // so the indent read back is 100 and not 200.
  TRPT_STYLE second = first;
  second.tPara.nLeftIndent = 200;
  generator.AddStyle(second);
  EXPECT_EQ(generator.GetStyleNum(), 2);
  ASSERT_TRUE(generator.GetStyle("Dup", style));
  EXPECT_EQ(style.tPara.nLeftIndent, 100);

  TRPT_STYLE changed = first;
  changed.tPara.nLeftIndent = 300;
  // ModifyStyle also changes the first match only: the indents go from 100 and 200 to 300 and 200.
  generator.ModifyStyle("Dup", changed);
  CArray<TRPT_STYLE, const TRPT_STYLE&> all;
  // The count has to be right before the array is indexed, hence ASSERT.
  ASSERT_EQ(generator.GetStyle(all), 2);
  EXPECT_EQ(all[0].tPara.nLeftIndent, 300);
  EXPECT_EQ(all[1].tPara.nLeftIndent, 200);

  // Setting a style by name makes its paragraph part the current formatting, here with the
  // modified indent 300.
  generator.SetStyle(CString("Dup"));
  EXPECT_EQ(generator.GetParagraphStyle().nLeftIndent, 300);
  generator.SetStyle(CString("Normal"));  // reaches named styles only
  EXPECT_EQ(generator.GetParagraphStyle().nLeftIndent, 300);

  // With bHasPara off, SetStyle leaves the paragraph alone, so the indent stays 300. The font part
  // goes to the text, math and table fonts alike.
  TRPT_STYLE fontOnly;
  fontOnly.bHasFont = true;
  fontOnly.tFont.nFont = 3;
  generator.SetStyle(fontOnly);
  EXPECT_EQ(generator.GetFontStyle().nFont, 3);
  EXPECT_EQ(generator.GetMathFontStyle().nFont, 3);
  EXPECT_EQ(generator.GetTableFontStyle().nFont, 3);
  EXPECT_EQ(generator.GetParagraphStyle().nLeftIndent, 300);

  // Initialize drops the named styles and puts the fonts back: 12 for text and 14 for math. The
  // name check for Normal is case-sensitive.
  generator.Initialize();
  EXPECT_EQ(generator.GetStyleNum(), 0);
  EXPECT_EQ(generator.GetFontStyle().nFont, 12);
  EXPECT_EQ(generator.GetMathFontStyle().nFont, 14);
  EXPECT_TRUE(generator.IsNormalStyle("Normal"));
  EXPECT_FALSE(generator.IsNormalStyle("normal"));
}

// Two levels share the style name L1. The first one added wins, so nStartAt is 3. A failed lookup
// resets the record, which brings nStartAt to 0.
TEST_F(GeneratorTest, ListLevelsByStyleName) {
  CDocGenerator generator;
  TRPT_LISTLEVEL level;
  level.strStyleName = "L1";
  level.nStartAt = 3;
  generator.AddListLevel(level);
  level.nStartAt = 4;
  generator.AddListLevel(level);
  TRPT_LISTLEVEL found;
  ASSERT_TRUE(generator.GetListLevel("L1", found));
  EXPECT_EQ(found.nStartAt, 3);
  EXPECT_FALSE(generator.GetListLevel("L2", found));
  EXPECT_EQ(found.nStartAt, 0);
  CString out;
  // Besides writing its fragment, the call stores the level in the current paragraph style.
  generator.SetListLevel(1, out);
  EXPECT_EQ(generator.GetParagraphStyle().nListLevel, 1);
}

// Both setters do two things at once: they write the control words and change the current
// formatting.
TEST_F(GeneratorTest, AlignmentAndParagraphFragments) {
  CDocGenerator generator;
  CString out;
  generator.SetAlign(RPT_ALIGN_H_RIGHT, out);
  // The variable starts with another value than the expected one, so GetAlign must really write to
  // it.
  RPT_ALIGN_H align = RPT_ALIGN_H_LEFT;
  EXPECT_TRUE(generator.GetAlign(align));
  EXPECT_EQ(align, RPT_ALIGN_H_RIGHT);
  EXPECT_NE(out.Find("\\qr"), -1) << Str(out);
  TRPT_PARAGRAPHSTYLE para;
  para.nAlign = RPT_ALIGN_H_CENTER;
  generator.SetParagraphStyle(para, out);
  EXPECT_NE(out.Find("\\qc"), -1) << Str(out);
  EXPECT_EQ(generator.GetParagraphStyle().nAlign, RPT_ALIGN_H_CENTER);
}

}  // namespace
