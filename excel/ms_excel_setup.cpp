// The facade's workbook styles, names, hyperlinks, validation lists, page
// set-up and page breaks.  AddName, DeleteName, SetValidationList and
// SetPageNormalView, like WriteEquation, have no mode branch: they reach Excel in every mode;
// the GetCellIDByName forms ask Excel only in mode 0.
#include "excel/history_line.h"
#include "excel/ms_excel.h"
#include "excel/ms_excel_tool.h"

namespace {

using rpt::history::Line;

// The unnamed namespace gives this helper internal linkage, so it does not clash with the function
// of the same name among the formatting operations. A change to how rows and columns become names
// has to be made in both.
CString CellOf(short row, short col) {
  return CMSExcel::GetCell(static_cast<unsigned long>(row), static_cast<unsigned long>(col));
}

}  // namespace

// ---------------------------------------------------------------------------
// Styles.

void CMSExcel::AddStyle(CString name, short size, unsigned long color, CString fontName, int bold) {
  // Only the style's name is recorded. Two AddStyle calls for one name with different sizes or
  // colours leave equal lines.
  if (IsRecording()) return Record(Line("AddStyle:%s", name));
  if (CMSExcelTool* tool = Tool()) tool->AddStyle(name, size, color, fontName, bold);
}

void CMSExcel::SetDefaultStyle(short size, unsigned long color, CString fontName, int bold) {
  if (IsRecording()) return Record(Line("SetDefaultStyle"));
  if (CMSExcelTool* tool = Tool()) tool->SetDefaultStyle(size, color, fontName, bold);
}

// The history shows the block without the style's name, whereas SetSheetStyle records the name
// because it has no block to show.
void CMSExcel::SetStyle(CString from, CString to, CString name) {
  if (IsRecording()) return Record(Line("SetStyle:[%s-%s]", from, to));
  if (CMSExcelTool* tool = Tool()) tool->SetStyle(from, to, name);
}

void CMSExcel::SetStyle(short row1, short col1, short row2, short col2, CString name) {
  SetStyle(CellOf(row1, col1), CellOf(row2, col2), name);
}

void CMSExcel::SetSheetStyle(CString name) {
  if (IsRecording()) return Record(Line("SetSheetStyle:%s", name));
  if (CMSExcelTool* tool = Tool()) tool->SetSheetStyle(name);
}

// ---------------------------------------------------------------------------
// Names, hyperlinks and validation lists.

// The name refers to Excel's one-based row and column of the sheet, as an
// R1C1 reference: ='Data'!R3C2 is B3 of Data.
void CMSExcel::AddName(const CString& sheet, short& row, short& col, const CString& name) {
  // The tool is tested first because the reference text is of use only to Excel. Row and col are
  // references but are only read; being non-const, they need variables, so a caller cannot pass
  // literals.
  CMSExcelTool* tool = Tool();
  if (!tool) return;
  CString reference;
  // The numbers go into the text without any offset, so a caller that counts from zero has to add
  // one first. The quotes let a sheet name with spaces, such as Sales 2, work in the reference.
  reference.Format("='%s'!R%dC%d", sheet, static_cast<int>(row), static_cast<int>(col));
  tool->AddName(name, reference);
}

void CMSExcel::DeleteName(const CString& name) {
  if (CMSExcelTool* tool = Tool()) tool->DeleteName(name);
}

void CMSExcel::GetCellIDByName(const CString& name, short& row, short& col) {
  // Both results are cleared before any early return, so a caller that gets no answer, while
  // recording or without a tool, reads 0 and 0 and not old values.
  row = 0;
  col = 0;
  if (IsRecording()) return;
  if (CMSExcelTool* tool = Tool()) tool->GetCellIDByName(name, row, col);
}

// With a book named, and in the form below, row and col keep what the caller passed when recording
// or when there is no tool. Callers should set them before the call if they test them afterwards.
void CMSExcel::GetCellIDByName(const CString& book, const CString& name, short& row, short& col) {
  if (IsRecording()) return;
  if (CMSExcelTool* tool = Tool()) tool->GetCellIDByName(book, name, row, col);
}

void CMSExcel::GetCellIDByName(const CString& book, const CString& sheet, const CString& name, short& row,
                               short& col) {
  if (IsRecording()) return;
  if (CMSExcelTool* tool = Tool()) tool->GetCellIDByName(book, sheet, name, row, col);
}

CString CMSExcel::GetCellName(CString cell) {
  // A recording caller gets the cell's own address back, so code that goes on to build text from
  // the name still has something non-empty. Without a tool the result is an empty string. This
  // getter also leaves a history line.
  if (IsRecording()) {
    Record(Line("GetCellName:[%s]", cell));
    return cell;
  }
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetCellName(cell) : CString();
}

void CMSExcel::SetCellName(CString cell, CString name) {
  if (IsRecording()) return Record(Line("SetCellName:[%s]%s", cell, name));
  if (CMSExcelTool* tool = Tool()) tool->SetCellName(cell, name);
}

