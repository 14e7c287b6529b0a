/*
 * Routes each spreadsheet call either into a record held in memory or to the one tool object that
 * drives the installed Excel. The constructor fixes mode, Excel use and generation; from then on
 * modes 1 and 2 take the recording branch and other modes go to the tool. While recording, several
 * application and workbook calls carry on to Excel when Excel use is on, whereas sheet and cell
 * calls stop at the record. Calls by row and column are first turned into a cell name, and the
 * bulk writes and application settings bypass the record. Without a tool, calls do nothing or
 * return zero, false or an empty string.
 */
#include "excel/ms_excel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "excel/cell_name.h"
#include "excel/excel_generation.h"
#include "excel/history_line.h"
#include "excel/ms_excel_tool.h"
#include "excel/ms_excel_tools.h"
#include "platform/code_page.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace {

using rpt::history::Flag;
using rpt::history::Line;

// A wide character as text of the thread's code page; a value that is no
// character becomes the replacement character.
CString WideCharText(wchar_t ch) {
  // Goes through UTF-16 because the conversion to the code page takes that form. The cast to an
  // unsigned 32-bit value makes a negative wchar_t very large, so the range check below catches it
  // as well.
  std::u16string utf16;
  auto code = static_cast<std::uint32_t>(ch);
  // A single surrogate is half a character. Only one wchar_t arrives here, so it can't be joined
  // with its partner and is replaced.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  // Characters above 0xFFFF need two UTF-16 units. For 0x1F600 the remainder is 0xF600; its upper
  // bits give 0xD800 + 0x3D = 0xD83D and its lower ten bits give 0xDC00 + 0x200 = 0xDE00.
  if (code >= 0x10000) {
    code -= 0x10000;
    utf16.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    utf16.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  } else {
    utf16.push_back(static_cast<char16_t>(code));
  }
  return CString(rpt::Utf16ToAnsi(utf16).c_str());
}

// Tests readability by opening the file and closing it at once. True says nothing about the
// content, so any readable file passes, workbook or not.
bool CanReadFile(const CString& path) {
  std::FILE* file = rpt::OpenStream(path, "r");
  if (!file) return false;
  std::fclose(file);
  return true;
}

// first, first + 1, ..., last; empty when last is first - 1.  A shorter
// span is a caller's mistake and raises the array's invalid-argument error.
CArray<short, short> Span(short first, short last) {
  // The count is worked out in int, so even -32768 to 32767 gives 65536 without overflowing a
  // short. Span(3, 5) counts 3 and yields 3, 4, 5; Span(3, 2) counts 0 and is empty; Span(3, 1)
  // counts -1 and throws.
  int count = static_cast<int>(last) - static_cast<int>(first) + 1;
  if (count < 0) AfxThrowInvalidArgException();
  CArray<short, short> numbers;
  numbers.SetSize(count);
  for (int i = 0; i < count; ++i) numbers[i] = static_cast<short>(first + i);
  return numbers;
}

// Callers run this before they write a history line or touch the record, so a refused name leaves
// no trace in either.
void RequireSheetName(const CString& name) {
  if (!rpt::IsValidExcelSheetName(name)) AfxThrowInvalidArgException();
}

const char* const kDefaultSheets[] = {"Sheet1", "Sheet2", "Sheet3"};

}  // namespace

// ---------------------------------------------------------------------------
// Construction and the tool of the installed generation.

CMSExcel::CMSExcel(int mode, int useExcel, int lineNumbers, int columnNumbers, int defaultCopySize)
    : m_nVersion(0),
      m_nMode(mode),
      m_nUseExcel(useExcel),
      m_nDefaultCopySize(defaultCopySize),
      m_pTool09(nullptr),
      m_pTool14(nullptr),
      m_pTool16(nullptr) {
  // The record is set up before the early return, so recording works with Excel use off. In that
  // case all three tool pointers stay null and Tool() returns null.
  m_record.Initialize(mode, lineNumbers, columnNumbers);
  if (!useExcel) return;
  m_nVersion = CMSExcelTool::GetExcelVersion();
  // At most one tool is created, and its pointer must be the one Tool() picks for the same
  // generation. A new generation needs a case in both switches and a delete in the destructor.
  switch (rpt::ExcelGenerationOf(m_nVersion)) {
    case rpt::ExcelGenerationId::Excel9: m_pTool09 = new CMSExcel09; break;
    case rpt::ExcelGenerationId::Excel14: m_pTool14 = new CMSExcel14; break;
    case rpt::ExcelGenerationId::Excel16: m_pTool16 = new CMSExcel16; break;
    case rpt::ExcelGenerationId::None: break;
  }
}

