#pragma once
// Host text made safe for the RTF writer's output: plain text keeps its
// backslashes and braces as characters, and an equation field's
// instruction keeps its switches while its group stays balanced.
#include "platform/cstring.h"

namespace rpt {

CString EscapeRtfText(const CString& text);
CString EscapeFieldText(const CString& text);

}  // namespace rpt
