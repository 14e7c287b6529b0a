#pragma once
// The facade's work-history lines: the operation's name, a colon and its
// arguments, formatted in the C locale; flags as "TRUE" or "FALSE".
#include "platform/cstring.h"

namespace rpt::history {

inline CString Line(const char* format) { return CString(format); }

template <class... Args>
CString Line(const char* format, const Args&... args) {
  CString line;
  line.Format(format, args...);
  return line;
}

inline const char* Flag(bool on) { return on ? "TRUE" : "FALSE"; }

}  // namespace rpt::history
