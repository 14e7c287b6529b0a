#include "writers/script_parser.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "platform/code_page.h"

D_SCRIPT_INFO::D_SCRIPT_INFO() : nKind(kNone) {}
D_SCRIPT_INFO::D_SCRIPT_INFO(const D_SCRIPT_INFO& other) = default;
D_SCRIPT_INFO& D_SCRIPT_INFO::operator=(const D_SCRIPT_INFO& other) = default;
D_SCRIPT_INFO::~D_SCRIPT_INFO() = default;

namespace {

struct Opener {
  const char* text;
  int kind;
  bool field;  // only with the field openers on
};

// In the order a piece is classified by.
constexpr Opener kOpeners[] = {
    {"Sub(", D_SCRIPT_INFO::kSub, false},   {"Sup(", D_SCRIPT_INFO::kSup, false},
    {"Sym(", D_SCRIPT_INFO::kSym, false},   {"Sub1(", D_SCRIPT_INFO::kSub1, false},
    {"Sub2(", D_SCRIPT_INFO::kSub2, false}, {"Sup1(", D_SCRIPT_INFO::kSup1, false},
    {"Sup2(", D_SCRIPT_INFO::kSup2, false}, {"\\F(", D_SCRIPT_INFO::kFraction, true},
    {"\\R(", D_SCRIPT_INFO::kRoot, true},
};
constexpr int kOpenerCount = static_cast<int>(sizeof(kOpeners) / sizeof(kOpeners[0]));
constexpr const char kFieldMark[] = "EQ ";
constexpr size_t kFieldMarkLength = 3;

// The first entry of the ascending `positions` at or after `at`; -1 when
// there is none.
int FirstFrom(const std::pmr::vector<int>& positions, int at) {
  const auto found = std::lower_bound(positions.begin(), positions.end(), at);
  return found == positions.end() ? -1 : *found;
}

// The entry of `values` that belongs to `at` in the ascending `positions`
// (the two run in parallel); -1 when `at` is not one of the positions.
int ValueAt(const std::pmr::vector<int>& positions, const std::pmr::vector<int>& values, int at) {
  const auto found = std::lower_bound(positions.begin(), positions.end(), at);
  return found == positions.end() || *found != at ? -1 : values[static_cast<size_t>(found - positions.begin())];
}

// The index lists start with room for this many entries, which a usual
// text does not outgrow.
constexpr size_t kUsualEntries = 16;

// Calls visit(i) for every index i of `text` whose byte is one of `bytes`,
// in text order.  The bytes are sparse in usual texts, so each is found by a
// memory search, searched again only once passed.
template <size_t N, class Visit>
void ForEachByteOf(std::string_view text, const char (&bytes)[N], Visit visit) {
  constexpr size_t kCount = N - 1;  // without the terminating NUL
  size_t next[kCount];
  for (size_t k = 0; k < kCount; ++k) next[k] = text.find(bytes[k]);
  for (;;) {
    size_t k = 0;
    for (size_t j = 1; j < kCount; ++j)
      if (next[j] < next[k]) k = j;
    if (next[k] == std::string_view::npos) return;
    const size_t at = next[k];
    visit(static_cast<int>(at));
    next[k] = text.find(bytes[k], at + 1);
  }
}

// Where each construct of a text ends, found in one pass so that a text
// with many constructs is cut in linear time.  Only the parentheses are
// kept, in text order, and looked up by binary search.  The lists take
// their room from `memory`.
class ParenIndex {
 public:
  explicit ParenIndex(const CString& text, std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : m_length(text.GetLength()), m_opens(memory), m_match(memory), m_closes(memory) {
    const char* const p = text.GetString();
    std::pmr::vector<size_t> open(memory);
    for (auto* list : {&m_opens, &m_match, &m_closes}) list->reserve(kUsualEntries);
    open.reserve(kUsualEntries);
    ForEachByteOf(text.View(), "()", [&](int i) {
      if (p[i] == '(') {
        open.push_back(m_opens.size());
        m_opens.push_back(i);
        m_match.push_back(-1);
      } else {
        m_closes.push_back(i);
        if (!open.empty()) {
          m_match[open.back()] = i;
          open.pop_back();
        }
      }
    });
  }

  // Last index of the construct whose "(" stands at `paren`: its closing
  // ")", else the first ")" after it, else the end of the text.
  int ConstructEnd(int paren) const { return ConstructEnd(paren, m_length); }

  // The same within the part of the text that ends before `end`, as if that
  // part were the whole text.
  int ConstructEnd(int paren, int end) const {
    const int match = ValueAt(m_opens, m_match, paren);
    if (match >= 0 && match < end) return match;
    const int next = FirstFrom(m_closes, paren + 1);
    if (next >= 0 && next < end) return next;
    return end - 1;
  }

 private:
  int m_length;
  std::pmr::vector<int> m_opens;   // every "(", in text order
  std::pmr::vector<int> m_match;   // the ")" closing each of them, or -1
  std::pmr::vector<int> m_closes;  // every ")", in text order
};

// Finds texts at character boundaries only, so that a trail byte of a
// double-byte character never starts a match; the boundaries are found once
// per text, which keeps repeated searches linear.
class CharFinder {
 public:
  // In a single-byte code page, and in a text of ASCII only, every byte
  // starts a character and no boundaries are kept.
  explicit CharFinder(const CString& text) : m_text(text.View()) {
    const UINT cp = rpt::GetAnsiCodePage();
    if (!rpt::IsMultiByteCodePage(cp) || rpt::IsAscii(m_text)) return;
    m_start.assign(m_text.size() + 1, false);
    for (size_t i = 0; i < m_text.size(); i += rpt::CharSizeInside(m_text, i, cp)) m_start[i] = true;
    m_start[m_text.size()] = true;
  }

