/*
 * Implements a byte string whose searching, trimming and case changes step through the text
 * character by character, in the process's current code page. Most methods share one pattern:
 * rpt::CharSizeAt gives the size of the character at a byte offset, the method acts on that whole
 * character and then advances by its size, so a trail byte is not mistaken for a letter or a
 * separator. Indexes and lengths stay byte counts throughout. Text searches go through
 * FindAtCharStart, formatting through FormatToString. After GetBuffer, ReleaseBuffer must run
 * before the length is meaningful again.
 */
#include "platform/cstring.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <tuple>
#include <vector>

#include "platform/code_page.h"

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A fixed set of ASCII bytes, so trimming does not depend on the process locale as std::isspace
// would.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int Sign(int v) { return (v > 0) - (v < 0); }

// The C locale, used for every Format whatever the process locale is.
locale_t CLocale() {
  // Created once on first use and kept for the life of the process, since FormatToString needs it
  // again on later calls.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// Formats into a stack buffer first and touches the heap for a second pass only when the result
// does not fit. A null format or a formatting error yields an empty string.
std::string FormatToString(const char* format, va_list args) {
  if (!format) return {};
  // uselocale changes the calling thread only, so other threads keep their locale while this one
  // formats.
  locale_t previous = uselocale(CLocale());
  char small[256];
  va_list copy;
  // The first pass consumes its argument list, so it works on a copy and leaves `args` intact for
  // a possible second pass.
  va_copy(copy, args);
  int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  std::string out;
  // vsnprintf returns the length without the NUL, so 255 characters still fit in the 256 bytes,
  // while 256 take the second pass.
  if (needed >= 0 && static_cast<size_t>(needed) < sizeof small) {
    out.assign(small, needed);
  } else if (needed >= 0) {
    // One extra byte holds the NUL that vsnprintf writes; the resize after the call drops it
    // again. For 300 characters the string is 301 bytes long, then 300.
    out.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(needed));
  }
  // Without this the thread would go on using the C locale after the call.
  uselocale(previous);
  return out;
}

// Splits `set` into its characters in the current code page.
std::vector<std::string_view> Characters(std::string_view set) {
  // The views point into the bytes behind `set`, so those bytes must stay alive and unchanged
  // while the result is in use.
  std::vector<std::string_view> chars;
  for (size_t i = 0; i < set.size();) {
    size_t n = rpt::CharSizeAt(set, i);
    chars.push_back(set.substr(i, n));
    i += n;
  }
  return chars;
}

// Compares whole characters: a single-byte member does not match the trail byte of a double-byte
// character with the same value.
bool InSet(const std::vector<std::string_view>& set, std::string_view ch) {
  return std::find(set.begin(), set.end(), ch) != set.end();
}

}  // namespace

CString::CString() = default;
CString::CString(const char* text) : m_text(text ? text : "") {}
// Takes exactly `length` bytes, so NUL bytes inside them are kept. A null text or a length of zero
// or less gives an empty string.
CString::CString(const char* text, int length) {
  if (text && length > 0) m_text.assign(text, length);
}
CString::CString(char ch, int repeat) {
  if (repeat > 0) m_text.assign(repeat, ch);
}
CString::CString(const unsigned char* text) : CString(reinterpret_cast<const char*>(text)) {}
CString::CString(const OLECHAR* text) {
  if (text) m_text = rpt::Utf16ToAnsi(std::u16string_view(text));
}
CString::CString(std::string_view text) : m_text(text) {}
CString::CString(const CString& other) = default;
CString::CString(CString&& other) noexcept = default;
CString::~CString() = default;

CString& CString::operator=(const CString& other) = default;
CString& CString::operator=(CString&& other) noexcept = default;
CString& CString::operator=(const char* text) {
  m_text = text ? text : "";
  return *this;
}
CString& CString::operator=(char ch) {
  m_text.assign(1, ch);
  return *this;
}
CString& CString::operator=(const OLECHAR* text) {
  m_text = text ? rpt::Utf16ToAnsi(std::u16string_view(text)) : std::string();
  return *this;
}

// The accessors and appends defined in the header: taking their addresses makes the
// compiler emit one out-of-line copy of each here, exported like every other
// member, so no symbol of the interface disappears.
namespace {
[[gnu::used]] const auto kExportedAccessors = std::make_tuple(
    &CString::GetLength, &CString::IsEmpty, &CString::GetAt,
    static_cast<char (CString::*)(int) const>(&CString::operator[]), &CString::operator const char*,
    &CString::GetString, &CString::View, &CString::Std,
    static_cast<CString& (CString::*)(const CString&)>(&CString::operator+=),
    static_cast<CString& (CString::*)(const char*)>(&CString::operator+=),
    static_cast<CString& (CString::*)(char)>(&CString::operator+=), &CString::Append, &CString::AppendChar);
}  // namespace

