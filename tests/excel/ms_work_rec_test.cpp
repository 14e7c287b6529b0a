/*
 * Checks CMSWorkRec, the in-memory record of books, sheets and cells, by running operations and
 * comparing the outcome as short text pictures. Initialize comes first and picks the mode: 1 keeps
 * history lines, books and sheets, 2 keeps books, sheets and cells, and other values leave the
 * record off. Grid prints the cells of the current sheet and Sheets prints the keys, names and
 * current mark, so one string shows both what moved and what stayed. Tables of cases feed these
 * printers, each case with a fresh record. The remaining tests cover the ends of the key range,
 * generated names, missing books and the inactive modes.
 */
#include "excel/ms_work_rec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The current sheet's cells in rows and columns 0..6, rows separated by
// " | ", cells by blanks, "." for an empty cell; trailing empties dropped.
std::string Grid(CMSWorkRec& record) {
  std::vector<std::string> rows;
  // Seven rows and columns hold the 5 by 5 grid plus the widest gap that the cases open, which is
  // two.
  for (UINT row = 0; row < 7; ++row) {
    std::vector<std::string> cells;
    for (UINT column = 0; column < 7; ++column) {
      CString text;
      // The return value decides between a cell and a gap, so a cell that holds an empty text is
      // not printed as ".".
      cells.push_back(record.GetValue(row, column, text) ? std::string(text.GetString()) : ".");
    }
    while (!cells.empty() && cells.back() == ".") cells.pop_back();
    std::string line;
    for (const auto& cell : cells) line += (line.empty() ? "" : " ") + cell;
    rows.push_back(line);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  // The separator is added only once something has been written, so empty rows at the very top
  // would leave no mark. The cases keep row 0 filled for this reason.
  for (const auto& row : rows) out += (out.empty() ? "" : " | ") + row;
  return out;
}

// Rows A..E, columns 0..4: the cell in row 1, column 2 reads "B2".
void FillGrid(CMSWorkRec& record) {
  for (UINT row = 0; row < 5; ++row)
    for (UINT column = 0; column < 5; ++column) {
      CString text;
      text.Format("%c%u", 'A' + row, column);
      record.Add_SheetItem(row, column, text);
    }
}

// The current book's sheets in key order as "key:name", the current one
// marked with "*".
std::string Sheets(CMSWorkRec& record) {
  CStringArray names;
  record.GetSheetsName(names);
  // The current sheet is marked by comparing names, so the mark is only clear while the names in
  // the book differ.
  CString current = record.GetSheetName();
  std::string out;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    // Asking to add an existing sheet only answers its key.
    int key = record.Add_Sheet(names[i], 0, 0);
    out += (out.empty() ? "" : " ") + std::to_string(key) + ":" + names[i].GetString() +
           (names[i] == current ? "*" : "");
  }
  return out;
}

TEST(MSWorkRecRecords, HashTableSizes) {
  D_MS_WORK_REC_BOOK book;
  D_MS_WORK_REC_SHEET sheet;
  D_MS_WORK_REC_UNIT unit;
  // Sheet keys start at 1, so 0 stands for having no current sheet.
  EXPECT_EQ(book.nCurrentSheet, 0u);
  EXPECT_EQ(book.mapSheets.GetHashTableSize(), 11u);
  EXPECT_EQ(sheet.mapRows.GetHashTableSize(), 53u);
  EXPECT_EQ(unit.mapCells.GetHashTableSize(), 101u);
}

// The two corners are zero-based and both belong to the block. As the cases show, shift 1 moves
// cells along their row, 2 along their column, 3 moves whole rows and 4 whole columns.
struct CellCase {
  const char* what;
  UINT row1, column1, row2, column2;
  short shift;
  const char* expected;
};

const char* const kFullGrid = "A0 A1 A2 A3 A4 | B0 B1 B2 B3 B4 | C0 C1 C2 C3 C4 | D0 D1 D2 D3 D4 | E0 E1 E2 E3 E4";

