// Arbitrary bytes as equation markup, in both reading modes.  Besides not
// crashing or hanging, every equation must be written as RTF whose groups
// balance and whose bytes are all ASCII.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_rtf_check.h"
#include "platform/cstring.h"
#include "rtf/rpt_math_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool russian = (data[0] & 1) != 0;
  const CString text(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  CRtfInfoMath math;
  fuzz::Require(CRptMathParser::GetInstance()->MakeMathObj(text, math, true, russian));
  fuzz::RequireWellFormedRtf(math.GetFormat().View());
  return 0;
}
