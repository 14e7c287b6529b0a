/*
 * Holds an equation as a tree of items, where the kind of an item decides which of its texts,
 * symbol code, function and child items count, and writes the tree as Office-math RTF. Setters
 * change an item in place; those with operands copy them into fixed slots through SetOperands.
 * Rendering starts in AppendRtf, which switches on the kind and either fills a pattern through
 * AppendPattern and AppendOperand or hands a list to AppendSequence. Brace markers are items of
 * their own, so the code that walks a list or an operand keeps them balanced.
 */
#include "rtf/rtf_info_math_item.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "platform/code_page.h"
#include "platform/exceptions.h"
#include "rtf/rtf_info_math.h"

namespace {

// RTF text of the symbols 0 to 96.  Three of them are Windows-1252 escapes,
// the readers' fallback for those characters; the rest are Unicode escapes.
constexpr const char* kOperatorSymbols[] = {
R"(+)", R"(\u8722?)", R"(\u247?)", R"(\u8725?)", R"(\u215?)", R"(\u8727?)", R"(\u177?)", R"(\u8723?)", 
R"(\u8728?)", R"(\u8901?)", R"(\u8733?)", R"(\u8734?)", R"(=)", R"(\u8800?)", R"(~)", R"(!)", 
R"(<)", R"(\u8810?)", R"(>)", R"(\u8811?)", R"(\u8804?)", R"(\u8805?)", R"(\u8773?)", R"(\u8776?)", 
R"(\u8801?)", R"(\u8704?)", R"(\u8705?)", R"(\u8706?)", R"(\u8730?)", R"(\u8731?)", R"(\u8732?)", R"(\u8746?)", 
R"(\u8745?)", R"(\u8709?)", R"(%)", R"(\'b0)", R"(\u8457?)", R"(\u8451?)", R"(\u8710?)", R"(\u8711?)", 
R"(\u8707?)", R"(\u8708?)", R"(\u8712?)", R"(\u8715?)", R"(\u8592?)", R"(\u8593?)", R"(\u8594?)", R"(\u8595?)", 
R"(\u8596?)", R"(\u8756?)", R"(\'ac)", R"(\u8721?)", R"(\u8747?)", R"(\u8750?)", R"(\u8719?)", R"(\u8720?)", 
R"(\u8851?)", R"(\u8852?)", R"(\u8853?)", R"(\u8854?)", R"(\u8855?)", R"(\u8856?)", R"(\u8857?)", R"(\u8897?)", 
R"(\u8896?)", R"(\u8838?)", R"(\u8839?)", R"(\u8834?)", R"(\u8835?)", R"(\u8713?)", R"(\u8849?)", R"(\u8850?)", 
R"(\u8847?)", R"(\u8848?)", R"(\u8920?)", R"(\u8921?)", R"(\u8826?)", R"(\u8827?)", R"(\u10756?)", R"(\u8902?)", 
R"(\u8757?)", R"(\u8759?)", R"(\u8784?)", R"(\u8786?)", R"(\u8787?)", R"(\u8765?)", R"(\u8776?)", R"(\u8771?)", 
R"(\u8773?)", R"(\u8801?)", R"(\u8781?)", R"(\u8782?)", R"(\u8900?)", R"(\u8724?)", R"(\u8242?)", R"(\u8224?)", 
R"(\'87)", };
constexpr int kOperatorSymbolCount = sizeof kOperatorSymbols / sizeof kOperatorSymbols[0];
// The table has to end at code 96: GetSPCharByType sends every code from the table's size on to
// LetterCodePoint, which counts its first letters from 97.
static_assert(kOperatorSymbolCount == 97);

// Code points of the small Greek letters 97 to 126 (with the variant forms
// of epsilon, theta, pi, rho, sigma and phi in the order the codes use).
constexpr int kSmallGreek[] = {945, 946, 947, 948, 949, 1013, 950, 951, 952, 977,
                               953, 954, 955, 956, 957, 958,  959, 960, 982, 961,
                               1009, 963, 962, 964, 965, 966, 981, 967, 968, 969};
// Codes 97 to 126 index this table directly, so a missing entry would make code 126 read past its
// end.
static_assert(sizeof kSmallGreek / sizeof kSmallGreek[0] == 30);

// The code point a symbol code 97 to 202 stands for.
char32_t LetterCodePoint(int code) {
  if (code < 127) return static_cast<char32_t>(kSmallGreek[code - 97]);
  if (code < 151) {
    const int offset = code - 127;  // capital Greek, no U+03A2
    // The gap after capital rho is stepped over: code 143 has offset 16 and gives 929, code 144
    // has offset 17 and gives 931.
    return static_cast<char32_t>(offset < 17 ? 913 + offset : 914 + offset);
  }
  // This test must stay ahead of the range below, which would turn 158 into U+1D455, a code point
  // with no character assigned.
  if (code == 158) return U'\u210E';  // the italic h has its own place
  // Codes 151 to 176 are the italic small letters a to z, and 177 to 202 the italic capitals, so
  // 177 gives U+1D434.
  if (code < 177) return static_cast<char32_t>(0x1D44E + (code - 151));
  return static_cast<char32_t>(0x1D434 + (code - 177));
}

// One RTF Unicode escape per UTF-16 unit, the unit as a signed 16-bit number.
void AppendUnicodeEscapes(CString& out, char32_t codePoint) {
  auto append = [&out](unsigned unit) { out.AppendFormat("\\u%d?", static_cast<int>(static_cast<int16_t>(unit))); };
  if (codePoint < 0x10000) {
    append(codePoint);
    return;
  }
  const char32_t v = codePoint - 0x10000;
  append(0xD800 + (v >> 10));
  append(0xDC00 + (v & 0x3FF));
}

// Text as RTF content: braces and backslashes are escaped so that a text
// can neither open nor close a group nor start a control word, and
// characters beyond ASCII become Unicode escapes, so the equation reads the
// same whatever code page the reader assumes.  NUL bytes have no place in
// RTF and are left out.
CString EscapeText(const CString& text) {
  CString out;
  out.Preallocate(text.GetLength() + 8);
  std::string bytes(text.View());
  std::erase(bytes, '\0');
  // Pure ASCII needs no conversion from the code page and is only escaped, so a{b becomes a\{b.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    for (char c : bytes) {
      if (c == '{' || c == '}' || c == '\\') out += '\\';
      out += c;
    }
    return out;
  }
  // Escapes are made per UTF-16 unit, so a character outside the 16-bit range gives two of them,
  // as in AppendUnicodeEscapes.
  for (char16_t unit : rpt::AnsiToUtf16(bytes)) {
    if (unit >= 0x80) {
      out.AppendFormat("\\u%d?", static_cast<int>(static_cast<int16_t>(unit)));
      continue;
    }
    const char c = static_cast<char>(unit);
    if (c == '{' || c == '}' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// A text as a math run; the blank ends the control word.
CString MathRun(const CString& rtfText) { return "{\\mr " + rtfText + "}"; }

// The first character of `text` (a whole double-byte character), escaped.
CString FirstCharacterEscaped(const CString& text) {
  if (text.IsEmpty()) return CString();
  const size_t size = rpt::CharSizeAt(text.View(), 0);
  // The character is cut off before escaping; cutting afterwards would leave only the backslash of
  // an escaped brace.
  return EscapeText(text.Left(static_cast<int>(size)));
}

// Both opening kinds leave two groups open and both closing kinds write the same two braces, so
// either closing kind can end either opening kind.
bool IsOpening(int kind) { return kind == RPT_MATH_BRACE_START || kind == RPT_MATH_CUSTOM_BRACE_START; }
bool IsClosing(int kind) { return kind == RPT_MATH_BRACE_END || kind == RPT_MATH_CUSTOM_BRACE_END; }

}  // namespace

CRtfInfoMathItem::CRtfInfoMathItem()
    : m_nKind(RPT_MATH_NONE), m_nChar(EN_RPT_MATH_PLUS), m_nFunc(RPT_MATH_FUNC_SUM) {}
// These constructors delegate first because the setters write only the kind and the field that
// belongs to it.
CRtfInfoMathItem::CRtfInfoMathItem(const CString& text) : CRtfInfoMathItem() { SetStr(text); }
CRtfInfoMathItem::CRtfInfoMathItem(int number) : CRtfInfoMathItem() { SetNumber(number); }
CRtfInfoMathItem::CRtfInfoMathItem(double number) : CRtfInfoMathItem() { SetNumber(number); }
CRtfInfoMathItem::CRtfInfoMathItem(EN_RPT_MATH symbol) : CRtfInfoMathItem() { SetCharByType(symbol); }
CRtfInfoMathItem::CRtfInfoMathItem(const CRtfInfoMathItem& other) = default;
CRtfInfoMathItem& CRtfInfoMathItem::operator=(const CRtfInfoMathItem& other) {
  if (this != &other) {
    // Copy first: `other` may be one of this item's own operands.
    CRtfInfoMathItem copy(other);
    m_nKind = copy.m_nKind;
    m_strText = std::move(copy.m_strText);
    m_strText2 = std::move(copy.m_strText2);
    m_nChar = copy.m_nChar;
    m_nFunc = copy.m_nFunc;
    m_arrItem = std::move(copy.m_arrItem);
  }
  return *this;
}
// A moved-from item keeps its kind but loses its operands, so AppendRtf writes nothing for it if
// its kind needs some.
CRtfInfoMathItem::CRtfInfoMathItem(CRtfInfoMathItem&& other) noexcept = default;
CRtfInfoMathItem& CRtfInfoMathItem::operator=(CRtfInfoMathItem&& other) noexcept {
  if (this != &other) {
    // Move out first: `other` may be one of this item's own operands.
    CRtfInfoMathItem taken(std::move(other));
    m_nKind = taken.m_nKind;
    m_strText = std::move(taken.m_strText);
    m_strText2 = std::move(taken.m_strText2);
    m_nChar = taken.m_nChar;
    m_nFunc = taken.m_nFunc;
    m_arrItem = std::move(taken.m_arrItem);
  }
  return *this;
}
CRtfInfoMathItem::~CRtfInfoMathItem() = default;

// The second text, the symbol and the function keep their old values. Rendering reads them only
// for kinds whose setters write them, so they cannot show up in later output.
CRtfInfoMathItem& CRtfInfoMathItem::Initialize() {
  m_nKind = RPT_MATH_NONE;
  m_strText.Empty();
  m_arrItem.clear();
  return *this;
}

bool CRtfInfoMathItem::IsValid() const { return m_nKind != RPT_MATH_NONE; }

int CRtfInfoMathItem::GetKind() const { return m_nKind; }
const CString& CRtfInfoMathItem::GetText() const { return m_strText; }
const CString& CRtfInfoMathItem::GetText2() const { return m_strText2; }
EN_RPT_MATH CRtfInfoMathItem::GetChar() const { return m_nChar; }
RPT_MATH_FUNC CRtfInfoMathItem::GetFunc() const { return m_nFunc; }
int CRtfInfoMathItem::GetItemCount() const { return static_cast<int>(m_arrItem.size()); }
// The reference points into this item's own list and may dangle once a setter changes that list.
const CRtfInfoMathItem& CRtfInfoMathItem::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) AfxThrowInvalidArgException();
  return m_arrItem[static_cast<size_t>(index)];
}

