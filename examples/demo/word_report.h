#pragma once
// The demo's report as Word's writer writes it on the office engine: the
// page margins, a header and footer with the company data and the page
// number, a title, a section title, a heading in its own style, texts with
// their fonts, sizes, colours, sub- and superscripts and a symbol, an
// equation, a table with a merged heading and a border, and a picture.
// Shared with bench_office_word, which times this report.
#include "library/rptout.h"

namespace demo {

// `picture` may be empty: the report then has none.
inline void WriteWordReportBody(CWordBase& word, const CString& picture) {
  word.SetCompanyData("rptout", "1 Library Road ", "00000 ", "reports@example.org ", "T 000 ", "F 001");
  word.SetPageSetUpMargin(2.5, 2.5, 2.5, 2.5);
  word.SetPageSetUpHeaderFooter(1.2, 1.2, 0);
  word.AddStyle("Report Heading");
  word.SetStyle_Font("Report Heading", "Liberation Sans", 13, 1, 0, wdBlue);
  word.WriteHeader();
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
  word.ApplyStyle("Report Heading");
  word.WriteText("Samples\r");
  word.ApplyStyle("Normal");
  word.WriteText("Water is Sub(H,2)O, the area is 4 Sup(m,2) and the angle 90Sym(176).\r");
  word.WriteEquation("EQ x = Sub(a,1) + Sup(b,2)");
  word.WriteText("\r");
  word.SetDefaultFont("Liberation Serif");
  word.WriteText("Sample A counts 10 with a mean of 1.5; sample B counts 20 with a mean of 3.0.\r");
  float widths[] = {120, 100, 100};
  int rowFrom[] = {1}, rowTo[] = {1}, colFrom[] = {2}, colTo[] = {3};
  word.MakeTableExKR(3, 3, widths, 1, 1, rowFrom, rowTo, colFrom, colTo);
  word.WriteCell(1, 1, "Sample");
  word.WriteCell(1, 2, "Values");
  const char* cells[2][3] = {{"A", "10", "1.5"}, {"B", "20", "3.0"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) word.WriteCell(r + 2, c + 1, cells[r][c]);
  word.SetCellBorder(1, 1, wdBorderBottom, wdLineStyleDouble, wdLineWidth150pt, wdBlack);
  word.AddTable();
  // The insertion point is in the table: the text goes on after it.
  word.MoveEnd(wdStory, wdMove);
  if (picture.IsEmpty()) return;
  word.WriteText("The chart below shows the values.\r");
  word.AddPicture(picture);
}

}  // namespace demo
