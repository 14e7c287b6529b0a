// The Excel tool's cell geometry, pictures and lines, and the copying,
// inserting and deleting of cells.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "excel/cell_geometry.h"
#include "excel/cell_name.h"
#include "excel/excel_calls.h"
#include "excel/excel_generation.h"
#include "excel/excel_schema.h"
#include "excel/ms_excel_tool.h"
#include "platform/desktop.h"
#include "platform/exceptions.h"

namespace {

using namespace rpt::xl;
using namespace rpt::xlcall;

// Pictures are placed after a pause that gives Excel time to settle.
constexpr DWORD kPictureWaitMs = 1000;
// Not linked and saved with the document: the workbook carries the picture itself, so the image
// file may move or disappear once AddPictureAt has run.
constexpr long kLinkToFile = 0;        // msoFalse: the picture is embedded
constexpr long kSaveWithDocument = 1;  // msoTrue
constexpr long kScreenAppearance = 1;  // xlScreen
constexpr long kPictureFormat = 1;     // xlPicture
constexpr long kFormatFromLeftOrAbove = 0;
// Columns count from zero: CW is 3 * 26 + 23 = 101 counted from one, hence 100.
constexpr unsigned long kLastCutColumn = 100;  // CW

CString CellOf(long row, long col) {
  return CMSExcelTool::GetCell(static_cast<unsigned long>(row), static_cast<unsigned long>(col));
}

// A size Excel answered; an answer that is no finite number would place
// everything after it nowhere.
double ReadLength(COleDispatchDriver& object, DISPID member) {
  // NaN and both infinities are refused with an OLE type mismatch, the error Excel itself would
  // raise for an unusable value, so callers need one kind of handling.
  double value = 0;
  object.GetProperty(member, VT_R8, &value);
  if (!std::isfinite(value)) AfxThrowOleException(DISP_E_TYPEMISMATCH);
  return value;
}

// A picture size as the picture calls take it: a finite float.
void RequireFloat(double value) {
  // The bound sits just under the largest float (about 3.4028e38), so a value that passes can be
  // narrowed to float without turning into infinity. Negative sizes and zero pass.
  RequireFinite(value);
  if (std::fabs(value) > 3.4e38) AfxThrowInvalidArgException();
}

}  // namespace

// ---------------------------------------------------------------------------
// Cell geometry.

void CMSExcelTool::GetCellSize(CString cell1, CString cell2, double& left, double& top, double& width,
                               double& height) {
  // Measuring follows real column widths, row heights and merged blocks at the cost of several
  // calls for each cell; estimating assumes a uniform grid. Both leave m_range on a cell of their
  // own, so a caller that still needs its earlier range must take it again.
  if (m_bRealTimeCellPosition)
    MeasureCells(cell1, cell2, left, top, width, height);
  else
    EstimateCells(cell1, cell2, left, top, width, height);
}

// The edges of a cell's merge area: a cell inside a merged block counts as
// the whole block.  The cell's range stays the current range.
void CMSExcelTool::MeasureCell(const CString& cell, double& left, double& top, double& right, double& bottom) {
  // Naming the cell as both corners gives a one-cell range, whose merge area is then measured. The
  // four lengths go into locals first, so a read that throws leaves the caller's values untouched.
  // A left of 48 and a width of 96 come back as a right edge of 144.
  TakeRange(m_range, cell, COleVariant(cell));
  COleDispatchDriver merged(Required(m_range, GetObject(m_range, kRangeMergeArea)));
  double l = ReadLength(merged, kLeft);
  double t = ReadLength(merged, kTop);
  double w = ReadLength(merged, kWidth);
  double h = ReadLength(merged, kHeight);
  left = l;
  top = t;
  right = l + w;
  bottom = t + h;
}

void CMSExcelTool::MeasureCells(const CString& cell1, const CString& cell2, double& left, double& top,
                                double& width, double& height) {
  // The result is the smallest rectangle around both cells, so the corners may come in any order.
  // If one cell spans 48 to 96 and the other 144 to 192, left is 48 and width 144. Equal names,
  // whatever their case, skip the second round of Excel calls.
  double l1 = 0, t1 = 0, r1 = 0, b1 = 0;
  MeasureCell(cell1, l1, t1, r1, b1);
  double l2 = l1, t2 = t1, r2 = r1, b2 = b1;
  if (cell1.CompareNoCase(cell2) != 0) MeasureCell(cell2, l2, t2, r2, b2);
  left = std::min(l1, l2);
  top = std::min(t1, t2);
  width = std::max(r1, r2) - left;
  height = std::max(b1, b2) - top;
}

