/*
 * Rewrites the characters of a Word EQ field as formula text for LibreOffice Math, in one forward
 * pass by recursive descent. Sequence gathers pieces up to the end of an argument; it hands plain
 * characters to Atom and backslash switches to Command, which calls Sequence again for its own
 * arguments. Build then turns a switch and its arguments into Math text, and Joined folds a list
 * of pieces into one string, attaching scripts to what precedes them. The read position is the
 * state they share, and nesting that is too deep ends the pass with an OfficeFailure. The Symbol
 * font lookup stands apart from the reader.
 */
#include "office/eq_field_formula.h"

#include <algorithm>
#include <cstddef>

#include "office/office_object.h"

namespace rpt::office {

namespace {

// The Adobe Symbol encoding from 0x20 to 0xFF; 0 where the font has no
// character.
constexpr char16_t kSymbolFont[224] = {
    // 0x20
    u' ', u'!', u'\u2200', u'#', u'\u2203', u'%', u'&', u'\u220B', u'(', u')', u'\u2217', u'+', u',', u'\u2212', u'.',
    u'/',
    // 0x30
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    // 0x40
    u'\u2245', u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393', u'\u0397', u'\u0399',
    u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D', u'\u039F',
    // 0x50
    u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5', u'\u03C2', u'\u03A9', u'\u039E', u'\u03A8',
    u'\u0396', u'[', u'\u2234', u']', u'\u22A5', u'_',
    // 0x60
    u'\u203E', u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3', u'\u03B7', u'\u03B9',
    u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD', u'\u03BF',
    // 0x70
    u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5', u'\u03D6', u'\u03C9', u'\u03BE', u'\u03C8',
    u'\u03B6', u'{', u'|', u'}', u'\u223C', 0,
    // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    u'\u20AC', u'\u03D2', u'\u2032', u'\u2264', u'\u2044', u'\u221E', u'\u0192', u'\u2663', u'\u2666', u'\u2665',
    u'\u2660', u'\u2194', u'\u2190', u'\u2191', u'\u2192', u'\u2193',
    // 0xB0
    u'\u00B0', u'\u00B1', u'\u2033', u'\u2265', u'\u00D7', u'\u221D', u'\u2202', u'\u2022', u'\u00F7', u'\u2260',
    u'\u2261', u'\u2248', u'\u2026', u'\u23D0', u'\u23AF', u'\u21B5',
    // 0xC0
    u'\u2135', u'\u2111', u'\u211C', u'\u2118', u'\u2297', u'\u2295', u'\u2205', u'\u2229', u'\u222A', u'\u2283',
    u'\u2287', u'\u2284', u'\u2282', u'\u2286', u'\u2208', u'\u2209',
    // 0xD0
    u'\u2220', u'\u2207', u'\u00AE', u'\u00A9', u'\u2122', u'\u220F', u'\u221A', u'\u22C5', u'\u00AC', u'\u2227',
    u'\u2228', u'\u21D4', u'\u21D0', u'\u21D1', u'\u21D2', u'\u21D3',
    // 0xE0
    u'\u25CA', u'\u2329', u'\u00AE', u'\u00A9', u'\u2122', u'\u2211', u'\u239B', u'\u239C', u'\u239D', u'\u23A1',
    u'\u23A2', u'\u23A3', u'\u23A7', u'\u23A8', u'\u23A9', u'\u23AA',
    // 0xF0
    0, u'\u232A', u'\u222B', u'\u2320', u'\u23AE', u'\u2321', u'\u239E', u'\u239F', u'\u23A0', u'\u23A4', u'\u23A5',
    u'\u23A6', u'\u23AB', u'\u23AC', u'\u23AD', 0,
};

// Word stops reading an equation nested deeper than this.
constexpr int kMaxNesting = 64;

// A converted piece of a sequence: Math text and the script it is set in.
struct Piece {
  std::u16string math;
  // Same values as EqCharacter: -1 subscript, 0 neither, 1 superscript. It stays beside the text
  // until Joined, because the base it attaches to is known only there.
  int script = 0;
};

using Pieces = std::vector<Piece>;

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Letters of other alphabets (Greek, Cyrillic, CJK ...) read as letters;
// Unicode's punctuation, arrows, operators and private characters do not.
bool IsLetter(char16_t c) {
  if (IsAsciiLetter(c)) return true;
  // The multiplication and division signs sit among the accented Latin letters, so they are
  // excluded by hand.
  if (c < 0x00C0 || c == 0x00D7 || c == 0x00F7) return false;
  if (c >= 0x2000 && c < 0x3000) return false;
  // Surrogates (U+D800 to U+DFFF) lie below this range and count as letters, which keeps both
  // halves of a pair in one run when they share a script.
  if (c >= 0xE000 && c < 0xF900) return false;
  // Full-width digits start at U+FF10 and so pass as letters; IsDigit takes ASCII digits only.
  if (c >= 0xFE30 && c < 0xFF10) return false;
  return true;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == 0x00A0 || c == u'\r' || c == u'\n'; }

// A text as a Math string literal (shown upright, never read as a command).
std::u16string Quoted(const std::u16string& text) {
  std::u16string out = u"\"";
  for (char16_t c : text) {
    // An unescaped quote in the text would end the literal early and leave the rest to be read as
    // Math commands.
    if (c == u'"' || c == u'\\') out += u'\\';
    out += c;
  }
  return out + u"\"";
}

// Math's names of the bracket characters Word's \b switch takes.
std::u16string Bracket(char16_t c, bool left) {
  // The side decides the shape, not the character: a closing parenthesis given for the left side
  // still yields an opening one. Any other character, including the 0 read at the end of the code,
  // gives "none", so that left and right always have a partner.
  switch (c) {
    case u'(': case u')': return left ? u"(" : u")";
    case u'[': case u']': return left ? u"[" : u"]";
    case u'{': case u'}': return left ? u"lbrace" : u"rbrace";
    case u'<': case u'>': return left ? u"langle" : u"rangle";
    case u'|': return left ? u"lline" : u"rline";
    default: return u"none";
  }
}

char16_t ClosingOf(char16_t c) {
  switch (c) {
    case u'(': return u')';
    case u'[': return u']';
    case u'{': return u'}';
    case u'<': return u'>';
    default: return c;
  }
}

// The switches of one EQ command: its name ("f", "s") and its options.
struct Switch {
  std::u16string name;
  std::vector<std::u16string> options;
  // Round brackets are what the b switch shows when no bracket option is given.
  std::u16string leftBracket = u"(";
  std::u16string rightBracket = u")";
  bool bothBrackets = false;
  int columns = 1;
  std::u16string integral = u"int";
  int script = 0;  // \s\up is 1, \s\do is -1
};

class EqReader {
 public:
  // Only a reference is kept, so the vector must outlive the reader. The position never moves
  // back, so one reader serves for one formula.
  explicit EqReader(const std::vector<EqCharacter>& code) : m_code(code) {}

