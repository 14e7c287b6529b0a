#include "writers/word_markup.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/code_page.h"

namespace rpt::word_markup {

namespace {

struct OpenerInfo {
  Opener opener;
  const char* text;   // as the host writes it
  const char* token;  // the placeholder, with its "("
};

// The placeholders keep the common prefix "WriteSjqy", which ordinary text
// does not contain; the field code of an equation holds them until the
// walk deletes them, so their lengths are what Word is told to delete.
constexpr OpenerInfo kOpeners[] = {
    {Opener::kSub1, "Sub1(", "WriteSjqySSuubbScript1("},     {Opener::kSub2, "Sub2(", "WriteSjqySSuubbScript2("},
    {Opener::kSub, "Sub(", "WriteSjqySSuubbScript("},        {Opener::kSup1, "Sup1(", "WriteSjqySSuuppeerrScript1("},
    {Opener::kSup2, "Sup2(", "WriteSjqySSuuppeerrScript2("}, {Opener::kSup, "Sup(", "WriteSjqySSuuppeerrScript("},
    {Opener::kSym, "Sym(", "WriteSjqySSyymmbBOOLl("},
};

// The doubled words that stand for the plain words.
constexpr const char* kEscapes[][2] = {{"SubSub", "Sub"}, {"SupSup", "Sup"}, {"SymSym", "Sym"}};

const OpenerInfo& InfoOf(Opener opener) {
  for (const OpenerInfo& info : kOpeners)
    if (info.opener == opener) return info;
  return kOpeners[0];
}

bool StartsWith(std::string_view text, size_t pos, std::string_view what) {
  return text.size() - pos >= what.size() && text.compare(pos, what.size(), what) == 0;
}

ScriptFamily FamilyOf(Opener opener) {
  switch (opener) {
    case Opener::kSub1:
      return ScriptFamily::kSub1;
    case Opener::kSub2:
      return ScriptFamily::kSub2;
    case Opener::kSup1:
      return ScriptFamily::kSup1;
    case Opener::kSup2:
      return ScriptFamily::kSup2;
    case Opener::kSup:
      return ScriptFamily::kSup;
    default:
      return ScriptFamily::kSub;
  }
}

bool ItalicBase(ScriptFamily family) {
  return family == ScriptFamily::kSub1 || family == ScriptFamily::kSub2 || family == ScriptFamily::kSup1 ||
         family == ScriptFamily::kSup2;
}

bool BaseMayBeCode(ScriptFamily family) { return family != ScriptFamily::kSub2 && family != ScriptFamily::kSup2; }

// The walk over one prepared text.
class Walker {
 public:
  Walker(const Prepared& prepared, bool equation, Sink& sink)
      : m_text(prepared.text.View()), m_tokens(prepared.tokens), m_equation(equation), m_sink(sink) {}

  void Run() {
    size_t cursor = 0;
    for (;;) {
      const Prepared::Token* token = NextTokenFrom(cursor);
      if (token == nullptr) break;
      CString before = Original(cursor, token->pos);
      if (m_equation)
        m_sink.MoveRight(CharactersOf(before));
      else
        m_sink.TypeText(before);
      cursor = token->opener == Opener::kSym ? StandAloneSymbol(*token) : ScriptMarkup(*token);
    }
    if (!m_equation) m_sink.TypeText(Original(cursor, m_text.size()));
  }

 private:
  // The first placeholder at or after `pos`.
  const Prepared::Token* NextTokenFrom(size_t pos) const {
    auto it = std::lower_bound(m_tokens.begin(), m_tokens.end(), pos,
                               [](const Prepared::Token& t, size_t p) { return t.pos < p; });
    return it == m_tokens.end() ? nullptr : &*it;
  }
  bool SymbolTokenAt(size_t pos) const {
    const Prepared::Token* token = NextTokenFrom(pos);
    return token != nullptr && token->pos == pos && token->opener == Opener::kSym;
  }

