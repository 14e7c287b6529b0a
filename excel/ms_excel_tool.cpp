/*
 * Drives one Excel instance over COM Automation, from starting it to quitting it. The work runs
 * down a chain of held objects: a workbook is opened, added or chosen, its Sheets collection is
 * fetched, one sheet becomes current, and cell operations take a range on that sheet and read or
 * write it. These objects are members shared by the methods, so a call works on what earlier calls
 * chose, and cell access before a sheet was chosen throws. Where Excel generations differ, the
 * member numbers and argument counts come from m_generation, and the argument lists are built at
 * run time.
 */
#include "excel/ms_excel_tool.h"

#include <cmath>
#include <cstdarg>
#include <string>
#include <vector>

#include "excel/cell_name.h"
#include "excel/excel_calls.h"
#include "excel/excel_generation.h"
#include "excel/excel_processes.h"
#include "excel/excel_schema.h"
#include "platform/class_registry.h"
#include "platform/code_page.h"
#include "platform/file.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/safe_array.h"
#include "writers/ms_office.h"

namespace {

using namespace rpt::xl;
using namespace rpt::xlcall;

// A point is 1/72 inch and an inch is 25.4 mm, so one millimetre is about 2.835 points and 10 mm
// are about 28.35.
constexpr double kPointsPerMM = 72.0 / 25.4;
constexpr UINT kForegroundOk = 0x10000;  // MB_SETFOREGROUND, OK button

// "저장할 수 없습니다." ("cannot save"), kept in code page 949 and shown in
// the thread's code page.
const char kCannotSave949[] = "\xC0\xFA\xC0\xE5\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";

CString CannotSaveText() { return CString(rpt::Utf16ToAnsi(rpt::AnsiToUtf16(kCannotSave949, 949)).c_str()); }

// The backup of a path Excel refused: "_bak" and the native extension in
// place of the file name's own extension (from its last "."), in the same
// folder.
CString BackupPath(const CString& path, const char* extension) {
  // The dot counts only if it lies in the file name. In C:\v1.2\report the last dot is at index 5
  // but the name starts at 8, so nothing is cut and the result is C:\v1.2\report_bak plus the
  // extension. C:\out\a.csv with the extension xls becomes C:\out\a_bak.xls.
  int nameStart = rpt::FindLastPathSeparator(path) + 1;
  int dot = path.ReverseFind('.');
  CString stem = dot >= nameStart ? path.Left(dot) : path;
  return stem + "_bak." + extension;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction: COM on this thread, then a new Excel.

CMSExcelTool::CMSExcelTool(const rpt::ExcelGeneration& generation)
    : m_covTrue(static_cast<short>(1), VT_I2),
      m_covFalse(static_cast<short>(0), VT_I2),
      m_covOptional(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR),
      m_bValid(0),
      m_bRealTimeCellPosition(0),
      m_generation(generation),
      m_bComInitialized(1) {
  // COM has to be ready on this thread before CreateDispatch can make an object. The flag set in
  // the initialiser list makes Quit give this call back, even if Excel did not start.
  CoInitialize(nullptr);
  // If Excel cannot be created, m_bValid stays 0 and the object drivers stay empty. The
  // constructor does not throw for this, so the owner has to ask IsValid.
  if (!m_application.CreateDispatch("Excel.Application")) return;
  m_bValid = 1;
  m_workbooks.AttachDispatch(Required(m_application, GetObject(m_application, kApplicationWorkbooks)));
  // Excel would otherwise ask for confirmation, for example when DeleteSheet removes a sheet or a
  // file is overwritten, and the automation call would wait for an answer in a window that may not
  // be visible.
  m_application.SetProperty(kApplicationDisplayAlerts, VT_BOOL, FALSE);
  m_windows.AttachDispatch(GetObject(m_application, kApplicationWindows));
  // The collection is fetched only for generations flagged as having it; for the others the driver
  // stays empty, which Quit allows for when it releases the objects.
  if (m_generation.keepsCommandBars)
    m_commandBars.AttachDispatch(GetObject(m_application, kApplicationCommandBars));
}

// The drivers release their objects, last member first; the workbooks stay
// open and Excel keeps running (that is Quit's work).
CMSExcelTool::~CMSExcelTool() = default;

// ---------------------------------------------------------------------------
// Shared helpers.

int CMSExcelTool::GetExcelVersion() {
  // The answer is narrowed to the generations known here: 8 or less becomes 9, 10 stays 10, 14
  // stays 14, and anything beyond the accepted numbers, such as 17, counts as 16.
  int installed = CMSOffice::GetExcelVersion();
  if (installed < 9) return 9;
  if (installed <= 12 || installed == 14 || installed == 15) return installed;
  return 16;
}

CString CMSExcelTool::GetCell(unsigned long row, unsigned long column) {
  return CString(rpt::ExcelCellName(row, column).c_str());
}

void CMSExcelTool::GetCellID(CString name, short& row, short& column) {
  // Failure is reported as 0 and 0, set before parsing so that each early return leaves defined
  // values.
  row = 0;
  column = 0;
  // Whatever follows the row digits (a second corner, a note) is ignored.
  unsigned long cellRow = 0, cellColumn = 0;
  std::string_view cell = rpt::LeadingCellName(std::string_view(name.GetString(), name.GetLength()));
  // The row limit guards the cast to short: 40000 would turn into -25536. Such a row is treated
  // like a name that cannot be parsed.
  if (!rpt::ParseExcelCellName(cell, cellRow, cellColumn) || cellRow > 32767) return;
  row = static_cast<short>(cellRow);
  column = static_cast<short>(cellColumn);
}

CString CMSExcelTool::GetCellOrgExp(short row, short column) {
  // Going through unsigned short undoes the wrap of rows above 32767 that a caller squeezed into a
  // short: -25536 becomes 40000 again and the reference ends in 40001. Casting straight to
  // unsigned long would give a huge number.
  auto r = static_cast<unsigned long>(static_cast<unsigned short>(row));
  auto c = static_cast<unsigned long>(static_cast<unsigned short>(column));
  std::string reference = "$";
  reference += rpt::ExcelColumnLetters(c);
  reference += '$';
  reference += std::to_string(r + 1);
  return CString(reference.c_str());
}

void CMSExcelTool::GetRangeCount(xls09::Range& range, int& rows, int& columns) {
  // GetRows and GetColumns each hand over a new object. The local drivers take it and release it
  // at the end of the method, so no reference to Excel is left behind.
  COleDispatchDriver rowObjects(range.GetRows());
  rows = GetDispatchCount(rowObjects.m_lpDispatch);
  COleDispatchDriver columnObjects(range.GetColumns());
  columns = GetDispatchCount(columnObjects.m_lpDispatch);
}

int CMSExcelTool::GetExistedExcelProcessID(CArray<UINT, UINT>& ids) { return rpt::ListExcelProcesses(ids); }

int CMSExcelTool::IsContainsProcessID(CArray<UINT, UINT>& ids, UINT id) { return rpt::ContainsProcessId(ids, id); }

DWORD CMSExcelTool::KillExcelProcess(CArray<UINT, UINT>& keep) { return rpt::EndExcelProcesses(keep); }

int CMSExcelTool::GetDispatchCount(IDispatch* collection) {
  // A null collection counts as 0 quietly, while a collection whose Count cannot be read also
  // gives 0 but shows a message box first. Callers cannot tell either from an empty collection by
  // the result.
  if (!collection) return 0;
  VARIANT result;
  VariantInit(&result);
  HRESULT hr = AutoWrap(DISPATCH_PROPERTYGET, &result, collection, const_cast<LPOLESTR>(u"Count"), 0);
  VARIANT count;
  VariantInit(&count);
  // An answer that is no number is as unreadable as no answer.
  if (SUCCEEDED(hr)) hr = VariantChangeType(&count, &result, 0, VT_I4);
  // The result is cleared only after the conversion has read it, since it may own a string or an
  // object. The converted count is a plain integer and needs no clearing.
  VariantClear(&result);
  if (FAILED(hr)) {
    MessageBox(nullptr, "IDispatch Count Not Found", "Error", kForegroundOk);
    return 0;
  }
  return count.lVal;
}

HRESULT CMSExcelTool::AutoWrap(int callType, VARIANT* result, IDispatch* object, LPOLESTR memberName,
                               int argumentCount, ...) {
  if (!object || argumentCount < 0) return E_INVALIDARG;
  DISPID member = DISPID_UNKNOWN;
  // The member is looked up by name on each call, so this works for objects whose member numbers
  // are not known, at the price of one more call into the object.
  HRESULT hr = object->GetIDsOfNames(IID_NULL, &memberName, 1, LOCALE_USER_DEFAULT, &member);
  if (FAILED(hr)) return hr;
  // The arguments go to Invoke as the caller lists them, so a caller lists
  // them last to first, the order Invoke takes them in.
  std::vector<VARIANT> arguments(static_cast<size_t>(argumentCount) + 1);
  va_list list;
  va_start(list, argumentCount);
  // Each VARIANT is copied bit by bit. Strings and objects inside still belong to the caller, who
  // has to keep them alive during the call and clear them afterwards; nothing here frees them.
  for (int i = 0; i < argumentCount; ++i) arguments[i] = va_arg(list, VARIANT);
  va_end(list);
  DISPID namedPut = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{};
  parameters.cArgs = static_cast<UINT>(argumentCount);
  parameters.rgvarg = arguments.data();
  // Automation requires the new value of a property put to be a named argument with this id. It
  // applies to the first element of the array, so the value must be the first argument listed.
  if (callType & DISPATCH_PROPERTYPUT) {
    parameters.cNamedArgs = 1;
    parameters.rgdispidNamedArgs = &namedPut;
  }
  // No exception details are requested, so a caller learns of a failure only through the HRESULT.
  return object->Invoke(member, IID_NULL, LOCALE_SYSTEM_DEFAULT, static_cast<WORD>(callType), &parameters, result,
                        nullptr, nullptr);
}

double CMSExcelTool::GetHorAlignPos(double& start, double& span, double& size, short alignment) {
  // An item larger than its space starts at the edge and does not move to the left of it. With
  // start 100, span 50 and size 20, centring gives 115 and right alignment 130; any other
  // alignment gives 100. The three references are only read.
  if (size > span) return start;
  if (alignment == -4108) return start + (span - size) * 0.5;  // xlCenter
  if (alignment == -4152) return start + (span - size);        // xlRight
  return start;
}

double CMSExcelTool::GetVerAlignPos(double& start, double& span, double& size, short alignment) {
  // The same rule as for the horizontal position, but the far edge is chosen by xlBottom. Any
  // other value, xlTop included, places the item at the start.
  if (size > span) return start;
  if (alignment == -4108) return start + (span - size) * 0.5;  // xlCenter
  if (alignment == -4107) return start + (span - size);        // xlBottom
  return start;
}

double CMSExcelTool::GetPointsPerMM() { return kPointsPerMM; }

BOOL CMSExcelTool::IsValid() { return m_bValid; }

void CMSExcelTool::SetRealTimeCellPosition(bool realTime) { m_bRealTimeCellPosition = realTime ? 1 : 0; }

bool CMSExcelTool::IsRealTimeCellPosition() { return m_bRealTimeCellPosition != 0; }

// Excel runs for this tool until Quit; before it, or without Excel, every
// operation does nothing.
bool CMSExcelTool::IsRunning() { return m_application.m_lpDispatch != nullptr; }

// The sheet every cell operation writes to.  While Excel runs, writing
// before a sheet was chosen is a failure, not a write to nowhere.
COleDispatchDriver& CMSExcelTool::CurrentSheet() {
  // Without Excel the empty driver is returned and nothing is thrown, so callers that must stop in
  // that case test IsRunning themselves, as CopySheet does.
  if (IsRunning() && !m_worksheet.m_lpDispatch) AfxThrowOleException(kNoObject);
  return m_worksheet;
}

// ---------------------------------------------------------------------------
// Application and workbooks.

void CMSExcelTool::AddBook() {
  // Only the current workbook changes. m_worksheet still holds the sheet of the earlier workbook
  // until a sheet operation replaces it, so a caller has to choose a sheet before writing cells.
  // The same holds after Open and SetActiveBook.
  m_workbook.AttachDispatch(Required(m_workbooks, [&] {
    LPDISPATCH book = nullptr;
    m_workbooks.InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &book, VTS_VARIANT, &m_covOptional);
    return book;
  }()));
}

int CMSExcelTool::Open(CString path) {
  // The collection is empty when Excel never started and also after the Close without a name, so
  // an Open after that returns 0.
  if (!m_workbooks.m_lpDispatch) return 0;
  std::string types = VTS_BSTR;
  // The type string needs one byte per argument: a string for the path, then one VARIANT for each
  // optional argument. With a count of 3 that is one and three. The loop below must add exactly as
  // many, or types and values no longer match.
  types.append(static_cast<size_t>(m_generation.openOptionalCount), VTS_VARIANT[0]);
  rpt::DispatchCall call(reinterpret_cast<const BYTE*>(types.c_str()));
  call.Add(rpt::MakeDispatchArgument(path));
  for (int i = 0; i < m_generation.openOptionalCount; ++i) call.Add(rpt::MakeDispatchArgument(m_covOptional));
  LPDISPATCH book = nullptr;
  call.Invoke(m_workbooks.m_lpDispatch, m_generation.openMember, DISPATCH_METHOD, VT_DISPATCH,
              rpt::DispatchResult(&book));
  m_workbook.AttachDispatch(Required(m_workbooks, book));
  m_application.SetProperty(kApplicationDisplayAlerts, VT_BOOL, FALSE);
  return 1;
}

void CMSExcelTool::Save(CString name) {
  if (!m_workbooks.m_lpDispatch) return;
  // The name is a key into the open workbooks and not a path to save to. The lookup stands outside
  // the try, so a failure there reaches the caller, while a failed save ends in a message box and
  // the caller is not told.
  m_workbook.AttachDispatch(Required(m_workbooks, GetItem(m_workbooks, COleVariant(name))));
  try {
    m_workbook.InvokeHelper(kWorkbookSave, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  } catch (CException* error) {
    AfxMessageBox(CannotSaveText(), MB_OK);
    error->Delete();
  }
}

void CMSExcelTool::SaveWorkbookAs(const CString& path, const COleVariant& fileFormat) {
  // FileFormat, Password, WriteResPassword, ReadOnlyRecommended,
  // CreateBackup, AccessMode, then the generation's trailing options.
  std::string types = VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_I4;
  // There are seven fixed arguments: the file and the format, four that are left out, and the
  // access mode as a long. The trailing ones follow. Adding or removing one means changing both
  // this type list and the calls below.
  types.append(static_cast<size_t>(m_generation.saveAsTrailingCount), VTS_VARIANT[0]);
  rpt::DispatchCall call(reinterpret_cast<const BYTE*>(types.c_str()));
  COleVariant file(path);
  call.Add(rpt::MakeDispatchArgument(file));
  call.Add(rpt::MakeDispatchArgument(fileFormat));
  for (int i = 0; i < 4; ++i) call.Add(rpt::MakeDispatchArgument(m_covOptional));
  call.Add(rpt::MakeDispatchArgument(static_cast<long>(0)));
  for (int i = 0; i < m_generation.saveAsTrailingCount; ++i) call.Add(rpt::MakeDispatchArgument(m_covOptional));
  call.Invoke(m_workbook.m_lpDispatch, m_generation.saveAsMember, DISPATCH_METHOD, VT_EMPTY, rpt::DispatchResult());
}

CString CMSExcelTool::SaveAs(CString bookName, CString path, CString fileFormat) {
  if (!m_workbooks.m_lpDispatch) return CString();
  m_workbook.AttachDispatch(Required(m_workbooks, GetItem(m_workbooks, COleVariant(bookName))));
  // An empty format is passed as a left-out argument, so Excel picks the format by its own default
  // and does not get an empty string to interpret.
  COleVariant format = fileFormat.IsEmpty() ? m_covOptional : COleVariant(fileFormat);
  // The result tells the caller where the workbook really is: the path asked for, the backup path
  // when only that one worked, or an empty string when both failed. The first failure is not
  // reported on its own; the message appears only once the backup exists.
  try {
    SaveWorkbookAs(path, format);
    return path;
  } catch (CException* error) {
    error->Delete();
  }
  CString backup = BackupPath(path, m_generation.nativeExtension);
  try {
    SaveWorkbookAs(backup, format);
  } catch (CException* error) {
    // Saved under neither name: no path to report.
    error->Delete();
    return CString();
  }
  CString message;
  message.Format("Saved as %s.", backup);
  AfxMessageBox(message, MB_OK);
  return backup;
}

void CMSExcelTool::Close(CString name) {
  if (!m_workbooks.m_lpDispatch) return;
  m_workbook.AttachDispatch(GetItem(m_workbooks, COleVariant(name)));
  if (!m_workbook.m_lpDispatch) return;
  COleVariant fileName(name);
  // Filename is the second argument of Excel's Close, between SaveChanges and RouteWorkbook, which
  // are both left out.
  m_workbook.InvokeHelper(kClose, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT VTS_VARIANT,
                          &m_covOptional, &fileName, &m_covOptional);
  // A closed workbook must not stay current. With the driver empty, the next FetchSheets throws
  // until another workbook is opened or chosen.
  m_workbook.ReleaseDispatch();
}

void CMSExcelTool::Close() {
  if (!m_workbooks.m_lpDispatch) return;
  // This closes all workbooks in the collection, not just the current one, and then lets the
  // collection go. Save, SaveAs and SetActiveBook return at once afterwards.
  m_workbooks.InvokeHelper(kClose, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  m_workbooks.ReleaseDispatch();
}

void CMSExcelTool::Quit() {
  // Working objects first, in this order; the current workbook stays held
  // until the tool is destroyed.
  COleDispatchDriver* const released[] = {&m_range,        &m_worksheet,   &m_sheets,     &m_windows,
                                          &m_picture,      &m_shapes,      &m_chart,      &m_chartObjects,
                                          &m_chartObject,  &m_worksheet2,  &m_commandBars};
  for (COleDispatchDriver* object : released)
    if (object->m_lpDispatch) object->ReleaseDispatch();
  // The workbooks are closed while the application is still there to do it. After the release
  // below IsRunning is false, and a second Quit finds only empty drivers.
  Close();
  if (m_application.m_lpDispatch) {
    m_application.InvokeHelper(kApplicationQuit, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    m_application.ReleaseDispatch();
  }
  // A second Quit must not undo a CoInitialize the tool never made.
  if (m_bComInitialized) {
    m_bComInitialized = 0;
    CoUninitialize();
  }
}

void CMSExcelTool::SetActiveBook(CString name) {
  if (!m_workbooks.m_lpDispatch) return;
  m_workbook.AttachDispatch(Required(m_workbooks, GetItem(m_workbooks, COleVariant(name))));
}

CString CMSExcelTool::GetBookName() { return GetName(m_workbook); }

void CMSExcelTool::SetVisible(int visible) { m_application.SetProperty(kVisible, VT_BOOL, visible); }

void CMSExcelTool::SetWindowState(XlWindowState state) {
  m_application.SetProperty(kApplicationWindowState, VT_I4, static_cast<long>(state));
}

long CMSExcelTool::GetCalculation() { return GetLong(m_application, kApplicationCalculation); }

// The setter takes a short although the getter returns a long. Excel's values for this setting,
// such as -4135 for xlCalculationManual, fit, so a value read earlier can be cast and restored.
void CMSExcelTool::SetCalculation(short calculation) {
  m_application.SetProperty(kApplicationCalculation, VT_I4, static_cast<long>(calculation));
}

bool CMSExcelTool::GetApplicationFlag(long member) {
  // The starting value is the answer when there is no Excel to ask, so the getters built on this
  // report false in that case.
  bool on = false;
  m_application.GetProperty(static_cast<DISPID>(member), VT_BOOL, &on);
  return on;
}

void CMSExcelTool::SetApplicationFlag(long member, bool on) {
  m_application.SetProperty(static_cast<DISPID>(member), VT_BOOL, on);
}

bool CMSExcelTool::GetScreenUpdating() { return GetApplicationFlag(kApplicationScreenUpdating); }
void CMSExcelTool::SetScreenUpdating(bool on) { SetApplicationFlag(kApplicationScreenUpdating, on); }
bool CMSExcelTool::GetEnableEvents() { return GetApplicationFlag(kApplicationEnableEvents); }
void CMSExcelTool::SetEnableEvents(bool on) { SetApplicationFlag(kApplicationEnableEvents, on); }
bool CMSExcelTool::GetDisplayStatusBar() { return GetApplicationFlag(kApplicationDisplayStatusBar); }
void CMSExcelTool::SetDisplayStatusBar(bool on) { SetApplicationFlag(kApplicationDisplayStatusBar, on); }

bool CMSExcelTool::GetDisplayPageBreaks() {
  bool on = false;
  // Page breaks are shown per worksheet, unlike the application-wide switches above, so this needs
  // a current sheet and throws when Excel runs without one.
  CurrentSheet().GetProperty(kWorksheetDisplayPageBreaks, VT_BOOL, &on);
  return on;
}

void CMSExcelTool::SetDisplayPageBreaks(bool on) {
  CurrentSheet().SetProperty(kWorksheetDisplayPageBreaks, VT_BOOL, on);
}

// ---------------------------------------------------------------------------
// Worksheets.

void CMSExcelTool::FetchSheets() {
  // The collection is fetched anew for each operation, so it follows a change of the current
  // workbook. An old collection would go on addressing the sheets of the previous one.
  if (IsRunning() && !m_workbook.m_lpDispatch) AfxThrowOleException(kNoObject);
  m_sheets.AttachDispatch(Required(m_workbook, GetObject(m_workbook, kWorkbookSheets)));
}

void CMSExcelTool::TakeSheet(const VARIANT& index) {
  // SetHideSheet works on the Sheets of an earlier sheet operation.
  if (IsRunning() && !m_sheets.m_lpDispatch) AfxThrowOleException(kNoObject);
  // The index may hold a name or a one-based position. Whatever is taken becomes the target of the
  // cell operations that follow, so even hiding, renaming or deleting a sheet changes the current
  // one.
  m_worksheet.AttachDispatch(Required(m_sheets, GetItem(m_sheets, index)));
}

// The 1-based position of the first sheet named `name` (the second
// worksheet then holds it); 0 when no sheet has that name.
short CMSExcelTool::FindSheetPosition(const CString& name) {
  FetchSheets();
  long count = GetLong(m_sheets, kCount);
  // The upper limit keeps the returned short from wrapping.
  for (long position = 1; position <= count && position <= 32767; ++position) {
    m_worksheet2.AttachDispatch(Required(m_sheets, GetItem(m_sheets, Position(position))));
    if (GetName(m_worksheet2) == name) return static_cast<short>(position);
  }
  // Let Excel refuse the unknown name the way it refuses it everywhere; a
  // name it finds under another spelling is refused here.
  COleDispatchDriver unknown(GetItem(m_sheets, COleVariant(name)));
  // This point is reached when Excel accepted a spelling the exact comparison did not, such as
  // "data" for a sheet named Data. Throwing here keeps callers from going on without a position.
  if (IsRunning()) AfxThrowOleException(kNoObject);
  return 0;
}

void CMSExcelTool::AddSheet(CString name) {
  FetchSheets();
  COleVariant one(static_cast<short>(1), VT_I2);
  LPDISPATCH sheet = nullptr;
  // Before and After are both left out, so Excel inserts the one new sheet in front of its active
  // sheet.
  m_sheets.InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &sheet, VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT,
                        &m_covOptional, &m_covOptional, &one, &m_covOptional);
  m_worksheet.AttachDispatch(Required(m_sheets, sheet));
  // The sheet exists before it is named. If Excel refuses the name, for example because another
  // sheet has it, the exception comes after the sheet was added.
  m_worksheet.SetProperty(kName, VT_BSTR, name);
}

void CMSExcelTool::AddSheet2(CString name) {
  AddSheet(name);
  // The count already includes the new sheet. With A and B present and A active, AddSheet gives
  // New, A, B; the last one is B, and moving New after it gives A, B, New.
  long count = GetLong(m_sheets, kCount);
  COleDispatchDriver last(Required(m_sheets, GetItem(m_sheets, Position(count))));
  MoveSheet(GetName(last), name);
}

// The moved sheet stays the current worksheet: Excel keeps the object with
// the sheet, so nothing is renamed afterwards.
void CMSExcelTool::MoveSheet(CString anchor, CString moving) {
  // The moving sheet is taken first, into m_worksheet, while the search for the anchor uses
  // m_worksheet2, so the two do not overwrite each other.
  SetActiveSheet(moving);
  if (!IsRunning() || !FindSheetPosition(anchor)) return;
  VARIANT after = ObjectArgument(m_worksheet2);
  // Excel takes either Before or After but not both, so the first argument is left out.
  CurrentSheet().InvokeHelper(kWorksheetMove, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT,
                              &m_covOptional, &after);
}

// The current worksheet is copied after `anchor`; the copy becomes current
// under the new name.
void CMSExcelTool::CopySheet(CString anchor, CString newName) {
  // This is a reference to m_worksheet and not a second object. It stays right during the search
  // because that changes only m_worksheet2; it must not be used as the source after TakeSheet
  // below.
  COleDispatchDriver& source = CurrentSheet();
  if (!IsRunning()) return;
  short position = FindSheetPosition(anchor);
  if (!position) return;
  VARIANT after = ObjectArgument(m_worksheet2);
  source.InvokeHelper(kWorksheetCopy, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT, &m_covOptional,
                      &after);
  // Excel puts the copy directly behind the anchor: with the anchor at position 2 the copy is
  // sheet 3. Taking it by position avoids having to know the name Excel generated, such as "Data
  // (2)".
  TakeSheet(Position(position + 1L));
  m_worksheet.SetProperty(kName, VT_BSTR, newName);
}

void CMSExcelTool::DeleteSheet(CString name) {
  FetchSheets();
  TakeSheet(COleVariant(name));
  // Afterwards the current worksheet stands for a sheet that is gone, so another one has to be
  // chosen before any cell operation.
  m_worksheet.InvokeHelper(kWorksheetDelete, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CMSExcelTool::SetSheetName(CString oldName, CString newName) {
  FetchSheets();
  TakeSheet(COleVariant(oldName));
  m_worksheet.SetProperty(kName, VT_BSTR, newName);
}

// This only chooses where the tool writes; the sheet shown in Excel's window does not change.
// SetActiveSheetSelect does both.
void CMSExcelTool::SetActiveSheet(CString name) {
  FetchSheets();
  TakeSheet(COleVariant(name));
}

void CMSExcelTool::SetActiveSheetSelect(CString name) {
  SetActiveSheet(name);
  // The argument is Replace: true makes this the only selected sheet and does not extend an
  // existing group of selected sheets.
  m_worksheet.InvokeHelper(kWorksheetSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &m_covTrue);
}

void CMSExcelTool::SetSheetSelection(CString name) {
  SetActiveSheet(name);
  m_worksheet.InvokeHelper(kWorksheetSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT, &m_covOptional);
}

void CMSExcelTool::SetHideSheet(CString name) {
  TakeSheet(COleVariant(name));
  m_worksheet.SetProperty(kVisible, VT_I4, static_cast<long>(xlSheetHidden));
}

CString CMSExcelTool::GetSheetName(short index) {
  FetchSheets();
  // The index counts from zero and Excel from one, so 0 reads the first sheet. Holding it in
  // m_worksheet2 leaves the current worksheet alone.
  m_worksheet2.AttachDispatch(Required(m_sheets, GetItem(m_sheets, Position(index + 1L))));
  return GetName(m_worksheet2);
}

void CMSExcelTool::GetSheetsName(CStringArray& names) {
  names.RemoveAll();
  if (IsRunning() && !m_workbook.m_lpDispatch) AfxThrowOleException(kNoObject);
  // Local drivers are used throughout, so listing the names changes neither the current sheet nor
  // the collection that SetHideSheet relies on.
  COleDispatchDriver sheets(Required(m_workbook, GetObject(m_workbook, kWorkbookSheets)));
  long count = GetLong(sheets, kCount);
  for (long position = 1; position <= count; ++position) {
    COleDispatchDriver sheet(Required(sheets, GetItem(sheets, Position(position))));
    names.Add(GetName(sheet));
  }
}

int CMSExcelTool::GetWorkSheetCount() {
  FetchSheets();
  return GetDispatchCount(m_sheets.m_lpDispatch);
}

// ---------------------------------------------------------------------------
// Cell values.

void CMSExcelTool::TakeRange(COleDispatchDriver& range, const CString& first, const VARIANT& second) {
  COleDispatchDriver& sheet = CurrentSheet();
  COleVariant firstCell(first);
  LPDISPATCH object = nullptr;
  sheet.InvokeHelper(kWorksheetRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &object, VTS_VARIANT VTS_VARIANT,
                     &firstCell, &second);
  range.AttachDispatch(Required(sheet, object));
}

void CMSExcelTool::PutValue(const CString& cell, const VARIANT& value, bool keepRange) {
  COleDispatchDriver passing;
  // With keepRange the cell stays in m_range for later use; otherwise the local driver releases it
  // on return and m_range keeps its earlier range.
  COleDispatchDriver& range = keepRange ? m_range : passing;
  TakeRange(range, cell, m_covOptional);
  range.SetProperty(kRangeValue2, VT_VARIANT, value);
}

// Excel still interprets the text it is given: "007" written to a cell in General format becomes
// the number 7. Where the characters must survive, the text format has to be set first.
void CMSExcelTool::SetValue(CString cell, CString text) { PutValue(cell, COleVariant(text), true); }

void CMSExcelTool::SetValue(CString cell, double value) {
  // The check comes before the range is taken, so a refused value changes neither the cell nor
  // m_range.
  RequireFinite(value);
  PutValue(cell, COleVariant(value), true);
}

void CMSExcelTool::SetValue_TextPass(CString cell, CString text) { PutValue(cell, COleVariant(text), false); }

void CMSExcelTool::SetValue_TextPass(CString cell, double value) {
  RequireFinite(value);
  PutValue(cell, COleVariant(value), false);
}

// A cell that holds no number reads as the number its value converts to,
// 0 when it converts to none.
double CMSExcelTool::GetValue(CString cell) {
  TakeRange(m_range, cell, m_covOptional);
  COleVariant value;
  m_range.InvokeHelper(kRangeValue2, DISPATCH_PROPERTYGET, VT_VARIANT, &value, nullptr);
  // Value2 gives numbers, and dates too, as doubles, so most numeric cells end here. Of the rest,
  // the text "12.5" converts to a number and TRUE becomes -1, while an empty cell or an error such
  // as #N/A gives 0.
  if (value.vt == VT_R8) return value.dblVal;
  VARIANT number;
  VariantInit(&number);
  if (value.vt == VT_EMPTY || value.vt == VT_NULL || value.vt == VT_ERROR ||
      FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
    return 0.0;
  return number.dblVal;
}

CString CMSExcelTool::GetValueString(CString cell) {
  TakeRange(m_range, cell, m_covOptional);
  COleVariant value;
  m_range.InvokeHelper(kRangeValue2, DISPATCH_PROPERTYGET, VT_VARIANT, &value, nullptr);
  // Only real text is returned. A cell holding the number 5 gives an empty string, the same as an
  // empty cell, so use GetValue for numbers.
  if (value.vt != VT_BSTR) return CString();
  return CString(rpt::BstrToAnsi(value.bstrVal).c_str());
}

// ---------------------------------------------------------------------------
// Bulk writing.

namespace {

// Rows must run from the first one without gaps, and columns ascend; both
// stay on the sheet.
bool IsBlockLayout(const CArray<short, short>& rows, const CArray<short, short>& cols) {
  // Rows 4, 5, 6 pass and 4, 6 do not, because the block is addressed by its first and last row
  // alone. Columns may have gaps, so 1, 2, 5 pass, but a repeated one, as in 2, 2, does not.
  for (INT_PTR i = 0; i < rows.GetSize(); ++i)
    if (rows[i] < 0 || rows[i] != rows[0] + i) return false;
  for (INT_PTR j = 0; j < cols.GetSize(); ++j)
    if (cols[j] < 0 || static_cast<unsigned long>(cols[j]) >= rpt::kExcelColumnCount ||
        (j > 0 && cols[j] <= cols[j - 1]))
      return false;
  return true;
}

}  // namespace

void CMSExcelTool::SetValueRange(CArray<short, short>& rows, CArray<short, short>& cols,
                                 CArray<CString, CString>& texts, CArray<double, double>& numbers) {
  bool hasTexts = !texts.IsEmpty(), hasNumbers = !numbers.IsEmpty();
  // Exactly one of the two arrays must hold values; with both or neither the call does nothing.
  if (hasTexts == hasNumbers) return;
  INT_PTR values = hasTexts ? texts.GetSize() : numbers.GetSize();
  // A count that does not match is ignored quietly, while a bad layout throws. As there is at
  // least one value at this point, a match also means that neither rows nor columns are empty,
  // which WriteRun needs for rows[0]. All numbers are checked before the first write, so a bad one
  // cannot leave half a block behind.
  if (rows.GetSize() * cols.GetSize() != values) return;
  if (!IsBlockLayout(rows, cols)) AfxThrowInvalidArgException();
  if (hasNumbers)
    for (double value : numbers) RequireFinite(value);
  // One write per run of adjacent columns: columns between listed ones keep
  // what they hold.
  int n = static_cast<int>(cols.GetSize());
  // Columns 1, 2, 5 give two runs: indexes 0 to 1, then index 2 alone. The indexes are positions
  // in cols and not sheet columns.
  for (int runStart = 0; runStart < n;) {
    int runEnd = runStart;
    while (runEnd + 1 < n && cols[runEnd + 1] == cols[runEnd] + 1) ++runEnd;
    WriteRun(rows, cols, runStart, runEnd, texts, numbers);
    runStart = runEnd + 1;
  }
}

void CMSExcelTool::WriteRun(const CArray<short, short>& rows, const CArray<short, short>& cols, int firstIndex,
                            int lastIndex, const CArray<CString, CString>& texts,
                            const CArray<double, double>& numbers) {
  const bool isText = !texts.IsEmpty();
  const INT_PTR m = rows.GetSize(), n = cols.GetSize();
  const INT_PTR width = lastIndex - firstIndex + 1;
  CString first = GetCell(static_cast<unsigned long>(rows[0]), static_cast<unsigned long>(cols[firstIndex]));
  CString last = GetCell(static_cast<unsigned long>(rows[m - 1]), static_cast<unsigned long>(cols[lastIndex]));
  COleVariant lastCell(last);
  TakeRange(m_range, first, lastCell);
  // Without Excel there is no range, and building the array would be wasted work.
  if (!m_range.m_lpDispatch) return;

  COleSafeArray block;
  // The array has the size of the run and counts from zero; its element (0, 0) goes to the top
  // left cell of the range.
  DWORD elements[2] = {static_cast<DWORD>(m), static_cast<DWORD>(width)};
  block.Create(isText ? VT_BSTR : VT_R8, 2, elements);
  for (INT_PTR r = 0; r < m; ++r) {
    for (INT_PTR c = 0; c < width; ++c) {
      long at[2] = {static_cast<long>(r), static_cast<long>(c)};
      // The values lie row by row over all listed columns, so a row is n values long and not
      // width. With columns 1, 2, 5 and the run for column 5, firstIndex is 2, and row 1 reads
      // element 1 * 3 + 2 + 0 = 5.
      INT_PTR k = r * n + firstIndex + c;
      if (isText) {
        BSTR text = rpt::AnsiToBstr(std::string_view(texts[k].GetString(), texts[k].GetLength()));
        // A BSTR is passed as the pointer itself, whereas a number is passed by its address. The
        // array stores its own copy of the string, so this one has to be freed here or each text
        // would leak.
        block.PutElement(at, text);
        SysFreeString(text);
      } else {
        double number = numbers[k];
        block.PutElement(at, &number);
      }
    }
  }
  // The whole run goes to Excel in one call, which is far faster than one call per cell because
  // each call crosses into another process. After several runs m_range holds the last one.
  m_range.SetProperty(kRangeValue2, VT_VARIANT, block);
}