// The reference cell's size times the corners' row and column numbers: two
// property reads, however large the block.
void CMSExcelTool::EstimateCells(const CString& cell1, const CString& cell2, double& left, double& top,
                                 double& width, double& height) {
  unsigned long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  // A name that is no cell would be estimated as A1, so it is refused as
  // the measured geometry's Excel refuses it.
  if (!rpt::ParseExcelCellName(cell1.GetString(), row1, col1) ||
      !rpt::ParseExcelCellName(cell2.GetString(), row2, col2))
    AfxThrowInvalidArgException();
  // The reference cell depends on the Excel generation in use. Its width and height stand for
  // those of every column and row, so resized or merged cells on the way are not seen.
  CString reference = m_generation.estimateReferenceCell;
  TakeRange(m_range, reference, COleVariant(reference));
  double w = ReadLength(m_range, kWidth);
  double h = ReadLength(m_range, kHeight);
  // The numbers count from zero, so column A starts at 0. The + 1 includes both corner cells. With
  // a reference of 48 by 15, columns 1 to 3 and rows 2 to 4 give left 48, top 30, width 144 and
  // height 45.
  left = static_cast<double>(std::min(col1, col2)) * w;
  top = static_cast<double>(std::min(row1, row2)) * h;
  width = static_cast<double>(std::max(col1, col2) - std::min(col1, col2) + 1) * w;
  height = static_cast<double>(std::max(row1, row2) - std::min(row1, row2) + 1) * h;
}

// The height is handed back for the picture row count; the width is dropped. For a measured merged
// cell, corner and height are those of the whole block.
void CMSExcelTool::CellCorner(short row, short col, double& left, double& top, double& height) {
  CString cell = CellOf(row, col);
  double width = 0;
  GetCellSize(cell, cell, left, top, width, height);
}

// ---------------------------------------------------------------------------
// Pictures and lines.

void CMSExcelTool::FetchShapes() {
  // Fetched anew for each operation, because m_shapes belongs to one sheet and the current sheet
  // may have changed since the last call.
  COleDispatchDriver& sheet = CurrentSheet();
  m_shapes.AttachDispatch(Required(sheet, GetObject(sheet, kWorksheetShapes)));
}

void CMSExcelTool::AddPictureAt(const CString& file, double left, double top, double width, double height) {
  // Needs FetchShapes first. The doubles match VTS_R4 because a float passed through a variable
  // argument list is widened to double anyway.
  LPDISPATCH shape = nullptr;
  m_shapes.InvokeHelper(kShapesAddPicture, DISPATCH_METHOD, VT_DISPATCH, &shape,
                        VTS_BSTR VTS_I4 VTS_I4 VTS_R4 VTS_R4 VTS_R4 VTS_R4, file, kLinkToFile, kSaveWithDocument,
                        left, top, width, height);
  // Takes over the returned reference and releases it at the end of the scope; the picture stays
  // on the sheet.
  COleDispatchDriver added(shape);
}

void CMSExcelTool::AddPicture(short row, short col, float width, float height, CString file) {
  // Sizes are in points and checked before the first Excel call, so a bad one changes neither the
  // sheet nor the current range.
  RequireFloat(width);
  RequireFloat(height);
  double left = 0, top = 0, cellHeight = 0;
  CellCorner(row, col, left, top, cellHeight);
  FetchShapes();
  Sleep(kPictureWaitMs);
  AddPictureAt(file, left, top, width, height);
}

void CMSExcelTool::AddPicture(CString file, short row, short col, float widthMM, float heightMM, int& rows) {
  // The checks run on the converted values, since those are what Excel receives. This overload
  // does not pause before placing the picture.
  float width = rpt::MillimetresToPoints(widthMM), height = rpt::MillimetresToPoints(heightMM);
  RequireFloat(width);
  RequireFloat(height);
  double left = 0, top = 0, cellHeight = 0;
  CellCorner(row, col, left, top, cellHeight);
  FetchShapes();
  AddPictureAt(file, left, top, width, height);
  // Tells the caller how many rows the picture covers, taking the anchor cell's height for each
  // row. When Excel is not running, rows keeps the value it came with.
  if (IsRunning()) rows = rpt::PictureRowCount(height, cellHeight);
}

