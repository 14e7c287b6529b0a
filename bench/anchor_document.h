#pragma once
// The anchor document of the RTF road: marked-up paragraphs, then one large
// table, all through CMSWordRTF.  The benchmark writes it at full size; a
// test writes it small and compares the file byte for byte with a kept copy,
// so a faster road can be shown to write exactly the same bytes.
#include <cstdio>
#include <string>

#include "writers/ms_word_rtf.h"

namespace rpt::anchor {

constexpr int kFullParagraphs = 20000;
constexpr int kFullRows = 5000;  // table rows below the header row
constexpr int kColumns = 5;

// Paragraph i: plain text, bold and italic markup, and a subscript and a
// superscript construct of the script markup.
inline std::string Paragraph(int i) {
  return "Paragraph " + std::to_string(i) +
         " with #bbold# and #iitalic# text: alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo "
         "lima HSub(,2)O xSup(,2).";
}

// Row r of the table: two integers, two words and a number with two decimals.
inline void RowCells(int r, std::string (&cells)[kColumns]) {
  static constexpr const char* kWords[] = {"north", "south", "east", "west", "centre"};
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", r * 1.25 + 0.07);
  cells[0] = std::to_string(r);
  cells[1] = std::to_string(r * 37 % 1000);
  cells[2] = kWords[r % 5];
  cells[3] = kWords[(r + 2) % 5];
  cells[4] = number;
}

// Writes the document and saves it to `path`; true when the save succeeded.
inline bool WriteDocument(const CString& path, int paragraphs, int rows) {
  CMSWordRTF writer(0, 1);
  for (int i = 0; i < paragraphs; ++i) {
    writer.WriteText(Paragraph(i).c_str());
    writer.SetText("");
  }
  float widths[kColumns] = {60, 60, 90, 90, 70};
  writer.MakeTableExKR(rows + 1, kColumns, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  static constexpr const char* kHeader[kColumns] = {"Number", "Code", "From", "To", "Value"};
  for (int c = 0; c < kColumns; ++c) writer.WriteCell(1, c + 1, kHeader[c]);
  std::string cells[kColumns];
  for (int r = 1; r <= rows; ++r) {
    RowCells(r, cells);
    for (int c = 0; c < kColumns; ++c) writer.WriteCell(r + 1, c + 1, cells[c].c_str());
  }
  writer.AddTable();
  return writer.SaveAs(path, 0);
}

}  // namespace rpt::anchor