  bool IsCharStart(int at) const { return m_start.empty() || m_start[static_cast<size_t>(at)]; }

  int Find(std::string_view needle, int from) const {
    for (size_t at = m_text.find(needle, static_cast<size_t>(std::max(from, 0))); at != std::string_view::npos;
         at = m_text.find(needle, at + 1))
      if (IsCharStart(static_cast<int>(at))) return static_cast<int>(at);
    return -1;
  }

 private:
  std::string_view m_text;
  std::vector<bool> m_start;
};

// The next occurrence of each opener at or after a moving position; each
// opener's search only ever moves forward.
class OpenerScanner {
 public:
  OpenerScanner(const CString& text, bool fieldOpeners)
      : m_text(text.View()), m_finder(text), m_fieldOpeners(fieldOpeners) {}

  const CharFinder& Finder() const { return m_finder; }

  // The earliest opener at or after `from`; false when there is none.  No
  // two openers match at one place, and every opener starts with "S" or,
  // for the field openers, "\", so only those bytes are looked at; the
  // answer stays good while `from` has not passed it, which keeps a walk
  // with growing starts linear.
  bool Next(int from, int& position, int& opener) {
    if (from < m_searchedFrom || (m_found >= 0 && m_found < from)) Scan(from);
    position = m_found;
    opener = m_opener;
    return position >= 0;
  }

 private:
  void Scan(int from) {
    m_searchedFrom = from;
    m_found = -1;
    for (size_t at = static_cast<size_t>(from); at < m_text.size(); ++at) {
      at = NextCandidate(at);
      if (at >= m_text.size()) return;
      if (!m_finder.IsCharStart(static_cast<int>(at))) continue;
      const std::string_view rest = m_text.substr(at);
      for (int k = 0; k < kOpenerCount; ++k) {
        if ((kOpeners[k].field && !m_fieldOpeners) || rest.compare(0, std::strlen(kOpeners[k].text), kOpeners[k].text) != 0)
          continue;
        m_found = static_cast<int>(at);
        m_opener = k;
        return;
      }
    }
  }

