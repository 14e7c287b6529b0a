// The equation model: symbol texts, the RTF of every item kind and builder,
// the balance of delimiters, and the equation wrapper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "rtf/rtf_info_math.h"
#include "rtf/rtf_info_math_item.h"
#include "tests/equation/math_sexpr.h"
#include "tests/support/rtf_checker.h"

namespace {

using Item = CRtfInfoMathItem;

// Every symbol code 0 to 202 in order, as the character it shows.
constexpr const char kSymbolCharacters[] = "+−÷∕×∗±∓∘⋅∝∞=≠~!<≪>≫≤≥≅≈≡∀∁∂√∛∜∪∩∅%°℉℃∆∇∃∄∈∋←↑→↓↔∴¬∑∫∮∏∐⊓⊔⊕⊖⊗⊘⊙⋁⋀⊆⊇⊂⊃∉⊑⊒⊏⊐⋘⋙≺≻⨄⋆∵∷≐≒≓∽≈≃≅≡≍≎⋄∔′†‡αβγδεϵζηθϑικλμνξοπϖρϱσςτυφϕχψωΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ𝑎𝑏𝑐𝑑𝑒𝑓𝑔ℎ𝑖𝑗𝑘𝑙𝑚𝑛𝑜𝑝𝑞𝑟𝑠𝑡𝑢𝑣𝑤𝑥𝑦𝑧𝐴𝐵𝐶𝐷𝐸𝐹𝐺𝐻𝐼𝐽𝐾𝐿𝑀𝑁𝑂𝑃𝑄𝑅𝑆𝑇𝑈𝑉𝑊𝑋𝑌𝑍";

// Turns UTF-8 into code points so that a table position can serve as a symbol code. Neither lead
// nor continuation bytes are checked, so the text must be well-formed.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte's range gives the number of continuation bytes, and 0x3F >> extra keeps its
    // payload bits: 0x1F, 0x0F or 0x07. For U+00B0, bytes C2 B0, extra is 1, the lead leaves 2,
    // and (2 << 6) | 0x30 gives 0xB0.
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

// What a symbol item must write for a character: ASCII as itself, the
// three Windows-1252 characters as hexadecimal escapes, everything else as
// one signed \u escape per UTF-16 unit.
std::string ExpectedSymbolText(char32_t cp) {
  // The ASCII characters in the table are signs such as + and <, none of them a brace or a
  // backslash, so plain output needs no escape. None is a letter or digit either, which would run
  // into the control word \mr before it.
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  if (cp == U'\u00B0') return "\\'b0";
  if (cp == U'\u00AC') return "\\'ac";
  if (cp == U'\u2021') return "\\'87";
  std::vector<unsigned> units;
  if (cp < 0x10000) {
    units.push_back(cp);
  } else {
    // Above U+FFFF the character becomes a surrogate pair. Italic a, U+1D44E, leaves 0xD44E after
    // the subtraction: the upper bits 0x35 give 0xD835 and the lower ten bits 0x4E give 0xDC4E.
    units.push_back(0xD800 + ((cp - 0x10000) >> 10));
    units.push_back(0xDC00 + ((cp - 0x10000) & 0x3FF));
  }
  std::string out;
  for (unsigned unit : units) out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
  return out;
}

Item Text(const char* text) { return Item(CString(text)); }
// The italic small letters stand in sequence from code 151 in the table, so 'b' gives 152 and 'z'
// 176. Only 'a' to 'z' may be passed; other characters land on unrelated codes.
Item Letter(char c) { return Item(static_cast<EN_RPT_MATH>(151 + (c - 'a'))); }

// Sets the static flag for one scope. The old value is saved in the initializer list, before the
// body overwrites it, and the destructor puts it back even when a fatal assertion leaves the test
// early, so later tests don't inherit the mode.
class RussianFlag {
 public:
  explicit RussianFlag(bool on) : m_saved(CRtfInfoMath::m_bRussiaMath) { CRtfInfoMath::m_bRussiaMath = on; }
  ~RussianFlag() { CRtfInfoMath::m_bRussiaMath = m_saved; }