// This object owns its tool. The pointers that were not filled are null, and deleting null does
// nothing.
CMSExcel::~CMSExcel() {
  delete m_pTool09;
  m_pTool09 = nullptr;
  delete m_pTool14;
  m_pTool14 = nullptr;
  delete m_pTool16;
  m_pTool16 = nullptr;
}

// The tool that serves the stored version, or none.
CMSExcelTool* CMSExcel::Tool() {
  // Chooses by the version stored at construction, so the answer doesn't change during the
  // object's life. Null is a normal result, when Excel use is off or no generation matches, and
  // callers test for it before each use.
  switch (rpt::ExcelGenerationOf(m_nVersion)) {
    case rpt::ExcelGenerationId::Excel9: return m_pTool09;
    case rpt::ExcelGenerationId::Excel14: return m_pTool14;
    case rpt::ExcelGenerationId::Excel16: return m_pTool16;
    case rpt::ExcelGenerationId::None: break;
  }
  return nullptr;
}

bool CMSExcel::IsRecording() const { return m_nMode == 1 || m_nMode == 2; }

// Consulted only by the operations that may act on both sides. Saving, sheet and cell operations
// return after recording without asking, so they don't reach Excel while recording even when this
// is true.
bool CMSExcel::DrivesExcelWhileRecording() const { return m_nUseExcel != 0; }

// A history line; the record keeps it in mode 1 only, and not at all once
// Quit has turned it off.
void CMSExcel::Record(const CString& line) {
  if (m_nMode == 1) m_record.Add_WorkHistory(line);
}

// The record's cell of a name; a name that is no cell of a sheet would
// land in another cell, so it is refused as Excel refuses it.
void CMSExcel::RecordedCell(const CString& cell, unsigned long& row, unsigned long& column) {
  // Throws instead of returning a failure, so callers can use row and column straight after the
  // call.
  if (!rpt::ParseExcelCellName(cell.GetString(), row, column)) AfxThrowInvalidArgException();
}

bool CMSExcel::RecordCellText(const CString& cell, const CString& text) {
  // Cell contents are kept only in mode 2 with a record of type 2. The test comes before the name
  // is parsed, so in mode 1 a malformed cell name raises no error and simply appears in the
  // history.
  if (m_nMode != 2 || m_record.GetType() != 2) return false;
  unsigned long row = 0, column = 0;
  RecordedCell(cell, row, column);
  m_record.Add_SheetItem(static_cast<UINT>(row), static_cast<UINT>(column), text);
  return true;
}

bool CMSExcel::RecordCellNumber(const CString& cell, double value) {
  // Tested before the finite check, so a NaN or infinity throws only when the number would really
  // be stored.
  if (m_nMode != 2 || m_record.GetType() != 2) return false;
  // A cell holds no NaN or infinity; Excel refuses them too.
  if (!std::isfinite(value)) AfxThrowInvalidArgException();
  unsigned long row = 0, column = 0;
  RecordedCell(cell, row, column);
  m_record.Add_SheetItem(static_cast<UINT>(row), static_cast<UINT>(column), value);
  return true;
}

int CMSExcel::IsExcel() {
  CMSExcelTool* tool = Tool();
  return tool ? tool->IsValid() : 0;
}

// Asks for the installed version again instead of returning the stored one, which stays 0 when
// Excel use is off.
int CMSExcel::GetExcelVersion() { return CMSExcelTool::GetExcelVersion(); }

// Depends on the installed version, not on the mode or on Excel use: 12 and below give "xls", 13
// and above give "xlsx".
CString CMSExcel::GetExtensionName() { return CMSExcelTool::GetExcelVersion() <= 12 ? "xls" : "xlsx"; }

double CMSExcel::GetValueFromMilimeterToPoint() { return CMSExcelTool::GetPointsPerMM(); }

void CMSExcel::SetCellPositionCalculationMethod(bool realTime) {
  if (CMSExcelTool* tool = Tool()) tool->SetRealTimeCellPosition(realTime);
}

bool CMSExcel::IsRealTimeCellPosition() {
  CMSExcelTool* tool = Tool();
  return tool ? tool->IsRealTimeCellPosition() : false;
}

