// CDocGenerator: the open table, its cell cursor with merges, geometry, cell
// formatting and the content of the cell under the cursor.
#include "rtf/doc_generator.h"

#include <algorithm>
#include <climits>

#include "rtf/rpt_font_parser.h"
#include "rtf/rpt_math_parser.h"
#include "rtf/rtf_info_comb.h"
#include "rtf/rtf_info_field.h"
#include "rtf/rtf_units.h"

namespace {

constexpr long kCellUnit = 12;  // Word's wdCell: a move by whole cells

// The table model counts rows and columns in int; larger numbers name no
// cell and are skipped instead of wrapping to negative indices.
bool Fits(unsigned value) { return value <= static_cast<unsigned>(INT_MAX); }

// Content and settings below the last row append rows up to theirs, so a
// stray row number could ask for billions of rows.  Tables grow to at most
// this many rows; an operation on a row beyond it is skipped.
constexpr unsigned kMaxTableRows = 1000000;
constexpr unsigned kMaxTableColumns = 4096;
bool FitsRow(unsigned row) { return row < kMaxTableRows; }

// Merge state of one cell, copied from its style. "first" marks the cell that starts a merge in
// that direction, "continues" one that it covers. For a missing cell exists is false and so are
// the other flags.
struct MergeFlags {
  bool exists = false;
  bool firstH = false;
  bool firstV = false;
  bool continuesH = false;
  bool continuesV = false;
  bool InH() const { return firstH || continuesH; }
  bool InV() const { return firstV || continuesV; }
};

MergeFlags FlagsOf(const CRtfInfoTable& table, unsigned row, unsigned column) {
  MergeFlags flags;
  if (!Fits(row) || !Fits(column)) return flags;
  // GetCell without creation leaves the table unchanged.
  const CRtfInfoTableCell* cell = const_cast<CRtfInfoTable&>(table).GetCell(static_cast<int>(row),
                                                                             static_cast<int>(column), false);
  if (!cell) return flags;
  const TRPT_CELLSTYLE& style = cell->GetStyle();
  flags.exists = true;
  flags.firstH = style.bMergeHFrom;
  flags.firstV = style.bMergeVFrom;
  flags.continuesH = style.bMergeH;
  flags.continuesV = style.bMergeV;
  return flags;
}

// Below the last row no cell exists, so every step of the cursor there is
// one plain step; a count of billions is then worked out by arithmetic
// instead of one step at a time.

// Plain steps to the right from a row below the table (the row only grows,
// the walk never ends there).  `cycle` is the number of columns a row offers
// before the column wraps.
void AdvanceRightBelowTable(unsigned& row, unsigned& column, unsigned count, unsigned long long cycle) {
  if (count == 0) return;
  auto addRows = [&row](unsigned long long rows) {
    // The sum is formed in 64 bits and capped at UINT_MAX, so the row number cannot wrap back into
    // the table.
    row = static_cast<unsigned>(std::min<unsigned long long>(row + rows, UINT_MAX));
  };
  // The first step is taken singly because the column may lie at or beyond the wrap point;
  // afterwards it is below cycle and division gives the rest. With cycle 3, column 2 and count 5,
  // the first step leads to the next row at column 0, then 4 / 3 adds one row and 4 % 3 leaves
  // column 1. cycle must not be 0.
  const unsigned next = column != UINT_MAX ? column + 1 : column;
  if (next >= cycle) {
    addRows(1);
    column = 0;
  } else {
    column = next;
  }
  const unsigned long long total = column + static_cast<unsigned long long>(count - 1);
  addRows(total / cycle);
  column = static_cast<unsigned>(total % cycle);
}

// Plain steps to the left while the cursor is in a row at or below the
// last one (`rows` >= 1), or beyond the last column of a row; stops on
// reaching the table's cells.
void RetreatLeftBelowTable(unsigned& row, unsigned& column, unsigned& count, unsigned rows, unsigned columns) {
  // A row has one position more than it has columns, because the cursor may also stand just past
  // the last cell.
  const unsigned long long rowSteps = static_cast<unsigned long long>(columns) + 1;
  while (count > 0 && row >= rows) {
    if (column > 0) {
      // Within a row the steps are a plain subtraction; the row changes when column 0 is left.
      const unsigned take = std::min(count, column);
      column -= take;
      count -= take;
      continue;
    }
    --row;
    column = columns;
    --count;
    // Whole rows below the table: from (r, C) to (r - 1, C) takes C + 1 steps.
    if (row >= rows) {
      // The second bound keeps the jump from passing the last table row. With 2 rows, 3 columns
      // and 10 steps from (5, 1): one step to (5, 0), one to (4, 3), then 8 / 4 skips two rows and
      // ends at (2, 3).
      const unsigned long long skip = std::min<unsigned long long>(count / rowSteps, row - (rows - 1));
      row -= static_cast<unsigned>(skip);
      count -= static_cast<unsigned>(skip * rowSteps);
    }
  }
  // Positions further right than just past the last cell hold no cells either, so they are crossed
  // in one subtraction.
  if (column > columns) {
    const unsigned take = std::min(count, column - columns);
    column -= take;
    count -= take;
  }
}

}  // namespace

