// CMSWord: tables made at the insertion point, their merges, writing into
// their cells, and the selection moves that are the writer's cell cursor.
#include <algorithm>
#include <vector>

#include "writers/ms_word.h"
#include "writers/word_dispatch.h"
#include "writers/word_members.h"

using rpt::word::Args;
using rpt::word::Role;
namespace member = rpt::word::member;
namespace wd = rpt::word::constant;

namespace {

// The flags of Table.AutoFormat after Format: ApplyBorders, ApplyShading,
// ApplyFont, ApplyColor, ApplyHeadingRows, ApplyLastRow, ApplyFirstColumn,
// ApplyLastColumn, AutoFit.
struct AutoFormatFlags {
  short format;
  bool flags[9];
};
// Without a format only ApplyFont and AutoFit are on.
constexpr AutoFormatFlags kNoFormatFlags = {0, {false, false, true, false, false, false, false, false, true}};
constexpr AutoFormatFlags kElegantFlags = {36, {true, true, false, true, true, true, true, true, true}};
// Serves each format other than 0 and 36, and differs from the Elegant set only in leaving
// ApplyFirstColumn off. The -1 is never compared, and BuildTable sends Word the caller's style
// instead.
constexpr AutoFormatFlags kOtherFlags = {-1, {true, true, false, true, true, true, false, true, true}};

const AutoFormatFlags& FlagsOf(short format) {
  if (format == kNoFormatFlags.format) return kNoFormatFlags;
  if (format == kElegantFlags.format) return kElegantFlags;
  return kOtherFlags;
}

// The style codes of the Ex forms: 1 Word's Grid 1, 2 its Elegant format.
short FormatOfStyleCode(short code) { return code == 1 ? 16 : code == 2 ? 36 : 0; }

// Rows and columns count from 1, as in Word's Table.Cell, and both ends belong to the block.
struct Merge {
  int rowFrom, rowTo, colFrom, colTo;
};

}  // namespace

// ---- making a table ------------------------------------------------------------------

void CMSWord::MakeTable(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                        int* colFrom, int* colTo) {
  RunGuarded([&] {
    using namespace rpt::word;
    // Must come before BuildTable, which takes the selection's range as the place of the table; so
    // the table starts on a new page.
    Call(Connection(Role::kSelection), member::kSelInsertBreak, Args().Long(wd::kPageBreak).ByReference());
    COleDispatchDriver paragraphs;
    GetObject(Connection(Role::kActiveDocument), member::kDocParagraphs, paragraphs);
    COleDispatchDriver last;
    GetObject(paragraphs, member::kParagraphsLast, last);
    PutLong(last, member::kParagraphAlignment, wd::kCentre);
    BuildTable(rows, cols, widths, style);
    MergeList(merges, rowFrom, rowTo, colFrom, colTo);
    FinishTable();
  });
}

void CMSWord::MakeTableKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                          int* colFrom, int* colTo) {
  RunGuarded([&] {
    // The order matters: BuildTable sets the current table that the other two work on, and the
    // merges have to wait until the columns have their widths. Unlike MakeTable, this form puts in
    // no page break and leaves the paragraph alignment alone.
    BuildTable(rows, cols, widths, style);
    MergeList(merges, rowFrom, rowTo, colFrom, colTo);
    FinishTable();
  });
}

void CMSWord::MakeTableEx(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                          int* colFrom, int* colTo) {
  MakeTableFromStyleCode(false, rows, cols, widths, style, merges, rowFrom, rowTo, colFrom, colTo);
}

void CMSWord::MakeTableExKR(int rows, int cols, float* widths, short style, int merges, int* rowFrom, int* rowTo,
                            int* colFrom, int* colTo) {
  MakeTableFromStyleCode(true, rows, cols, widths, style, merges, rowFrom, rowTo, colFrom, colTo);
}

