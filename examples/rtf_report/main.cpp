// An RTF report written through the abstract writer: a title, marked-up
// text, a literal line, an equation and a table.  Usage: rtf_report [folder]
#include <cstdio>

#include "library/rptout.h"

namespace {

// Everything goes through CWordBase, so the same function could drive any
// writer; CMSWordRTF writes the file itself.
bool WriteReport(CWordBase& word, const CString& path) {
  word.SetPageSetUpMargin(2.5, 2.5, 2.0, 2.0);  // centimetres
  word.WriteSectionTitle("1. ", "Water samples");

  word.WriteText("All samples were #bclean#; water is Sub(H,2)O.");
  word.SetText("");
  word.WriteText("Invoice ##12 is paid, the area is Sup(m,2) = 40.");
  word.SetText("");
  // SetText writes its text as it stands: no markup, no equation.
  word.SetText("Price: $5 per #, 100% checked.");

  word.WriteEquation("$x = {-b +- sqrt {b^2 - 4ac}} over {2a}$");
  word.SetText("");

  float widths[] = {150, 100};  // points
  word.MakeTableExKR(3, 2, widths, 1, 0, nullptr, nullptr, nullptr, nullptr);
  const char* cells[3][2] = {{"Sample", "pH"}, {"A", "7.1"}, {"B", "6.8"}};
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 2; ++col) word.WriteCell(row, col, cells[row - 1][col - 1]);
  word.AddTable();

  return word.SaveAs(path, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const CString folder = argc > 1 ? argv[1] : ".";
  CMSWordRTF rtf(0, 0);  // 0: do not open the saved file
  const CString path = folder + "/rtf_report.rtf";
  if (!WriteReport(rtf, path)) {
    std::fprintf(stderr, "rtf_report: %s could not be written\n", path.GetString());
    return 1;
  }
  std::printf("%s\n", rtf.GetFileName().GetString());
  return 0;
}
