#include "excel/ms_work_rec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/exceptions.h"
#include "platform/file.h"

namespace {

constexpr UINT kHistoryBuckets = 3001;
constexpr UINT kBookBuckets = 53;
constexpr UINT kSheetBuckets = 11;
constexpr UINT kRowBuckets = 53;
constexpr UINT kCellBuckets = 101;

// Generated book names run from "Book1" to this number.
constexpr int kLastGeneratedBook = 99;
// Numbered alternatives tried when the text file's own name stays taken.
constexpr int kLastNumberedName = 100;

constexpr ULONGLONG kLastKey = UINT_MAX;

using SheetMap = CMap<UINT, UINT, D_MS_WORK_REC_SHEET*, D_MS_WORK_REC_SHEET*&>;

void SortAscending(CUIntArray& keys) {
  if (keys.GetSize() > 1) std::sort(keys.GetData(), keys.GetData() + keys.GetSize());
}

// The keys of `map` in the order of its position walk.
template <class K, class AK, class V, class AV>
void CollectKeys(const CMap<K, AK, V, AV>& map, CUIntArray& keys) {
  keys.RemoveAll();
  map.ForEachInOrder([&keys](const K& key, const V&) { keys.Add(key); });
}

template <class K, class AK, class V, class AV>
CUIntArray SortedKeys(const CMap<K, AK, V, AV>& map) {
  CUIntArray keys;
  map.ForEachUnordered([&keys](const K& key, const V&) { keys.Add(key); });
  SortAscending(keys);
  return keys;
}

// The entries of `map` ascending by key, each as its key and a pointer to
// its value, so neither a copy of a text nor a second look-up is needed.
template <class K, class AK, class V, class AV>
void SortedEntries(const CMap<K, AK, V, AV>& map, std::vector<std::pair<K, const V*>>& entries) {
  entries.clear();
  entries.reserve(static_cast<size_t>(map.GetCount()));
  map.ForEachUnordered([&entries](const K& key, const V& value) { entries.emplace_back(key, &value); });
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Deletes every value of a map of owned pointers (the map itself is left
// for its caller to empty).
template <class K, class AK, class V, class AV>
void DeleteValues(const CMap<K, AK, V, AV>& map) {
  map.ForEachUnordered([](const K&, V const& value) { delete value; });
}

template <class K, class AK, class V, class AV>
bool HasKey(const CMap<K, AK, V, AV>& map, UINT key) {
  V ignored;
  return map.Lookup(key, ignored) != FALSE;
}

// A closed range of row or column numbers; empty when first > last.  Kept
// in 64 bits so the ranges at the top of the key space cannot wrap.
struct KeySpan {
  ULONGLONG first;
  ULONGLONG last;
  bool Contains(ULONGLONG key) const { return key >= first && key <= last; }
  bool IsEverything() const { return first == 0 && last == kLastKey; }
};

// The keys of `map` inside `span`, ascending.
template <class K, class AK, class V, class AV>
CUIntArray KeysIn(const CMap<K, AK, V, AV>& map, const KeySpan& span) {
  CUIntArray all = SortedKeys(map);
  CUIntArray inside;
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (span.Contains(all[i])) inside.Add(all[i]);
  return inside;
}

D_MS_WORK_REC_UNIT* FindRow(D_MS_WORK_REC_SHEET& sheet, UINT row) {
  D_MS_WORK_REC_UNIT* unit = nullptr;
  return sheet.mapRows.Lookup(row, unit) ? unit : nullptr;
}

D_MS_WORK_REC_UNIT& RowAt(D_MS_WORK_REC_SHEET& sheet, UINT row) {
  D_MS_WORK_REC_UNIT*& unit = sheet.mapRows[row];
  if (!unit) unit = new D_MS_WORK_REC_UNIT;
  return *unit;
}

void FreeRow(D_MS_WORK_REC_SHEET& sheet, UINT row) {
  delete FindRow(sheet, row);
  sheet.mapRows.RemoveKey(row);
}

// Stores `unit` as row `row`, replacing (and freeing) a row already there.
void PutRow(D_MS_WORK_REC_SHEET& sheet, UINT row, D_MS_WORK_REC_UNIT* unit) {
  D_MS_WORK_REC_UNIT*& slot = sheet.mapRows[row];
  if (slot != unit) delete slot;
  slot = unit;
}

// Takes the text of `column` out of `from` and stores it in `to` under
// `target`, replacing what is there.
void MoveCell(D_MS_WORK_REC_UNIT& from, UINT column, D_MS_WORK_REC_UNIT& to, UINT target) {
  CString text;
  from.mapCells.Lookup(column, text);
  from.mapCells.RemoveKey(column);
  to.mapCells.SetAt(target, text);
}

void RemoveEmptyRows(D_MS_WORK_REC_SHEET& sheet) {
  CUIntArray rows = SortedKeys(sheet.mapRows);
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
    D_MS_WORK_REC_UNIT* unit = FindRow(sheet, rows[i]);
    if (!unit || unit->mapCells.IsEmpty()) FreeRow(sheet, rows[i]);
  }
}

// Removes the cells of the rows in `rows` whose columns are in `columns`.
void RemoveCells(D_MS_WORK_REC_SHEET& sheet, const KeySpan& rows, const KeySpan& columns) {
  CUIntArray rowKeys = KeysIn(sheet.mapRows, rows);
  for (INT_PTR i = 0; i < rowKeys.GetSize(); ++i) {
    if (columns.IsEverything()) {
      FreeRow(sheet, rowKeys[i]);
      continue;
    }
    D_MS_WORK_REC_UNIT& unit = *FindRow(sheet, rowKeys[i]);
    CUIntArray columnKeys = KeysIn(unit.mapCells, columns);
    for (INT_PTR j = 0; j < columnKeys.GetSize(); ++j) unit.mapCells.RemoveKey(columnKeys[j]);
  }
}

ULONGLONG Moved(UINT key, LONGLONG delta) { return static_cast<ULONGLONG>(static_cast<LONGLONG>(key) + delta); }

// Moves the cells of `columns` within each row of `rows` by `delta` columns.
// Towards lower numbers the cells go in ascending order, towards higher ones
// in descending order, so a moved text never lands on one still to move.
// Nothing moves when a cell would leave the key space.
void ShiftColumns(D_MS_WORK_REC_SHEET& sheet, const KeySpan& rows, const KeySpan& columns, LONGLONG delta) {
  CUIntArray rowKeys = KeysIn(sheet.mapRows, rows);
  for (INT_PTR i = 0; i < rowKeys.GetSize(); ++i) {
    CUIntArray columnKeys = KeysIn(FindRow(sheet, rowKeys[i])->mapCells, columns);
    if (!columnKeys.IsEmpty() && Moved(columnKeys[columnKeys.GetUpperBound()], delta) > kLastKey) return;
  }
  for (INT_PTR i = 0; i < rowKeys.GetSize(); ++i) {
    D_MS_WORK_REC_UNIT& unit = *FindRow(sheet, rowKeys[i]);
    CUIntArray columnKeys = KeysIn(unit.mapCells, columns);
    INT_PTR count = columnKeys.GetSize();
    for (INT_PTR j = 0; j < count; ++j) {
      UINT column = columnKeys[delta < 0 ? j : count - 1 - j];
      MoveCell(unit, column, unit, static_cast<UINT>(Moved(column, delta)));
    }
  }
}

// Moves the cells of `columns` of each row in `rows` by `delta` rows, whole
// row records when every column goes; ordered as ShiftColumns.
void ShiftRows(D_MS_WORK_REC_SHEET& sheet, const KeySpan& rows, const KeySpan& columns, LONGLONG delta) {
  CUIntArray rowKeys = KeysIn(sheet.mapRows, rows);
  for (INT_PTR i = 0; i < rowKeys.GetSize(); ++i) {
    bool moves = columns.IsEverything() || !KeysIn(FindRow(sheet, rowKeys[i])->mapCells, columns).IsEmpty();
    if (moves && Moved(rowKeys[i], delta) > kLastKey) return;
  }
  INT_PTR count = rowKeys.GetSize();
  for (INT_PTR i = 0; i < count; ++i) {
    UINT row = rowKeys[delta < 0 ? i : count - 1 - i];
    UINT target = static_cast<UINT>(Moved(row, delta));
    D_MS_WORK_REC_UNIT* unit = FindRow(sheet, row);
    if (columns.IsEverything()) {
      sheet.mapRows.RemoveKey(row);
      PutRow(sheet, target, unit);
      continue;
    }
    CUIntArray columnKeys = KeysIn(unit->mapCells, columns);
    for (INT_PTR j = 0; j < columnKeys.GetSize(); ++j) MoveCell(*unit, columnKeys[j], RowAt(sheet, target), columnKeys[j]);
  }
}

// Which rows or columns a step of DeletCell or InsertCell takes, relative to
// the rectangle's range lo..hi on that axis.
enum class Part { kNone, kInside, kEverything, kBeyond, kFromStart };

KeySpan SpanOf(Part part, ULONGLONG lo, ULONGLONG hi) {
  switch (part) {
    case Part::kInside: return {lo, hi};
    case Part::kEverything: return {0, kLastKey};
    case Part::kBeyond: return {hi + 1, kLastKey};
    case Part::kFromStart: return {lo, kLastKey};
    case Part::kNone: break;
  }
  return {1, 0};
}

// One shift code: what is removed (deleting only), and which cells move by
// the rectangle's width (sideways) or height (vertically).
struct ShiftRule {
  Part removeRows;
  Part removeColumns;
  bool vertical;
  Part moveRows;
  Part moveColumns;
};

// Shift codes 1 to 4: cells sideways, cells vertically, whole rows, whole
// columns.
constexpr ShiftRule kDeleteRules[] = {
    {Part::kInside, Part::kInside, false, Part::kInside, Part::kBeyond},
    {Part::kInside, Part::kInside, true, Part::kBeyond, Part::kInside},
    {Part::kInside, Part::kEverything, true, Part::kBeyond, Part::kEverything},
    {Part::kEverything, Part::kInside, false, Part::kEverything, Part::kBeyond},
};
constexpr ShiftRule kInsertRules[] = {
    {Part::kNone, Part::kNone, false, Part::kInside, Part::kFromStart},
    {Part::kNone, Part::kNone, true, Part::kFromStart, Part::kInside},
    {Part::kNone, Part::kNone, true, Part::kFromStart, Part::kEverything},
    {Part::kNone, Part::kNone, false, Part::kEverything, Part::kFromStart},
};

// Sheet keys are positions: moves the sheets with keys in first..last by
// `delta` (+1 or -1) in an order that never lands on a sheet still to move;
// the book's current sheet follows its sheet.
void ShiftSheetKeys(D_MS_WORK_REC_BOOK& book, ULONGLONG first, ULONGLONG last, int delta) {
  CUIntArray keys = KeysIn(book.mapSheets, KeySpan{first, last});
  INT_PTR count = keys.GetSize();
  for (INT_PTR i = 0; i < count; ++i) {
    UINT key = keys[delta < 0 ? i : count - 1 - i];
    UINT target = static_cast<UINT>(static_cast<LONGLONG>(key) + delta);
    D_MS_WORK_REC_SHEET* sheet = nullptr;
    book.mapSheets.Lookup(key, sheet);
    book.mapSheets.RemoveKey(key);
    book.mapSheets.SetAt(target, sheet);
    if (book.nCurrentSheet == key) book.nCurrentSheet = target;
  }
}

UINT HighestKey(const SheetMap& sheets) {
  CUIntArray keys = SortedKeys(sheets);
  return keys.IsEmpty() ? 0 : keys[keys.GetUpperBound()];
}

D_MS_WORK_REC_SHEET* CopyOfRows(const D_MS_WORK_REC_SHEET& source) {
  auto* copy = new D_MS_WORK_REC_SHEET;
  POSITION rowPosition = source.mapRows.GetStartPosition();
  while (rowPosition) {
    UINT row;
    D_MS_WORK_REC_UNIT* unit;
    source.mapRows.GetNextAssoc(rowPosition, row, unit);
    D_MS_WORK_REC_UNIT& target = RowAt(*copy, row);
    POSITION cellPosition = unit->mapCells.GetStartPosition();
    while (cellPosition) {
      UINT column;
      CString text;
      unit->mapCells.GetNextAssoc(cellPosition, column, text);
      target.mapCells.SetAt(column, text);
    }
  }
  return copy;
}

// ----- the text file -----

// The file name without the extension of its last component; "Temp" for
// an empty path.
CString TextFileBase(const CString& path) {
  if (path.IsEmpty()) return "Temp";
  int dot = path.ReverseFind('.');
  return dot > rpt::FindLastPathSeparator(path) ? path.Left(dot) : path;
}

bool NameExists(const CString& name) {
  struct stat status {};
  return ::lstat(rpt::ToOsPath(name).c_str(), &status) == 0;
}

// Deletes a file of that name; false when something stays there (a folder,
// or a file that cannot be deleted).
bool MakeRoom(const CString& name) {
  ::unlink(rpt::ToOsPath(name).c_str());
  return !NameExists(name);
}

// The name to write: base.txt, or the first of base_1.txt .. base_100.txt
// that is free; false when none is.
bool ChooseTextFileName(const CString& path, CString& name) {
  CString base = TextFileBase(path);
  name = base + ".txt";
  for (int number = 1; !MakeRoom(name); ++number) {
    if (number > kLastNumberedName) return false;
    name.Format("%s_%d.txt", base, number);
  }
  return true;
}

// Collects the text in a fixed buffer that goes to the (text-mode) file
// whenever it is full.  The buffer is on the heap, so that a host thread
// with a small stack can write a record too.
class TextFileLines {
 public:
  explicit TextFileLines(CStdioFile& file) : m_file(file), m_buffer(new char[kChunk]) {}

  void Append(const char* text, size_t length) {
    if (length > kChunk - m_used) {
      Flush();
      if (length > kChunk) {
        m_file.Write(text, static_cast<UINT>(length));
        return;
      }
    }
    std::memcpy(m_buffer.get() + m_used, text, length);
    m_used += length;
  }
  void Append(const CString& text) { Append(text.GetString(), static_cast<size_t>(text.GetLength())); }
  void Append(const char* text) { Append(text, std::char_traits<char>::length(text)); }
  // Line feeds inside a text are written as the two characters \ and n.
  void AppendEscaped(const CString& text) {
    const std::string_view view = text.View();
    size_t start = 0;
    for (size_t at = view.find('\n'); at != std::string_view::npos; at = view.find('\n', start)) {
      Append(view.data() + start, at - start);
      Append("\\n", 2);
      start = at + 1;
    }
    Append(view.data() + start, view.size() - start);
  }
  // Keys are written as signed numbers (as "%d" writes them), so a row or
  // column that came from a negative cell number reads as that number.
  void AppendNumber(const char* before, UINT number, const char* after) {
    Append(before);
    AppendSigned(number, 0);
    Append(after);
  }
  // A line number: four wide below 10000 (as "%4d"), as long as it needs
  // from there.
  void AppendLineNumber(UINT number) {
    AppendSigned(number, number < 10000 ? 4 : 0);
    Append(">  ", 3);
  }
  void Flush() {
    if (m_used == 0) return;
    m_file.Write(m_buffer.get(), static_cast<UINT>(m_used));
    m_used = 0;
  }

 private:
  // `number` as a signed decimal, right-aligned in `width` with blanks.
  void AppendSigned(UINT number, int width) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(number)).ptr;
    const int length = static_cast<int>(end - digits);
    for (int pad = width - length; pad > 0; --pad) Append(" ", 1);
    Append(digits, static_cast<size_t>(length));
  }