// The Ex forms leave out one-cell merges and map the style code, then call
// the writer's own (overridable) table maker with copies of the list.  A
// negative count is refused before anything reaches Word.
void CMSWord::MakeTableFromStyleCode(bool withoutBreak, int rows, int cols, float* widths, short style, int merges,
                                     int* rowFrom, int* rowTo, int* colFrom, int* colTo) {
  // Only the Ex forms throw here; in MakeTable and MakeTableKR a negative count merely means no
  // merges.
  if (merges < 0) AfxThrowInvalidArgException();
  std::vector<int> from, to, left, right;
  // If one of the four arrays is missing the list counts as empty, and the table is still made.
  const bool listGiven = rowFrom != nullptr && rowTo != nullptr && colFrom != nullptr && colTo != nullptr;
  for (int i = 0; listGiven && i < merges; ++i) {
    // A block with rows 2 to 2 and columns 3 to 3 is a single cell and has nothing to merge.
    if (rowFrom[i] == rowTo[i] && colFrom[i] == colTo[i]) continue;
    from.push_back(rowFrom[i]);
    to.push_back(rowTo[i]);
    left.push_back(colFrom[i]);
    right.push_back(colTo[i]);
  }
  const int kept = static_cast<int>(from.size());
  // MergeList sorts the arrays it is given, so the copies also keep the caller's order intact.
  // With nothing kept, it returns before it reads them.
  if (withoutBreak)
    MakeTableKR(rows, cols, widths, FormatOfStyleCode(style), kept, from.data(), to.data(), left.data(), right.data());
  else
    MakeTable(rows, cols, widths, FormatOfStyleCode(style), kept, from.data(), to.data(), left.data(), right.data());
}

void CMSWord::MakeMergeTable(int rows, int cols, float* widths, short style, CWordBase::enMergeType type, int n) {
  RunGuarded([&] {
    using namespace rpt::word;
    COleDispatchDriver columns;
    // The columns come back from BuildTable so that a column merge can pick its line without
    // asking the table again.
    BuildTable(rows, cols, widths, style, &columns);
    // In Word 97 the table is finished without the merge.
    if (!IsOffice97()) {
      COleDispatchDriver tableRows;
      GetObject(Connection(Role::kTable), member::kTableRows, tableRows);
      COleDispatchDriver line;
      if (type == CWordBase::enMergeRow)
        CallObject(tableRows, member::kItem, Args().Long(n), line);
      else if (type == CWordBase::enMergeColumn)
        CallObject(columns, member::kItem, Args().Long(n), line);
      COleDispatchDriver cells;
      GetObject(line, member::kRowCells, cells);
      Call(cells, member::kCellsMerge);
    }
    FinishTable();
  });
}

void CMSWord::MakeMergeTableEx(int rows, int cols, float* widths, short style, CWordBase::enMergeType type, int n) {
  // Style code 2, for example, reaches BuildTable as format 36.
  MakeMergeTable(rows, cols, widths, FormatOfStyleCode(style), type, n);
}

// A new table at the selection with the auto format, the column widths and
// vertically centred cells; it becomes the current table.  `columnsOut`
// receives the table's columns.
void CMSWord::BuildTable(int rows, int cols, float* widths, short style, COleDispatchDriver* columnsOut) {
  using namespace rpt::word;
  // Word puts the new table in place of this range, so selected text would be replaced.
  COleDispatchDriver range;
  GetObject(Connection(Role::kSelection), member::kSelRange, range);
  GetObject(Connection(Role::kActiveDocument), member::kDocTables, Connection(Role::kTables));
  COleDispatchDriver& table = Connection(Role::kTable);
  // Lets go of the former table first, so that the connection does not hold it while the new one
  // is made.
  table.ReleaseDispatch();
  Args add;
  add.Object(range).Long(rows).Long(cols);
  // Word 97 has the Add with three arguments; the later one takes two more, which are left to
  // Word's defaults.
  if (IsOffice97())
    CallObject(Connection(Role::kTables), member::kTablesAdd3, add, table);
  else
    CallObject(Connection(Role::kTables), member::kTablesAdd5, add.Omitted().Omitted(), table);

  const AutoFormatFlags& flags = FlagsOf(style);
  Args format;
  format.Short(style);
  // The order of the array is the order of Word's arguments, so an entry moved there changes its
  // meaning here.
  for (bool flag : flags.flags) format.Bool(flag);
  format.ByReference();
  Call(table, member::kTableAutoFormat, format);

  COleDispatchDriver columns;
  GetObject(table, member::kTableColumns, columns);
  // Word counts columns from 1 and the array from 0: three columns take widths[0] to widths[2], so
  // the array needs an entry for each column. A null array skips the loop, and with it the
  // vertical centring. Once cells are merged, Word may refuse access to single columns, so this
  // has to come before the merges.
  for (long c = 1; widths != nullptr && c <= cols; ++c) {
    COleDispatchDriver column;
    CallObject(columns, member::kItem, Args().Long(c), column);
    PutFloat(column, member::kColumnWidth, widths[c - 1]);
    COleDispatchDriver cells;
    GetObject(column, member::kColumnCells, cells);
    PutLong(cells, member::kCellsVerticalAlignment, wd::kCentre);
  }
  // Detaching hands over the reference itself; otherwise the local driver would release the
  // columns at the end of the function while the caller still used them.
  if (columnsOut != nullptr) columnsOut->AttachDispatch(columns.DetachDispatch());
}