// ---- the table and its cursor -------------------------------------------------

void CDocGenerator::InitTable() {
  // The cursor is reset with the table; otherwise it would point into a table that no longer
  // exists.
  m_table.Initialize();
  m_nCurRow = 0;
  m_nCurCol = 0;
}

bool CDocGenerator::SetCount(unsigned rows, unsigned columns) {
  // The old table is dropped before the sizes are checked, so a refused size leaves an empty table
  // and not the previous one.
  InitTable();
  // Without a column there is no cell width to share out; a table beyond
  // the size limits would not fit in memory.
  if (columns == 0 || rows > kMaxTableRows || columns > kMaxTableColumns) return false;
  m_table.SetRowCol(static_cast<int>(rows), static_cast<int>(columns), 1000, 0);
  return true;
}

void CDocGenerator::AddTable(CString& out) {
  // The table is emptied after it is written, so SetCount must come before the next table's
  // content. out is replaced; AppendTable adds to it instead.
  AddCommandObject(m_table, out);
  InitTable();
}

void CDocGenerator::AppendTable(CString& out) {
  // What AddCommandObject checks of an object before writing it.
  if (m_table.IsOnlyBeginOrEnd()) m_bBeginEnd = !m_bBeginEnd;
  if (IsValidForSub(m_table)) m_table.AppendFormat(out);
  InitTable();
}

RPT_STATE CDocGenerator::GetCurrentState() const {
  // Depends on the size of the table, not on the cursor, which may stand outside the cells.
  // AddTextParser and the cursor moves ask this to tell whether a table is open.
  return m_table.GetRowCount() > 0 && m_table.GetColCount() > 0 ? RPT_STATE_HAS_CELL : RPT_STATE_EMPTY;
}

unsigned CDocGenerator::GetTableRow() const { return static_cast<unsigned>(m_table.GetRowCount()); }
unsigned CDocGenerator::GetTableCol() const { return static_cast<unsigned>(m_table.GetColCount()); }
unsigned CDocGenerator::GetCurRow() const { return m_nCurRow; }
unsigned CDocGenerator::GetCurCol() const { return m_nCurCol; }

bool CDocGenerator::SetCurCell(unsigned column, unsigned row) {
  // Column comes before row, and neither is checked here. A position outside the table is kept,
  // and the methods that use it decide what to do with it.
  m_nCurCol = column;
  m_nCurRow = row;
  return true;
}