  std::u16string Formula() {
    SkipBlanks();
    // The leading EQ is dropped only as a whole word: "EQ\f(1,2)" loses it, while "eqx" is kept as
    // text.
    if (Remaining() >= 2 && Lower(m_position) == u'e' && Lower(m_position + 1) == u'q' &&
        (Remaining() == 2 || !IsAsciiLetter(m_code[m_position + 2].character)))
      m_position += 2;
    std::u16string formula;
    // Text after a stray closing parenthesis still belongs to the code.
    while (m_position < m_code.size()) {
      const std::u16string part = Joined(Sequence(false, 0));
      formula += formula.empty() || part.empty() ? part : u" " + part;
      if (m_position < m_code.size()) {
        // The parenthesis is quoted because a bare one would have no partner in Math. "a)b"
        // becomes a ")" b.
        formula += formula.empty() ? u"\")\"" : u" \")\"";
        ++m_position;
      }
    }
    return formula.empty() ? u"{}" : formula;
  }

 private:
  size_t Remaining() const { return m_code.size() - m_position; }
  // Returns 0 past the end, so callers can look ahead without a bounds check of their own.
  char16_t At(size_t index) const { return index < m_code.size() ? m_code[index].character : 0; }
  char16_t Lower(size_t index) const {
    const char16_t c = At(index);
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  }
  void SkipBlanks() {
    while (m_position < m_code.size() && IsBlank(m_code[m_position].character)) ++m_position;
  }