// Gives the number of slots a kind has, not of operands in use: a subscript has three although
// slot 2 is unused, so base, lower and upper part sit at 0, 1 and 2 in all script kinds. A new
// kind with operands needs its count here and the same count in its setter, or AppendRtf writes
// nothing for it.
int CRtfInfoMathItem::OperandCount(int kind) {
  switch (kind) {
    case RPT_MATH_FRACTION:
    case RPT_MATH_FRACTION_NO_BAR:
    case RPT_MATH_SQUARE_ROOT:
    case RPT_MATH_ROOT:
      return 2;
    case RPT_MATH_SUBSCRIPT:
    case RPT_MATH_SUPERSCRIPT:
    case RPT_MATH_SUB_SUPERSCRIPT:
    case RPT_MATH_FUNCTION:
    case RPT_MATH_FUNCTION_LIMIT:
    case RPT_MATH_NARY:
    case RPT_MATH_NARY_UPPER:
    case RPT_MATH_NARY_LOWER:
    case RPT_MATH_NARY_BOTH:
      return 3;
    case RPT_MATH_DOT:
    case RPT_MATH_DDOT:
    case RPT_MATH_OVERLINE:
    case RPT_MATH_SYMBOL_FIELD:
      return 1;
    // Combinations land here too, but their length is free and AppendRtf exempts them from the
    // check.
    default:
      return 0;
  }
}

