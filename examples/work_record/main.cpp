// A work record: the cell texts of a small workbook kept in memory and
// written as a text file.  Usage: work_record [folder]
#include <cstdio>

#include "library/rptout.h"

int main(int argc, char** argv) {
  const CString folder = argc > 1 ? argv[1] : ".";
  CMSWorkRec record;
  record.Initialize(2, 1, 1);  // mode 2: cell texts, with row and column numbers
  record.Add_Book("Results", 1);
  record.Add_Sheet("pH", 1, 0);
  record.Add_SheetItem(0, 0, CString("Sample"));
  record.Add_SheetItem(0, 1, CString("pH"));
  record.Add_SheetItem(0, 2, CString("Count"));
  record.Add_SheetItem(1, 0, CString("A"));
  record.Add_SheetItem(1, 1, 7.1);
  record.Add_SheetItem(1, 2, 12);

  CString path = folder + "/work_record.xls";  // written as work_record.txt
  if (!record.TextOutA(path, "Results")) {
    std::fprintf(stderr, "work_record: nothing was written\n");
    return 1;
  }
  std::printf("%s\n", path.GetString());
  return 0;
}