// ---------------------------------------------------------------------------
// Cell names and processes.

CString CMSExcel::GetCell(unsigned long row, unsigned long column) { return CMSExcelTool::GetCell(row, column); }

void CMSExcel::GetCellID(CString name, short& row, short& column) { CMSExcelTool::GetCellID(name, row, column); }

CString CMSExcel::GetCellOrgExp(short row, short column) { return CMSExcelTool::GetCellOrgExp(row, column); }

void CMSExcel::GetRangeCount(xls09::Range range, int& rows, int& columns) {
  CMSExcelTool::GetRangeCount(range, rows, columns);
}

int CMSExcel::GetExistedExcelProcessID(CArray<UINT, UINT>& ids) { return CMSExcelTool::GetExistedExcelProcessID(ids); }

int CMSExcel::IsContainsProcessID(CArray<UINT, UINT>& ids, UINT id) {
  return CMSExcelTool::IsContainsProcessID(ids, id);
}

DWORD CMSExcel::KillExcelProcess(CArray<UINT, UINT>& keep) { return CMSExcelTool::KillExcelProcess(keep); }

// ---------------------------------------------------------------------------
// Application and workbooks.

void CMSExcel::AddBook() {
  // Pattern of the operations that can act on both sides: write the line, update the record where
  // it has a counterpart, then go on to the tool only if Excel use is on.
  if (IsRecording()) {
    Record(Line("AddBook"));
    m_record.Add_Book("", 1);
    if (!DrivesExcelWhileRecording()) return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddBook();
}

int CMSExcel::Open(CString path) {
  // Checked ahead of the mode branch, so an unreadable file shows the message and returns 0 while
  // recording too, with no history line written.
  if (!CanReadFile(path)) {
    AfxMessageBox("There is no base file!!", MB_OK);
    return 0;
  }
  if (IsRecording()) {
    // The record takes nothing from the file; it only notes the path. Without Excel the call then
    // reports success, since the file has been found readable.
    Record(Line("Open:%s", path));
    if (!DrivesExcelWhileRecording()) return 1;
  }
  CMSExcelTool* tool = Tool();
  return tool ? tool->Open(path) : 0;
}

void CMSExcel::Save(CString name) {
  if (IsRecording()) {
    Record(Line("Save:%s", name));
    // The record writes the output itself, with the one name serving as both path and book name,
    // and Excel is left alone. The outcome is not reported here; SaveAs does report it.
    CString path = name;
    m_record.TextOutA(path, name);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->Save(name);
}

CString CMSExcel::SaveAs(CString bookName, CString path, CString fileFormat) {
  if (IsRecording()) {
    // The file format plays no part while recording; it only reaches the tool.
    Record(Line("SaveAs:%s", path));
    // No file written is no path to report.
    return m_record.TextOutA(path, bookName) ? path : CString();
  }
  CMSExcelTool* tool = Tool();
  return tool ? tool->SaveAs(bookName, path, fileFormat) : CString();
}

void CMSExcel::Close(CString name) {
  if (IsRecording()) {
    // Only the history notes the closing. The record's books stay as they are.
    Record(Line("Close:%s", name));
    if (!DrivesExcelWhileRecording()) return;
  }
  if (CMSExcelTool* tool = Tool()) tool->Close(name);
}

void CMSExcel::Close() {
  if (IsRecording()) {
    Record(Line("Close"));
    if (!DrivesExcelWhileRecording()) return;
  }
  if (CMSExcelTool* tool = Tool()) tool->Close();
}

void CMSExcel::Quit() {
  if (IsRecording()) {
    // Turns the record off but leaves m_nMode unchanged, so later calls on this object still take
    // the recording branch instead of falling through to the tool.
    m_record.Initialize(0, 1, 1);
    if (!DrivesExcelWhileRecording()) return;
  }
  if (CMSExcelTool* tool = Tool()) tool->Quit();
}

void CMSExcel::SetActiveBook(CString name) {
  if (IsRecording()) {
    Record(Line("SetActiveBook:%s", name));
    // The book is chosen in the record as well as in Excel, so both sides work on the same one
    // when both are active.
    m_record.Set_Book(name);
    if (!DrivesExcelWhileRecording()) return;
  }
  if (CMSExcelTool* tool = Tool()) tool->SetActiveBook(name);
}

CString CMSExcel::GetBookName() {
  // The record answers even when Excel is being driven too, so the name returned is the record's
  // current book.
  if (IsRecording()) {
    Record(Line("GetBookName"));
    return m_record.GetBookName();
  }
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetBookName() : CString();
}

void CMSExcel::SetVisible(int visible) {
  if (IsRecording()) {
    // The history reduces the value to TRUE or FALSE, while the tool receives the integer
    // unchanged.
    Record(Line("SetVisible:%s", Flag(visible != 0)));
    if (!DrivesExcelWhileRecording()) return;
  }
  if (CMSExcelTool* tool = Tool()) tool->SetVisible(visible);
}

void CMSExcel::SetWindowState(XlWindowState state) {
  if (IsRecording()) {
    // The line doesn't include the state, so the history shows that the window state was set but
    // not to what.
    Record(Line("SetWindowState"));
    if (!DrivesExcelWhileRecording()) return;
  }
  if (CMSExcelTool* tool = Tool()) tool->SetWindowState(state);
}

// This and the settings that follow have no mode branch: they go to the tool in every mode and
// leave no history. Without a tool the getters return 0 or false, which a caller can't tell from a
// real setting of that value.
long CMSExcel::GetCalculation() {
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetCalculation() : 0;
}

void CMSExcel::SetCalculation(short calculation) {
  if (CMSExcelTool* tool = Tool()) tool->SetCalculation(calculation);
}

bool CMSExcel::GetScreenUpdating() {
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetScreenUpdating() : false;
}

void CMSExcel::SetScreenUpdating(bool on) {
  if (CMSExcelTool* tool = Tool()) tool->SetScreenUpdating(on);
}

bool CMSExcel::GetEnableEvents() {
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetEnableEvents() : false;
}

void CMSExcel::SetEnableEvents(bool on) {
  if (CMSExcelTool* tool = Tool()) tool->SetEnableEvents(on);
}

bool CMSExcel::GetDisplayStatusBar() {
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetDisplayStatusBar() : false;
}

void CMSExcel::SetDisplayStatusBar(bool on) {
  if (CMSExcelTool* tool = Tool()) tool->SetDisplayStatusBar(on);
}

bool CMSExcel::GetDisplayPageBreaks() {
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetDisplayPageBreaks() : false;
}

void CMSExcel::SetDisplayPageBreaks(bool on) {
  if (CMSExcelTool* tool = Tool()) tool->SetDisplayPageBreaks(on);
}

// ---------------------------------------------------------------------------
// Worksheets.  While recording, a name Excel would refuse is refused here
// too, so a script gives the same sheets whether it records or drives Excel.

void CMSExcel::AddSheet(CString name) {
  if (IsRecording()) {
    // The name is checked only while recording; otherwise it goes to the tool as given.
    RequireSheetName(name);
    Record(Line("AddSheet:%s", name));
    m_record.Add_Sheet(name, 1, 1);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddSheet(name);
}

void CMSExcel::AddSheet2(CString name) {
  if (IsRecording()) {
    RequireSheetName(name);
    Record(Line("AddSheet2:%s", name));
    // Differs from AddSheet only in the last argument, 0 instead of 1.
    m_record.Add_Sheet(name, 1, 0);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->AddSheet2(name);
}

void CMSExcel::CopySheet(CString anchor, CString newName) {
  if (IsRecording()) {
    RequireSheetName(newName);
    // Excel copies the current sheet; the copy takes the new name and becomes
    // current.  A name already taken would leave the copy nameless.
    if (m_record.IsExistSheetName(newName)) AfxThrowInvalidArgException();
    Record(Line("CopySheet:%s,%s", anchor, newName));
    CString source = m_record.GetSheetName();
    // With no current sheet or no such anchor nothing is copied, but the history line has already
    // been written.
    if (source.IsEmpty() || !m_record.IsExistSheetName(anchor)) return;
    m_record.CopySheet(anchor, source);
    // The copy has to be named before it is chosen, because Set_Sheet adds a sheet when it finds
    // none of that name. With "A" current, anchor "B" and new name "C", the copy of "A" becomes
    // "C" and is then current.
    m_record.SetSheetName(CString(), newName);
    m_record.Set_Sheet(newName);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->CopySheet(anchor, newName);
}

void CMSExcel::MoveSheet(CString anchor, CString moving) {
  if (IsRecording()) {
    Record(Line("MoveSheet:%s,%s", anchor, moving));
    m_record.MoveSheet(anchor, moving);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->MoveSheet(anchor, moving);
}

void CMSExcel::DeleteSheet(CString name) {
  if (IsRecording()) {
    Record(Line("DeleteSheet:%s", name));
    m_record.Del_Sheet(name);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->DeleteSheet(name);
}

void CMSExcel::DeleteDefaultSheet() {
  if (IsRecording()) {
    Record(Line("DeleteDefaultSheet"));
    // Deletes directly in the record, so the history holds one line for the whole operation
    // instead of one for each sheet.
    for (const char* name : kDefaultSheets) m_record.Del_Sheet(name);
    return;
  }
  // Outside recording, a default sheet is deleted only if the book has it, so a book holding just
  // "Sheet1" gets one deletion.
  for (const char* name : kDefaultSheets)
    if (IsExistSheetName(name)) DeleteSheet(name);
}

void CMSExcel::SetSheetName(CString oldName, CString newName) {
  if (IsRecording()) {
    RequireSheetName(newName);
    // The line names only the old sheet; the new name doesn't appear in the history.
    Record(Line("SetSheetName:%s", oldName));
    m_record.SetSheetName(oldName, newName);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->SetSheetName(oldName, newName);
}

// The record's part of choosing a sheet: the line, and the sheet made
// current (added when the book has none of that name).
bool CMSExcel::RecordSheetChoice(const char* format, const CString& name) {
  // True tells the caller that the choice has been dealt with and Excel must not be called,
  // whatever the Excel-use setting. The format must contain exactly one %s, for the name.
  if (!IsRecording()) return false;
  RequireSheetName(name);
  Record(Line(format, name));
  m_record.Set_Sheet(name);
  return true;
}

void CMSExcel::SetActiveSheet(CString name) {
  if (RecordSheetChoice("SetActiveSheet:%s", name)) return;
  if (CMSExcelTool* tool = Tool()) tool->SetActiveSheet(name);
}

void CMSExcel::SetActiveSheetSelect(CString name) {
  // Written under the same name as SetActiveSheet, so the two calls look alike in the history.
  if (RecordSheetChoice("SetActiveSheet:%s", name)) return;
  if (CMSExcelTool* tool = Tool()) tool->SetActiveSheetSelect(name);
}

void CMSExcel::SetSheetSelection(CString name) {
  if (RecordSheetChoice("SetSheetSelection:%s", name)) return;
  if (CMSExcelTool* tool = Tool()) tool->SetSheetSelection(name);
}

void CMSExcel::SetHideSheet(CString name) {
  if (IsRecording()) {
    // Hiding is noted in the history only; the record's sheet itself is not changed.
    Record(Line("SetHideSheet:%s", name));
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->SetHideSheet(name);
}

CString CMSExcel::GetSheetName(short index) {
  if (IsRecording()) {
    Record(Line("GetSheetName:%d", static_cast<int>(index)));
    CStringArray names;
    m_record.GetSheetsName(names);
    // While recording the index counts from 0. With two sheets, 0 and 1 give names, while -1 and 2
    // give an empty string.
    return index >= 0 && index < names.GetSize() ? names[index] : CString();
  }
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetSheetName(index) : CString();
}

void CMSExcel::GetSheetsName(CStringArray& names) {
  if (IsRecording()) {
    Record(Line("GetSheetsName"));
    m_record.GetSheetsName(names);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->GetSheetsName(names);
}

int CMSExcel::GetWorkSheetCount() {
  if (IsRecording()) {
    Record(Line("GetWorkSheetCount"));
    return m_record.GetWorkSheetCount();
  }
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetWorkSheetCount() : 0;
}

// Compares whole names with case, so "report" doesn't match "Report". The names come through
// GetSheetsName, so in mode 1 each call also adds that method's history line.
int CMSExcel::IsExistSheetName(CString name) {
  CStringArray names;
  GetSheetsName(names);
  for (const CString& sheet : names)
    if (sheet == name) return 1;
  return 0;
}

// Matches any part of a name: "10" is found in "Sheet10".
int CMSExcel::IsExistSheetNameInclude(CString name) {
  CStringArray names;
  GetSheetsName(names);
  for (const CString& sheet : names)
    if (sheet.Find(name) >= 0) return 1;
  return 0;
}

// Maximum means the longest name containing the part, not the highest number. Among equally long
// names the first wins: for "Data", "Data_2" and "Data_3" with part "Data" the result is "Data_2".
// With no match it is empty.
CString CMSExcel::GetMaximumSheetName(CString part) {
  CStringArray names;
  GetSheetsName(names);
  CString longest;
  for (const CString& sheet : names)
    if (sheet.Find(part) >= 0 && sheet.GetLength() > longest.GetLength()) longest = sheet;
  return longest;
}

// ---------------------------------------------------------------------------
// Cell values.  Every SetValue ends in the text form or the number form.

void CMSExcel::SetValue(CString cell, CString text) {
  // Mode 1 leaves a history line, and mode 2 with a record of type 2 stores the text in the cell.
  // Either way Excel is not written.
  if (IsRecording()) {
    Record(Line("SetValue:[%s]%s", cell, text));
    RecordCellText(cell, text);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->SetValue(cell, text);
}

void CMSExcel::SetValue(CString cell, double value) {
  if (IsRecording()) {
    // %g keeps six significant digits, so 1234567 reads 1.23457e+06 in the history. The record's
    // cell gets the full value.
    Record(Line("SetValue:[%s]%g", cell, value));
    RecordCellNumber(cell, value);
    return;
  }
  if (CMSExcelTool* tool = Tool()) tool->SetValue(cell, value);
}

// Without this overload a string literal would go to the bool form, because the language prefers
// pointer-to-bool over a conversion to CString. A null pointer is written as empty text.
void CMSExcel::SetValue(CString cell, const char* text) { SetValue(cell, CString(text ? text : "")); }
// Stored as one character of text, so '7' writes "7" and not its character code.
void CMSExcel::SetValue(CString cell, char ch) { SetValue(cell, CString(ch, 1)); }
void CMSExcel::SetValue(CString cell, wchar_t ch) { SetValue(cell, WideCharText(ch)); }
// A flag becomes the text "1" or "0", not a number and not TRUE or FALSE.
void CMSExcel::SetValue(CString cell, bool flag) { SetValue(cell, CString(flag ? "1" : "0")); }
// A 32-bit integer fits a double exactly, so nothing is lost by using the number form.
void CMSExcel::SetValue(CString cell, int value) { SetValue(cell, static_cast<double>(value)); }
void CMSExcel::SetValue(CString cell, unsigned int value) { SetValue(cell, static_cast<double>(value)); }

// The forms by row and column only build the cell name and call the overload of the same value
// type, so a char or bool still ends as text and an int as a number.
void CMSExcel::SetValue(unsigned long row, unsigned long col, CString text) { SetValue(GetCell(row, col), text); }
void CMSExcel::SetValue(unsigned long row, unsigned long col, const char* text) { SetValue(GetCell(row, col), text); }
void CMSExcel::SetValue(unsigned long row, unsigned long col, char ch) { SetValue(GetCell(row, col), ch); }
void CMSExcel::SetValue(unsigned long row, unsigned long col, wchar_t ch) { SetValue(GetCell(row, col), ch); }
void CMSExcel::SetValue(unsigned long row, unsigned long col, bool flag) { SetValue(GetCell(row, col), flag); }
void CMSExcel::SetValue(unsigned long row, unsigned long col, int value) { SetValue(GetCell(row, col), value); }
void CMSExcel::SetValue(unsigned long row, unsigned long col, unsigned int value) {
  SetValue(GetCell(row, col), value);
}
void CMSExcel::SetValue(unsigned long row, unsigned long col, double value) { SetValue(GetCell(row, col), value); }

void CMSExcel::SetValue_TextPass(CString cell, CString text) {
  // Skipped entirely while recording: no history line, no recorded cell and no call to Excel, even
  // when Excel use is on.
  if (IsRecording()) return;
  if (CMSExcelTool* tool = Tool()) tool->SetValue_TextPass(cell, text);
}

void CMSExcel::SetValue_TextPass(CString cell, double value) {
  if (IsRecording()) return;
  if (CMSExcelTool* tool = Tool()) tool->SetValue_TextPass(cell, value);
}

// Row and column must not be negative, since the cast would turn -1 into a huge unsigned number
// before the cell name is built.
void CMSExcel::SetValue_TextPass(short row, short col, CString text) {
  SetValue_TextPass(GetCell(static_cast<unsigned long>(row), static_cast<unsigned long>(col)), text);
}

void CMSExcel::SetValue_TextPass(short row, short col, double value) {
  SetValue_TextPass(GetCell(static_cast<unsigned long>(row), static_cast<unsigned long>(col)), value);
}

double CMSExcel::GetValue(CString cell) {
  if (IsRecording()) {
    Record(Line("GetValue:[%s]", cell));
    // While recording, a cell without a recorded value reads as 1, as does every cell in mode 1.
    // The lookup fills a separate string so that a miss leaves this default intact.
    CString text = "1";
    if (m_nMode == 2 && m_record.GetType() == 2) {
      unsigned long row = 0, column = 0;
      RecordedCell(cell, row, column);
      CString recorded;
      if (m_record.GetValue(static_cast<UINT>(row), static_cast<UINT>(column), recorded)) text = recorded;
    }
    // atof reads the leading number: a recorded "12abc" gives 12, and "abc" gives 0.
    return std::atof(text);
  }
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetValue(cell) : 0.0;
}

double CMSExcel::GetValue(short row, short col) {
  return GetValue(GetCell(static_cast<unsigned long>(row), static_cast<unsigned long>(col)));
}

CString CMSExcel::GetValueString(CString cell) {
  if (IsRecording()) {
    // Uses the same line as GetValue, so the history doesn't tell a text read from a number read.
    Record(Line("GetValue:[%s]", cell));
    // Unlike GetValue, the default here is empty text, so a cell with nothing recorded doesn't
    // read as "1".
    CString text;
    if (m_nMode == 2 && m_record.GetType() == 2) {
      unsigned long row = 0, column = 0;
      RecordedCell(cell, row, column);
      m_record.GetValue(static_cast<UINT>(row), static_cast<UINT>(column), text);
    }
    return text;
  }
  CMSExcelTool* tool = Tool();
  return tool ? tool->GetValueString(cell) : CString();
}

CString CMSExcel::GetValueString(unsigned long row, unsigned long col) { return GetValueString(GetCell(row, col)); }

// ---------------------------------------------------------------------------
// Bulk writing: no mode branch, nothing recorded.

void CMSExcel::SetValueRange(CArray<short, short>& rows, CArray<short, short>& cols, CArray<CString, CString>& texts,
                             CArray<double, double>& numbers) {
  // The other forms all end here. It goes to the tool even while recording, so with Excel use off
  // the values are dropped and the record doesn't show them.
  if (CMSExcelTool* tool = Tool()) tool->SetValueRange(rows, cols, texts, numbers);
}

void CMSExcel::SetValueRange(CArray<short, short>& rows, CArray<short, short>& cols, CArray<CString, CString>& texts) {
  // An empty array stands for the kind of value that isn't supplied, because the full form takes
  // both texts and numbers.
  CArray<double, double> noNumbers;
  SetValueRange(rows, cols, texts, noNumbers);
}

void CMSExcel::SetValueRange(CArray<short, short>& rows, CArray<short, short>& cols, CArray<double, double>& numbers) {
  CArray<CString, CString> noTexts;
  SetValueRange(rows, cols, noTexts, numbers);
}

void CMSExcel::SetValueRange(short firstRow, short lastRow, CArray<short, short>& cols,
                             CArray<CString, CString>& texts) {
  // The numbers need a named local, since the called form takes its arrays by non-const reference.
  // A reversed row range throws here, before the tool is looked up.
  CArray<short, short> rows = Span(firstRow, lastRow);
  SetValueRange(rows, cols, texts);
}

void CMSExcel::SetValueRange(short firstRow, short lastRow, CArray<short, short>& cols,
                             CArray<double, double>& numbers) {
  CArray<short, short> rows = Span(firstRow, lastRow);
  SetValueRange(rows, cols, numbers);
}

void CMSExcel::SetValueRange(short firstRow, short lastRow, short firstCol, short lastCol,
                             CArray<CString, CString>& texts) {
  // Columns are expanded here and rows in the next form. Rows 2 to 4 with columns 1 to 2 become
  // columns 1, 2 and then rows 2, 3, 4 before the array form is called.
  CArray<short, short> cols = Span(firstCol, lastCol);
  SetValueRange(firstRow, lastRow, cols, texts);
}

void CMSExcel::SetValueRange(short firstRow, short lastRow, short firstCol, short lastCol,
                             CArray<double, double>& numbers) {
  // Works in the same two stages as the text form, ending with an empty text array in place of the
  // numbers.
  CArray<short, short> cols = Span(firstCol, lastCol);
  SetValueRange(firstRow, lastRow, cols, numbers);
}
