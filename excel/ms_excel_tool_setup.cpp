// The tool's workbook styles, names, hyperlinks, validation lists, page
// set-up and page breaks.
#include <cmath>

#include "excel/cell_name.h"
#include "excel/excel_schema.h"
#include "excel/ms_excel_tool.h"
#include "platform/code_page.h"
#include "platform/exceptions.h"

namespace {

using namespace rpt::xl;

// The tool holds no workbook that the operation needs.
constexpr SCODE kNoWorkbook = static_cast<SCODE>(0x80040007u);  // OLE_E_BLANK

constexpr long kValidateList = 3;    // xlValidateList
constexpr short kAlertStop = 1;      // xlValidAlertStop
constexpr short kBetween = 1;        // xlBetween
constexpr long kNormalView = 1;      // xlNormalView
constexpr long kPageBreakPreview = 2;  // xlPageBreakPreview
// The print area is first widened by this many rows, so that Excel lays
// out breaks past the data before they are moved.
constexpr int kPrintAreaSlack = 51;

long ReadLong(COleDispatchDriver& object, DISPID member) {
  long value = 0;
  object.GetProperty(member, VT_I4, &value);
  return value;
}

CString ReadText(COleDispatchDriver& object, DISPID member) {
  CString text;
  object.GetProperty(member, VT_BSTR, &text);
  return text;
}

// Excel's one-based row or column as the facade's zero-based 16-bit number.
short ZeroBased(long number) {
  if (number < 1 || number > 32768) AfxThrowOleException(DISP_E_OVERFLOW);
  return static_cast<short>(number - 1);
}

CString PrintArea(long lastRow, short lastCol) {
  return "A1:" + CMSExcelTool::GetCell(static_cast<unsigned long>(lastRow), static_cast<unsigned long>(lastCol));
}

}  // namespace

// The workbook every style and name operation works in.  While Excel runs,
// working before a workbook was added or opened is a failure.
COleDispatchDriver& CMSExcelTool::CurrentBook() {
  if (IsRunning() && !m_workbook.m_lpDispatch) AfxThrowOleException(kNoWorkbook);
  return m_workbook;
}

// ---------------------------------------------------------------------------
// Styles.

void CMSExcelTool::AddStyle(CString name, short size, unsigned long color, CString fontName, int bold) {
  TakeObject(m_styles, CurrentBook(), kWorkbookStyles);
  try {
    TakeItem(m_style, m_styles, COleVariant(name));
  } catch (CException* missing) {
    // Excel answers an unknown name with an error: the style is new.
    missing->Delete();
    LPDISPATCH added = nullptr;
    m_styles.InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &added, VTS_BSTR VTS_VARIANT, name, &m_covOptional);
    AttachAnswer(m_style, m_styles, added);
  }
  m_style.SetProperty(kStyleIncludeFont, VT_BOOL, true);
  m_style.SetProperty(kStyleIncludeNumber, VT_BOOL, true);
  m_style.SetProperty(kStyleIncludeBorder, VT_BOOL, true);
  TakeObject(m_font, m_style, kFont);
  PutFont(m_font, size, color, fontName, bold);
}

// A font setting Excel refuses ends the change there, silently.
void CMSExcelTool::SetDefaultStyle(short size, unsigned long color, CString fontName, int bold) {
  try {
    TakeObject(m_styles, CurrentBook(), kWorkbookStyles);
    TakeItem(m_style, m_styles, COleVariant("Normal"));
    TakeObject(m_font, m_style, kFont);
    PutFont(m_font, size, color, fontName, bold);
  } catch (CException* refused) {
    refused->Delete();
  }
}

void CMSExcelTool::SetStyle(CString from, CString to, CString name) {
  TakeBlock(from, to).SetProperty(kRangeStyle, VT_BSTR, name);
}

void CMSExcelTool::SetSheetStyle(CString name) {
  TakeObject(m_range, CurrentSheet(), kWorksheetCells);
  m_range.SetProperty(kRangeStyle, VT_BSTR, name);
}

// ---------------------------------------------------------------------------
// Names.