  // Pieces up to a "," or ")" of this level (left for the caller) or the
  // end; inside an argument list (`inArguments`) both end it.
  Pieces Sequence(bool inArguments, int depth) {
    // Formula starts at depth 0 and each argument list adds 1, so 64 nested lists pass and the
    // 65th throws. This also bounds the recursion.
    if (depth > kMaxNesting) throw OfficeFailure{"the equation is nested too deeply"};
    Pieces pieces;
    // Counts plain parentheses open inside this level. In "\f((1,2),3)" the first comma is met at
    // count 1 and stays text; the second, at count 0, ends the first argument "(1,2)".
    int parentheses = 0;
    while (m_position < m_code.size()) {
      const EqCharacter& here = m_code[m_position];
      const char16_t c = here.character;
      if (c == u')' && parentheses == 0) break;
      if (c == u',' && parentheses == 0 && inArguments) break;
      if (c == u'\\') {
        const char16_t next = At(m_position + 1);
        // An escaped symbol is literal text: "\," does not end an argument and "\(" does not
        // change the count.
        if (next != 0 && !IsAsciiLetter(next)) {
          pieces.push_back({Quoted(std::u16string(1, next)), here.script});
          m_position += 2;
          continue;
        }
        // A backslash with nothing after it is dropped; stepping over it keeps the loop moving.
        if (next == 0) {
          ++m_position;
          continue;
        }
        pieces.push_back(Command(depth));
        continue;
      }
      if (c == u'(') ++parentheses;
      if (c == u')') --parentheses;
      // Blanks only separate pieces; Joined writes its own spaces between them.
      if (IsBlank(c)) {
        ++m_position;
        continue;
      }
      pieces.push_back(Atom());
    }
    return pieces;
  }

  // A run of letters, a number or one other character, in one script.
  Piece Atom() {
    const EqCharacter first = m_code[m_position];
    // A change of script also ends the run, so an x followed by a subscript 2 gives two pieces.
    auto same = [&](bool (*kind)(char16_t)) {
      size_t end = m_position;
      while (end < m_code.size() && kind(m_code[end].character) && m_code[end].script == first.script) ++end;
      return end;
    };
    std::u16string text;
    size_t end = m_position + 1;
    if (IsLetter(first.character))
      end = same(IsLetter);
    else if (IsDigit(first.character))
      end = same([](char16_t c) { return IsDigit(c) || c == u'.'; });
    for (size_t i = m_position; i < end; ++i) text += m_code[i].character;
    m_position = end;
    // Longer letter runs are quoted because Math would take words such as "over" or "sqrt" as
    // commands. Single letters stay bare and are set as variables.
    const bool plain = (text.size() == 1 && IsLetter(text[0])) || IsDigit(text[0]) || text == u"+" ||
                       text == u"-" || text == u"=";
    return {plain ? text : Quoted(text), first.script};
  }

  std::u16string Name() {
    std::u16string name;
    while (IsAsciiLetter(At(m_position))) name += Lower(m_position++);
    return name;
  }

  // One backslash command: its switch, its options, its argument list.
  Piece Command(int depth) {
    // Steps over the backslash; Sequence has already checked that an ASCII letter follows, so the
    // name is not empty.
    ++m_position;
    Switch command;
    command.name = Name();
    ReadOptions(command);
    SkipBlanks();
    std::vector<Pieces> arguments;
    if (At(m_position) == u'(') {
      ++m_position;
      for (;;) {
        // An empty list "()" therefore yields one empty argument, not none. Sequence stops at a
        // comma, a closing parenthesis or the end of the code, and only the comma continues the
        // list.
        arguments.push_back(Sequence(true, depth + 1));
        if (At(m_position) == u',') {
          ++m_position;
          continue;
        }
        if (At(m_position) == u')') ++m_position;
        break;
      }
    }
    return Build(command, arguments);
  }

