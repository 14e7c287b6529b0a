/*
 * Checks how text with # markup becomes RTF runs. A pair of markers encloses a group: an optional
 * count, command letters, then the text they apply to. MakeFontObj adds the runs to a combination,
 * whose GetFormat gives the string compared here; the rewriting and escaping helpers are tested on
 * their own. The parser is one shared instance and the ANSI code page outlives a test, so a test
 * that changes the page has to put it back.
 */
#include "rtf/rpt_font_parser.h"

#include <random>

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "rtf/rpt_color_table.h"
#include "rtf/rtf_info_comb.h"
#include "rtf/rtf_info_font.h"
#include "tests/support/rtf_checker.h"

namespace {

// The control words of a run at the record defaults, and of a bold one.
const std::string kPlain = "\\b0\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf1";
const std::string kBold = "\\b\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf1";

struct ParseResult {
  bool answer;
  std::string rtf;
};

// Uses a new combination per call, so nothing carries over between cases. The flags come before
// the style here but after it in MakeFontObj.
ParseResult Parse(const char* text, bool paragraphMark = false, bool field = false,
                  const TRPT_FONTSTYLE& style = TRPT_FONTSTYLE()) {
  CRtfInfoComb comb;
  const bool answer =
      CRptFontParser::GetInstance()->MakeFontObj(nullptr, text, comb, style, paragraphMark, field);
  return {answer, std::string(comb.GetFormat())};
}

TEST(RptFontParser, OneProcessWideInstance) {
  CRptFontParser* parser = CRptFontParser::GetInstance();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser, CRptFontParser::GetInstance());
}

struct MarkupCase {
  const char* text;
  std::string expected;  // the combination's RTF
};

// Text before the first marker gives a run even when empty, hence the leading plain run of the
// cases that start with #. Nothing is written after a closing marker that ends the text. Sizes are
// written in half points, so f14 gives \fs28. A colour takes three characters: c900 gives 401,
// pure red in the colour table. An empty group stands for a literal #.
TEST(RptFontParser, MarkupGivesRuns) {
  const MarkupCase cases[] = {
      {"abc#bXY#def", "{" + kPlain + " abc\n" + kBold + " XY\n" + kPlain + " def\n}"},
      {"#2biTitle#", "{" + kPlain + " \n\\b\\i\\strike0\\ul0\\nosupersub\\fs18\\cf1 Title\n}"},
      {"#c900Red#", "{" + kPlain + " \n\\b0\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf401 Red\n}"},
      {"#f14Big#", "{" + kPlain + " \n\\b0\\i0\\strike0\\ul0\\nosupersub\\fs28\\cf1 Big\n}"},
      {"100##", "{" + kPlain + " 100\n" + kPlain + " #\n}"},
      {"##", "{" + kPlain + " \n" + kPlain + " #\n}"},
      {"#u_x#", "{" + kPlain + " \n\\b0\\i0\\strike0\\ul\\ulc1\\nosupersub\\fs18\\cf1 _x\n}"},
      {"#sS#", "{" + kPlain + " \n\\b0\\i0\\strike\\ul0\\nosupersub\\fs18\\cf1 S\n}"},
      {"#tT#", "{" + kPlain + " \n" + kPlain + " T\\tab \n}"},
      {"#y183#", "{" + kPlain + " \n" + kPlain + "{\\field{\\*\\fldinst SYMBOL 183 \\\\f Symbol}{\\fldrslt}}\n}"},
      // No command: the group's characters are dropped.
      {"#xabc#", "{" + kPlain + " \n" + kPlain + "\n}"},
      // A count beyond the commands present: the commands apply, no text.
      {"#3bi#", "{" + kPlain + " \n\\b\\i\\strike0\\ul0\\nosupersub\\fs18\\cf1\n}"},
      // "#1#": the closing marker is not a command; the run is empty.
      {"#1#", "{" + kPlain + " \n" + kPlain + "\n}"},
      // A colour or size group cut off by its closing marker changes nothing.
      {"#c9#", "{" + kPlain + " \n" + kPlain + "\n}"},
      {"#f1#", "{" + kPlain + " \n" + kPlain + "\n}"},
      {"#2bc12#", "{" + kPlain + " \n" + kBold + "\n}"},
      // Argument characters are not tested: z counts as 74.
      {"#c9z9#", "{" + kPlain + " \n\\b0\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf112 \n}"},
      // A line end ends the paragraph in the middle.
      {"one\ntwo", "{" + kPlain + " one\n" + kPlain + " \\par\n" + kPlain + " two\n}"},
      {"x^2$", "{" + kPlain + " x\n\\b0\\i0\\strike0\\ul0\\super\\fs18\\cf1 2\n}"},
      {"H_2$O", "{" + kPlain + " H\n\\b0\\i0\\strike0\\ul0\\sub\\fs18\\cf1 2\n" + kPlain + " O\n}"},
  };
  for (const MarkupCase& c : cases) {
    const ParseResult result = Parse(c.text);
    EXPECT_TRUE(result.answer) << c.text;
    EXPECT_EQ(result.rtf, c.expected) << c.text;
    EXPECT_EQ(rpt_test::CheckRtf(result.rtf), "") << c.text;
  }
}

