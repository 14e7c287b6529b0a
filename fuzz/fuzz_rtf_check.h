#pragma once
// The check every RTF-writing fuzz target makes of its output: plain ASCII
// whose groups open and close in order and are all closed (an escaped brace
// or backslash is text).
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

inline void RequireWellFormedRtf(std::string_view rtf) {
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(rtf[i]);
    Require(c < 0x80);
    if (c == '\\') {
      ++i;  // the next byte is a control symbol or the first letter of a word
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}') Require(--depth >= 0);
  }
  Require(depth == 0);
}

// Every control word's number is at most `limit` in magnitude.
inline void RequireNumbersInRange(std::string_view rtf, long long limit) {
  for (size_t i = 0; i + 1 < rtf.size(); ++i) {
    if (rtf[i] != '\\') continue;
    size_t j = i + 1;
    if (!((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) {
      ++i;  // a control symbol or an escaped character
      continue;
    }
    while (j < rtf.size() && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) ++j;
    if (j < rtf.size() && rtf[j] == '-') ++j;
    long long value = 0;
    for (; j < rtf.size() && rtf[j] >= '0' && rtf[j] <= '9'; ++j) {
      value = value * 10 + (rtf[j] - '0');
      Require(value <= limit);
    }
    i = j - 1;
  }
}

}  // namespace fuzz