TEST(MSWorkRecCells, DeletCellClosesTheGapForEveryShift) {
  // In "block left" columns 1 to 3 of rows 1 to 3 go, and column 4 moves three to the left, so row
  // B reads "B0 B4". In "block up" D1 and D2 rise two rows to where B1 and B2 were, leaving gaps
  // below. Shifts 3 and 4 use only the row or only the column numbers.
  const CellCase cases[] = {
      {"one cell left", 1, 1, 1, 1, 1,
       "A0 A1 A2 A3 A4 | B0 B2 B3 B4 | C0 C1 C2 C3 C4 | D0 D1 D2 D3 D4 | E0 E1 E2 E3 E4"},
      // The corners come in any order.
      {"block left", 3, 3, 1, 1, 1, "A0 A1 A2 A3 A4 | B0 B4 | C0 C4 | D0 D4 | E0 E1 E2 E3 E4"},
      {"one cell up", 1, 1, 1, 1, 2,
       "A0 A1 A2 A3 A4 | B0 C1 B2 B3 B4 | C0 D1 C2 C3 C4 | D0 E1 D2 D3 D4 | E0 . E2 E3 E4"},
      {"block up", 1, 2, 2, 1, 2,
       "A0 A1 A2 A3 A4 | B0 D1 D2 B3 B4 | C0 E1 E2 C3 C4 | D0 . . D3 D4 | E0 . . E3 E4"},
      {"one row", 1, 0, 1, 0, 3, "A0 A1 A2 A3 A4 | C0 C1 C2 C3 C4 | D0 D1 D2 D3 D4 | E0 E1 E2 E3 E4"},
      {"two rows by any column", 2, 3, 1, 3, 3, "A0 A1 A2 A3 A4 | D0 D1 D2 D3 D4 | E0 E1 E2 E3 E4"},
      {"one column", 0, 1, 0, 1, 4, "A0 A2 A3 A4 | B0 B2 B3 B4 | C0 C2 C3 C4 | D0 D2 D3 D4 | E0 E2 E3 E4"},
      {"two columns by any row", 4, 1, 4, 2, 4, "A0 A3 A4 | B0 B3 B4 | C0 C3 C4 | D0 D3 D4 | E0 E3 E4"},
      {"unknown shift", 1, 1, 2, 2, 0, kFullGrid},
      {"unknown shift", 1, 1, 2, 2, 7, kFullGrid},
      {"beyond the cells", 10, 10, 12, 12, 1, kFullGrid},
  };
  for (const auto& c : cases) {
    CMSWorkRec record;
    // A new record for each case, because the operation changes the grid that the next case
    // expects to be full.
    record.Initialize(2, 1, 1);
    FillGrid(record);
    record.DeletCell(c.row1, c.column1, c.row2, c.column2, c.shift);
    EXPECT_EQ(Grid(record), c.expected) << c.what << " shift " << c.shift;
  }
}

TEST(MSWorkRecCells, InsertCellOpensAGapForEveryShift) {
  // Nothing is lost when a gap opens, so the grid grows. In "block down" the gap covers rows 2 and
  // 3, and C1, D1 and E1 move from rows 2, 3 and 4 to rows 4, 5 and 6, the last row that Grid
  // prints.
  const CellCase cases[] = {
      {"one cell right", 1, 1, 1, 1, 1,
       "A0 A1 A2 A3 A4 | B0 . B1 B2 B3 B4 | C0 C1 C2 C3 C4 | D0 D1 D2 D3 D4 | E0 E1 E2 E3 E4"},
      {"block right", 2, 2, 1, 1, 1,
       "A0 A1 A2 A3 A4 | B0 . . B1 B2 B3 B4 | C0 . . C1 C2 C3 C4 | D0 D1 D2 D3 D4 | E0 E1 E2 E3 E4"},
      {"one cell down", 1, 1, 1, 1, 2,
       "A0 A1 A2 A3 A4 | B0 . B2 B3 B4 | C0 B1 C2 C3 C4 | D0 C1 D2 D3 D4 | E0 D1 E2 E3 E4 | . E1"},
      {"block down", 3, 2, 2, 1, 2,
       "A0 A1 A2 A3 A4 | B0 B1 B2 B3 B4 | C0 . . C3 C4 | D0 . . D3 D4 | E0 C1 C2 E3 E4 | . D1 D2 | . E1 E2"},
      {"two rows", 1, 4, 2, 0, 3,
       "A0 A1 A2 A3 A4 |  |  | B0 B1 B2 B3 B4 | C0 C1 C2 C3 C4 | D0 D1 D2 D3 D4 | E0 E1 E2 E3 E4"},
      {"one column", 3, 1, 3, 1, 4,
       "A0 . A1 A2 A3 A4 | B0 . B1 B2 B3 B4 | C0 . C1 C2 C3 C4 | D0 . D1 D2 D3 D4 | E0 . E1 E2 E3 E4"},
      {"unknown shift", 1, 1, 2, 2, -1, kFullGrid},
  };
  for (const auto& c : cases) {
    CMSWorkRec record;
    record.Initialize(2, 1, 1);
    FillGrid(record);
    // An unknown shift must neither move cells nor empty the block.
    record.InsertCell(c.row1, c.column1, c.row2, c.column2, c.shift);
    EXPECT_EQ(Grid(record), c.expected) << c.what << " shift " << c.shift;
  }
}

