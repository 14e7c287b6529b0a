// The Word writer's tables, merges, cell writing and selection moves.
#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/word/word_fixture.h"

namespace rpt::test {
namespace {

using Lines = std::vector<std::string>;

class WordTables : public WordWriterTest {
 protected:
  // Calls of `member` only.
  static Lines Only(const Lines& calls, const std::string& prefix) {
    Lines out;
    // Matches at the start of the line only and keeps the order. A longer prefix can include
    // arguments, as in "Columns.Item(I4:2)", to pick out calls for one item.
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }
};

// The format number goes as a short by reference, followed by nine flags. This text serves format
// 16, whether given directly or as style 1 of the Ex forms.
const char* const kAutoFormatOther =
    "Table.AutoFormat(&I2:16,&BOOL:true,&BOOL:true,&BOOL:false,&BOOL:true,&BOOL:true,&BOOL:true,&BOOL:false,&BOOL:true,"
    "&BOOL:true)";

// Pins the whole order: break, centred last paragraph, table, format, column widths, merges, then
// the selection back in the first cell. Widths come before merges because Word refuses access to
// single columns once a table has mixed cell widths. The merge from row and column 1 to 2 moves by
// the difference, 2 - 1 = 1, each way. The closing moves right and left do not extend, so they
// leave a plain insertion point.
TEST_F(WordTables, MakeTableSendsTheWholeSequence) {
  float widths[] = {72.0f, 36.5f};
  int rowFrom[] = {1}, rowTo[] = {2}, colFrom[] = {1}, colTo[] = {2};
  const Lines calls = Record(16, [&](CMSWord& w) { w.MakeTable(2, 2, widths, 16, 1, rowFrom, rowTo, colFrom, colTo); });
  EXPECT_EQ(calls, (Lines{"Selection.InsertBreak(&I4:7)",
                          "Document.Paragraphs",
                          "Paragraphs.Last",
                          "Paragraph.Alignment=I4:1",
                          "Selection.Range",
                          "Document.Tables",
                          "Tables.Add#200(DISPATCH:Application.Selection.Range,I4:2,I4:2,omitted,omitted)",
                          kAutoFormatOther,
                          "Table.Columns",
                          "Columns.Item(I4:1)",
                          "Column.Width=R4:72",
                          "Column.Cells",
                          "Cells.VerticalAlignment=I4:1",
                          "Columns.Item(I4:2)",
                          "Column.Width=R4:36.5",
                          "Column.Cells",
                          "Cells.VerticalAlignment=I4:1",
                          "Table.Cell(I4:1,I4:1)",
                          "Cell.Select()",
                          "Selection.MoveRight(&I4:1,&I4:1,&I4:1)",
                          "Selection.MoveDown(&I4:5,&I4:1,&I4:1)",
                          "Selection.Cells",
                          "Cells.Merge()",
                          "Table.Cell(I4:1,I4:1)",
                          "Cell.Select()",
                          "Selection.MoveRight(&I4:1,&I4:1,&I4:0)",
                          "Selection.MoveLeft(&I4:1,&I4:1,&I4:0)",
                          "Table.Rows",
                          "Rows.Alignment=I4:1"}));
  writer.reset();
  server.ExpectAllReleased();
}

// One table made in a given Word version and style, with the AutoFormat and Tables.Add calls it
// must send. `ex` chooses MakeTableExKR over MakeTableKR.
struct FormatCase {
  int version;
  bool ex;
  short style;
  const char* autoFormat;
  const char* tablesAdd;
};

class WordTableFormats : public WordTables, public ::testing::WithParamInterface<FormatCase> {};

// Both KR forms put the table at the selection: no break is inserted and no paragraph centred,
// which the last two checks hold to. The style affects only the AutoFormat call, the version only
// the shape of Tables.Add.
TEST_P(WordTableFormats, FollowTheStyle) {
  const FormatCase& c = GetParam();
  float widths[] = {10.0f};
  const Lines calls = Record(c.version, [&](CMSWord& w) {
    if (c.ex)
      w.MakeTableExKR(1, 1, widths, c.style, 0, nullptr, nullptr, nullptr, nullptr);
    else
      w.MakeTableKR(1, 1, widths, c.style, 0, nullptr, nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(Only(calls, "Table.AutoFormat"), Lines{c.autoFormat});
  EXPECT_EQ(Only(calls, "Tables.Add"), Lines{c.tablesAdd});
  EXPECT_TRUE(Only(calls, "Selection.InsertBreak").empty());
  EXPECT_TRUE(Only(calls, "Document.Paragraphs").empty());
}

// Tables.Add has two forms: newer versions get five arguments, the last two omitted, and Word 97
// the older one with three.
const char* const kAdd5 = "Tables.Add#200(DISPATCH:Application.Selection.Range,I4:1,I4:1,omitted,omitted)";
const char* const kAdd3 = "Tables.Add#4(DISPATCH:Application.Selection.Range,I4:1,I4:1)";
const char* const kNone =
    "Table.AutoFormat(&I2:0,&BOOL:false,&BOOL:false,&BOOL:true,&BOOL:false,&BOOL:false,&BOOL:false,&BOOL:false,&BOOL:false,"
    "&BOOL:true)";
// Differs from the other formats in its seventh flag, which is true here, so format 36 has to be
// told apart from the rest.
const char* const kElegant =
    "Table.AutoFormat(&I2:36,&BOOL:true,&BOOL:true,&BOOL:false,&BOOL:true,&BOOL:true,&BOOL:true,&BOOL:true,&BOOL:true,"
    "&BOOL:true)";
const char* const kOther7 =
    "Table.AutoFormat(&I2:7,&BOOL:true,&BOOL:true,&BOOL:false,&BOOL:true,&BOOL:true,&BOOL:true,&BOOL:false,&BOOL:true,"
    "&BOOL:true)";

// The plain forms send the style as the format number, 7 as 7. The Ex forms translate it: 1
// becomes 16, 2 becomes 36, and others such as 0 and 7 become 0, the unformatted table.
INSTANTIATE_TEST_SUITE_P(
    Styles, WordTableFormats,
    ::testing::Values(FormatCase{16, false, 0, kNone, kAdd5}, FormatCase{16, false, 36, kElegant, kAdd5},
                      FormatCase{11, false, 7, kOther7, kAdd5}, FormatCase{8, false, 16, kAutoFormatOther, kAdd3},
                      FormatCase{16, true, 1, kAutoFormatOther, kAdd5}, FormatCase{16, true, 2, kElegant, kAdd5},
                      FormatCase{16, true, 0, kNone, kAdd5}, FormatCase{16, true, 7, kNone, kAdd5}));

// Merging cells changes the numbers of the cells after them, so the blocks furthest right and down
// go first and leave the remaining addresses valid. The sort works in the caller's arrays: blocks
// starting at rows 1, 3, 2 come back as 3, 2, 1, and their end columns 2, 3, 1 move along to 3, 1,
// 2. The last Table.Cell(1,1) is the return to the first cell, not a merge.
TEST_F(WordTables, MergesRunRightmostAndLowestFirstAndTheCallerSeesThatOrder) {
  float widths[] = {1, 1, 1};
  int rowFrom[] = {1, 3, 2}, rowTo[] = {1, 3, 3}, colFrom[] = {1, 2, 1}, colTo[] = {2, 3, 1};
  const Lines calls =
      Record(16, [&](CMSWord& w) { w.MakeTableKR(3, 3, widths, 0, 3, rowFrom, rowTo, colFrom, colTo); });
  EXPECT_EQ(Only(calls, "Table.Cell"), (Lines{"Table.Cell(I4:3,I4:2)", "Table.Cell(I4:2,I4:1)", "Table.Cell(I4:1,I4:1)",
                                              "Table.Cell(I4:1,I4:1)"}));
  EXPECT_EQ((std::vector<int>(rowFrom, rowFrom + 3)), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ((std::vector<int>(colTo, colTo + 3)), (std::vector<int>{3, 1, 2}));
}

TEST_F(WordTables, TheExFormsLeaveOutOneCellMergesAndKeepTheCallersList) {
  float widths[] = {1, 1, 1};
  int rowFrom[] = {1, 1}, rowTo[] = {1, 2}, colFrom[] = {1, 2}, colTo[] = {1, 3};
  // The first block runs from cell (1,1) to itself, so only the second, (1,2) to (2,3), is merged.
  // Sorting would have turned the start columns into {2, 1}; they stay {1, 2} because the caller's
  // arrays are not touched.
  const Lines ex = Record(16, [&](CMSWord& w) { w.MakeTableEx(2, 3, widths, 1, 2, rowFrom, rowTo, colFrom, colTo); });
  EXPECT_EQ(Only(ex, "Cells.Merge").size(), 1u);
  EXPECT_EQ(Only(ex, "Table.Cell").front(), "Table.Cell(I4:1,I4:2)");
  EXPECT_EQ((std::vector<int>(colFrom, colFrom + 2)), (std::vector<int>{1, 2}));
  writer.reset();
  server.Unregister();
  // Asks for the same table without the Ex form: style 16 is what Ex style 1 turns into.
  const Lines direct =
      Record(16, [&](CMSWord& w) { w.MakeTable(2, 3, widths, 16, 2, rowFrom, rowTo, colFrom, colTo); });
  EXPECT_EQ(Only(direct, "Cells.Merge").size(), 2u);
  // The one-cell block is still merged when asked for directly: both moves
  // go with a count of 0.
  const Lines oneCell = {"Table.Cell(I4:1,I4:1)", "Cell.Select()", "Selection.MoveRight(&I4:1,&I4:0,&I4:1)",
                         "Selection.MoveDown(&I4:5,&I4:0,&I4:1)", "Selection.Cells", "Cells.Merge()"};
  // Looks for the six calls as one unbroken run, since the other merge sends calls of the same
  // kind.
  EXPECT_TRUE(std::search(direct.begin(), direct.end(), oneCell.begin(), oneCell.end()) != direct.end());
}

// Z is furthest right and goes first. X and Y compare equal and come out swapped: the end rows 2,
// 3, 4 return as 4, 3, 2. Callers see this order in their arrays and Word gets the merges in it,
// so another sorting method would change both.
TEST_F(WordTables, TheMergeSortDoesNotKeepTheOrderOfEqualEntries) {
  // X and Y both start at row 1 of column 1, Z at row 1 of column 2; the
  // rows to tell them apart afterwards.
  float widths[] = {1, 1, 1};
  int rowFrom[] = {1, 1, 1}, rowTo[] = {2, 3, 4}, colFrom[] = {1, 1, 2}, colTo[] = {1, 1, 2};
  Record(16, [&](CMSWord& w) { w.MakeTableKR(4, 3, widths, 0, 3, rowFrom, rowTo, colFrom, colTo); });
  EXPECT_EQ((std::vector<int>(rowTo, rowTo + 3)), (std::vector<int>{4, 3, 2}));
  EXPECT_EQ((std::vector<int>(colFrom, colFrom + 3)), (std::vector<int>{2, 1, 1}));
}

// A host's writer that makes its tables itself.
class OwnTablesWord : public CMSWord {
 public:
  using CMSWord::CMSWord;
  // The first merge's start row is recorded to show which block survived the filtering. It is read
  // only when there is a merge, as the list may be null otherwise.
  void MakeTable(int, int, float*, short style, int merges, int* rowFrom, int*, int*, int*) override {
    made.push_back("MakeTable " + std::to_string(style) + " " + std::to_string(merges) + " " +
                   std::to_string(merges > 0 ? rowFrom[0] : 0));
  }
  void MakeTableKR(int, int, float*, short style, int merges, int*, int*, int*, int*) override {
    made.push_back("MakeTableKR " + std::to_string(style) + " " + std::to_string(merges));
  }
  // Records the merge type as its number, so enMergeColumn appears as 2.
  void MakeMergeTable(int, int, float*, short style, CWordBase::enMergeType type, int n) override {
    made.push_back("MakeMergeTable " + std::to_string(style) + " " + std::to_string(type) + " " + std::to_string(n));
  }
  // One line for each table asked for, in call order. Nothing is passed on to the base class, so
  // Word makes no table.
  Lines made;
};

// The Ex forms translate the style, drop one-cell merges and then call the virtual makers, so a
// host's overrides see the finished values. Here style 2 arrives as 36, the block (1,1) to (1,1)
// is gone, and the remaining merge starts at row 2. Style 7 arrives as 0 in the merge-table form.
TEST_F(WordTables, TheExFormsCallTheWritersOwnTableMakers) {
  InstallWord(16);
  server.Register(ProgIdOf(16));
  auto own = std::make_unique<OwnTablesWord>(0, 1);
  OwnTablesWord& word = *own;
  float widths[] = {1, 1, 1};
  int rowFrom[] = {1, 2}, rowTo[] = {1, 3}, colFrom[] = {1, 1}, colTo[] = {1, 2};
  word.MakeTableEx(3, 3, widths, 2, 2, rowFrom, rowTo, colFrom, colTo);
  word.MakeTableExKR(3, 3, widths, 1, 2, rowFrom, rowTo, colFrom, colTo);
  word.MakeMergeTableEx(3, 3, widths, 7, CWordBase::enMergeColumn, 3);
  EXPECT_EQ(word.made, (Lines{"MakeTable 36 1 2", "MakeTableKR 16 1", "MakeMergeTable 0 2 3"}));
  EXPECT_EQ(server.CallCount("Tables.Add"), 0);
  // The fixture takes ownership, so the writer is torn down along with the others. The object
  // itself does not move and `word` stays valid.
  writer = std::move(own);
}

// The Ex form throws on a negative count, while plain MakeTable takes -5 as no merges and still
// makes the table.
TEST_F(WordTables, ANegativeMergeCountIsRefusedBeforeWordIsCalled) {
  CMSWord& word = Connect(16, 0);
  const size_t from = server.Calls().size();
  float widths[] = {1};
  int list[] = {1};
  try {
    word.MakeTableEx(1, 1, widths, 0, -1, list, list, list, list);
    ADD_FAILURE() << "a negative merge count was taken";
  } catch (CInvalidArgException* failure) {
    // MFC exceptions are thrown by pointer, and the handler frees them with Delete(), not with the
    // delete operator.
    failure->Delete();
  }
  // An unchanged call count shows that the refusal came before the table was begun, so no
  // half-made table is left in the document.
  EXPECT_EQ(server.Calls().size(), from);
  word.MakeTable(1, 1, widths, 0, -5, list, list, list, list);
  EXPECT_EQ(server.CallCount("Cells.Merge"), 0);
}

// Row 2 is merged with a single Cells.Merge, and the table is centred afterwards. A type that is
// neither row nor column still makes and formats the table but merges nothing.
TEST_F(WordTables, MergeTableMergesRowOrColumnN) {
  float widths[] = {1, 1, 1, 1};
  Lines calls = Record(16, [&](CMSWord& w) { w.MakeMergeTable(3, 4, widths, 0, CWordBase::enMergeRow, 2); });
  EXPECT_EQ(Only(calls, "Rows.Item"), Lines{"Rows.Item(I4:2)"});
  EXPECT_EQ(Only(calls, "Cells.Merge"), Lines{"Cells.Merge()"});
  EXPECT_EQ(calls.back(), "Rows.Alignment=I4:1");
  writer.reset();
  server.Unregister();
  calls =
      Record(16, [&](CMSWord& w) { w.MakeMergeTableEx(3, 4, widths, 2, static_cast<CWordBase::enMergeType>(3), 1); });
  EXPECT_TRUE(Only(calls, "Cells.Merge").empty());
  // The 23 characters reach just past the format number, which shows style 2 turned into 36
  // without repeating the flags.
  EXPECT_EQ(Only(calls, "Table.AutoFormat").front().substr(0, 23), "Table.AutoFormat(&I2:36");
}

struct MergeTableCase {
  int version;
  CWordBase::enMergeType type;
  Lines merged;  // the item and the merge sent
};

class WordMergeTables : public WordTables, public ::testing::WithParamInterface<MergeTableCase> {};

TEST_P(WordMergeTables, MergeOnlyTheLineAskedForAndEndInTheFirstCell) {
  const MergeTableCase& c = GetParam();
  float widths[] = {1, 1, 1, 1};
  const Lines calls = Record(c.version, [&](CMSWord& w) { w.MakeMergeTable(3, 4, widths, 0, c.type, 2); });
  // The calls are gathered by kind, not in the order sent: row items first, then column 2, then
  // merges. The expected lists follow this grouping.
  Lines merged = Only(calls, "Rows.Item");
  for (const std::string& line : Only(calls, "Columns.Item(I4:2)")) merged.push_back(line);
  for (const std::string& line : Only(calls, "Cells.Merge")) merged.push_back(line);
  EXPECT_EQ(merged, c.merged);
  EXPECT_TRUE(Only(calls, "Selection.InsertBreak").empty());
  // Whatever was merged, the last six calls put the insertion point in the first cell and centre
  // the rows.
  const Lines end(calls.end() - 6, calls.end());
  EXPECT_EQ(end, (Lines{"Table.Cell(I4:1,I4:1)", "Cell.Select()", "Selection.MoveRight(&I4:1,&I4:1,&I4:0)",
                        "Selection.MoveLeft(&I4:1,&I4:1,&I4:0)", "Table.Rows", "Rows.Alignment=I4:1"}));
}

// Columns.Item(2) is also sent for the width of column 2.
INSTANTIATE_TEST_SUITE_P(
    Types, WordMergeTables,
    ::testing::Values(
        MergeTableCase{16, CWordBase::enMergeRow, {"Rows.Item(I4:2)", "Columns.Item(I4:2)", "Cells.Merge()"}},
        MergeTableCase{11, CWordBase::enMergeColumn, {"Columns.Item(I4:2)", "Columns.Item(I4:2)", "Cells.Merge()"}},
        MergeTableCase{16, static_cast<CWordBase::enMergeType>(0), {"Columns.Item(I4:2)"}},
        MergeTableCase{8, CWordBase::enMergeRow, {"Columns.Item(I4:2)"}}));

// The size of a block to merge and the calls it takes. An empty list means that nothing may be
// sent.
struct MergeCellsCase {
  int rows, cols;
  Lines expected;
};

class WordMergeCells : public WordTables, public ::testing::WithParamInterface<MergeCellsCase> {};

// The block grows from the selection: right by the number of columns, then down by the number of
// rows less one, so 2 by 2 sends 2 and 1. A direction with a size of 1 sends no move, and a single
// cell or a size of 0 sends nothing at all.
TEST_P(WordMergeCells, StartAtTheSelection) {
  const MergeCellsCase& c = GetParam();
  EXPECT_EQ(Record(16, [&](CMSWord& w) { w.MergeCells(c.rows, c.cols); }), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, WordMergeCells,
    ::testing::Values(MergeCellsCase{1, 1, {}}, MergeCellsCase{0, 4, {}}, MergeCellsCase{4, 0, {}},
                      MergeCellsCase{1, 3, {"Selection.MoveRight(&I4:1,&I4:3,&I4:1)", "Selection.Cells", "Cells.Merge()"}},
                      MergeCellsCase{3, 1, {"Selection.MoveDown(&I4:5,&I4:2,&I4:1)", "Selection.Cells", "Cells.Merge()"}},
                      MergeCellsCase{2,
                                     2,
                                     {"Selection.MoveRight(&I4:1,&I4:2,&I4:1)", "Selection.MoveDown(&I4:5,&I4:1,&I4:1)",
                                      "Selection.Cells", "Cells.Merge()"}}));

// Until a table is made there is no cell to write to, and the text is dropped without a call.
// Afterwards the cell is selected before typing, because TypeText writes at the selection.
TEST_F(WordTables, WriteCellWritesIntoTheCurrentTableOnly) {
  CMSWord& word = Connect(16, 0);
  size_t from = server.Calls().size();
  word.WriteCell(1, 1, "x");
  EXPECT_TRUE(Calls(from).empty());
  float widths[] = {1, 1};
  word.MakeTableKR(2, 2, widths, 0, 0, nullptr, nullptr, nullptr, nullptr);
  from = server.Calls().size();
  word.WriteCell(2, 1, "H2O");
  EXPECT_EQ(Calls(from),
            (Lines{"Table.Cell(I4:2,I4:1)", "Cell.Select()", "Selection.Font", "Selection.TypeText(BSTR:\"H2O\")"}));
}

TEST_F(WordTables, Word97CountsCellsFromTheRowsFirstCell) {
  // The row's first cell reports column 2, so column 3 is the second cell of that row: 3 - 2 + 1 =
  // 2. Sending 3 would ask for a cell further right.
  server.SetAnswer("Cell.ColumnIndex", 2);
  CMSWord& word = Connect(8, 0);
  float widths[] = {1, 1, 1};
  word.MakeTableKR(2, 3, widths, 0, 0, nullptr, nullptr, nullptr, nullptr);
  const size_t from = server.Calls().size();
  word.WriteCell(2, 3, "x");
  EXPECT_EQ(Only(Calls(from), "Table.Cell"), (Lines{"Table.Cell(I4:2,I4:1)", "Table.Cell(I4:2,I4:2)"}));
}

// The writer's methods take count, unit and extend, but Word wants the unit first, so MoveRight(2,
// 12, 1) goes out as 12, 2, 1. Left out, the unit is 1 and extend 0, as MoveLeft(3) shows.
// AddTable sends nothing.
TEST_F(WordTables, MovesSendUnitBeforeCount) {
  const Lines calls = Record(16, [](CMSWord& w) {
    w.MoveRight(2, 12, 1);
    w.MoveLeft(3);
    w.MoveUp(1, 5, 0);
    w.MoveDown(4, 5, 1);
    w.MoveHome(6, 0);
    w.MoveEnd(5, 1);
    w.AddTable();
  });
  EXPECT_EQ(calls, (Lines{"Selection.MoveRight(&I4:12,&I4:2,&I4:1)", "Selection.MoveLeft(&I4:1,&I4:3,&I4:0)",
                          "Selection.MoveUp(&I4:5,&I4:1,&I4:0)", "Selection.MoveDown(&I4:5,&I4:4,&I4:1)",
                          "Selection.HomeKey(&I4:6,&I4:0)", "Selection.EndKey(&I4:5,&I4:1)"}));
}

// The merge from INT_MIN to INT_MAX spans more than an int can hold, so its move count is held at
// 2147483647. Null lists make the merge count of 3 meaningless and those merges are skipped, even
// when only one of the four lists is null.
TEST_F(WordTables, HostileNumbersAndMissingListsReachWordHeldOrNotAtAll) {
  float widths[] = {1};
  int rowFrom[] = {INT_MIN}, rowTo[] = {INT_MAX}, colFrom[] = {INT_MIN}, colTo[] = {INT_MAX};
  const Lines calls = Record(8, [&](CMSWord& w) {
    w.MakeTableKR(INT_MAX, -5, widths, SHRT_MIN, 1, rowFrom, rowTo, colFrom, colTo);
    w.MakeTableExKR(1, 1, nullptr, 1, 3, nullptr, nullptr, nullptr, nullptr);
    w.MakeTableKR(1, 1, widths, 0, 3, rowFrom, nullptr, colFrom, colTo);
    w.MergeCells(INT_MAX, INT_MAX);
    w.MoveRight(LONG_MAX, LONG_MIN, 1);
    w.WriteCell(INT_MIN, INT_MIN, nullptr);
  });
  // The merge's first cell, then Word 97's look-up of the cell to write.
  EXPECT_EQ(Only(calls, "Table.Cell(I4:-2147483648"),
            (Lines{"Table.Cell(I4:-2147483648,I4:-2147483648)", "Table.Cell(I4:-2147483648,I4:1)",
                   "Table.Cell(I4:-2147483648,I4:-2147483647)"}));
  EXPECT_EQ(Only(calls, "Selection.MoveRight(&I4:1,&I4:2147483647"),
            (Lines{"Selection.MoveRight(&I4:1,&I4:2147483647,&I4:1)", "Selection.MoveRight(&I4:1,&I4:2147483647,&I4:1)"}));
  EXPECT_EQ(Only(calls, "Selection.MoveRight(&I4:-2147483648"),
            Lines{"Selection.MoveRight(&I4:-2147483648,&I4:2147483647,&I4:1)"});
  // One merge comes from the first table and one from MergeCells; the tables with null lists add
  // none.
  EXPECT_EQ(Only(calls, "Cells.Merge").size(), 2u);
  // Only the third table has both columns to size and widths to size them.
  EXPECT_EQ(Only(calls, "Column.Width"), Lines{"Column.Width=R4:1"});
}

// The first failing call ends the rest of the table's sequence, so the columns are never asked for
// and the user sees one message, headed by the program name set above. The objects fetched before
// the failure must still be released.
TEST_F(WordTables, AFailingTableIsReportedOnce) {
  CMSWord& word = Connect(16, 0);
  word.SetMainProgramName("Host");
  server.SetFailure("Table.AutoFormat", Failure::Exception("Bad format"));
  float widths[] = {1};
  word.MakeTable(1, 1, widths, 99, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(boxes.shown, Lines{"Host: Error in executing Word Automation:\nBad format [0]"});
  EXPECT_EQ(server.CallCount("Table.Columns"), 0);
  writer.reset();
  server.ExpectAllReleased();
}

}  // namespace
}  // namespace rpt::test