void CString::Empty() { m_text.clear(); }
void CString::SetAt(int index, char ch) {
  // An index outside the text is ignored; the string does not grow.
  if (index >= 0 && index < GetLength()) m_text[index] = ch;
}

// Extends the string itself, not just its capacity, so GetLength reports the larger size until
// ReleaseBuffer cuts it back. With "abc", GetBuffer(10) makes the length 10, and ReleaseBuffer()
// without any write finds the NUL at 3 and restores 3. The pointer is valid only until the string
// is next reallocated.
char* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) {
    size_t old = m_text.size();
    m_text.resize(minLength);
    std::fill(m_text.begin() + old, m_text.end(), '\0');
  }
  return m_text.data();
}
// Unlike GetBuffer this can also shorten the text; a negative length counts as 0.
char* CString::GetBufferSetLength(int length) {
  m_text.resize(length > 0 ? length : 0);
  return m_text.data();
}
void CString::ReleaseBuffer(int newLength) {
  // The search for the NUL is bounded by the current size, so a buffer filled to its end keeps its
  // full length.
  if (newLength < 0) newLength = static_cast<int>(strnlen(m_text.c_str(), m_text.size()));
  // Only ever shortens: a newLength beyond the current size changes nothing.
  if (newLength < GetLength()) m_text.resize(newLength);
}
void CString::Preallocate(int length) {
  if (length > 0) m_text.reserve(length);
}


int CString::Compare(const char* text) const {
  // Stops at the first NUL in either text, and a null pointer compares like an empty string. Sign
  // reduces the result to -1, 0 or 1.
  return Sign(std::strcmp(m_text.c_str(), text ? text : ""));
}
int CString::CompareNoCase(const char* text) const {
  // Walks by characters so that a trail byte that happens to be an ASCII
  // letter is never folded: only single-byte characters change case.
  std::string_view a(m_text.c_str());
  std::string_view b(text ? text : "");
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    size_t na = rpt::CharSizeAt(a, i);
    size_t nb = rpt::CharSizeAt(b, j);
    // Folded copies are kept in locals because neither text may be changed; the views below use
    // them only for single-byte characters.
    char fa = AsciiLower(a[i]);
    char fb = AsciiLower(b[j]);
    std::string_view ca = na == 1 ? std::string_view(&fa, 1) : a.substr(i, na);
    std::string_view cb = nb == 1 ? std::string_view(&fb, 1) : b.substr(j, nb);
    // char_traits<char> compares as unsigned bytes.
    if (int c = ca.compare(cb)) return Sign(c);
    i += na;
    j += nb;
  }
  // All characters compared so far were equal, so the text with bytes left is the greater one:
  // "ab" against "ABC" gives 0 - 1 = -1.
  return (i < a.size()) - (j < b.size());
}
// Collation applies no language rules; the order is that of the bytes.
int CString::Collate(const char* text) const { return Compare(text); }
int CString::CollateNoCase(const char* text) const { return CompareNoCase(text); }

CString CString::Mid(int first) const { return Mid(first, GetLength()); }
// Clamps in an order that keeps the arithmetic in range: once `first` is known to lie inside the
// text, the remaining length is positive, and comparing `count` with it avoids the overflow that
// first + count could cause. On "abcdef", Mid(4, 10) reduces the count to 2 and returns "ef".
CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (first >= GetLength()) return CString();
  if (count > GetLength() - first) count = GetLength() - first;
  return CString(std::string_view(m_text).substr(first, count));
}
CString CString::Left(int count) const { return Mid(0, count); }
// The count is clamped before the subtraction, so the start passed to Mid cannot be negative.
CString CString::Right(int count) const {
  if (count < 0) count = 0;
  if (count > GetLength()) count = GetLength();
  return Mid(GetLength() - count, count);
}

// Returns the longest prefix made of characters from the set. A null or empty set matches nothing,
// so the result is empty.
CString CString::SpanIncluding(const char* charSet) const {
  auto set = Characters(charSet ? charSet : "");
  size_t i = 0;
  while (i < m_text.size()) {
    size_t n = rpt::CharSizeAt(m_text, i);
    if (!InSet(set, std::string_view(m_text).substr(i, n))) break;
    i += n;
  }
  return Left(static_cast<int>(i));
}
// Returns the prefix before the first character from the set; with a null or empty set that is the
// whole text.
CString CString::SpanExcluding(const char* charSet) const {
  auto set = Characters(charSet ? charSet : "");
  size_t i = 0;
  while (i < m_text.size()) {
    size_t n = rpt::CharSizeAt(m_text, i);
    if (InSet(set, std::string_view(m_text).substr(i, n))) break;
    i += n;
  }
  return Left(static_cast<int>(i));
}