TEST(MSWorkRecCells, ClearRemovesTheBlockOnly) {
  CMSWorkRec record;
  record.Initialize(2, 1, 1);
  FillGrid(record);
  // The corners come in reversed order and are sorted first. In contrast to DeletCell nothing
  // closes up, so column 4 and row 4 keep their places.
  record.Clear(3, 3, 1, 1);
  EXPECT_EQ(Grid(record), "A0 A1 A2 A3 A4 | B0 . . . B4 | C0 . . . C4 | D0 . . . D4 | E0 E1 E2 E3 E4");
  record.Clear(0, 0, 4, 4);
  EXPECT_EQ(Grid(record), "");
}

// Cells pushed past the last number would wrap onto others: such a shift
// moves nothing.  Rectangles as large as the key space finish at once.
TEST(MSWorkRecCells, EdgesOfTheKeySpace) {
  CMSWorkRec record;
  record.Initialize(2, 1, 1);
  record.Add_SheetItem(0, 0, CString("top"));
  // Cells at the largest row and column numbers: moving either by one would wrap to 0 and
  // overwrite "top".
  record.Add_SheetItem(UINT_MAX, 0, CString("bottom"));
  record.Add_SheetItem(0, UINT_MAX, CString("right"));
  // Shift 3 would push the bottom row over the end, while shifts 1 and 4 would do so with the
  // rightmost column. Each call has to be dropped as a whole, so "top" stays at 0, 0 as well.
  record.InsertCell(0, 0, 0, 0, 3);
  record.InsertCell(0, 0, 0, 0, 1);
  record.InsertCell(0, 0, 0, 0, 4);
  CString text;
  EXPECT_TRUE(record.GetValue(0, 0, text));
  EXPECT_STREQ(text, "top");
  EXPECT_TRUE(record.GetValue(UINT_MAX, 0, text));
  EXPECT_STREQ(text, "bottom");
  EXPECT_TRUE(record.GetValue(0, UINT_MAX, text));
  EXPECT_STREQ(text, "right");
  // Shifts that stay inside the key space still work next to its end.
  record.Add_SheetItem(5, 1, CString("mid"));
  // Shift 2 in column 1 touches only that column, so "mid" goes from row 5 to row 6. The cell at
  // the last row sits in column 0 and does not hinder it.
  record.InsertCell(1, 1, 1, 1, 2);
  EXPECT_TRUE(record.GetValue(6, 1, text));
  EXPECT_STREQ(text, "mid");
  EXPECT_TRUE(record.GetValue(UINT_MAX, 0, text));

  // Going through such a rectangle cell by cell would take about 2 to the power of 64 steps. The
  // limit of one second therefore holds only if the work depends on the cells that are stored.
  auto start = std::chrono::steady_clock::now();
  for (short shift = 1; shift <= 4; ++shift) {
    record.DeletCell(0, 1, UINT_MAX, UINT_MAX, shift);
    record.InsertCell(0, 0, UINT_MAX - 1, UINT_MAX - 1, shift);
  }
  record.Clear(0, 0, UINT_MAX, UINT_MAX);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(record.GetValue(0, 0, text));
}