  // The bytes [from, to) as the host wrote them: a placeholder inside them
  // (a markup that is not interpreted there) is its opener again.
  CString Original(size_t from, size_t to) const {
    std::string out;
    size_t at = from;
    for (const Prepared::Token* token = NextTokenFrom(from); token != nullptr && token->pos < to;
         token = NextTokenFrom(token->pos + 1)) {
      out.append(m_text.substr(at, token->pos - at));
      out.append(InfoOf(token->opener).text);
      at = token->pos + std::string_view(InfoOf(token->opener).token).size();
    }
    if (at < to) out.append(m_text.substr(at, to - at));
    return CString(std::string_view(out));
  }

  // An argument list from `pos` up to the first ")"; `consumed` covers the
  // ")" too.  Without a ")" the list is empty and nothing is consumed.
  CString TakeList(size_t pos, size_t& consumed) const {
    size_t close = m_text.find(')', pos);
    if (close == std::string_view::npos) {
      consumed = 0;
      return CString();
    }
    consumed = close + 1 - pos;
    return Original(pos, close);
  }

  // Deletes a consumed list and its ")" from the field code (equations
  // only), counting the characters the field holds; a list that was not
  // there is not deleted.
  void DeleteList(size_t pos, size_t consumed) {
    if (!m_equation || consumed == 0) return;
    m_sink.Delete(CharactersOf(CString(m_text.substr(pos, consumed - 1))) + 1);
  }

  Symbol SymbolOf(const CString& list, bool unicodeFromList) const {
    Symbol symbol;
    symbol.font = "Symbol";
    int comma = list.Find(',');
    symbol.code = NumberOf(comma < 0 ? list : list.Left(comma));
    if (comma < 0) return symbol;
    CString rest = list.Mid(comma + 1);
    int second = rest.Find(',');
    symbol.font = second < 0 ? rest : rest.Left(second);
    if (second >= 0 && unicodeFromList) symbol.unicode = NumberOf(rest.Mid(second + 1));
    return symbol;
  }

  size_t StandAloneSymbol(const Prepared::Token& token) {
    size_t pos = token.pos + std::string_view(InfoOf(token.opener).token).size();
    if (m_equation) m_sink.Delete(static_cast<long>(std::string_view(InfoOf(token.opener).token).size()));
    size_t consumed = 0;
    CString list = TakeList(pos, consumed);
    DeleteList(pos, consumed);
    m_sink.SetSuperscript(0);
    m_sink.SetSubscript(0);
    m_sink.InsertSymbol(SymbolOf(list, !m_equation));
    return pos + consumed;
  }

  size_t ScriptMarkup(const Prepared::Token& token) {
    const ScriptFamily family = FamilyOf(token.opener);
    const long tokenLength = static_cast<long>(std::string_view(InfoOf(token.opener).token).size());
    size_t pos = token.pos + tokenLength;
    if (m_equation) m_sink.Delete(tokenLength);
    if (SymbolTokenAt(pos)) {
      if (ItalicBase(family)) m_sink.SetItalic(1);
      const long symbolLength = static_cast<long>(std::string_view(InfoOf(Opener::kSym).token).size());
      pos += symbolLength;
      if (m_equation) m_sink.Delete(symbolLength);
      size_t consumed = 0;
      CString list = TakeList(pos, consumed);
      DeleteList(pos, consumed);
      pos += consumed;
      m_sink.InsertSymbol(SymbolOf(list, false));
      if (ItalicBase(family)) m_sink.SetItalic(0);
    }
    size_t consumed = 0;
    CString segment = TakeList(pos, consumed);
    DeleteList(pos, consumed);
    pos += consumed;

    int comma = segment.Find(',');
    CString baseText = comma < 0 ? segment : segment.Left(comma);
    CString scriptText = comma < 0 ? CString() : segment.Mid(comma + 1);
    ScriptArg base;
    base.text = baseText;
    base.code = NumberOf(baseText);
    base.isCode = BaseMayBeCode(family) && (base.code > 1000 || base.code < -1000);
    ScriptArg script;
    script.text = scriptText;
    script.code = NumberOf(scriptText);
    script.isCode = script.code >= 1000 || script.code <= -1000;
    m_sink.Script(family, base, script);
    return pos;
  }

