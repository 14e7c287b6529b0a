#pragma once
// The demo's report as Word's writer writes it on the office engine: the
// page margins, a title, a section title, texts with their fonts, sizes,
// colours, sub- and superscripts and a symbol, an equation and a picture.
// Shared with bench_office_word, which times this report.
#include "library/rptout.h"

namespace demo {

// `picture` may be empty: the report then has none.
inline void WriteWordReportBody(CWordBase& word, const CString& picture) {
  word.SetPageSetUpMargin(2.5, 2.5, 2.5, 2.5);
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
  word.WriteSectionTitle("1. ", "Measurements");
  word.WriteText("Water is Sub(H,2)O, the area is 4 Sup(m,2) and the angle 90Sym(176).\r");
  word.WriteEquation("EQ x = Sub(a,1) + Sup(b,2)");
  word.WriteText("\r");
  word.SetDefaultFont("Liberation Serif");
  word.WriteText("Sample A counts 10 with a mean of 1.5; sample B counts 20 with a mean of 3.0.\r");
  if (picture.IsEmpty()) return;
  word.WriteText("The chart below shows the values.\r");
  word.AddPicture(picture);
}

}  // namespace demo