TEST(MSWorkRecCells, AutomaticBookAndSheetAndTheMergeOfTexts) {
  CMSWorkRec record;
  record.Initialize(2, 1, 1);
  record.Add_SheetItem(0, 0, CString("x"));
  EXPECT_STREQ(record.GetBookName(), "Book1");
  EXPECT_STREQ(record.GetSheetName(), "Sheet1");
  EXPECT_EQ(Sheets(record), "1:Sheet1*");
  record.Add_SheetItem(0, 0, CString("y"));
  record.Add_SheetItem(1, 1, CString(""));
  // The cell already holds an empty text, and joining to that adds no " // ", so it reads just
  // "z".
  record.Add_SheetItem(1, 1, CString("z"));
  record.Add_SheetItem(2, 0, -7);
  record.Add_SheetItem(2, 1, 2.5);
  record.Add_SheetItem(2, 2, 1e20);
  record.Add_SheetItem(2, 3, 0.1);
  // Numbers are joined like texts: the 0.1 stays and becomes "0.1 // 3".
  record.Add_SheetItem(2, 3, 3);
  EXPECT_EQ(Grid(record), "x // y | . z | -7 2.5 1e+20 0.1 // 3");

  // A book without sheets gets its "Sheet1" first too, and so does a book
  // whose only sheet was deleted.
  record.Set_Book("Other");
  record.Add_SheetItem(0, 0, CString("o"));
  EXPECT_EQ(Sheets(record), "1:Sheet1*");
  // Deleting the only sheet leaves the book without a current one. The next value then creates
  // Sheet1 again with key 1 and without the old cell.
  record.Del_Sheet("Sheet1");
  EXPECT_STREQ(record.GetSheetName(), "");
  record.Add_SheetItem(0, 0, CString("p"));
  EXPECT_EQ(Sheets(record), "1:Sheet1*");
  EXPECT_EQ(Grid(record), "p");

  // Both books have a Sheet1. Going back to Book1 finds its cells untouched, so cells belong to
  // the sheet within its book and not to the name.
  record.Set_Book("Book1");
  EXPECT_EQ(Grid(record), "x // y | . z | -7 2.5 1e+20 0.1 // 3");
}

TEST(MSWorkRecBooks, KeysAndGeneratedNames) {
  CMSWorkRec record;
  record.Initialize(1, 1, 1);
  // An empty name asks for a generated one. The result is the book's key, and the second argument
  // decides whether the book becomes current.
  EXPECT_EQ(record.Add_Book("", 1), 1);
  EXPECT_STREQ(record.GetBookName(), "Book1");
  EXPECT_EQ(record.Add_Book("", 0), 2);
  EXPECT_STREQ(record.GetBookName(), "Book1");
  // The name exists already, so no book is added: its key 2 comes back, and the book becomes
  // current.
  EXPECT_EQ(record.Add_Book("Book2", 1), 2);
  EXPECT_STREQ(record.GetBookName(), "Book2");
  // Book4 gets key 3, so keys and the numbers in names part ways here. The next generated name is
  // the first free one, Book3, with key 4.
  EXPECT_EQ(record.Add_Book("Book4", 0), 3);
  EXPECT_EQ(record.Add_Book("", 0), 4);  // "Book3"
  record.Set_Book("Book3");
  EXPECT_STREQ(record.GetBookName(), "Book3");
  EXPECT_EQ(record.Add_Book("book3", 0), 5);  // names are case-sensitive

  // Every generated name taken: the search ends at "Book99".
  for (int i = 0; i < 100; ++i) record.Add_Book("", 0);
  // With all names up to Book99 taken, asking for a generated one returns the existing Book99 and
  // adds nothing, so both calls give the same key.
  EXPECT_EQ(record.Add_Book("Book99", 0), record.Add_Book("", 1));
  EXPECT_STREQ(record.GetBookName(), "Book99");

  // Sheets belong to their book.
  record.Add_Sheet("Only here", 1, 0);
  record.Set_Book("Book1");
  EXPECT_EQ(record.GetWorkSheetCount(), 0);
  EXPECT_EQ(record.IsExistSheetName("Only here"), 0);
}

