/*
 * Turns encoding names into code pages and replaces bytes that are no character of a code page
 * with question marks. Both name functions go through one table. ValidCharacters walks the text
 * one character at a time: UTF-8 is judged by its byte ranges alone, another code page by asking
 * the converter, whose answers are cached per thread and so need no lock.
 */
#include "report/report_encoding.h"

#include <strings.h>

#include <unordered_map>
#include <vector>

#include "platform/code_page.h"

namespace rpt {
namespace {

const struct {
  const char* name;
  UINT codePage;
} kEncodings[] = {
    {"euc-kr", 949}, {"shift_jis", 932}, {"gb2312", 936}, {"iso-8859-1", 28591}, {"utf-8", kCodePageUtf8},
};

// The length of the well-formed UTF-8 sequence of a character XML allows at
// text[pos], 0 when there is none (overlong forms, surrogates, U+FFFE and
// U+FFFF, values above U+10FFFF, cut sequences).
size_t Utf8CharacterSize(std::string_view text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  const size_t size = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (size == 0 || pos + size > text.size()) return 0;
  for (size_t i = 1; i < size; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  const unsigned char second = byte(1);
  // The second byte settles what the lead byte leaves open: E0 80 and F0 80 would be overlong, ED
  // A0 starts a surrogate, and F4 90 would already be U+110000.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  if (lead == 0xEF && second == 0xBF && byte(2) >= 0xBE) return 0;  // U+FFFE, U+FFFF
  return size;
}

// Whether the one- or two-byte sequence names a character of the code page,
// asked of the converter once per sequence and kept per thread.
bool IsCharacter(std::string_view sequence, UINT codePage) {
  thread_local std::unordered_map<UINT, std::vector<signed char>> known;
  std::vector<signed char>& table = known[codePage];
  // An entry is 0 until asked, then 1 for a character or -1 for none. Single bytes use the first
  // 256 entries, pairs the rest: B0 A1 lands at 256 + 45056 + 161 = 45473.
  if (table.empty()) table.assign(256 + 256 * 256, 0);
  const auto first = static_cast<unsigned char>(sequence[0]);
  const size_t index =
      sequence.size() == 1 ? first : 256 + (size_t(first) << 8) + static_cast<unsigned char>(sequence[1]);
  signed char& answer = table[index];
  if (answer == 0) {
    const std::u16string converted = AnsiToUtf16(sequence, codePage);
    answer = !converted.empty() && converted.find(u'\uFFFD') == std::u16string::npos ? 1 : -1;
  }
  return answer > 0;
}

}  // namespace

UINT CodePageOfEncoding(const char* name) {
  if (!name) return 0;
  for (const auto& entry : kEncodings)
    if (::strcasecmp(name, entry.name) == 0) return entry.codePage;
  return 0;
}

std::string ReaderEncodingOf(const char* name) {
  const UINT codePage = CodePageOfEncoding(name);
  if (codePage == 0 || codePage == 28591 || codePage == kCodePageUtf8) return std::string();
  return "CP" + std::to_string(codePage);
}

std::string ValidCharacters(std::string_view text, UINT codePage) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    // A trail byte below 0x80 is not mistaken for ASCII here, because the step at the end of the
    // loop has passed the whole sequence.
    if (static_cast<unsigned char>(text[at]) < 0x80 || codePage == 0) {
      out.push_back(text[at++]);
      continue;
    }
    size_t size = 0;
    bool valid = false;
    if (codePage == kCodePageUtf8) {
      size = Utf8CharacterSize(text, at);
      valid = size > 0;
      if (!valid) size = 1;
    } else {
      size = CharSizeAt(text, at, codePage);
      valid = IsCharacter(text.substr(at, size), codePage);
    }
    if (valid)
      out.append(text.substr(at, size));
    else
      out.push_back('?');
    at += size;
  }
  return out;
}

}  // namespace rpt
