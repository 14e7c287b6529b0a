#pragma once
// A control word with its number, appended without printf: every run of
// text and every table row starts with several of them, so they are built
// with the plain integer conversion instead of a format string.
#include <charconv>

#include "platform/cstring.h"

namespace rpt {

// Appends `word` followed by `value` in decimal, exactly as "%s%d" would.
inline void AppendControlWord(CString& out, const char* word, long long value) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out += word;
  out.Append(digits, static_cast<int>(end - digits));
}

}  // namespace rpt
