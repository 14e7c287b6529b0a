#include "rtf/rpt_math_parser.h"

#include <algorithm>
#include <utility>

#include "platform/code_page.h"

namespace {

constexpr EN_RPT_MATH M(int code) { return static_cast<EN_RPT_MATH>(code); }

// A range is read in at most this many steps.
constexpr int kMaxSteps = 1000;
// Brace groups nested deeper than this are taken as literal text, so no
// input can exhaust the stack of the parser.
constexpr int kMaxNesting = 200;
// A script or fraction is not built on a tree this high (its keyword is
// read as an ordinary word), so writing, copying and freeing the tree stay
// within a bounded recursion.
constexpr int kMaxTreeDepth = 500;

// Keyword rows whose names are code-page-949 characters (the Greek letters
// and "±", "÷", "→"); in any other code page the same bytes are other text.
bool IsKoreanCodePage() { return rpt::GetAnsiCodePage() == 949; }

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }

// A keyword in capitals also matches its whole small-letter form
// ("in" for "IN"); other bytes must match exactly.
bool MatchesKeyword(const char* text, int remaining, const char* name, int size) {
  if (size > remaining) return false;
  if (std::equal(name, name + size, text)) return true;
  for (int i = 0; i < size; ++i)
    if (!IsAsciiUpper(name[i]) || text[i] != name[i] + ('a' - 'A')) return false;
  return true;
}

bool IsHighByteName(const char* name) { return static_cast<unsigned char>(name[0]) >= 0x80; }

enum class Action { kSup, kSub, kOver, kDot, kDDot, kOverline, kRoot, kRtn3, kLeft, kRight, kSum, kInt, kSym, kOther };

struct ActionWord {
  const char* word;
  Action action;
};

constexpr ActionWord kActionWords[] = {
    {"sup", Action::kSup},           {"SUP", Action::kSup},         {"sub", Action::kSub},
    {"SUB", Action::kSub},           {"over", Action::kOver},       {"OVER", Action::kOver},
    {"dot", Action::kDot},           {"DOT", Action::kDot},         {"ddot", Action::kDDot},
    {"DDOT", Action::kDDot},         {"overline", Action::kOverline}, {"OVERLINE", Action::kOverline},
    {"sqrt", Action::kRoot},         {"SQRT", Action::kRoot},       {"root", Action::kRoot},
    {"ROOT", Action::kRoot},         {"rtn3", Action::kRtn3},       {"left", Action::kLeft},
    {"LEFT", Action::kLeft},         {"right", Action::kRight},     {"RIGHT", Action::kRight},
    {"sum", Action::kSum},           {"SUM", Action::kSum},         {"int", Action::kInt},
    {"INT", Action::kInt},           {"sym", Action::kSym},         {"SYM", Action::kSym},
};

// The brackets that "left" opens with, chosen by the part that follows it.
struct Bracket {
  const char* part;
  const char* opening;
  const char* closing;
};

constexpr Bracket kBrackets[] = {
    {"(", "(", ")"}, {"[", "[", "]"}, {"{", "{", "}"}, {"<", "<", ">"}, {"|", "|", "|"},
};

struct Replacement {
  const char* from;
  const char* to;
};

// The drawing engine's codes of a few operators, replaced in this order.
constexpr Replacement kEngineCodes[] = {
    {"Sub(-4053)", "+"}, {"Sub(-4051)", "-"}, {"Sub(-3916)", "TIMES"}, {"Sub(-3912)", "DIVIDE"},
    {"Sub(-3881)", "BULLET"},
};

std::string_view PartText(std::string_view text, const T_MATH_POS& part) {
  return text.substr(static_cast<size_t>(part.nStart), static_cast<size_t>(part.nEnd - part.nStart));
}

CRtfInfoMathItem TextItem(std::string_view text) { return CRtfInfoMathItem(CString(text)); }

}  // namespace