  // The first byte at or after `at` that may start an opener.
  size_t NextCandidate(size_t at) const {
    const size_t s = m_text.find('S', at);
    if (!m_fieldOpeners) return s;
    return std::min(s, m_text.find('\\', at));
  }

  std::string_view m_text;
  CharFinder m_finder;
  bool m_fieldOpeners;
  int m_searchedFrom = INT_MAX;  // nothing searched yet
  int m_found = -1;
  int m_opener = 0;
};

void AddPiece(CScriptInfoArray& pieces, int kind, const CString& text, const CString& second) {
  D_SCRIPT_INFO info;
  info.nKind = kind;
  info.strText = text;
  info.strSecond = second;
  pieces.Add(info);
}

// An ASCII letter or digit: "EQ " right after one is the end of a word
// ("LEQ ", "SUBSETEQ "), not a field.
bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The first "EQ " from `from` on that starts a word: at the start of the text
// or after a character that is not a letter or digit.  Characters are walked
// in the code page, so a trail byte neither starts nor precedes a mark.
size_t FindFieldMark(std::string_view text, size_t from) {
  const UINT cp = rpt::GetAnsiCodePage();
  const bool multiByte = rpt::IsMultiByteCodePage(cp);
  const bool afterWordAtFrom = from > 0 && IsWordByte(text[from - 1]);
  // Only the places where the mark's bytes stand are looked at; the walk of
  // characters just follows them, so the text is walked at most once.
  size_t walk = from;  // a character start
  size_t previous = from;  // the start of the character before `walk`
  for (size_t search = from;;) {
    const size_t at = text.find(kFieldMark, search);
    if (at == std::string_view::npos) return at;
    if (multiByte) {
      while (walk < at) {
        previous = walk;
        walk += rpt::CharSizeInside(text, walk, cp);
      }
      if (walk != at) {
        search = walk;
        continue;
      }
    } else {
      previous = at - 1;
    }
    const bool afterWord = at == from ? afterWordAtFrom : at - previous == 1 && IsWordByte(text[previous]);
    if (!afterWord) return at;
    search = at + 1;
  }
}

// Where a field's instruction ends: after the parenthesised argument list of
// its last switch ("\F(1,2)", "\s\up8(2) \R(3)"); text that follows it is
// no longer part of the field.  An instruction without a closed list runs to
// the end.  "(", ")" and blanks are never trail bytes.
size_t FieldEnd(std::string_view text, size_t start) {
  int depth = 0;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')' && depth > 0 && --depth == 0) {
      size_t next = i + 1;
      while (next < text.size() && text[next] == ' ') ++next;
      if (next >= text.size() || text[next] != '\\') return i + 1;
      i = next;
    }
  }
  return text.size();
}

// Cuts text outside every construct into plain runs and field instructions,
// calling add(kind, start, length) for each in order.
template <class Add>
void CutOutsideText(std::string_view text, Add add) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t mark = FindFieldMark(text, at);
    if (mark == std::string_view::npos) {
      add(D_SCRIPT_INFO::kPlain, at, text.size() - at);
      return;
    }
    if (mark > at) add(D_SCRIPT_INFO::kPlain, at, mark - at);
    const size_t start = mark + kFieldMarkLength;
    const size_t end = FieldEnd(text, start);
    add(D_SCRIPT_INFO::kField, start, end - start);
    at = end;
  }
}

// Text outside every construct: plain runs and fields.
void AddOutsideText(CScriptInfoArray& pieces, const CString& text) {
  const std::string_view view = text.View();
  CutOutsideText(view, [&](int kind, size_t start, size_t length) {
    const CString piece(view.substr(start, length));
    AddPiece(pieces, kind, piece, kind == D_SCRIPT_INFO::kField ? CString(kFieldMark) : CString());
  });
}