void CMSExcelTool::AddPicture(CString file, float left, float top, float width, float height) {
  // Here the position is given in points on the sheet, so no cell is looked up and the current
  // range stays as it is.
  for (float value : {left, top, width, height}) RequireFloat(value);
  FetchShapes();
  Sleep(kPictureWaitMs);
  AddPictureAt(file, left, top, width, height);
}

void CMSExcelTool::AddPicture_Count(short row, short col, short rowCount, short colCount, CString file) {
  CString first = CellOf(row, col);
  // The last cell is inside the block, hence the - 1: row 2 with a count of 3 ends at row 4, and a
  // count of 1 stays on the first cell. The picture is then stretched to the block, whatever its
  // own proportions.
  CString last = CellOf(static_cast<long>(row) + rowCount - 1, static_cast<long>(col) + colCount - 1);
  double left = 0, top = 0, width = 0, height = 0;
  GetCellSize(first, last, left, top, width, height);
  FetchShapes();
  Sleep(kPictureWaitMs);
  AddPictureAt(file, left, top, width, height);
}

// Excel 2000 reads Pictures as a property; the later models call it with
// its index left out.
LPDISPATCH CMSExcelTool::PicturesOfSheet() {
  // The caller receives a reference it must release; InsertPicture does so by attaching it to a
  // local driver.
  COleDispatchDriver& sheet = CurrentSheet();
  LPDISPATCH pictures = nullptr;
  if (m_generation.picturesTakeIndex)
    sheet.InvokeHelper(kWorksheetPictures, DISPATCH_METHOD, VT_DISPATCH, &pictures, VTS_VARIANT, &m_covOptional);
  else
    pictures = GetObject(sheet, kWorksheetPictures);
  return Required(sheet, pictures);
}