constexpr char CRptMathParser::m_Greek_U[24][12] = {"%%ALPHA", "%%BETA", "%%GAMMA", "%%DELTA", "%%EPSILON", "%%ZETA", "%%ETA", "%%THETA", "%%IOTA", "%%KAPPA", "%%LAMBDA", "%%MU", "%%NU", "%%XI", "%%OMICRON", "%%PI", "%%RHO", "%%SIGMA", "%%TAU", "%%UPSILON", "%%PHI", "%%CHI", "%%PSI", "%%OMEGA"};
constexpr char CRptMathParser::m_Greek_L[24][12] = {"%%alpha", "%%beta", "%%gamma", "%%delta", "%%epsilon", "%%zeta", "%%eta", "%%theta", "%%iota", "%%kappa", "%%lambda", "%%mu", "%%nu", "%%xi", "%%omicron", "%%pi", "%%rho", "%%sigma", "%%tau", "%%upsilon", "%%phi", "%%chi", "%%psi", "%%omega"};
constexpr int CRptMathParser::m_GreekSize[24] = {7, 6, 7, 7, 9, 6, 5, 7, 6, 7, 8, 4, 4, 4, 9, 4, 5, 7, 5, 9, 5, 5, 5, 7};
constexpr EN_RPT_MATH CRptMathParser::m_GreekOut_U[24] = {M(127), M(128), M(129), M(130), M(131), M(132), M(133), M(134), M(135), M(136), M(137), M(138), M(139), M(140), M(141), M(142), M(143), M(144), M(145), M(146), M(147), M(148), M(149), M(150)};
constexpr EN_RPT_MATH CRptMathParser::m_GreekOut_L[24] = {M(97), M(98), M(99), M(100), M(101), M(103), M(104), M(105), M(107), M(108), M(109), M(110), M(111), M(112), M(113), M(114), M(116), M(118), M(120), M(121), M(122), M(124), M(125), M(126)};
constexpr char CRptMathParser::m_Greek_RU[24][3] = {"\xA5\xC1", "\xA5\xC2", "\xA5\xC3", "\xA5\xC4", "\xA5\xC5", "\xA5\xC6", "\xA5\xC7", "\xA5\xC8", "\xA5\xC9", "\xA5\xCA", "\xA5\xCB", "\xA5\xCC", "\xA5\xCD", "\xA5\xCE", "\xA5\xCF", "\xA5\xD0", "\xA5\xD1", "\xA5\xD2", "\xA5\xD3", "\xA5\xD4", "\xA5\xD5", "\xA5\xD6", "\xA5\xD7", "\xA5\xD8"};
constexpr char CRptMathParser::m_Greek_RL[24][3] = {"\xA5\xE1", "\xA5\xE2", "\xA5\xE3", "\xA5\xE4", "\xA5\xE5", "\xA5\xE6", "\xA5\xE7", "\xA5\xE8", "\xA5\xE9", "\xA5\xEA", "\xA5\xEB", "\xA5\xEC", "\xA5\xED", "\xA5\xEE", "\xA5\xEF", "\xA5\xF0", "\xA5\xF1", "\xA5\xF2", "\xA5\xF3", "\xA5\xF4", "\xA9\xAA", "\xA5\xF6", "\xA5\xF7", "\xA5\xF8"};
constexpr char CRptMathParser::m_SPChar_U[78][12] = {
    "+-", "\xA1\xBE", "-+", "TIMES", "DIVIDE", "\xA1\xC0", "CIRC", "BULLET",
    "DEG", "AST", "STAR", "BIGCIRC", "EMPTYSET", "THEREFORE", "BECAUSE", "IDENTICAL",
    "EXIST", "!=", "DOTEQ", "image", "REIMAGE", "SIMEQ", "SIM", "APPROX",
    "CONG", "==", "ASYMP", "ISO", "DIAMOND", "DSUM", "FORALL", "prime",
    "PARTIAL", "INF", "NEG", "PROPTO", "NABLA", "DAGGER", "DDAGGER", "SMALLSUM",
    "SMALLPROD", "SMCOPROD", "SMALLINTER", "SMALLUNION", "CUP", "CAP", "SQCAP", "SQCUP",
    "OPLUS", "OMINUS", "OTIMES", "OSLASH", "ODIV", "ODOT", "LOR", "LAND",
    "SUBSETEQ", "SUPSETEQ", "SUBSET", "SUPERSET", "IN", "OWNS", "NOTIN", "LEQ",
    "GEQ", "SQSUBSETEQ", "SQSUPSETEQ", "?", "SQSUBSET", "SQSUPSET", "<<<", ">>>",
    "<<", ">>", "PREC", "SUCC", "UPLUS", "\xA1\xE6"};