// Where the commas of a text stand, found once: the first comma, the first
// one not escaped as "\,", the first "\," from each position on, and for
// each "(" the first comma directly inside it.  The lists take their room
// from `memory`.
class CommaIndex {
 public:
  CommaIndex(const CString& text, const CharFinder& finder, std::pmr::memory_resource* memory)
      : m_commas(memory), m_unescaped(memory), m_escapes(memory), m_opens(memory), m_inner(memory) {
    const char* const p = text.GetString();
    const int length = text.GetLength();
    std::pmr::vector<size_t> open(memory);
    for (auto* list : {&m_commas, &m_unescaped, &m_escapes, &m_opens, &m_inner}) list->reserve(kUsualEntries);
    open.reserve(kUsualEntries);
    ForEachByteOf(text.View(), "(),\\", [&](int i) {
      switch (p[i]) {
        case '(':
          open.push_back(m_opens.size());
          m_opens.push_back(i);
          m_inner.push_back(-1);
          break;
        case ')':
          if (!open.empty()) open.pop_back();
          break;
        case ',':
          m_commas.push_back(i);
          if (i == 0 || p[i - 1] != '\\') m_unescaped.push_back(i);
          if (!open.empty() && m_inner[open.back()] < 0) m_inner[open.back()] = i;
          break;
        case '\\':
          if (i + 1 < length && p[i + 1] == ',' && finder.IsCharStart(i)) m_escapes.push_back(i);
          break;
        default:
          break;
      }
    });
  }

  // GetCommaPosition of the construct from `first` to `last`, as an index of
  // the whole text.
  int ConstructComma(int first, int last) const {
    const int escapeAt = FirstFrom(m_escapes, first);
    const bool escaped = escapeAt >= 0 && escapeAt + 1 <= last;
    const int at = FirstFrom(escaped ? m_unescaped : m_commas, first);
    return at >= 0 && at <= last ? at : -1;
  }
  // The first comma directly inside the "(" at `paren`, before `close`.
  int InnerComma(int paren, int close) const {
    const int at = ValueAt(m_opens, m_inner, paren);
    return at >= 0 && at < close ? at : -1;
  }

 private:
  std::pmr::vector<int> m_commas;     // every comma
  std::pmr::vector<int> m_unescaped;  // every comma not escaped as "\,"
  std::pmr::vector<int> m_escapes;    // every "\," at a character start
  std::pmr::vector<int> m_opens;      // every "(" ...
  std::pmr::vector<int> m_inner;      // ... and the first comma directly inside it, or -1
};

bool HoldsOpener(std::string_view text, bool fieldOpeners) {
  for (const Opener& opener : kOpeners)
    if ((fieldOpeners || !opener.field) && text.find(opener.text) != std::string_view::npos) return true;
  return false;
}

void AddOutsideSteps(std::vector<CScriptParser::Step>& steps, const CString& text, int from, int end) {
  if (from >= end) return;
  using Step = CScriptParser::Step;
  const std::string_view range = text.View().substr(static_cast<size_t>(from), static_cast<size_t>(end - from));
  CutOutsideText(range, [&](int kind, size_t start, size_t length) {
    steps.push_back({kind == D_SCRIPT_INFO::kField ? Step::kFieldText : Step::kPlainText, 0, false,
                     from + static_cast<int>(start), static_cast<int>(length)});
  });
}

}  // namespace

