// Arbitrary bytes as host text handed to the RTF writer: the script markup
// (Sub( Sup( Sym( EQ ...), the font markup and plain text, in body text, in
// equations and in table cells.  Whatever the text, the document body must
// stay ASCII RTF whose groups balance.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_rtf_check.h"
#include "platform/cstring.h"
#include "writers/ms_word_rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int road = data[0] % 4;
  CString text(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  CMSWordRTF writer(0, 0);
  switch (road) {
    case 0: writer.WriteText(text); break;
    case 1: writer.WriteString(text); break;
    case 2: writer.WriteEquation(text); break;
    default: {
      float widths[] = {100, 100};
      writer.MakeTable(2, 2, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
      writer.WriteCell(1, 1, text);
      writer.AddTable();
      break;
    }
  }
  writer.SetText("");
  fuzz::RequireWellFormedRtf(writer.GetBody().View());
  return 0;
}
