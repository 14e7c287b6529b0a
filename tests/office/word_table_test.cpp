// Word's tables on the office engine: tables, merges, the cell cursor and
// cell formats written through CMSWord, saved as .docx and .doc and read
// back through LibreOffice; and Word's table members called as a hostile
// host would call them.
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dispatch_driver.h"
#include "tests/office/word_readback.h"
#include "tests/word/word_desktop_double.h"
#include "writers/ms_word.h"
#include "writers/word_members.h"

namespace rpt::officetest {
namespace {

namespace fs = std::filesystem;
namespace member = rpt::word::member;

// Folder is protected in the fixture; this public function lets the free helper SaveAndReadBack
// build paths as well.
class WordTableTest : public EngineTest {
 public:
  static fs::path File(const std::string& name) { return Folder() / name; }
};

constexpr const char* kFormats[] = {"docx", "doc"};

// Saves the writer's document under `name` in both formats and reads each
// back.
std::vector<Document> SaveAndReadBack(CMSWord& word, const std::string& name) {
  // The writer's document stays open across both saves, and closing it is left to the caller.
  // Results come in the order of kFormats.
  std::vector<Document> documents;
  for (const char* format : kFormats) {
    const fs::path file = WordTableTest::File(name + "." + format);
    // An EXPECT, because the ASSERT forms return without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE(word.SaveAs(file.c_str(), 1)) << file;
    documents.push_back(ReadBack(file));
  }
  return documents;
}

// Joining name and text lets one comparison check which cells exist, their order and their
// content. A cell lost to a merge shows as a missing entry.
std::vector<std::string> CellTexts(const Table& table) {
  std::vector<std::string> texts;
  for (const Cell& cell : table.cells) texts.push_back(cell.name + "=" + cell.text);
  return texts;
}

// Points to 1/100 mm: an inch has 72 points and 2540 hundredths, so 360 points give 12700 and 3
// points give 106.
int32_t Hundredths(double points) { return static_cast<int32_t>(std::lround(points * 2540.0 / 72.0)); }

// Three tables, each merged through a different call, are separated by body text. That text coming
// back in order proves that the cursor left each table before writing on.
TEST_F(WordTableTest, TablesAndMergesOfEveryFormReadBackAsMergedCells) {
  // Has to stand directly in the test body and come first: when soffice is missing, the macro ends
  // the test by returning from this function.
  RPT_NEED_SOFFICE();
  // Collects the messages the writer shows, so a test can check that there were none, or exactly
  // how many.
  rpt::test::RecordingMessageBoxes boxes;
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  word.WriteText("Before");
  // A list merge: row 1 columns 1-2, column 4 rows 2-3, and a one-cell
  // entry the Ex form leaves out.
  float widths[] = {60, 80, 100, 120};
  // Parallel arrays: entry i covers rows rowFrom[i] to rowTo[i] and columns colFrom[i] to
  // colTo[i].
  int rowFrom[] = {1, 2, 3}, rowTo[] = {1, 3, 3}, colFrom[] = {1, 4, 1}, colTo[] = {2, 4, 1};
  word.MakeTableExKR(3, 4, widths, 1, 3, rowFrom, rowTo, colFrom, colTo);
  // Positions count the cells left after merging. Row 1 has only three, so "c13" goes to column 2
  // although it sat in column 3 before. The null entries are row 1's vanished fourth cell and row
  // 3's column 4, which the merge from row 2 covers.
  const char* texts[3][4] = {{"m12", "c13", "c14", nullptr}, {"a21", "a22", "a23", "v24"}, {"a31", "a32", "a33", nullptr}};
  for (int row = 1; row <= 3; ++row)
    for (int column = 1; column <= 4; ++column)
      if (texts[row - 1][column - 1] != nullptr) word.WriteCell(row, column, texts[row - 1][column - 1]);
  // Leaves the table, so that the next text becomes a body paragraph.
  word.MoveEnd(6, 0);
  word.WriteText("Middle");
  float three[] = {100, 100, 100};
  // Merges the whole second row, which reads back as the single cell A2.
  word.MakeMergeTable(3, 3, three, 16, CWordBase::enMergeRow, 2);
  word.WriteCell(2, 1, "row two");
  word.WriteCell(3, 3, "last");
  word.MoveEnd(6, 0);
  word.WriteText("Middle 2");
  // Merges the whole first column: A1 spans three rows, and there is no A2.
  word.MakeMergeTableEx(3, 3, three, 2, CWordBase::enMergeColumn, 1);
  word.WriteCell(1, 1, "column one");
  word.WriteCell(1, 2, "b1");
  word.MoveEnd(6, 0);
  word.WriteText("After");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();

  for (const Document& document : SaveAndReadBack(word, "merges")) {
    EXPECT_EQ(document.Text(), "Before\nMiddle\nMiddle 2\nAfter");
    ASSERT_EQ(document.tables.size(), 3u);
    const Table& list = document.tables[0];
    EXPECT_EQ(CellTexts(list), (std::vector<std::string>{"A1=m12", "B1=c13", "C1=c14", "A2=a21", "B2=a22", "C2=a23",
                                                         "D2=v24", "A3=a31", "B3=a32", "C3=a33"}));
    // Stops this test before the next line would use a null pointer.
    ASSERT_NE(list.Find("D2"), nullptr);
    EXPECT_EQ(list.Find("D2")->rowSpan, 2);
    // The widths 60 + 80 + 100 + 120 make 360 points, or 12700; the tolerance leaves 0.4 mm for
    // rounding in the file formats.
    EXPECT_NEAR(list.width, Hundredths(360), 40);
    EXPECT_EQ(list.orientation, 2);  // centred
    const Table& row = document.tables[1];
    EXPECT_EQ(CellTexts(row), (std::vector<std::string>{"A1=", "B1=", "C1=", "A2=row two", "A3=", "B3=", "C3=last"}));
    const Table& column = document.tables[2];
    ASSERT_NE(column.Find("A1"), nullptr);
    EXPECT_EQ(column.Find("A1")->rowSpan, 3);
    EXPECT_EQ(column.Find("A1")->text, "column one");
    EXPECT_EQ(column.Find("B1")->text, "b1");
    // Null is the expected answer: the merged column covers this position.
    EXPECT_EQ(column.Find("A2"), nullptr);
  }
  word.Close();
}

// Sets each cell format once through the writer, mostly on a cell of its own, so a setting that
// lands in the wrong place shows up in the checks.
TEST_F(WordTableTest, ColumnWidthsBordersShadingHeightsAlignmentAndPaddingsReadBack) {
  RPT_NEED_SOFFICE();
  rpt::test::RecordingMessageBoxes boxes;
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  float widths[] = {50, 100, 150};
  word.MakeTableKR(2, 3, widths, 0, 0, nullptr, nullptr, nullptr, nullptr);
  word.WriteCell(1, 1, "plain");
  // Bold changes between two writes into the same cell, which must give two runs there instead of
  // one.
  word.SetBold(1);
  word.WriteText(" bold");
  word.SetBold(0);
  word.WriteCell(2, 3, "bottom");
  word.SetTableBorder(-1, 7, 12, 6);     // top: double, 1.5 pt, red
  word.SetCellBorder(2, 2, -3, 1, 24, 2);  // bottom of B2: single, 3 pt, blue
  word.SetCellBorder(2, 1, -2, 0, 24, 2);  // left of A2: none
  word.SetCellShading(1, 3, 7, 0);          // yellow
  word.SetCellHeight(2, 1, 2.54);           // 72 pt
  word.SetCellVertAlignment(2, 3, 3);       // bottom
  // The checks below expect 5 points at the top and 10 at the left and right.
  word.SetTableMargin(5, 5, 10, 10);
  // Written after all the format calls, to show that the cursor still reaches a cell by row and
  // column.
  word.WriteCell(1, 2, "after margins");
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();

  for (const Document& document : SaveAndReadBack(word, "formats")) {
    ASSERT_EQ(document.tables.size(), 1u);
    const Table& table = document.tables[0];
    ASSERT_EQ(table.columnWidths.size(), 3u);
    // 50, 100 and 150 points come to 1764, 3528 and 5292.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(table.columnWidths[i], Hundredths(widths[i]), 30) << i;
    const Cell& a1 = *table.Find("A1");
    EXPECT_EQ(a1.text, "plain bold");
    // An ASSERT, since the next two lines index the runs.
    ASSERT_EQ(a1.runs.size(), 2u);
    EXPECT_FLOAT_EQ(a1.runs[0].weight, 100);  // normal
    EXPECT_FLOAT_EQ(a1.runs[1].weight, 150);  // bold
    EXPECT_EQ(a1.top.style, 3);  // double
    EXPECT_EQ(a1.top.color, 0xFF0000);
    EXPECT_GT(a1.top.width, 0);
    // A second cell of the top row shows that the border was set for the whole table and not just
    // for A1.
    EXPECT_EQ(table.Find("C1")->top.style, 3);
    const Cell& b2 = *table.Find("B2");
    EXPECT_EQ(b2.bottom.style, 0);  // solid
    EXPECT_NEAR(b2.bottom.width, Hundredths(3), 12);
    EXPECT_EQ(b2.bottom.color, 0x0000FF);
    // Checked by width, because a removed line and a solid one can both read as style 0.
    EXPECT_EQ(table.Find("A2")->left.width, 0);
    EXPECT_EQ(table.Find("C1")->background, 0xFFFF00);
    EXPECT_EQ(table.Find("C2")->vertOrient, 3);  // bottom
    EXPECT_EQ(table.Find("B1")->vertOrient, 2);  // centred, as every column is
    EXPECT_EQ(table.Find("B1")->text, "after margins");
    ASSERT_EQ(table.rowHeights.size(), 2u);
    // The height was set on one cell but belongs to its row: 72 points are one inch, or 2540, in
    // the second row.
    EXPECT_NEAR(table.rowHeights[1], 2540, 5);
    // The height is exact, not a minimum that the text may stretch.
    EXPECT_FALSE(table.rowAutoHeights[1]);
    EXPECT_NEAR(a1.topDistance, Hundredths(5), 3);
    EXPECT_NEAR(a1.leftDistance, Hundredths(10), 3);
    EXPECT_NEAR(a1.rightDistance, Hundredths(10), 3);
  }
  word.Close();
}

// The writer's cell cursor: merging the block at the selection, moving by
// cells, rows and columns, and out of the table.
TEST_F(WordTableTest, TheSelectionMovesThroughCellsMergesBlocksAndLeavesTheTable) {
  RPT_NEED_SOFFICE();
  rpt::test::RecordingMessageBoxes boxes;
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  float widths[] = {80, 80, 80, 80};
  word.MakeTableKR(4, 4, widths, 0, 0, nullptr, nullptr, nullptr, nullptr);
  word.WriteCell(1, 1, "a");
  // Joins the two-by-two block that starts at the selected A1. Below, row 1 has three cells left
  // and row 2 begins with B2, as A1 reaches down into it.
  word.MergeCells(2, 2);
  word.WriteCell(3, 1, "x");
  word.MoveRight(1, 12, 0);  // the next cell, selected
  word.WriteText("y");
  // Moving to the start of the row puts the insertion point before the "x" written earlier, so the
  // cell reads "<x".
  word.MoveHome(10, 0);  // the row's first cell
  word.WriteText("<");
  word.MoveEnd(10, 0);  // the row's last cell
  word.WriteText("end");
  // From D3 the last cell of the column is D4.
  word.MoveEnd(9, 0);  // the column's last cell
  word.WriteText("z");
  word.MoveLeft(1);  // back over "z", then into the cell before
  word.MoveLeft(1);
  word.WriteText("w");
  // The cursor is in the last row, so one step down leaves the table, and "below" becomes the only
  // body paragraph.
  word.MoveDown(1, 5, 0);  // below the last row: out of the table
  word.WriteText("below");
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();

  for (const Document& document : SaveAndReadBack(word, "moves")) {
    EXPECT_EQ(document.Text(), "below");
    ASSERT_EQ(document.tables.size(), 1u);
    const Table& table = document.tables[0];
    EXPECT_EQ(table.Find("A1")->rowSpan, 2);
    EXPECT_EQ(table.Find("A1")->text, "a");
    EXPECT_EQ(CellTexts(table), (std::vector<std::string>{"A1=a", "B1=", "C1=", "B2=", "C2=", "A3=<x", "B3=y", "C3=",
                                                          "D3=end", "A4=", "B4=", "C4=w", "D4=z"}));
  }
  word.Close();
}

TEST_F(WordTableTest, TypedLineEndsMakeParagraphsInTheBodyAndInCells) {
  RPT_NEED_SOFFICE();
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  // The text mixes the three kinds of line end; "\r\n" must count as one break, not two. The break
  // at the end leaves an empty paragraph.
  word.WriteText("one\ntwo\r\nthree\rfour\r\n");
  float widths[] = {100, 100};
  word.MakeTableKR(1, 2, widths, 0, 0, nullptr, nullptr, nullptr, nullptr);
  word.WriteCell(1, 1, "p\nq");
  // A line end alone splits the cell into two empty paragraphs, which read back as "\n".
  word.WriteCell(1, 2, "\r\n");
  for (const Document& document : SaveAndReadBack(word, "line-ends")) {
    // The final '\n' stands for an empty fifth paragraph, as Text() puts separators only between
    // paragraphs.
    EXPECT_EQ(document.Text(), "one\ntwo\nthree\nfour\n");
    ASSERT_EQ(document.tables.size(), 1u);
    EXPECT_EQ(document.tables[0].Find("A1")->text, "p\nq");
    EXPECT_EQ(document.tables[0].Find("B1")->text, "\n");
  }
  word.Close();
}

// ---- a hostile host ---------------------------------------------------------------------------

// Word's objects reached directly, as a host that drives Word itself.
class DirectWord {
 public:
  // Creates the application, adds a document to its collection and keeps the selection, on which
  // the other methods build. A failure is reported by EXPECT because the ASSERT forms cannot be
  // used in a constructor.
  DirectWord() {
    EXPECT_TRUE(m_application.CreateDispatch("Word.Application"));
    COleDispatchDriver documents(Get(m_application, member::kAppDocuments));
    IDispatch* document = nullptr;
    // Adjacent VTS_ strings join into one description of the arguments that follow. An empty
    // COleVariant stands for an optional argument that is not given.
    documents.InvokeHelper(member::kDocumentsAdd2, DISPATCH_METHOD, VT_DISPATCH, &document, VTS_VARIANT VTS_VARIANT,
                           COleVariant(), COleVariant());
    // The driver takes over the reference and releases it when it is destroyed.
    m_document.AttachDispatch(document);
    m_selection.AttachDispatch(Get(m_application, member::kAppSelection));
  }

