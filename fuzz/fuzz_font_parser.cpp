// Arbitrary bytes as font markup ("#" groups and the ^ _ $ shorthand),
// under a double-byte and a single-byte code page.  Besides not crashing or
// hanging, the runs must render as ASCII RTF whose groups balance.  The
// markup carries RTF through unchanged, so braces and backslashes are the
// caller's to escape (the writers do); they are left out of the input.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_rtf_check.h"
#include "platform/code_page.h"
#include "platform/cstring.h"
#include "rtf/rpt_font_parser.h"
#include "rtf/rtf_info_comb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const UINT codePage = (data[0] & 1) ? 949 : 1252;
  const bool paragraphMark = (data[0] & 2) != 0;
  const bool field = (data[0] & 4) != 0;
  rpt::SetAnsiCodePage(codePage);
  CRptFontParser* parser = CRptFontParser::GetInstance();
  CString text(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  text.Remove('{');
  text.Remove('}');
  text.Remove('\\');
  CString rewritten = parser->MakeDgnEngineToRTF(text);
  CRtfInfoComb comb;
  parser->MakeFontObj(nullptr, rewritten, comb, TRPT_FONTSTYLE(), paragraphMark, field);
  fuzz::RequireWellFormedRtf(comb.GetFormat().View());
  fuzz::RequireWellFormedRtf(CRptFontParser::GetChracterOrCode(text).View());
  return 0;
}
