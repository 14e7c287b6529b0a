#pragma once
// A work-history line of the Excel facade: the operation's format string
// with its arguments, numbers in the C locale.
#include "platform/cstring.h"

namespace rpt::history {

inline CString Line(const char* format) { return CString(format); }

template <class... Args>
CString Line(const char* format, const Args&... args) {
  CString line;
  line.Format(format, args...);
  return line;
}

}  // namespace rpt::history
