#pragma once
// The sub- and superscript markup of cell texts: "^" raises and "_" lowers
// the characters that follow, up to and including the next blank or the end
// of the text; "%^" and "%_" stand for the marker characters themselves.
//   "x^2"        -> "x2",     superscript at 2, length 1
//   "m^2 per s"  -> "m2 per s", superscript at 2, length 2 (the blank too)
//   "H_2O"       -> "H2O",    subscript at 2, length 2
// Positions count UTF-16 code units from 1, the units of Excel's
// Characters(Start, Length).
#include <string>
#include <string_view>

#include "platform/array.h"
#include "platform/cstring.h"
#include "platform/types.h"

// One marked run of the plain text.
struct _T_SubSupScript {
  int kind;     // 1 subscript, 2 superscript
  WORD start;   // 1-based, in UTF-16 code units
  WORD length;  // UTF-16 code units
};

using SubSupScriptRuns = CArray<_T_SubSupScript, _T_SubSupScript&>;

namespace rpt {

// The format name that selects the markup in place of a number format.
constexpr char kSubSupScriptFormat[] = "SubSupScript";

constexpr int kSubscriptRun = 1;
constexpr int kSuperscriptRun = 2;
// The most characters a cell holds; run positions of a longer text would
// not reach Excel intact.
constexpr size_t kExcelCellTextLimit = 32767;

// Strips the markup from `text` into `plain` and lists the marked runs in
// text order.  False, with `plain` and `runs` empty, when the plain text is
// longer than a cell holds.
bool ParseSubSupScript(std::u16string_view text, std::u16string& plain, SubSupScriptRuns& runs);

// The same for text of the thread's code page.
bool ParseSubSupScript(const CString& text, CString& plain, SubSupScriptRuns& runs);

}  // namespace rpt