enMergeCellPos CDocGenerator::GetMergeCellPos(unsigned& row, unsigned& column) const {
  // Tells how a cell takes part in merges; row and column are references but stay unchanged. In a
  // two by two block whose left column has firstH and whose top row has firstV, the top left cell
  // is enMergeFirst, the top right enMergeFirstVContinueH, the bottom left enMergeFirstHContinueV
  // and the bottom right enMergeContinue.
  const MergeFlags cell = FlagsOf(m_table, row, column);
  // A missing cell counts as unmerged, so the cursor walks stop on positions that hold no cell.
  if (!cell.exists) return enMergeNone;
  const bool h = cell.InH();
  const bool v = cell.InV();
  if (h && v) {
    if (cell.firstH && cell.firstV) return enMergeFirst;
    if (cell.firstH) return enMergeFirstHContinueV;
    if (cell.firstV) return enMergeFirstVContinueH;
    return enMergeContinue;
  }
  if (h) return cell.firstH ? enMergeFirst : enMergeContinue;
  if (v) return cell.firstV ? enMergeFirst : enMergeContinue;
  return enMergeNone;
}

bool CDocGenerator::FindFirstCellOfMergeCells(unsigned& row, unsigned& column) const {
  // Moves row and column to the first cell of the merge they lie in. The result is true just for
  // the wrap to the start of the next row; a walk through a merge returns false even when it
  // moved, so the callers compare the column before and after.
  const unsigned columns = GetTableCol();
  if ((m_table.GetRowCount() == 0 && column == 0) || column == columns) {
    ++row;
    column = 0;
    return true;
  }
  const MergeFlags start = FlagsOf(m_table, row, column);
  if (!start.exists) return false;
  const bool h = start.InH();
  const bool v = start.InV();
  // An unmerged cell, or one that is first in each direction it is merged in, is already the
  // answer.
  if ((!h && !v) || ((!h || start.firstH) && (!v || start.firstV))) return false;

  // Walk back towards the merge's first cell.  Every step lowers the row or
  // the column, and the walk stops where no step is possible, so it ends on
  // every layout (also on overlapping merges that share a first cell).
  MergeFlags current = start;
  while (row != 0 || column != 0) {
    bool stepped = false;
    // Both directions may step in the same round, so a cell covered both ways moves diagonally:
    // from (2, 2) to (1, 1).
    if (current.continuesH && column > 0) {
      --column;
      stepped = true;
    }
    if (current.continuesV && row > 0) {
      --row;
      stepped = true;
    }
    if (!stepped || (row == 0 && column == 0)) break;
    current = FlagsOf(m_table, row, column);
    if (!current.exists) break;
    // The target has the first flag in exactly the directions the start cell was merged in; for a
    // merge across columns that means firstH without firstV.
    if (current.firstH == h && current.firstV == v) break;
  }
  return false;
}

// One step to the left; false when no step is possible (the walk ends).
bool CDocGenerator::StepLeft(unsigned& row, unsigned& column) const {
  if (column != 0) {
    --column;
    return true;
  }
  // The first cell of the table has nothing to its left: the row number
  // never wraps below 0.
  if (row == 0) return false;
  --row;
  // Wrapping upwards lands just past the last cell, not on it: with 3 columns, (2, 0) goes to (1,
  // 3). Arriving in row 0 this way ends the walk, so (1, 0) stops at (0, 3).
  column = GetTableCol();
  return row != 0;
}

void CDocGenerator::GetLeftCell(unsigned& row, unsigned& column) const {
  // The kind of the starting cell is taken before the step, because the loop below needs it after
  // row and column have changed.
  int startPos = GetMergeCellPos(row, column);
  if (!StepLeft(row, column)) return;

  // The search runs on copies to learn whether the new cell is covered by a merge to its left. If
  // the column stays the same, the cursor rests where it is.
  unsigned copyRow = row, copyColumn = column;
  FindFirstCellOfMergeCells(copyRow, copyColumn);
  if (copyColumn == column) return;
  int pos = GetMergeCellPos(row, column);
  if (pos == enMergeNone || pos == enMergeFirst) return;

  for (;;) {
    if (!StepLeft(row, column)) return;
    pos = GetMergeCellPos(row, column);
    // Relies on the order of the enumeration. When the walk began in a cell that is first one way
    // and covered the other, the stop test is held back until an enMergeFirst cell has been
    // passed; from the next step on, the usual test applies.
    if (startPos >= enMergeFirstHContinueV) {
      if (pos == enMergeFirst) startPos = enMergeFirst;
      continue;
    }
    if (pos == enMergeNone || pos == enMergeFirst || pos == enMergeFirstHContinueV) return;
  }
}

