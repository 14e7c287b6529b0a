// What the Word members of tables, rows, columns, cells, borders and
// shading do on Writer, and the selection's moves (which cross cells and
// select blocks of them).  A Word table is a Writer text table; Word's
// cells are found by their row and their place in the row, as Word counts
// them, at each use: Writer renames cells when it merges them.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/table/BorderLine2.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/TableBorderDistances.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/HoriOrientation.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/VertOrientation.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTableCursor.hpp>

#include "office/uno_values.h"
#include "office/word_object.h"
#include "office/word_table_cursor.h"

namespace rpt::office {

namespace {

namespace uno = css::uno;
using css::beans::XPropertySet;
using css::table::BorderLine2;
using css::text::XTextTable;
using rtl::OUString;

// Word's limits: a table has 1 to 63 columns and 1 to 32767 rows; lengths
// of columns, rows and paddings run to 22 inches.
constexpr long kMostColumns = 63;
// Counts and numbers up to this limit fit sal_Int32 and also survive Pack: row 32767 in column 63
// packs to 32767 * 64 + 62 = 2097150.
constexpr long kMostRows = 32767;
// In points: 22 * 72 = 1584. The limit itself is still accepted by LengthArgument.
constexpr double kLongestLength = 1584;

// The target is asked for its table interface before the document is checked, so an object with no
// table fails with that message even when its document is closed. Handlers rely on both tests here
// and use the result without a check of their own.
uno::Reference<XTextTable> TableOf(WordCall& call) {
  uno::Reference<XTextTable> table(call.object.Target().object, uno::UNO_QUERY);
  if (!table.is()) throw WordFailure{"the object stands for no table"};
  call.object.Document();  // a closed document or a gone engine is refused
  return table;
}

// Property names (in alphabetical order, as XMultiPropertySet wants them)
// and their values.
uno::Sequence<OUString> Names(std::initializer_list<const char*> names) {
  // The strings are read as ASCII, which suits UNO property names. The order of the list is kept,
  // so the caller must write the names already sorted.
  uno::Sequence<OUString> sequence(static_cast<sal_Int32>(names.size()));
  sal_Int32 i = 0;
  for (const char* name : names) sequence.getArray()[i++] = OUString::createFromAscii(name);
  return sequence;
}

// Values pair with Names by position: the n-th value belongs to the n-th name, and both lists must
// have the same length.
uno::Sequence<uno::Any> Values(std::initializer_list<uno::Any> values) {
  return uno::Sequence<uno::Any>(values.begin(), static_cast<sal_Int32>(values.size()));
}

// Several properties of one object: in one call where the object takes
// them so (Writer's tables, rows and cells take them one by one).
void SetProperties(const uno::Reference<uno::XInterface>& object, const uno::Sequence<OUString>& names,
                   const uno::Sequence<uno::Any>& values) {
  // The query comes back empty for an object without the interface; that decides between one call
  // and the loop below.
  uno::Reference<css::beans::XMultiPropertySet> several(object, uno::UNO_QUERY);
  if (several.is()) {
    several->setPropertyValues(names, values);
    return;
  }
  uno::Reference<XPropertySet> one(object, uno::UNO_QUERY_THROW);
  // The properties are set in the order of the names. When one is refused the exception ends the
  // loop, and those set before it stay set.
  for (sal_Int32 i = 0; i < names.getLength(); ++i) one->setPropertyValue(names[i], values[i]);
}

uno::Reference<XPropertySet> PropertiesOf(const uno::Reference<uno::XInterface>& object) {
  return uno::Reference<XPropertySet>(object, uno::UNO_QUERY_THROW);
}

// A length put in points, refused when it is not a number or out of
// Word's range; answered in 1/100 mm.
sal_Int32 LengthArgument(WordCall& call, double least) {
  // Both bounds are inclusive, and isfinite turns away NaN, which would pass the two comparisons.
  // Callers give the least length: 0 for paddings and heights, 1 for column widths. The greatest
  // result is 22 inches, 55880 in 1/100 mm, which is more than a sal_Int16 holds; TablePadding
  // tests for that itself.
  const double points = call.PutDouble();
  if (!std::isfinite(points) || points < least || points > kLongestLength)
    throw WordFailure{"the length " + std::to_string(points) + " is out of range", DISP_E_OVERFLOW};
  return PointsToHundredthMm(points);
}

void AnswerLength(WordCall& call, sal_Int32 hundredthMm) {
  call.AnswerFloat(static_cast<float>(HundredthMmToPoints(hundredthMm)));
}

// ---- Cells targets: a block of cells packed as (row, column) pairs ------------------------

constexpr sal_Int32 kColumnsPerPack = 64;

// Row and column share one number because a target has just two numbers, one for each corner of
// the block. Row 3, column 2 gives 3 * 64 + 1 = 193; back again, 193 / 64 = 3 and 193 % 64 + 1 =
// 2. The column is stored from 0, so column 64 still fits, as 63.
sal_Int32 Pack(sal_Int32 row, sal_Int32 column) { return row * kColumnsPerPack + (column - 1); }
sal_Int32 PackedRow(sal_Int32 packed) { return packed / kColumnsPerPack; }
sal_Int32 PackedColumn(sal_Int32 packed) { return packed % kColumnsPerPack + 1; }

void AnswerCells(WordCall& call, const uno::Reference<XTextTable>& table, sal_Int32 row1, sal_Int32 column1,
                 sal_Int32 row2, sal_Int32 column2) {
  // Column 65 would pack to an offset of 64 and read back as column 1 of the next row, so wider
  // places are refused before packing.
  if (column1 > kColumnsPerPack || column2 > kColumnsPerPack) throw WordFailure{"the table has too many columns"};
  // The corners are stored as they came, without sorting: a block dragged upwards or to the left
  // has its second corner first. Whoever unpacks them must take the least and greatest where order
  // matters.
  call.AnswerObject("Cells", call.object.SharedDocument(), {table, Pack(row1, column1), Pack(row2, column2)});
}

// ---- Document, Paragraphs ---------------------------------------------------------------

HRESULT DocumentTables(WordCall& call) {
  // Called for its refusal of a closed document; the Tables object itself has no target and finds
  // the document through the shared pointer.
  call.object.Document();
  call.AnswerObject("Tables", call.object.SharedDocument());
  return S_OK;
}

// The document's paragraphs stand for its whole body.
HRESULT DocumentParagraphs(WordCall& call) {
  // A cursor made for this answer, so that selecting the whole body does not disturb the
  // document's own selection cursor.
  uno::Reference<css::text::XTextCursor> all = DocumentText(call.object.Document())->createTextCursor();
  all->gotoEnd(true);
  call.AnswerObject("Paragraphs", call.object.SharedDocument(), {all});
  return S_OK;
}

// The last paragraph of the document's (or the selection's) paragraphs.
HRESULT ParagraphsLast(WordCall& call) {
  WordDocument& document = call.object.Document();
  uno::Reference<css::text::XTextRange> range(call.object.Target().object, uno::UNO_QUERY);
  // Paragraphs made from the document carry a range as target; without one they are the
  // selection's, and the selection cursor stands in.
  if (!range.is()) range = document.cursor.get();
  const uno::Reference<css::text::XTextRange> end = range->getEnd();
  // The cursor is made from the text that holds the end, which inside a table is the cell's text
  // and not the body. Being collapsed and separate, it marks the last paragraph without moving the
  // range or the selection.
  uno::Reference<css::text::XTextCursor> last = end->getText()->createTextCursorByRange(end);
  call.AnswerObject("Paragraph", call.object.SharedDocument(), {last});
  return S_OK;
}

// ---- Selection.Cells, Range.Cells ------------------------------------------

HRESULT SelectionCells(WordCall& call) {
  WordDocument& document = call.object.Document();
  // The block is asked for first: while one stands, the cursor is in its anchor cell, and
  // SelectionCell alone would answer a single cell.
  if (const WordDocument::CellBlock* block = SelectionBlock(document)) {
    if (block->beyond) throw WordFailure{"the selection reaches beyond the table: it is no block of cells"};
    AnswerCells(call, uno::Reference<XTextTable>(block->table, uno::UNO_QUERY_THROW), block->anchorRow,
                block->anchorColumn, block->row, block->column);
    return S_OK;
  }
  const std::optional<CellPlace> place = SelectionCell(document);
  if (!place) throw WordFailure{"The requested member of the collection does not exist: the selection is in no table"};
  // A plain selection in a cell answers a block of one, both corners the same.
  AnswerCells(call, place->table, place->row, place->column, place->row, place->column);
  return S_OK;
}

HRESULT RangeCells(WordCall& call) {
  call.object.Document();
  uno::Reference<XPropertySet> range(call.object.Target().object, uno::UNO_QUERY_THROW);
  // Writer's text ranges name the cell and the table they stand in through properties; outside a
  // table the value holds no cell and the query leaves the reference empty.
  uno::Reference<XPropertySet> cell(range->getPropertyValue("Cell"), uno::UNO_QUERY);
  sal_Int32 row = 0, column = 0;
  // The empty reference is tested first, so the name is read just when there is a cell. For "B3"
  // the parse gives row 3, column 2.
  if (!cell.is() || !ParseCellName(cell->getPropertyValue("CellName").get<OUString>(), row, column))
    throw WordFailure{"The requested member of the collection does not exist: the range is in no table"};
  uno::Reference<XTextTable> table(range->getPropertyValue("TextTable"), uno::UNO_QUERY_THROW);
  AnswerCells(call, table, row, column, row, column);
  return S_OK;
}

// ---- Tables.Add ----------------------------------------------------------------------------

// The Range argument: a Range object of this server and this document.
uno::Reference<css::text::XTextRange> RangeArgument(WordCall& call) {
  // A missing argument becomes a null pointer here and ends in the same type mismatch as an
  // argument of the wrong kind.
  const VARIANT* argument = call.arguments.empty() ? nullptr : &call.arguments[0];
  WordObject* range = nullptr;
  if (argument != nullptr && argument->vt == VT_DISPATCH && argument->pdispVal != nullptr)
    range = dynamic_cast<WordObject*>(argument->pdispVal);
  // The type name must be exactly Range, and the document must be the very one this Tables object
  // belongs to: a range of another document would put the table there while the selection and the
  // exit are remembered here.
  if (range == nullptr || range->Type() != "Range" || range->SharedDocument() != call.object.SharedDocument())
    throw WordFailure{"the Range argument is not a range of this document", DISP_E_TYPEMISMATCH};
  uno::Reference<css::text::XTextRange> place(range->Target().object, uno::UNO_QUERY);
  if (!place.is()) throw WordFailure{"the Range argument stands for no place in the document", DISP_E_TYPEMISMATCH};
  return place;
}

long CountArgument(WordCall& call, size_t index, long most, const char* what) {
  // The fallback 0 lies below the range, so a count left out is refused like a count of 0.
  const long count = call.Long(index, 0);
  if (count < 1 || count > most)
    throw WordFailure{std::string("the number of ") + what + " must be between 1 and " + std::to_string(most)};
  return count;
}

bool IsCollapsed(const uno::Reference<css::text::XTextRange>& range) {
  uno::Reference<css::text::XTextRangeCompare> compare(range->getText(), uno::UNO_QUERY_THROW);
  // compareRegionStarts answers 0 for equal starts. Comparing the range's start with its end
  // therefore tells whether anything lies between them.
  return compare->compareRegionStarts(range->getStart(), range->getEnd()) == 0;
}

// Tells whether two ranges begin at the same place, whatever their ends. TablesAdd uses it to
// learn whether the table goes in where the selection begins.
bool SameStart(const uno::Reference<css::text::XTextRange>& a, const uno::Reference<css::text::XTextRange>& b) {
  uno::Reference<uno::XInterface> textA(a->getText(), uno::UNO_QUERY), textB(b->getText(), uno::UNO_QUERY);
  // UNO objects are the same when their XInterface pointers are equal, hence the queries above.
  // Places in different texts, such as the body and a cell, cannot be compared by position, so
  // they are answered here.
  if (textA.get() != textB.get()) return false;
  try {
    return uno::Reference<css::text::XTextRangeCompare>(textA, uno::UNO_QUERY_THROW)
               ->compareRegionStarts(a->getStart(), b->getStart()) == 0;
  } catch (const css::lang::IllegalArgumentException&) {
    // Writer throws when a range does not belong to the text that compares; such places count as
    // different.
    return false;
  }
}

BorderLine2 SingleLine() {
  // The colour keeps its default 0, which is black. Half a point is 17.6 in 1/100 mm, rounded to
  // 18.
  BorderLine2 line;
  line.LineStyle = css::table::BorderLineStyle::SOLID;
  line.LineWidth = 18;  // Word's 1/2 point line
  line.OuterLineWidth = 18;
  return line;
}

// Every line of the table, outer and inner, as `line`.
void SetAllTableLines(const uno::Reference<XTextTable>& table, const BorderLine2& line) {
  // Writer takes over the parts whose valid flag is set. All six lines are flagged, so an empty
  // BorderLine2 passed in clears the grid just as a real one draws it. The distance to the text is
  // not flagged and stays as it was.
  css::table::TableBorder2 border;
  border.TopLine = border.BottomLine = border.LeftLine = border.RightLine = line;
  border.HorizontalLine = border.VerticalLine = line;
  border.IsTopLineValid = border.IsBottomLineValid = border.IsLeftLineValid = border.IsRightLineValid = true;
  border.IsHorizontalLineValid = border.IsVerticalLineValid = true;
  PropertiesOf(table)->setPropertyValue("TableBorder2", uno::Any(border));
}

// Add(Range, NumRows, NumColumns[, DefaultTableBehavior, AutoFitBehavior]):
// a table with Word's single-line grid replaces the range; when the range
// is the selection's place, the selection goes into the first cell.
HRESULT TablesAdd(WordCall& call) {
  // The arguments are all checked before the table is created, so a refused call leaves the
  // document as it was.
  WordDocument& document = call.object.Document();
  const uno::Reference<css::text::XTextRange> range = RangeArgument(call);
  const long rows = CountArgument(call, 1, kMostRows, "rows");
  const long columns = CountArgument(call, 2, kMostColumns, "columns");
  // Must be found before the insertion, which replaces the range's text and shifts the places
  // compared here.
  const bool atSelection = SameStart(range, document.cursor.get());
  uno::Reference<XTextTable> table(
      uno::Reference<css::lang::XMultiServiceFactory>(document.model, uno::UNO_QUERY_THROW)
          ->createInstance("com.sun.star.text.TextTable"),
      uno::UNO_QUERY_THROW);
  // Writer wants the size set before the table is inserted into the text.
  table->initialize(static_cast<sal_Int32>(rows), static_cast<sal_Int32>(columns));
  // The last argument tells Writer to absorb the range: true replaces the text it covers, while a
  // collapsed range is just an insertion point.
  range->getText()->insertTextContent(range, uno::Reference<css::text::XTextContent>(table, uno::UNO_QUERY_THROW),
                                      !IsCollapsed(range));
  SetAllTableLines(table, SingleLine());
  // Writer heads a new table with a repeated row in its (bold) heading
  // style; Word's first row is a row like the others.
  PropertiesOf(table)->setPropertyValue("RepeatHeadline", uno::Any(false));
  // Restyles row 1 alone. A new cell holds one empty paragraph, so a fresh cursor in the cell is
  // enough to reach it.
  for (sal_Int32 column = 1; column <= columns; ++column) {
    uno::Reference<css::text::XText> cell(CellAt(table, 1, column), uno::UNO_QUERY_THROW);
    PropertiesOf(cell->createTextCursor())->setPropertyValue("ParaStyleName", uno::Any(OUString("Table Contents")));
  }
  // Read after the insertion, when the range has its new place behind the table. The exit gets a
  // cursor of its own, so that it does not depend on the caller's range.
  const uno::Reference<css::text::XTextRange> end = range->getEnd();
  RememberTableExit(document, table, end->getText()->createTextCursorByRange(end));
  // Comes last, once the exit is remembered, so that a later move out of the table's end knows
  // where to go. A range elsewhere in the document leaves the selection where it was.
  if (atSelection) PutSelectionInCell(document, {table, 1, 1}, InCell::kStart);
  call.AnswerObject("Table", call.object.SharedDocument(), {table});
  return S_OK;
}

// ---- Table -------------------------------------------------------------------------------

// AutoFormat(Format, ApplyBorders, ...): Writer has none of Word's named
// formats; their borders are taken as Word's single-line grid (none for
// wdTableFormatNone), their fonts, shading and colours are not applied.
constexpr long kLastTableFormat = 43;

HRESULT TableAutoFormat(WordCall& call) {
  const uno::Reference<XTextTable> table = TableOf(call);
  // A format left out counts as 0, wdTableFormatNone, which takes the lines away.
  const long format = call.Long(0, 0);
  if (format < 0 || format > kLastTableFormat)
    throw WordFailure{"the table format " + std::to_string(format) + " is out of range"};
  // ApplyBorders counts as true when left out. With false nothing is changed, but the format has
  // been checked already and a wrong one is still refused.
  if (!call.Bool(1, true)) return S_OK;
  // Format 0 passes an empty line, which SetAllTableLines writes to all six places and so removes
  // the grid.
  SetAllTableLines(table, format == 0 ? BorderLine2() : SingleLine());
  return S_OK;
}

HRESULT TableColumns(WordCall& call) {
  call.AnswerObject("Columns", call.object.SharedDocument(), {TableOf(call)});
  return S_OK;
}

HRESULT TableRows(WordCall& call) {
  call.AnswerObject("Rows", call.object.SharedDocument(), {TableOf(call)});
  return S_OK;
}

HRESULT TableCell(WordCall& call) {
  // Cell(Row, Column). Both numbers are required, since the fallback 0 fails the range test below.
  const uno::Reference<XTextTable> table = TableOf(call);
  const long row = call.Long(0, 0), column = call.Long(1, 0);
  // Tested while still long: the casts to sal_Int32 below come after the range is known.
  if (row < 1 || row > kMostRows || column < 1 || column > kMostColumns)
    throw WordFailure{"The requested member of the collection does not exist: there is no cell (" +
                      std::to_string(row) + ", " + std::to_string(column) + ")"};
  // Called for its failure alone: a place without a cell is refused now and not at the first use
  // of the Cell object. The result is dropped because the object carries the table and the two
  // numbers.
  CellAt(table, static_cast<sal_Int32>(row), static_cast<sal_Int32>(column));
  call.AnswerObject("Cell", call.object.SharedDocument(),
                    {table, static_cast<sal_Int32>(row), static_cast<sal_Int32>(column)});
  return S_OK;
}

// The whole table selected as a block of cells.
HRESULT TableSelect(WordCall& call) {
  const uno::Reference<XTextTable> table = TableOf(call);
  WordDocument& document = call.object.Document();
  // The far corner is the last cell of the last row, whose cell count may differ from the other
  // rows' after merges. With 4 rows and 2 cells in the last, the block runs from (1, 1) to (4, 2).
  const sal_Int32 rows = RowCount(table);
  SelectBlock(document, {table, 1, 1}, rows, CellsInRow(table, rows), false);
  return S_OK;
}

HRESULT TableBorders(WordCall& call) {
  call.AnswerObject("Borders", call.object.SharedDocument(), {TableOf(call)});
  return S_OK;
}

// The default cell margins of the table, one side each.
using DistanceField = sal_Int16 css::table::TableBorderDistances::*;
using DistanceFlag = sal_Bool css::table::TableBorderDistances::*;

// One body serves the four sides: the caller passes pointers to the distance and to its flag,
// which must belong to the same side.
HRESULT TablePadding(WordCall& call, DistanceField distance, DistanceFlag valid) {
  const uno::Reference<XPropertySet> table = PropertiesOf(TableOf(call));
  if (!call.IsPut()) {
    css::table::TableBorderDistances distances;
    // When the property holds no such structure, the distances keep their zeros and 0 is answered.
    table->getPropertyValue("TableBorderDistances") >>= distances;
    AnswerLength(call, distances.*distance);
    return S_OK;
  }
  const sal_Int32 length = LengthArgument(call, 0);
  // The structure stores 16 bits: 32767 is about 929 points, while LengthArgument lets through up
  // to 1584 points, 55880 in 1/100 mm. Without the test the cast would change the length.
  if (length > SAL_MAX_INT16) throw WordFailure{"the padding is out of range", DISP_E_OVERFLOW};
  // Starts with all flags false and sets one, so Writer changes this side and leaves the other
  // three margins alone.
  css::table::TableBorderDistances distances{};
  distances.*distance = static_cast<sal_Int16>(length);
  distances.*valid = true;
  table->setPropertyValue("TableBorderDistances", uno::Any(distances));
  return S_OK;
}

using Distances = css::table::TableBorderDistances;
HRESULT TableTopPadding(WordCall& call) {
  return TablePadding(call, &Distances::TopDistance, &Distances::IsTopDistanceValid);
}
HRESULT TableBottomPadding(WordCall& call) {
  return TablePadding(call, &Distances::BottomDistance, &Distances::IsBottomDistanceValid);
}
HRESULT TableLeftPadding(WordCall& call) {
  return TablePadding(call, &Distances::LeftDistance, &Distances::IsLeftDistanceValid);
}
HRESULT TableRightPadding(WordCall& call) {
  return TablePadding(call, &Distances::RightDistance, &Distances::IsRightDistanceValid);
}

// ---- Columns, Rows, Column, Row --------------------------------------------------------------

long ItemArgument(WordCall& call, sal_Int32 count) {
  // Word's collections count from 1 and the fallback 0 is no item, so an index left out is
  // refused. The upper bound is the count at the moment of the call.
  const long index = call.Long(0, 0);
  if (index < 1 || index > count)
    throw WordFailure{"The requested member of the collection does not exist: there is no item " +
                      std::to_string(index)};
  return index;
}

HRESULT ColumnsItem(WordCall& call) {
  const uno::Reference<XTextTable> table = TableOf(call);
  const long column = ItemArgument(call, table->getColumns()->getCount());
  // The Column object remembers the table and its number, not Writer's column, so after columns
  // are added or removed the same number means another column.
  call.AnswerObject("Column", call.object.SharedDocument(), {table, static_cast<sal_Int32>(column)});
  return S_OK;
}

HRESULT RowsItem(WordCall& call) {
  const uno::Reference<XTextTable> table = TableOf(call);
  // Checked against the rows the table has now; the Row object then keeps the number alone.
  const long row = ItemArgument(call, RowCount(table));
  call.AnswerObject("Row", call.object.SharedDocument(), {table, static_cast<sal_Int32>(row)});
  return S_OK;
}

// Word's numbers of an enumeration and Writer's for the same value; the
// first row of a Writer value answers a get.
struct EnumForm {
  long word;
  sal_Int16 writer;
};

template <size_t N>
HRESULT PutOrAnswerEnum(WordCall& call, const uno::Reference<XPropertySet>& object, const char* property,
                        const EnumForm (&forms)[N], const char* what) {
  const OUString name = OUString::createFromAscii(property);
  if (!call.IsPut()) {
    // Read as a plain integer and compared with the forms. A Writer value without a form answers
    // the first one: a table spread over the full width has HoriOrient FULL, which kRowAlignments
    // does not list, and answers 0, left.
    const sal_Int32 writer = AnyToInt(object->getPropertyValue(name));
    for (const EnumForm& form : forms) {
      if (form.writer != writer) continue;
      call.AnswerLong(form.word);
      return S_OK;
    }
    call.AnswerLong(forms[0].word);
    return S_OK;
  }
  // A put must match a form exactly. For the row alignment 1 sets CENTER, while 3 finds nothing
  // and is refused, the property untouched.
  const long word = call.PutLong();
  for (const EnumForm& form : forms) {
    if (form.word != word) continue;
    // The value goes in as the sal_Int16 of the form, the type these orientation properties have
    // in Writer.
    object->setPropertyValue(name, uno::Any(form.writer));
    return S_OK;
  }
  throw WordFailure{std::string("the ") + what + " " + std::to_string(word) + " is out of range"};
}

// WdRowAlignment.
constexpr EnumForm kRowAlignments[] = {
    {0, css::text::HoriOrientation::LEFT},
    {1, css::text::HoriOrientation::CENTER},
    {2, css::text::HoriOrientation::RIGHT},
};

HRESULT RowsAlignment(WordCall& call) {
  // Writer aligns the table as a whole, so this reads and sets one property of the table for all
  // its rows.
  return PutOrAnswerEnum(call, PropertiesOf(TableOf(call)), "HoriOrient", kRowAlignments, "row alignment");
}

// Writer keeps a table's column widths as separator positions relative to
// the table's width; Word's column widths are lengths of their own.
struct ColumnLayout {
  // Kept with the figures so that WriteColumnLayout writes back to the table they were read from.
  uno::Reference<XPropertySet> table;
  sal_Int16 orientation = 0;
  // The scale of the separator positions: a separator at this value would stand at the table's
  // right edge.
  sal_Int16 relativeSum = 0;
  std::vector<double> widths;  // 1/100 mm
};

// Turns the separators into lengths. With a width of 17000, a relative sum of 10000 and separators
// at 2500 and 7500, the widths are 4250, 8500 and 4250.
ColumnLayout ReadColumnLayout(const uno::Reference<XTextTable>& table) {
  ColumnLayout layout;
  layout.table.set(table, uno::UNO_QUERY_THROW);
  layout.table->getPropertyValue("HoriOrient") >>= layout.orientation;
  layout.table->getPropertyValue("TableColumnRelativeSum") >>= layout.relativeSum;
  uno::Sequence<css::text::TableColumnSeparator> separators;
  // The extraction fails when the property holds no separators, as for a table whose rows are
  // divided differently; one list of widths cannot describe such a table.
  const bool uniform = layout.table->getPropertyValue("TableColumnSeparators") >>= separators;
  sal_Int32 width = 0;
  layout.table->getPropertyValue("Width") >>= width;
  const sal_Int32 columns = table->getColumns()->getCount();
  // A table of n columns has n - 1 separators. The test of the sum also keeps the division below
  // from dividing by zero.
  if (!uniform || separators.getLength() != columns - 1 || layout.relativeSum <= 0)
    throw WordFailure{"the column widths of a table whose rows have different cells cannot be changed"};
  double previous = 0;
  // Runs one step past the separators: the last column has none of its own and ends at the
  // relative sum. So a table of one column still gets its width.
  for (sal_Int32 i = 0; i <= separators.getLength(); ++i) {
    const double position = i < separators.getLength() ? separators[i].Position : layout.relativeSum;
    layout.widths.push_back((position - previous) * width / layout.relativeSum);
    previous = position;
  }
  return layout;
}

// The table's width becomes the sum of the columns, so changing one column leaves the lengths of
// the others and makes the table wider or narrower. With widths 8500, 8500 and 4250 the total is
// 21250, and on a relative sum of 10000 the separators go to 4000 and 8000.
void WriteColumnLayout(const ColumnLayout& layout) {
  double total = 0;
  for (double width : layout.widths) total += width;
  uno::Sequence<css::text::TableColumnSeparator> separators(static_cast<sal_Int32>(layout.widths.size()) - 1);
  double position = 0;
  sal_Int16 last = 0;
  for (sal_Int32 i = 0; i < separators.getLength(); ++i) {
    // The positions are summed as lengths and rounded one by one from the sum, so rounding errors
    // do not add up from column to column.
    position += layout.widths[i];
    const double relative = std::round(position * layout.relativeSum / total);
    sal_Int16 at = static_cast<sal_Int16>(std::clamp(relative, 0.0, static_cast<double>(layout.relativeSum)));
    // Separators must rise from left to right. A very narrow column can round to the same position
    // as the one before; it is then moved one step further.
    if (at <= last && i > 0) at = static_cast<sal_Int16>(last + 1);
    separators.getArray()[i] = {at, true};
    last = at;
  }
  // A table spread over the whole text width keeps no width of its own.
  const sal_Int16 orientation =
      layout.orientation == css::text::HoriOrientation::FULL ? css::text::HoriOrientation::LEFT : layout.orientation;
  // The three belong together: the separators are right just for the new total, and the width
  // counts only once the orientation is no longer FULL. The names are sorted, and where they are
  // set one by one the orientation goes first.
  SetProperties(
      layout.table, Names({"HoriOrient", "TableColumnSeparators", "Width"}),
      Values({uno::Any(orientation), uno::Any(separators), uno::Any(static_cast<sal_Int32>(std::lround(total)))}));
}

HRESULT ColumnWidth(WordCall& call) {
  const uno::Reference<XTextTable> table = TableOf(call);
  // The target counts columns from 1 and the vector from 0. The number was checked when the Column
  // was made; at() checks it again against the columns of today.
  const size_t column = static_cast<size_t>(call.object.Target().first) - 1;
  if (!call.IsPut()) {
    ColumnLayout layout = ReadColumnLayout(table);
    AnswerLength(call, static_cast<sal_Int32>(std::lround(layout.widths.at(column))));
    return S_OK;
  }
  // The least of 1 point, about 35 in 1/100 mm, keeps the changed column from vanishing and the
  // total that WriteColumnLayout divides by above zero.
  const sal_Int32 width = LengthArgument(call, 1);
  ColumnLayout layout = ReadColumnLayout(table);
  layout.widths.at(column) = width;
  WriteColumnLayout(layout);
  return S_OK;
}

HRESULT ColumnCells(WordCall& call) {
  const uno::Reference<XTextTable> table = TableOf(call);
  const sal_Int32 column = call.object.Target().first;
  // The block runs from row 1 to the last row at the same place in the row. Whether the cells
  // exist is found out when the block is used.
  AnswerCells(call, table, 1, column, RowCount(table), column);
  return S_OK;
}

HRESULT RowCells(WordCall& call) {
  const uno::Reference<XTextTable> table = TableOf(call);
  const sal_Int32 row = call.object.Target().first;
  // The row's own count of cells gives its end, as a row with merged cells is shorter than the
  // others.
  AnswerCells(call, table, row, 1, row, CellsInRow(table, row));
  return S_OK;
}

// ---- Cell, Cells -----------------------------------------------------------------------------

CellPlace PlaceOf(WordCall& call) {
  // Reads the numbers a Cell was made with; nothing here tests that the cell still exists.
  // CellProperties and CellHeight do that through CellAt.
  return {TableOf(call), call.object.Target().first, call.object.Target().second};
}

uno::Reference<XPropertySet> CellProperties(WordCall& call) {
  // The cell is looked up anew at each call, so a Cell object whose place a merge has taken fails
  // here and does not reach a neighbour.
  const CellPlace place = PlaceOf(call);
  return PropertiesOf(CellAt(place.table, place.row, place.column));
}

HRESULT CellSelect(WordCall& call) {
  PutSelectionInCell(call.object.Document(), PlaceOf(call), InCell::kSelectAll);
  return S_OK;
}

HRESULT CellColumnIndex(WordCall& call) {
  // Answers the number stored in the object, without looking the cell up in the table.
  call.AnswerLong(PlaceOf(call).column);
  return S_OK;
}

HRESULT CellBorders(WordCall& call) {
  // The Borders object gets Writer's cell itself as target, not the table with numbers as a Cell
  // has. That is how the border code tells a cell from a table.
  call.AnswerObject("Borders", call.object.SharedDocument(), {CellProperties(call)});
  return S_OK;
}

HRESULT CellShading(WordCall& call) {
  call.AnswerObject("Shading", call.object.SharedDocument(), {CellProperties(call)});
  return S_OK;
}

// Word's Cell.Height is the height of the cell's row, at least that high.
// Writer's rows take either an automatic height or an exact one: the
// height is made exact, so the row keeps it in the saved file.
HRESULT CellHeight(WordCall& call) {
  const CellPlace place = PlaceOf(call);
  // Called for its failure: the row may exist while this place in it does not.
  CellAt(place.table, place.row, place.column);
  // Writer counts rows from 0, Word from 1.
  uno::Reference<XPropertySet> row(place.table->getRows()->getByIndex(place.row - 1), uno::UNO_QUERY_THROW);
  if (!call.IsPut()) {
    AnswerLength(call, AnyToInt(row->getPropertyValue("Height")));
    return S_OK;
  }
  const sal_Int32 height = LengthArgument(call, 0);
  // The height alone would not fix the row while it is automatic, so both are set. All cells of
  // the row share the result.
  SetProperties(row, Names({"Height", "IsAutoHeight"}), Values({uno::Any(height), uno::Any(false)}));
  return S_OK;
}

// WdCellVerticalAlignment.
constexpr EnumForm kVerticalAlignments[] = {
    {0, css::text::VertOrientation::TOP},
    {1, css::text::VertOrientation::CENTER},
    {3, css::text::VertOrientation::BOTTOM},
};

HRESULT PutOrAnswerVerticalAlignment(WordCall& call, const uno::Reference<XPropertySet>& cells) {
  // Works for one cell and for a range of cells, as both have VertOrient. Word's 2 has no form
  // here and is refused; a Writer value without a form answers 0, top.
  return PutOrAnswerEnum(call, cells, "VertOrient", kVerticalAlignments, "vertical alignment");
}

HRESULT CellVerticalAlignment(WordCall& call) { return PutOrAnswerVerticalAlignment(call, CellProperties(call)); }

// Two opposite corners in Word's numbers, not sorted: row1 may be greater than row2, and column1
// than column2.
struct CellsBlock {
  uno::Reference<XTextTable> table;
  sal_Int32 row1, column1, row2, column2;
};

CellsBlock BlockOf(WordCall& call) {
  const WordTarget& target = call.object.Target();
  // Undoes the packing of AnswerCells, first target number for the first corner and second for the
  // other.
  return {TableOf(call), PackedRow(target.first), PackedColumn(target.first), PackedRow(target.second),
          PackedColumn(target.second)};
}

HRESULT CellsVerticalAlignment(WordCall& call) {
  const CellsBlock block = BlockOf(call);
  // Writer's range name wants the top left cell first. Corners (3, 1) and (1, 2) are no such pair,
  // but the least and greatest of rows and columns give (1, 1) and (3, 2), that is "A1:B3".
  const OUString range = CellNameAt(block.table, std::min(block.row1, block.row2), std::min(block.column1, block.column2)) +
                         ":" +
                         CellNameAt(block.table, std::max(block.row1, block.row2), std::max(block.column1, block.column2));
  uno::Reference<css::table::XCellRange> cells(block.table, uno::UNO_QUERY_THROW);
  // The range answers as one object, so a put reaches the whole block in one call.
  return PutOrAnswerVerticalAlignment(call, PropertiesOf(cells->getCellRangeByName(range)));
}

// The block becomes one cell holding the texts of all; the selection
// stands in it.
HRESULT CellsMerge(WordCall& call) {
  const CellsBlock block = BlockOf(call);
  WordDocument& document = call.object.Document();
  // The top left place, worked out before the merge. The merged cell takes this place, while the
  // other corner may no longer exist afterwards.
  const CellPlace first{block.table, std::min(block.row1, block.row2), std::min(block.column1, block.column2)};
  // A block of one cell has nothing to merge and is just selected.
  if (block.row1 != block.row2 || block.column1 != block.column2) {
    CellAt(block.table, block.row1, block.column1);
    uno::Reference<css::text::XTextTableCursor> cursor =
        block.table->createCursorByCellName(CellNameAt(block.table, block.row1, block.column1));
    // The cursor extends from the first corner to the second, in whichever direction they lie, and
    // merges just when it got there. Either failure is reported alike.
    if (!cursor->gotoCellByName(CellNameAt(block.table, block.row2, block.column2), true) || !cursor->mergeRange())
      throw WordFailure{"the cells cannot be merged"};
    // Must come after the merge and before the selection is placed: places remembered until now
    // carry the old numbers.
    ForgetCellPlaces(document);
  }
  // Done for a single cell too, so the selection ends in the same state either way: the cell's
  // whole text, as a block of one.
  PutSelectionInCell(document, first, InCell::kSelectAll);
  return S_OK;
}

// ---- Borders, Border ----------------------------------------------------------------------------

// A Borders object stands for a table, a cell or any object with Writer's
// four border properties (a paragraph, a page style); a Border for one of
// its sides (WdBorderType).
struct BorderSide {
  // Word's number of the side, the key that SideOf searches by.
  long word;
  // Null for the inner lines, which a table has and a single cell, paragraph or page style has
  // not.
  const char* property;  // of a cell, a paragraph, a page style
  // This pointer and the next pick the line and its flag out of the table's border structure, and
  // must name the same side.
  BorderLine2 css::table::TableBorder2::*line;
  sal_Bool css::table::TableBorder2::*valid;
};

using TableBorder = css::table::TableBorder2;
const BorderSide kBorderSides[] = {
    {-1, "TopBorder", &TableBorder::TopLine, &TableBorder::IsTopLineValid},
    {-2, "LeftBorder", &TableBorder::LeftLine, &TableBorder::IsLeftLineValid},
    {-3, "BottomBorder", &TableBorder::BottomLine, &TableBorder::IsBottomLineValid},
    {-4, "RightBorder", &TableBorder::RightLine, &TableBorder::IsRightLineValid},
    {-5, nullptr, &TableBorder::HorizontalLine, &TableBorder::IsHorizontalLineValid},
    {-6, nullptr, &TableBorder::VerticalLine, &TableBorder::IsVerticalLineValid},
};

const BorderSide& SideOf(long word, bool table) {
  // A side without a property is found for tables alone: -5 on a table is its horizontal inner
  // line, on a cell it is refused. The reference points into the constant table and stays valid
  // after the call.
  for (const BorderSide& side : kBorderSides)
    if (side.word == word && (table || side.property != nullptr)) return side;
  throw WordFailure{"The requested member of the collection does not exist: the border " + std::to_string(word) +
                    " is not supported by the office engine"};
}

HRESULT BordersItem(WordCall& call) {
  call.object.Document();
  const uno::Reference<uno::XInterface>& owner = call.object.Target().object;
  if (!owner.is()) throw WordFailure{"the borders belong to nothing"};
  // The fallback 0 is no side, so an index left out is refused by SideOf.
  const long side = call.Long(0, 0);
  // Called for its refusal, so that a Border object is made just for a side its owner has. The
  // number is stored and looked up again at each use.
  SideOf(side, uno::Reference<XTextTable>(owner, uno::UNO_QUERY).is());
  call.AnswerObject("Border", call.object.SharedDocument(), {owner, static_cast<sal_Int32>(side)});
  return S_OK;
}

// One side's line, read and written back.
class BorderLineAccess {
 public:
  // Built first by each Border handler, so a wrong side or a closed document is refused before a
  // line is read or written.
  explicit BorderLineAccess(WordCall& call)
      : m_owner(PropertiesOf(call.object.Target().object)),
        m_table(call.object.Target().object, uno::UNO_QUERY),
        m_side(SideOf(call.object.Target().first, m_table.is())) {
    call.object.Document();
  }