constexpr int CRptMathParser::m_SPCharSize[78] = {
    2, 2, 2, 5, 6, 2, 4, 6, 3, 3, 4, 7, 8, 9, 7, 9, 5, 2, 5, 5, 7, 5, 3, 6, 4, 2,
    5, 3, 7, 4, 6, 5, 7, 3, 3, 6, 5, 6, 7, 8, 9, 8, 10, 10, 3, 3, 5, 5, 5, 6, 6, 6,
    4, 4, 3, 4, 8, 8, 6, 8, 2, 4, 5, 3, 3, 10, 10, 1, 8, 8, 3, 3, 2, 2, 4, 4, 5, 2};
constexpr EN_RPT_MATH CRptMathParser::m_SPCharOut_U[78] = {
    M(6), M(6), M(7), M(4), M(2), M(2), M(8), M(9), M(35), M(5), M(79), M(8), M(33),
    M(49), M(80), M(81), M(40), M(13), M(82), M(83), M(84), M(87), M(85), M(86), M(88), M(89),
    M(90), M(91), M(92), M(93), M(25), M(94), M(27), M(11), M(50), M(10), M(39), M(95), M(96),
    M(51), M(54), M(55), M(32), M(31), M(31), M(32), M(56), M(57), M(58), M(59), M(60), M(61),
    M(61), M(62), M(63), M(64), M(65), M(66), M(67), M(68), M(42), M(43), M(69), M(20), M(21),
    M(70), M(71), M(71), M(72), M(73), M(17), M(19), M(74), M(75), M(76), M(77), M(78), M(46)};
constexpr EN_RPT_MATH CRptMathParser::m_AlphabetOut_L[26] = {
    M(151), M(152), M(153), M(154), M(155), M(156), M(157), M(158), M(159), M(160), M(161), M(162), M(163),
    M(164), M(165), M(166), M(167), M(168), M(169), M(170), M(171), M(172), M(173), M(174), M(175), M(176)};
constexpr EN_RPT_MATH CRptMathParser::m_AlphabetOut_U[26] = {
    M(177), M(178), M(179), M(180), M(181), M(182), M(183), M(184), M(185), M(186), M(187), M(188), M(189),
    M(190), M(191), M(192), M(193), M(194), M(195), M(196), M(197), M(198), M(199), M(200), M(201), M(202)};

namespace {

constexpr int NameLength(const char* name) {
  int length = 0;
  while (name[length] != '\0') ++length;
  return length;
}

// The name lengths are counted by hand beside the names; each must be the
// length of its name, and no row may be left empty.
template <size_t N, size_t W>
constexpr bool LengthsMatch(const char (&names)[N][W], const int (&lengths)[N]) {
  for (size_t row = 0; row < N; ++row)
    if (lengths[row] == 0 || NameLength(names[row]) != lengths[row]) return false;
  return true;
}

template <size_t N, size_t W>
constexpr bool StartWithPercents(const char (&names)[N][W]) {
  for (size_t row = 0; row < N; ++row)
    if (names[row][0] != '%' || names[row][1] != '%') return false;
  return true;
}

template <size_t N, size_t W>
constexpr bool NoneEmpty(const char (&names)[N][W]) {
  for (size_t row = 0; row < N; ++row)
    if (names[row][0] == '\0') return false;
  return true;
}

}  // namespace

CRptMathParser::CRptMathParser() { Initialize(); }
CRptMathParser::CRptMathParser(const CRptMathParser& other) = default;
CRptMathParser& CRptMathParser::operator=(const CRptMathParser& other) = default;
CRptMathParser::~CRptMathParser() = default;

CRptMathParser* CRptMathParser::GetInstance() {
  static CRptMathParser instance;
  return &instance;
}