  // The caller owns the reference it gets and normally hands it straight to a COleDispatchDriver.
  // A failed call arrives as an exception.
  static IDispatch* Get(COleDispatchDriver& object, DISPID id) {
    IDispatch* result = nullptr;
    object.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &result, nullptr);
    return result;
  }

  IDispatch* AddTable(long rows, long columns) {
    // The local driver keeps the range alive until the table has been made.
    COleDispatchDriver range(Get(m_selection, member::kSelRange));
    return AddTable(range.m_lpDispatch, rows, columns);
  }

  // Takes the range as a bare pointer, so that a test can also pass an object of the wrong kind or
  // null.
  IDispatch* AddTable(IDispatch* range, long rows, long columns) {
    COleDispatchDriver tables(Get(m_document, member::kDocTables));
    IDispatch* table = nullptr;
    tables.InvokeHelper(member::kTablesAdd5, DISPATCH_METHOD, VT_DISPATCH, &table,
                        VTS_DISPATCH VTS_I4 VTS_I4 VTS_VARIANT VTS_VARIANT, range, rows, columns, COleVariant(),
                        COleVariant());
    return table;
  }

  // Row and column go through unchecked; whether they are valid is for the called object to
  // decide, which is what the tests probe.
  static IDispatch* Cell(COleDispatchDriver& table, long row, long column) {
    IDispatch* cell = nullptr;
    table.InvokeHelper(member::kTableCell, DISPATCH_METHOD, VT_DISPATCH, &cell, VTS_I4 VTS_I4, row, column);
    return cell;
  }