  // Options follow the switch: "\up 5", "\lc\[", "\co3", "\su".
  void ReadOptions(Switch& command) {
    for (;;) {
      SkipBlanks();
      if (At(m_position) != u'\\' || !IsAsciiLetter(At(m_position + 1))) return;
      ++m_position;
      const std::u16string option = Name();
      if (option == u"lc" || option == u"rc" || option == u"bc" || option == u"fc" || option == u"vc") {
        // The backslash before the bracket is optional, so "\bc\[" and "\bc[" read alike.
        if (At(m_position) == u'\\') ++m_position;
        const char16_t bracket = At(m_position);
        if (bracket != 0) ++m_position;
        if (option == u"lc") command.leftBracket = Bracket(bracket, true);
        if (option == u"rc") command.rightBracket = Bracket(bracket, false);
        if (option == u"bc") {
          command.leftBracket = Bracket(bracket, true);
          command.rightBracket = Bracket(ClosingOf(bracket), false);
        }
        continue;
      }
      int number = 0;
      bool digits = false;
      SkipBlanks();
      // Stopping once the number reaches 1000 keeps it from overflowing; the next loop skips the
      // digits left. "12345" is read as 1234 and the 5 is passed over.
      while (IsDigit(At(m_position)) && number < 1000) {
        number = number * 10 + (At(m_position++) - u'0');
        digits = true;
      }
      while (IsDigit(At(m_position))) ++m_position;
      // Only the direction is kept; the distance after "up" or "do" is read and dropped.
      if (option == u"up") command.script = 1;
      if (option == u"do") command.script = -1;
      // At least 1, since Matrix divides by a width taken from this number.
      if (option == u"co" && digits) command.columns = std::max(1, number);
      if (option == u"su") command.integral = u"sum";
      if (option == u"pr") command.integral = u"prod";
      command.options.push_back(option);
    }
  }

  static std::u16string Group(const std::u16string& math) { return u"{" + math + u"}"; }

  // Pieces folded into Math: sub- and superscript runs become scripts of
  // what stands before them.
  static std::u16string Joined(const Pieces& pieces) {
    std::u16string out;
    size_t i = 0;
    while (i < pieces.size()) {
      if (pieces[i].script == 0) {
        if (!out.empty()) out += u' ';
        out += pieces[i].math;
        ++i;
        continue;
      }
      const int script = pieces[i].script;
      std::u16string run;
      // Neighbours in the same script share one group: x with subscripts i and 1 becomes x_{i 1}.
      // A run in the other script then follows on the same base.
      while (i < pieces.size() && pieces[i].script == script) {
        run += run.empty() ? pieces[i].math : u" " + pieces[i].math;
        ++i;
      }
      // A script needs a base in Math, so one that opens the sequence hangs on an empty string.
      if (out.empty()) out = u"\"\"";
      out += (script < 0 ? u"_" : u"^") + Group(run);
    }
    return out;
  }

  static bool AllInScript(const Pieces& pieces, int script) {
    // all_of is true for an empty list, so without this test an empty argument would pass as a
    // script.
    return !pieces.empty() &&
           std::all_of(pieces.begin(), pieces.end(), [script](const Piece& p) { return p.script == script; });
  }

  static std::u16string Argument(const std::vector<Pieces>& arguments, size_t index) {
    return index < arguments.size() ? Joined(arguments[index]) : std::u16string();
  }

  static std::u16string Stack(const std::vector<Pieces>& arguments, const char16_t* separator) {
    std::u16string out;
    // The braces keep each argument whole beside the separator, and an empty argument still holds
    // its place as {}.
    for (size_t i = 0; i < arguments.size(); ++i) out += (i ? separator : u"") + Group(Joined(arguments[i]));
    return out;
  }