void CRptMathParser::Initialize() {
  static_assert(LengthsMatch(m_Greek_U, m_GreekSize));
  static_assert(LengthsMatch(m_Greek_L, m_GreekSize));
  static_assert(LengthsMatch(m_SPChar_U, m_SPCharSize));
  static_assert(NoneEmpty(m_Greek_RU) && NoneEmpty(m_Greek_RL));
  static_assert(StartWithPercents(m_Greek_U) && StartWithPercents(m_Greek_L));
  // The keyword tables are constant data; only the mode is reset.
  m_nRussiaMode = 0;
}

bool CRptMathParser::MakeMathObj(const CString& text, CRtfInfoMath& math, bool initialize, bool russian) {
  if (initialize) math.Initialize();
  m_nRussiaMode = russian ? 1 : 0;
  const CString prepared = PreProcess(text);
  SetCharStarts(prepared.View());
  math.AddItem(MakeMathObj_Sub(prepared.View(), {0, prepared.GetLength()}));
  SetCharStarts({});
  return true;
}

CRtfInfoMath CRptMathParser::MakeMathObj(const CString& text) {
  CRtfInfoMath math(false);
  const CString prepared = PreProcess(text);
  SetCharStarts(prepared.View());
  math.AddItem(MakeMathObj_Sub(prepared.View(), {0, prepared.GetLength()}));
  SetCharStarts({});
  return math;
}

void CRptMathParser::SetCharStarts(std::string_view text) {
  // Without a byte above 0x7F every byte starts a character: no table.
  const bool ascii = std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  m_charText = ascii ? std::string_view() : text;
  m_charStart.clear();
  if (ascii) return;
  m_charStart.assign(text.size() + 1, false);
  for (size_t i = 0; i < text.size(); i += std::max<size_t>(rpt::CharSizeAt(text, i), 1)) m_charStart[i] = true;
  m_charStart[text.size()] = true;
}

bool CRptMathParser::IsCharStart(std::string_view text, int i) const {
  if (m_charText.empty() || text.data() != m_charText.data() || static_cast<size_t>(i) > m_charText.size()) return true;
  return m_charStart[static_cast<size_t>(i)];
}

CString CRptMathParser::MakeDgnEngineToRTF(const CString& text) {
  CString out(text);
  out.Remove('$');
  if (out.Find("Sub(") < 0) return out;
  for (const Replacement& code : kEngineCodes) out.Replace(code.from, code.to);
  return out;
}

CString CRptMathParser::PreProcess(const CString& text) {
  CString out = MakeDgnEngineToRTF(text);
  out.Replace("^", " sup ");
  out.Replace("_", " sub ");
  // Every Greek letter of code page 949 begins with one of two lead bytes.
  if (IsKoreanCodePage() && out.View().find_first_of("\xA5\xA9") != std::string_view::npos) {
    for (int row = 0; row < 24; ++row) {
      out.Replace(m_Greek_RU[row], m_Greek_U[row]);
      out.Replace(m_Greek_RL[row], m_Greek_L[row]);
    }
  }
  out.Trim();
  return out;
}

int CRptMathParser::GetNextPart(std::string_view text, const int& pos, T_MATH_POS& part, bool braceRun) const {
  const int length = static_cast<int>(text.size());
  const int from = std::clamp(pos, 0, length);
  int begin = from;
  while (begin < length && text[begin] == ' ') ++begin;
  if (begin == length) begin = from;

  // A byte is a blank, a brace or a backslash only where a character
  // starts: in code pages 932, 936 and 950 these bytes also trail.
  auto is = [&](int i, char c) { return text[i] == c && IsCharStart(text, i); };
  auto escaped = [&](int i) { return i > 0 && is(i - 1, '\\'); };
  int depth = 0;
  if (begin < length && is(begin, '{') && !escaped(begin)) {
    ++begin;
    depth = 1;
  }
  part.nStart = begin;
  for (int i = begin; i < length; ++i) {
    const char c = text[i];
    if (c != ' ' && c != '{' && c != '}') continue;
    if (!IsCharStart(text, i)) continue;
    if (c != ' ' && escaped(i)) continue;  // an escaped brace is text
    if (depth == 0) {
      part.nEnd = i;
      return i;
    }
    if (c == '}') {
      if (depth == 1) {
        part.nEnd = i;
        return i + 1;
      }
      --depth;
    } else if (c == '{' && (!braceRun || (i >= 2 && !is(i - 1, '{')))) {
      ++depth;
    }
  }
  part.nEnd = length;
  return length;
}