struct SheetStep {
  // The letter picks the operation in Apply. Add last, add first and select are separate letters
  // because they differ in the current sheet as well as in the order.
  char op;  // L add last, F add first, f add first (not current), D delete,
            // M move, C copy, S select, R rename
  const char* a;
  // For a move or a copy, a names the sheet to go after and b the sheet that is moved or copied.
  // For a rename, b is the new name. The other operations leave it null.
  const char* b;
};

// The steps run in order on one record that has a single book, and expected is in the format of
// Sheets.
struct SheetScenario {
  const char* what;
  std::vector<SheetStep> steps;
  const char* expected;
};

void Apply(CMSWorkRec& record, const SheetStep& step) {
  switch (step.op) {
    case 'L': record.Add_Sheet(step.a, 1, 0); break;
    case 'F': record.Add_Sheet(step.a, 1, 1); break;
    // The flags after the name are whether to make the sheet current and whether to put it first,
    // so this letter adds in front and leaves the current sheet selected.
    case 'f': record.Add_Sheet(step.a, 0, 1); break;
    case 'D': record.Del_Sheet(step.a); break;
    case 'M': record.MoveSheet(step.a, step.b); break;
    case 'C': record.CopySheet(step.a, step.b); break;
    case 'S': record.Set_Sheet(step.a); break;
    case 'R': record.SetSheetName(step.a, step.b); break;
  }
}

TEST(MSWorkRecSheets, KeysFollowTheSheetOperations) {
  const SheetStep s1{'L', "S1", nullptr}, s2{'L', "S2", nullptr}, s3{'L', "S3", nullptr}, s4{'L', "S4", nullptr};
  // Keys give the order and may have gaps. Adding in front shifts sheets only up to the first free
  // key: with S2 deleted, S1 moves from 1 to 2 and S3 stays at 3. When the current sheet is
  // deleted, the next one becomes current, or the previous one if it was last. A copy has an empty
  // name, hence "2:" in the expected text.
  const SheetScenario scenarios[] = {
      {"add last", {s1, s2, s3}, "1:S1 2:S2 3:S3*"},
      {"add first", {s1, s2, {'F', "F", nullptr}}, "1:F* 2:S1 3:S2"},
      {"add first up to the first free key", {s1, s2, s3, {'D', "S2", nullptr}, {'F', "F", nullptr}},
       "1:F* 2:S1 3:S3"},
      {"the current sheet follows an added first sheet", {s1, s2, {'f', "F", nullptr}}, "1:F 2:S1 3:S2*"},
      {"add last after a gap", {s1, s2, s3, {'D', "S2", nullptr}, {'L', "S5", nullptr}}, "1:S1 3:S3 4:S5*"},
      {"an existing name adds nothing", {s1, s2, {'F', "S1", nullptr}}, "1:S1* 2:S2"},
      {"delete the current last sheet", {s1, s2, s3, {'D', "S3", nullptr}}, "1:S1 2:S2*"},
      {"delete the current middle sheet", {s1, s2, s3, {'S', "S2", nullptr}, {'D', "S2", nullptr}}, "1:S1 3:S3*"},
      {"delete the only sheet", {s1, {'D', "S1", nullptr}}, ""},
      {"delete another sheet", {s1, s2, s3, {'D', "S1", nullptr}}, "2:S2 3:S3*"},
      {"delete an unknown sheet", {s1, s2, {'D', "s1", nullptr}}, "1:S1 2:S2*"},
      {"move down", {s1, s2, s3, s4, {'S', "S1", nullptr}, {'M', "S3", "S1"}}, "1:S2 2:S3 3:S1* 4:S4"},
      {"move up", {s1, s2, s3, s4, {'S', "S2", nullptr}, {'M', "S1", "S4"}}, "1:S1 2:S4 3:S2* 4:S3"},
      {"move right after itself", {s1, s2, {'M', "S2", "S2"}}, "1:S1 2:S2*"},
      {"move an unknown sheet", {s1, s2, {'M', "S1", "X"}, {'M', "X", "S1"}}, "1:S1 2:S2*"},
      {"copy", {s1, s2, s3, {'S', "S2", nullptr}, {'C', "S1", "S3"}}, "1:S1 2: 3:S2* 4:S3"},
      {"copy after the last sheet", {s1, s2, {'C', "S2", "S1"}}, "1:S1 2:S2* 3:"},
      {"copy an unknown sheet", {s1, {'C', "S1", "X"}}, "1:S1*"},
      {"select adds a missing sheet last", {s1, s2, {'S', "S1", nullptr}, {'S', "X", nullptr}}, "1:S1 2:S2 3:X*"},
      {"rename", {s1, s2, {'R', "S1", "R"}, {'R', "none", "Q"}}, "1:R 2:S2*"},
  };
  // Sheets are kept in both recording modes, so the same keys are expected in each.
  for (int mode : {1, 2}) {
    for (const auto& scenario : scenarios) {
      CMSWorkRec record;
      record.Initialize(mode, 1, 1);
      record.Add_Book("Book", 1);
      for (const auto& step : scenario.steps) Apply(record, step);
      EXPECT_EQ(Sheets(record), scenario.expected) << scenario.what << " in mode " << mode;
      // The expected text has one colon for each sheet, as no sheet name here contains one, so the
      // same string also gives the count.
      EXPECT_EQ(record.GetWorkSheetCount(), static_cast<int>(std::count(scenario.expected, scenario.expected +
                                                                            std::strlen(scenario.expected), ':')))
          << scenario.what;
    }
  }
}