// The arguments of each construct are read as texts of their own: every
// search is bounded by the end of the argument being read, which gives what
// ParseText of the argument's copy gives, since an argument starts and ends
// at single-byte characters.
void CScriptParser::Walk(const CString& text, bool fieldOpeners, std::vector<Step>& steps) {
  steps.clear();
  steps.reserve(16);
  // Without an opener's bytes the whole text is outside every construct.
  if (!HoldsOpener(text.View(), fieldOpeners)) {
    AddOutsideSteps(steps, text, 0, text.GetLength());
    return;
  }
  // The indexes and the stack of open constructs of a text of ordinary
  // length fit in this room; a longer text takes more from the heap.
  std::byte room[4096];
  std::pmr::monotonic_buffer_resource scratch(room, sizeof room);
  const ParenIndex parens(text, &scratch);
  OpenerScanner scanner(text, fieldOpeners);
  const CommaIndex commas(text, scanner.Finder(), &scratch);

  struct Construct {
    int kind;
    int secondFrom, secondEnd;  // the second argument
    int resume, parentEnd;      // where the enclosing text goes on
    bool inSecond;
  };
  std::pmr::vector<Construct> open(&scratch);
  int from = 0;
  int end = text.GetLength();
  int position = 0;
  int opener = 0;
  for (;;) {
    const bool found = from < end && scanner.Next(from, position, opener);
    const int openerLength = found ? static_cast<int>(std::char_traits<char>::length(kOpeners[opener].text)) : 0;
    const int paren = position + openerLength - 1;
    if (found && paren < end) {
      AddOutsideSteps(steps, text, from, position);
      // SplitText of the construct: its ")" (none when it runs to the end),
      // then the comma directly inside it, else its first comma.
      const int last = parens.ConstructEnd(paren, end);
      const int close = text[last] == ')' ? last : -1;
      int comma = commas.ConstructComma(position, last);
      int textEnd = close;
      int secondFrom = 0;
      int secondEnd = 0;
      if (comma >= 0) {
        const int inner = close >= 0 ? commas.InnerComma(paren, close) : -1;
        if (inner >= 0) comma = inner;
        textEnd = comma;
        secondFrom = comma + 1;
        secondEnd = std::max(close, secondFrom);
      }
      textEnd = std::max(textEnd, paren + 1);
      steps.push_back({Step::kOpen, kOpeners[opener].kind, secondEnd == secondFrom, 0, 0});
      open.push_back({kOpeners[opener].kind, secondFrom, secondEnd, last + 1, end, false});
      from = paren + 1;
      end = textEnd;
      continue;
    }
    AddOutsideSteps(steps, text, from, end);
    if (open.empty()) return;
    Construct& construct = open.back();
    if (!construct.inSecond) {
      steps.push_back({Step::kBetween, construct.kind, false, 0, 0});
      construct.inSecond = true;
      from = construct.secondFrom;
      end = construct.secondEnd;
      continue;
    }
    steps.push_back({Step::kClose, construct.kind, false, 0, 0});
    from = construct.resume;
    end = construct.parentEnd;
    open.pop_back();
  }
}

int CScriptParser::ParseText(CString& text, CScriptInfoArray& pieces, bool fieldOpeners) {
  CScriptInfoArray result;
  const ParenIndex parens(text);
  OpenerScanner scanner(text, fieldOpeners);
  const int length = text.GetLength();
  int from = 0;
  int afterLastSub = -1;
  int position = 0;
  int opener = 0;
  while (from < length && scanner.Next(from, position, opener)) {
    AddOutsideText(result, text.Mid(from, position - from));
    const int openerLength = static_cast<int>(std::char_traits<char>::length(kOpeners[opener].text));
    const int end = parens.ConstructEnd(position + openerLength - 1);
    CString construct = text.Mid(position, end - position + 1);
    D_SCRIPT_INFO info;
    info.nKind = kOpeners[opener].kind;
    SplitText(construct, info);
    result.Add(info);
    if (kOpeners[opener].kind == D_SCRIPT_INFO::kSub) afterLastSub = end + 1;
    from = end + 1;
  }
  if (from < length) AddOutsideText(result, text.Mid(from));
  if (afterLastSub >= 0) text = text.Mid(afterLastSub);
  pieces.Copy(result);
  return 1;
}

