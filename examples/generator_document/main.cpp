// A document composed with the RTF generator and its content controls:
// each control call gives an RTF fragment that the host appends to the
// body; the generator then writes header, body and end in one file.
// Usage: generator_document [folder]
#include <cstdio>

#include "library/rptout.h"

namespace {

void ComposeBody(CDocGenerator& generator, CString& body) {
  CRptTextCtrl text(&generator);
  CRptTableCtrl table(&generator);
  CRptMathCtrl math(&generator);
  CString piece;

  text.AddTextBold("Monthly figures", piece, true);
  body += piece;
  text.AddTextParser("Growth was #iabove# plan; see #c900the red figure#.", piece, true);
  body += piece;
  text.AddText("Sales grew by 50%% in March.", piece, true);
  body += piece;

  math.AddEquation("sum_{i=1}^n x_i over n", piece, RPT_ALIGN_H_CENTER, true);
  body += piece;

  table.SetCount(2, 3);  // rows, columns
  table.SetWidthByTwip(2000);
  const char* cells[2][3] = {{"Month", "Sales", "Plan"}, {"March", "150", "100"}};
  for (unsigned row = 0; row < 2; ++row)
    for (unsigned col = 0; col < 3; ++col) {
      table.SetCurCell(col, row);  // column first
      table.AddText(cells[row][col], false);
    }
  table.AddTable(piece);
  body += piece;
  table.SetCaption(1, "Table", "Sales against plan", piece);
  body += piece;
}

}  // namespace

int main(int argc, char** argv) {
  const CString folder = argc > 1 ? argv[1] : ".";
  CDocGenerator generator;
  CString body;
  ComposeBody(generator, body);

  CString name = folder + "/generator_document.rtf";
  // OpenFileDoc may choose a numbered name; it writes back the one used.
  const bool written = generator.OpenFileDoc(name) && generator.WriteRTF(body, false, false);
  if (!generator.CloseFileDoc() || !written) {
    std::fprintf(stderr, "generator_document: %s could not be written\n", name.GetString());
    return 1;
  }
  std::printf("%s\n", name.GetString());
  return 0;
}