  static constexpr size_t kChunk = 64 * 1024;
  CStdioFile& m_file;
  size_t m_used = 0;
  std::unique_ptr<char[]> m_buffer;
};

}  // namespace

// ----- records -----

D_MS_WORK_REC_UNIT::D_MS_WORK_REC_UNIT() { mapCells.InitHashTable(kCellBuckets); }

D_MS_WORK_REC_UNIT::~D_MS_WORK_REC_UNIT() = default;

D_MS_WORK_REC_SHEET::D_MS_WORK_REC_SHEET() { mapRows.InitHashTable(kRowBuckets); }

D_MS_WORK_REC_SHEET::~D_MS_WORK_REC_SHEET() {
  DeleteValues(mapRows);
  mapRows.RemoveAll();
}

D_MS_WORK_REC_BOOK::D_MS_WORK_REC_BOOK() : nCurrentSheet(0) { mapSheets.InitHashTable(kSheetBuckets); }

D_MS_WORK_REC_BOOK::~D_MS_WORK_REC_BOOK() {
  DeleteValues(mapSheets);
  mapSheets.RemoveAll();
}

// ----- the record -----

CMSWorkRec::CMSWorkRec()
    : m_nMode(0), m_nLineNumbers(1), m_nColumnNumbers(1), m_nHistoryCount(0), m_nBookCount(0), m_nCurrentBook(0) {}