// Returns the next token and moves `start` past the one separator that ends it. Leading separators
// are skipped, so empty tokens are not reported. For "a,,b" with ",", start 0 gives "a" and start
// 2; the next call skips the comma at 2, gives "b" and start 4; the one after returns an empty
// string and sets start to -1. Callers loop until start is -1.
CString CString::Tokenize(const char* tokens, int& start) const {
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CString();
  }
  auto set = Characters(tokens ? tokens : "");
  size_t i = start;
  // `pos` must be a character start inside the text; both loops below test the bound first.
  auto isToken = [&](size_t pos) { return InSet(set, std::string_view(m_text).substr(pos, rpt::CharSizeAt(m_text, pos))); };
  while (i < m_text.size() && isToken(i)) i += rpt::CharSizeAt(m_text, i);
  // Nothing but separators was left, so this is the end and not an empty token.
  if (i >= m_text.size()) {
    start = -1;
    return CString();
  }
  size_t begin = i;
  while (i < m_text.size() && !isToken(i)) i += rpt::CharSizeAt(m_text, i);
  CString token = Mid(static_cast<int>(begin), static_cast<int>(i - begin));
  if (i < m_text.size()) i += rpt::CharSizeAt(m_text, i);
  start = static_cast<int>(i);
  return token;
}

CString& CString::MakeUpper() {
  for (size_t i = 0; i < m_text.size();) {
    size_t n = rpt::CharSizeAt(m_text, i);
    // The change is one byte for one byte, so the offsets of the following characters stay valid.
    if (n == 1) m_text[i] = AsciiUpper(m_text[i]);
    i += n;
  }
  return *this;
}
CString& CString::MakeLower() {
  for (size_t i = 0; i < m_text.size();) {
    size_t n = rpt::CharSizeAt(m_text, i);
    if (n == 1) m_text[i] = AsciiLower(m_text[i]);
    i += n;
  }
  return *this;
}
CString& CString::MakeReverse() {
  // Reverse by characters so double-byte characters stay intact.
  std::string out;
  out.reserve(m_text.size());
  // The views refer to m_text, so the result is built apart and m_text is replaced only after the
  // loop has finished with them.
  for (auto it = Characters(m_text); !it.empty(); it.pop_back()) out.append(it.back());
  m_text = std::move(out);
  return *this;
}

namespace {

// The first character start at or after `pos`.  In a double-byte code page
// the lead-byte run just before `pos` tells whether `pos` is a trail byte:
// an odd run ends in the lead byte of the character `pos` belongs to.  This
// looks back only over that run, so repeated searches from growing start
// positions stay linear instead of walking from the beginning each time.
size_t CharStartAtOrAfter(std::string_view text, size_t pos, UINT cp) {
  // Position 0 starts a character, and a position at or past the end has none to adjust; a search
  // from there finds nothing.
  if (pos == 0 || pos >= text.size()) return pos;
  if (cp == rpt::kCodePageUtf8) {
    size_t back = pos;
    while (back > 0 && pos - back < 3 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80) --back;
    size_t n = rpt::CharSizeAt(text, back, cp);
    return back + n > pos ? back + n : pos;
  }
  size_t run = 0;
  while (run < pos && rpt::IsLeadByte(static_cast<BYTE>(text[pos - run - 1]), cp)) ++run;
  // With a single lead byte before `pos`, `pos` is its trail byte and the next start is pos + 1.
  // With two, they form one character together and `pos` starts the next. The size check covers a
  // lead byte that does not form a pair with the byte after it.
  if (run % 2 == 1 && rpt::CharSizeAt(text, pos - 1, cp) == 2) return pos + 1;
  return pos;
}

// `walk` is a character start; it moves to the first character start at
// or after the match, which is where the next search may begin.  The bytes
// are searched with the library's memory search, and only a candidate is
// checked against the character walk, so text without a match costs one
// pass of the search and no walk at all.
size_t FindAtCharStart(std::string_view text, std::string_view needle, size_t& walk) {
  const UINT cp = rpt::GetAnsiCodePage();
  const bool everyByteStarts = !rpt::IsMultiByteCodePage(cp);
  for (size_t search = walk;;) {
    const size_t at = text.find(needle, search);
    if (at == std::string_view::npos) return at;
    if (everyByteStarts) {
      walk = at;
      return at;
    }
    while (walk < at) walk += rpt::CharSizeAt(text, walk, cp);
    // If characters start at 0, 1 and 3 and the bytes match at 2, the walk goes 0, 1, 3 and passes
    // the candidate, so the search resumes at 3. Landing exactly on the candidate confirms it.
    if (walk == at) return at;
    // The candidate began inside a character; the bytes up to the next
    // character start are inside it too.
    search = walk;
  }
}

}  // namespace

