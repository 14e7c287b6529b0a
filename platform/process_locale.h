#pragma once
// The one place where the library changes the process locale.  The names
// the library uses ("chinese", "rus", "" for the user's default) are mapped
// to installed glibc locales; when none of the candidates is installed the
// locale stays as it was.  No file the library writes depends on the locale
// (CString::Format always uses the C locale).
#include "platform/types.h"

namespace rpt {

// Sets every category; returns true when a locale was set.
RPT_API bool SetProcessLocale(const char* name);

}  // namespace rpt