CMSWorkRec::~CMSWorkRec() {
  m_mapHistory.RemoveAll();
  DestroySheetMap();
}

void CMSWorkRec::Initialize(int mode, int lineNumbers, int columnNumbers) {
  m_nLineNumbers = lineNumbers;
  m_nColumnNumbers = columnNumbers;
  m_nHistoryCount = 0;
  m_nCurrentBook = 0;
  if (mode != 1 && mode != 2) {
    m_nMode = 0;
    return;
  }
  m_nMode = mode;
  // A record turned on again starts empty.
  DestroySheetMap();
  m_nBookCount = 0;
  if (mode == 1) {
    m_mapHistory.RemoveAll();
    m_mapHistory.InitHashTable(kHistoryBuckets);
  }
  m_mapBooks.InitHashTable(kBookBuckets);
}

void CMSWorkRec::Add_WorkHistory(CString line) {
  if (m_nMode != 1) return;
  ++m_nHistoryCount;
  m_mapHistory.SetAt(static_cast<UINT>(m_nHistoryCount), line);
}

int CMSWorkRec::Add_Book(CString name, int makeCurrent) {
  if (!IsRecording()) return 0;
  for (int number = 1; name.IsEmpty(); ++number) {
    CString candidate;
    candidate.Format("Book%d", number);
    if (!Find_BookID(candidate) || number == kLastGeneratedBook) name = candidate;
  }
  UINT key = Find_BookID(name);
  if (!key) {
    auto* book = new D_MS_WORK_REC_BOOK;
    book->strName = name;
    key = static_cast<UINT>(++m_nBookCount);
    m_mapBooks.SetAt(key, book);
  }
  if (makeCurrent) m_nCurrentBook = key;
  return static_cast<int>(key);
}