TEST(MSWorkRecSheets, CopyTakesTheSourceRows) {
  CMSWorkRec record;
  record.Initialize(2, 1, 1);
  record.Add_Book("Book", 1);
  record.Add_Sheet("Source", 1, 0);
  record.Add_SheetItem(0, 0, CString("a"));
  record.Add_SheetItem(3, 2, CString("b"));
  record.Add_Sheet("Anchor", 1, 0);
  record.CopySheet("Anchor", "Source");
  // The copy has no name yet, so the empty name finds it and gives it one.
  record.SetSheetName("", "Copy");
  // The current mark stays on Anchor: copying puts the new sheet behind it but does not select it.
  EXPECT_EQ(Sheets(record), "1:Source 2:Anchor* 3:Copy");
  record.Set_Sheet("Copy");
  EXPECT_EQ(Grid(record), "a |  |  | . . b");
  // The copy is a copy: changing it leaves the source alone.
  record.Add_SheetItem(0, 0, CString("c"));
  // Back to the source after the copy got another text in its first cell; a shared row would show
  // up here as "a // c".
  record.Set_Sheet("Source");
  EXPECT_EQ(Grid(record), "a |  |  | . . b");
}

TEST(MSWorkRecSheets, NoBookNoSheets) {
  CMSWorkRec record;
  record.Initialize(2, 1, 1);
  // Adding a sheet does not create a book, in contrast to writing a value, so the key is 0 and
  // nothing is stored.
  EXPECT_EQ(record.Add_Sheet("S", 1, 0), 0);
  record.Set_Sheet("S");
  EXPECT_EQ(record.GetWorkSheetCount(), 0);
  EXPECT_STREQ(record.GetSheetName(), "");
  record.Clear(0, 0, 5, 5);
  record.DeletCell(0, 0, 5, 5, 1);
  record.InsertCell(0, 0, 5, 5, 1);
  CString text = "kept";
  // With no cell found the text keeps what it held, so callers must look at the return value and
  // not at the text.
  EXPECT_EQ(record.GetValue(0, 0, text), 0);
  EXPECT_STREQ(text, "kept");
}