// One step to the right with the wrap rule of `unit`; false when the walk
// ends because the row wrapped past the last row.
bool CDocGenerator::StepRight(unsigned& row, unsigned& column, long unit) const {
  const unsigned columns = GetTableCol();
  if (column != UINT_MAX) ++column;
  // By whole cells the last column is followed directly by the next row; other units stop once
  // just past it. With 3 columns, column 2 leads to column 0 of the next row for kCellUnit,
  // otherwise to column 3 first.
  const bool wraps = unit == kCellUnit ? column >= columns : column > columns;
  if (!wraps) return true;
  if (row != UINT_MAX) ++row;
  column = 0;
  // The walk ends on the row directly below the table. Rows further down differ from the row count
  // and go on.
  return row != GetTableRow();
}

void CDocGenerator::GetRightCell(unsigned& row, unsigned& column, long unit) const {
  if (!StepRight(row, column, unit)) return;
  // As on the left, the search on copies tells whether the new cell is covered by a merge; covered
  // cells are then stepped over until an unmerged cell, the first cell of a merge or a position
  // without a cell is reached.
  unsigned copyRow = row, copyColumn = column;
  FindFirstCellOfMergeCells(copyRow, copyColumn);
  if (copyColumn == column) return;
  int pos = GetMergeCellPos(row, column);
  if (pos == enMergeNone || pos == enMergeFirst) return;
  for (;;) {
    if (!StepRight(row, column, unit)) return;
    pos = GetMergeCellPos(row, column);
    if (pos == enMergeNone || pos == enMergeFirst) return;
  }
}

bool CDocGenerator::MoveDown(unsigned count) {
  if (GetCurrentState() == RPT_STATE_EMPTY) return true;
  // The row may pass the end of the table and stays there: with 3 rows, one step from row 2 gives
  // row 3 and false. The sum is capped at UINT_MAX instead of wrapping. Merges are not considered.
  m_nCurRow = count > UINT_MAX - m_nCurRow ? UINT_MAX : m_nCurRow + count;
  // A cursor just past the last cell is brought back to the last column, since the new row is to
  // be entered on a cell.
  if (m_nCurCol == GetTableCol()) m_nCurCol = GetTableCol() - 1;
  return m_nCurRow < GetTableRow();
}

bool CDocGenerator::MoveUp(unsigned count) {
  if (GetCurrentState() == RPT_STATE_EMPTY) return true;
  if (m_nCurCol == GetTableCol()) m_nCurCol = GetTableCol() - 1;
  // Stops at the top row: from row 2, five steps up give row 0, and the result is still true.
  m_nCurRow = m_nCurRow > count ? m_nCurRow - count : 0;
  return true;
}

bool CDocGenerator::MoveLeft(unsigned count) {
  if (GetCurrentState() == RPT_STATE_EMPTY) return true;
  // count goes in by reference and comes back reduced by the steps already taken outside the
  // cells; the loop below walks the rest one by one because merges may lie in the way.
  RetreatLeftBelowTable(m_nCurRow, m_nCurCol, count, GetTableRow(), GetTableCol());
  for (unsigned i = 0; i < count; ++i) {
    if (m_nCurRow == 0 && m_nCurCol == 0) break;
    GetLeftCell(m_nCurRow, m_nCurCol);
  }
  return true;
}