int CMSWorkRec::Add_Sheet(CString name, int makeCurrent, int first) {
  D_MS_WORK_REC_BOOK* book = IsRecording() ? CurrentBook() : nullptr;
  if (!book) return 0;
  UINT key = Find_SheetID(name);
  if (!key) {
    auto* sheet = new D_MS_WORK_REC_SHEET;
    sheet->strName = name;
    if (first) {
      UINT free = 1;
      while (HasKey(book->mapSheets, free)) ++free;
      ShiftSheetKeys(*book, 1, free - 1, +1);
      key = 1;
    } else {
      key = HighestKey(book->mapSheets) + 1;
    }
    book->mapSheets.SetAt(key, sheet);
  }
  if (makeCurrent) book->nCurrentSheet = key;
  return static_cast<int>(key);
}

void CMSWorkRec::Add_SheetItem(UINT row, UINT column, int value) {
  if (m_nMode != 2) return;
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Add_SheetItem(row, column, CString(digits, static_cast<int>(end - digits)));
}

void CMSWorkRec::Add_SheetItem(UINT row, UINT column, double value) {
  CString text;
  text.Format("%g", value);
  Add_SheetItem(row, column, text);
}

void CMSWorkRec::Add_SheetItem(UINT row, UINT column, CString text) {
  if (m_nMode != 2) return;
  D_MS_WORK_REC_SHEET* sheet = CurrentSheet();
  if (!sheet) {
    if (!CurrentBook()) Add_Book("Book1", 1);
    if (!CurrentSheet()) Add_Sheet("Sheet1", 1, 1);
    sheet = CurrentSheet();
    if (!sheet) return;
  }
  // A cell written twice keeps both texts.
  CString& cell = RowAt(*sheet, row).mapCells[column];
  if (cell.IsEmpty()) {
    cell = std::move(text);
  } else {
    cell += " // ";
    cell += text;
  }
}