bool CRptMathParser::IsStrComp(std::string_view text, const T_MATH_POS& part, const char* word) const {
  // A keyword that is the last thing in the text is an ordinary word.
  return part.nEnd < static_cast<int>(text.size()) && PartText(text, part) == word;
}

bool CRptMathParser::GetSpChar(const char* text, const int& remaining, EN_RPT_MATH& code, int& length) const {
  // Every Greek name starts with "%%".
  const bool greek = remaining >= 2 && text[0] == '%' && text[1] == '%';
  for (int row = 0; greek && row < 24; ++row) {
    if (m_GreekSize[row] <= remaining && std::equal(m_Greek_U[row], m_Greek_U[row] + m_GreekSize[row], text)) {
      code = m_GreekOut_U[row];
      length = m_GreekSize[row];
      return true;
    }
  }
  for (int row = 0; greek && row < 24; ++row) {
    if (m_GreekSize[row] <= remaining && std::equal(m_Greek_L[row], m_Greek_L[row] + m_GreekSize[row], text)) {
      code = m_GreekOut_L[row];
      length = m_GreekSize[row];
      return true;
    }
  }
  const bool korean = IsKoreanCodePage();
  for (int row = 0; row < 78; ++row) {
    if (IsHighByteName(m_SPChar_U[row]) && !korean) continue;
    if (MatchesKeyword(text, remaining, m_SPChar_U[row], m_SPCharSize[row])) {
      code = m_SPCharOut_U[row];
      length = m_SPCharSize[row];
      return true;
    }
  }
  length = 1;
  return false;
}

bool CRptMathParser::GetDQMark(const char* text, const int& remaining, CString& out, int& length) const {
  if (remaining <= 0 || text[0] != '"') return false;
  const char* close = std::find(text + 1, text + remaining, '"');
  if (close == text + remaining) {
    out.Empty();
    length = 1;
    return true;
  }
  out = CString(text + 1, static_cast<int>(close - text - 1));
  length = out.GetLength() + 2;
  return true;
}

CRtfInfoMathItem CRptMathParser::MakeStringItem(const char* text, int length) {
  std::vector<CRtfInfoMathItem> items;
  bool wholeInOneStep = false;
  for (int i = 0; i < length;) {
    const char c = text[i];
    const int remaining = length - i;
    int consumed = 1;
    EN_RPT_MATH code = EN_RPT_MATH_PLUS;
    CString quoted;
    if (GetDQMark(text + i, remaining, quoted, consumed)) {
      if (!quoted.IsEmpty()) items.emplace_back(quoted);
    } else if (GetSpChar(text + i, remaining, code, consumed)) {
      items.emplace_back(code);
    } else if (c == '`') {
      items.emplace_back(CString(" "));
    } else if (c == '-') {
      items.emplace_back(EN_RPT_MATH_MINUS);
    } else if (c == '%' && remaining > 1 && text[i + 1] == '%') {
      // A doubled percent sign is one "%" in the file only while its two
      // halves stay in one run.
      items.push_back(TextItem(std::string_view(text + i, 2)));
      consumed = 2;
    } else if (m_nRussiaMode == 1) {
      items.push_back(TextItem(std::string_view(text + i, static_cast<size_t>(remaining))));
      consumed = remaining;
    } else if (c >= 'a' && c <= 'z') {
      items.emplace_back(m_AlphabetOut_L[c - 'a']);
    } else if (c >= 'A' && c <= 'Z') {
      items.emplace_back(m_AlphabetOut_U[c - 'A']);
    } else {
      // One character; a double-byte character stays whole, because each
      // text item is written as a run of its own.
      consumed = static_cast<int>(std::min<size_t>(
          rpt::CharSizeAt(std::string_view(text + i, static_cast<size_t>(remaining)), 0), static_cast<size_t>(remaining)));
      items.push_back(TextItem(std::string_view(text + i, static_cast<size_t>(consumed))));
    }
    if (i == 0 && consumed >= length) wholeInOneStep = true;
    i += consumed;
  }
  if (items.empty()) return CRtfInfoMathItem();
  if (wholeInOneStep) return std::move(items.front());
  CRtfInfoMathItem combination;
  for (const CRtfInfoMathItem& item : items) combination.AddCombination(item);
  return combination;
}