bool CDocGenerator::MoveRight(unsigned count, long unit) {
  if (count == 0 || GetCurrentState() == RPT_STATE_EMPTY) return true;
  const unsigned rows = GetTableRow();
  const unsigned columns = GetTableCol();
  for (unsigned i = 0; i < count; ++i) {
    // Strictly below the row after the table no merge and no end condition is left, so the
    // remaining steps are done by arithmetic.
    if (m_nCurRow > rows) {
      const unsigned long long cycle = unit == kCellUnit ? columns : static_cast<unsigned long long>(columns) + 1;
      AdvanceRightBelowTable(m_nCurRow, m_nCurCol, count - i, cycle);
      return true;
    }
    GetRightCell(m_nCurRow, m_nCurCol, unit);
    // Reaching the row after the table, or the place just past the last cell, ends the move and
    // drops the remaining steps. With 2 rows and 3 columns, four whole cells from (1, 2) lead to
    // (2, 0) and return false.
    if (m_nCurRow == rows || (m_nCurRow == rows - 1 && m_nCurCol == columns)) return false;
  }
  return true;
}

// ---- iteration over cells ---------------------------------------------------------

template <typename Apply>
void CDocGenerator::ForEachCell(Apply apply) {
  // Both counts are read before the loop, so the cells visited are those present at the start.
  const int rows = m_table.GetRowCount();
  const int columns = m_table.GetColCount();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) apply(r, c);
}

template <typename Apply>
void CDocGenerator::ForColumn(unsigned column, Apply apply) {
  // The column is checked for its number range and not against the table's width; apply has to
  // cope with a column that a row does not have.
  if (!Fits(column)) return;
  const int rows = m_table.GetRowCount();
  for (int r = 0; r < rows; ++r) apply(r, static_cast<int>(column));
}

template <typename Apply>
void CDocGenerator::ForRow(unsigned row, Apply apply) {
  // The row may lie below the last one, in which case the setter that apply calls appends rows;
  // the limit keeps that growth bounded.
  if (!FitsRow(row)) return;
  const int columns = m_table.GetColCount();
  for (int c = 0; c < columns; ++c) apply(static_cast<int>(row), c);
}

// ---- geometry -----------------------------------------------------------------------

void CDocGenerator::SetWidthByTwip(int width) {
  ForEachCell([&](int r, int c) { m_table.SetCellWidth(r, c, width); });
}

void CDocGenerator::SetWidthColByTwip(unsigned column, int width) {
  ForColumn(column, [&](int r, int c) {
    // Cells that do not exist are passed over, so a column number beyond the table changes no
    // width.
    if (m_table.GetCell(r, c, false)) m_table.SetCellWidth(r, c, width);
  });
}

void CDocGenerator::SetWidthByRatio(double ratio) { SetWidthByTwip(rpt::ToRtfNumber(GetPrintWidth() * ratio)); }

void CDocGenerator::SetWidthColByRatio(unsigned column, double ratio) {
  SetWidthColByTwip(column, rpt::ToRtfNumber(GetPrintWidth() * ratio));
}

void CDocGenerator::SetHeightByTwip(int height) {
  for (int r = 0; r < m_table.GetRowCount(); ++r) m_table.GetRow(r, false)->SetHeight(height);
}

void CDocGenerator::SetHeightRowByTwip(unsigned row, int height) {
  if (!FitsRow(row)) return;
  // The second argument lets the table create the row, so a height may be set for a row below the
  // current last one. SetHeightByTwip visits existing rows and creates none.
  if (CRtfInfoTableRow* found = m_table.GetRow(static_cast<int>(row), true)) found->SetHeight(height);
}

void CDocGenerator::SetSizeByTwip(int width, int height) {
  SetWidthByTwip(width);
  SetHeightByTwip(height);
}

void CDocGenerator::SetRowMargin(unsigned row, double top, double bottom, double left, double right) {
  if (Fits(row)) m_table.SetRowPadding(static_cast<int>(row), top, bottom, left, right);
}

