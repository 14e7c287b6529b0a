// Arbitrary bytes as equation markup, in both reading modes.  Besides not
// crashing or hanging, every equation must be written as RTF whose groups
// balance and whose bytes are all ASCII.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/cstring.h"
#include "rtf/rpt_math_parser.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Groups open and close in order and all are closed; an escaped brace or
// backslash is text.
void RequireWellFormed(std::string_view rtf) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool russian = (data[0] & 1) != 0;
  const CString text(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  CRtfInfoMath math;
  Require(CRptMathParser::GetInstance()->MakeMathObj(text, math, true, russian));
  RequireWellFormed(math.GetFormat().View());
  return 0;
}