unsigned CScriptParser::DivideString(CString& text, CStringArray& pieces, const CString& opener) {
  pieces.RemoveAll();
  if (text == opener) {
    pieces.Add(text);
    return 1;
  }
  const ParenIndex parens(text);
  const CharFinder finder(text);
  const int length = text.GetLength();
  const int openerLength = opener.GetLength();
  int from = 0;
  int lastEnd = -1;
  while (from < length && openerLength > 0) {
    const int position = finder.Find(opener.View(), from);
    if (position < 0) break;
    if (position > from) pieces.Add(text.Mid(from, position - from));
    const int end = parens.ConstructEnd(position + openerLength - 1);
    pieces.Add(text.Mid(position, end - position + 1));
    from = lastEnd = end + 1;
  }
  if (from < length) pieces.Add(text.Mid(from));
  if (lastEnd >= 0) text = text.Mid(lastEnd);
  return pieces.IsEmpty() ? 0 : 1;
}

int CScriptParser::GetBracePositionRight(const CString& text, int start) {
  int depth = 0;
  for (int j = std::max(start, 0); j < text.GetLength(); ++j) {
    if (text[j] == '(') {
      ++depth;
    } else if (text[j] == ')') {
      if (depth == 1) return j;
      --depth;
    }
  }
  return text.Find(')');
}

int CScriptParser::GetCommaPosition(const CString& text, int start) {
  if (text.Find("\\,") < 0) return text.Find(',');
  if (start < 0) start = 0;
  for (int j = start; j < text.GetLength(); ++j)
    if (text[j] == ',' && (j == 0 || text[j - 1] != '\\')) return j;
  return -1;
}

void CScriptParser::GetScriptInfo(CString& piece, D_SCRIPT_INFO& info, bool fieldOpeners) {
  if (piece.Find("Sub(") >= 0) {
    info.nKind = D_SCRIPT_INFO::kSub;
    SplitText(piece, info);
    return;
  }
  const size_t mark = FindFieldMark(piece.View(), 0);
  if (mark != std::string_view::npos) {
    info.nKind = D_SCRIPT_INFO::kField;
    info.strText = piece.Mid(static_cast<int>(mark + kFieldMarkLength));
    info.strSecond = kFieldMark;
    return;
  }
  for (int k = 1; k < kOpenerCount; ++k) {
    if (kOpeners[k].field && !fieldOpeners) continue;
    if (piece.Find(kOpeners[k].text) >= 0) {
      info.nKind = kOpeners[k].kind;
      SplitText(piece, info);
      return;
    }
  }
  info.nKind = D_SCRIPT_INFO::kPlain;
  info.strText = piece;
}

void CScriptParser::SplitText(CString& piece, D_SCRIPT_INFO& info) {
  const int open = piece.Find('(');
  int comma = GetCommaPosition(piece, 0);
  const int close = GetBracePositionRight(piece, 0);
  if (comma < 0) {
    info.strText = piece.Mid(open + 1, close - open - 1);
    info.strSecond.Empty();
    return;
  }
  int depth = 0;
  for (int j = open + 1; j < close; ++j) {
    if (piece[j] == '(') {
      ++depth;
    } else if (piece[j] == ')') {
      --depth;
    } else if (piece[j] == ',' && depth == 0) {
      comma = j;
      break;
    }
  }
  info.strText = piece.Mid(open + 1, comma - open - 1);
  info.strSecond = piece.Mid(comma + 1, close - comma - 1);
}

int CScriptParser::InsertStringArray(CStringArray& target, CStringArray& source, int at) {
  if (source.IsEmpty()) return 1;
  if (at < 0) at = 0;
  if (at > target.GetSize()) at = static_cast<int>(target.GetSize());
  CStringArray spliced;
  for (int i = 0; i < at; ++i) spliced.Add(target[i]);
  for (int i = 0; i < source.GetSize(); ++i) spliced.Add(source[i]);
  for (int i = at; i < target.GetSize(); ++i) spliced.Add(target[i]);
  target.Copy(spliced);
  return 1;
}