int CMSWorkRec::GetValue(UINT row, UINT column, CString& text) {
  D_MS_WORK_REC_SHEET* sheet = m_nMode == 2 ? CurrentSheet() : nullptr;
  D_MS_WORK_REC_UNIT* unit = sheet ? FindRow(*sheet, row) : nullptr;
  return unit && unit->mapCells.Lookup(column, text) ? 1 : 0;
}

void CMSWorkRec::Set_Book(CString name) {
  if (IsRecording()) Add_Book(name, 1);
}

void CMSWorkRec::Set_Sheet(CString name) {
  D_MS_WORK_REC_BOOK* book = IsRecording() ? CurrentBook() : nullptr;
  if (!book) return;
  UINT key = Find_SheetID(name);
  if (key)
    book->nCurrentSheet = key;
  else
    Add_Sheet(name, 1, 0);
}

CString CMSWorkRec::GetBookName() {
  D_MS_WORK_REC_BOOK* book = IsRecording() ? CurrentBook() : nullptr;
  return book ? book->strName : CString();
}

CString CMSWorkRec::GetSheetName() {
  D_MS_WORK_REC_SHEET* sheet = IsRecording() ? CurrentSheet() : nullptr;
  return sheet ? sheet->strName : CString();
}

void CMSWorkRec::GetSheetsName(CStringArray& names) {
  names.RemoveAll();
  D_MS_WORK_REC_BOOK* book = IsRecording() ? CurrentBook() : nullptr;
  if (!book) return;
  CUIntArray keys = SortedKeys(book->mapSheets);
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
    D_MS_WORK_REC_SHEET* sheet = nullptr;
    book->mapSheets.Lookup(keys[i], sheet);
    names.Add(sheet->strName);
  }
}