// Puts each operand into its slot and sets the kind. All operands are copied before this item
// changes, because one of them may be this item or a child of it: calling SetRoot on an item with
// itself as the radicand puts its old value under the root.
CRtfInfoMathItem& CRtfInfoMathItem::SetOperands(
    int kind, int count, std::initializer_list<std::pair<int, const CRtfInfoMathItem*>> operands) {
  std::vector<std::pair<int, CRtfInfoMathItem>> copies;
  copies.reserve(operands.size());
  for (const auto& [position, item] : operands) copies.emplace_back(position, *item);
  m_nKind = kind;
  // Slots the caller does not name keep what they held before. The patterns of those kinds do not
  // read them, so a user of GetItem has to go by the kind to know which slots count.
  m_arrItem.resize(static_cast<size_t>(count));
  for (auto& [position, item] : copies) m_arrItem[static_cast<size_t>(position)] = std::move(item);
  return *this;
}

CRtfInfoMathItem& CRtfInfoMathItem::SetNumber(const int& number) {
  m_nKind = RPT_MATH_NUMBER;
  m_strText.Format("%d", number);
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetNumber(const double& number) {
  m_nKind = RPT_MATH_NUMBER;
  // Six significant digits are kept and large values turn to exponent form: 1234567.0 becomes
  // 1.23457e+06.
  m_strText.Format("%g", number);
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetStr(const CString& text) {
  m_nKind = RPT_MATH_TEXT;
  // The text is kept raw and escaped only when it is rendered, so GetText returns what was set.
  m_strText = text;
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetCharByType(EN_RPT_MATH symbol) {
  m_nKind = RPT_MATH_SYMBOL;
  m_nChar = symbol;
  return *this;
}

// Marks a place in a sequence and holds no content: the items between this marker and the closing
// one become the bracketed part.
CRtfInfoMathItem& CRtfInfoMathItem::SetBrace1Start() {
  m_nKind = RPT_MATH_BRACE_START;
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetBrace1End() {
  m_nKind = RPT_MATH_BRACE_END;
  return *this;
}
// Only the first character of each string is used, and it is stored already escaped, unlike the
// text of SetStr, because AppendRtf inserts it as it stands. The closing character is needed here
// already, since the RTF names both in the properties at the start of the group; the end marker
// just closes that group.
CRtfInfoMathItem& CRtfInfoMathItem::SetCustomBraceStart(const CString& opening, const CString& closing) {
  m_nKind = RPT_MATH_CUSTOM_BRACE_START;
  m_strText = FirstCharacterEscaped(opening);
  m_strText2 = FirstCharacterEscaped(closing);
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetCustomBraceEnd() {
  m_nKind = RPT_MATH_CUSTOM_BRACE_END;
  return *this;
}

// The lower part comes first, both as parameter and as slot, while the RTF wants the numerator
// first, so the pattern reads slot 1 and then slot 0. With lower 2 and upper 1 the result is
// {\mf{\mnum {\mr 1}}{\mden {\mr 2}}}.
CRtfInfoMathItem& CRtfInfoMathItem::SetFraction(const CRtfInfoMathItem& lower, const CRtfInfoMathItem& upper) {
  return SetOperands(RPT_MATH_FRACTION, 2, {{0, &lower}, {1, &upper}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetFractionNoBar(const CRtfInfoMathItem& lower,
                                                     const CRtfInfoMathItem& upper) {
  return SetOperands(RPT_MATH_FRACTION_NO_BAR, 2, {{0, &lower}, {1, &upper}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetSubscript(const CRtfInfoMathItem& base, const CRtfInfoMathItem& sub) {
  return SetOperands(RPT_MATH_SUBSCRIPT, 3, {{0, &base}, {1, &sub}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetSuperscript(const CRtfInfoMathItem& base, const CRtfInfoMathItem& sup) {
  // The upper part goes to slot 2 even without a lower one, matching the layout of
  // SetSubSuperscript.
  return SetOperands(RPT_MATH_SUPERSCRIPT, 3, {{0, &base}, {2, &sup}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetSubSuperscript(const CRtfInfoMathItem& base, const CRtfInfoMathItem& sub,
                                                      const CRtfInfoMathItem& sup) {
  return SetOperands(RPT_MATH_SUB_SUPERSCRIPT, 3, {{0, &base}, {1, &sub}, {2, &sup}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetRoot(const CRtfInfoMathItem& radicand) {
  return SetOperands(RPT_MATH_SQUARE_ROOT, 2, {{0, &radicand}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetRoot(const CRtfInfoMathItem& radicand, const CRtfInfoMathItem& degree) {
  return SetOperands(RPT_MATH_ROOT, 2, {{0, &radicand}, {1, &degree}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetFuncSupSub(const CRtfInfoMathItem& name, const CRtfInfoMathItem& argument) {
  // Slot 1 is left for the limit that SetFuncSupSub_Udr puts under the name.
  return SetOperands(RPT_MATH_FUNCTION, 3, {{0, &name}, {2, &argument}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetFuncSupSub_Udr(const CRtfInfoMathItem& name, const CRtfInfoMathItem& limit,
                                                      const CRtfInfoMathItem& argument) {
  return SetOperands(RPT_MATH_FUNCTION_LIMIT, 3, {{0, &name}, {1, &limit}, {2, &argument}});
}
// In the four setters of this family the operand takes slot 0, the lower limit slot 1 and the
// upper limit slot 2. The kind records which limits were given, and AppendNary relies on it rather
// than on the slots.
CRtfInfoMathItem& CRtfInfoMathItem::SetFunc(RPT_MATH_FUNC func, const CRtfInfoMathItem& operand) {
  SetOperands(RPT_MATH_NARY, 3, {{0, &operand}});
  m_nFunc = func;
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetFunc_Ove(RPT_MATH_FUNC func, const CRtfInfoMathItem& operand,
                                                const CRtfInfoMathItem& upper) {
  SetOperands(RPT_MATH_NARY_UPPER, 3, {{0, &operand}, {2, &upper}});
  m_nFunc = func;
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetFunc_Udr(RPT_MATH_FUNC func, const CRtfInfoMathItem& operand,
                                                const CRtfInfoMathItem& lower) {
  SetOperands(RPT_MATH_NARY_LOWER, 3, {{0, &operand}, {1, &lower}});
  m_nFunc = func;
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetFunc_OveUdr(RPT_MATH_FUNC func, const CRtfInfoMathItem& operand,
                                                   const CRtfInfoMathItem& lower, const CRtfInfoMathItem& upper) {
  SetOperands(RPT_MATH_NARY_BOTH, 3, {{0, &operand}, {1, &lower}, {2, &upper}});
  m_nFunc = func;
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetDot(const CRtfInfoMathItem& item) {
  return SetOperands(RPT_MATH_DOT, 1, {{0, &item}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetDDot(const CRtfInfoMathItem& item) {
  return SetOperands(RPT_MATH_DDOT, 1, {{0, &item}});
}
CRtfInfoMathItem& CRtfInfoMathItem::SetOverline(const CRtfInfoMathItem& item) {
  return SetOperands(RPT_MATH_OVERLINE, 1, {{0, &item}});
}
// The operand supplies the character code of a SYMBOL field, so it should be a plain number or
// text: 97 gives the instruction SYMBOL 97 \\f Symbol.
CRtfInfoMathItem& CRtfInfoMathItem::SetSymbol(const CRtfInfoMathItem& item) {
  return SetOperands(RPT_MATH_SYMBOL_FIELD, 1, {{0, &item}});
}

CRtfInfoMathItem& CRtfInfoMathItem::SetCombination(int count, const CRtfInfoMathItem* items) {
  // A count of 0 is valid even with a null pointer and gives an empty combination. The check comes
  // before any change, so a throw leaves the item as it was.
  if (count < 0 || (count > 0 && items == nullptr)) AfxThrowInvalidArgException();
  // Copied before the old list is replaced, as `items` may point into that list.
  std::vector<CRtfInfoMathItem> copies(items, items + count);
  m_nKind = RPT_MATH_COMBINATION;
  m_arrItem = std::move(copies);
  return *this;
}
CRtfInfoMathItem& CRtfInfoMathItem::SetCombination(std::initializer_list<CRtfInfoMathItem> items) {
  std::vector<CRtfInfoMathItem> copies(items);
  m_nKind = RPT_MATH_COMBINATION;
  m_arrItem = std::move(copies);
  return *this;
}
// Appends to a combination. An item of any other kind is first turned into an empty one, and its
// former content is dropped rather than kept as the first member.
CRtfInfoMathItem& CRtfInfoMathItem::AddCombination(const CRtfInfoMathItem& item) {
  // The copy must come before the clear below, which would destroy `item` if it is one of this
  // item's own children.
  CRtfInfoMathItem copy(item);
  if (m_nKind != RPT_MATH_COMBINATION) {
    m_nKind = RPT_MATH_COMBINATION;
    m_arrItem.clear();
  }
  m_arrItem.push_back(std::move(copy));
  return *this;
}

CRtfInfoMathItem& CRtfInfoMathItem::SetLn(const CRtfInfoMathItem& argument) {
  return SetFuncSupSub(CRtfInfoMathItem(CString("ln")), argument);
}
CRtfInfoMathItem& CRtfInfoMathItem::SetLog(const CRtfInfoMathItem& argument) {
  return SetFuncSupSub(CRtfInfoMathItem(CString("log")), argument);
}
// The base becomes a subscript of the name, and that whole item is then used as the function's
// name; note that the argument comes before the base.
CRtfInfoMathItem& CRtfInfoMathItem::SetLog(const CRtfInfoMathItem& argument, const CRtfInfoMathItem& base) {
  CRtfInfoMathItem name;
  name.SetSubscript(CRtfInfoMathItem(CString("log")), base);
  return SetFuncSupSub(name, argument);
}

CRtfInfoMathItem& CRtfInfoMathItem::SetTrigonometric(const char* name, const CRtfInfoMathItem& argument,
                                                     bool inverse, bool hyperbolic) {
  CString text(name);
  // The h is added before the exponent is built, so it belongs to the base: sin with both flags
  // becomes sinh raised to -1.
  if (hyperbolic) text += 'h';
  CRtfInfoMathItem nameItem(text);
  if (inverse) nameItem.SetSuperscript(CRtfInfoMathItem(text), CRtfInfoMathItem(-1));
  return SetFuncSupSub(nameItem, argument);
}
CRtfInfoMathItem& CRtfInfoMathItem::SetSin(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic) {
  return SetTrigonometric("sin", argument, inverse, hyperbolic);
}
CRtfInfoMathItem& CRtfInfoMathItem::SetCos(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic) {
  return SetTrigonometric("cos", argument, inverse, hyperbolic);
}
CRtfInfoMathItem& CRtfInfoMathItem::SetTan(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic) {
  return SetTrigonometric("tan", argument, inverse, hyperbolic);
}
CRtfInfoMathItem& CRtfInfoMathItem::SetSec(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic) {
  return SetTrigonometric("sec", argument, inverse, hyperbolic);
}
CRtfInfoMathItem& CRtfInfoMathItem::SetCsc(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic) {
  return SetTrigonometric("csc", argument, inverse, hyperbolic);
}
CRtfInfoMathItem& CRtfInfoMathItem::SetCot(const CRtfInfoMathItem& argument, bool inverse, bool hyperbolic) {
  return SetTrigonometric("cot", argument, inverse, hyperbolic);
}

bool CRtfInfoMathItem::GetSPCharByType(EN_RPT_MATH symbol, CString& out) const {
  const int code = static_cast<int>(symbol);
  if (code < 0 || code > EN_RPT_MATH_LAST) return false;
  if (code < kOperatorSymbolCount) {
    out = kOperatorSymbols[code];
    return true;
  }
  out.Empty();
  AppendUnicodeEscapes(out, LetterCodePoint(code));
  return true;
}

void CRtfInfoMathItem::AppendSequence(CString& out, const std::vector<CRtfInfoMathItem>& items) {
  AppendSequence(out, items, false);
}

void CRtfInfoMathItem::AppendSequence(CString& out, const std::vector<CRtfInfoMathItem>& items, bool bareText) {
  // Number of opening markers of this list still waiting for their end. A nested combination runs
  // its own count, so a marker inside it cannot pair with one outside.
  int open = 0;
  for (const CRtfInfoMathItem& item : items) {
    if (IsClosing(item.m_nKind)) {
      // A closing marker without an opening one is skipped; its two braces would end groups that
      // belong to the surrounding equation.
      if (open == 0) continue;
      --open;
    } else if (IsOpening(item.m_nKind)) {
      ++open;
    }
    item.AppendRtf(out, bareText);
  }
  // Openings left without an end are closed here. For start, x, start, y, end the count finishes
  // at 1 and one pair of braces is added.
  for (; open > 0; --open) out += "}}";
}

// An operand stands alone, so a marker used as one has no partner: a closing marker writes nothing
// and an opening marker is closed at once, giving an empty bracket. The index must lie within the
// list, which the length check in AppendRtf ensures.
void CRtfInfoMathItem::AppendOperand(CString& out, int index, bool bareText) const {
  const CRtfInfoMathItem& operand = m_arrItem[static_cast<size_t>(index)];
  if (IsClosing(operand.m_nKind)) return;
  operand.AppendRtf(out, bareText);
  if (IsOpening(operand.m_nKind)) out += "}}";
}

// Copies the pattern to `out` and renders an operand at each %s, in the order of the slot numbers
// in `operands`. A negative number, or a list shorter than the pattern has places, leaves the
// place empty. Operand text is never searched, so a %s inside it stays as it is.
void CRtfInfoMathItem::AppendPattern(CString& out, const char* pattern, std::initializer_list<int> operands,
                                     bool bareText) const {
  const std::string_view text(pattern);
  const int* operand = operands.begin();
  size_t from = 0;
  for (size_t at = text.find("%s"); at != std::string_view::npos; at = text.find("%s", from)) {
    out.Append(pattern + from, static_cast<int>(at - from));
    if (operand != operands.end() && *operand >= 0) AppendOperand(out, *operand, bareText);
    if (operand != operands.end()) ++operand;
    from = at + 2;
  }
  out += pattern + from;
}

// Writes a sum or integral with its limits. A limit the kind lacks is hidden in the properties,
// yet its group is still written, empty: with only a lower limit the slots are 1, -1 and 0. The
// group opened by the first call is closed by the last brace of the pattern.
void CRtfInfoMathItem::AppendNary(CString& out) const {
  const char* op = m_nFunc == RPT_MATH_FUNC_SUM ? "\\u8721?" : m_nFunc == RPT_MATH_FUNC_INTEGRAL ? "\\u8747?" : "";
  const bool hasLower = m_nKind == RPT_MATH_NARY_LOWER || m_nKind == RPT_MATH_NARY_BOTH;
  const bool hasUpper = m_nKind == RPT_MATH_NARY_UPPER || m_nKind == RPT_MATH_NARY_BOTH;
  out.AppendFormat("{\\mnary{\\mnaryPr{\\mchr%s}%s%s}", op, hasLower ? "" : "{\\msubHide on}",
                   hasUpper ? "" : "{\\msupHide on}");
  AppendPattern(out, "{\\msub %s}{\\msup %s}{\\me %s}}", {hasLower ? 1 : -1, hasUpper ? 2 : -1, 0});
}

// Renders this item alone and does not pair markers: an opening marker comes out with its two
// groups open. Lists with markers belong in a combination or in AppendSequence.
CString CRtfInfoMathItem::GetFormat() const {
  CString out;
  AppendRtf(out, false);
  return out;
}

// Appends to the caller's string all the way down the tree, so most nested items need no string of
// their own. With `bareText`, numbers and texts come without their math run; combinations pass the
// flag on to their members.
void CRtfInfoMathItem::AppendRtf(CString& out, bool bareText) const {
  // Besides skipping items whose list does not fit their kind, this check keeps the fixed slot
  // numbers used below within the list.
  if (GetItemCount() != OperandCount(m_nKind) && m_nKind != RPT_MATH_COMBINATION) return;
  switch (m_nKind) {
    case RPT_MATH_NUMBER:
      out += bareText ? EscapeText(m_strText) : MathRun(EscapeText(m_strText));
      return;
    case RPT_MATH_TEXT: {
      CString text = EscapeText(m_strText);
      // Added after escaping, so these braces form a real group around the text instead of showing
      // as characters.
      if (CRtfInfoMath::m_bRussiaMath) text = "{" + text + "}";
      out += bareText ? text : MathRun(text);
      return;
    }
    case RPT_MATH_SYMBOL: {
      CString symbol;
      GetSPCharByType(m_nChar, symbol);
      // No blank follows \mr, which works because every symbol starts with a backslash or a sign
      // that ends a control word. A table entry starting with a letter, digit or hyphen would be
      // read as part of the word.
      out += "{\\mr" + symbol + "}";
      return;
    }
    case RPT_MATH_BRACE_START:
      out += "{\\md{\\me ";
      return;
    case RPT_MATH_BRACE_END:
    case RPT_MATH_CUSTOM_BRACE_END:
      out += "}}";
      return;
    case RPT_MATH_CUSTOM_BRACE_START:
      out.AppendFormat("{\\md{\\mdPr{\\mbegChr%s}{\\mendChr%s}}{\\me ", m_strText, m_strText2);
      return;
    case RPT_MATH_FRACTION:
      AppendPattern(out, "{\\mf{\\mnum %s}{\\mden %s}}", {1, 0});
      return;
    case RPT_MATH_FRACTION_NO_BAR:
      AppendPattern(out, "{\\mf{\\mfPr{\\mtype noBar}}{\\mnum %s}{\\mden %s}}", {1, 0});
      return;
    case RPT_MATH_SUBSCRIPT:
      // The line feed is not content; RTF readers skip it.
      AppendPattern(out, "{\\msSub{\\msSubPr{\\mctrlPr}}{\\me %s}{\\msub %s}}\n", {0, 1});
      return;
    case RPT_MATH_SUPERSCRIPT:
      AppendPattern(out, "{\\msSup{\\msSupPr{\\mctrlPr}}{\\me %s}{\\msup %s}}\n", {0, 2});
      return;
    case RPT_MATH_SUB_SUPERSCRIPT:
      AppendPattern(out, "{\\msSubSup{\\msSubSupPr{\\mctrlPr}}{\\me %s}{\\msub %s}{\\msup %s}}\n", {0, 1, 2});
      return;
    case RPT_MATH_SQUARE_ROOT:
      // The degree group is still written, but empty and marked hidden; SetRoot with one operand
      // fills only the radicand.
      AppendPattern(out, "{\\mrad{\\mradPr{\\mctrlPr}{\\mdegHide on}}{\\mdeg }{\\me %s}}", {0});
      return;
    case RPT_MATH_ROOT:
      AppendPattern(out, "{\\mrad{\\mradPr{\\mctrlPr}}{\\mdeg %s}{\\me %s}}", {1, 0});
      return;
    case RPT_MATH_FUNCTION:
      AppendPattern(out, "{\\mfunc{\\mfName %s}{\\me %s}}", {0, 2});
      return;
    case RPT_MATH_FUNCTION_LIMIT:
      // The limit is set below the name inside \mfName, so name and limit together act as the
      // function's name.
      AppendPattern(out, "{\\mfunc{\\mfName{\\mlimLow{\\me %s}{\\mlim %s}}}{\\me %s}}", {0, 1, 2});
      return;
    case RPT_MATH_NARY:
    case RPT_MATH_NARY_UPPER:
    case RPT_MATH_NARY_LOWER:
    case RPT_MATH_NARY_BOTH:
      AppendNary(out);
      return;
    case RPT_MATH_COMBINATION:
      AppendSequence(out, m_arrItem, bareText);
      return;
    case RPT_MATH_DOT:
      // The three accent kinds differ only in the combining character: 775 is a dot above, 776 two
      // dots and 773 an overline.
      AppendPattern(out, "{\\macc{\\maccPr{\\mctrlPr}{\\mchr \\u775?}}{\\me %s}}", {0});
      return;
    case RPT_MATH_DDOT:
      AppendPattern(out, "{\\macc{\\maccPr{\\mctrlPr}{\\mchr \\u776?}}{\\me %s}}", {0});
      return;
    case RPT_MATH_OVERLINE:
      AppendPattern(out, "{\\macc{\\maccPr{\\mctrlPr}{\\mchr \\u773?}}{\\me %s}}", {0});
      return;
    // The doubled backslash in the RTF stands for one literal backslash, so the switch \f reaches
    // the field instruction as text instead of acting as a control word.
    case RPT_MATH_SYMBOL_FIELD:
      // The field instruction takes the character code as plain text.
      AppendPattern(out, "{\\field{\\*\\fldinst SYMBOL %s \\\\f Symbol}{\\fldrslt}}", {0}, true);
      return;
    default:
      return;
  }
}
