#pragma once
// Host text made safe for RTF, one rule per place it goes.  Every rule walks
// characters of the current code page, so the trail byte of a double-byte
// character (0x5C, 0x7B or 0x7D in code pages 932, 936 and 950) is never
// taken for a backslash or a brace.
#include <string>
#include <string_view>

#include "platform/cstring.h"

namespace rpt {

// Body text: backslashes and braces stand for themselves.
CString EscapeRtfText(const CString& text);
// The same, appended to `out`.
void AppendRtfText(std::string& out, std::string_view text);
// A name in a header table or a destination (style, font, list level text,
// bookmark): escaped as body text, then written as RTF-safe ASCII.
CString EscapeRtfName(const CString& name);
// An equation field's instruction: its switches are kept while its group
// stays balanced.
CString EscapeFieldText(const CString& text);

}  // namespace rpt