// Merges the list's blocks, the rightmost and lowest first so that an
// earlier merge does not move the cells of a later one; the caller's arrays
// are left in that order.
void CMSWord::MergeList(int merges, int* rowFrom, int* rowTo, int* colFrom, int* colTo) {
  using namespace rpt::word;
  // A missing array is treated like an empty list, before anything is read.
  if (merges <= 0 || rowFrom == nullptr || rowTo == nullptr || colFrom == nullptr || colTo == nullptr) return;
  std::vector<Merge> list(merges);
  for (int i = 0; i < merges; ++i) list[i] = {rowFrom[i], rowTo[i], colFrom[i], colTo[i]};
  // The exchange sort that the merge order has always come from (it does
  // not keep the order of equal entries).
  for (int i = 0; i + 1 < merges; ++i)
    for (int j = i + 1; j < merges; ++j)
      if (list[i].colFrom < list[j].colFrom ||
          (list[i].colFrom == list[j].colFrom && list[i].rowFrom < list[j].rowFrom))
        std::swap(list[i], list[j]);
  // Blocks starting at row 2 column 1, row 2 column 3 and row 5 column 3 come back as row 5 column
  // 3, row 2 column 3, row 2 column 1.
  for (int i = 0; i < merges; ++i) {
    rowFrom[i] = list[i].rowFrom;
    rowTo[i] = list[i].rowTo;
    colFrom[i] = list[i].colFrom;
    colTo[i] = list[i].colTo;
  }
  COleDispatchDriver& selection = Connection(Role::kSelection);
  COleDispatchDriver& cell = Connection(Role::kCell);
  for (const Merge& merge : list) {
    CallObject(Connection(Role::kTable), member::kTableCell, Args().Long(merge.rowFrom).Long(merge.colFrom), cell);
    Call(cell, member::kCellSelect);
    // The selected cell already covers the first column, so only the difference is moved: columns
    // 2 to 4 extend by two. The rows below work alike.
    Call(selection, member::kSelMoveRight,
         Args().Long(wd::kCharacter).Long(static_cast<long>(merge.colTo) - merge.colFrom).Long(wd::kExtend).ByReference());
    Call(selection, member::kSelMoveDown,
         Args().Long(wd::kLine).Long(static_cast<long>(merge.rowTo) - merge.rowFrom).Long(wd::kExtend).ByReference());
    // Fetched only after both moves, since the collection has to cover the extended selection.
    COleDispatchDriver cells;
    GetObject(selection, member::kSelCells, cells);
    Call(cells, member::kCellsMerge);
    // The Cell connection is shared with the other cell methods, so it is emptied before the next
    // block.
    cell.ReleaseDispatch();
  }
}

// The insertion point into the first cell, and the table centred.
void CMSWord::FinishTable() {
  using namespace rpt::word;
  COleDispatchDriver& selection = Connection(Role::kSelection);
  COleDispatchDriver& cell = Connection(Role::kCell);
  CallObject(Connection(Role::kTable), member::kTableCell, Args().Long(1).Long(1), cell);
  Call(cell, member::kCellSelect);
  // The two moves do not extend, so they turn the selected cell into a mere insertion point.
  Call(selection, member::kSelMoveRight, Args().Long(wd::kCharacter).Long(1).Long(wd::kMove).ByReference());
  Call(selection, member::kSelMoveLeft, Args().Long(wd::kCharacter).Long(1).Long(wd::kMove).ByReference());
  cell.ReleaseDispatch();
  COleDispatchDriver rows;
  GetObject(Connection(Role::kTable), member::kTableRows, rows);
  // This places the table itself between the margins; it does not align the text in its cells.
  PutLong(rows, member::kRowsAlignment, wd::kCentre);
}