  std::string_view m_text;
  const std::vector<Prepared::Token>& m_tokens;
  bool m_equation;
  Sink& m_sink;
};

}  // namespace

Sink::~Sink() = default;

const char* TokenOf(Opener opener) { return InfoOf(opener).token; }
const char* OpenerText(Opener opener) { return InfoOf(opener).text; }

CString RewriteSubSup(const CString& input) {
  constexpr std::string_view kSubSup = "SubSup";
  // A rewriting is at most this much longer than what it replaces; the
  // room in front of the text lets each one be written in place, ending
  // where the replaced markup ended, so no rewriting copies the rest of
  // the text.
  constexpr size_t kGrowth = 8;
  const std::string_view text = input.View();
  size_t occurrences = 0;
  for (size_t at = text.find(kSubSup); at != std::string_view::npos; at = text.find(kSubSup, at + 1)) ++occurrences;
  if (occurrences == 0) return input;

  const size_t room = kGrowth * (occurrences + 1);
  std::string buffer(room, ' ');
  buffer.append(text);
  std::string out;
  out.reserve(text.size() + room);
  size_t head = room;  // everything in front of head is in `out`
  for (;;) {
    size_t at = std::string::npos;
    for (size_t i = head; i < buffer.size(); i += CharSizeAt(buffer, i)) {
      if (StartsWith(buffer, i, kSubSup)) {
        at = i;
        break;
      }
    }
    if (at == std::string::npos) break;
    const size_t open = buffer.find('(', at + kSubSup.size());
    const size_t close = open == std::string::npos ? std::string::npos : buffer.find(')', open + 1);
    if (close == std::string::npos) {
      // Not a markup: it stays as it is, and the search goes on behind it.
      out.append(buffer, head, at + kSubSup.size() - head);
      head = at + kSubSup.size();
      continue;
    }
    const std::string list = buffer.substr(open + 1, close - open - 1);
    const size_t comma = list.find(',');
    const std::string replacement =
        comma == std::string::npos ? "Sub(," + list + ")"
                                   : "\\o(Sub(," + list.substr(0, comma) + "),Sup(," + list.substr(comma + 1) + "))";
    // (The room always suffices, as no rewriting makes a new "SubSup".)
    if (replacement.size() > close + 1) break;
    out.append(buffer, head, at - head);
    // Nothing in front of `at` changes, and the replacement holds no
    // "SubSup" of its own: the search goes on from its start, where a
    // nested SubSup is found.
    head = close + 1 - replacement.size();
    buffer.replace(head, replacement.size(), replacement);
  }
  out.append(buffer, head, std::string::npos);
  return CString(std::string_view(out));
}

Prepared Prepare(const CString& input, bool subSup) {
  const CString source = subSup ? RewriteSubSup(input) : input;
  const std::string_view text = source.View();
  Prepared prepared;
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  size_t pos = 0;
  while (pos < text.size()) {
    bool matched = false;
    for (const auto& escape : kEscapes) {
      if (StartsWith(text, pos, escape[0])) {
        out.append(escape[1]);
        pos += std::string_view(escape[0]).size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    for (const OpenerInfo& info : kOpeners) {
      if (StartsWith(text, pos, info.text)) {
        prepared.tokens.push_back({out.size(), info.opener});
        out.append(info.token);
        pos += std::string_view(info.text).size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    // Matches start only at character starts: a trail byte is never the
    // "S" of an opener.
    size_t size = CharSizeAt(text, pos);
    out.append(text.substr(pos, size));
    pos += size;
  }
  prepared.text = CString(std::string_view(out));
  return prepared;
}

long NumberOf(const CString& text) {
  errno = 0;
  long long value = std::strtoll(text.GetString(), nullptr, 10);
  // A 32-bit automation integer carries the number; larger ones are held
  // at its bounds.
  return static_cast<long>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

long CharactersOf(const CString& text) {
  if (text.IsEmpty()) return 0;
  return static_cast<long>(AnsiToUtf16(text.View()).size());
}

void Walk(const Prepared& prepared, bool equation, Sink& sink) { Walker(prepared, equation, sink).Run(); }

}  // namespace rpt::word_markup
