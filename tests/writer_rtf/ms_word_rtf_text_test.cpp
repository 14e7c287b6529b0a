// The RTF writer's text road: script markup into font markup, the equation
// road, the fixed script writers, titles and breaks.  Each case compares
// the writer's body with what the generator makes of the expected markup.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "rtf/doc_generator.h"
#include "tests/platform/scoped_code_page.h"
#include "tests/support/rtf_checker.h"
#include "writers/ms_word_rtf.h"

namespace {

// Gives the expected body by running the font markup through a new generator. Tests built on it
// check how the writer translates host text into markup; the bytes themselves are pinned down in
// EquationBytes.
std::string Parsed(const char* markup, bool field = false) {
  CDocGenerator generator;
  CString out;
  generator.AddTextParser(markup, out, false, field);
  return out.GetString();
}

// Font markup runs, fields among them, written in turn by one generator.
std::string Runs(std::initializer_list<std::pair<const char*, bool>> runs) {
  // One generator for all the runs, so what it remembers from one run acts on the next, as it does
  // inside a writer.
  CDocGenerator generator;
  std::string all;
  for (const auto& [markup, field] : runs) {
    CString out;
    generator.AddTextParser(markup, out, false, field);
    all += out.GetString();
  }
  return all;
}

// The expected body for text that takes the equation road: the script goes straight to the
// generator, left-aligned.
std::string Equation(const char* script) {
  CDocGenerator generator;
  CString out;
  generator.AddEquation(script, out, RPT_ALIGN_H_LEFT, false);
  return out.GetString();
}

// Runs one operation on a new writer and returns the unsaved body. Returning std::string copies
// the characters before the writer is destroyed.
std::string Written(void (*write)(CWordBase&)) {
  CMSWordRTF writer(0, 0);
  write(writer);
  return writer.GetBody().GetString();
}

// The host text given to the writer, and the font markup it should be turned into before the
// generator sees it.
struct TextCase {
  const char* input;
  const char* markup;
};

TEST(WriterText, ScriptMarkupBecomesFontMarkup) {
  // Sub(2,x) becomes "2#_x#": the first argument stays on the line and the second goes inside the
  // script markup. Nesting works from the same rule, so Sub(x,Sup(2,3)) gives "x#_2#^3##". With a
  // single argument the two differ: Sub(a) stays as typed, while Sup(a) becomes "a" with an empty
  // script. A percent sign is doubled.
  const TextCase cases[] = {
      {"H Sub(2,x) O", "H 2#_x# O"},
      {"Sub(-1234)", "Sub(-1234)"},
      {"Sup(a)", "a#^#"},
      {"A Sub(x,Sup(2,3))", "A x#_2#^3##"},
      {"Sub1(v,0) Sup1(t,2) Sub2(a,b) Sup2(c,d)", "#iv##_0# #it##^2# a#_b# c#^d#"},
      {"Sym(176)C", "#y176#C"},
      {"Sub(a) b Sup(c)", "Sub(a) b c#^#"},
      {"50% off", "50%% off"},
      // Host braces and backslashes stay characters.
      {"a{b}\\c", "a\\{b\\}\\\\c"},
      {"Sub({x},\\)", "\\{x\\}#_\\\\#"},
  };
  for (const TextCase& c : cases) {
    CMSWordRTF writer(0, 0);
    writer.WriteText(c.input);
    EXPECT_EQ(Parsed(c.markup), writer.GetBody().GetString()) << c.input;
    EXPECT_EQ("", rpt_test::CheckRtf(writer.GetBody().GetString())) << c.input;
  }
}

TEST(WriterText, FieldAndEquationRoads) {
  // A field starts at "EQ " when no letter or digit stands right before it. "x EQ \\F(1,2)" gives
  // the body run "x " and a field run in which "EQ " is gone, the switch is in lower case and its
  // backslash is escaped. One "$" anywhere sends the whole text to the equation road, after its
  // scripts are converted: Sup(a$,b) arrives there as "a$#^b#".
  const struct {
    const char* input;
    std::string expected;
  } cases[] = {
      // Text around a field stays body text; the field ends after the
      // argument list of its last switch.
      {"x EQ \\F(1,2)", Runs({{"x ", false}, {"\\\\f(1,2)", true}})},
      {"Result: EQ \\F(1,2) done", Runs({{"Result: ", false}, {"\\\\f(1,2)", true}, {" done", false}})},
      {"EQ \\F(1,2) \\R(3) = x EQ a", Runs({{"\\\\f(1,2) \\\\r(3)", true}, {" = x ", false}, {"a", true}})},
      {"EQ \\R(3,x) {", Runs({{"\\\\r(3,x)", true}, {" \\{", false}})},
      {"EQ a\\", Parsed("a\\\\", true)},
      // "EQ " inside a word opens no field.
      {"$a LEQ b$", Equation("$a LEQ b$")},
      {"$x SUBSETEQ y GEQ z DOTEQ w SIMEQ v$", Equation("$x SUBSETEQ y GEQ z DOTEQ w SIMEQ v$")},
      {"1EQ 2", Parsed("1EQ 2")},
      {"(EQ \\F(1,2))", Runs({{"(", false}, {"\\\\f(1,2)", true}, {")", false}})},
      {"a$b", Equation("a$b")},
      {"Sup(a$,b)", Equation("a$#^b#")},
  };
  for (const auto& c : cases) {
    CMSWordRTF writer(0, 0);
    writer.WriteString(c.input);
    EXPECT_EQ(c.expected, writer.GetBody().GetString()) << c.input;
    EXPECT_EQ("", rpt_test::CheckRtf(writer.GetBody().GetString())) << c.input;
  }
  CMSWordRTF writer(0, 0);
  writer.WriteEquation(CString("x over y$"));
  EXPECT_EQ(Equation("x over y$"), writer.GetBody().GetString());
}

// Equations through the writer, byte for byte: a doubled percent sign stays
// in one math run (the file writes it as one "%"), and keywords ending in
// "EQ" are keywords, not fields.
TEST(WriterText, EquationBytes) {
  // This opening leaves three groups open, \mmath, \moMathPara and \moMath. That is why each
  // equation body ends in four braces: one for its last run and three for these.
  const std::string open =
      "{\\mmath{\\*\\moMathPara{\\moMathParaPr\\mjc3}{\\*\\moMath\\b0\\i0\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f14\n";
  const struct {
    const char* input;
    std::string body;
  } cases[] = {
      {"$50% of x$", open + "{\\mr 5}{\\mr 0}{\\mr %%}{\\mr\\u-10187?\\u-9124?}{\\mr\\u-10187?\\u-9133?}"
                            "{\\mr\\u-10187?\\u-9115?}}}}"},
      {"$a LEQ b$", open + "{\\mr\\u-10187?\\u-9138?}{\\mr\\u8804?}{\\mr\\u-10187?\\u-9137?}}}}"},
      {"$x SUBSETEQ y$", open + "{\\mr\\u-10187?\\u-9115?}{\\mr\\u8838?}{\\mr\\u-10187?\\u-9114?}}}}"},
      {"$\"50%\"$", open + "{\\mr 50%%}}}}"},
      {"\"50%\"", "\\b0\\i0\\strike0\\ul0\\nosupersub\\fs20\\cf1\\f12 \"50%%\"\n"},
  };
  for (const auto& c : cases) {
    CMSWordRTF writer(0, 0);
    writer.WriteEquation(c.input);
    EXPECT_EQ(c.body, writer.GetBody().GetString()) << c.input;
  }
}

// Under code page 936 a character whose trail byte is "{", "}" or "\\"
// stays one character on the text, field, cell and equation roads.
TEST(WriterText, CodePage936TrailBytes) {
  ScopedCodePage chinese(936);
  for (const char* character : {"\x81\x7B", "\x81\x7D", "\x81\x5C"}) {
    const std::string ch = character;
    const std::u16string unit = rpt::AnsiToUtf16(ch);
    // Makes sure the converter takes the two bytes as one character; otherwise the checks below
    // would look for the wrong escape.
    ASSERT_EQ(1u, unit.size());
    const std::string escape = "\\u" + std::to_string(static_cast<int>(static_cast<int16_t>(unit[0])));
    // The character stands in plain text, inside and after a field, in an equation and in a script
    // argument, where a trail byte read alone could open or close a group or start a switch.
    for (const std::string& text : {"a" + ch + "b", "EQ \\F(" + ch + ",2) " + ch, "$" + ch + " over 2$", "Sub(" + ch + ",x)"}) {
      CMSWordRTF writer(0, 0);
      writer.WriteText(text.c_str());
      float widths[] = {30};
      writer.MakeTableExKR(1, 1, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
      // With the table open the same text goes into a cell, so one body covers both roads.
      writer.WriteText(text.c_str());
      writer.AddTable();
      const std::string body = writer.GetBody().GetString();
      EXPECT_EQ("", rpt_test::CheckRtf(body)) << text;
      EXPECT_NE(std::string::npos, body.find(escape)) << text << "\n" << body;
      // No U+FFFD for a character cut in two.
      EXPECT_EQ(std::string::npos, body.find("\\u-3 ")) << text << "\n" << body;
      // U+FFFD is 65533, which as a signed 16-bit number is -3. The escape may be followed by a
      // space or by the "?" fallback, so both forms are ruled out.
      EXPECT_EQ(std::string::npos, body.find("\\u-3?")) << text << "\n" << body;
    }
  }
}

TEST(WriterText, FixedScriptWriters) {
  // A number is taken as a symbol code and a string as text: 178 becomes "y178", "b" stays "b".
  // When a part needs two font codes, a 2 comes first, as in "#2_y178#". The writers ending in 1
  // also make the first part italic with "i"; those ending in 2 give the same markup as the plain
  // ones.
  const struct {
    void (*write)(CWordBase&);
    const char* markup;
  } cases[] = {
      {[](CWordBase& w) { w.WriteSubScript(1L, 2L); }, "#y1##2_y2#"},
      {[](CWordBase& w) { w.WriteSubScript(1L, "b"); }, "#y1##_b#"},
      {[](CWordBase& w) { w.WriteSubScript("x", 178L); }, "x#2_y178#"},
      {[](CWordBase& w) { w.WriteSubScript("a", "b"); }, "a#_b#"},
      {[](CWordBase& w) { w.WriteSubScript1(1L, 2L); }, "#2iy1##2_y2#"},
      {[](CWordBase& w) { w.WriteSubScript1(1L, "b"); }, "#2iy1##_b#"},
      {[](CWordBase& w) { w.WriteSubScript1("a", 2L); }, "#ia##2_y2#"},
      {[](CWordBase& w) { w.WriteSubScript1("a", "b"); }, "#ia##_b#"},
      {[](CWordBase& w) { w.WriteSuperScript(1L, 2L); }, "#y1##2^y2#"},
      {[](CWordBase& w) { w.WriteSuperScript(1L, "b"); }, "#y1##^b#"},
      {[](CWordBase& w) { w.WriteSuperScript("x", 178L); }, "x#2^y178#"},
      {[](CWordBase& w) { w.WriteSuperScript("a", "b"); }, "a#^b#"},
      {[](CWordBase& w) { w.WriteSuperScript1(1L, 2L); }, "#2iy1##2^y2#"},
      {[](CWordBase& w) { w.WriteSuperScript1(1L, "b"); }, "#2iy1##^b#"},
      {[](CWordBase& w) { w.WriteSuperScript1("a", 2L); }, "#ia##2^y2#"},
      {[](CWordBase& w) { w.WriteSuperScript1("a", "b"); }, "#ia##^b#"},
      {[](CWordBase& w) { w.WriteSubScript2(1L, 2L); }, "#y1##2_y2#"},
      {[](CWordBase& w) { w.WriteSubScript2("a", "b"); }, "a#_b#"},
      {[](CWordBase& w) { w.WriteSuperScript2("x", 3L); }, "x#2^y3#"},
      {[](CWordBase& w) { w.WriteSuperScript2(1L, "b"); }, "#y1##^b#"},
      {[](CWordBase& w) { w.WriteSubScript("{", "}"); }, "\\{#_\\}#"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parsed(c.markup), Written(c.write)) << c.markup;
}

TEST(WriterText, TitlesPlainTextAndBreaks) {
  {
    CDocGenerator generator;
    CString expected;
    // The two parts of a section title are joined without a separator and written at size 14.
    generator.AddTextParserWithSize("Part One", 14, expected, true, false);
    EXPECT_EQ(expected.GetString(), Written([](CWordBase& w) { w.WriteSectionTitle("Part ", "One"); }));
  }
  // The index counts from 0 and the printed number from 1, so 0 gives "1." after a tab.
  EXPECT_EQ(Parsed("\t1. Scope"), Written([](CWordBase& w) { w.WriteSubTitle(0, "Scope"); }));
  {
    CDocGenerator generator;
    CString expected;
    // SetText takes the text as plain: braces are escaped, but it goes to AddText and not to the
    // markup parser.
    generator.AddText("a\\{b\\}", expected, true, false);
    EXPECT_EQ(expected.GetString(), Written([](CWordBase& w) { w.SetText("a{b}"); }));
  }
  // Types 2 to 5 all give a section break, 6 and 9 to 11 a line break, 7 a page and 8 a column.
  // Numbers outside 2 to 11 add nothing to the body.
  const struct {
    long type;
    const char* fragment;
  } breaks[] = {
      {2, "{\\sect}\n"},  {3, "{\\sect}\n"},       {4, "{\\sect}\n"},  {5, "{\\sect}\n"},
      {6, "{\\line}\n"},  {9, "{\\line}\n"},       {10, "{\\line}\n"}, {11, "{\\line}\n"},
      {7, "{\\page \\par}\n"}, {8, "{\\column}\n"}, {0, ""},            {12, ""},
      {-1, ""},
  };
  for (const auto& b : breaks) {
    CMSWordRTF writer(0, 0);
    writer.InsertBreak(b.type);
    EXPECT_EQ(b.fragment, std::string(writer.GetBody().GetString())) << b.type;
  }
  EXPECT_EQ("{\\page \\par}\n", Written([](CWordBase& w) { w.PageBreak(); }));
}

// Markup nested deep in the arguments costs no more than flat markup, and
// the innermost construct is converted like the outermost.
TEST(WriterText, DeeplyNestedMarkupIsConvertedInLinearTime) {
  // The input has 20000 * 7 + 1 = 140001 characters. A converter that scanned the rest again at
  // each level would take over a billion steps, which the five-second limit is meant to catch.
  const int depth = 20000;
  std::string input, markup;
  // The comma operator lets one loop build the input and the expected markup side by side. At
  // depth 2 they are "Sup(a,Sup(a,x))" and "a#^a#^x##".
  for (int i = 0; i < depth; ++i) input += "Sup(a,", markup += "a#^";
  input += "x", markup += "x";
  for (int i = 0; i < depth; ++i) input += ")", markup += "#";
  CMSWordRTF writer(0, 0);
  const auto start = std::chrono::steady_clock::now();
  writer.WriteText(input.c_str());
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  EXPECT_EQ(Parsed(markup.c_str()), writer.GetBody().GetString());
}

TEST(WriterText, EmptyTextStillAsksForAFragment) {
  // Compared with what the generator makes of empty markup and not with an empty string, so the
  // writer must still call it.
  EXPECT_EQ(Parsed(""), Written([](CWordBase& w) { w.WriteString(""); }));
}

}  // namespace

namespace {

// Host text of any shape, markup included, gives a well-formed document
// through every text operation, inside and outside a table.
TEST(WriterText, RandomTextKeepsTheDocumentWellFormed) {
  // A fixed seed, and "%" in place of a library distribution: the standard defines the generator's
  // sequence, so each run tries the same 600 texts.
  std::mt19937 random(7);
  // Mostly fragments of markup: openings without their ends, lone commas, braces and backslashes,
  // so that the joined text is usually unbalanced.
  const char* atoms[] = {"Sub(", "Sup(", "Sym(", "Sub1(", "Sup2(", "EQ ", "\\F(", "(", ")", ",", "\\", "{", "}",
                         "#", "#b", "^", "_", "$", "%", "a", " ", "\xB0\xA1", "\\,", "\n", "\t"};
  for (int round = 0; round < 600; ++round) {
    std::string text;
    // 0 to 23 atoms, so the empty text can come up too.
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text += atoms[random() % (sizeof(atoms) / sizeof(atoms[0]))];
    CMSWordRTF writer(0, 0);
    writer.WriteText(text.c_str());
    writer.SetText(text.c_str());
    writer.WriteSectionTitle(text.c_str(), "");
    writer.WriteSubScript(text.c_str(), text.c_str());
    float widths[] = {30, 30};
    writer.MakeTableExKR(1, 2, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
    // Goes into the open table's current cell, while the next call names its cell.
    writer.WriteString(text.c_str());
    writer.WriteCell(1, 2, text.c_str());
    writer.AddTable();
    // Prints the text so that a failing round can be repeated on its own.
    EXPECT_EQ("", rpt_test::CheckRtf(writer.GetBody().GetString())) << "text: " << text;
  }
}

}  // namespace