// ---- cells ------------------------------------------------------------------------------

void CMSWord::MergeCells(int rows, int cols) {
  RunGuarded([&] {
    using namespace rpt::word;
    // A single cell needs no merge, and a count below one leaves the selection untouched.
    if ((rows <= 1 && cols <= 1) || rows < 1 || cols < 1) return;
    COleDispatchDriver& selection = Connection(Role::kSelection);
    // Starts from the selection as it stands, without selecting a cell first as MergeList does.
    // Two rows by three columns move three to the right and one down; a count of one skips its
    // move.
    if (cols > 1) Call(selection, member::kSelMoveRight, Args().Long(wd::kCharacter).Long(cols).Long(wd::kExtend).ByReference());
    if (rows > 1) Call(selection, member::kSelMoveDown, Args().Long(wd::kLine).Long(rows - 1).Long(wd::kExtend).ByReference());
    COleDispatchDriver cells;
    GetObject(selection, member::kSelCells, cells);
    Call(cells, member::kCellsMerge);
  });
}

void CMSWord::WriteCell(int row, int col, const char* text) {
  RunGuarded([&] {
    using namespace rpt::word;
    COleDispatchDriver& table = Connection(Role::kTable);
    COleDispatchDriver& cell = Connection(Role::kCell);
    long column = col;
    if (IsOffice97()) {
      // Word 97 numbers the cells of a row from the row's first cell.
      CallObject(table, member::kTableCell, Args().Long(row).Long(1), cell);
      if (cell.m_lpDispatch == nullptr) return;
      // If the row's first cell reports column 3, a request for column 5 becomes 5 - 3 + 1, the
      // third cell of that row.
      column = static_cast<long>(col) - GetLong(cell, member::kCellColumnIndex) + 1;
    }
    CallObject(table, member::kTableCell, Args().Long(row).Long(column), cell);
    // Without such a cell nothing is selected or written, so the text cannot land elsewhere in the
    // document.
    if (cell.m_lpDispatch == nullptr) return;
    // WriteText is given no cell, so the selection has to be put there first.
    Call(cell, member::kCellSelect);
    WriteText(text != nullptr ? text : "");
    cell.ReleaseDispatch();
  });
}

// A Word table is complete once it is made.
void CMSWord::AddTable() {}

// ---- the selection moves ------------------------------------------------------------

void CMSWord::MoveRight(long count, long unit, long extend) { Move(member::kSelMoveRight, count, unit, extend); }
// The short form: it always goes by characters and never extends the selection.
void CMSWord::MoveLeft(long count) { Move(member::kSelMoveLeft, count, wd::kCharacter, wd::kMove); }
void CMSWord::MoveUp(long count, long unit, long extend) { Move(member::kSelMoveUp, count, unit, extend); }
void CMSWord::MoveDown(long count, long unit, long extend) { Move(member::kSelMoveDown, count, unit, extend); }

void CMSWord::MoveHome(long unit, long extend) {
  // The moves run outside RunGuarded, unlike the table makers, so whatever Call throws goes on to
  // the caller.
  rpt::word::Call(Connection(Role::kSelection), member::kSelHomeKey, Args().Long(unit).Long(extend).ByReference());
}

void CMSWord::MoveEnd(long unit, long extend) {
  rpt::word::Call(Connection(Role::kSelection), member::kSelEndKey, Args().Long(unit).Long(extend).ByReference());
}

// Word takes the unit first and the count second.
void CMSWord::Move(DISPID move, long count, long unit, long extend) {
  // All four directions share this argument list and differ only in the member called; two lines
  // down sends the line unit, 2 and the extend value.
  rpt::word::Call(Connection(Role::kSelection), move, Args().Long(unit).Long(count).Long(extend).ByReference());
}
