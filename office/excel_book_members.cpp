// What the Excel members of the application, its workbooks and their
// sheets do on Calc.  A workbook is a hidden Calc document whose
// controllers stay locked; Excel's active sheet is kept by the server (new
// sheets go before it, as in Excel) and handed to the document's view
// before a save, so the file opens on it.  Members of Excel's windows and
// its user interface are accepted and change nothing: the engine has no
// window.
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <osl/file.hxx>

#include "office/excel_object.h"
#include "office/office_engine.h"
#include "office/uno_values.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using rtl::OUString;

// ---- accepted members -----------------------------------------------------------------

// Windows, the user interface and settings without a Calc counterpart: a
// put is accepted, a get answers the member's neutral value.
HRESULT Accepted(ExcelCall& call) {
  if (call.IsPut() || call.kind == DISPATCH_METHOD) return S_OK;
  switch (call.member.result) {
    case VT_DISPATCH: call.AnswerObject(call.member.resultObject, call.object.SharedBook()); break;
    case VT_BOOL: call.AnswerBool(false); break;
    case VT_BSTR: call.AnswerText(u""); break;
    case VT_R8: call.AnswerDouble(0); break;
    default: call.AnswerLong(0); break;
  }
  return S_OK;
}

// An application setting the server keeps and answers.
HRESULT KeptFlag(ExcelCall& call, bool ExcelApplication::*flag) {
  if (call.IsPut())
    call.object.Application().*flag = call.PutBool();
  else
    call.AnswerBool(call.object.Application().*flag);
  return S_OK;
}

HRESULT KeptNumber(ExcelCall& call, long ExcelApplication::*number) {
  if (call.IsPut())
    call.object.Application().*number = call.PutLong();
  else
    call.AnswerLong(call.object.Application().*number);
  return S_OK;
}

// ---- books ------------------------------------------------------------------------------

void CloseBook(ExcelBook& book) {
  if (!book.model.is()) return;
  uno::Reference<css::util::XCloseable>(book.model, uno::UNO_QUERY_THROW)->close(true);
  book.model.clear();
  book.document.clear();
  book.activeSheet.clear();
  book.excelFormulas.clear();
}

void ForgetBook(ExcelApplication& application, const std::shared_ptr<ExcelBook>& book) {
  auto& books = application.books;
  books.erase(std::remove(books.begin(), books.end(), book), books.end());
  if (application.active == book) application.active = books.empty() ? nullptr : books.back();
}

// A new book of the engine from a document the desktop loaded.
std::shared_ptr<ExcelBook> TakeBook(ExcelCall& call, const uno::Reference<uno::XInterface>& component) {
  auto book = std::make_shared<ExcelBook>();
  book->model.set(component, uno::UNO_QUERY_THROW);
  book->document.set(component, uno::UNO_QUERY_THROW);
  book->model->lockControllers();
  book->generation = OfficeEngine::Instance().Generation();
  book->activeSheet.set(SheetList(*book)->getByIndex(0), uno::UNO_QUERY_THROW);
  book->sheetsAdded = SheetList(*book)->getCount();
  ExcelApplication& application = call.object.Application();
  book->number = ++application.booksAdded;
  application.books.push_back(book);
  application.active = book;
  return book;
}

OfficeEngine& RunningEngine() {
  OfficeEngine& engine = OfficeEngine::Instance();
  if (!engine.IsRunning()) throw EngineFailure("the office engine is not running");
  return engine;
}

std::u16string BookName(const ExcelBook& book) {
  const OUString url = book.model->getURL();
  OUString path;
  if (url.isEmpty() || osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None)
    return u"Book" + ToU16(OUString::number(book.number));
  return ToU16(path.copy(path.lastIndexOf('/') + 1));
}