int CMSWorkRec::GetWorkSheetCount() {
  D_MS_WORK_REC_BOOK* book = IsRecording() ? CurrentBook() : nullptr;
  return book ? static_cast<int>(book->mapSheets.GetCount()) : 0;
}

int CMSWorkRec::IsExistSheetName(CString name) { return IsRecording() && Find_SheetID(name) ? 1 : 0; }

void CMSWorkRec::SetSheetName(CString oldName, CString newName) {
  D_MS_WORK_REC_BOOK* book = IsRecording() ? CurrentBook() : nullptr;
  UINT key = book ? Find_SheetID(oldName) : 0;
  D_MS_WORK_REC_SHEET* sheet = nullptr;
  if (key && book->mapSheets.Lookup(key, sheet)) sheet->strName = newName;
}

void CMSWorkRec::Del_Sheet(CString name) {
  D_MS_WORK_REC_BOOK* book = IsRecording() ? CurrentBook() : nullptr;
  UINT key = book ? Find_SheetID(name) : 0;
  if (!key) return;
  if (book->nCurrentSheet == key) {
    // The next sheet takes over, or the previous one for the last sheet.
    CUIntArray keys = SortedKeys(book->mapSheets);
    INT_PTR at = std::find(keys.GetData(), keys.GetData() + keys.GetSize(), key) - keys.GetData();
    book->nCurrentSheet = at + 1 < keys.GetSize() ? keys[at + 1] : at > 0 ? keys[at - 1] : 0;
  }
  D_MS_WORK_REC_SHEET* sheet = nullptr;
  book->mapSheets.Lookup(key, sheet);
  delete sheet;
  book->mapSheets.RemoveKey(key);
}

void CMSWorkRec::MoveSheet(CString anchor, CString moving) {
  D_MS_WORK_REC_BOOK* book = IsRecording() ? CurrentBook() : nullptr;
  if (!book) return;
  UINT anchorKey = Find_SheetID(anchor);
  UINT movingKey = Find_SheetID(moving);
  if (!anchorKey || !movingKey || anchorKey == movingKey) return;
  D_MS_WORK_REC_SHEET* sheet = nullptr;
  book->mapSheets.Lookup(movingKey, sheet);
  book->mapSheets.RemoveKey(movingKey);
  bool wasCurrent = book->nCurrentSheet == movingKey;
  UINT target;
  if (anchorKey < movingKey) {
    ShiftSheetKeys(*book, ULONGLONG{anchorKey} + 1, movingKey - 1, +1);
    target = anchorKey + 1;
  } else {
    ShiftSheetKeys(*book, ULONGLONG{movingKey} + 1, anchorKey, -1);
    target = anchorKey;
  }
  book->mapSheets.SetAt(target, sheet);
  if (wasCurrent) book->nCurrentSheet = target;
}