void CDocGenerator::SetTableMargin(double top, double bottom, double left, double right) {
  for (int r = 0; r < m_table.GetRowCount(); ++r) m_table.SetRowPadding(r, top, bottom, left, right);
}

void CDocGenerator::SetHeaderRepeatRow(unsigned count) {
  // A count too large for int is cut to INT_MAX instead of being skipped, as it asks for as many
  // repeated rows as possible.
  m_table.SetHeaderRepeat(Fits(count) ? static_cast<int>(count) : INT_MAX);
}

// Aligns the table itself; the overloads with a vertical alignment set the content of the cells.
void CDocGenerator::SetTableAlign(RPT_ALIGN_H align) { m_table.SetTablieAlign(align); }

// ---- cell formatting ------------------------------------------------------------------
// Every property has a one-cell form (column, row), an every-cell form, a
// column form and a row form; all four reach the same table-model setter.

#define RPT_CELL_PROPERTY(Name, Type, ModelCall)                                              \
  void CDocGenerator::Name(unsigned column, unsigned row, Type value) {                       \
    if (Fits(column) && FitsRow(row)) ModelCall(static_cast<int>(row), static_cast<int>(column), value); \
  }                                                                                           \
  void CDocGenerator::Name(Type value) {                                                      \
    ForEachCell([&](int r, int c) { ModelCall(r, c, value); });                               \
  }                                                                                           \
  void CDocGenerator::Name##Col(unsigned column, Type value) {                                \
    ForColumn(column, [&](int r, int c) { ModelCall(r, c, value); });                         \
  }                                                                                           \
  void CDocGenerator::Name##Row(unsigned row, Type value) {                                   \
    ForRow(row, [&](int r, int c) { ModelCall(r, c, value); });                               \
  }

// The same four forms for borders, with the sides to change passed first. As above, callers name
// the column before the row while the table model takes the row first; the swap happens here in
// the macro.
#define RPT_BORDER_PROPERTY(Name, Type, ModelCall)                                            \
  void CDocGenerator::Name(RPT_RECT sides, unsigned column, unsigned row, Type value) {       \
    if (Fits(column) && FitsRow(row)) ModelCall(static_cast<int>(row), static_cast<int>(column), sides, value); \
  }                                                                                           \
  void CDocGenerator::Name(RPT_RECT sides, Type value) {                                      \
    ForEachCell([&](int r, int c) { ModelCall(r, c, sides, value); });                        \
  }                                                                                           \
  void CDocGenerator::Name##Col(RPT_RECT sides, unsigned column, Type value) {                \
    ForColumn(column, [&](int r, int c) { ModelCall(r, c, sides, value); });                  \
  }                                                                                           \
  void CDocGenerator::Name##Row(RPT_RECT sides, unsigned row, Type value) {                   \
    ForRow(row, [&](int r, int c) { ModelCall(r, c, sides, value); });                        \
  }

// Each line below defines four methods. This one gives SetTableAlignHorz for one cell and for
// every cell, SetTableAlignHorzCol and SetTableAlignHorzRow. Searching for the last two names
// finds no definition, as the preprocessor joins them.
RPT_CELL_PROPERTY(SetTableAlignHorz, RPT_ALIGN_H, m_table.SetCellAlignH)
RPT_CELL_PROPERTY(SetTableAlignVert, RPT_ALIGN_V, m_table.SetCellAlignV)
RPT_CELL_PROPERTY(SetCellColor, RPT_COLOR, m_table.SetCellBGColor)
RPT_BORDER_PROPERTY(SetBorderColor, RPT_COLOR, m_table.SetCellLineColor)
RPT_BORDER_PROPERTY(SetBorderStyle, RPT_BORDER_STYLE, m_table.SetCellLineStyle)
RPT_BORDER_PROPERTY(SetBorderThick, RPT_BORDER_THICK, m_table.SetCellLineWidth)

#undef RPT_CELL_PROPERTY
#undef RPT_BORDER_PROPERTY