int CString::Replace(char oldChar, char newChar) {
  int count = 0;
  for (size_t i = 0; i < m_text.size();) {
    // Measured before the write, so a newChar with a lead byte's value does not shift the walk.
    size_t n = rpt::CharSizeAt(m_text, i);
    if (n == 1 && m_text[i] == oldChar) {
      m_text[i] = newChar;
      ++count;
    }
    i += n;
  }
  return count;
}

// Scans from left to right without looking at inserted text again: replacing "aa" by "a" in "aaa"
// gives "aa" and a count of 1. A null or empty oldText returns 0 and leaves the string as it is.
int CString::Replace(const char* oldText, const char* newText) {
  const std::string_view from(oldText ? oldText : "");
  const std::string_view to(newText ? newText : "");
  if (from.empty()) return 0;
  const std::string_view text(m_text);
  size_t walk = 0;
  size_t at = FindAtCharStart(text, from, walk);
  if (at == std::string_view::npos) return 0;
  std::string out;
  // Only a guess at the final size: when the text grows, room is added for a quarter of the
  // matches that could fit. For 800 bytes and a change from 2 to 6 bytes that is 800 / 2 * 4 / 4 =
  // 400 extra. More matches just reallocate.
  out.reserve(text.size() + (to.size() > from.size() ? text.size() / from.size() * (to.size() - from.size()) / 4 : 0));
  int count = 0;
  size_t copied = 0;
  while (at != std::string_view::npos) {
    out.append(text, copied, at - copied);
    out.append(to);
    ++count;
    // The byte after a match starts a character of its own.
    walk = copied = at + from.size();
    at = FindAtCharStart(text, from, walk);
  }
  out.append(text, copied);
  // Replaced last, because `text` views the old contents, and oldText or newText may point into
  // them too.
  m_text = std::move(out);
  return count;
}

// Copies the characters to keep into a new string in one pass, instead of shifting the tail for
// each removal.
int CString::Remove(char ch) {
  std::string out;
  out.reserve(m_text.size());
  int count = 0;
  for (size_t i = 0; i < m_text.size();) {
    size_t n = rpt::CharSizeAt(m_text, i);
    if (n == 1 && m_text[i] == ch)
      ++count;
    else
      out.append(m_text, i, n);
    i += n;
  }
  m_text = std::move(out);
  return count;
}

// The index is a byte position clamped to the text, so a large one appends. It is not moved to a
// character start. The return value is the new length.
int CString::Insert(int index, char ch) {
  if (index < 0) index = 0;
  if (index > GetLength()) index = GetLength();
  m_text.insert(m_text.begin() + index, ch);
  return GetLength();
}
int CString::Insert(int index, const char* text) {
  if (index < 0) index = 0;
  if (index > GetLength()) index = GetLength();
  // A null text inserts nothing, but the length is still returned.
  if (text) m_text.insert(index, text);
  return GetLength();
}
int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  if (count > 0 && index < GetLength()) {
    // Compared with the bytes left rather than by adding to the index, which could overflow.
    // Delete(4, 5) on "abcdef" removes 2 bytes and returns 4.
    if (count > GetLength() - index) count = GetLength() - index;
    m_text.erase(index, count);
  }
  return GetLength();
}

