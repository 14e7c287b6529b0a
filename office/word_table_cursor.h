#pragma once
// Word's selection inside Writer tables: cells found by Word's numbers
// (a row, then the cell's place in that row, both from 1, as Writer's own
// cell positions count once cells are merged), the cell the selection
// stands in, a block of whole cells selected across cells, and the moves
// of the selection by characters, words, cells, lines, paragraphs, rows
// and columns, into, across and out of tables.
#include <optional>

#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XTextTable.hpp>

#include "office/word_object.h"

namespace rpt::office {

// Word's units of the selection's moves (WdUnits).
enum WordUnit : long {
  kWordCharacter = 1,
  kWordWord = 2,
  kWordSentence = 3,
  kWordParagraph = 4,
  kWordLine = 5,
  kWordStory = 6,
  kWordColumn = 9,
  kWordRow = 10,
  kWordCell = 12,
};

// A cell of a table in Word's numbers.
struct CellPlace {
  css::uno::Reference<css::text::XTextTable> table;
  sal_Int32 row = 0;
  sal_Int32 column = 0;
};

// The cell at Word's (row, column); WordFailure when the table has none
// there (out of range, merged away) or a merge covers it.
css::uno::Reference<css::table::XCell> CellAt(const css::uno::Reference<css::text::XTextTable>& table, sal_Int32 row,
                                             sal_Int32 column);
// Writer's name of the cell at Word's (row, column).
rtl::OUString CellNameAt(const css::uno::Reference<css::text::XTextTable>& table, sal_Int32 row, sal_Int32 column);
// Word's (row, column) of a Writer cell name ("B3", "AB12"); false for a
// name of another form.
bool ParseCellName(const rtl::OUString& name, sal_Int32& row, sal_Int32& column);
// The number of cells in row `row` (Word's number).
sal_Int32 CellsInRow(const css::uno::Reference<css::text::XTextTable>& table, sal_Int32 row);
sal_Int32 RowCount(const css::uno::Reference<css::text::XTextTable>& table);

// The cell the selection stands in; none outside tables.
std::optional<CellPlace> SelectionCell(WordDocument& document);
// The block of whole cells selected, when one stands.
const WordDocument::CellBlock* SelectionBlock(WordDocument& document);
// Typing, deleting or collapsing ends a block of cells.
void ForgetSelectionBlock(WordDocument& document);
// Merges change the cells' numbers: what was remembered of them goes.
void ForgetCellPlaces(WordDocument& document);

// The selection into a cell: its whole text selected (Word's Cell.Select,
// which leaves the cell selected as a block of one) or collapsed at its
// start or end.
enum class InCell { kSelectAll, kStart, kEnd };
void PutSelectionInCell(WordDocument& document, const CellPlace& place, InCell where);
// A block of whole cells from the anchor to the corner; the cursor stands
// in the anchor cell with its text selected.
void SelectBlock(WordDocument& document, const CellPlace& anchor, sal_Int32 row, sal_Int32 column, bool beyond);

// Remembers where the selection goes when it leaves `table` at its end:
// `after` stands in the paragraph that follows the table.
void RememberTableExit(WordDocument& document, const css::uno::Reference<css::text::XTextTable>& table,
                       const css::uno::Reference<css::text::XTextCursor>& after);

// The selection's moves (Selection.MoveLeft/Right/Up/Down, HomeKey,
// EndKey); each answers the number of units moved, as Word does.  A unit
// Writer cannot move by is refused.
enum class Direction { kLeft, kRight, kUp, kDown };
long MoveSelection(WordDocument& document, Direction direction, long unit, long count, bool extend);
long MoveSelectionToEdge(WordDocument& document, bool toEnd, long unit, bool extend);

}  // namespace rpt::office
