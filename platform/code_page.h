#pragma once
// The process-wide ANSI code page and conversions between it and UTF-16.
//
// Every 8-bit text of the library is in this code page (949 unless the host
// sets another).  Conversions go through iconv: bytes that are not valid in
// the source code page become U+FFFD, characters the target code page cannot
// hold become '?'.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace rpt {

constexpr UINT kDefaultAnsiCodePage = 949;
constexpr UINT kCodePageUtf8 = 65001;

RPT_API UINT GetAnsiCodePage();
RPT_API void SetAnsiCodePage(UINT codePage);

// True when `byte` starts a two-byte character in a double-byte code page.
RPT_API bool IsLeadByte(BYTE byte, UINT codePage);
RPT_API bool IsLeadByte(BYTE byte);
// True when some character of `codePage` takes more than one byte; in the
// other code pages every byte is a character of its own.
RPT_API bool IsMultiByteCodePage(UINT codePage);
// True when `byte` can be the second byte of a double-byte character.
RPT_API bool IsTrailByte(BYTE byte, UINT codePage);

// Byte length of the character that starts at text[pos] in the current code
// page: 2 for a lead byte followed by a byte that can trail it, the sequence length for a
// valid UTF-8 sequence under code page 65001, 1 otherwise (a lone lead byte
// at the end counts as one byte so no caller can run past the end).
RPT_API size_t CharSizeAt(std::string_view text, size_t pos, UINT codePage);
RPT_API size_t CharSizeAt(std::string_view text, size_t pos);

// CharSizeAt for a `pos` inside `text`, with the ASCII case (a character of
// its own in every code page) answered without a call, for per-character
// loops.
inline size_t CharSizeInside(std::string_view text, size_t pos, UINT codePage) {
  return static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : CharSizeAt(text, pos, codePage);
}

// True when every byte of `text` is ASCII, checked eight bytes at a time.
inline bool IsAscii(std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  unsigned long long high = 0;
  for (; left >= 8; p += 8, left -= 8) {
    unsigned long long word;
    __builtin_memcpy(&word, p, 8);
    high |= word;
  }
  for (; left > 0; ++p, --left) high |= static_cast<unsigned char>(*p);
  return (high & 0x8080808080808080ULL) == 0;
}

// Number of characters (not bytes) of `text` in the current code page.
RPT_API size_t CharCount(std::string_view text);

RPT_API std::u16string AnsiToUtf16(std::string_view text, UINT codePage);
RPT_API std::u16string AnsiToUtf16(std::string_view text);
RPT_API std::string Utf16ToAnsi(std::u16string_view text, UINT codePage);
RPT_API std::string Utf16ToAnsi(std::u16string_view text);

// UTF-8 is used where the outside world (file systems, libxml2, fontconfig)
// wants it.
RPT_API std::string AnsiToUtf8(std::string_view text, UINT codePage);
RPT_API std::string AnsiToUtf8(std::string_view text);
RPT_API std::string Utf8ToAnsi(std::string_view text, UINT codePage);
RPT_API std::string Utf8ToAnsi(std::string_view text);

}  // namespace rpt