CString& CString::TrimLeft() {
  // Each byte skipped is a complete character, so the next one is again a character start and no
  // size lookup is needed.
  size_t i = 0;
  while (i < m_text.size() && IsSpace(m_text[i])) ++i;
  m_text.erase(0, i);
  return *this;
}
CString& CString::TrimLeft(char target) {
  // A target of '\0' makes this an empty set, and nothing is trimmed.
  const char set[2] = {target, '\0'};
  return TrimLeft(set);
}
CString& CString::TrimLeft(const char* targets) {
  auto set = Characters(targets ? targets : "");
  size_t i = 0;
  while (i < m_text.size()) {
    size_t n = rpt::CharSizeAt(m_text, i);
    if (!InSet(set, std::string_view(m_text).substr(i, n))) break;
    i += n;
  }
  m_text.erase(0, i);
  return *this;
}
CString& CString::TrimRight() {
  // Only single-byte characters can be white space, but a trail byte is
  // never one of the white-space bytes, so a character walk is still needed.
  size_t keep = 0;
  for (size_t i = 0; i < m_text.size();) {
    size_t n = rpt::CharSizeAt(m_text, i);
    if (!(n == 1 && IsSpace(m_text[i]))) keep = i + n;
    i += n;
  }
  // `keep` is the end of the last character that is not white space: 2 for "ab  ", and 0 when the
  // text is all white space.
  m_text.resize(keep);
  return *this;
}
CString& CString::TrimRight(char target) {
  const char set[2] = {target, '\0'};
  return TrimRight(set);
}
// Walks forward even though it trims the end, because a byte seen from the right may be a trail
// byte. `keep` moves past each character outside the set, so an empty set trims nothing.
CString& CString::TrimRight(const char* targets) {
  auto set = Characters(targets ? targets : "");
  size_t keep = 0;
  for (size_t i = 0; i < m_text.size();) {
    size_t n = rpt::CharSizeAt(m_text, i);
    if (!InSet(set, std::string_view(m_text).substr(i, n))) keep = i + n;
    i += n;
  }
  m_text.resize(keep);
  return *this;
}
// Trimming the right end first leaves TrimLeft fewer bytes to shift.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const char* targets) { return TrimRight(targets).TrimLeft(targets); }


int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  const std::string_view text(m_text);
  const char needle[1] = {ch};
  size_t walk = CharStartAtOrAfter(text, static_cast<size_t>(start), rpt::GetAnsiCodePage());
  for (;;) {
    const size_t at = FindAtCharStart(text, std::string_view(needle, 1), walk);
    if (at == std::string_view::npos) return -1;
    // `ch` with a lead byte's value may start a double-byte character,
    // which is not the character `ch`.
    const size_t size = rpt::CharSizeAt(text, at);
    if (size == 1) return static_cast<int>(at);
    // Skips the whole double-byte character, so the next search begins at a character start again,
    // as FindAtCharStart requires.
    walk = at + size;
  }
}
int CString::Find(const char* text, int start) const {
  const std::string_view needle(text ? text : "");
  if (start < 0) start = 0;
  // A start equal to the length is still allowed, so an empty or null needle is found there: on
  // "abc", start 3 returns 3 and start 4 returns -1.
  if (start > GetLength()) return -1;
  if (needle.empty()) return start;
  size_t walk = CharStartAtOrAfter(m_text, static_cast<size_t>(start), rpt::GetAnsiCodePage());
  const size_t at = FindAtCharStart(m_text, needle, walk);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}
// Walks from the front and remembers the last hit, since character boundaries cannot be told
// reliably from the back.
int CString::ReverseFind(char ch) const {
  int found = -1;
  for (size_t i = 0; i < m_text.size();) {
    size_t n = rpt::CharSizeAt(m_text, i);
    if (n == 1 && m_text[i] == ch) found = static_cast<int>(i);
    i += n;
  }
  return found;
}
// Returns the byte offset of the first character that belongs to the set, whichever member it is.
int CString::FindOneOf(const char* charSet) const {
  auto set = Characters(charSet ? charSet : "");
  for (size_t i = 0; i < m_text.size();) {
    size_t n = rpt::CharSizeAt(m_text, i);
    if (InSet(set, std::string_view(m_text).substr(i, n))) return static_cast<int>(i);
    i += n;
  }
  return -1;
}

// The result is complete before m_text is assigned, so an argument may point into this string's
// own text. A null format empties the string.
void CString::FormatV(const char* format, va_list args) { m_text = FormatToString(format, args); }
void CString::AppendFormatV(const char* format, va_list args) { m_text += FormatToString(format, args); }
// Receives the arguments already converted by FormatArg in the header's Format template, so only
// types that C varargs can carry arrive here.
void CString::FormatRaw(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}
void CString::AppendFormatRaw(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

std::u16string CString::ToUtf16() const { return rpt::AnsiToUtf16(m_text); }

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
// A null pointer adds nothing, on either side: operator+= ignores it and the constructor turns it
// into an empty string.
CString operator+(const CString& a, const char* b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const char* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

// Compares all bytes, including any after an embedded NUL, and the header's std::hash covers the
// same bytes, so equal strings hash equally. The other comparisons go through Compare and stop at
// the first NUL.
bool operator==(const CString& a, const CString& b) { return a.View() == b.View(); }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