void CMSExcelTool::AddName(const CString& name, const CString& refersTo) {
  TakeObject(m_names, CurrentBook(), kNames);
  COleVariant given(name), reference(refersTo), none;
  LPDISPATCH added = nullptr;
  m_names.InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &added,
                       VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                           VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT,
                       &given, &none, &m_covTrue, &m_covTrue, &none, &none, &none, &none, &none, &reference,
                       &reference);
  COleDispatchDriver unused(added);
}

// Names.Item takes the name as index, local index and reference alike.
void CMSExcelTool::TakeName(const CString& name) {
  COleVariant key(name);
  LPDISPATCH found = nullptr;
  m_names.InvokeHelper(kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &found, VTS_VARIANT VTS_VARIANT VTS_VARIANT, &key,
                       &key, &key);
  AttachAnswer(m_name, m_names, found);
}

void CMSExcelTool::DeleteName(const CString& name) {
  TakeObject(m_names, CurrentBook(), kNames);
  TakeName(name);
  m_name.InvokeHelper(kDelete, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

// The top-left cell of a name defined in `owner` (a workbook or a sheet).
void CMSExcelTool::FindNamedCell(COleDispatchDriver& owner, const CString& name, short& row, short& col) {
  TakeObject(m_names, owner, kNames);
  TakeName(name);
  TakeObject(m_range, m_name, kNameRefersToRange);
  if (!m_range.m_lpDispatch) return;
  long excelRow = ReadLong(m_range, kRangeRow);
  long excelColumn = ReadLong(m_range, kRangeColumn);
  row = ZeroBased(excelRow);
  col = ZeroBased(excelColumn);
}

void CMSExcelTool::GetCellIDByName(const CString& name, short& row, short& col) {
  row = 0;
  col = 0;
  FindNamedCell(CurrentBook(), name, row, col);
}

// The look-up switches to the named book and back; a failed look-up
// switches back too, so later operations stay in the host's workbook.
void CMSExcelTool::GetCellIDByName(const CString& book, const CString& name, short& row, short& col) {
  CString current = ReadText(CurrentBook(), kName);
  try {
    SetActiveBook(book);
    FindNamedCell(m_workbook, name, row, col);
  } catch (CException*) {
    ReturnQuietlyTo(current, CString());
    throw;
  }
  SetActiveBook(current);
}

void CMSExcelTool::GetCellIDByName(const CString& book, const CString& sheet, const CString& name, short& row,
                                   short& col) {
  CString currentBook = ReadText(CurrentBook(), kName);
  CString currentSheet = ReadText(CurrentSheet(), kName);
  try {
    SetActiveBook(book);
    SetActiveSheet(sheet);
    FindNamedCell(m_worksheet, name, row, col);
  } catch (CException*) {
    ReturnQuietlyTo(currentBook, currentSheet);
    throw;
  }
  SetActiveBook(currentBook);
  SetActiveSheet(currentSheet);
}

// Back to the host's workbook (and sheet) after a failed look-up; the
// look-up's failure is the one the host hears of.
void CMSExcelTool::ReturnQuietlyTo(const CString& book, const CString& sheet) {
  try {
    SetActiveBook(book);
    if (!sheet.IsEmpty()) SetActiveSheet(sheet);
  } catch (CException* also) {
    also->Delete();
  }
}

// Excel answers a named cell's Name with a Name object, whose own Name is
// the text; any other answer is no name.
CString CMSExcelTool::GetCellName(CString cell) {
  TakeRange(m_range, cell, m_covOptional);
  COleVariant answer;
  m_range.InvokeHelper(kName, DISPATCH_PROPERTYGET, VT_VARIANT, &answer, nullptr);
  if (answer.vt == VT_BSTR) return CString(rpt::BstrToAnsi(answer.bstrVal).c_str());
  if (answer.vt != VT_DISPATCH || !answer.pdispVal) return CString();
  answer.pdispVal->AddRef();
  COleDispatchDriver named(answer.pdispVal);
  COleVariant text;
  named.InvokeHelper(kName, DISPATCH_PROPERTYGET, VT_VARIANT, &text, nullptr);
  return text.vt == VT_BSTR ? CString(rpt::BstrToAnsi(text.bstrVal).c_str()) : CString();
}

void CMSExcelTool::SetCellName(CString cell, CString name) {
  TakeRange(m_range, cell, m_covOptional);
  m_range.SetProperty(kName, VT_BSTR, name);
}

// ---------------------------------------------------------------------------
// Hyperlinks and validation lists: the host's texts are sent as they are.

void CMSExcelTool::AddHyperLink(const CString& cell, const CString& subAddress) {
  TakeObject(m_hyperlinks, CurrentSheet(), kWorksheetHyperlinks);
  COleDispatchDriver anchor;
  TakeRange(anchor, cell, COleVariant(cell));
  COleVariant location(subAddress);
  LPDISPATCH added = nullptr;
  m_hyperlinks.InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &added,
                            VTS_DISPATCH VTS_BSTR VTS_VARIANT VTS_VARIANT VTS_VARIANT, anchor.m_lpDispatch, "",
                            &location, &m_covOptional, &m_covOptional);
  COleDispatchDriver unused(added);
}

void CMSExcelTool::SetHyperLink(CString cell, CString sheet, CString target) {
  AddHyperLink(cell, sheet + "!" + target);
}

void CMSExcelTool::SetHyperLink(CString cell, CString subAddress) { AddHyperLink(cell, subAddress); }

// A drop-down of the list's choices that accepts blanks and other entries
// without prompt or error box; any earlier rule of the cell goes.
void CMSExcelTool::SetValidationList(CString cell, CString list) {
  TakeObject(m_validation, TakeBlock(cell, cell), kRangeValidation);
  m_validation.InvokeHelper(kDelete, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  COleVariant alert(kAlertStop, VT_I2), between(kBetween, VT_I2), choices(list), nothing("");
  m_validation.InvokeHelper(kAdd, DISPATCH_METHOD, VT_EMPTY, nullptr,
                            VTS_I4 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT, kValidateList, &alert, &between,
                            &choices, &nothing);
  m_validation.SetProperty(kValidationIgnoreBlank, VT_BOOL, true);
  m_validation.SetProperty(kValidationInCellDropdown, VT_BOOL, true);
  m_validation.SetProperty(kValidationInputTitle, VT_BSTR, "");
  m_validation.SetProperty(kValidationErrorTitle, VT_BSTR, "");
  m_validation.SetProperty(kValidationInputMessage, VT_BSTR, "");
  m_validation.SetProperty(kValidationErrorMessage, VT_BSTR, "");
  m_validation.SetProperty(kValidationShowInput, VT_BOOL, false);
  m_validation.SetProperty(kValidationShowError, VT_BOOL, false);
}

// ---------------------------------------------------------------------------
// Page set-up: fetched from the current worksheet for each operation.

void CMSExcelTool::TakePageSetup(COleDispatchDriver& pageSetup) {
  TakeObject(pageSetup, CurrentSheet(), kWorksheetPageSetup);
}

void CMSExcelTool::SetMargin(double left, double right, double top, double bottom) {
  const DISPID members[] = {kPageSetupLeftMargin, kPageSetupRightMargin, kPageSetupTopMargin,
                            kPageSetupBottomMargin};
  const double millimetres[] = {left, right, top, bottom};
  for (double margin : millimetres)
    if (!std::isfinite(margin)) AfxThrowInvalidArgException();
  COleDispatchDriver pageSetup;
  TakePageSetup(pageSetup);
  for (int i = 0; i < 4; ++i) pageSetup.SetProperty(members[i], VT_R8, millimetres[i] * GetPointsPerMM());
}

void CMSExcelTool::SetPageSetup(XlPageOrientation orientation, XlPaperSize paperSize) {
  COleDispatchDriver pageSetup;
  TakePageSetup(pageSetup);
  pageSetup.SetProperty(kPageSetupOrientation, VT_I4, static_cast<long>(orientation));
  pageSetup.SetProperty(kPageSetupPaperSize, VT_I4, static_cast<long>(paperSize));
}

void CMSExcelTool::SetPageSetupCenterHorizontally(int center) {
  COleDispatchDriver pageSetup;
  TakePageSetup(pageSetup);
  pageSetup.SetProperty(kPageSetupCenterHorizontally, VT_BOOL, center != 0);
}

void CMSExcelTool::SetPageSetupCenterVertically(int center) {
  COleDispatchDriver pageSetup;
  TakePageSetup(pageSetup);
  pageSetup.SetProperty(kPageSetupCenterVertically, VT_BOOL, center != 0);
}

// Left, centre and right texts of the header or footer, in that order.
void CMSExcelTool::PutPageTexts(const DISPID (&members)[3], const CString& left, const CString& center,
                                const CString& right) {
  COleDispatchDriver pageSetup;
  TakePageSetup(pageSetup);
  const CString* texts[] = {&left, &center, &right};
  for (int i = 0; i < 3; ++i) pageSetup.SetProperty(members[i], VT_BSTR, *texts[i]);
}

void CMSExcelTool::SetPageSetupFooter(CString left, CString center, CString right) {
  PutPageTexts({kPageSetupLeftFooter, kPageSetupCenterFooter, kPageSetupRightFooter}, left, center, right);
}

void CMSExcelTool::SetPageSetupHeader(CString left, CString center, CString right) {
  PutPageTexts({kPageSetupLeftHeader, kPageSetupCenterHeader, kPageSetupRightHeader}, left, center, right);
}

void CMSExcelTool::SetPageNormalView(bool normal) {
  if (!normal) return;
  TakeObject(m_activeWindow, m_application, kApplicationActiveWindow);
  m_activeWindow.SetProperty(kWindowView, VT_I4, kNormalView);
}

// A manual break above the row of the given cell.
void CMSExcelTool::SetHPageBreakBeforeActiveCell(CString cell) {
  TakeObject(m_pageBreaks, CurrentSheet(), kWorksheetHPageBreaks);
  COleDispatchDriver before;
  TakeRange(before, cell, COleVariant(cell));
  LPDISPATCH added = nullptr;
  m_pageBreaks.InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &added, VTS_DISPATCH, before.m_lpDispatch);
  COleDispatchDriver unused(added);
}

// Pages of rowsPerPage rows over A1 .. (lastRow, lastCol): Excel lays out
// its breaks over a print area widened past the data, each break is moved
// above row rowsPerPage * i + 1, and the print area is then the data's.
// Whatever Excel refuses ends the pagination there, silently.
void CMSExcelTool::SetHPageBreak(short rowsPerPage, short lastRow, short lastCol) {
  try {
    CurrentSheet().SetProperty(kWorksheetDisplayPageBreaks, VT_BOOL, true);
    TakeObject(m_activeWindow, m_application, kApplicationActiveWindow);
    m_activeWindow.SetProperty(kWindowView, VT_I4, kPageBreakPreview);
    COleDispatchDriver pageSetup;
    TakePageSetup(pageSetup);
    pageSetup.SetProperty(kPageSetupPrintArea, VT_BSTR, PrintArea(static_cast<long>(lastRow) + kPrintAreaSlack, lastCol));
    MoveHPageBreaks(rowsPerPage);
    pageSetup.SetProperty(kPageSetupPrintArea, VT_BSTR, PrintArea(lastRow, lastCol));
  } catch (CException* refused) {
    refused->Delete();
  }
}

// Every break Excel counts, re-counted after each move; a break can only
// lie above a row of the sheet after its first.
void CMSExcelTool::MoveHPageBreaks(short rowsPerPage) {
  TakeObject(m_pageBreaks, m_worksheet, kWorksheetHPageBreaks);
  long count = ReadLong(m_pageBreaks, kCount);
  for (long i = 1; i <= count; ++i) {
    long long row = static_cast<long long>(rowsPerPage) * i + 1;
    if (row < 2 || row > static_cast<long long>(rpt::kExcelRowCount)) break;
    COleDispatchDriver pageBreak;
    TakeItem(pageBreak, m_pageBreaks, COleVariant(i, VT_I4));
    CString cell;
    cell.Format("A%lld", row);
    TakeRange(m_range, cell, m_covOptional);
    pageBreak.SetProperty(kHPageBreakLocation, VT_DISPATCH, m_range.m_lpDispatch);
    count = ReadLong(m_pageBreaks, kCount);
  }
}