void CDocGenerator::SetTableLeftIndent(unsigned column, unsigned row, int indent) {
  if (Fits(column) && FitsRow(row)) m_table.SetLeftIndent(static_cast<int>(row), static_cast<int>(column), indent, true);
}

void CDocGenerator::SetTableLeftIndent(int indent) {
  ForEachCell([&](int r, int c) { m_table.SetLeftIndent(r, c, indent, true); });
}

void CDocGenerator::SetTableLeftIndentCol(unsigned column, int indent) {
  ForColumn(column, [&](int r, int c) { m_table.SetLeftIndent(r, c, indent, true); });
}

void CDocGenerator::SetTableLeftIndentRow(unsigned row, int indent) {
  ForRow(row, [&](int r, int c) { m_table.SetLeftIndent(r, c, indent, true); });
}

void CDocGenerator::SetCellFGColor(unsigned column, unsigned row, RPT_COLOR color) {
  if (Fits(column) && FitsRow(row)) m_table.SetCellFGColor(static_cast<int>(row), static_cast<int>(column), color);
}

void CDocGenerator::SetTableAlign(unsigned column, unsigned row, RPT_ALIGN_H horz, RPT_ALIGN_V vert) {
  SetTableAlignVert(column, row, vert);
  SetTableAlignHorz(column, row, horz);
}

void CDocGenerator::SetTableAlign(RPT_ALIGN_H horz, RPT_ALIGN_V vert) {
  SetTableAlignHorz(horz);
  SetTableAlignVert(vert);
}

// Takes the row before the column, the reverse of the property setters above. The cell must exist
// already; none is created. Of the paragraph style, just the style number, the horizontal
// alignment and the left indent are applied.
void CDocGenerator::SetCellStyle(const unsigned& row, const unsigned& column, const TRPT_PARAGRAPHSTYLE& style) {
  if (!FitsRow(row) || !Fits(column)) return;
  CRtfInfoTableCell* cell = m_table.GetCell(static_cast<int>(row), static_cast<int>(column), false);
  if (!cell) return;
  cell->SetParaStyleNo(style.nStyleNo);
  cell->SetAlignH(static_cast<RPT_ALIGN_H>(style.nAlign));
  cell->SetLeftIndent(style.nLeftIndent, true);
}

// ---- merges -------------------------------------------------------------------------------

void CDocGenerator::MergeCell(unsigned row1, unsigned column1, unsigned row2, unsigned column2) {
  // Two opposite corners of the block, row before column. They are passed on in the order given,
  // and numbers too large for int skip the whole merge.
  if (Fits(row1) && Fits(column1) && Fits(row2) && Fits(column2))
    m_table.SetCellMerge(static_cast<int>(row1), static_cast<int>(column1), static_cast<int>(row2),
                         static_cast<int>(column2));
}

void CDocGenerator::MergeCellCol(unsigned column1, unsigned column2, unsigned row) {
  // Joins neighbouring columns within one row: MergeCellCol(1, 3, 0) merges columns 1 to 3 of row
  // 0.
  if (Fits(column1) && Fits(column2) && Fits(row))
    m_table.SetCellMergeH(static_cast<int>(column1), static_cast<int>(column2), static_cast<int>(row));
}

void CDocGenerator::MergeCellRow(unsigned row1, unsigned row2, unsigned column) {
  // Joins rows within one column: MergeCellRow(0, 2, 1) merges rows 0 to 2 of column 1.
  if (Fits(row1) && Fits(row2) && Fits(column))
    m_table.SetCellMergeV(static_cast<int>(row1), static_cast<int>(row2), static_cast<int>(column));
}

// ---- content of the cell under the cursor ------------------------------------------------

bool CDocGenerator::AddToCurrentCell(const CRptObjBase& object) {
  // The common way into a cell for text, pictures, fields and equations. The cursor does not move,
  // so successive calls fill the same cell. Beyond the limits the content is dropped and the
  // result is still true, so true does not prove that anything was added.
  if (FitsRow(m_nCurRow) && Fits(m_nCurCol))
    m_table.AddCellContent(static_cast<int>(m_nCurRow), static_cast<int>(m_nCurCol), object);
  return true;
}