  // With extend 1 the selection grows, with 0 it moves. The number of units really moved is
  // dropped, so a move that stops short is not visible to the caller.
  void Move(DISPID move, long unit, long count, long extend) {
    long moved = 0;
    m_selection.InvokeHelper(move, DISPATCH_METHOD, VT_I4, &moved, VTS_I4 VTS_I4 VTS_I4, unit, count, extend);
  }

  // Merges whatever the selection covers, so a cell has to be selected and the selection extended
  // first.
  void MergeSelection() {
    COleDispatchDriver cells(Get(m_selection, member::kSelCells));
    cells.InvokeHelper(member::kCellsMerge, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  }

  // The 0 tells Word not to save changes, so no prompt can hold up the test. The drivers still
  // hold their references afterwards.
  void Close() {
    m_document.InvokeHelper(member::kDocClose, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_VARIANT VTS_VARIANT,
                            COleVariant(0L), COleVariant(), COleVariant());
  }

  // InvokeHelper takes a variable argument list, so the values must match the eleven VTS_VARIANT
  // one for one. Only the file name is given.
  void SaveAs(const fs::path& file) {
    m_document.InvokeHelper(member::kDocSaveAs11, DISPATCH_METHOD, VT_EMPTY, nullptr,
                            VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                                VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT,
                            COleVariant(file.c_str()), COleVariant(), COleVariant(), COleVariant(), COleVariant(),
                            COleVariant(), COleVariant(), COleVariant(), COleVariant(), COleVariant(), COleVariant());
  }

  // Members are destroyed in reverse order: the selection and the document are released before the
  // application.
  COleDispatchDriver m_application;
  COleDispatchDriver m_document;
  COleDispatchDriver m_selection;
};

// True when the call fails with an automation error (and nothing else).
bool Refused(const std::function<void()>& call) {
  // MFC throws pointers to exceptions, so the handlers must call Delete. The two classes are not
  // derived from each other, hence two handlers. Any other exception passes through and fails the
  // test; a call that succeeds gives false.
  try {
    call();
  } catch (COleDispatchException* failure) {
    failure->Delete();
    return true;
  } catch (COleException* failure) {
    failure->Delete();
    return true;
  }
  return false;
}

TEST_F(WordTableTest, OutOfRangeCellsSizesWidthsAndValuesAreRefusedAndTheFileStaysSound) {
  RPT_NEED_SOFFICE();
  DirectWord word;
  COleDispatchDriver table(word.AddTable(2, 3));
  ASSERT_NE(table.m_lpDispatch, nullptr);
  // The table has rows 1 to 2 and columns 1 to 3. The pairs cover zero, negative numbers, one past
  // each end ({3, 1} and {1, 4}), and the extremes of int, where index arithmetic could overflow.
  for (auto [row, column] : std::vector<std::pair<long, long>>{{0, 1}, {-1, 1}, {1, 0}, {3, 1}, {1, 4}, {INT_MAX, 1},
                                                                {1, INT_MAX}, {INT_MIN, INT_MIN}})
    EXPECT_TRUE(Refused([&] { COleDispatchDriver(DirectWord::Cell(table, row, column)); })) << row << "," << column;
  // 64 columns are refused, while a later test makes a table with 63, so the limit lies exactly
  // between them.
  for (auto [rows, columns] : std::vector<std::pair<long, long>>{{0, 2}, {2, 0}, {-1, 2}, {2, 64}, {INT_MAX, 2}})
    EXPECT_TRUE(Refused([&] { COleDispatchDriver(word.AddTable(rows, columns)); })) << rows << "x" << columns;
  // A range argument that is no range.
  EXPECT_TRUE(Refused([&] { COleDispatchDriver(word.AddTable(table.m_lpDispatch, 2, 2)); }));
  // Null is tried apart from the wrong kind of object above, since it fails at a different point.
  EXPECT_TRUE(Refused([&] { COleDispatchDriver(word.AddTable(nullptr, 2, 2)); }));

  COleDispatchDriver columns(DirectWord::Get(table, member::kTableColumns));
  IDispatch* first = nullptr;
  columns.InvokeHelper(member::kItem, DISPATCH_METHOD, VT_DISPATCH, &first, VTS_I4, 1L);
  COleDispatchDriver column(first);
  // NaN makes every ordered comparison false, so a check such as "width < 0" alone would let it
  // through; it needs a case of its own beside the negative, zero, huge and infinite widths.
  for (double width : {std::numeric_limits<double>::quiet_NaN(), 1e300, -5.0, 0.0, 1e6,
                       std::numeric_limits<double>::infinity()})
    EXPECT_TRUE(Refused([&] { column.SetProperty(member::kColumnWidth, VT_R8, width); })) << width;
  EXPECT_TRUE(Refused([&] {
    IDispatch* none = nullptr;
    // One past the last of three columns.
    columns.InvokeHelper(member::kItem, DISPATCH_METHOD, VT_DISPATCH, &none, VTS_I4, 4L);
  }));
  COleDispatchDriver cell(DirectWord::Cell(table, 1, 1));
  EXPECT_TRUE(Refused([&] { cell.SetProperty(member::kCellHeight, VT_R8, std::nan("")); }));
  // Word's vertical alignments are 0, 1 and 3, so 2 lies in a gap that a plain range check would
  // miss.
  EXPECT_TRUE(Refused([&] { cell.SetProperty(member::kCellVerticalAlignment, VT_I4, 2L); }));
  COleDispatchDriver borders(DirectWord::Get(cell, member::kCellBorders));
  EXPECT_TRUE(Refused([&] {
    IDispatch* none = nullptr;
    borders.InvokeHelper(member::kBordersItem, DISPATCH_METHOD, VT_DISPATCH, &none, VTS_I4, -7L);
  }));
  IDispatch* topBorder = nullptr;
  // The top border is a valid item; it is fetched to try bad values on its setters.
  borders.InvokeHelper(member::kBordersItem, DISPATCH_METHOD, VT_DISPATCH, &topBorder, VTS_I4, -1L);
  COleDispatchDriver top(topBorder);
  // Line widths are listed values in eighths of a point, such as 12 for 1.5 points and 24 for 3
  // points; 5 is not among them.
  EXPECT_TRUE(Refused([&] { top.SetProperty(member::kBorderLineWidth, VT_I4, 5L); }));
  EXPECT_TRUE(Refused([&] { top.SetProperty(member::kBorderLineStyle, VT_I4, 99L); }));
  EXPECT_TRUE(Refused([&] { top.SetProperty(member::kBorderColorIndex, VT_I4, 17L); }));
  COleDispatchDriver shading(DirectWord::Get(cell, member::kCellShading));
  EXPECT_TRUE(Refused([&] { shading.SetProperty(member::kShadingBackgroundPatternColorIndex, VT_I4, -3L); }));
  EXPECT_TRUE(Refused([&] { word.Move(member::kSelMoveRight, 7, 1, 0); }));  // a unit no move takes
  // The unit is one that moves accept; only the count is out of range.
  EXPECT_TRUE(Refused([&] { word.Move(member::kSelMoveRight, 1, INT_MAX, 0); }));

  const fs::path file = File("hostile.docx");
  word.SaveAs(file);
  const Document document = ReadBack(file);
  ASSERT_EQ(document.tables.size(), 1u);
  // Two rows of three cells: none of the refused calls added, removed or merged a cell.
  EXPECT_EQ(document.tables[0].cells.size(), 6u);
  word.Close();
}

TEST_F(WordTableTest, MergesBeyondTheTableOrOverMergedCellsFailCleanly) {
  RPT_NEED_SOFFICE();
  DirectWord word;
  COleDispatchDriver table(word.AddTable(3, 3));
  // A block extended past the last row has no cells to merge.
  COleDispatchDriver(DirectWord::Cell(table, 2, 2)).InvokeHelper(member::kCellSelect, DISPATCH_METHOD, VT_EMPTY,
                                                                  nullptr, nullptr);
  // Starting in row 2 of 3, five rows further down reaches past the table's end.
  word.Move(member::kSelMoveDown, 5, 5, 1);
  EXPECT_TRUE(Refused([&] { word.MergeSelection(); }));
  // A merge over a merged block: the first row, then the first column.
  COleDispatchDriver(DirectWord::Cell(table, 1, 1)).InvokeHelper(member::kCellSelect, DISPATCH_METHOD, VT_EMPTY,
                                                                  nullptr, nullptr);
  // Two steps on from the first cell extend the selection over all three cells of row 1.
  word.Move(member::kSelMoveRight, 1, 2, 1);
  word.MergeSelection();
  COleDispatchDriver(DirectWord::Cell(table, 1, 1)).InvokeHelper(member::kCellSelect, DISPATCH_METHOD, VT_EMPTY,
                                                                  nullptr, nullptr);
  // Starts at the merged first cell and extends over rows 2 and 3.
  word.Move(member::kSelMoveDown, 5, 2, 1);
  // The wide first cell takes the whole width of the rows below it.
  word.MergeSelection();
  // The cells the first merge removed are gone.
  EXPECT_TRUE(Refused([&] { COleDispatchDriver(DirectWord::Cell(table, 1, 2)); }));
  const fs::path file = File("merged-twice.docx");
  word.SaveAs(file);
  const Document document = ReadBack(file);
  ASSERT_EQ(document.tables.size(), 1u);
  // The second merge takes in everything, so the three-by-three table ends as one cell.
  EXPECT_EQ(document.tables[0].cells.size(), 1u);
  word.Close();
}

// Writer names the columns after Z with two letters ("AA"); moving by
// cells counts on across them.
TEST_F(WordTableTest, MovesByCellsCountOnPastTheTwentySixthAndFiftySecondColumn) {
  // The moves start in columns 26, 52 and 62 and must arrive in 27, 53 and 63. Each time the
  // number of the column reached is typed, so the text shows where the cursor really went.
  RPT_NEED_SOFFICE();
  DirectWord word;
  // 63 columns is the widest table that is accepted here; 64 are refused in an earlier test.
  COleDispatchDriver table(word.AddTable(2, 63));
  for (long column : {26L, 52L, 62L}) {
    COleDispatchDriver(DirectWord::Cell(table, 1, column))
        .InvokeHelper(member::kCellSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    word.Move(member::kSelMoveRight, 12, 1, 0);
    word.m_selection.InvokeHelper(member::kSelTypeText, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR,
                                  std::to_string(column + 1).c_str());
  }
  // From the last cell of the first row on to the first of the second.
  word.Move(member::kSelMoveRight, 12, 1, 0);
  word.m_selection.InvokeHelper(member::kSelTypeText, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, "row 2");
  const fs::path file = File("wide.docx");
  word.SaveAs(file);
  const Document document = ReadBack(file);
  ASSERT_EQ(document.tables.size(), 1u);
  const std::vector<Cell>& cells = document.tables[0].cells;
  // Two rows of 63 cells.
  ASSERT_EQ(cells.size(), 126u);
  // Cells come row by row, so column n of row 1 has the index n - 1, and index 63 is the first
  // cell of row 2.
  EXPECT_EQ(cells[26].text, "27");
  EXPECT_EQ(cells[52].text, "53");
  EXPECT_EQ(cells[62].text, "63");
  EXPECT_EQ(cells[63].text, "row 2");
  word.Close();
}

TEST_F(WordTableTest, TablesAndCellsOfAClosedDocumentAreRefused) {
  RPT_NEED_SOFFICE();
  DirectWord word;
  COleDispatchDriver table(word.AddTable(2, 2));
  COleDispatchDriver cell(DirectWord::Cell(table, 1, 1));
  // The table and cell drivers still hold their references, so the objects exist while their
  // document is closed.
  word.Close();
  EXPECT_TRUE(Refused([&] { COleDispatchDriver(DirectWord::Cell(table, 1, 1)); }));
  EXPECT_TRUE(Refused([&] { cell.InvokeHelper(member::kCellSelect, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }));
  // 20 points is an ordinary height, so the refusal can only come from the closed document.
  EXPECT_TRUE(Refused([&] { cell.SetProperty(member::kCellHeight, VT_R8, 20.0); }));
}

// The writer's own table operations with values Word refuses: the error
// report runs and the document stays a sound file.
TEST_F(WordTableTest, TheWritersTablesWithBadMergesOrWidthsReportTheErrorAndLeaveASoundFile) {
  RPT_NEED_SOFFICE();
  rpt::test::RecordingMessageBoxes boxes;
  CMSWord word(0, 0);
  ASSERT_TRUE(word.IsExistWordApplication());
  float widths[] = {100, 100};
  // The block runs to row 5 of a table with two rows.
  int rowFrom[] = {1}, rowTo[] = {5}, colFrom[] = {1}, colTo[] = {1};
  word.MakeTableKR(2, 2, widths, 0, 1, rowFrom, rowTo, colFrom, colTo);
  // The counts in this test add up, because the recorder is not cleared between the steps.
  EXPECT_EQ(boxes.shown.size(), 1u);
  word.MoveEnd(6, 0);
  word.WriteText("between");
  // Two bad widths in one table are expected to give a single report, not one for each column.
  float bad[] = {std::numeric_limits<float>::quiet_NaN(), 1e30f};
  word.MakeTableKR(1, 2, bad, 0, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(boxes.shown.size(), 2u);
  // The current table has one row and two columns, so there is no cell 9, 9.
  word.WriteCell(9, 9, "nowhere");
  EXPECT_EQ(boxes.shown.size(), 3u);
  // Both tables are in the file: the bad merge and the bad widths did not undo the tables
  // themselves.
  for (const Document& document : SaveAndReadBack(word, "bad-tables")) EXPECT_EQ(document.tables.size(), 2u);
  word.Close();
}

}  // namespace
}  // namespace rpt::officetest