void CMSWorkRec::CopySheet(CString anchor, CString source) {
  D_MS_WORK_REC_BOOK* book = IsRecording() ? CurrentBook() : nullptr;
  if (!book) return;
  UINT anchorKey = Find_SheetID(anchor);
  UINT sourceKey = Find_SheetID(source);
  if (!anchorKey || !sourceKey) return;
  D_MS_WORK_REC_SHEET* original = nullptr;
  book->mapSheets.Lookup(sourceKey, original);
  D_MS_WORK_REC_SHEET* copy = CopyOfRows(*original);
  ShiftSheetKeys(*book, ULONGLONG{anchorKey} + 1, kLastKey, +1);
  book->mapSheets.SetAt(anchorKey + 1, copy);
}

void CMSWorkRec::Clear(UINT row1, UINT column1, UINT row2, UINT column2) {
  D_MS_WORK_REC_SHEET* sheet = m_nMode == 2 ? CurrentSheet() : nullptr;
  if (!sheet) return;
  RemoveCells(*sheet, KeySpan{std::min(row1, row2), std::max(row1, row2)},
              KeySpan{std::min(column1, column2), std::max(column1, column2)});
  RemoveEmptyRows(*sheet);
}

void CMSWorkRec::DeletCell(UINT row1, UINT column1, UINT row2, UINT column2, short shift) {
  ShiftCells(row1, column1, row2, column2, shift, true);
}

void CMSWorkRec::InsertCell(UINT row1, UINT column1, UINT row2, UINT column2, short shift) {
  ShiftCells(row1, column1, row2, column2, shift, false);
}

void CMSWorkRec::ShiftCells(UINT row1, UINT column1, UINT row2, UINT column2, short shift, bool deleting) {
  D_MS_WORK_REC_SHEET* sheet = m_nMode == 2 ? CurrentSheet() : nullptr;
  if (!sheet) return;
  ULONGLONG r1 = std::min(row1, row2), r2 = std::max(row1, row2);
  ULONGLONG c1 = std::min(column1, column2), c2 = std::max(column1, column2);
  if (shift >= 1 && shift <= 4) {
    const ShiftRule& rule = (deleting ? kDeleteRules : kInsertRules)[shift - 1];
    if (rule.removeRows != Part::kNone)
      RemoveCells(*sheet, SpanOf(rule.removeRows, r1, r2), SpanOf(rule.removeColumns, c1, c2));
    KeySpan rows = SpanOf(rule.moveRows, r1, r2);
    KeySpan columns = SpanOf(rule.moveColumns, c1, c2);
    LONGLONG size = static_cast<LONGLONG>(rule.vertical ? r2 - r1 + 1 : c2 - c1 + 1);
    LONGLONG delta = deleting ? -size : size;
    if (rule.vertical)
      ShiftRows(*sheet, rows, columns, delta);
    else
      ShiftColumns(*sheet, rows, columns, delta);
  }
  RemoveEmptyRows(*sheet);
}