TEST(RptFontParser, NoMarkupAnswersFalseAndLeavesTheCombinationEmpty) {
  // A ^ without its closing $ is plain text. The paragraph mark is asked for but not written, as a
  // text without markup adds no runs at all.
  for (const char* text : {"", "plain text", "x^2 without end"}) {
    const ParseResult result = Parse(text, true);
    EXPECT_FALSE(result.answer) << text;
    EXPECT_EQ(result.rtf, "{}") << text;
  }
}

TEST(RptFontParser, ParagraphMarkRunUsesTheDefaultStyle) {
  TRPT_FONTSTYLE big;
  big.nSize = 14;
  // The passed style is the base that commands change: size 14 gives \fs28 in both text runs, and
  // b adds bold. The closing run goes back to \fs18, in braces of its own.
  const ParseResult result = Parse("#bB#", true, false, big);
  const std::string bigPlain = "\\b0\\i0\\strike0\\ul0\\nosupersub\\fs28\\cf1";
  EXPECT_EQ(result.rtf, "{" + bigPlain + " \n\\b\\i0\\strike0\\ul0\\nosupersub\\fs28\\cf1 B\n{" + kPlain + "\\par}\n}");
}

TEST(RptFontParser, FieldFlagBracesEveryRun) {
  const ParseResult result = Parse("a#bB#", true, true);
  EXPECT_EQ(result.rtf, "{{" + kPlain + " a}{" + kBold + " B}{" + kPlain + "\\par}}");
}

TEST(RptFontParser, OddMarkersTakeTheFallbackWithoutReset) {
  CRtfInfoComb comb;
  comb.SetContent("kept");
  CRptFontParser* parser = CRptFontParser::GetInstance();
  // A single marker cannot form a group, so it is dropped and "ab" becomes one run. Earlier
  // content stays in front. The closing run is written even with paragraphMark false, then without
  // \par.
  EXPECT_TRUE(parser->MakeFontObj(nullptr, "a#b", comb, TRPT_FONTSTYLE(), false, true));
  EXPECT_EQ(std::string(comb.GetFormat()), "{kept" + kPlain + " ab\n{" + kPlain + "}\n}");
  comb.Initialize();
  EXPECT_TRUE(parser->MakeFontObj(nullptr, "a#b", comb, TRPT_FONTSTYLE(), true, false));
  EXPECT_EQ(std::string(comb.GetFormat()), "{" + kPlain + " ab\n{" + kPlain + "\\par}\n}");
}

