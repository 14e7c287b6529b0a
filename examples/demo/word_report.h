#pragma once
// The demo's report as Word's writer writes it on the office engine: the
// title, the texts with their fonts, sizes, colours and scripts, and the
// alignment.  Shared with bench_office_word, which times this report.
#include "library/rptout.h"

namespace demo {

inline void WriteWordReportBody(CWordBase& word) {
  word.SetDefaultFont("Liberation Sans");
  word.SetAlignment(wdAlignParagraphCenter);
  word.SetSize(16);
  word.SetBold(1);
  word.SetColor(0x800000);  // dark blue, 0x00BBGGRR
  word.WriteText("rptout demo report\r");
  word.SetAlignment(wdAlignParagraphLeft);
  word.SetSize(11);
  word.SetBold(0);
  word.SetColor(0);
  word.SetItalic(1);
  word.WriteText("Measurements\r");
  word.SetItalic(0);
  word.WriteText("Water is Sub(H,2)O and the area is 4 Sup(m,2).\r");
  word.SetDefaultFont("Liberation Serif");
  word.WriteText("Sample A counts 10 with a mean of 1.5; sample B counts 20 with a mean of 3.0.");
}

}  // namespace demo