  BorderLine2 Read() const {
    BorderLine2 line;
    if (m_table.is()) {
      TableBorder border;
      // A table keeps its lines in one structure, from which the side's pointer picks one.
      m_owner->getPropertyValue("TableBorder2") >>= border;
      return border.*m_side.line;
    }
    const uno::Any value = m_owner->getPropertyValue(OUString::createFromAscii(m_side.property));
    // An owner may answer the older BorderLine, which lacks style and full width. Its fields are
    // copied into the base part, and the rest keeps the defaults.
    if (!(value >>= line)) {
      css::table::BorderLine old;
      if (value >>= old) static_cast<css::table::BorderLine&>(line) = old;
    }
    return line;
  }

  void Write(const BorderLine2& line) const {
    if (!m_table.is()) {
      m_owner->setPropertyValue(OUString::createFromAscii(m_side.property), uno::Any(line));
      return;
    }
    // One flag is set, so writing one side of a table leaves the other five lines as they are.
    TableBorder border{};
    border.*m_side.line = line;
    border.*m_side.valid = true;
    m_owner->setPropertyValue("TableBorder2", uno::Any(border));
  }

 private:
  // The order of these members matters: they are initialised as declared, and m_side is looked up
  // with m_table already known.
  uno::Reference<XPropertySet> m_owner;
  uno::Reference<XTextTable> m_table;
  const BorderSide& m_side;
};

bool HasLine(const BorderLine2& line) {
  // The style alone does not tell: a default BorderLine2 has the style SOLID with all widths 0,
  // and such a side shows nothing. One width above 0 is enough, since older lines fill just the
  // inner and outer ones.
  return line.LineStyle != css::table::BorderLineStyle::NONE &&
         (line.LineWidth > 0 || line.OuterLineWidth > 0 || line.InnerLineWidth > 0);
}

// WdLineStyle: Word's styles that Writer draws alike; the others are
// refused.
constexpr EnumForm kLineStyles[] = {
    {1, css::table::BorderLineStyle::SOLID},
    {2, css::table::BorderLineStyle::DOTTED},
    {3, css::table::BorderLineStyle::FINE_DASHED},
    {4, css::table::BorderLineStyle::DASHED},
    {5, css::table::BorderLineStyle::DASH_DOT},
    {6, css::table::BorderLineStyle::DASH_DOT_DOT},
    {7, css::table::BorderLineStyle::DOUBLE},
    {9, css::table::BorderLineStyle::THINTHICK_SMALLGAP},
    {10, css::table::BorderLineStyle::THICKTHIN_SMALLGAP},
    {12, css::table::BorderLineStyle::THINTHICK_MEDIUMGAP},
    {13, css::table::BorderLineStyle::THICKTHIN_MEDIUMGAP},
    {15, css::table::BorderLineStyle::THINTHICK_LARGEGAP},
    {16, css::table::BorderLineStyle::THICKTHIN_LARGEGAP},
    {21, css::table::BorderLineStyle::EMBOSSED},
    {22, css::table::BorderLineStyle::ENGRAVED},
    {23, css::table::BorderLineStyle::OUTSET},
    {24, css::table::BorderLineStyle::INSET},
};

// Word's widths (WdLineWidth) are in eighths of a point.
constexpr long kLineWidths[] = {2, 4, 6, 8, 12, 18, 24, 36, 48};
// Four eighths, half a point, the same line SingleLine draws.
constexpr long kDefaultLineWidth = 4;

// Eighths of a point to 1/100 mm: 8 is 1 point, about 35. The division is by 8.0, as whole numbers
// would turn 4 / 8 into 0.
sal_uInt32 WriterWidthOf(long eighths) { return static_cast<sal_uInt32>(PointsToHundredthMm(eighths / 8.0)); }

HRESULT BorderLineStyle(WordCall& call) {
  const BorderLineAccess access(call);
  // Read even for a put, because the line's other traits, such as its colour, are to survive the
  // change of style.
  BorderLine2 line = access.Read();
  if (!call.IsPut()) {
    // No line answers 0. A visible line starts as 1, single, and keeps that answer when its Writer
    // style has no form.
    long word = HasLine(line) ? 1 : 0;
    for (const EnumForm& form : kLineStyles)
      if (HasLine(line) && form.writer == line.LineStyle) word = form.word;
    call.AnswerLong(word);
    return S_OK;
  }
  const long word = call.PutLong();
  if (word == 0) {
    // Style 0 writes an empty line, so the width and colour of the old one are gone too; a style
    // put later starts from the default width.
    access.Write(BorderLine2());
    return S_OK;
  }
  for (const EnumForm& form : kLineStyles) {
    if (form.word != word) continue;
    // A style put on a side without a line needs a width to show; a side that has a line keeps its
    // own.
    if (!HasLine(line)) line.LineWidth = WriterWidthOf(kDefaultLineWidth);
    line.LineStyle = form.writer;
    // The older fields have to agree with LineWidth: the whole width goes to the outer line, with
    // no inner line and no gap. LineStyle says how the width is drawn.
    line.OuterLineWidth = static_cast<sal_Int16>(line.LineWidth);
    line.InnerLineWidth = line.LineDistance = 0;
    access.Write(line);
    return S_OK;
  }
  // Reached for styles without a form, 8 and 11 among them; the border is left as it was.
  throw WordFailure{"the line style " + std::to_string(word) + " is not supported by the office engine"};
}

HRESULT BorderLineWidth(WordCall& call) {
  const BorderLineAccess access(call);
  BorderLine2 line = access.Read();
  if (!call.IsPut()) {
    // The widths rise, so the last one not above the line's width wins. A line of 40 lies between
    // 1 point, about 35, and 1 1/2 points, about 53, and answers 8. A side with no line, or one
    // thinner than the first width, keeps the default 4.
    long word = kDefaultLineWidth;
    for (long eighths : kLineWidths)
      if (WriterWidthOf(eighths) <= line.LineWidth) word = eighths;
    call.AnswerLong(word);
    return S_OK;
  }
  const long word = call.PutLong();
  // A put must be one of the listed widths; nothing is rounded to the nearest.
  if (std::find(std::begin(kLineWidths), std::end(kLineWidths), word) == std::end(kLineWidths))
    throw WordFailure{"the line width " + std::to_string(word) + " is out of range"};
  // A width put on a side without a line draws a single one: with the style left at NONE the width
  // would not show.
  if (!HasLine(line)) line.LineStyle = css::table::BorderLineStyle::SOLID;
  line.LineWidth = WriterWidthOf(word);
  line.OuterLineWidth = static_cast<sal_Int16>(line.LineWidth);
  line.InnerLineWidth = line.LineDistance = 0;
  access.Write(line);
  return S_OK;
}

// Word's automatic border colour is black.
constexpr sal_Int32 kBlack = 0x000000;

HRESULT BorderColorIndex(WordCall& call) {
  const BorderLineAccess access(call);
  BorderLine2 line = access.Read();
  if (!call.IsPut()) {
    const long index = WordIndexOfColor(line.Color, kBlack);
    // The helper answers a negative number for a colour outside Word's index.
    call.AnswerLong(index < 0 ? 9999999 : index);  // wdUndefined for a colour without an index
    return S_OK;
  }
  // Changes the colour alone. On a side without a line the widths stay 0, so no line appears.
  line.Color = ColorOfWordIndex(call.PutLong(), kBlack);
  access.Write(line);
  return S_OK;
}

HRESULT BorderColor(WordCall& call) {
  const BorderLineAccess access(call);
  BorderLine2 line = access.Read();
  if (!call.IsPut()) {
    // Word keeps red in the lowest byte, Writer in the highest of three: pure red is 0x0000FF in
    // Word and 0xFF0000 in Writer. The same swap serves both ways.
    call.AnswerLong(SwapRedAndBlue(line.Color));
    return S_OK;
  }
  const long word = call.PutLong();
  // The automatic colour is let through by name before the range test, as it is no three-byte
  // colour.
  if (word != kWordAutomaticColor && (word < 0 || word > 0xFFFFFF))
    throw WordFailure{"the colour " + std::to_string(word) + " is out of range"};
  // Automatic is stored as plain black, so a later get answers 0 and not the automatic value.
  line.Color = word == kWordAutomaticColor ? kBlack : SwapRedAndBlue(static_cast<sal_Int32>(word));
  access.Write(line);
  return S_OK;
}

// ---- Shading ------------------------------------------------------------------------------------

// The cell's background; wdAuto leaves it transparent.
HRESULT ShadingBackgroundPatternColorIndex(WordCall& call) {
  // The target is the Writer cell that CellShading put there, so no lookup by row and column is
  // needed.
  const uno::Reference<XPropertySet> cell = PropertiesOf(call.object.Target().object);
  call.object.Document();
  if (!call.IsPut()) {
    // Writer's -1 means no background; passing it as the automatic colour makes a transparent cell
    // answer wdAuto.
    const long index = WordIndexOfColor(AnyToInt(cell->getPropertyValue("BackColor")), -1);
    call.AnswerLong(index < 0 ? 9999999 : index);
    return S_OK;
  }
  const sal_Int32 colour = ColorOfWordIndex(call.PutLong(), -1);
  // The two are set together so they agree: transparent exactly when the colour is -1. The names
  // are in sorted order, as SetProperties needs them.
  SetProperties(cell, Names({"BackColor", "BackTransparent"}), Values({uno::Any(colour), uno::Any(colour == -1)}));
  return S_OK;
}

// Word shows the foreground colour only through a texture, and without
// one (the only shading the engine makes) it changes nothing: the index
// is checked and accepted.
HRESULT ShadingForegroundPatternColorIndex(WordCall& call) {
  call.object.Document();
  if (!call.IsPut()) {
    call.AnswerLong(0);
    return S_OK;
  }
  // Called for its check of the index; the colour it answers is not used.
  ColorOfWordIndex(call.PutLong(), -1);
  return S_OK;
}

// ---- the selection's moves ---------------------------------------------------------------------

bool ExtendArgument(WordCall& call, size_t index) {
  // 0 is wdMove, also when the argument is left out, and 1 is wdExtend.
  const long extend = call.Long(index, 0);
  if (extend != 0 && extend != 1) throw WordFailure{"the movement type " + std::to_string(extend) + " is out of range"};
  return extend == 1;
}

// Shared by the four arrow moves: Unit, Count and Extend, with a count of 1 when left out. The
// extend argument is checked before MoveSelection is entered, so a wrong one moves nothing.
HRESULT SelectionMove(WordCall& call, Direction direction, long defaultUnit) {
  WordDocument& document = call.object.Document();
  const long unit = call.Long(0, defaultUnit);
  const long count = call.Long(1, 1);
  call.AnswerLong(MoveSelection(document, direction, unit, count, ExtendArgument(call, 2)));
  return S_OK;
}

// To the left and right a unit left out means characters; up and down it means lines.
HRESULT SelectionMoveLeft(WordCall& call) { return SelectionMove(call, Direction::kLeft, kWordCharacter); }
HRESULT SelectionMoveRight(WordCall& call) { return SelectionMove(call, Direction::kRight, kWordCharacter); }
HRESULT SelectionMoveUp(WordCall& call) { return SelectionMove(call, Direction::kUp, kWordLine); }
HRESULT SelectionMoveDown(WordCall& call) { return SelectionMove(call, Direction::kDown, kWordLine); }

// HomeKey and EndKey take no count, so Extend is the second argument here, not the third as in the
// moves.
HRESULT SelectionKey(WordCall& call, bool toEnd) {
  WordDocument& document = call.object.Document();
  const long unit = call.Long(0, kWordLine);
  call.AnswerLong(MoveSelectionToEdge(document, toEnd, unit, ExtendArgument(call, 1)));
  return S_OK;
}

HRESULT SelectionHomeKey(WordCall& call) { return SelectionKey(call, false); }
HRESULT SelectionEndKey(WordCall& call) { return SelectionKey(call, true); }

// Keep the rows grouped by object type.
const WordMemberHandler kHandlers[] = {
    {"Selection", "Cells", SelectionCells},
    {"Selection", "MoveLeft", SelectionMoveLeft},
    {"Selection", "MoveRight", SelectionMoveRight},
    {"Selection", "MoveUp", SelectionMoveUp},
    {"Selection", "MoveDown", SelectionMoveDown},
    {"Selection", "HomeKey", SelectionHomeKey},
    {"Selection", "EndKey", SelectionEndKey},

    {"Range", "Cells", RangeCells},

    {"Document", "Paragraphs", DocumentParagraphs},
    {"Document", "Tables", DocumentTables},
    {"Paragraphs", "Last", ParagraphsLast},

    {"Tables", "Add", TablesAdd},

    {"Table", "AutoFormat", TableAutoFormat},
    {"Table", "Columns", TableColumns},
    {"Table", "Rows", TableRows},
    {"Table", "Cell", TableCell},
    {"Table", "Select", TableSelect},
    {"Table", "Borders", TableBorders},
    {"Table", "TopPadding", TableTopPadding},
    {"Table", "BottomPadding", TableBottomPadding},
    {"Table", "LeftPadding", TableLeftPadding},
    {"Table", "RightPadding", TableRightPadding},

    {"Columns", "Item", ColumnsItem},
    {"Rows", "Item", RowsItem},
    {"Rows", "Alignment", RowsAlignment},
    {"Column", "Width", ColumnWidth},
    {"Column", "Cells", ColumnCells},
    {"Row", "Cells", RowCells},

    {"Cell", "Select", CellSelect},
    {"Cell", "ColumnIndex", CellColumnIndex},
    {"Cell", "Borders", CellBorders},
    {"Cell", "Height", CellHeight},
    {"Cell", "Shading", CellShading},
    {"Cell", "VerticalAlignment", CellVerticalAlignment},
    {"Cells", "VerticalAlignment", CellsVerticalAlignment},
    {"Cells", "Merge", CellsMerge},

    {"Borders", "Item", BordersItem},
    {"Border", "LineStyle", BorderLineStyle},
    {"Border", "LineWidth", BorderLineWidth},
    {"Border", "ColorIndex", BorderColorIndex},
    {"Border", "Color", BorderColor},

    {"Shading", "ForegroundPatternColorIndex", ShadingForegroundPatternColorIndex},
    {"Shading", "BackgroundPatternColorIndex", ShadingBackgroundPatternColorIndex},
};

}  // namespace

// Hands out the constant array by pointer and length; it lives as long as the program. A handler
// is reached through its row there, so a new member needs both.
WordMemberTable WordTableMembers() { return {kHandlers, std::size(kHandlers)}; }

}  // namespace rpt::office