TEST(RptFontParser, ScriptShorthandAndLineEnds) {
  // A ^ or _ opens a group and $ closes it. Inside an open script a second ^ or _ is text, as in
  // x^a_b$c, and a ^ already inside a # group is left alone.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"x^2$", "x#^2#"},       {"H_2$O", "H#_2#O"},     {"^2$", "#^2#"},       {"a^b", "a^b"},
      {"#^x#", "#^x#"},        {"x^a_b$c", "x#^a_b#c"}, {"a\nb", "a#n#b"},     {"x^a\nb$", "x#^a#n#b#"},
      {"$", "$"},              {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(CRptFontParser::GetInstance()->MakeDgnEngineToRTF(c.text), c.expected) << c.text;
}

TEST(RptFontParser, ShorthandNeverSplitsADoubleByteCharacter) {
  // In code page 936 the second byte of this character is "^".
  rpt::SetAnsiCodePage(936);
  // The literal is in two pieces because \x5e2 would be read as one escape. Scanned byte by byte,
  // the ^ and the $ would form a script group.
  const CString rewritten = CRptFontParser::GetInstance()->MakeDgnEngineToRTF("\x81\x5e" "2$");
  // Put back before the check, as later cases are written for code page 949.
  rpt::SetAnsiCodePage(rpt::kDefaultAnsiCodePage);
  EXPECT_STREQ(rewritten, "\x81\x5e" "2$");
}

TEST(RptFontParser, CharacterConversion) {
  // A character outside ASCII becomes its decimal code and a ?, which a reader without Unicode
  // shows instead: U+AC00 is 44032. Braces and backslashes pass unchanged, so the text has to be
  // valid RTF already.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"plain {\\b} ASCII", "plain {\\b} ASCII"},
      {"\xb0\xa1", "\\u44032 ?"},  // Hangul syllable U+AC00 in code page 949
      {"a\xc7\xd1z", "a\\u54620 ?z"},
      {"Sub(-4053)Sub(-4051)", "+-"},
      {"Sub(-3916)", "\\u215 ?"},
      {"Sub(-3912)", "\\u247 ?"},
      {"Sub(-3881)", "\\u183 ?"},
      {"Sub(-1)", "Sub(-1)"},
      {"\xff", "\\u65533 ?"},      // not a character of the code page
      {"ab\xb0", "ab\\u65533 ?"},  // a lead byte cut off at the end
  };
  for (const auto& c : cases) EXPECT_STREQ(CRptFontParser::GetChracterOrCode(c.text), c.expected) << c.text;
}

TEST(RptFontParser, FieldSwitchesAndPercentSigns) {
  // A backslash in a field instruction must be doubled to survive RTF. \F and \R are also lowered,
  // while an unknown switch such as \x is left alone.
  const struct {
    const char* text;
    const char* expected;
  } switches[] = {
      {"\\f(1,2)", "\\\\f(1,2)"}, {"\\F", "\\\\f"},   {"\\r", "\\\\r"},       {"\\R", "\\\\r"},
      {"\\b\\bc", "\\\\b\\\\bc"}, {"\\[", "\\\\["},   {"\\{x\\}", "\\\\\\{x\\}"}, {"\\(", "\\\\("},
      {"\\,", "\\\\,"},           {"\\x", "\\x"},
  };
  for (const auto& c : switches) {
    CString text = c.text;
    CRptFontParser::CngFieldCommand(text);
    EXPECT_STREQ(text, c.expected) << c.text;
  }
  CString percent = "5% of 10%%";
  CRptFontParser::CngStrDgn2RTF(percent);
  EXPECT_STREQ(percent, "5%% of 10%%");
}

TEST(RptFontParser, BigMarkedUpTextStaysBalanced) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "word #bbold# #c123c# x^2$ #f12f#\n";
  const ParseResult result = Parse(text.c_str(), true);
  EXPECT_TRUE(result.answer);
  EXPECT_EQ(rpt_test::CheckRtf(result.rtf), "");
}

TEST(RptFontParser, RandomMarkupNeverBreaksTheGroups) {
  // Host text is RTF-ready, so braces and backslashes are left out; every
  // other markup character, digits, letters and bytes outside ASCII (valid
  // and invalid in code page 949) are mixed at random.
  const std::string alphabet = "##^_$\nbiusnctfy0123456789 aZ\xb0\xa1\xff\x81";
  // The fixed seed lets a failing text be produced again. # is in the alphabet twice, so groups
  // come up more often.
  std::mt19937 random(20261227);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    for (bool field : {false, true}) {
      const ParseResult result = Parse(text.c_str(), i % 2 == 0, field);
      ASSERT_EQ(rpt_test::CheckRtf(result.rtf), "") << "text: " << text;
    }
  }
}

}  // namespace