CRtfInfoMathItem CRptMathParser::MakeMathObj_Sub(std::string_view text, const T_MATH_POS& range) {
  int depth = 0;
  return ParseRange(text, range, 0, depth);
}

// One range being read.  Holds the result collected so far (R), the
// current item (P) and the step flags; each action of the markup is one
// member.
class CRptMathParser::RangeReader {
 public:
  RangeReader(CRptMathParser& parser, std::string_view text, const T_MATH_POS& range, int level)
      : m_parser(parser), m_text(text), m_range(range), m_level(level), m_pos(range.nStart) {}

  CRtfInfoMathItem Read(int& depth);

 private:
  void MarkEnd() {
    if (m_pos >= m_range.nEnd) m_atEnd = true;
  }
  // The current item is never used again once it is added, so it is moved.
  void AddCurrent() {
    if (!m_current.IsValid()) return;
    AddMoved(m_result, std::move(m_current));
    m_current = CRtfInfoMathItem();
    m_resultDepth = std::max(m_resultDepth, m_currentDepth + 1);
  }
  void Flush() {
    if (m_pending) AddCurrent();
  }
  void SetCurrent(CRtfInfoMathItem item, int depth) {
    m_current = std::move(item);
    m_currentDepth = depth;
  }
  // The part at the position.  Parts end within the range: an unclosed
  // group inside it ends at the range's end, so no text is read twice by
  // ranges side by side and the work stays linear in the text.
  int NextPart(T_MATH_POS& part, bool braceRun) const {
    return m_parser.GetNextPart(m_text.substr(0, static_cast<size_t>(m_range.nEnd)), m_pos, part, braceRun);
  }
  // Reads the next part as an operand and parses it as a range of its own.
  CRtfInfoMathItem ReadOperand(int& depth) {
    T_MATH_POS part;
    m_pos = NextPart(part, false);
    MarkEnd();
    return m_parser.ParseRange(m_text, part, m_level + 1, depth);
  }
  // Looks at the next part; when it is one of the two words, moves past it.
  bool TakeWord(const char* lower, const char* upper) {
    T_MATH_POS part;
    const int after = NextPart(part, false);
    if (!m_parser.IsStrComp(m_text, part, lower) && !m_parser.IsStrComp(m_text, part, upper)) return false;
    m_pos = after;
    MarkEnd();
    return true;
  }

  Action ActionOf(const T_MATH_POS& part) const;
  void Script(Action action);
  void Accent(Action action);
  void Root();
  void CubeRoot();
  void Left();
  void Right();
  void BigOperator(Action action);
  void SymbolField();

  CRptMathParser& m_parser;
  const std::string_view m_text;
  const T_MATH_POS m_range;
  const int m_level;
  int m_pos;
  // The start items write nothing; they stand for an empty or missing operand.
  CRtfInfoMathItem m_result;
  CRtfInfoMathItem m_current;
  int m_resultDepth = 1;
  int m_currentDepth = 1;
  bool m_first = true;
  bool m_pending = false;
  bool m_atEnd = false;
};

Action CRptMathParser::RangeReader::ActionOf(const T_MATH_POS& part) const {
  for (const ActionWord& word : kActionWords) {
    if (!m_parser.IsStrComp(m_text, part, word.word)) continue;
    // A script or fraction on a tree that is already too high is a word.
    const bool wraps = word.action == Action::kSup || word.action == Action::kSub || word.action == Action::kOver;
    return wraps && m_currentDepth >= kMaxTreeDepth ? Action::kOther : word.action;
  }
  return Action::kOther;
}

