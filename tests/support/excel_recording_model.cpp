/*
 * Plays the part of Excel behind a recording server: a callback receives each automation call,
 * picks a handler by object type and changes books, sheets and cells held in memory. Books and
 * sheets live in maps under integer ids. The automation objects the server hands out are tied to
 * those ids by pointer when they are returned, so a later call on the same object finds its state
 * again. A handler returns a Failure to refuse a call, and no value to let it go through. The
 * query methods at the end read the same maps directly, without any automation call.
 */
#include "tests/support/excel_recording_model.h"

#include <algorithm>
#include <cstdio>

#include "platform/code_page.h"
#include "platform/safe_array.h"

namespace rpt::test {
namespace {

// Anything but a non-null BSTR gives an empty string, so a number passed as a sheet name or cell
// address ends in the same refusal as an empty text.
std::string Utf8(const VARIANT* value) {
  if (!value || value->vt != VT_BSTR || !value->bstrVal) return {};
  return BstrToAnsi(value->bstrVal, kCodePageUtf8);
}

// Automation marks a skipped optional argument with this error code; a null pointer stands for a
// call that passed fewer arguments.
bool IsOmitted(const VARIANT* value) {
  return !value || (value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND);
}

// Changes ASCII letters only. The bytes of multi-byte UTF-8 characters lie outside A to Z and pass
// through intact.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Clearing first releases whatever the result already holds; the new string then belongs to the
// result.
void TextAnswer(VARIANT* result, const std::string& utf8) {
  if (!result) return;
  VariantClear(result);
  result->vt = VT_BSTR;
  result->bstrVal = AnsiToBstr(utf8, kCodePageUtf8);
}

// All refusals of the model are built here, so they share one code and differ only in their
// description.
Failure ExcelError(const char* description) { return Failure::Exception(description, 0, static_cast<SCODE>(0x800A03ECu)); }

// "B3" -> row 2, column 1, written here without the library's parser so
// that the model checks it rather than repeats it.
bool ParseCell(const std::string& name, unsigned long& row, unsigned long& column) {
  // The outputs are written only on success. Lower-case letters, "$" signs and trailing characters
  // are refused.
  size_t pos = 0;
  unsigned long letters = 0, digits = 0;
  // Letters count in base 26 without a zero: "AA" gives 1 * 26 + 1 = 27, which becomes column 26.
  // The stop after three letters leaves a fourth one unread, and the length check below then
  // refuses the name.
  while (pos < name.size() && name[pos] >= 'A' && name[pos] <= 'Z' && pos < 3)
    letters = letters * 26 + static_cast<unsigned long>(name[pos++] - 'A' + 1);
  size_t digitStart = pos;
  // Eight digits at most keep the sum far from overflow; a ninth stays unread and fails the length
  // check.
  while (pos < name.size() && name[pos] >= '0' && name[pos] <= '9' && pos - digitStart < 8)
    digits = digits * 10 + static_cast<unsigned long>(name[pos++] - '0');
  // The last column accepted is "XFD", 24 * 676 + 6 * 26 + 4 = 16384, and the last row is 1048576.
  // "XFE1" and "A0" are refused.
  if (letters == 0 || letters > 16384 || pos == digitStart || digits == 0 || digits > 1048576 || pos != name.size())
    return false;
  row = digits - 1;
  column = letters - 1;
  return true;
}

// Bounds the memory one scalar write can take, since each filled cell becomes a map entry.
// A1:A1048576 just fits; A1:B1048576 would need 2097152 entries and is refused.
constexpr unsigned long kMaxFilledCells = 1u << 20;

}  // namespace

// The callback keeps a pointer to this model, so the server must outlive the model and the
// destructor has to take the callback out again.
ExcelRecordingModel::ExcelRecordingModel(RecordingServer& server) : m_server(server) {
  m_server.SetModel([this](IDispatch* object, const RecordedCall& call, const std::vector<const VARIANT*>& args,
                           VARIANT* result) { return Handle(object, call, args, result); });
}

ExcelRecordingModel::~ExcelRecordingModel() { m_server.SetModel(nullptr); }

// At least one sheet, because NewBook makes the first sheet active and would have none to take.
void ExcelRecordingModel::SetSheetsInNewWorkbook(int count) { m_newBookSheets = std::max(1, count); }

void ExcelRecordingModel::Answer(VARIANT* result, const VARIANT& value) {
  if (!result) return;
  VariantClear(result);
  VariantCopy(result, &value);
}

// Gives the bare pointer without adding a reference; it serves as a key for finding the sheet it
// was bound to.
IDispatch* ExcelRecordingModel::Argument(const VARIANT* value) {
  if (!value) return nullptr;
  if (value->vt == VT_DISPATCH) return value->pdispVal;
  if (value->vt == (VT_DISPATCH | VT_BYREF) && value->ppdispVal) return *value->ppdispVal;
  return nullptr;
}

// The text must match "Type.Member" exactly, including case, such as "Worksheet.Name". Handle
// returns before any handler runs for such a call, so the model's state does not change either.
void ExcelRecordingModel::LeaveAlone(const std::string& member) { m_leftAlone.push_back(member); }

std::optional<Failure> ExcelRecordingModel::Handle(IDispatch* object, const RecordedCall& call,
                                                   const std::vector<const VARIANT*>& args, VARIANT* result) {
  if (std::find(m_leftAlone.begin(), m_leftAlone.end(), call.objectType + "." + call.member) != m_leftAlone.end())
    return std::nullopt;
  if (call.objectType == "Application") return Application(call);
  if (call.objectType == "Workbooks") return Workbooks(call, args, result);
  // The count test must come before the subscript, which would otherwise insert id 0 for an object
  // the model never bound. Unbound objects fall through to the end.
  if (call.objectType == "Workbook" && m_bookOf.count(object)) return Workbook(m_bookOf[object], call, result);
  if (call.objectType == "Sheets" && m_sheetsOf.count(object)) return Sheets(m_sheetsOf[object], call, args, result);
  if (call.objectType == "Worksheet" && m_sheetOf.count(object))
    return Worksheet(m_sheetOf[object], call, args, result);
  if (call.objectType == "Range" && m_rangeOf.count(object)) return Range(m_rangeOf[object], call, args, result);
  return std::nullopt;
}

// Quitting marks books closed but keeps them, so a test can still ask for their sheets and cells
// afterwards.
std::optional<Failure> ExcelRecordingModel::Application(const RecordedCall& call) {
  if (call.member == "Quit")
    for (auto& [id, book] : m_books) book.open = false;
  return std::nullopt;
}

// Books and sheets draw ids from one counter that starts at 1, which leaves 0 free to mean "none".
// The reference to the book stays valid while sheets are added, because map insertions do not move
// entries.
int ExcelRecordingModel::NewBook(const std::string& name) {
  int id = m_nextId++;
  Book& book = m_books[id];
  book.name = name;
  // Each pass sees the sheets added before it, so three passes give Sheet1, Sheet2 and Sheet3.
  for (int i = 0; i < m_newBookSheets; ++i) NewSheet(id, FreeSheetName(book));
  book.active = book.order.front();
  m_lastBook = id;
  return id;
}

int ExcelRecordingModel::NewSheet(int book, const std::string& name) {
  int id = m_nextId++;
  m_sheets[id].name = name;
  m_books[book].order.push_back(id);
  return id;
}

// Delete takes a sheet out of its book's order but leaves its data in m_sheets, so 0 here is how a
// deleted sheet is recognised.
int ExcelRecordingModel::BookOfSheet(int sheet) const {
  for (const auto& [id, book] : m_books)
    if (std::find(book.order.begin(), book.order.end(), sheet) != book.order.end()) return id;
  return 0;
}

// Closed books are skipped. If two open books share a name, the one created first wins, as ids
// grow with creation.
int ExcelRecordingModel::FindBook(const std::string& name) const {
  for (const auto& [id, book] : m_books)
    if (book.open && Lower(book.name) == Lower(name)) return id;
  return 0;
}

// Excel finds sheets by name without regard to ASCII case.
int ExcelRecordingModel::FindSheet(const Book& book, const std::string& name) const {
  for (int id : book.order)
    if (Lower(m_sheets.at(id).name) == Lower(name)) return id;
  return 0;
}

// Counts from 1 each time, so gaps are filled: with Sheet1 and Sheet3 present the answer is
// Sheet2.
std::string ExcelRecordingModel::FreeSheetName(const Book& book) const {
  for (int n = 1;; ++n) {
    std::string name = "Sheet" + std::to_string(n);
    if (!FindSheet(book, name)) return name;
  }
}

// The limit of 31 counts UTF-16 units, not UTF-8 bytes: 31 Hangul syllables take 93 bytes and
// still pass. `sheet` is the id being renamed, so changing only the case of its own name, "data"
// to "Data", is no clash.
std::optional<Failure> ExcelRecordingModel::CheckNewName(const Book& book, int sheet, const std::string& name) const {
  std::u16string wide = AnsiToUtf16(name, kCodePageUtf8);
  if (wide.empty() || wide.size() > 31 || wide.find_first_of(u"[]:*?/\\") != std::u16string::npos ||
      wide.front() == u'\'' || wide.back() == u'\'')
    return ExcelError("You typed an invalid name for a sheet or chart.");
  int other = FindSheet(book, name);
  if (other && other != sheet) return ExcelError("That name is already taken. Try a different one.");
  return std::nullopt;
}

std::optional<Failure> ExcelRecordingModel::Workbooks(const RecordedCall& call, const std::vector<const VARIANT*>& args,
                                                      VARIANT* result) {
  if (call.member == "Add" || call.member == "Open") {
    // Each Excel numbers its new books from Book1.
    std::string name = "Book" + std::to_string(BookNames().size() + 1);
    if (call.member == "Open") {
      name = Utf8(args.empty() ? nullptr : args[0]);
      // Keeps what follows the last slash or backslash, so "C:\out\report.xls" becomes
      // "report.xls". No file is read: an opened book gets the same blank sheets as a new one.
      name = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
    }
    // A book comes into being only when the server has supplied an object to bind it to.
    if (result && result->vt == VT_DISPATCH) m_bookOf[result->pdispVal] = NewBook(name);
  } else if (call.member == "Item") {
    int book = FindBook(Utf8(args.empty() ? nullptr : args[0]));
    if (!book) return ExcelError("Subscript out of range");
    if (result && result->vt == VT_DISPATCH) m_bookOf[result->pdispVal] = book;
  } else if (call.member == "Close") {
    for (auto& [id, book] : m_books) book.open = false;
  }
  return std::nullopt;
}

std::optional<Failure> ExcelRecordingModel::Workbook(int id, const RecordedCall& call, VARIANT* result) {
  Book& book = m_books[id];
  // Applies to every member, so a second Close on the same book is refused too.
  if (!book.open) return ExcelError("Object has been closed");
  if (call.member == "Name") {
    TextAnswer(result, book.name);
  } else if (call.member == "Sheets") {
    if (result && result->vt == VT_DISPATCH) m_sheetsOf[result->pdispVal] = id;
  } else if (call.member == "Close") {
    book.open = false;
  }
  return std::nullopt;
}

std::optional<Failure> ExcelRecordingModel::Sheets(int id, const RecordedCall& call,
                                                   const std::vector<const VARIANT*>& args, VARIANT* result) {
  Book& book = m_books[id];
  if (!book.open) return ExcelError("Object has been closed");
  if (call.member == "Count") {
    // Hidden sheets count as well, since hiding only sets a flag and leaves the order alone.
    COleVariant count(static_cast<long>(book.order.size()), VT_I4);
    Answer(result, count);
  } else if (call.member == "Add") {
    // A new sheet goes before the active sheet and becomes active.
    if (!IsOmitted(args.size() > 0 ? args[0] : nullptr) || !IsOmitted(args.size() > 1 ? args[1] : nullptr))
      return ExcelError("Before and After are not modelled");
    std::string name = FreeSheetName(book);
    // The sheet is built here and not with NewSheet, which would append it. With Sheet1, Sheet2,
    // Sheet3 and Sheet2 active, the result is Sheet1, Sheet4, Sheet2, Sheet3.
    int sheet = m_nextId++;
    m_sheets[sheet].name = name;
    auto at = std::find(book.order.begin(), book.order.end(), book.active);
    book.order.insert(at, sheet);
    book.active = sheet;
    if (result && result->vt == VT_DISPATCH) m_sheetOf[result->pdispVal] = sheet;
  } else if (call.member == "Item") {
    const VARIANT* index = args.empty() ? nullptr : args[0];
    int sheet = 0;
    // A text is always taken as a name, even "2"; other types are tried as a position.
    if (index && index->vt == VT_BSTR) {
      sheet = FindSheet(book, Utf8(index));
    } else if (index) {
      COleVariant number;
      // The conversion lets a double or a short serve as index. Positions start at 1, so index 2
      // reads order[1]; out of range leaves the id 0 and is refused below.
      if (SUCCEEDED(VariantChangeType(&number, index, 0, VT_I4)) && number.lVal >= 1 &&
          static_cast<size_t>(number.lVal) <= book.order.size())
        sheet = book.order[static_cast<size_t>(number.lVal) - 1];
    }
    if (!sheet) return ExcelError("Subscript out of range");
    if (result && result->vt == VT_DISPATCH) m_sheetOf[result->pdispVal] = sheet;
  }
  return std::nullopt;
}

std::optional<Failure> ExcelRecordingModel::Worksheet(int id, const RecordedCall& call,
                                                      const std::vector<const VARIANT*>& args, VARIANT* result) {
  int bookId = BookOfSheet(id);
  // An object for a deleted sheet, or for one in a closed book, is refused before any member is
  // looked at.
  if (!bookId || !m_books[bookId].open) return ExcelError("Object required");
  Book& book = m_books[bookId];
  Sheet& sheet = m_sheets[id];
  // Looked up afresh at each use, because inserting into or erasing from the vector invalidates
  // earlier iterators.
  auto position = [&](int sheetId) { return std::find(book.order.begin(), book.order.end(), sheetId); };
  int visible = static_cast<int>(std::count_if(book.order.begin(), book.order.end(),
                                               [&](int s) { return !m_sheets[s].hidden; }));
  if (call.member == "Name") {
    if (call.kind == DISPATCH_PROPERTYGET) {
      TextAnswer(result, sheet.name);
      return std::nullopt;
    }
    // In a property put the new value is the last argument; Visible and Value2 below rely on the
    // same order.
    std::string name = Utf8(args.empty() ? nullptr : args.back());
    if (auto refused = CheckNewName(book, id, name)) return refused;
    sheet.name = name;
  } else if (call.member == "Move" || call.member == "Copy") {
    IDispatch* before = Argument(args.size() > 0 ? args[0] : nullptr);
    IDispatch* after = Argument(args.size() > 1 ? args[1] : nullptr);
    IDispatch* anchorObject = before ? before : after;
    if (!anchorObject || !m_sheetOf.count(anchorObject) || BookOfSheet(m_sheetOf[anchorObject]) != bookId)
      return ExcelError("Move or copy needs a sheet of the same workbook");
    int anchor = m_sheetOf[anchorObject];
    int moved = id;
    if (call.member == "Copy") {
      moved = m_nextId++;
      Sheet& copy = m_sheets[moved];
      // Takes over cells and the hidden flag too. `sheet` is still valid here although m_sheets
      // has just grown, since map entries do not move.
      copy = sheet;
      // The copy is not yet in the book's order, so the search cannot find the copy itself. "Data"
      // becomes "Data (2)", or "Data (3)" if that is taken.
      for (int n = 2;; ++n) {
        copy.name = sheet.name + " (" + std::to_string(n) + ")";
        if (!FindSheet(book, copy.name)) break;
      }
      book.active = moved;
    } else {
      // Without this exit the sheet would be erased first and its own anchor could no longer be
      // found.
      if (anchor == id) return std::nullopt;
      book.order.erase(position(id));
    }
    // The anchor is sought after the erase, which may have shifted it. Moving the first of A, B, C
    // after C leaves B, C, and the insert behind C gives B, C, A.
    auto at = position(anchor);
    book.order.insert(after ? at + 1 : at, moved);
  } else if (call.member == "Delete") {
    // Keeps one visible sheet in every book; a hidden sheet may go at any time.
    if (!sheet.hidden && visible <= 1) return ExcelError("A workbook must contain at least one visible worksheet.");
    auto at = position(id);
    if (book.active == id) {
      // The right neighbour takes over, or the left one if the last sheet goes. It must be chosen
      // before the erase, while the iterator is still valid.
      auto next = at + 1 != book.order.end() ? at + 1 : at - 1;
      book.active = *next;
    }
    book.order.erase(at);
  } else if (call.member == "Select") {
    if (sheet.hidden) return ExcelError("Select method of Worksheet class failed");
    book.active = id;
  } else if (call.member == "Visible" && call.kind != DISPATCH_PROPERTYGET) {
    COleVariant value;
    if (args.empty() || FAILED(VariantChangeType(&value, args.back(), 0, VT_I4))) return ExcelError("Type mismatch");
    // 0 and 2 hide, any other number shows; a Boolean true converts to -1 and so shows the sheet.
    bool hide = value.lVal == 0 || value.lVal == 2;
    // Hiding a sheet that is already hidden passes, as it does not lower the visible count.
    if (hide && !sheet.hidden && visible <= 1)
      return ExcelError("A workbook must contain at least one visible worksheet.");
    sheet.hidden = hide;
  } else if (call.member == "Range") {
    std::string first = Utf8(args.empty() ? nullptr : args[0]);
    std::string second = args.size() > 1 && !IsOmitted(args[1]) ? Utf8(args[1]) : "";
    // Accepts both Range("B3", "D5") and Range("B3:D5"). The second part has to be cut out before
    // `first` is shortened.
    if (second.empty() && first.find(':') != std::string::npos) {
      second = first.substr(first.find(':') + 1);
      first = first.substr(0, first.find(':'));
    }
    RangeRef range;
    range.sheet = id;
    if (!ParseCell(first, range.row1, range.column1) ||
        !ParseCell(second.empty() ? first : second, range.row2, range.column2))
      return ExcelError("Method 'Range' of object '_Worksheet' failed");
    // Puts the upper left corner first, so that the unsigned sizes computed in Range cannot wrap.
    // "D1:B3" is stored as B1:D3.
    if (range.row2 < range.row1) std::swap(range.row1, range.row2);
    if (range.column2 < range.column1) std::swap(range.column1, range.column2);
    if (result && result->vt == VT_DISPATCH) m_rangeOf[result->pdispVal] = range;
  }
  return std::nullopt;
}

std::optional<Failure> ExcelRecordingModel::Range(const RangeRef& range, const RecordedCall& call,
                                                  const std::vector<const VARIANT*>& args, VARIANT* result) {
  Sheet& sheet = m_sheets[range.sheet];
  unsigned long rows = range.row2 - range.row1 + 1, columns = range.column2 - range.column1 + 1;
  if (call.member == "Rows" || call.member == "Columns") {
    // The part keeps the full rectangle and only changes what Count reports: for A1:B5, Rows
    // counts 5, Columns 2 and the range itself 10.
    RangeRef part = range;
    part.countOf = call.member == "Rows" ? 1 : 2;
    if (result && result->vt == VT_DISPATCH) m_rangeOf[result->pdispVal] = part;
  } else if (call.member == "Count") {
    unsigned long count = range.countOf == 1 ? rows : range.countOf == 2 ? columns : rows * columns;
    COleVariant answer(static_cast<long>(count), VT_I4);
    Answer(result, answer);
  } else if (call.member == "Value2" && call.kind == DISPATCH_PROPERTYGET) {
    // A read answers with the upper left cell only; if that was never written, the result stays as
    // the server left it.
    auto cell = sheet.cells.find({range.row1, range.column1});
    if (cell != sheet.cells.end()) Answer(result, cell->second);
  } else if (call.member == "Value2") {
    const VARIANT* value = args.empty() ? nullptr : args.back();
    if (!value) return ExcelError("Value2 needs a value");
    if (value->vt & VT_ARRAY) {
      COleSafeArray array(*value);
      if (array.GetDim() != 2) return ExcelError("Type mismatch");
      long low[2], high[2];
      for (DWORD d = 0; d < 2; ++d) {
        // Dimensions are numbered from 1, rows first. The array's own lower bounds are read, so
        // arrays based at 0 and at 1 both start in the range's upper left cell.
        array.GetLBound(d + 1, &low[d]);
        array.GetUBound(d + 1, &high[d]);
      }
      VARTYPE type = static_cast<VARTYPE>(value->vt & ~VT_ARRAY);
      // Writes only where range and array overlap: a 2 by 2 array put into a 3 by 3 range leaves
      // the other five cells as they were.
      for (unsigned long r = 0; r < rows && low[0] + static_cast<long>(r) <= high[0]; ++r)
        for (unsigned long c = 0; c < columns && low[1] + static_cast<long>(c) <= high[1]; ++c) {
          long at[2] = {low[0] + static_cast<long>(r), low[1] + static_cast<long>(c)};
          COleVariant element;
          if (type == VT_BSTR) {
            // GetElement hands over a string of its own for a BSTR array. `text` holds it while
            // `element` takes a copy, and is then cleared to free it.
            VARIANT text;
            VariantInit(&text);
            text.vt = VT_BSTR;
            array.GetElement(at, &text.bstrVal);
            element = text;
            VariantClear(&text);
          } else if (type == VT_R8) {
            double number = 0;
            array.GetElement(at, &number);
            element = COleVariant(number);
          } else {
            array.GetElement(at, static_cast<VARIANT*>(&element));
          }
          sheet.cells[{range.row1 + r, range.column1 + c}] = element;
        }
    } else {
      // One operand is widened before multiplying, so the product cannot wrap where unsigned long
      // has 32 bits.
      if (static_cast<unsigned long long>(rows) * columns > kMaxFilledCells) return ExcelError("Range too large");
      for (unsigned long r = 0; r < rows; ++r)
        for (unsigned long c = 0; c < columns; ++c) sheet.cells[{range.row1 + r, range.column1 + c}] = *value;
    }
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Queries of the tests.

const ExcelRecordingModel::Book* ExcelRecordingModel::ShownBook(const std::string& name) const {
  // An empty name means the last book added or opened. A given name must match in case, the newest
  // match wins, and closed books are found too. Before any book exists the id stays 0 and the
  // result is null.
  int id = name.empty() ? m_lastBook : 0;
  for (const auto& [key, book] : m_books)
    if (!name.empty() && book.name == name) id = key;
  auto found = m_books.find(id);
  return found == m_books.end() ? nullptr : &found->second;
}

std::vector<std::string> ExcelRecordingModel::SheetNames(const std::string& bookName) const {
  std::vector<std::string> names;
  if (const Book* book = ShownBook(bookName))
    for (int id : book->order) names.push_back(m_sheets.at(id).name);
  return names;
}

std::string ExcelRecordingModel::ActiveSheet(const std::string& bookName) const {
  const Book* book = ShownBook(bookName);
  return book && book->active ? m_sheets.at(book->active).name : std::string();
}

bool ExcelRecordingModel::IsHidden(const std::string& sheet, const std::string& bookName) const {
  const Book* book = ShownBook(bookName);
  int id = book ? FindSheet(*book, sheet) : 0;
  return id && m_sheets.at(id).hidden;
}

std::vector<std::string> ExcelRecordingModel::BookNames() const {
  std::vector<std::string> names;
  for (const auto& [id, book] : m_books)
    if (book.open) names.push_back(book.name);
  return names;
}

COleVariant ExcelRecordingModel::Cell(const std::string& sheetName, const std::string& cell,
                                      const std::string& bookName) const {
  const Book* book = ShownBook(bookName);
  int id = book ? FindSheet(*book, sheetName) : 0;
  unsigned long row = 0, column = 0;
  // An unknown book, an unknown sheet, a malformed address and an unwritten cell all give the same
  // empty variant.
  if (!id || !ParseCell(cell, row, column)) return COleVariant();
  const auto& cells = m_sheets.at(id).cells;
  auto found = cells.find({row, column});
  return found == cells.end() ? COleVariant() : found->second;
}

std::string ExcelRecordingModel::CellText(const std::string& sheet, const std::string& cell,
                                          const std::string& book) const {
  COleVariant value = Cell(sheet, cell, book);
  if (value.vt == VT_BSTR) return Utf8(&value);
  if (value.vt == VT_R8) {
    char text[64];
    // %g keeps six significant digits: 0.5 reads "0.5", but 1234567 reads "1.23457e+06". Types
    // other than text and double end in the empty string below.
    std::snprintf(text, sizeof text, "%g", value.dblVal);
    return text;
  }
  return {};
}

}  // namespace rpt::test
