// The equation markup parser: markup texts and the item trees they give,
// selected RTF of whole equations, and the parser's modes.
#include <gtest/gtest.h>

#include <string>

#include "rtf/rpt_math_parser.h"
#include "tests/equation/math_sexpr.h"
#include "tests/platform/scoped_code_page.h"
#include "tests/support/rtf_checker.h"

namespace {

// Parses into a fresh equation and returns its tree. The mode is passed on each call because the
// parser is a single shared object that remembers the last one. The checks are non-fatal since a
// fatal assertion can't be used in a function that returns a value.
std::string Parse(const char* text, bool russian = false) {
  CRtfInfoMath math;
  EXPECT_TRUE(CRptMathParser::GetInstance()->MakeMathObj(text, math, true, russian));
  // Whatever the markup, even an empty text, one top-level item must result; several parts are
  // gathered in one combination.
  EXPECT_EQ(math.GetItemCount(), 1);
  return equation_test::ToSexpr(math);
}

// A markup text and its tree. In the trees a quoted part is a text item, @ with a number is a
// symbol code, a bare letter is an italic letter, and a dash is an empty item.
struct TreeCase {
  const char* text;
  const char* tree;
};

// Takes a half-open range so that tables of different lengths can share it; the markup is printed
// for each mismatch.
void ExpectTrees(const TreeCase* begin, const TreeCase* end, bool russian = false) {
  for (const TreeCase* c = begin; c != end; ++c) EXPECT_EQ(Parse(c->text, russian), c->tree) << c->text;
}

TEST(MathParser, Constructs) {
  // Limits end up in the same places whichever of sub and sup comes first. The operator's own body
  // is just a blank, and the integrand follows as separate items. A left without its right gets no
  // closing node in the tree; the closing groups appear only when the RTF is written.
  const TreeCase cases[] = {
      {"x^2", "(comb (sup x \"2\"))"},
      {"x_i^2", "(comb (sup (sub x i) \"2\"))"},
      {"a over b", "(comb (frac a / b))"},
      // A whole text in braces is one part and so one leaf: no fraction.
      {"{a over b}", "(comb a \" \" o v e r \" \" b)"},
      {"x {a over b}", "(comb x (comb (frac a / b)))"},
      {"x^{a+b}", "(comb (sup x (comb a \"+\" b)))"},
      {"root 3 of x", "(root x \"3\")"},
      {"sqrt x of", "(comb (sqrt x) (comb o f))"},
      {"sqrt x + 1", "(comb (sqrt x) \"+\" \"1\")"},
      {"rtn3 x", "(root x \"3\")"},
      {"int sub 0 sup 1 x dx", "(comb (int \"0\" \"1\" \" \") x (comb d x))"},
      {"int sup 1 sub 0 x dx", "(comb (int \"0\" \"1\" \" \") x (comb d x))"},
      {"sum x", "(comb (sum - - \" \") x)"},
      {"sum_{i=1} x", "(comb (sum (comb i \"=\" \"1\") - \" \") x)"},
      {"INT SUP 1 x", "(comb (int - \"1\" \" \") x)"},
      {"left [ x right ]", "(comb (left [ ]) x (right))"},
      {"left \\{ x right \\}", "(comb (left ( )) x (right))"},
      {"left | x right |", "(comb (left | |) x (right))"},
      {"left < x right >", "(comb (left < >) x (right))"},
      {"left ( x", "(comb (left ( )) x)"},
      // The content after the closing bracket is kept.
      {"left ( x right ){y} z", "(comb (left ( )) x (right) y z)"},
      {"dot x", "(dot x)"},
      {"DDOT x y", "(comb (ddot x) y)"},
      {"overline {AB}", "(overline (comb A B))"},
      {"sym 65", "(symfield (comb \"6\" \"5\"))"},
      // Keywords at the very end of the text are ordinary words.
      {"a over", "(comb a (comb o v e r))"},
      // A keyword at the end of a group takes the group's empty rest.
      {"{x sup} y", "(comb (comb (sup x -)) y)"},
      {"sup 2", "(sup - \"2\")"},
      {"{}", "-"},
      {"", "-"},
      {"a } b", "(comb a)"},
      {"$x$", "x"},
      {"Sub(-4053)", "\"+\""},
      {"a Sub(-3916) b", "(comb a @4 b)"},
  };
  ExpectTrees(std::begin(cases), std::end(cases));
}

TEST(MathParser, Leaves) {
  // Symbol names are found inside words, so sin splits into s and @42, and a longer name wins over
  // a shorter one: inf is @11, not @42 and f. Names match in all small or all capital letters,
  // which is why Times falls apart into letters.
  const TreeCase cases[] = {
      {"a", "a"},
      {"Z", "Z"},
      {"ab", "(comb a b)"},
      {"2x", "(comb \"2\" x)"},
      {"-x", "(comb @1 x)"},
      {"\"ab\"", "\"ab\""},
      {"x \"\"", "(comb x)"},
      {"\"a", "(comb a)"},
      {"`", "\" \""},
      {"in", "@42"},
      {"inf", "@11"},
      {"sin", "(comb s @42)"},
      {"?", "@71"},
      {"TIMES", "@4"},
      {"times", "@4"},
      {"Times", "(comb T i m e s)"},
      {"notin", "@69"},
      {"SUBSETEQ", "@65"},
      {"<<< <<", "(comb @17 @74)"},
      {"+-", "@6"},
      {"!=", "@13"},
      // Only ASCII letters fold: no symbol from other bytes 32 apart.
      {"KM", "(comb K M)"},
      {"A]", "(comb A \"]\")"},
      {"\xC1\xDE", "\"\xC1\xDE\""},
      {"\xC1\xE0", "\"\xC1\xE0\""},
      {"x\xC1\xDE", "(comb x \"\xC1\xDE\")"},
      {"\xA1\xBE", "@6"},
      {"\xA1\xC0", "@2"},
      {"\xA1\xE6", "@46"},
      {"%%alpha", "@97"},
      {"%%ALPHA", "@127"},
      {"%%Alpha", "(comb \"%%\" A l p h a)"},
      {"%%phi %%PHI", "(comb @122 @147)"},
      // Greek letters of the code page become their names first.
      {"\xA5\xE1", "@97"},
      {"\xA5\xC5", "@131"},
      {"\xA5\xC6", "@132"},
      {"\xA5\xF8", "@126"},
      {"\xA9\xAA", "@122"},
      {"\xA5\xC1\xA5\xE1", "(comb @127 @97)"},
  };
  ExpectTrees(std::begin(cases), std::end(cases));
}

TEST(MathParser, RussianLeaves) {
  // In this mode a run of letters and digits stays one text item instead of being split into a
  // number and italic letters, while symbol names and scripts are still recognised.
  const TreeCase cases[] = {
      {"2x", "\"2x\""},
      {"-x", "(comb @1 \"x\")"},
      {"x^2", "(comb (sup \"x\" \"2\"))"},
      {"in", "@42"},
  };
  ExpectTrees(std::begin(cases), std::end(cases), true);
}

TEST(MathParser, OneArgumentFormKeepsTheLastModeAndClearsTheFlag) {
  CRtfInfoMath scratch(true);
  CRptMathParser* parser = CRptMathParser::GetInstance();
  // Leaves the shared parser in Russian mode, which the one-argument call below then uses: 2x
  // stays one text. That call also has to reset the static flag, which the construction of scratch
  // had set.
  parser->MakeMathObj("x", scratch, true, true);
  CRtfInfoMath russian = parser->MakeMathObj("2x");
  EXPECT_FALSE(CRtfInfoMath::m_bRussiaMath);
  EXPECT_EQ(equation_test::ToSexpr(russian), "\"2x\"");
  // With the third argument false the equation keeps its earlier item, so the count becomes 2. The
  // call also switches the remembered mode back, and the next 2x is split again.
  parser->MakeMathObj("x", scratch, false, false);
  EXPECT_EQ(scratch.GetItemCount(), 2);  // appended without a reset
  EXPECT_EQ(equation_test::ToSexpr(parser->MakeMathObj("2x")), "(comb \"2\" x)");
}

TEST(MathParser, CodePage949CharactersOnlyInCodePage949) {
  // In code page 1252 each byte is a character of its own, so A5 E1, read elsewhere as alpha,
  // gives two texts. Names and signs spelled in ASCII don't depend on the code page.
  ScopedCodePage latin(1252);
  EXPECT_EQ(Parse("\xA5\xE1"), "(comb \"\xA5\" \"\xE1\")");
  EXPECT_EQ(Parse("\xA1\xBE"), "(comb \"\xA1\" \"\xBE\")");
  EXPECT_EQ(Parse("%%alpha +-"), "(comb @97 @6)");
}

// A double-byte character whose trail byte is a brace or a backslash stays
// one character and neither opens, closes nor escapes a group.
TEST(MathParser, TrailBytesAreNeverBracesOrBackslashes) {
  // Each lead byte accepts 7B, 7D and 5C as its second byte in its code page, so the three strings
  // built below are whole characters that merely contain the byte of a brace or backslash.
  const struct {
    UINT codePage;
    const char* lead;  // the lead byte that the trail bytes follow
  } pages[] = {{936, "\x81"}, {932, "\x83"}, {950, "\xA4"}};
  for (const auto& page : pages) {
    ScopedCodePage codePage(page.codePage);
    const std::string open = std::string(page.lead) + "\x7B";
    const std::string close = std::string(page.lead) + "\x7D";
    const std::string backslash = std::string(page.lead) + "\x5C";
    // Reading bytes singly would break each case differently: the closing one would end the
    // numerator's group early, and the backslash one would escape the real brace after it, so that
    // no fraction came out.
    const struct {
      std::string text;
      std::string tree;
    } cases[] = {
        {open, "\"" + open + "\""},
        {"a over " + open, "(comb (frac a / \"" + open + "\"))"},
        {"{a " + close + "} over {b}", "(comb (frac (comb a \"" + close + "\") / b))"},
        {"{" + backslash + "} over 2", "(comb (frac \"" + backslash + "\" / \"2\"))"},
        {backslash + "{x}", "(comb \"" + backslash + "\" x)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text.c_str()), c.tree) << page.codePage << " " << c.text;
  }
}

struct RtfCase {
  const char* text;
  const char* rtf;
};

TEST(MathParser, WholeEquationRtf) {
  // The part shared by all the equations, up to the line break after the default font; the three
  // braces added in the loop close the groups it opens. Each case then lists only what its items
  // write.
  const std::string head =
      "{\\mmath{\\*\\moMathPara{\\moMathParaPr\\mjc2}{\\*\\moMath\\b0\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf1\\f14\n";
  // In the sum, the first blank after \mr ends the control word and the second is the operator's
  // blank body. The last case is a double-byte character, U+AC00, whose 44032 becomes -21504 as a
  // signed 16-bit number.
  const RtfCase cases[] = {
      {"x^2", "{\\msSup{\\msSupPr{\\mctrlPr}}{\\me {\\mr\\u-10187?\\u-9115?}}{\\msup {\\mr 2}}}\n"},
      {"1 over 2", "{\\mf{\\mnum {\\mr 1}}{\\mden {\\mr 2}}}"},
      {"root 3 of 8", "{\\mrad{\\mradPr{\\mctrlPr}}{\\mdeg {\\mr 3}}{\\me {\\mr 8}}}"},
      {"sum_1^n k", "{\\mnary{\\mnaryPr{\\mchr\\u8721?}}{\\msub {\\mr 1}}{\\msup {\\mr\\u-10187?\\u-9125?}}{\\me {\\mr  }}}"
                    "{\\mr\\u-10187?\\u-9128?}"},
      {"left ( 1", "{\\md{\\mdPr{\\mbegChr(}{\\mendChr)}}{\\me {\\mr 1}}}"},
      {"right ) 1", "{\\mr 1}"},
      {"{}", ""},
      {"sup 2", "{\\msSup{\\msSupPr{\\mctrlPr}}{\\me }{\\msup {\\mr 2}}}\n"},
      {"{a\\}b}", "{\\mr\\u-10187?\\u-9138?}{\\mr \\\\}{\\mr \\}}{\\mr\\u-10187?\\u-9137?}"},
      {"{\"{\\par}\"}", "{\\mr \\{\\\\par\\}}"},
      {"\xB0\xA1", "{\\mr \\u-21504?}"},
  };
  for (const RtfCase& c : cases) {
    CRtfInfoMath math;
    CRptMathParser::GetInstance()->MakeMathObj(c.text, math, true, false);
    const std::string rtf(math.GetFormat().View());
    EXPECT_EQ(rtf, head + c.rtf + "}}}") << c.text;
    EXPECT_EQ(rpt_test::CheckRtf(rtf), "") << c.text;
  }
}

TEST(MathParser, RussianTextIsBraced) {
  // Two switches act together: the constructor sets the static flag that puts braces around text,
  // and the last argument makes the parser keep 2x in one piece.
  CRtfInfoMath math(true);
  CRptMathParser::GetInstance()->MakeMathObj("2x", math, true, true);
  EXPECT_TRUE(std::string(math.GetFormat().View()).ends_with("\n{\\mr {2x}}}}}"));
  // The flag outlives the equation that set it, so it is cleared by hand for the tests that
  // follow.
  CRtfInfoMath::m_bRussiaMath = false;
}

}  // namespace
