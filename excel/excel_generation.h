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

  // --- Charts, cell geometry, pictures, inserting cells ---
  // The cell whose size the estimated cell geometry multiplies.
  const char* estimateReferenceCell;
  // Chart.ApplyDataLabels in the later model's form (nine arguments after
  // the type) instead of the Excel 2000 form (three).
  bool longDataLabels;
  // New chart sheets plot hidden cells too, and line charts also get value
  // labels and the data table.
  bool chartExtras;
  // Worksheet.Pictures is called with its index left out, not read as a
  // property.
  bool picturesTakeIndex;
  // InsertPicture selects the cell and inserts before it measures the cell.
  bool insertPictureSelectsFirst;
  // Range.Insert passes CopyOrigin after Shift.
  bool insertPassesCopyOrigin;

  // --- Cell formats ---
  // Range.BorderAround of the object model and its argument count (the
  // later model adds ThemeColor).
  long borderAroundMember;
  int borderAroundArgumentCount;
};

extern const ExcelGeneration kExcel9Generation;
extern const ExcelGeneration kExcel14Generation;
extern const ExcelGeneration kExcel16Generation;

}  // namespace rpt