// The file URL of a path whose folder exists: Calc would make missing
// folders, Excel refuses them.
OUString FileUrlInExistingFolder(const std::u16string& name) {
  if (name.empty()) throw ExcelFailure{"no file name was given"};
  const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(Utf8Of(name)));
  std::error_code error;
  if (!std::filesystem::is_directory(path.parent_path(), error))
    throw ExcelFailure{"the folder \"" + path.parent_path().string() + "\" does not exist"};
  OUString url;
  if (osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(path.string().c_str()), url) != osl::FileBase::E_None)
    throw ExcelFailure{"\"" + path.string() + "\" is not a valid file name"};
  return url;
}

// ---- Application ----------------------------------------------------------------------

HRESULT ApplicationWorkbooks(ExcelCall& call) {
  call.AnswerObject("Workbooks", nullptr);
  return S_OK;
}

HRESULT ApplicationWindows(ExcelCall& call) {
  call.AnswerObject("Windows", call.object.Application().active);
  return S_OK;
}

HRESULT ApplicationCommandBars(ExcelCall& call) {
  call.AnswerObject("CommandBars", nullptr);
  return S_OK;
}

HRESULT ApplicationActiveWindow(ExcelCall& call) {
  const auto& active = call.object.Application().active;
  if (!active) throw ExcelFailure{"no workbook is open"};
  call.AnswerObject("Window", active);
  return S_OK;
}

HRESULT ApplicationVisible(ExcelCall& call) { return KeptFlag(call, &ExcelApplication::visible); }
HRESULT ApplicationDisplayAlerts(ExcelCall& call) { return KeptFlag(call, &ExcelApplication::displayAlerts); }
HRESULT ApplicationScreenUpdating(ExcelCall& call) { return KeptFlag(call, &ExcelApplication::screenUpdating); }
HRESULT ApplicationEnableEvents(ExcelCall& call) { return KeptFlag(call, &ExcelApplication::enableEvents); }
HRESULT ApplicationDisplayStatusBar(ExcelCall& call) {
  return KeptFlag(call, &ExcelApplication::displayStatusBar);
}
HRESULT ApplicationWindowState(ExcelCall& call) { return KeptNumber(call, &ExcelApplication::windowState); }

// Calculation: Calc computes every formula when it changes, as Excel's
// automatic mode does; the setting is kept and answered.
HRESULT ApplicationCalculation(ExcelCall& call) { return KeptNumber(call, &ExcelApplication::calculation); }

// True when the engine holds documents of other servers (Word's).
bool EngineHoldsOtherDocuments() {
  uno::Reference<css::frame::XDesktop> desktop(OfficeEngine::Instance().Desktop(), uno::UNO_QUERY);
  if (!desktop.is()) return false;
  uno::Reference<css::container::XEnumerationAccess> components = desktop->getComponents();
  return components.is() && components->createEnumeration()->hasMoreElements();
}

// Quit: the books close without saving (Excel asks; no one can be asked)
// and the engine ends unless another server still has documents on it.
HRESULT ApplicationQuit(ExcelCall& call) {
  ExcelApplication& application = call.object.Application();
  OfficeEngine& engine = OfficeEngine::Instance();
  bool live = engine.IsRunning();
  for (const auto& book : application.books)
    if (live && book->generation == engine.Generation()) CloseBook(*book);
  application.books.clear();
  application.active.reset();
  if (live && !EngineHoldsOtherDocuments()) engine.Stop();
  return S_OK;
}

// ---- Workbooks --------------------------------------------------------------------------