void CRptMathParser::RangeReader::Script(Action action) {
  int operandDepth = 0;
  const CRtfInfoMathItem operand = ReadOperand(operandDepth);
  // The current item is moved into its place, not copied: a chain of
  // scripts over a big base would otherwise copy the base once per script.
  const CRtfInfoMathItem none;
  CRtfInfoMathItem wrapped;
  int basePosition = 0;
  if (action == Action::kSup) {
    wrapped.SetSuperscript(none, operand);
  } else if (action == Action::kSub) {
    wrapped.SetSubscript(none, operand);
  } else {
    wrapped.SetFraction(operand, none);  // the current item above the bar
    basePosition = 1;
  }
  const int wrappedDepth = std::max(m_currentDepth, operandDepth) + 1;
  MoveOperand(wrapped, basePosition, std::move(m_current));
  SetCurrent(std::move(wrapped), wrappedDepth);
}

void CRptMathParser::RangeReader::Accent(Action action) {
  Flush();
  int operandDepth = 0;
  const CRtfInfoMathItem operand = ReadOperand(operandDepth);
  CRtfInfoMathItem accent;
  if (action == Action::kDot)
    accent.SetDot(operand);
  else if (action == Action::kDDot)
    accent.SetDDot(operand);
  else
    accent.SetOverline(operand);
  SetCurrent(std::move(accent), operandDepth + 1);
}

void CRptMathParser::RangeReader::Root() {
  Flush();
  int degreeDepth = 0;
  const CRtfInfoMathItem degree = ReadOperand(degreeDepth);
  CRtfInfoMathItem root;
  if (!TakeWord("of", "OF")) {
    root.SetRoot(degree);  // a square root; its operand was the degree's part
    SetCurrent(std::move(root), degreeDepth + 1);
    return;
  }
  int radicandDepth = 0;
  const CRtfInfoMathItem radicand = ReadOperand(radicandDepth);
  root.SetRoot(radicand, degree);
  SetCurrent(std::move(root), std::max(degreeDepth, radicandDepth) + 1);
}

void CRptMathParser::RangeReader::CubeRoot() {
  Flush();
  int radicandDepth = 0;
  const CRtfInfoMathItem radicand = ReadOperand(radicandDepth);
  int degreeDepth = 0;
  const CRtfInfoMathItem degree = m_parser.ParseRange("3", {0, 1}, m_level + 1, degreeDepth);
  CRtfInfoMathItem root;
  root.SetRoot(radicand, degree);
  SetCurrent(std::move(root), std::max(radicandDepth, degreeDepth) + 1);
}

void CRptMathParser::RangeReader::Left() {
  Flush();
  T_MATH_POS bracketPart;
  m_pos = NextPart(bracketPart, true);
  MarkEnd();
  const std::string_view bracket = PartText(m_text, bracketPart);
  const char* opening = "(";
  const char* closing = ")";
  for (const Bracket& candidate : kBrackets) {
    if (bracket == candidate.part) {
      opening = candidate.opening;
      closing = candidate.closing;
      break;
    }
  }
  CRtfInfoMathItem open;
  open.SetCustomBraceStart(opening, closing);
  SetCurrent(std::move(open), 1);
}

void CRptMathParser::RangeReader::Right() {
  Flush();
  T_MATH_POS bracketPart;
  m_pos = NextPart(bracketPart, false);
  MarkEnd();
  SetCurrent(CRtfInfoMathItem().SetCustomBraceEnd(), 1);
}

void CRptMathParser::RangeReader::BigOperator(Action action) {
  Flush();
  CRtfInfoMathItem lower;
  CRtfInfoMathItem upper;
  bool hasLower = false;
  bool hasUpper = false;
  int lowerDepth = 0;
  int upperDepth = 0;
  if (TakeWord("sub", "SUB")) {
    lower = ReadOperand(lowerDepth);
    hasLower = true;
    if (TakeWord("sup", "SUP")) {
      upper = ReadOperand(upperDepth);
      hasUpper = true;
    }
  } else if (TakeWord("sup", "SUP")) {
    upper = ReadOperand(upperDepth);
    hasUpper = true;
    if (TakeWord("sub", "SUB")) {
      lower = ReadOperand(lowerDepth);
      hasLower = true;
    }
  }
  // The operator's own operand is a blank: the integrand follows as
  // ordinary parts of the range.
  const RPT_MATH_FUNC func = action == Action::kSum ? RPT_MATH_FUNC_SUM : RPT_MATH_FUNC_INTEGRAL;
  const CRtfInfoMathItem blank(CString(" "));
  CRtfInfoMathItem op;
  if (hasLower && hasUpper)
    op.SetFunc_OveUdr(func, blank, lower, upper);
  else if (hasLower)
    op.SetFunc_Udr(func, blank, lower);
  else if (hasUpper)
    op.SetFunc_Ove(func, blank, upper);
  else
    op.SetFunc(func, blank);
  SetCurrent(std::move(op), std::max(lowerDepth, upperDepth) + 1);
}