int CMSWorkRec::TextOutA(CString& path, CString /*book*/) {
  if (!HasTextToWrite()) return 0;
  CString name;
  if (!ChooseTextFileName(path, name)) return 0;
  CStdioFile file;
  if (!file.Open(name, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) return 0;
  try {
    if (m_nMode == 1)
      WriteHistory(file);
    else
      WriteCellTexts(file);
    file.Close();
  } catch (CException* error) {
    // A file written part-way is not left behind as if it were complete.
    error->Delete();
    file.Abort();
    ::unlink(rpt::ToOsPath(name).c_str());
    return 0;
  }
  path = name;
  return 1;
}

int CMSWorkRec::GetType() { return m_nMode; }

int CMSWorkRec::GetCount() { return m_nHistoryCount; }

UINT CMSWorkRec::Find_BookID(CString name) {
  // The lowest key wins should two records share a name.
  UINT found = 0;
  POSITION position = m_mapBooks.GetStartPosition();
  while (position) {
    UINT key;
    D_MS_WORK_REC_BOOK* book;
    m_mapBooks.GetNextAssoc(position, key, book);
    if (book->strName == name && (!found || key < found)) found = key;
  }
  return found;
}

UINT CMSWorkRec::Find_SheetID(CString name) {
  D_MS_WORK_REC_BOOK* book = CurrentBook();
  if (!book) return 0;
  UINT found = 0;
  POSITION position = book->mapSheets.GetStartPosition();
  while (position) {
    UINT key;
    D_MS_WORK_REC_SHEET* sheet;
    book->mapSheets.GetNextAssoc(position, key, sheet);
    if (sheet->strName == name && (!found || key < found)) found = key;
  }
  return found;
}

void CMSWorkRec::GetSheetKeyList(CUIntArray& keys) {
  keys.RemoveAll();
  if (D_MS_WORK_REC_BOOK* book = CurrentBook()) CollectKeys(book->mapSheets, keys);
}

void CMSWorkRec::SortKeyList(CUIntArray& keys) { SortAscending(keys); }

void CMSWorkRec::DestroySheetMap() {
  DeleteValues(m_mapBooks);
  m_mapBooks.RemoveAll();
}

D_MS_WORK_REC_BOOK* CMSWorkRec::CurrentBook() {
  D_MS_WORK_REC_BOOK* book = nullptr;
  return m_nCurrentBook && m_mapBooks.Lookup(m_nCurrentBook, book) ? book : nullptr;
}

D_MS_WORK_REC_SHEET* CMSWorkRec::CurrentSheet() {
  D_MS_WORK_REC_BOOK* book = CurrentBook();
  D_MS_WORK_REC_SHEET* sheet = nullptr;
  return book && book->nCurrentSheet && book->mapSheets.Lookup(book->nCurrentSheet, sheet) ? sheet : nullptr;
}

bool CMSWorkRec::IsRecording() const { return m_nMode == 1 || m_nMode == 2; }

bool CMSWorkRec::HasTextToWrite() {
  if (m_nMode == 1) return !m_mapHistory.IsEmpty();
  if (m_nMode == 2) return !m_mapBooks.IsEmpty() && CurrentBook();
  return false;
}

void CMSWorkRec::WriteHistory(CStdioFile& file) {
  TextFileLines out(file);
  std::vector<std::pair<UINT, const CString*>> lines;
  SortedEntries(m_mapHistory, lines);
  for (const auto& [number, line] : lines) {
    if (m_nLineNumbers) out.AppendLineNumber(number);
    out.Append(*line);
    out.Append("\n", 1);
  }
  out.Flush();
}

void CMSWorkRec::WriteCellTexts(CStdioFile& file) {
  TextFileLines out(file);
  D_MS_WORK_REC_BOOK* book = CurrentBook();
  CUIntArray sheetKeys;
  // Declared once: every row reuses the room of the lists before it.
  std::vector<std::pair<UINT, D_MS_WORK_REC_UNIT* const*>> rows;
  std::vector<std::pair<UINT, const CString*>> cells;
  GetSheetKeyList(sheetKeys);
  SortKeyList(sheetKeys);
  for (INT_PTR s = 0; s < sheetKeys.GetSize(); ++s) {
    D_MS_WORK_REC_SHEET* sheet = nullptr;
    book->mapSheets.Lookup(sheetKeys[s], sheet);
    if (sheet->mapRows.IsEmpty()) continue;
    out.Append("* ");
    out.Append(sheet->strName);
    out.AppendNumber(" [Sheet:", sheetKeys[s], "] ");
    out.Append("**********************************************\n");
    SortedEntries(sheet->mapRows, rows);
    for (const auto& [row, unit] : rows) {
      if ((*unit)->mapCells.IsEmpty()) continue;
      if (m_nLineNumbers) out.AppendLineNumber(row);
      SortedEntries((*unit)->mapCells, cells);
      for (const auto& [column, text] : cells) {
        if (m_nColumnNumbers) out.AppendNumber("[", column, "] ");
        out.AppendEscaped(*text);
        out.Append(",  ", 3);
      }
      out.Append("\n", 1);
    }
  }
  out.Flush();
}