// Mode 0 (fresh, unknown modes, and after being turned off) and the cell
// operations of mode 1 change nothing and answer nothing.
void ExpectInert(CMSWorkRec& record, bool cellsOnly) {
  CString text = "kept";
  record.Add_SheetItem(0, 0, CString("x"));
  record.Add_SheetItem(0, 1, 1);
  record.Add_SheetItem(0, 2, 1.5);
  EXPECT_EQ(record.GetValue(0, 0, text), 0);
  EXPECT_STREQ(text, "kept");
  record.Clear(0, 0, 1, 1);
  record.DeletCell(0, 0, 1, 1, 1);
  record.InsertCell(0, 0, 1, 1, 1);
  // Mode 1 does keep books, sheets and history, so for it the check ends after the cell
  // operations.
  if (cellsOnly) return;
  // Compared with the count from before the call, so the check does not depend on how many lines
  // there were.
  int count = record.GetCount();
  record.Add_WorkHistory("line");
  EXPECT_EQ(record.GetCount(), count);
  EXPECT_EQ(record.Add_Book("B", 1), 0);
  EXPECT_EQ(record.Add_Sheet("S", 1, 1), 0);
  record.Set_Book("B");
  record.Set_Sheet("S");
  record.SetSheetName("S", "T");
  record.MoveSheet("S", "T");
  record.CopySheet("S", "T");
  record.Del_Sheet("S");
  EXPECT_STREQ(record.GetBookName(), "");
  EXPECT_STREQ(record.GetSheetName(), "");
  EXPECT_EQ(record.GetWorkSheetCount(), 0);
  EXPECT_EQ(record.IsExistSheetName("S"), 0);
  CStringArray names;
  // The list must be emptied even when the record is off, or a caller would take old names for an
  // answer.
  names.Add("stale");
  record.GetSheetsName(names);
  EXPECT_EQ(names.GetSize(), 0);
  CString path = "/nonexistent-folder/report.xls";
  EXPECT_EQ(record.TextOutA(path, ""), 0);
  EXPECT_STREQ(path, "/nonexistent-folder/report.xls");
}

TEST(MSWorkRecModes, OffAndMode1AreInert) {
  {
    CMSWorkRec record;
    EXPECT_EQ(record.GetType(), 0);
    ExpectInert(record, false);
  }
  {
    CMSWorkRec record;
    // A mode the record does not know is stored as 0, so it behaves like one that was never
    // initialised.
    record.Initialize(3, 0, 0);
    EXPECT_EQ(record.GetType(), 0);
    ExpectInert(record, false);
  }
  {
    CMSWorkRec record;
    record.Initialize(1, 1, 1);
    EXPECT_EQ(record.GetType(), 1);
    record.Add_Book("B", 1);
    record.Add_Sheet("S", 1, 1);
    ExpectInert(record, true);
    // The cell operations in the check had no effect on the selected sheet.
    EXPECT_STREQ(record.GetSheetName(), "S");
    record.Add_WorkHistory("one");
    record.Add_WorkHistory("two");
    EXPECT_EQ(record.GetCount(), 2);
    // Turned off: the history stops counting and nothing answers.
    record.Initialize(0, 1, 1);
    EXPECT_EQ(record.GetCount(), 0);
    ExpectInert(record, false);
  }
  {
    // Mode 2 keeps no history.
    CMSWorkRec record;
    record.Initialize(2, 1, 1);
    record.Add_WorkHistory("line");
    EXPECT_EQ(record.GetCount(), 0);
  }
}

TEST(MSWorkRecModes, InitializeAgainStartsEmpty) {
  for (int mode : {1, 2}) {
    CMSWorkRec record;
    record.Initialize(mode, 1, 1);
    record.Add_Book("Old", 1);
    record.Add_Book("", 1);
    record.Add_Sheet("S", 1, 0);
    record.Add_SheetItem(0, 0, CString("x"));
    record.Add_WorkHistory("line");
    // The second call must drop the books, sheets and history of the first, even with the same
    // mode.
    record.Initialize(mode, 1, 1);
    EXPECT_STREQ(record.GetBookName(), "") << mode;
    EXPECT_EQ(record.GetCount(), 0) << mode;
    // Key 1 and the name Book1 show that the numbering starts over; a leftover book would have
    // pushed the key up.
    EXPECT_EQ(record.Add_Book("", 1), 1) << mode;
    EXPECT_STREQ(record.GetBookName(), "Book1") << mode;
    EXPECT_EQ(record.GetWorkSheetCount(), 0) << mode;
  }
}

}  // namespace
