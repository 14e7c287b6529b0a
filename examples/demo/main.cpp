// Writes one document in every output format the library has into a folder
// (out/ by default).
#include <sys/stat.h>

#include <cstdio>

#include "library/rptout.h"

namespace {

// Excel-style work: the cell texts of a small workbook as a text file.
bool WriteWorkRecord(const CString& folder) {
  CMSWorkRec record;
  record.Initialize(2, 1, 1);
  record.Add_Book("Results", 1);
  record.Add_Sheet("Summary", 1, 0);
  const char* header[] = {"Item", "Count", "Mean"};
  for (UINT c = 0; c < 3; ++c) record.Add_SheetItem(0, c, CString(header[c]));
  for (UINT r = 1; r <= 3; ++r) {
    record.Add_SheetItem(r, 0, CString("Sample ") + CString(static_cast<char>('A' + r - 1)));
    record.Add_SheetItem(r, 1, static_cast<int>(r * 10));
    record.Add_SheetItem(r, 2, 1.5 * r);
  }
  CString path = folder + "/workbook.txt";
  if (!record.TextOutA(path, "Results")) return false;
  std::printf("  %s\n", path.GetString());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CString folder = argc > 1 ? argv[1] : "out";
  ::mkdir(rpt::ToOsPath(folder).c_str(), 0777);
  std::printf("rptout demo: writing into %s\n", folder.GetString());
  bool ok = WriteWorkRecord(folder);
  return ok ? 0 : 1;
}
