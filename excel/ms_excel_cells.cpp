// The facade's cell geometry, pictures and lines, and the copying,
// inserting and deleting of cells.
#include <cstdlib>
#include <cstring>

#include "excel/cell_geometry.h"
#include "excel/cell_name.h"
#include "excel/history_line.h"
#include "excel/ms_excel.h"
#include "excel/ms_excel_tool.h"
#include "platform/exceptions.h"

using rpt::history::Line;

namespace {

// The fixed sizes a recording facade estimates cells with.
constexpr double kRecordedColumnWidth = 2.0;
// In points, because AddPicture sets it beside a height converted from millimetres to points. Rows
// are taken as equally high, so row 4 starts at 4 * 13.5 = 54.
constexpr double kRecordedRowHeight = 13.5;

// Both numbers must be zero or more: a negative short would turn into a huge unsigned value in the
// cast before GetCell sees it.
CString CellOf(short row, short col) {
  return CMSExcel::GetCell(static_cast<unsigned long>(row), static_cast<unsigned long>(col));
}

// The row number of a cell name with a one-letter column (CopyRow reads
// the rest of the name after its first character).  Any other name would
// be read as row 0 and copy the wrong block after rows were inserted, so
// it is refused first.
int OneLetterColumnRow(const CString& cell) {
  unsigned long row = 0, column = 0;
  // The parsed column counts from zero, so Z is 25 and AA is 26, the first name with two letters.
  if (!rpt::ParseExcelCellName(cell.GetString(), row, column) || column >= 26) AfxThrowInvalidArgException();
  // Skips the single letter and reads the rest as the row number as written, so "C12" gives 12.
  // The parsed row serves the check alone.
  return std::atoi(cell.GetString() + 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Cell geometry.

void CMSExcel::GetCellSize(short row1, short col1, short row2, short col2, double& width, double& height,
                           double& left, double& top) {
  if (IsRecording()) {
    Record(Line("GetCellSize:[%d,%d-%d,%d]", static_cast<int>(row1), static_cast<int>(col1), static_cast<int>(row2),
                static_cast<int>(col2)));
    // The estimate works on the indexes alone. Corners 2,1 and 5,4 give left 2, top 27, width 2 *
    // 3 = 6 and height 13.5 * 3 = 40.5. The absolute differences keep the size from going negative
    // when the corners come in reverse order.
    left = kRecordedColumnWidth * col1;
    top = kRecordedRowHeight * row1;
    width = kRecordedColumnWidth * std::abs(col1 - col2);
    height = kRecordedRowHeight * std::abs(row1 - row2);
    return;
  }
  // The tool takes the position before the size, the opposite of this method's own parameters. All
  // four are doubles, so a swapped pair would still compile. Without a tool they keep whatever the
  // caller had in them, so callers should set them first.
  if (CMSExcelTool* tool = Tool()) tool->GetCellSize(CellOf(row1, col1), CellOf(row2, col2), left, top, width, height);
}

// Unlike the number form, this one makes no estimate and goes to the tool whatever the mode.
void CMSExcel::GetCellSize(CString cell1, CString cell2, double& width, double& height, double& left, double& top) {
  if (CMSExcelTool* tool = Tool()) tool->GetCellSize(cell1, cell2, left, top, width, height);
}

void CMSExcel::GetRangeRect(short row1, short col1, short row2, short col2, double& left, double& top,
                            double& width, double& height) {
  // Passes the outputs on in its own order, position first, which the name form shares with the
  // tool.
  GetRangeRect(CellOf(row1, col1), CellOf(row2, col2), left, top, width, height);
}

void CMSExcel::GetRangeRect(CString cell1, CString cell2, double& left, double& top, double& width,
                            double& height) {
  if (CMSExcelTool* tool = Tool()) tool->GetCellSize(cell1, cell2, left, top, width, height);
}

// ---------------------------------------------------------------------------
// Pictures and lines.

void CMSExcel::AddPicture(short row, short col, float width, float height, CString file) {
  if (IsRecording()) {
    // The casts match each number to its format, int for %d and double for %g.
    Record(Line("AddPicture:[%d,%d]-(%g,%g)%s", static_cast<int>(row), static_cast<int>(col),
                static_cast<double>(width), static_cast<double>(height), file));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddPicture(row, col, width, height, file);
}

void CMSExcel::AddPicture(CString file, short row, short col, float widthMM, float heightMM, int& rows) {
  if (IsRecording()) {
    Record(Line("AddPicture:[%d,%d]%s-%g,%g", static_cast<int>(row), static_cast<int>(col), file,
                static_cast<double>(widthMM), static_cast<double>(heightMM)));
    // rows is a result the caller may go on to use, so it has to be filled while recording too.
    // The height is converted first so that both arguments are in points: 25.4 mm becomes 72, set
    // against rows of 13.5.
    rows = rpt::PictureRowCount(rpt::MillimetresToPoints(heightMM), kRecordedRowHeight);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddPicture(file, row, col, widthMM, heightMM, rows);
}

void CMSExcel::AddPicture(CString file, float left, float top, float width, float height) {
  if (IsRecording()) {
    // This form places by points instead of by cell. Its line starts with a round bracket where
    // the cell forms write a square one, which tells the lines apart although they share the
    // AddPicture prefix.
    Record(Line("AddPicture:(%g,%g)-(%g,%g)%s", static_cast<double>(left), static_cast<double>(top),
                static_cast<double>(width), static_cast<double>(height), file));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddPicture(file, left, top, width, height);
}

void CMSExcel::AddPicture_Count(short row, short col, short rowCount, short colCount, CString file) {
  if (IsRecording()) {
    Record(Line("AddPicture_Count:[%d,%d]-[%d,%d]%s", static_cast<int>(row), static_cast<int>(col),
                static_cast<int>(rowCount), static_cast<int>(colCount), file));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddPicture_Count(row, col, rowCount, colCount, file);
}

void CMSExcel::InsertPicture(CString file, short row, short col) {
  if (IsRecording()) {
    Record(Line("InsertPicture:[%d,%d]%s", static_cast<int>(row), static_cast<int>(col), file));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->InsertPicture(file, row, col);
}

void CMSExcel::LineTo(float x1, float y1, float x2, float y2) {
  if (IsRecording()) {
    Record(Line("LineTo:(%g,%g)-(%g,%g)", static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
                static_cast<double>(y2)));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->LineTo(x1, y1, x2, y2);
}

void CMSExcel::CopyPicture(CString destCell, CString srcBook, CString srcSheet, CString srcRange) {
  if (IsRecording()) {
    Record(Line("CopyPicture:[%s]%s-%s-%s", destCell, srcBook, srcSheet, srcRange));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->CopyPicture(destCell, srcBook, srcSheet, srcRange);
}

void CMSExcel::CopyPicture(short row, short col, CString srcBook, CString srcSheet, CString srcRange) {
  // The name form does the recording, so the call leaves one line, holding the cell name instead
  // of the two numbers.
  CopyPicture(CellOf(row, col), srcBook, srcSheet, srcRange);
}

// ---------------------------------------------------------------------------
// Copying, inserting and deleting cells.  In mode 2 clearing, inserting and
// deleting change the record's cell texts the same way.

void CMSExcel::RecordedBlock(const CString& first, const CString& last, UINT (&corners)[4]) {
  // Both names are resolved before corners is written, so a name refused by an exception leaves
  // the array untouched. The corners keep the order given and are not sorted. The reference to an
  // array of four makes the compiler reject an array of another length.
  unsigned long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  RecordedCell(first, row1, col1);
  RecordedCell(last, row2, col2);
  corners[0] = static_cast<UINT>(row1);
  corners[1] = static_cast<UINT>(col1);
  corners[2] = static_cast<UINT>(row2);
  corners[3] = static_cast<UINT>(col2);
}

void CMSExcel::Clear(CString first, CString last) {
  if (IsRecording()) {
    Record(Line("Clear:[%s-%s]", first, last));
    // Mode 1 is finished once the line is handed to Record. Mode 2 goes on, because it holds cell
    // texts that must follow the operation.
    if (m_nMode != 2) return;
    UINT corners[4];
    RecordedBlock(first, last, corners);
    m_record.Clear(corners[0], corners[1], corners[2], corners[3]);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->Clear(first, last);
}

void CMSExcel::Copy(CString srcFirst, CString srcLast, CString destFirst, CString destLast) {
  if (IsRecording()) {
    // While recording, a copy ends here in both modes, so the record's cell texts stay as they
    // were.
    Record(Line("Copy:[%s,%s]-[%s,%s]", srcFirst, srcLast, destFirst, destLast));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->Copy(srcFirst, srcLast, destFirst, destLast);
}

void CMSExcel::CopyFromDiffSheet(CString srcFirst, CString srcLast, CString destFirst, CString destLast,
                                 CString destSheet) {
  if (IsRecording()) {
    Record(Line("CopyFromDiffSheet:[%s,%s]-[%s,%s]", srcFirst, srcLast, destFirst, destLast));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->CopyFromDiffSheet(srcFirst, srcLast, destFirst, destLast, destSheet);
}

void CMSExcel::CopyRange(CString destCell, CString srcBook, CString srcSheet, CString srcRange) {
  if (IsRecording()) {
    Record(Line("CopyRange:[%s]%s-%s-%s", destCell, srcBook, srcSheet, srcRange));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->CopyRange(destCell, srcBook, srcSheet, srcRange);
}

// While recording, Excel (when there is one) is only asked how large the
// source is; the record keeps its current book and sheet.
void CMSExcel::CopyRange(CString destCell, CString srcBook, CString srcSheet, CString srcRange, int& rows,
                         int& cols) {
  if (IsRecording()) {
    Record(Line("CopyRange:[%s]%s-%s-%s", destCell, srcBook, srcSheet, srcRange));
    if (!DrivesExcelWhileRecording()) {
      // With no Excel to measure the source, both results get the same stand-by size, whatever the
      // range says. A size of 50 reports a 3 by 4 source as 50 by 50.
      rows = cols = m_nDefaultCopySize;
      return;
    }
    // These must be read before the tool call and set again after it. Otherwise later entries
    // could land under the source's book or sheet if the measuring made that one current.
    CString book = m_record.GetBookName(), sheet = m_record.GetSheetName();
    if (CMSExcelTool* tool = Tool()) tool->GetCopyRangeSize(destCell, srcBook, srcSheet, srcRange, rows, cols);
    m_record.Set_Book(book);
    m_record.Set_Sheet(sheet);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->CopyRange(destCell, srcBook, srcSheet, srcRange, rows, cols);
}

void CMSExcel::CopyRange(unsigned long row, unsigned long col, CString srcBook, CString srcSheet, CString srcRange) {
  // The numbers are already unsigned long and go straight to GetCell. CellOf takes shorts and
  // would mangle a row above 32767.
  CopyRange(GetCell(row, col), srcBook, srcSheet, srcRange);
}

void CMSExcel::CopyRange(unsigned long row, unsigned long col, CString srcBook, CString srcSheet, CString srcRange,
                         int& rows, int& cols) {
  CopyRange(GetCell(row, col), srcBook, srcSheet, srcRange, rows, cols);
}

void CMSExcel::CopyRow(CString first, CString last) {
  if (IsRecording()) {
    // Returning here means the InsertCell and Copy below do not run, so the history gets one line
    // for the whole operation.
    Record(Line("CopyRow:[%s-%s]", first, last));
    return;
  }
  int firstRow = OneLetterColumnRow(first), lastRow = OneLetterColumnRow(last);
  // One less than the number of rows. For H5 and H7 it is 2, the source ends at AP7, and the new
  // block runs from H8 to AP10, three rows like the source. Only the row of last is used, its
  // column being replaced by AP. The source starts at first as given, so first must be in column H
  // for both blocks to be equally wide.
  int count = lastRow - firstRow;
  CString bandEnd = Line("AP%d", lastRow);
  CString newFirst = Line("H%d", lastRow + 1);
  CString newLast = Line("AP%d", lastRow + 1 + count);
  // The insertion has to come before the copy, or the copy would overwrite the rows below the
  // source. Those rows lie under the source, so its cell names still hold afterwards. Code 3 moves
  // entire rows, which keeps cells outside H to AP in line with the rest.
  InsertCell(newFirst, newLast, 3);
  Copy(first, bandEnd, newFirst, newLast);
}

void CMSExcel::CutPasteRow(CString srcSheet, short firstRow, short lastRow, CString destSheet, short destRow) {
  // There is no recording branch, so the call leaves no history line.
  if (CMSExcelTool* tool = Tool()) tool->CutPasteRow(srcSheet, firstRow, lastRow, destSheet, destRow);
}

void CMSExcel::DeletCell(CString first, CString last, short shift) {
  if (IsRecording()) {
    Record(Line("DeletCell:[%s-%s]", first, last));
    if (m_nMode != 2) return;
    UINT corners[4];
    RecordedBlock(first, last, corners);
    // shift is passed on unchanged, so the record gets the same code as the tool would and can
    // close the gap in the same direction.
    m_record.DeletCell(corners[0], corners[1], corners[2], corners[3], shift);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->DeletCell(first, last, shift);
}

void CMSExcel::InsertCell(CString first, CString last, short shift) {
  if (IsRecording()) {
    Record(Line("InsertCell:[%s-%s]", first, last));
    if (m_nMode != 2) return;
    UINT corners[4];
    RecordedBlock(first, last, corners);
    // The counterpart of DeletCell, taking the same corners and shift codes. The block describes
    // the cells to be made free, not the ones that move.
    m_record.InsertCell(corners[0], corners[1], corners[2], corners[3], shift);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->InsertCell(first, last, shift);
}
