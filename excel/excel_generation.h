#pragma once
// The Excel generations the tools are built for, and what differs between
// them.  The tools are one design: everything a generation changes is a row
// of this table.
#include "platform/types.h"

namespace rpt {

enum class ExcelGenerationId { None, Excel9, Excel14, Excel16 };

// The generation that serves a clamped Excel version: 9 -> Excel 9;
// 10, 11, 12, 14 -> Excel 14; 15, 16 -> Excel 16; anything else none.
ExcelGenerationId ExcelGenerationOf(int version);

struct ExcelGeneration {
  ExcelGenerationId id;
  // Workbooks.Open of the generation's object model and the number of its
  // optional arguments after the file name.
  long openMember;
  int openOptionalCount;
  // Workbook.SaveAs and its optional arguments after AccessMode.
  long saveAsMember;
  int saveAsTrailingCount;
  // The native file extension, used for the backup name of a failed SaveAs.
  const char* nativeExtension;
  // Whether the tool keeps Application.CommandBars.
  bool keepsCommandBars;
};

extern const ExcelGeneration kExcel9Generation;
extern const ExcelGeneration kExcel14Generation;
extern const ExcelGeneration kExcel16Generation;

}  // namespace rpt