// A new book prints as Excel's does, without Calc's default header (the
// sheet's name) and footer (the page number), in the standard font a host
// set.
void PrepareNewBook(const ExcelApplication& application, ExcelBook& book) {
  uno::Reference<css::style::XStyleFamiliesSupplier> supplier(book.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameAccess> pageStyles(supplier->getStyleFamilies()->getByName("PageStyles"),
                                                         uno::UNO_QUERY_THROW);
  PutPropertiesOf(pageStyles->getByName("Default").get<uno::Reference<uno::XInterface>>(), {"FooterIsOn", "HeaderIsOn"},
                  {uno::Any(false), uno::Any(false)});
  ApplyStandardFont(application, book);
}

// Add(Template): a new book; a template file is not supported.
HRESULT WorkbooksAdd(ExcelCall& call) {
  if (!call.Omitted(0)) throw ExcelFailure{"workbook templates are not supported by the office engine"};
  OfficeEngine& engine = RunningEngine();
  uno::Reference<uno::XInterface> component = engine.Desktop()->loadComponentFromURL(
      "private:factory/scalc", "_blank", 0, Properties({{"Hidden", uno::Any(true)}}));
  const std::shared_ptr<ExcelBook> book = TakeBook(call, component);
  PrepareNewBook(call.object.Application(), *book);
  call.AnswerObject("Workbook", book);
  return S_OK;
}

// Open(Filename, ...): the file is loaded hidden; the other arguments have
// no Calc counterpart.
HRESULT WorkbooksOpen(ExcelCall& call) {
  const std::u16string name = call.Text(0);
  std::error_code error;
  if (name.empty() || !std::filesystem::is_regular_file(std::filesystem::path(Utf8Of(name)), error))
    throw ExcelFailure{"the file \"" + Utf8Of(name) + "\" does not exist"};
  const OUString url = FileUrlInExistingFolder(name);
  OfficeEngine& engine = RunningEngine();
  uno::Reference<uno::XInterface> component =
      engine.Desktop()->loadComponentFromURL(url, "_blank", 0, Properties({{"Hidden", uno::Any(true)}}));
  uno::Reference<css::sheet::XSpreadsheetDocument> document(component, uno::UNO_QUERY);
  if (!document.is()) {
    uno::Reference<css::util::XCloseable> closeable(component, uno::UNO_QUERY);
    if (closeable.is()) closeable->close(true);
    throw ExcelFailure{"\"" + Utf8Of(name) + "\" is no workbook"};
  }
  call.AnswerObject("Workbook", TakeBook(call, component));
  return S_OK;
}

// Item(Index): a position from 1, or a book's name (case ignored).
HRESULT WorkbooksItem(ExcelCall& call) {
  ExcelApplication& application = call.object.Application();
  const VARIANT& index = call.arguments.empty() ? call.Value() : call.arguments[0];
  if (index.vt == VT_BSTR) {
    const std::u16string name = call.Text(0);
    for (const auto& book : application.books) {
      RequireLive(*book);
      if (SameSheetName(BookName(*book), name)) {
        call.AnswerObject("Workbook", book);
        return S_OK;
      }
    }
    throw ExcelFailure{"no open workbook is named \"" + Utf8Of(name) + "\""};
  }
  const long position = call.Long(0, 0);
  if (position < 1 || static_cast<size_t>(position) > application.books.size())
    throw ExcelFailure{"there is no workbook " + std::to_string(position)};
  call.AnswerObject("Workbook", application.books[static_cast<size_t>(position - 1)]);
  return S_OK;
}

HRESULT WorkbooksCount(ExcelCall& call) {
  call.AnswerLong(static_cast<long>(call.object.Application().books.size()));
  return S_OK;
}

// Close: every book closes without saving.  Books of an engine that is
// gone are only forgotten: there is nothing left to close (their loss was
// reported by the calls that found the engine gone).
HRESULT WorkbooksClose(ExcelCall& call) {
  ExcelApplication& application = call.object.Application();
  OfficeEngine& engine = OfficeEngine::Instance();
  const bool live = engine.IsRunning();
  while (!application.books.empty()) {
    std::shared_ptr<ExcelBook> book = application.books.back();
    if (live && book->generation == engine.Generation()) CloseBook(*book);
    ForgetBook(application, book);
  }
  return S_OK;
}

// ---- Workbook ---------------------------------------------------------------------------

HRESULT WorkbookName(ExcelCall& call) {
  call.AnswerText(BookName(call.object.Book()));
  return S_OK;
}

HRESULT WorkbookSheets(ExcelCall& call) {
  call.object.Book();
  call.AnswerObject("Sheets");
  return S_OK;
}

struct SaveFormat {
  const char* extension;  // lower case, without the dot
  long excelFormat;       // Excel's XlFileFormat
  const char* filter;     // LibreOffice's filter
  const char* options;    // the filter's options, when it takes any
};

// CSV: comma, double quotes, UTF-8, as Excel's "CSV UTF-8".
constexpr SaveFormat kSaveFormats[] = {
    {"xlsx", 51, "Calc MS Excel 2007 XML", nullptr},          // xlOpenXMLWorkbook
    {"xls", 56, "MS Excel 97", nullptr},                      // xlExcel8
    {"xls", -4143, "MS Excel 97", nullptr},                   // xlWorkbookNormal
    {"csv", 6, "Text - txt - csv (StarCalc)", "44,34,76,1"},  // xlCSV
    {"csv", 62, "Text - txt - csv (StarCalc)", "44,34,76,1"}, // xlCSVUTF8
    {"ods", 60, "calc8", nullptr},                            // xlOpenDocumentSpreadsheet
};

// The format from the file's extension; without a known one, from Excel's
// format number; without either, Excel's default (.xlsx).
const SaveFormat& ChooseSaveFormat(const std::u16string& name, long excelFormat) {
  std::string extension = std::filesystem::path(Utf8Of(name)).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (const SaveFormat& format : kSaveFormats)
    if (strcasecmp(format.extension, extension.c_str()) == 0) return format;
  if (excelFormat == 0 || excelFormat == 51) return kSaveFormats[0];
  for (const SaveFormat& format : kSaveFormats)
    if (format.excelFormat == excelFormat) return format;
  throw ExcelFailure{"the file format " + std::to_string(excelFormat) + " is not supported by the office engine"};
}

// The view shows Excel's active sheet, so the saved file opens on it (and
// a CSV file holds that sheet).
void ShowActiveSheet(ExcelBook& book) {
  if (!book.activeSheet.is()) return;
  uno::Reference<css::sheet::XSpreadsheetView> view(book.model->getCurrentController(), uno::UNO_QUERY);
  if (view.is()) view->setActiveSheet(book.activeSheet);
}

// SaveAs(Filename, FileFormat, ...): the other arguments (passwords,
// access modes) have no counterpart and are ignored.
HRESULT WorkbookSaveAs(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  const std::u16string name = call.Text(0);
  const SaveFormat& format = ChooseSaveFormat(name, call.Long(1, 0));
  const OUString url = FileUrlInExistingFolder(name);
  ShowActiveSheet(book);
  std::initializer_list<std::pair<const char*, uno::Any>> withOptions = {
      {"FilterName", uno::Any(OUString::createFromAscii(format.filter))},
      {"Overwrite", uno::Any(true)},
      {"FilterOptions", uno::Any(OUString::createFromAscii(format.options != nullptr ? format.options : ""))}};
  auto properties = Properties(withOptions);
  if (format.options == nullptr) properties.realloc(2);
  uno::Reference<css::frame::XStorable>(book.model, uno::UNO_QUERY_THROW)->storeAsURL(url, properties);
  return S_OK;
}

void StoreAtLocation(ExcelBook& book) {
  uno::Reference<css::frame::XStorable> storable(book.model, uno::UNO_QUERY_THROW);
  if (!storable->hasLocation()) throw ExcelFailure{"the workbook has no file name: save it with SaveAs first"};
  ShowActiveSheet(book);
  storable->store();
}

HRESULT WorkbookSave(ExcelCall& call) {
  StoreAtLocation(call.object.Book());
  return S_OK;
}

// Close(SaveChanges, Filename, RouteWorkbook): saved only when asked to;
// without a file of its own, under Filename.
HRESULT WorkbookClose(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  if (call.Bool(0, false)) {
    uno::Reference<css::frame::XStorable> storable(book.model, uno::UNO_QUERY_THROW);
    if (!storable->hasLocation() && !call.Omitted(1)) {
      const std::u16string name = call.Text(1);
      const SaveFormat& format = ChooseSaveFormat(name, 0);
      ShowActiveSheet(book);
      storable->storeAsURL(FileUrlInExistingFolder(name),
                           Properties({{"FilterName", uno::Any(OUString::createFromAscii(format.filter))},
                                       {"Overwrite", uno::Any(true)}}));
    } else {
      StoreAtLocation(book);
    }
  }
  CloseBook(book);
  ForgetBook(call.object.Application(), call.object.SharedBook());
  return S_OK;
}

// ---- Sheets -----------------------------------------------------------------------------

uno::Reference<css::sheet::XSpreadsheets> SheetsOf(ExcelBook& book) { return book.document->getSheets(); }

uno::Reference<css::sheet::XSpreadsheet> SheetAt(ExcelBook& book, sal_Int32 index) {
  return uno::Reference<css::sheet::XSpreadsheet>(SheetList(book)->getByIndex(index), uno::UNO_QUERY_THROW);
}

// The position of `sheet` in its book, -1 when it is not there.
sal_Int32 SheetPosition(ExcelBook& book, const uno::Reference<css::sheet::XSpreadsheet>& sheet) {
  const auto list = SheetList(book);
  const sal_Int32 count = list->getCount();
  const std::u16string name = SheetName(sheet);
  for (sal_Int32 index = 0; index < count; ++index)
    if (SheetName(SheetAt(book, index)) == name) return index;
  return -1;
}

// The sheet of that name, case ignored as Excel does (an exact match costs
// one call); empty when there is none.
uno::Reference<css::sheet::XSpreadsheet> FindSheet(ExcelBook& book, const std::u16string& name) {
  const auto sheets = SheetsOf(book);
  const OUString wanted = ToOUString(name);
  if (sheets->hasByName(wanted))
    return uno::Reference<css::sheet::XSpreadsheet>(sheets->getByName(wanted), uno::UNO_QUERY_THROW);
  const uno::Sequence<OUString> names = sheets->getElementNames();
  for (const OUString& candidate : names)
    if (SameSheetName(ToU16(candidate), name))
      return uno::Reference<css::sheet::XSpreadsheet>(sheets->getByName(candidate), uno::UNO_QUERY_THROW);
  return {};
}

void RequireFreeName(ExcelBook& book, const std::u16string& name,
                     const uno::Reference<css::sheet::XSpreadsheet>& renamed) {
  const std::string problem = SheetNameProblem(name);
  if (!problem.empty()) throw ExcelFailure{"\"" + Utf8Of(name) + "\": " + problem};
  const auto holder = FindSheet(book, name);
  if (holder.is() && (!renamed.is() || SheetName(holder) != SheetName(renamed)))
    throw ExcelFailure{"a sheet named \"" + Utf8Of(name) + "\" already exists"};
}

// "Sheet<n>" with the book's next free number, as Excel names new sheets.
std::u16string NewSheetName(ExcelBook& book) {
  for (;;) {
    const std::u16string name = u"Sheet" + ToU16(OUString::number(++book.sheetsAdded));
    if (!FindSheet(book, name).is()) return name;
  }
}

// The sheet a Before or After argument names (a Worksheet object of the
// same book); empty when the argument was left out.
uno::Reference<css::sheet::XSpreadsheet> AnchorSheet(ExcelCall& call, size_t index) {
  if (call.Omitted(index)) return {};
  const VARIANT& value = call.arguments[index];
  IDispatch* dispatch = value.vt == VT_DISPATCH ? value.pdispVal : nullptr;
  auto* anchor = dynamic_cast<ExcelObject*>(dispatch);
  if (anchor == nullptr || anchor->Type() != "Worksheet")
    throw ExcelFailure{"Before and After take a worksheet of the office engine", DISP_E_TYPEMISMATCH};
  if (anchor->SharedBook() != call.object.SharedBook())
    throw ExcelFailure{"sheets are moved and copied within their workbook only by the office engine"};
  return anchor->Sheet();
}

// The position Before/After (arguments `before` and `before + 1`) names,
// or `fallback` when both were left out.
sal_Int32 InsertPosition(ExcelCall& call, size_t before, sal_Int32 fallback) {
  ExcelBook& book = call.object.Book();
  if (const auto sheet = AnchorSheet(call, before); sheet.is()) return SheetPosition(book, sheet);
  if (const auto sheet = AnchorSheet(call, before + 1); sheet.is()) return SheetPosition(book, sheet) + 1;
  return fallback;
}

void Activate(ExcelBook& book, const uno::Reference<css::sheet::XSpreadsheet>& sheet) { book.activeSheet = sheet; }

HRESULT AnswerSheet(ExcelCall& call, const uno::Reference<css::sheet::XSpreadsheet>& sheet) {
  ExcelTarget target;
  target.sheet = sheet;
  call.AnswerObject("Worksheet", std::move(target));
  return S_OK;
}

constexpr long kWorksheetType = -4167;  // xlWorksheet

// Add(Before, After, Count, Type): Count new worksheets, before the active
// sheet unless placed; the last one is answered and becomes active.
HRESULT SheetsAdd(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  const long count = call.Long(2, 1);
  if (count < 1 || count > 255) throw ExcelFailure{"the count of new sheets must lie between 1 and 255"};
  if (call.Long(3, kWorksheetType) != kWorksheetType)
    throw ExcelFailure{"only worksheets are added to Sheets by the office engine"};
  const sal_Int32 active = book.activeSheet.is() ? SheetPosition(book, book.activeSheet) : 0;
  sal_Int32 position = InsertPosition(call, 0, std::max<sal_Int32>(active, 0));
  const auto sheets = SheetsOf(book);
  uno::Reference<css::sheet::XSpreadsheet> added;
  for (long i = 0; i < count; ++i) {
    const std::u16string name = NewSheetName(book);
    sheets->insertNewByName(ToOUString(name), static_cast<sal_Int16>(position));
    added.set(sheets->getByName(ToOUString(name)), uno::UNO_QUERY_THROW);
    ++position;
  }
  Activate(book, added);
  return AnswerSheet(call, added);
}

HRESULT SheetsCount(ExcelCall& call) {
  call.AnswerLong(SheetList(call.object.Book())->getCount());
  return S_OK;
}

// Item(Index): a position from 1, or a sheet's name (case ignored).
HRESULT SheetsItem(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  if (!call.arguments.empty() && call.arguments[0].vt == VT_BSTR) {
    const std::u16string name = call.Text(0);
    const auto sheet = FindSheet(book, name);
    if (!sheet.is()) throw ExcelFailure{"no sheet is named \"" + Utf8Of(name) + "\""};
    return AnswerSheet(call, sheet);
  }
  const long position = call.Long(0, 0);
  if (position < 1 || position > SheetList(book)->getCount())
    throw ExcelFailure{"there is no sheet " + std::to_string(position)};
  return AnswerSheet(call, SheetAt(book, position - 1));
}

// ---- Worksheet --------------------------------------------------------------------------

HRESULT WorksheetName(ExcelCall& call) {
  const auto& sheet = call.object.Sheet();
  if (!call.IsPut()) {
    call.AnswerText(SheetName(sheet));
    return S_OK;
  }
  const std::u16string name = call.PutText();
  RequireFreeName(call.object.Book(), name, sheet);
  uno::Reference<css::container::XNamed>(sheet, uno::UNO_QUERY_THROW)->setName(ToOUString(name));
  return S_OK;
}

// Move(Before, After) within the book.
HRESULT WorksheetMove(ExcelCall& call) {
  const auto& sheet = call.object.Sheet();
  const sal_Int32 position = InsertPosition(call, 0, -1);
  if (position < 0) throw ExcelFailure{"moving a sheet into a new workbook is not supported by the office engine"};
  SheetsOf(call.object.Book())->moveByName(ToOUString(SheetName(sheet)), static_cast<sal_Int16>(position));
  return S_OK;
}

// The name Excel gives a copy: "Data (2)", "Data (3)" ..., shortened to
// fit 31 characters.
std::u16string CopyName(ExcelBook& book, const std::u16string& original) {
  for (int number = 2;; ++number) {
    const std::u16string suffix = u" (" + ToU16(OUString::number(number)) + u")";
    const std::u16string name = original.substr(0, 31 - suffix.size()) + suffix;
    if (!FindSheet(book, name).is()) return name;
  }
}

// Copy(Before, After) within the book; the copy becomes active.
HRESULT WorksheetCopy(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  const auto& sheet = call.object.Sheet();
  const sal_Int32 position = InsertPosition(call, 0, -1);
  if (position < 0) throw ExcelFailure{"copying a sheet into a new workbook is not supported by the office engine"};
  const std::u16string name = CopyName(book, SheetName(sheet));
  SheetsOf(book)->copyByName(ToOUString(SheetName(sheet)), ToOUString(name), static_cast<sal_Int16>(position));
  Activate(book, FindSheet(book, name));
  return S_OK;
}

bool IsVisible(const uno::Reference<css::sheet::XSpreadsheet>& sheet) {
  return uno::Reference<css::beans::XPropertySet>(sheet, uno::UNO_QUERY_THROW)
      ->getPropertyValue("IsVisible")
      .get<bool>();
}

// The visible sheets of the book other than `sheet`.
sal_Int32 OtherVisibleSheets(ExcelBook& book, const uno::Reference<css::sheet::XSpreadsheet>& sheet) {
  const std::u16string name = SheetName(sheet);
  sal_Int32 visible = 0;
  const sal_Int32 count = SheetList(book)->getCount();
  for (sal_Int32 index = 0; index < count; ++index) {
    const auto other = SheetAt(book, index);
    if (SheetName(other) != name && IsVisible(other)) ++visible;
  }
  return visible;
}

// Excel keeps one visible sheet at least; a deleted or hidden active
// sheet passes the activity to the next visible one.
void ActivateAnother(ExcelBook& book, const uno::Reference<css::sheet::XSpreadsheet>& leaving) {
  if (!book.activeSheet.is() || SheetName(book.activeSheet) != SheetName(leaving)) return;
  const sal_Int32 count = SheetList(book)->getCount();
  const sal_Int32 from = SheetPosition(book, leaving);
  for (sal_Int32 step = 1; step < count; ++step) {
    const auto candidate = SheetAt(book, (from + step) % count);
    if (IsVisible(candidate)) {
      book.activeSheet = candidate;
      return;
    }
  }
}

HRESULT WorksheetDelete(ExcelCall& call) {
  ExcelBook& book = call.object.Book();
  const auto sheet = call.object.Sheet();
  if (OtherVisibleSheets(book, sheet) == 0) throw ExcelFailure{"a workbook must keep at least one visible sheet"};
  ActivateAnother(book, sheet);
  SheetsOf(book)->removeByName(ToOUString(SheetName(sheet)));
  return S_OK;
}

HRESULT WorksheetActivate(ExcelCall& call) {
  const auto& sheet = call.object.Sheet();
  if (!IsVisible(sheet)) throw ExcelFailure{"a hidden sheet cannot be activated"};
  Activate(call.object.Book(), sheet);
  return S_OK;
}

// Visible: xlSheetVisible -1 (or True), xlSheetHidden 0, xlSheetVeryHidden
// 2 (Calc has one kind of hidden sheet).
HRESULT WorksheetVisible(ExcelCall& call) {
  const auto& sheet = call.object.Sheet();
  if (!call.IsPut()) {
    call.AnswerLong(IsVisible(sheet) ? -1 : 0);
    return S_OK;
  }
  const long value = call.PutLong();
  if (value != -1 && value != 1 && value != 0 && value != 2)
    throw ExcelFailure{"the sheet visibility " + std::to_string(value) + " is not one of Excel's"};
  const bool visible = value == -1 || value == 1;
  ExcelBook& book = call.object.Book();
  if (!visible) {
    if (OtherVisibleSheets(book, sheet) == 0) throw ExcelFailure{"a workbook must keep at least one visible sheet"};
    ActivateAnother(book, sheet);
  }
  uno::Reference<css::beans::XPropertySet>(sheet, uno::UNO_QUERY_THROW)->setPropertyValue("IsVisible", uno::Any(visible));
  return S_OK;
}

// ---- cells of a worksheet ----------------------------------------------------------------

// One corner argument of Range: an address text, or a Range object of the
// same sheet.
CellBlock CornerArgument(ExcelCall& call, size_t index) {
  const VARIANT& value = call.arguments[index];
  if (value.vt == VT_DISPATCH) {
    auto* range = dynamic_cast<ExcelObject*>(value.pdispVal);
    if (range == nullptr || range->Type() != "Range") throw ExcelFailure{"a corner must be a cell address or a range"};
    return range->Target().block;
  }
  return RequireBlock(call.Text(index));
}

// Range(Cell1, Cell2): one address or reference, or the block two corners
// span.
HRESULT WorksheetRange(ExcelCall& call) {
  const auto& sheet = call.object.Sheet();
  if (call.Omitted(0)) throw ExcelFailure{"Range needs a cell address", DISP_E_PARAMNOTOPTIONAL};
  CellBlock block = CornerArgument(call, 0);
  if (!call.Omitted(1)) block = block.Span(CornerArgument(call, 1));
  call.AnswerObject("Range", RangeTarget(sheet, block));
  return S_OK;
}

HRESULT WorksheetCells(ExcelCall& call) {
  call.AnswerObject("Range", RangeTarget(call.object.Sheet(), CellBlock{0, 0, kExcelRows - 1, kExcelColumns - 1}));
  return S_OK;
}

// Keep the rows grouped by object type, in the order of Excel's schema.
const ExcelMemberHandler kHandlers[] = {
    {"Application", "Workbooks", ApplicationWorkbooks},
    {"Application", "DisplayAlerts", ApplicationDisplayAlerts},
    {"Application", "Windows", ApplicationWindows},
    {"Application", "CommandBars", ApplicationCommandBars},
    {"Application", "Visible", ApplicationVisible},
    {"Application", "WindowState", ApplicationWindowState},
    {"Application", "Calculation", ApplicationCalculation},
    {"Application", "ScreenUpdating", ApplicationScreenUpdating},
    {"Application", "EnableEvents", ApplicationEnableEvents},
    {"Application", "DisplayStatusBar", ApplicationDisplayStatusBar},
    {"Application", "Quit", ApplicationQuit},
    {"Application", "ActiveWindow", ApplicationActiveWindow},

    {"Workbooks", "Add", WorkbooksAdd},
    {"Workbooks", "Open", WorkbooksOpen},
    {"Workbooks", "Item", WorkbooksItem},
    {"Workbooks", "Count", WorkbooksCount},
    {"Workbooks", "Close", WorkbooksClose},

    {"Workbook", "Name", WorkbookName},
    {"Workbook", "Sheets", WorkbookSheets},
    {"Workbook", "Save", WorkbookSave},
    {"Workbook", "SaveAs", WorkbookSaveAs},
    {"Workbook", "Close", WorkbookClose},

    {"Sheets", "Add", SheetsAdd},
    {"Sheets", "Count", SheetsCount},
    {"Sheets", "Item", SheetsItem},

    {"Worksheet", "Name", WorksheetName},
    {"Worksheet", "Move", WorksheetMove},
    {"Worksheet", "Copy", WorksheetCopy},
    {"Worksheet", "Delete", WorksheetDelete},
    {"Worksheet", "Select", WorksheetActivate},
    {"Worksheet", "Visible", WorksheetVisible},
    {"Worksheet", "DisplayPageBreaks", Accepted},
    {"Worksheet", "Range", WorksheetRange},
    {"Worksheet", "Cells", WorksheetCells},
    {"Worksheet", "Activate", WorksheetActivate},
};

}  // namespace

ExcelMemberTable ExcelBookMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