// Three arguments name a sheet and a target, two name a sub-address only. The history keeps them
// apart by the dash: "[A1]Data-B3" against "[A1]B3".
void CMSExcel::SetHyperLink(CString cell, CString sheet, CString target) {
  if (IsRecording()) return Record(Line("SetHyperLink:[%s]%s-%s", cell, sheet, target));
  if (CMSExcelTool* tool = Tool()) tool->SetHyperLink(cell, sheet, target);
}

void CMSExcel::SetHyperLink(CString cell, CString subAddress) {
  if (IsRecording()) return Record(Line("SetHyperLink:[%s]%s", cell, subAddress));
  if (CMSExcelTool* tool = Tool()) tool->SetHyperLink(cell, subAddress);
}

void CMSExcel::SetValidationList(CString cell, CString list) {
  if (CMSExcelTool* tool = Tool()) tool->SetValidationList(cell, list);
}

void CMSExcel::SetValidationList(short row, short col, CString list) { SetValidationList(CellOf(row, col), list); }

// ---------------------------------------------------------------------------
// Equations: no mode branch, nothing recorded.

bool CMSExcel::WriteEquation(CString cell, short fontSize, short horAlign, short verAlign, unsigned long color,
                             const CString& equation, short& rowHeight) {
  CMSExcelTool* tool = Tool();
  // Without a tool the short circuit gives false and rowHeight keeps the caller's value. Otherwise
  // the answer and any change to rowHeight come from the tool.
  return tool && tool->WriteEquation(cell, fontSize, horAlign, verAlign, color, equation, rowHeight);
}

bool CMSExcel::WriteEquation(short row, short col, short fontSize, short horAlign, short verAlign,
                             unsigned long color, const CString& equation, short& rowHeight) {
  return WriteEquation(CellOf(row, col), fontSize, horAlign, verAlign, color, equation, rowHeight);
}

// ---------------------------------------------------------------------------
// Page set-up and page breaks.

void CMSExcel::SetMargin(double left, double right, double top, double bottom) {
  // The order is left, right, top, bottom, both in the call and in the line: 10, 10.5, 20 and 20
  // give "SetMargin:10-10.5-20-20". All four are doubles, so a swapped pair compiles without a
  // warning.
  if (IsRecording()) return Record(Line("SetMargin:%g-%g-%g-%g", left, right, top, bottom));
  if (CMSExcelTool* tool = Tool()) tool->SetMargin(left, right, top, bottom);
}

void CMSExcel::SetPageSetup(XlPageOrientation orientation, XlPaperSize paperSize) {
  // Orientation and paper size are not recorded. The centring, footer and header setters below
  // also leave just their label.
  if (IsRecording()) return Record(Line("SetPageSetup"));
  if (CMSExcelTool* tool = Tool()) tool->SetPageSetup(orientation, paperSize);
}

void CMSExcel::SetPageSetupCenterHorizontally(int center) {
  if (IsRecording()) return Record(Line("SetPageSetupCenterHorizontally"));
  if (CMSExcelTool* tool = Tool()) tool->SetPageSetupCenterHorizontally(center);
}

void CMSExcel::SetPageSetupCenterVertically(int center) {
  if (IsRecording()) return Record(Line("SetPageSetupCenterVertically"));
  if (CMSExcelTool* tool = Tool()) tool->SetPageSetupCenterVertically(center);
}

void CMSExcel::SetPageSetupFooter(CString left, CString center, CString right) {
  if (IsRecording()) return Record(Line("SetPageSetupFooter"));
  if (CMSExcelTool* tool = Tool()) tool->SetPageSetupFooter(left, center, right);
}

void CMSExcel::SetPageSetupHeader(CString left, CString center, CString right) {
  if (IsRecording()) return Record(Line("SetPageSetupHeader"));
  if (CMSExcelTool* tool = Tool()) tool->SetPageSetupHeader(left, center, right);
}

void CMSExcel::SetPageNormalView(bool normal) {
  if (CMSExcelTool* tool = Tool()) tool->SetPageNormalView(normal);
}

void CMSExcel::SetHPageBreak(short rowsPerPage, short lastRow, short lastCol) {
  // All three numbers are recorded as passed, with no check that rowsPerPage is above zero or
  // within lastRow.
  if (IsRecording())
    return Record(Line("SetHPageBreak:%d-%d-%d", static_cast<int>(rowsPerPage), static_cast<int>(lastRow),
                       static_cast<int>(lastCol)));
  if (CMSExcelTool* tool = Tool()) tool->SetHPageBreak(rowsPerPage, lastRow, lastCol);
}

// Despite the name, the cell is an argument here and the caller need not select it first.
void CMSExcel::SetHPageBreakBeforeActiveCell(CString cell) {
  if (IsRecording()) return Record(Line("SetHPageBreakBeforeActiveCell:[%s]", cell));
  if (CMSExcelTool* tool = Tool()) tool->SetHPageBreakBeforeActiveCell(cell);
}

void CMSExcel::SetHPageBreakBeforeActiveCell(short row, short col) { SetHPageBreakBeforeActiveCell(CellOf(row, col)); }
