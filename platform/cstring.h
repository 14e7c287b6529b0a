#pragma once
// CString: a byte string in the process's ANSI code page.
//
// Behaves like the classic multi-byte string class: Mid/Left/Right clamp
// their arguments, searching, replacing, case changes and trimming work on
// whole characters and never split or change a double-byte character, and
// Compare is an unsigned byte compare.  Format is printf-compatible but always
// formats numbers in the C locale, and accepts CString arguments directly.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/code_page.h"  // character rules of the code page the text is in
#include "platform/types.h"

class CString;

namespace rpt::detail {
// Turns a Format argument into something C varargs can carry.
inline const char* FormatArg(const CString& s);
inline const char* FormatArg(const std::string& s) { return s.c_str(); }
template <class T>
inline auto FormatArg(const T& v) {
  if constexpr (std::is_array_v<T>)
    // A character array (a string literal) travels as a pointer to its first element.
    return static_cast<const std::remove_extent_t<T>*>(v);
  else if constexpr (std::is_enum_v<T>)
    return static_cast<std::underlying_type_t<T>>(v);
  else if constexpr (std::is_same_v<T, bool>)
    return static_cast<int>(v);
  else {
    static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_null_pointer_v<T>,
                  "Format takes numbers, pointers, C strings and CString");
    return v;
  }
}
}  // namespace rpt::detail

class RPT_API CString {
 public:
  CString();
  CString(const char* text);
  CString(const char* text, int length);
  CString(char ch, int repeat = 1);
  CString(const unsigned char* text);
  CString(const OLECHAR* text);  // converted from UTF-16 into the ANSI code page
  explicit CString(std::string_view text);
  CString(const CString& other);
  CString(CString&& other) noexcept;
  ~CString();

  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(const char* text);
  CString& operator=(char ch);
  CString& operator=(const OLECHAR* text);

  // Size and access.  The accessors are defined here so that the library's
  // per-character loops inline them; cstring.cpp still emits and exports one
  // out-of-line copy of each, so hosts find every symbol they link against.
  RPT_API int GetLength() const { return static_cast<int>(m_text.size()); }
  RPT_API bool IsEmpty() const { return m_text.empty(); }
  void Empty();
  RPT_API char GetAt(int index) const {
    return static_cast<unsigned>(index) < m_text.size() ? m_text[static_cast<size_t>(index)] : '\0';
  }
  void SetAt(int index, char ch);
  RPT_API char operator[](int index) const { return GetAt(index); }
  // Any other integer index; without this, s[i] with a size_t or long would
  // be ambiguous with the built-in subscript of the const char* conversion.
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, int>, int> = 0>
  char operator[](I index) const {
    return std::in_range<int>(index) ? GetAt(static_cast<int>(index)) : '\0';
  }
  RPT_API operator const char*() const { return m_text.c_str(); }
  RPT_API const char* GetString() const { return m_text.c_str(); }
  RPT_API std::string_view View() const { return m_text; }
  RPT_API const std::string& Std() const { return m_text; }

  // Direct buffer access: GetBuffer makes room for at least minLength bytes;
  // ReleaseBuffer(-1) takes the length from the terminating NUL.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void Preallocate(int length);

  // Concatenation, inline like the accessors (with exported copies).
  RPT_API CString& operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
  }
  RPT_API CString& operator+=(const char* text) {
    if (text) m_text += text;
    return *this;
  }
  RPT_API CString& operator+=(char ch) {
    m_text += ch;
    return *this;
  }
  RPT_API void Append(const char* text, int length) {
    if (text && length > 0) m_text.append(text, static_cast<size_t>(length));
  }
  RPT_API void AppendChar(char ch) { m_text += ch; }

  // Comparison: Compare is an unsigned byte compare, CompareNoCase folds
  // ASCII letters only.
  int Compare(const char* text) const;
  int CompareNoCase(const char* text) const;
  int Collate(const char* text) const;
  int CollateNoCase(const char* text) const;

  // Extraction (counts in bytes, clamped to the string).
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* charSet) const;
  CString SpanExcluding(const char* charSet) const;
  CString Tokenize(const char* tokens, int& start) const;

  // Changes; these work on whole characters of the code page.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  int Replace(char oldChar, char newChar);
  int Replace(const char* oldText, const char* newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* text);
  int Delete(int index, int count = 1);

  CString& Trim();
  CString& Trim(char target);
  CString& Trim(const char* targets);
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(const char* targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(const char* targets);

  // Searching; -1 when not found.  Matches start only at character starts.
  int Find(char ch, int start = 0) const;
  int Find(const char* text, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* charSet) const;

  // printf-style formatting in the C locale.
  template <class... Args>
  void Format(const char* format, const Args&... args) {
    FormatRaw(format, rpt::detail::FormatArg(args)...);
  }
  template <class... Args>
  void AppendFormat(const char* format, const Args&... args) {
    AppendFormatRaw(format, rpt::detail::FormatArg(args)...);
  }
  void FormatV(const char* format, va_list args);
  void AppendFormatV(const char* format, va_list args);

  // UTF-16 form of the text (code-page conversion).
  std::u16string ToUtf16() const;

 private:
  void FormatRaw(const char* format, ...);
  void AppendFormatRaw(const char* format, ...);

  std::string m_text;
};

namespace rpt::detail {
inline const char* FormatArg(const CString& s) { return s.GetString(); }
}  // namespace rpt::detail

namespace rpt {
// Makes room in `text` for `more` bytes beyond its length.  A text that runs
// out of room grows to four times its room at once instead of doubling, so
// that a large text built by appending (a document body) is copied, and its
// pages first touched, a third as often; room never written costs no memory.
inline void ReserveGrowing(CString& text, size_t more) {
  const std::string& bytes = text.Std();
  constexpr size_t kLargest = 0x7FFFFFFF;  // what Preallocate can take
  const size_t needed = bytes.size() + more;
  if (needed <= bytes.capacity() || needed > kLargest) return;
  text.Preallocate(static_cast<int>(std::min(std::max(needed, bytes.capacity() * 4), kLargest)));
}
}  // namespace rpt

RPT_API CString operator+(const CString& a, const CString& b);
RPT_API CString operator+(const CString& a, const char* b);
RPT_API CString operator+(const char* a, const CString& b);
RPT_API CString operator+(const CString& a, char b);
RPT_API CString operator+(char a, const CString& b);

RPT_API bool operator==(const CString& a, const CString& b);
RPT_API bool operator==(const CString& a, const char* b);
RPT_API bool operator==(const char* a, const CString& b);
RPT_API bool operator!=(const CString& a, const CString& b);
RPT_API bool operator!=(const CString& a, const char* b);
RPT_API bool operator!=(const char* a, const CString& b);
RPT_API bool operator<(const CString& a, const CString& b);
RPT_API bool operator>(const CString& a, const CString& b);
RPT_API bool operator<=(const CString& a, const CString& b);
RPT_API bool operator>=(const CString& a, const CString& b);

using CStringA = CString;

template <>
struct std::hash<CString> {
  size_t operator()(const CString& s) const noexcept { return std::hash<std::string_view>()(s.View()); }
};
