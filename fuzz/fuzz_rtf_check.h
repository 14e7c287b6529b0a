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

}  // namespace fuzz