 private:
  bool m_saved;
};

TEST(MathSymbol, EveryCodeWritesItsCharacter) {
  const std::vector<char32_t> characters = DecodeUtf8(kSymbolCharacters);
  // Fatal on purpose: the loop below indexes the decoded characters by code and must not run past
  // a shorter table.
  ASSERT_EQ(characters.size(), 203u);
  for (int code = 0; code < 203; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(std::string(Item(static_cast<EN_RPT_MATH>(code)).GetFormat().View()),
              "{\\mr" + ExpectedSymbolText(characters[static_cast<size_t>(code)]) + "}");
  }
}

TEST(MathSymbol, CodesOutsideTheTableWriteAnEmptyRun) {
  // The nearest code on each side of 0 to 202 and one far beyond. The run's group is still
  // written, only without a character.
  for (int code : {-1, 203, 1000})
    EXPECT_STREQ(Item(static_cast<EN_RPT_MATH>(code)).GetFormat(), "{\\mr}") << code;
  // Pairs that share a character, and the italic h that has its own place.
  EXPECT_STREQ(Item(static_cast<EN_RPT_MATH>(23)).GetFormat(), Item(static_cast<EN_RPT_MATH>(86)).GetFormat());
  EXPECT_STREQ(Item(static_cast<EN_RPT_MATH>(158)).GetFormat(), "{\\mr\\u8462?}");
}

// One item with the exact RTF it must write; the name is printed when the comparison fails.
struct FormatCase {
  const char* name;
  Item item;
  const char* rtf;
};

// Formats each item by itself, with no equation around it. A lone delimiter half therefore writes
// a bare fragment, opening or closing groups that it doesn't match; the balancing done by an
// enclosing item is tested further down.
TEST(MathItem, EveryKindWritesItsGroup) {
  const Item a = Letter('a');
  const Item b = Letter('b');
  const CString ra = a.GetFormat();
  // Pins the surrogate pair of italic a first, since the fraction case spells out the same text. A
  // wrong letter code then stops the test here instead of looking like a fault of the fraction.
  ASSERT_STREQ(ra, "{\\mr\\u-10187?\\u-9138?}");
  const FormatCase cases[] = {
      {"int", Item(42), "{\\mr 42}"},
      {"double", Item(2.5), "{\\mr 2.5}"},
      {"text", Text("ab"), "{\\mr ab}"},
      {"text escapes RTF", Text("{\\par}"), "{\\mr \\{\\\\par\\}}"},
      {"fraction: first argument below", Item().SetFraction(a, b),
       "{\\mf{\\mnum {\\mr\\u-10187?\\u-9137?}}{\\mden {\\mr\\u-10187?\\u-9138?}}}"},
      {"fraction without bar", Item().SetFractionNoBar(Item(1), Item(2)),
       "{\\mf{\\mfPr{\\mtype noBar}}{\\mnum {\\mr 2}}{\\mden {\\mr 1}}}"},
      {"subscript", Item().SetSubscript(Text("x"), Item(1)), "{\\msSub{\\msSubPr{\\mctrlPr}}{\\me {\\mr x}}{\\msub {\\mr 1}}}\n"},
      {"superscript", Item().SetSuperscript(Text("x"), Item(2)), "{\\msSup{\\msSupPr{\\mctrlPr}}{\\me {\\mr x}}{\\msup {\\mr 2}}}\n"},
      {"both scripts", Item().SetSubSuperscript(Text("x"), Item(1), Item(2)),
       "{\\msSubSup{\\msSubSupPr{\\mctrlPr}}{\\me {\\mr x}}{\\msub {\\mr 1}}{\\msup {\\mr 2}}}\n"},
      {"square root", Item().SetRoot(Text("x")), "{\\mrad{\\mradPr{\\mctrlPr}{\\mdegHide on}}{\\mdeg }{\\me {\\mr x}}}"},
      {"root with degree", Item().SetRoot(Text("x"), Item(3)), "{\\mrad{\\mradPr{\\mctrlPr}}{\\mdeg {\\mr 3}}{\\me {\\mr x}}}"},
      {"function", Item().SetFuncSupSub(Text("f"), Text("x")), "{\\mfunc{\\mfName {\\mr f}}{\\me {\\mr x}}}"},
      {"function with limit", Item().SetFuncSupSub_Udr(Text("lim"), Text("n"), Text("x")),
       "{\\mfunc{\\mfName{\\mlimLow{\\me {\\mr lim}}{\\mlim {\\mr n}}}}{\\me {\\mr x}}}"},
      {"sum without limits", Item().SetFunc(RPT_MATH_FUNC_SUM, Text("x")),
       "{\\mnary{\\mnaryPr{\\mchr\\u8721?}{\\msubHide on}{\\msupHide on}}{\\msub }{\\msup }{\\me {\\mr x}}}"},
      {"integral with upper limit", Item().SetFunc_Ove(RPT_MATH_FUNC_INTEGRAL, Text("x"), Item(1)),
       "{\\mnary{\\mnaryPr{\\mchr\\u8747?}{\\msubHide on}}{\\msub }{\\msup {\\mr 1}}{\\me {\\mr x}}}"},
      {"sum with lower limit", Item().SetFunc_Udr(RPT_MATH_FUNC_SUM, Text("x"), Item(0)),
       "{\\mnary{\\mnaryPr{\\mchr\\u8721?}{\\msupHide on}}{\\msub {\\mr 0}}{\\msup }{\\me {\\mr x}}}"},
      {"integral with both limits", Item().SetFunc_OveUdr(RPT_MATH_FUNC_INTEGRAL, Text("x"), Item(0), Item(1)),
       "{\\mnary{\\mnaryPr{\\mchr\\u8747?}}{\\msub {\\mr 0}}{\\msup {\\mr 1}}{\\me {\\mr x}}}"},
      {"unknown operator", Item().SetFunc(static_cast<RPT_MATH_FUNC>(7), Text("x")),
       "{\\mnary{\\mnaryPr{\\mchr}{\\msubHide on}{\\msupHide on}}{\\msub }{\\msup }{\\me {\\mr x}}}"},
      {"dot", Item().SetDot(Text("x")), "{\\macc{\\maccPr{\\mctrlPr}{\\mchr \\u775?}}{\\me {\\mr x}}}"},
      {"double dot", Item().SetDDot(Text("x")), "{\\macc{\\maccPr{\\mctrlPr}{\\mchr \\u776?}}{\\me {\\mr x}}}"},
      {"overline", Item().SetOverline(Text("x")), "{\\macc{\\maccPr{\\mctrlPr}{\\mchr \\u773?}}{\\me {\\mr x}}}"},
      {"symbol field", Item().SetSymbol(Text("65")), "{\\field{\\*\\fldinst SYMBOL 65 \\\\f Symbol}{\\fldrslt}}"},
      {"combination", Item().SetCombination({Text("x"), Item(EN_RPT_MATH_PLUS), Item(1)}), "{\\mr x}{\\mr+}{\\mr 1}"},
      {"empty combination", Item().SetCombination({}), ""},
      {"ln", Item().SetLn(Text("x")), "{\\mfunc{\\mfName {\\mr ln}}{\\me {\\mr x}}}"},
      {"log", Item().SetLog(Text("x")), "{\\mfunc{\\mfName {\\mr log}}{\\me {\\mr x}}}"},
      {"log with base", Item().SetLog(Text("x"), Item(2)),
       "{\\mfunc{\\mfName {\\msSub{\\msSubPr{\\mctrlPr}}{\\me {\\mr log}}{\\msub {\\mr 2}}}\n}{\\me {\\mr x}}}"},
      {"hyperbolic tangent", Item().SetTan(Text("x"), false, true), "{\\mfunc{\\mfName {\\mr tanh}}{\\me {\\mr x}}}"},
      {"inverse sine", Item().SetSin(Text("x"), true, false),
       "{\\mfunc{\\mfName {\\msSup{\\msSupPr{\\mctrlPr}}{\\me {\\mr sin}}{\\msup {\\mr -1}}}\n}{\\me {\\mr x}}}"},
      {"inverse hyperbolic cotangent", Item().SetCot(Text("x"), true, true),
       "{\\mfunc{\\mfName {\\msSup{\\msSupPr{\\mctrlPr}}{\\me {\\mr coth}}{\\msup {\\mr -1}}}\n}{\\me {\\mr x}}}"},
      {"default brackets, halves", Item().SetBrace1Start(), "{\\md{\\me "},
      {"closing half", Item().SetBrace1End(), "}}"},
      {"custom brackets", Item().SetCustomBraceStart("[x", "]"),
       "{\\md{\\mdPr{\\mbegChr[}{\\mendChr]}}{\\me "},
      {"custom braces are escaped", Item().SetCustomBraceStart("{", "}"),
       "{\\md{\\mdPr{\\mbegChr\\{}{\\mendChr\\}}}{\\me "},
      {"a backslash bracket is escaped", Item().SetCustomBraceStart("\\", "|"),
       "{\\md{\\mdPr{\\mbegChr\\\\}{\\mendChr|}}{\\me "},
      {"no item", Item(), ""},
      {"symbol still holding operands", Item().SetCombination({Text("x")}).SetCharByType(EN_RPT_MATH_PLUS), ""},
  };
  for (const FormatCase& c : cases) EXPECT_STREQ(c.item.GetFormat(), c.rtf) << c.name;
}

TEST(MathItem, WrongOperandCountWritesNothing) {
  // A text item that still holds the operands of what it was before.
  Item text = Item().SetRoot(Text("x"));
  // SetStr changes the kind to text but leaves the root's operands in place. A text item takes
  // none, so the count no longer fits and GetFormat gives an empty string rather than a damaged
  // group.
  text.SetStr("y");
  EXPECT_STREQ(text.GetFormat(), "");
  // A setter resizes the operands to its kind's count, so the item is whole.
  Item fraction = Item().SetCombination({Text("a"), Text("b"), Text("c")});
  // Three operands shrink to the two of a fraction. The first argument is the denominator, so d
  // ends up in \mden and n in \mnum.
  fraction.SetFraction(Text("d"), Text("n"));
  EXPECT_EQ(fraction.GetItemCount(), 2);
  EXPECT_STREQ(fraction.GetFormat(), "{\\mf{\\mnum {\\mr n}}{\\mden {\\mr d}}}");
  // Extra operands are dropped by a setter with fewer positions.
  Item accent = Item().SetCombination({Text("x"), Text("y")});
  // The accent has a single position, so the second operand of the old combination must go; if it
  // stayed, the item would have a wrong count and write nothing.
  accent.SetDot(Text("z"));
  EXPECT_EQ(accent.GetItemCount(), 1);
}

TEST(MathItem, SettersKeepOperandsAndAcceptThemselves) {
  Item x = Text("x");
  // The argument refers to the object being changed, so the setter must take its copy of the base
  // before it overwrites the kind and operands. The tree still has the text x as the base.
  x.SetSuperscript(x, Item(2));  // base is the item itself
  EXPECT_EQ(equation_test::ToSexpr(x), "(sup \"x\" n:2)");
  // The same object is passed for two positions at once. Both must receive the superscript as it
  // was before the call, which the tree shows by repeating it whole as base and as upper script.
  x.SetSubSuperscript(x, Item(1), x);
  EXPECT_EQ(equation_test::ToSexpr(x), "(subsup (sup \"x\" n:2) n:1 (sup \"x\" n:2))");
  Item comb = Text("a");
  // The first call adds the text item to itself. It becomes a combination that holds the old text
  // once, not twice, and the chained call then appends b.
  comb.AddCombination(comb).AddCombination(Text("b"));
  EXPECT_EQ(equation_test::ToSexpr(comb), "(comb \"a\" \"b\")");
  Item copy = comb;
  comb.AddCombination(Text("c"));
  EXPECT_EQ(equation_test::ToSexpr(copy), "(comb \"a\" \"b\")");  // deep copy
  // After Initialize the item counts as invalid and holds no operands, the state in which an item
  // writes nothing.
  comb.Initialize();
  EXPECT_FALSE(comb.IsValid());
  EXPECT_EQ(comb.GetItemCount(), 0);
}

TEST(MathItem, CombinationFromAnArray) {
  const Item items[] = {Text("a"), Text("b"), Text("c")};
  // The count decides how much of the array is read: with 2 the third element is left out. A null
  // array is accepted when the count is 0.
  EXPECT_EQ(equation_test::ToSexpr(Item().SetCombination(2, items)), "(comb \"a\" \"b\")");
  EXPECT_EQ(equation_test::ToSexpr(Item().SetCombination(0, nullptr)), "(comb)");
  // Each count breaks one rule: -1 comes with a real array, so only the negative count is at
  // fault, and 1 comes with a null array, so only the pointer is.
  for (int count : {-1, 1}) {
    try {
      Item().SetCombination(count, count < 0 ? items : nullptr);
      ADD_FAILURE() << count;
    } catch (CInvalidArgException* e) {
      // The exception is thrown as a pointer, so the handler that catches it has to release it
      // with Delete.
      e->Delete();
    }
  }
  // An item without operands has no valid index, so even 0 must throw.
  try {
    (void)Item().GetItem(0);
    ADD_FAILURE();
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
}

TEST(MathItem, RussianFlagBracesTextButNotNumbers) {
  // The flag is read when the item is formatted, so it must stay set for the whole test. The
  // symbol field takes its code from a text item, hence the braces around 65 as well.
  RussianFlag russian(true);
  EXPECT_STREQ(Text("x").GetFormat(), "{\\mr {x}}");
  EXPECT_STREQ(Item(2).GetFormat(), "{\\mr 2}");
  EXPECT_STREQ(Item().SetSymbol(Text("65")).GetFormat(), "{\\field{\\*\\fldinst SYMBOL {65} \\\\f Symbol}{\\fldrslt}}");
}

// Delimiter halves never leave a group open nor close one that is not
// theirs, wherever they stand.
TEST(MathItem, DelimitersAreBalancedInEveryPosition) {
  // The opening half carries both bracket characters, because the properties that name them are
  // written before the content. The closing half needs none and only ends the groups.
  const Item open = Item().SetCustomBraceStart("[", "]");
  const Item close = Item().SetCustomBraceEnd();
  // In the nested case two halves open and one closes: the close ends the inner custom pair, and
  // the outer default pair is completed at the end of the combination. As an operand, an opening
  // half is closed within its own position and a closing half leaves that position empty.
  const struct {
    const char* name;
    Item item;
    const char* rtf;
  } cases[] = {
      {"matched pair", Item().SetCombination({open, Text("x"), close}),
       "{\\md{\\mdPr{\\mbegChr[}{\\mendChr]}}{\\me {\\mr x}}}"},
      {"open without close is closed at the end", Item().SetCombination({open, Text("x")}),
       "{\\md{\\mdPr{\\mbegChr[}{\\mendChr]}}{\\me {\\mr x}}}"},
      {"close without open is dropped", Item().SetCombination({Text("x"), close, Item().SetBrace1End()}), "{\\mr x}"},
      {"nested default and custom", Item().SetCombination({Item().SetBrace1Start(), open, Text("x"), close}),
       "{\\md{\\me {\\md{\\mdPr{\\mbegChr[}{\\mendChr]}}{\\me {\\mr x}}}}}"},
      {"open as an operand", Item().SetFraction(open, Text("x")),
       "{\\mf{\\mnum {\\mr x}}{\\mden {\\md{\\mdPr{\\mbegChr[}{\\mendChr]}}{\\me }}}}"},
      {"close as an operand", Item().SetSuperscript(close, Text("x")), "{\\msSup{\\msSupPr{\\mctrlPr}}{\\me }{\\msup {\\mr x}}}\n"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(c.item.GetFormat(), c.rtf) << c.name;
    // A second check that doesn't depend on the expected text, so a mistake in a case's own braces
    // is noticed too.
    EXPECT_EQ(rpt_test::CheckRtf(c.item.GetFormat().View()), "") << c.name;
  }
}

// The size is in half-points, so \fs18 is 9 points. The line break ends the control word \f14, so
// that what follows can't run into its number.
const char kDefaultFont[] = "\\b0\\i0\\strike0\\ul0\\nosupersub\\fs18\\cf1\\f14\n";

TEST(MathEquation, DefaultsAndParagraphSettings) {
  CRtfInfoMath math;
  EXPECT_EQ(math.GetType(), RPT_OBJ_MATH);
  EXPECT_STREQ(math.GetFont(), kDefaultFont);
  EXPECT_EQ(std::string(math.GetFormat().View()), std::string("{\\mmath{\\*\\moMathPara{\\moMathParaPr\\mjc2}{\\*\\moMath") + kDefaultFont + "}}}");
  // Only left and right have numbers of their own. The other values, among them one outside the
  // enumeration, fall back to the centred \mjc2.
  const struct {
    RPT_ALIGN_H align;
    const char* word;
  } aligns[] = {{RPT_ALIGN_H_LEFT, "\\mjc3"},   {RPT_ALIGN_H_CENTER, "\\mjc2"},     {RPT_ALIGN_H_RIGHT, "\\mjc4"},
                {RPT_ALIGN_H_JUSTIFY, "\\mjc2"}, {RPT_ALIGN_H_DISTRIBUTE, "\\mjc2"}, {static_cast<RPT_ALIGN_H>(-3), "\\mjc2"}};
  for (const auto& a : aligns) {
    math.SetAlignH(a.align);
    // The closing brace is part of the search text, so the alignment must be the last thing in its
    // group.
    EXPECT_NE(math.GetFormat().Find(CString("{\\moMathParaPr") + a.word + "}"), -1) << a.align;
  }
  math.SetLineFeed(true).AddItem(Text("x")).AddItem(Item(EN_RPT_MATH_PLUS));
  // The line feed adds \par after the last closing brace, outside the equation's groups, while the
  // items follow directly after the line break that ends the font text.
  EXPECT_TRUE(std::string(math.GetFormat().View()).ends_with("\n{\\mr x}{\\mr+}}}}\\par"));
  TRPT_FONTSTYLE style;
  style.bBold = true;
  style.nSize = 12;
  math.SetFont(style);
  // 12 points are written as 24 half-points. With this style the text has no \f number, unlike the
  // default font.
  EXPECT_STREQ(math.GetFont(), "\\b\\i0\\strike0\\ul0\\nosupersub\\fs24\\cf1\n");
  math.Initialize();
  EXPECT_EQ(math.GetItemCount(), 0);
  EXPECT_STREQ(math.GetFont(), kDefaultFont);
}

TEST(MathEquation, ConstructionSetsTheProcessFlagAndCopiesLeaveIt) {
  // The constructors below write the static flag, so this guard gives the test a known start and
  // restores the former value at its end.
  RussianFlag restore(false);
  CRtfInfoMath russian(true);
  EXPECT_TRUE(CRtfInfoMath::m_bRussiaMath);
  russian.AddItem(Text("x"));
  // Copying takes the items but must not act like a plain construction, which would set the flag
  // to false.
  CRtfInfoMath copy(russian);
  EXPECT_TRUE(CRtfInfoMath::m_bRussiaMath);
  EXPECT_EQ(copy.GetItemCount(), 1);
  CRtfInfoMath plain;
  EXPECT_FALSE(CRtfInfoMath::m_bRussiaMath);
  // The source was built with true, yet assigning it leaves the flag at false: the mode follows
  // the latest construction, not the object that is copied.
  plain = russian;
  EXPECT_FALSE(CRtfInfoMath::m_bRussiaMath);
  EXPECT_EQ(plain.GetItemCount(), 1);
}

TEST(MathEquation, TopLevelDelimitersAreBalanced) {
  CRtfInfoMath math;
  // The leading close has nothing to end and is dropped. The open half is completed before the
  // equation's own groups end, so six braces follow x: one for its run, two for the delimiter and
  // three for the equation.
  math.AddItem(Item().SetBrace1End()).AddItem(Item().SetBrace1Start()).AddItem(Text("x"));
  EXPECT_EQ(rpt_test::CheckRtf(math.GetFormat().View()), "");
  EXPECT_TRUE(std::string(math.GetFormat().View()).ends_with("\n{\\md{\\me {\\mr x}}}}}}"));
}

}  // namespace
