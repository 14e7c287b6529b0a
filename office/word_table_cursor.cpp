/*
 * Moves a Word-style selection through a Writer document over UNO: by characters, words,
 * sentences, cells, lines and paragraphs, or to the edge of a row, column or story. MoveSelection
 * and MoveSelectionToEdge choose a mover by unit, and the movers treat a block of cells, a cursor
 * in one cell and a cursor in plain text differently. They share the state in WordDocument: cursor
 * is the selection, while cellPlace, cellBlock and lastExit are notes about it that hold only
 * while cursor is still the same object. A mover that installs a new cursor therefore drops the
 * old notes, and one that moves the existing cursor through plain text has to clear cellPlace
 * itself. Rows and columns count from 1, and stepping goes by the visible cells that Writer names.
 */
#include "office/word_table_cursor.h"

#include <algorithm>
#include <string>
#include <vector>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XSentenceCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XWordCursor.hpp>
#include <rtl/character.hxx>

namespace rpt::office {

namespace {

namespace uno = css::uno;
using css::beans::XPropertySet;
using css::text::XTextCursor;
using css::text::XTextTable;
using rtl::OUString;

// UNO guarantees one fixed pointer per object only for XInterface obtained by a query; references
// to other interfaces of the same object may hold different pointers.
uno::Reference<uno::XInterface> Identity(const uno::Reference<uno::XInterface>& object) {
  return uno::Reference<uno::XInterface>(object, uno::UNO_QUERY);
}

// Two empty references do not count as the same object, because a must be set.
bool SameObject(const uno::Reference<uno::XInterface>& a, const uno::Reference<uno::XInterface>& b) {
  return a.is() && Identity(a).get() == Identity(b).get();
}

WordFailure NoSuchCell(sal_Int32 row, sal_Int32 column) {
  return WordFailure{"The requested member of the collection does not exist: the table has no cell (" +
                     std::to_string(row) + ", " + std::to_string(column) + ")"};
}

// The raw cell at Word's (row, column), covered ones included.
uno::Reference<css::table::XCell> CellByPosition(const uno::Reference<XTextTable>& table, sal_Int32 row,
                                                 sal_Int32 column) {
  // The arguments swap order and drop to a base of 0 for UNO: Word's (2, 3) becomes
  // getCellByPosition(2, 1). Values below 1 are refused here, and the upper bounds are left to the
  // engine's exception.
  if (row < 1 || column < 1) throw NoSuchCell(row, column);
  try {
    return uno::Reference<css::table::XCellRange>(table, uno::UNO_QUERY_THROW)->getCellByPosition(column - 1, row - 1);
  } catch (const css::lang::IndexOutOfBoundsException&) {
    throw NoSuchCell(row, column);
  }
}

// The column numbers of the visible cells of row `row`, ascending (a cell
// covered by a merge from a row above is not among them).
std::vector<sal_Int32> VisibleColumns(const uno::Reference<XTextTable>& table, sal_Int32 row) {
  std::vector<sal_Int32> columns;
  // The table is read through its cell names, so a name that ParseCellName refuses leaves its cell
  // out. The result can have gaps: a row whose second cell is covered gives 1, 3.
  for (const OUString& name : table->getCellNames()) {
    sal_Int32 nameRow = 0, column = 0;
    if (ParseCellName(name, nameRow, column) && nameRow == row) columns.push_back(column);
  }
  // Callers run binary searches on the result and use front() and back() as the row's edges, so
  // the order must be numeric.
  std::sort(columns.begin(), columns.end());
  return columns;
}

// ---- cursors ----------------------------------------------------------------------------

uno::Reference<XTextCursor> CursorAt(const uno::Reference<css::text::XTextRange>& position) {
  return position->getText()->createTextCursorByRange(position);
}

// Counts the characters between the selection and the end (right) or start (left) of its own text,
// which for a cursor in a cell is the cell's text. A separate probe cursor does the walking, so
// the selection stays where it is.
sal_Int32 CharactersBeside(const uno::Reference<XTextCursor>& cursor, bool right) {
  uno::Reference<XTextCursor> probe = CursorAt(right ? cursor->getEnd() : cursor->getStart());
  if (right)
    probe->gotoEnd(true);
  else
    probe->gotoStart(true);
  return probe->getString().getLength();
}

// Makes a cursor outside any table the selection. The cellPlace entry with a null table records
// "not in a cell", so SelectionCell answers from it without asking the engine.
void UseCursor(WordDocument& document, const uno::Reference<XTextCursor>& cursor) {
  ForgetSelectionBlock(document);
  document.cursor = cursor;
  document.cellPlace = {cursor, nullptr, 0, 0};
}

// ---- stepping through cells -------------------------------------------------------------

std::optional<CellPlace> NextCell(const CellPlace& place) {
  // upper_bound finds the first visible column beyond the current one, so place itself need not be
  // visible. With columns 1 and 4 visible, column 1 or 2 leads to 4, and column 4 leads to the
  // next row.
  const std::vector<sal_Int32> columns = VisibleColumns(place.table, place.row);
  const auto next = std::upper_bound(columns.begin(), columns.end(), place.column);
  if (next != columns.end()) return CellPlace{place.table, place.row, *next};
  const sal_Int32 rows = RowCount(place.table);
  // A row whose cells are all covered from above has no visible columns and is passed over.
  for (sal_Int32 row = place.row + 1; row <= rows; ++row) {
    const std::vector<sal_Int32> below = VisibleColumns(place.table, row);
    if (!below.empty()) return CellPlace{place.table, row, below.front()};
  }
  return std::nullopt;
}

// Mirror of NextCell: lower_bound finds the first column not below the current one, and the entry
// before it is the previous cell. From the row's first visible cell it goes to the last one of the
// nearest row above that has any.
std::optional<CellPlace> PreviousCell(const CellPlace& place) {
  const std::vector<sal_Int32> columns = VisibleColumns(place.table, place.row);
  const auto at = std::lower_bound(columns.begin(), columns.end(), place.column);
  if (at != columns.begin()) return CellPlace{place.table, place.row, *(at - 1)};
  for (sal_Int32 row = place.row - 1; row >= 1; --row) {
    const std::vector<sal_Int32> above = VisibleColumns(place.table, row);
    if (!above.empty()) return CellPlace{place.table, row, above.back()};
  }
  return std::nullopt;
}

// The visible cell of row `row` nearest to `column` from the left.
std::optional<CellPlace> CellInRow(const uno::Reference<XTextTable>& table, sal_Int32 row, sal_Int32 column) {
  if (row < 1 || row > RowCount(table)) return std::nullopt;
  const std::vector<sal_Int32> columns = VisibleColumns(table, row);
  if (columns.empty()) return std::nullopt;
  // With columns 1 and 4 visible, column 3 gives 1, since upper_bound points at 4 and one step
  // back is 1. If nothing lies at or left of the column, as for column 1 with 2 and 4 visible, the
  // row's first visible cell is taken.
  auto at = std::upper_bound(columns.begin(), columns.end(), column);
  if (at != columns.begin()) --at;
  return CellPlace{table, row, *at};
}

// Out of the table's end into the paragraph after it; false when the
// table's exit is not known (a table this server did not make).
bool LeaveTable(WordDocument& document, const uno::Reference<XTextTable>& table) {
  // The search runs from the newest entry back, so if a table was remembered twice the later exit
  // wins.
  for (auto exit = document.tableExits.rbegin(); exit != document.tableExits.rend(); ++exit) {
    if (!SameObject(exit->first, table)) continue;
    // A cursor of its own is made from the remembered position, because the selection will move it
    // and the stored one must keep marking the exit.
    uno::Reference<XTextCursor> cursor = CursorAt(exit->second.get());
    uno::Reference<css::text::XParagraphCursor>(cursor, uno::UNO_QUERY_THROW)->gotoStartOfParagraph(false);
    UseCursor(document, cursor);
    // This has to follow UseCursor, which clears lastExit through ForgetSelectionBlock. Storing
    // the cursor ties the note to this selection object.
    document.lastExit = {table, cursor};
    return true;
  }
  return false;
}

// The selection was just moved out of a table's end and stands at the
// start of the paragraph after it.
std::optional<CellPlace> TableJustLeft(WordDocument& document) {
  const auto& mark = document.lastExit;
  // The note counts only while the very cursor that LeaveTable installed is still the selection
  // and nothing is selected.
  if (!mark.table.is() || mark.cursor.get() != document.cursor.get() || !document.cursor->isCollapsed())
    return std::nullopt;
  // The same cursor object may since have been moved into the paragraph's text, where a step left
  // is an ordinary one.
  if (!uno::Reference<css::text::XParagraphCursor>(document.cursor, uno::UNO_QUERY_THROW)->isStartOfParagraph())
    return std::nullopt;
  uno::Reference<XTextTable> table(mark.table, uno::UNO_QUERY_THROW);
  const sal_Int32 rows = RowCount(table);
  // Bottom rows without visible cells are skipped, so the result is the table's last cell in
  // reading order.
  for (sal_Int32 row = rows; row >= 1; --row) {
    const std::vector<sal_Int32> columns = VisibleColumns(table, row);
    if (!columns.empty()) return CellPlace{table, row, columns.back()};
  }
  return std::nullopt;
}

// ---- moves by characters -------------------------------------------------------------------

// A collapsed selection in a cell moved by characters, across cells in
// reading order; past the last cell it leaves the table.
long MoveCharactersThroughCells(WordDocument& document, CellPlace place, long count, bool right) {
  long moved = 0;
  while (count > 0) {
    const sal_Int32 beside = CharactersBeside(document.cursor, right);
    // A count equal to beside still fits and ends at the cell's edge without crossing it.
    if (count <= beside) {
      if (right)
        document.cursor->goRight(static_cast<sal_Int16>(count), false);
      else
        document.cursor->goLeft(static_cast<sal_Int16>(count), false);
      return moved + count;
    }
    // Crossing a cell border costs one character, like Word's end-of-cell mark. Moving right by 5
    // with 2 characters left uses 3 (2 of text and 1 border), and the remaining 2 are spent in the
    // next cell.
    count -= beside + 1;
    moved += beside + 1;
    const std::optional<CellPlace> next = right ? NextCell(place) : PreviousCell(place);
    if (!next) {
      if (!right || !LeaveTable(document, place.table)) return moved - 1;
      // LeaveTable has already placed the selection at the start of the paragraph after the table;
      // whatever count is left goes on from there as a plain text move.
      if (count > 0 && document.cursor->goRight(static_cast<sal_Int16>(count), false)) moved += count;
      return moved;
    }
    place = *next;
    PutSelectionInCell(document, place, right ? InCell::kStart : InCell::kEnd);
  }
  return moved;
}

// A block of cells collapses to the start of its first cell (left) or to
// the start of the cell after its last one (right); that counts as one.
long CollapseBlock(WordDocument& document, const WordDocument::CellBlock& block, bool right,
                   std::optional<CellPlace>& place) {
  uno::Reference<XTextTable> table(block.table, uno::UNO_QUERY_THROW);
  // The moving corner may lie above or left of the anchor, so first and last are built from the
  // minima and maxima. Anchor (3, 1) with corner (1, 2) gives first (1, 1) and last (3, 2).
  const CellPlace first{table, std::min(block.anchorRow, block.row), std::min(block.anchorColumn, block.column)};
  if (!right) {
    PutSelectionInCell(document, first, InCell::kStart);
    place = first;
    return 1;
  }
  const CellPlace last{table, std::max(block.anchorRow, block.row), std::max(block.anchorColumn, block.column)};
  // place stays empty if the table is left below, which tells MoveCharacters that there is no cell
  // to continue from.
  place = NextCell(last);
  if (place) {
    PutSelectionInCell(document, *place, InCell::kStart);
    return 1;
  }
  if (LeaveTable(document, table)) return 1;
  // With no next cell and no known exit, the selection falls back to the end of the block's last
  // cell.
  PutSelectionInCell(document, last, InCell::kEnd);
  place = last;
  return 1;
}

// Extends a block of cells by `count` cells across or `rows` rows down
// (negative: left, up); the corner may leave the table, and the block then
// has no cells to work on.
void ExtendBlock(WordDocument& document, sal_Int32 columns, sal_Int32 rows) {
  // Works directly on document.cellBlock, so a block must already exist: callers without one run
  // StartBlock first. Only the moving corner changes, the anchor stays.
  WordDocument::CellBlock& block = document.cellBlock;
  uno::Reference<XTextTable> table(block.table, uno::UNO_QUERY_THROW);
  const long row = static_cast<long>(block.row) + rows;
  const long column = static_cast<long>(block.column) + columns;
  const sal_Int32 lastRow = RowCount(table);
  const sal_Int32 keptRow = static_cast<sal_Int32>(std::clamp(row, 1L, static_cast<long>(lastRow)));
  // The column limit comes from the row the corner ends up in, as rows can differ in their visible
  // cells.
  const std::vector<sal_Int32> visible = VisibleColumns(table, keptRow);
  const sal_Int32 lastColumn = visible.empty() ? 1 : visible.back();
  // Must run before the clamped values are stored. In a row of 3 columns, corner 2 moved by 4
  // wants column 6, so beyond is set and the corner is kept at 3. Once set, beyond stays set for
  // further extensions, until the block is replaced or forgotten.
  block.beyond = block.beyond || row < 1 || row > lastRow || column < 1 || column > lastColumn;
  block.row = keptRow;
  block.column = static_cast<sal_Int32>(std::clamp(column, 1L, static_cast<long>(lastColumn)));
}

// Anchor and moving corner both start at place, giving a block of one cell for ExtendBlock to
// grow.
void StartBlock(WordDocument& document, const CellPlace& place) {
  SelectBlock(document, place, place.row, place.column, false);
}

long MoveCharactersInCell(WordDocument& document, CellPlace place, long count, bool right, bool extend) {
  if (extend) {
    // While the count fits in the cell's remaining text the selection stays a text selection;
    // beyond that it turns into a block of cells.
    const sal_Int32 beside = CharactersBeside(document.cursor, right);
    if (count <= beside) {
      if (right)
        document.cursor->goRight(static_cast<sal_Int16>(count), true);
      else
        document.cursor->goLeft(static_cast<sal_Int16>(count), true);
      return count;
    }
    // The first step past the cell's text takes the whole cell, each
    // further one the next cell.
    StartBlock(document, place);
    // With 2 characters left, a count of 3 selects just this cell (0 further cells), and a count
    // of 5 adds 2 more across the row.
    const sal_Int32 cells = static_cast<sal_Int32>(count - beside - 1);
    ExtendBlock(document, right ? cells : -cells, 0);
    return count;
  }
  long moved = 0;
  // As in Word, collapsing an existing selection to its edge uses up one unit. A count of 1 then
  // leaves 0, for which MoveCharactersThroughCells does nothing.
  if (!document.cursor->isCollapsed()) {
    if (right)
      document.cursor->collapseToEnd();
    else
      document.cursor->collapseToStart();
    ++moved;
    --count;
  }
  return moved + MoveCharactersThroughCells(document, place, count, right);
}

// Handles a selection outside any cell. Collapsing costs one unit as in a cell, and a step left
// from just behind a table goes back into its last cell.
long MoveCharactersInText(WordDocument& document, long count, bool right, bool extend) {
  long moved = 0;
  if (!extend && !document.cursor->isCollapsed()) {
    if (right)
      document.cursor->collapseToEnd();
    else
      document.cursor->collapseToStart();
    ++moved;
    --count;
  }
  if (count == 0) return moved;
  if (!right && !extend) {
    if (const std::optional<CellPlace> last = TableJustLeft(document)) {
      PutSelectionInCell(document, *last, InCell::kEnd);
      // Entering the last cell at its end is itself one unit, so count - 1 remain for the walk
      // through the cells.
      return moved + 1 + MoveCharactersThroughCells(document, *last, count - 1, false);
    }
  }
  // The cursor object stays the same while its position changes, so SelectionCell would go on
  // trusting the cached answer if it were not cleared here.
  document.cellPlace = {};
  const bool done = right ? document.cursor->goRight(static_cast<sal_Int16>(count), extend)
                          : document.cursor->goLeft(static_cast<sal_Int16>(count), extend);
  return moved + (done ? count : 0);
}

// The block has to be tested before the cell: a block's cursor stands in its anchor cell, so
// SelectionCell would find a place for it too.
long MoveCharacters(WordDocument& document, long count, bool right, bool extend) {
  if (const WordDocument::CellBlock* block = SelectionBlock(document)) {
    if (extend) {
      ExtendBlock(document, static_cast<sal_Int32>(right ? count : -count), 0);
      return count;
    }
    std::optional<CellPlace> place;
    // block points into document.cellBlock, which PutSelectionInCell overwrites during the
    // collapse, so the values are copied first.
    const WordDocument::CellBlock copy = *block;
    const long moved = CollapseBlock(document, copy, right, place);
    // An empty place means the collapse moved the selection out of the table; the move ends there
    // and reports its single unit.
    if (!place) return moved;
    return moved + MoveCharactersThroughCells(document, *place, count - 1, right);
  }
  if (const std::optional<CellPlace> place = SelectionCell(document))
    return MoveCharactersInCell(document, *place, count, right, extend);
  return MoveCharactersInText(document, count, right, extend);
}

// ---- moves by words and sentences (within the selection's text) -------------------------------

long MoveTextUnits(WordDocument& document, long unit, long count, bool right, bool extend) {
  // When extending, the block is kept; otherwise its note must go, because the cursor is moved in
  // place and would still match it.
  if (!extend) ForgetSelectionBlock(document);
  long moved = 0;
  if (unit == kWordWord) {
    uno::Reference<css::text::XWordCursor> words(document.cursor, uno::UNO_QUERY_THROW);
    while (moved < count && (right ? words->gotoNextWord(extend) : words->gotoPreviousWord(extend))) ++moved;
  } else {
    uno::Reference<css::text::XSentenceCursor> sentences(document.cursor, uno::UNO_QUERY_THROW);
    // Stops at the first unit the engine cannot move by, so the result is the number of steps
    // really made.
    while (moved < count && (right ? sentences->gotoNextSentence(extend) : sentences->gotoPreviousSentence(extend)))
      ++moved;
  }
  return moved;
}

// Where a move by cells, rows or columns starts: the moving corner of a
// block of cells, or the cell the selection stands in.
std::optional<CellPlace> MovingCell(WordDocument& document, const WordDocument::CellBlock* block) {
  // For a block the moving corner is used rather than the cursor, which only covers the anchor
  // cell.
  if (block == nullptr) return SelectionCell(document);
  return CellPlace{uno::Reference<XTextTable>(block->table, uno::UNO_QUERY_THROW), block->row, block->column};
}

// ---- moves by cells ------------------------------------------------------------------------

// Word's cell unit: the selection goes to the next (previous) cell in
// reading order and selects it; extending adds cells across the row.
long MoveCells(WordDocument& document, long count, bool right, bool extend) {
  const WordDocument::CellBlock* block = SelectionBlock(document);
  std::optional<CellPlace> place = MovingCell(document, block);
  // Outside a table there are no cells to move by, and 0 reports that nothing moved.
  if (!place) return 0;
  if (extend) {
    if (block == nullptr) StartBlock(document, *place);
    ExtendBlock(document, static_cast<sal_Int32>(right ? count : -count), 0);
    return count;
  }
  long moved = 0;
  for (; moved < count; ++moved) {
    const std::optional<CellPlace> next = right ? NextCell(*place) : PreviousCell(*place);
    if (!next) break;
    place = next;
  }
  // Runs even if no step was possible: at the table's last cell a move right returns 0 but still
  // selects that cell whole. A former block shrinks to this one cell.
  PutSelectionInCell(document, *place, InCell::kSelectAll);
  return moved;
}

// ---- moves by lines and paragraphs -------------------------------------------------------------

// Without a laid-out page the engine knows no lines: a line is taken to be
// a paragraph, and a cell's last paragraph its last line.
bool StepParagraph(const uno::Reference<XTextCursor>& cursor, bool down, bool extend) {
  uno::Reference<css::text::XParagraphCursor> paragraphs(cursor, uno::UNO_QUERY_THROW);
  return down ? paragraphs->gotoNextParagraph(extend) : paragraphs->gotoPreviousParagraph(extend);
}

long MoveLinesThroughCells(WordDocument& document, CellPlace place, long count, bool down) {
  long moved = 0;
  for (; moved < count; ++moved) {
    // Paragraphs inside the cell are used up first; only when the engine finds none further does
    // the move change rows.
    if (StepParagraph(document.cursor, down, false)) continue;
    // The column searched for is that of the cell last entered, so after landing in a cell further
    // left the walk goes on from that column.
    const std::optional<CellPlace> next = CellInRow(place.table, place.row + (down ? 1 : -1), place.column);
    if (!next) {
      if (!down || !LeaveTable(document, place.table)) return moved;
      // Leaving the table counts as one line. From a one-paragraph cell in row 2 of 3, moving down
      // 3 enters row 3 (1), leaves the table (2) and takes one paragraph in the text (3).
      ++moved;
      while (moved < count && StepParagraph(document.cursor, true, false)) ++moved;
      return moved;
    }
    place = *next;
    PutSelectionInCell(document, place, InCell::kStart);
  }
  return moved;
}

long MoveLines(WordDocument& document, long count, bool down, bool extend) {
  if (const WordDocument::CellBlock* block = SelectionBlock(document)) {
    if (extend) {
      ExtendBlock(document, 0, static_cast<sal_Int32>(down ? count : -count));
      return count;
    }
    const WordDocument::CellBlock copy = *block;
    uno::Reference<XTextTable> table(copy.table, uno::UNO_QUERY_THROW);
    // A block is left from its bottom row going down and from its top row going up. The column is
    // that of the moving corner going down and of the anchor going up.
    const CellPlace from = down ? CellPlace{table, std::max(copy.anchorRow, copy.row), copy.column}
                                : CellPlace{table, std::min(copy.anchorRow, copy.row), copy.anchorColumn};
    // Standing at the cell's end (start when moving up) leaves no paragraph ahead in it, so the
    // first step already goes to the neighbouring row.
    PutSelectionInCell(document, from, down ? InCell::kEnd : InCell::kStart);
    return MoveLinesThroughCells(document, from, count, down);
  }
  if (const std::optional<CellPlace> place = SelectionCell(document)) {
    if (extend) {
      // Extending by lines inside a cell selects whole cells at once, even where the cell has more
      // paragraphs.
      StartBlock(document, *place);
      ExtendBlock(document, 0, static_cast<sal_Int32>(down ? count : -count));
      return count;
    }
    // Unlike moves by characters, collapsing here is not counted as a unit.
    if (!document.cursor->isCollapsed()) {
      if (down)
        document.cursor->collapseToEnd();
      else
        document.cursor->collapseToStart();
    }
    return MoveLinesThroughCells(document, *place, count, down);
  }
  // The cursor is about to move in place, so the cached cell answer for it must be dropped.
  document.cellPlace = {};
  long moved = 0;
  while (moved < count && StepParagraph(document.cursor, down, extend)) ++moved;
  // Past the last paragraph the selection goes to its end (its start
  // upwards), as in Word.
  if (moved < count) {
    uno::Reference<css::text::XParagraphCursor> paragraphs(document.cursor, uno::UNO_QUERY_THROW);
    if (down)
      paragraphs->gotoEndOfParagraph(extend);
    else
      paragraphs->gotoStartOfParagraph(extend);
  }
  return moved;
}

// Left and right take characters, words, sentences and cells; up and down take lines and
// paragraphs. MoveSelection relies on this check: its switch sends whatever is left over to
// MoveLines.
bool Accepts(Direction direction, long unit) {
  const bool across = direction == Direction::kLeft || direction == Direction::kRight;
  if (across) return unit == kWordCharacter || unit == kWordWord || unit == kWordSentence || unit == kWordCell;
  return unit == kWordLine || unit == kWordParagraph;
}

Direction Opposite(Direction direction) {
  switch (direction) {
    case Direction::kLeft: return Direction::kRight;
    case Direction::kRight: return Direction::kLeft;
    case Direction::kUp: return Direction::kDown;
    case Direction::kDown: return Direction::kUp;
  }
  return direction;
}

// ---- Home and End ------------------------------------------------------------------------------

long MoveToStoryEdge(WordDocument& document, bool toEnd, bool extend) {
  if (SelectionCell(document)) {
    if (extend) throw WordFailure{"the selection cannot be extended from a table cell to the edge of the document"};
    // A cursor made in a cell is bound to the cell's text, and gotoStart or gotoEnd would stop at
    // the cell's edge, so a new cursor over the document's text replaces it.
    uno::Reference<XTextCursor> cursor = DocumentText(document)->createTextCursor();
    UseCursor(document, cursor);
  } else if (!extend) {
    ForgetSelectionBlock(document);
  }
  if (toEnd)
    document.cursor->gotoEnd(extend);
  else
    document.cursor->gotoStart(extend);
  document.cellPlace = {};
  return 1;
}

long MoveToCellOfRowOrColumn(WordDocument& document, bool toEnd, bool row, bool extend) {
  const WordDocument::CellBlock* block = SelectionBlock(document);
  // Works from a block's moving corner or from the selection's cell; outside a table it returns 0
  // and changes nothing.
  std::optional<CellPlace> place = MovingCell(document, block);
  if (!place) return 0;
  std::optional<CellPlace> target;
  if (row) {
    const std::vector<sal_Int32> columns = VisibleColumns(place->table, place->row);
    if (columns.empty()) return 0;
    target = CellPlace{place->table, place->row, toEnd ? columns.back() : columns.front()};
  } else {
    // The column's edge is looked up in the first or last row. If that row has no cell starting in
    // this column, CellInRow takes the nearest one to the left.
    target = CellInRow(place->table, toEnd ? RowCount(place->table) : 1, place->column);
  }
  if (!target) return 0;
  if (extend) {
    if (block == nullptr) StartBlock(document, *place);
    // ExtendBlock takes distances, so the target is turned into an offset from the moving corner:
    // corner column 2 and target column 4 give 2. StartBlock must have run by now, as
    // document.cellBlock is read here.
    ExtendBlock(document, target->column - document.cellBlock.column, target->row - document.cellBlock.row);
    return 1;
  }
  PutSelectionInCell(document, *target, toEnd ? InCell::kEnd : InCell::kStart);
  return 1;
}

}  // namespace

// ---- cells -----------------------------------------------------------------------------------

uno::Reference<css::table::XCell> CellAt(const uno::Reference<XTextTable>& table, sal_Int32 row, sal_Int32 column) {
  // Unlike CellByPosition this refuses covered cells too, so code that puts the selection in a
  // cell cannot land in a hidden one.
  uno::Reference<css::table::XCell> cell = CellByPosition(table, row, column);
  // The default of 1 stands if the property value does not convert, as >>= then leaves span alone.
  // A span below 1 marks a cell covered from above.
  sal_Int32 span = 1;
  uno::Reference<XPropertySet>(cell, uno::UNO_QUERY_THROW)->getPropertyValue("RowSpan") >>= span;
  if (span < 1)
    throw WordFailure{"the cell (" + std::to_string(row) + ", " + std::to_string(column) +
                      ") is covered by a merged cell"};
  return cell;
}

OUString CellNameAt(const uno::Reference<XTextTable>& table, sal_Int32 row, sal_Int32 column) {
  // Goes through CellByPosition, so a covered cell's name can be read as well.
  uno::Reference<XPropertySet> cell(CellByPosition(table, row, column), uno::UNO_QUERY_THROW);
  return cell->getPropertyValue("CellName").get<OUString>();
}

// Writer names a cell by its column in letters (A-Z, then a-z, then two
// letters counting on from "AA") and its row from 1.
bool ParseCellName(const OUString& name, sal_Int32& row, sal_Int32& column) {
  sal_Int32 letters = 0;
  while (letters < name.getLength() && rtl::isAsciiAlpha(name[letters])) ++letters;
  // The name needs one to three letters followed by at least one more character. row and column
  // are written only on success, so callers keep their own values after false.
  if (letters == 0 || letters > 3 || letters == name.getLength()) return false;
  long index = 0;
  for (sal_Int32 i = 0; i < letters; ++i) {
    const sal_Unicode letter = name[i];
    index *= 52;
    // Each letter except the last adds one extra, since "AA" follows "z" instead of repeating "A".
    // "z" gives index 51 and column 52, "AA" gives 1 * 52 + 0 = 52 and column 53, "BC" gives 2 *
    // 52 + 2 = 106 and column 107.
    if (i < letters - 1) ++index;
    index += letter <= 'Z' ? letter - 'A' : 26 + letter - 'a';
  }
  long number = 0;
  for (sal_Int32 i = letters; i < name.getLength(); ++i) {
    // Refusing further digits once the number passes 10000000 keeps it within sal_Int32. Any other
    // character is refused as well, so the dotted names Writer gives to split cells, such as
    // "A1.1.1", do not parse.
    if (!rtl::isAsciiDigit(name[i]) || number > 10000000) return false;
    number = number * 10 + (name[i] - '0');
  }
  if (number < 1) return false;
  row = static_cast<sal_Int32>(number);
  column = static_cast<sal_Int32>(index + 1);
  return true;
}

sal_Int32 CellsInRow(const uno::Reference<XTextTable>& table, sal_Int32 row) {
  const std::vector<sal_Int32> columns = VisibleColumns(table, row);
  // This is the highest visible column number, not a count of visible cells: a row with columns 1
  // and 4 visible gives 4.
  return columns.empty() ? 0 : columns.back();
}

sal_Int32 RowCount(const uno::Reference<XTextTable>& table) { return table->getRows()->getCount(); }

// ---- the selection ---------------------------------------------------------------------------

std::optional<CellPlace> SelectionCell(WordDocument& document) {
  // The answer is cached per cursor object, and "not in a cell" is cached too, as an entry with a
  // null table. Moving the same cursor does not refresh it, so code that takes it to another place
  // has to clear cellPlace.
  WordDocument::CellPlaceCache& cache = document.cellPlace;
  if (!cache.cursor.is() || cache.cursor.get() != document.cursor.get()) {
    // The entry starts out as "not in a cell" and is filled in only if the cursor has a cell whose
    // name parses.
    cache = {document.cursor, nullptr, 0, 0};
    uno::Reference<XPropertySet> properties(document.cursor, uno::UNO_QUERY_THROW);
    uno::Reference<XPropertySet> cell(properties->getPropertyValue("Cell"), uno::UNO_QUERY);
    if (cell.is()) {
      sal_Int32 row = 0, column = 0;
      if (ParseCellName(cell->getPropertyValue("CellName").get<OUString>(), row, column)) {
        cache.table.set(properties->getPropertyValue("TextTable"), uno::UNO_QUERY);
        cache.row = row;
        cache.column = column;
      }
    }
  }
  if (!cache.table.is()) return std::nullopt;
  return CellPlace{uno::Reference<XTextTable>(cache.table, uno::UNO_QUERY_THROW), cache.row, cache.column};
}

// A block belongs to the cursor it was made with; once another cursor is the selection it is
// ignored, even if nobody cleared it. The returned pointer leads into the document, so its
// contents change with document.cellBlock.
const WordDocument::CellBlock* SelectionBlock(WordDocument& document) {
  const WordDocument::CellBlock& block = document.cellBlock;
  if (!block.table.is() || block.cursor.get() != document.cursor.get()) return nullptr;
  return &block;
}

// Leaves cellPlace alone, so a cursor that stays in its cell keeps its cached position.
void ForgetSelectionBlock(WordDocument& document) {
  document.cellBlock = {};
  document.lastExit = {};
}

// Drops cellPlace as well, for when cached row and column numbers may no longer match the table.
// The remembered table exits are kept.
void ForgetCellPlaces(WordDocument& document) {
  document.cellBlock = {};
  document.cellPlace = {};
  document.lastExit = {};
}

void PutSelectionInCell(WordDocument& document, const CellPlace& place, InCell where) {
  // CellAt throws for a missing or covered cell before anything in the document has changed, so a
  // failed call leaves the selection as it was.
  uno::Reference<css::text::XText> text(CellAt(place.table, place.row, place.column), uno::UNO_QUERY_THROW);
  uno::Reference<XTextCursor> cursor = text->createTextCursor();
  if (where == InCell::kStart)
    cursor->gotoStart(false);
  else
    cursor->gotoEnd(false);
  // The cursor is already at the end, so extending it back to the start selects the cell's whole
  // text.
  if (where == InCell::kSelectAll) cursor->gotoStart(true);
  // The old block must be forgotten before the new one is stored below, otherwise the new one
  // would be wiped.
  ForgetSelectionBlock(document);
  document.cursor = cursor;
  document.cellPlace = {cursor, place.table, place.row, place.column};
  if (where == InCell::kSelectAll)
    document.cellBlock = {place.table, cursor, place.row, place.column, place.row, place.column, false};
}

void SelectBlock(WordDocument& document, const CellPlace& anchor, sal_Int32 row, sal_Int32 column, bool beyond) {
  // The cursor selects the anchor cell's text only; the block's extent lives in cellBlock. The
  // corner is written afterwards because PutSelectionInCell sets it to the anchor.
  PutSelectionInCell(document, anchor, InCell::kSelectAll);
  document.cellBlock.row = row;
  document.cellBlock.column = column;
  document.cellBlock.beyond = beyond;
}

void RememberTableExit(WordDocument& document, const uno::Reference<XTextTable>& table,
                       const uno::Reference<XTextCursor>& after) {
  // The table is stored by its identity pointer so that LeaveTable can recognise it through
  // whichever interface it holds later.
  document.tableExits.emplace_back(Identity(table), after);
}

long MoveSelection(WordDocument& document, Direction direction, long unit, long count, bool extend) {
  if (!Accepts(direction, unit))
    throw WordFailure{"the unit " + std::to_string(unit) + " is not supported for this move by the office engine"};
  // The lower limit is -SAL_MAX_INT16, not one less, so a negated count still fits the sal_Int16
  // that goLeft and goRight take.
  if (count < -SAL_MAX_INT16 || count > SAL_MAX_INT16) throw WordFailure{"the count is out of range", DISP_E_OVERFLOW};
  // A negative count is the same move the other way: left by -3 becomes right by 3. The movers see
  // only positive counts, and the result is not negative either.
  if (count < 0) {
    direction = Opposite(direction);
    count = -count;
  }
  const bool forward = direction == Direction::kRight || direction == Direction::kDown;
  if (count == 0) return 0;
  switch (unit) {
    case kWordCharacter: return MoveCharacters(document, count, forward, extend);
    case kWordWord:
    case kWordSentence: return MoveTextUnits(document, unit, count, forward, extend);
    case kWordCell: return MoveCells(document, count, forward, extend);
    default: return MoveLines(document, count, forward, extend);
  }
}

long MoveSelectionToEdge(WordDocument& document, bool toEnd, long unit, bool extend) {
  switch (unit) {
    case kWordStory: return MoveToStoryEdge(document, toEnd, extend);
    case kWordRow: return MoveToCellOfRowOrColumn(document, toEnd, true, extend);
    case kWordColumn: return MoveToCellOfRowOrColumn(document, toEnd, false, extend);
    case kWordLine: {
      // The cursor is moved in place, so a block tied to it would otherwise survive. As in moves
      // by lines, the paragraph stands in for the line.
      if (!extend) ForgetSelectionBlock(document);
      uno::Reference<css::text::XParagraphCursor> paragraphs(document.cursor, uno::UNO_QUERY_THROW);
      if (toEnd)
        paragraphs->gotoEndOfParagraph(extend);
      else
        paragraphs->gotoStartOfParagraph(extend);
      return 1;
    }
    default:
      throw WordFailure{"the unit " + std::to_string(unit) + " is not supported for Home and End by the office engine"};
  }
}

}  // namespace rpt::office