  static Piece Build(const Switch& command, const std::vector<Pieces>& arguments) {
    const std::u16string& name = command.name;
    // Missing arguments read as empty text, so "\f(1)" gives {1} over {}.
    const std::u16string first = Argument(arguments, 0);
    const std::u16string second = Argument(arguments, 1);
    if (name == u"f") return {Group(first) + u" over " + Group(second)};
    if (name == u"r") {
      // "\r(x)" gives sqrt{x}, "\r(3,x)" gives nroot{3}{x}, and an empty degree as in "\r(,x)"
      // falls back to sqrt{x}.
      if (arguments.size() < 2) return {u"sqrt" + Group(first)};
      return {first.empty() ? u"sqrt" + Group(second) : u"nroot" + Group(first) + Group(second)};
    }
    if (name == u"s") {
      if (arguments.size() > 1) return {u"stack{" + Stack(arguments, u" # ") + u"}"};
      if (command.script == 0) return {Group(first)};
      return {first.empty() ? u"{}" : first, command.script};
    }
    if (name == u"o") {
      // A subscript over a superscript on an empty base: both scripts at
      // one place, as Word shows them.
      if (arguments.size() == 2 && AllInScript(arguments[0], -1) && AllInScript(arguments[1], 1))
        return {u"\"\"_" + Group(Joined(Unscripted(arguments[0]))) + u"^" + Group(Joined(Unscripted(arguments[1])))};
      if (arguments.size() == 2 && AllInScript(arguments[0], 1) && AllInScript(arguments[1], -1))
        return {u"\"\"_" + Group(Joined(Unscripted(arguments[1]))) + u"^" + Group(Joined(Unscripted(arguments[0])))};
      if (arguments.size() < 2) return {Group(first)};
      return {u"stack{" + Stack(arguments, u" # ") + u"}"};
    }
    if (name == u"b") return {u"left " + command.leftBracket + u" " + first + u" right " + command.rightBracket};
    if (name == u"a") return {Matrix(arguments, command.columns)};
    if (name == u"l") return {Stack(arguments, u" \",\" ")};
    if (name == u"i") {
      // Limits are written only when present: "\i\su(i=1,n,x)" gives sum from{i = 1} to{n} {x}.
      std::u16string out = command.integral;
      if (!first.empty()) out += u" from" + Group(first);
      if (!second.empty()) out += u" to" + Group(second);
      return {out + u" " + Group(Argument(arguments, 2))};
    }
    if (name == u"x") return {Group(first)};
    if (name == u"d") return {u"{}"};
    // A switch Word does not know: its name as text, its arguments after.
    std::u16string out = Quoted(u"\\" + name);
    if (!arguments.empty()) out += u" left ( " + Stack(arguments, u" \",\" ") + u" right )";
    return {out};
  }

  // Works on its own copy, so the arguments held by Build stay unchanged.
  static Pieces Unscripted(Pieces pieces) {
    for (Piece& piece : pieces) piece.script = 0;
    return pieces;
  }

  static std::u16string Matrix(const std::vector<Pieces>& arguments, int columns) {
    if (arguments.empty()) return u"{}";
    if (columns == 1) return u"stack{" + Stack(arguments, u" # ") + u"}";
    // No wider than the arguments given: three arguments with "\co5" make one row of three.
    const size_t width = static_cast<size_t>(std::min<int>(columns, static_cast<int>(arguments.size())));
    std::u16string out = u"matrix{";
    // Rounds up: five arguments in two columns give (5 + 1) / 2 = 3 rows.
    const size_t rows = (arguments.size() + width - 1) / width;
    for (size_t row = 0; row < rows; ++row) {
      if (row) out += u" ## ";
      for (size_t column = 0; column < width; ++column) {
        if (column) out += u" # ";
        // Cells past the last argument come out as {}, so that all rows have the same length.
        out += Group(Argument(arguments, row * width + column));
      }
    }
    return out + u"}";
  }

  const std::vector<EqCharacter>& m_code;
  size_t m_position = 0;
};

}  // namespace

std::u16string EqFieldToMathFormula(const std::vector<EqCharacter>& code) { return EqReader(code).Formula(); }

char16_t SymbolFontToUnicode(char16_t code) {
  // Moves the private-use copy onto the font's own codes: U+F061 becomes 0x61, which the table
  // maps to alpha, U+03B1.
  const char16_t inFont = code >= 0xF020 && code <= 0xF0FF ? static_cast<char16_t>(code - 0xF000) : code;
  if (inFont < 0x20 || inFont > 0xFF) return code;
  const char16_t mapped = kSymbolFont[inFont - 0x20];
  // A code without an entry is returned as it came in, not shifted: U+F07F stays U+F07F.
  return mapped != 0 ? mapped : code;
}

}  // namespace rpt::office