void CMSExcelTool::InsertPicture(CString file, short row, short col) {
  double left = 0, top = 0, height = 0;
  // In a generation that selects first, the cell is selected before the insertion and its corner
  // read afterwards. In the others the corner is read beforehand and the selection is left alone.
  if (m_generation.insertPictureSelectsFirst) {
    TakeRange(m_range, CellOf(row, col), m_covOptional);
    m_range.InvokeHelper(kSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  } else {
    CellCorner(row, col, left, top, height);
  }
  {
    COleDispatchDriver pictures(PicturesOfSheet());
    LPDISPATCH picture = nullptr;
    pictures.InvokeHelper(kInsert, DISPATCH_METHOD, VT_DISPATCH, &picture, VTS_BSTR VTS_VARIANT, file,
                          &m_covOptional);
    // m_picture keeps the new picture for later calls, while the collection it came from is
    // released at the end of this block.
    m_picture.AttachDispatch(Required(pictures, picture));
  }
  if (m_generation.insertPictureSelectsFirst) CellCorner(row, col, left, top, height);
  // Both branches end with an explicit position. Width and height are not set, so the picture
  // keeps the size Excel gave it.
  m_picture.SetProperty(kLeft, VT_R4, static_cast<float>(left));
  m_picture.SetProperty(kTop, VT_R4, static_cast<float>(top));
}

void CMSExcelTool::LineTo(float x1, float y1, float x2, float y2) {
  // The ends are points on the sheet, not cells, and all four are checked before the shapes are
  // fetched.
  for (float value : {x1, y1, x2, y2}) RequireFloat(value);
  FetchShapes();
  LPDISPATCH line = nullptr;
  m_shapes.InvokeHelper(kShapesAddLine, DISPATCH_METHOD, VT_DISPATCH, &line, VTS_R4 VTS_R4 VTS_R4 VTS_R4, x1, y1,
                        x2, y2);
  COleDispatchDriver added(line);
}

// The book, sheet and range a copy reads from become current; nothing is
// activated in Excel.  The reference must evaluate to a range: an error
// value or a number cannot be copied.
void CMSExcelTool::TakeSourceRange(COleDispatchDriver& range, const CString& book, const CString& sheet,
                                   const CString& reference) {
  // Without a workbook collection nothing happens and range stays as it was, which is why the
  // callers make the same test before they go on to use it.
  if (!m_workbooks.m_lpDispatch) return;
  // The order matters: the sheets are those of the current workbook, and the sheet is looked up
  // among them.
  m_workbook.AttachDispatch(Required(m_workbooks, GetItem(m_workbooks, COleVariant(book))));
  FetchSheets();
  TakeSheet(COleVariant(sheet));
  COleVariant name(reference);
  COleVariant evaluated;
  // Evaluate accepts a defined name as well as an address, so the reference may be either.
  m_worksheet.InvokeHelper(kWorksheetEvaluate, DISPATCH_METHOD, VT_VARIANT, &evaluated, VTS_VARIANT, &name);
  if (evaluated.vt != VT_DISPATCH || !evaluated.pdispVal) AfxThrowOleException(DISP_E_TYPEMISMATCH);
  // The variant releases its reference when it goes out of scope, and AttachDispatch adds none of
  // its own. Without this AddRef the range would be left pointing at a released object.
  evaluated.pdispVal->AddRef();
  range.AttachDispatch(evaluated.pdispVal);
}

void CMSExcelTool::ReturnTo(const CString& book, const CString& sheet) {
  // Works from names noted before TakeSourceRange replaced the members, and rebuilds workbook,
  // sheets and worksheet in that order.
  m_workbook.AttachDispatch(Required(m_workbooks, GetItem(m_workbooks, COleVariant(book))));
  FetchSheets();
  TakeSheet(COleVariant(sheet));
}

// Pastes the clipboard with its top-left corner at the cell of the current
// worksheet.
void CMSExcelTool::PasteAt(const CString& cell) {
  // A local range keeps m_range on the source, which the counting form of CopyRange reads after
  // the paste.
  COleDispatchDriver destination;
  TakeRange(destination, cell, COleVariant(cell));
  PasteInto(destination);
}

void CMSExcelTool::PasteInto(COleDispatchDriver& destination) {
  // The destination must lie on the current worksheet, whose Paste is called. The second argument
  // declines a link, so the cells are pasted as content and do not follow the source.
  VARIANT target = ObjectArgument(destination);
  CurrentSheet().InvokeHelper(kWorksheetPaste, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT, &target,
                              &m_covFalse);
}

void CMSExcelTool::CopyPicture(CString destCell, CString srcBook, CString srcSheet, CString srcRange) {
  if (!m_workbooks.m_lpDispatch) return;
  // Both names must be read before the source is taken, because that makes another book and sheet
  // current.
  CString book = GetName(m_workbook), sheet = GetName(CurrentSheet());
  TakeSourceRange(m_range, srcBook, srcSheet, srcRange);
  m_range.InvokeHelper(kRangeCopyPicture, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I4 VTS_I4, kScreenAppearance,
                       kPictureFormat);
  // The clipboard already holds the picture, so the way back is free; the destination cell is then
  // looked up on the sheet the caller started from.
  ReturnTo(book, sheet);
  COleDispatchDriver destination;
  TakeRange(destination, destCell, COleVariant(destCell));
  Sleep(kPictureWaitMs);
  PasteInto(destination);
}

// ---------------------------------------------------------------------------
// Copying, inserting and deleting cells.

void CMSExcelTool::Clear(CString first, CString last) {
  TakeRange(m_range, first, COleVariant(last));
  // Clear removes formats along with the contents.
  m_range.InvokeHelper(kRangeClear, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CMSExcelTool::Copy(CString srcFirst, CString srcLast, CString destFirst, CString destLast) {
  TakeRange(m_range, srcFirst, COleVariant(srcLast));
  // With its destination left out, Range.Copy goes to the clipboard, so m_range can be turned to
  // the destination before pasting.
  m_range.InvokeHelper(kRangeCopy, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &m_covOptional);
  TakeRange(m_range, destFirst, COleVariant(destLast));
  PasteInto(m_range);
}

void CMSExcelTool::CopyFromDiffSheet(CString srcFirst, CString srcLast, CString destFirst, CString destLast,
                                     CString destSheet) {
  CString kept = GetName(CurrentSheet());
  // The source lies on the sheet that is current on entry, so it is taken before the switch. The
  // range stays bound to its own sheet and can still be copied after destSheet has become current.
  TakeRange(m_range, srcFirst, COleVariant(srcLast));
  FetchSheets();
  TakeSheet(COleVariant(destSheet));
  m_range.InvokeHelper(kRangeCopy, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &m_covOptional);
  TakeRange(m_range, destFirst, COleVariant(destLast));
  PasteInto(m_range);
  // Makes the caller's sheet current again, found by the name noted at the start.
  TakeSheet(COleVariant(kept));
}

void CMSExcelTool::CopyRange(CString destCell, CString srcBook, CString srcSheet, CString srcRange) {
  if (!m_workbooks.m_lpDispatch) return;
  CString book = GetName(m_workbook), sheet = GetName(CurrentSheet());
  TakeSourceRange(m_range, srcBook, srcSheet, srcRange);
  // The copy must precede ReturnTo only in that m_range is still the source; the paste then lands
  // on the caller's sheet.
  m_range.InvokeHelper(kRangeCopy, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &m_covOptional);
  ReturnTo(book, sheet);
  PasteAt(destCell);
}

void CMSExcelTool::CopyRange(CString destCell, CString srcBook, CString srcSheet, CString srcRange, int& rows,
                             int& cols) {
  if (!m_workbooks.m_lpDispatch) return;
  CopyRange(destCell, srcBook, srcSheet, srcRange);
  LPDISPATCH copied = m_range.m_lpDispatch;
  // m_range and source each release the pointer once, so the second owner needs a reference of its
  // own. The range counted here is still the source, since PasteAt leaves m_range alone.
  if (copied) copied->AddRef();
  xls09::Range source(copied);
  GetRangeCount(source, rows, cols);
}

void CMSExcelTool::GetCopyRangeSize(CString /*destCell*/, CString srcBook, CString srcSheet, CString srcRange,
                                    int& rows, int& cols) {
  if (!m_workbooks.m_lpDispatch) return;
  // Only the size is wanted, so the source goes into a local range; nothing is copied and m_range
  // keeps its cell.
  xls09::Range source;
  TakeSourceRange(source, srcBook, srcSheet, srcRange);
  GetRangeCount(source, rows, cols);
}

void CMSExcelTool::CutPasteRow(CString srcSheet, short firstRow, short lastRow, CString destSheet, short destRow) {
  // Select works only on the active sheet, so each sheet is activated before a range on it is
  // selected. The destination is prepared first and waits in m_range as a whole row.
  SetActiveSheetSelect(destSheet);
  TakeSheet(COleVariant(destSheet));
  TakeRange(m_range, CellOf(destRow, 0), m_covOptional);
  m_range.InvokeHelper(kSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  m_range.AttachDispatch(Required(m_range, GetObject(m_range, kRangeEntireRow)));

  SetActiveSheetSelect(srcSheet);
  // The source sheet is held in m_worksheet2, beside the destination sheet taken into m_worksheet
  // above.
  m_worksheet2.AttachDispatch(Required(m_sheets, GetItem(m_sheets, COleVariant(srcSheet))));
  COleVariant first(CellOf(firstRow, 0)), last(CellOf(lastRow, static_cast<long>(kLastCutColumn)));
  LPDISPATCH block = nullptr;
  m_worksheet2.InvokeHelper(kWorksheetRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &block, VTS_VARIANT VTS_VARIANT,
                            &first, &last);
  COleDispatchDriver source(Required(m_worksheet2, block));
  source.InvokeHelper(kSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  // The selected block ends at column 100, but the cut covers the entire rows, so cells further
  // right move too.
  COleDispatchDriver rows(Required(source, GetObject(source, kRangeEntireRow)));
  VARIANT destination = ObjectArgument(m_range);
  // Given a destination, Cut moves the rows straight there and needs no separate paste.
  rows.InvokeHelper(kRangeCut, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &destination);
}

void CMSExcelTool::InsertCell(CString first, CString last, short shift) {
  TakeRange(m_range, first, COleVariant(last));
  // Excel's shift directions are negative numbers that fit 16 bits, such as -4121 for down and
  // -4161 for right.
  COleVariant direction(shift, VT_I2);
  // The number of arguments follows the generation. Where the origin is passed, the new cells take
  // their format from the left or from above.
  if (m_generation.insertPassesCopyOrigin) {
    COleVariant origin(kFormatFromLeftOrAbove, VT_I4);
    m_range.InvokeHelper(kInsert, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT, &direction, &origin);
  } else {
    m_range.InvokeHelper(kInsert, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &direction);
  }
}

void CMSExcelTool::DeletCell(CString first, CString last, short shift) {
  TakeRange(m_range, first, COleVariant(last));
  // The delete directions are a different set from the insert ones: -4162 for up and -4159 for
  // left.
  COleVariant direction(shift, VT_I2);
  m_range.InvokeHelper(kDelete, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &direction);
}