bool CDocGenerator::AddTableRun(const char* text, bool lineFeed, bool continued, int superSub) {
  CRtfInfoFont run;
  run.SetStyle(m_tTableFont).SetText(text ? text : "").SetLineFeed(lineFeed).SetContinue(continued);
  // superSub is 1 for raised and 2 for lowered text; other values leave the run on the base line.
  if (superSub == 1) run.SetSuperScript(true);
  if (superSub == 2) run.SetSubScript(true);
  return AddToCurrentCell(run);
}

bool CDocGenerator::AddTableText(const char* text, bool lineFeed) { return AddTableRun(text, lineFeed, true, 0); }
bool CDocGenerator::AddTableTextUpper(const char* text, bool lineFeed) {
  return AddTableRun(text, lineFeed, false, 1);
}
bool CDocGenerator::AddTableTextLower(const char* text, bool lineFeed) {
  return AddTableRun(text, lineFeed, false, 2);
}

bool CDocGenerator::AddTableTextFontParser(const char* text, bool lineFeed) {
  CRtfInfoComb comb;
  // The parser works with the table font here, not the body font. If it declines, the unparsed
  // text is added as one plain run.
  if (!CRptFontParser::GetInstance()->MakeFontObj(this, CString(text ? text : ""), comb, m_tTableFont, lineFeed,
                                                  false))
    return AddTableText(text, lineFeed);
  return AddToCurrentCell(comb);
}

bool CDocGenerator::AddTableCommand(const char* rtf) {
  CRtfInfoFont run;
  // The text is taken as finished RTF and no table font is set on the run. Braces in it must
  // balance, or they would close or extend groups of the surrounding table.
  run.SetText(rtf ? rtf : "").SetOnlyUseContent(true);
  return AddToCurrentCell(run);
}

bool CDocGenerator::TableEnter() {
  CRtfInfoFont run;
  // A run without text whose line feed ends the current paragraph inside the cell.
  run.SetLineFeed(true);
  return AddToCurrentCell(run);
}

bool CDocGenerator::AddTableEquation(const char* script, bool lineFeed) {
  // Parses into the shared m_workMath, then renews its font and line feed for this equation. No
  // alignment is set, so that property is left to the parser or to earlier use.
  CRptMathParser::GetInstance()->MakeMathObj(CString(script ? script : ""), m_workMath, true, m_bRussia);
  m_workMath.SetFont(m_tMathFont);
  m_workMath.SetLineFeed(lineFeed);
  AddToCurrentCell(m_workMath);
  return true;
}

bool CDocGenerator::AddTablePageNum() {
  // No work run is added to the field, so the page number carries no character words from the body
  // style, in contrast to AddPageNumber.
  CRtfInfoField field;
  field.SetType(FILED_TYPE_PAGE);
  return AddToCurrentCell(field);
}

bool CDocGenerator::AddTablePageTotalNum() {
  CRtfInfoField field;
  field.SetType(FILED_TYPE_NUMPAGES);
  return AddToCurrentCell(field);
}

void CDocGenerator::SetTableCaption(int chapter, const char* label, const char* caption, CString& out) {
  // Table and picture captions share one format, and the label makes the difference: "Table", 2
  // and "Loads" give "Table 2. Loads". The caption goes to out, not into the open table.
  SetImageCaption(chapter, label, caption, out);
}

void CDocGenerator::SetTableCaption(int chapter, int section, const char* label, const char* caption,
                                    CString& out) {
  SetImageCaption(chapter, section, label, caption, out);
}

void CDocGenerator::SetTableCaption(int chapter, int section, int item, const char* label, const char* caption,
                                    CString& out) {
  SetImageCaption(chapter, section, item, label, caption, out);
}