void CRptMathParser::RangeReader::SymbolField() {
  Flush();
  int operandDepth = 0;
  const CRtfInfoMathItem operand = ReadOperand(operandDepth);
  SetCurrent(CRtfInfoMathItem().SetSymbol(operand), operandDepth + 1);
}

CRtfInfoMathItem CRptMathParser::RangeReader::Read(int& depth) {
  const int length = static_cast<int>(m_text.size());
  int lastPos = -1;
  for (int steps = 0;;) {
    T_MATH_POS part;
    m_pos = NextPart(part, false);
    const int afterPart = m_pos;
    if (m_pos == lastPos) {
      Flush();
      break;
    }
    MarkEnd();

    const Action action = ActionOf(part);
    switch (action) {
      case Action::kSup:
      case Action::kSub:
      case Action::kOver:
        Script(action);
        break;
      case Action::kDot:
      case Action::kDDot:
      case Action::kOverline:
        Accent(action);
        break;
      case Action::kRoot:
        Root();
        break;
      case Action::kRtn3:
        CubeRoot();
        break;
      case Action::kLeft:
        Left();
        break;
      case Action::kRight:
        Right();
        if (!(m_first && m_atEnd) && m_pos < length && m_text[m_pos] == ' ') {
          // The blank after the closing bracket is passed over; any other
          // character there is content and stays to be read.
          ++m_pos;
        }
        break;
      case Action::kSum:
      case Action::kInt:
        BigOperator(action);
        break;
      case Action::kSym:
        SymbolField();
        break;
      case Action::kOther:
        if (m_first && m_atEnd) {
          depth = 2;
          return m_parser.MakeStringItem(m_text.data() + part.nStart, part.nEnd - part.nStart);
        }
        Flush();
        {
          int partDepth = 0;
          CRtfInfoMathItem item = m_parser.ParseRange(m_text, part, m_level + 1, partDepth);
          SetCurrent(std::move(item), partDepth);
        }
        break;
    }
    // A construct that is the whole range is the range's item itself.
    if (action != Action::kOther && m_first && m_atEnd) {
      depth = m_currentDepth;
      return std::move(m_current);
    }
    if (m_atEnd) {
      AddCurrent();
      break;
    }
    ++steps;
    m_first = false;
    m_pending = true;
    lastPos = afterPart;
    if (steps >= kMaxSteps) {
      AddCurrent();
      break;
    }
  }
  depth = m_resultDepth;
  return std::move(m_result);
}

void CRptMathParser::AddMoved(CRtfInfoMathItem& combination, CRtfInfoMathItem&& item) {
  if (combination.m_nKind != RPT_MATH_COMBINATION) combination.SetCombination({});
  combination.m_arrItem.push_back(std::move(item));
}

void CRptMathParser::MoveOperand(CRtfInfoMathItem& item, int position, CRtfInfoMathItem&& operand) {
  item.m_arrItem[static_cast<size_t>(position)] = std::move(operand);
}

CRtfInfoMathItem CRptMathParser::ParseRange(std::string_view text, const T_MATH_POS& range, int level,
                                            int& depth) {
  if (level > kMaxNesting) {
    const int length = static_cast<int>(text.size());
    const int start = std::clamp(range.nStart, 0, length);
    const int end = std::clamp(range.nEnd, start, length);
    depth = 1;
    return TextItem(PartText(text, {start, end}));
  }
  RangeReader reader(*this, text, range, level);
  return reader.Read(depth);
}
