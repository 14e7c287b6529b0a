// The generator's open table: set-up, the cell cursor and its walks over
// merged cells, geometry, cell formatting and cell content.
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "rtf/doc_generator.h"
#include "tests/generator/generator_fixture.h"
#include "tests/support/rtf_checker.h"

namespace {

using generator_test::GeneratorTest;
using generator_test::Str;

// Ends the test program when a walk does not finish in time, so that a
// cursor loop shows up as a failure instead of a hung test run.
class Watchdog {
 public:
  // The thread keeps only the pointer to the name, so the text must outlive the watchdog. The
  // string literals passed by the tests do.
  explicit Watchdog(const char* what, std::chrono::seconds limit = std::chrono::seconds(20))
      : m_thread([this, what, limit] {
          std::unique_lock<std::mutex> lock(m_mutex);
          // The predicate covers two cases: a spurious wake-up does not end the wait, and a test
          // that finished before the thread got here is noticed without any notification.
          if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
            std::fprintf(stderr, "watchdog: %s did not finish\n", what);
            // A loop in the test's own thread cannot be stopped from here, so the whole program is
            // ended.
            std::abort();
          }
        }) {}
  // The flag is set under the lock so that the waiting thread cannot miss it between its check and
  // its sleep. The join is required because destroying a std::thread that is still joinable
  // terminates the program.
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_finished = false;
  // The thread is declared last because members are built in the order of declaration. It uses the
  // mutex, the condition and the flag as soon as it starts, so they must exist by then.
  std::thread m_thread;
};

struct Merge {
  char kind;  // 'H' columns a..b of row c, 'V' rows a..b of column c, 'B' block (a,b)-(c,d)
  unsigned a, b, c, d;
};

// Kinds 'H' and 'V' use only the first three numbers, with the range first and the fixed row or
// column last. Their fourth number is ignored.
void ApplyMerge(CDocGenerator& g, const Merge& m) {
  if (m.kind == 'H') g.MergeCellCol(m.a, m.b, m.c);
  if (m.kind == 'V') g.MergeCellRow(m.a, m.b, m.c);
  if (m.kind == 'B') g.MergeCell(m.a, m.b, m.c, m.d);
}

// Positions are given row first. The unit matters for moves to the right only: 12 goes from cell
// to cell, while 1 also stops at the place after a row's last cell. In a table of three columns
// that place is column 3.
struct WalkCase {
  const char* name;
  std::vector<Merge> merges;
  unsigned row, column;  // start
  char move;             // 'R' right, 'L' left, 'U' up, 'D' down
  unsigned count;
  long unit;
  unsigned endRow, endColumn;
  bool result;
};

TEST_F(GeneratorTest, CursorWalksOverMergedCells) {
  const Merge h01{'H', 0, 1, 0, 0};
  const Merge v1{'V', 0, 2, 1, 0};
  const Merge block{'B', 0, 0, 1, 1};
  // From row 0, column 2 a step of unit 12 reaches row 1, column 0, while unit 1 stops at column 3
  // first. Below the table rows have three places for unit 12 and four for moves to the left. So
  // UINT_MAX steps right from row 4 give 4294967295 / 3 = 1431655765 rows, which ends in row
  // 1431655769, column 0.
  const WalkCase cases[] = {
      {"right over a merge by cells", {h01}, 0, 0, 'R', 1, 12, 0, 2, true},
      {"right to after the row", {h01}, 0, 2, 'R', 1, 1, 0, 3, true},
      {"right from after the row", {h01}, 0, 3, 'R', 1, 1, 1, 0, true},
      {"right two by cells", {}, 0, 2, 'R', 2, 12, 1, 1, true},
      {"right out of the last row by cells", {}, 2, 2, 'R', 1, 12, 3, 0, false},
      {"right after the last cell", {}, 2, 2, 'R', 1, 1, 2, 3, false},
      {"right by zero", {}, 1, 1, 'R', 0, 12, 1, 1, true},
      {"right into a vertical continuation", {v1}, 1, 0, 'R', 1, 12, 1, 1, true},
      {"right out of a block", {block}, 0, 0, 'R', 1, 12, 0, 2, true},
      {"right in the block's second row", {block}, 1, 0, 'R', 1, 12, 1, 2, true},
      // Below the table no cell exists: every step is a plain one, and a
      // count of billions still ends at once.
      {"right below the table by cells", {}, 5, 1, 'R', 4, 12, 6, 2, true},
      {"right below the table after the row", {}, 5, 1, 'R', 4, 1, 6, 1, true},
      {"right out of the row below the table", {}, 3, 2, 'R', 2, 12, 4, 1, true},
      {"right below the table by billions", {}, 4, 0, 'R', UINT_MAX, 12, 1431655769u, 0, true},
      {"left at the first cell", {}, 0, 0, 'L', 1, 0, 0, 0, true},
      {"left below the table", {}, 7, 1, 'L', 4, 0, 6, 1, true},
      {"left from below into the table", {}, 4, 0, 'L', 6, 0, 2, 2, true},
      {"left from far below by billions", {}, UINT_MAX, 0, 'L', UINT_MAX, 0, 3221225471u, 1, true},
      {"left from far right of a row by billions", {}, 1, UINT_MAX, 'L', UINT_MAX, 0, 1, 0, true},
      {"left wraps to after the row above", {}, 1, 0, 'L', 1, 0, 0, 3, true},
      {"left onto the first cell of a merge", {h01}, 0, 2, 'L', 1, 0, 0, 0, true},
      {"left inside a merge of the first row", {h01}, 0, 1, 'L', 5, 0, 0, 0, true},
      {"left twice", {}, 1, 1, 'L', 2, 0, 0, 3, true},
      {"left into a block stops at its first column", {block}, 1, 2, 'L', 1, 0, 1, 0, true},
      {"up clamps at row 0", {}, 2, 1, 'U', 5, 0, 0, 1, true},
      {"up from after the row", {}, 2, 3, 'U', 1, 0, 1, 2, true},
      {"down inside the table", {}, 0, 1, 'D', 1, 0, 1, 1, true},
      {"down out of the table", {}, 2, 3, 'D', 1, 0, 3, 2, false},
  };
  Watchdog watchdog("the cursor walks");
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own generator, so no merge or cursor position is left over from the case
    // before.
    CDocGenerator generator;
    ASSERT_TRUE(generator.SetCount(3, 3));
    for (const Merge& m : c.merges) ApplyMerge(generator, m);
    // The table lists the row first, but SetCurCell wants the column first.
    generator.SetCurCell(c.column, c.row);
    bool result = false;
    if (c.move == 'R') result = generator.MoveRight(c.count, c.unit);
    if (c.move == 'L') result = generator.MoveLeft(c.count);
    if (c.move == 'U') result = generator.MoveUp(c.count);
    if (c.move == 'D') result = generator.MoveDown(c.count);
    // The position is checked for failed moves too: moving down from row 2 returns false, yet the
    // cursor ends in row 3.
    EXPECT_EQ(generator.GetCurRow(), c.endRow);
    EXPECT_EQ(generator.GetCurCol(), c.endColumn);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(GeneratorTest, MergePositionsAndFirstCells) {
  // The last three fields belong to FindFirstCellOfMergeCells: its return value and the position
  // it writes back.
  struct Case {
    const char* name;
    std::vector<Merge> merges;
    unsigned row, column;
    enMergeCellPos pos;
    bool result;
    unsigned firstRow, firstColumn;
  };
  // In the block from (1,1) to (2,2) the right neighbour of the first cell is first vertically and
  // continued horizontally, and the cell below it is the reverse. All four cells lead back to
  // (1,1). The return value is true only for the place after a row, which moves on to the start of
  // the next row. A continued cell returns false although its position changes.
  const Case cases[] = {
      {"no merge", {}, 1, 1, enMergeNone, false, 1, 1},
      {"first of a horizontal merge", {{'H', 0, 1, 0, 0}}, 0, 0, enMergeFirst, false, 0, 0},
      {"continued horizontally", {{'H', 0, 2, 1, 0}}, 1, 2, enMergeContinue, false, 1, 0},
      {"continued vertically", {{'V', 0, 2, 2, 0}}, 2, 2, enMergeContinue, false, 0, 2},
      {"block first", {{'B', 1, 1, 2, 2}}, 1, 1, enMergeFirst, false, 1, 1},
      {"block first row", {{'B', 1, 1, 2, 2}}, 1, 2, enMergeFirstVContinueH, false, 1, 1},
      {"block first column", {{'B', 1, 1, 2, 2}}, 2, 1, enMergeFirstHContinueV, false, 1, 1},
      {"block inside", {{'B', 1, 1, 2, 2}}, 2, 2, enMergeContinue, false, 1, 1},
      {"after the row", {}, 1, 3, enMergeNone, true, 2, 0},
      {"missing cell", {}, 7, 1, enMergeNone, false, 7, 1},
  };
  Watchdog watchdog("the merge look-ups");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDocGenerator generator;
    generator.SetCount(3, 3);
    for (const Merge& m : c.merges) ApplyMerge(generator, m);
    // The look-up overwrites its arguments, so it works on copies. GetMergeCellPos is called
    // first, while they still hold the starting position.
    unsigned row = c.row, column = c.column;
    EXPECT_EQ(generator.GetMergeCellPos(row, column), c.pos);
    EXPECT_EQ(generator.FindFirstCellOfMergeCells(row, column), c.result);
    EXPECT_EQ(row, c.firstRow);
    EXPECT_EQ(column, c.firstColumn);
  }
}

// Every walk ends on every merge layout, overlapping ones included.
TEST_F(GeneratorTest, WalksEndOnEveryMergeLayout) {
  // Every layout is paired with every other and with itself, which makes 64 combinations. Overlaps
  // have no obvious right answer, so the checks below only bound where a walk may end.
  const Merge merges[] = {{'H', 0, 2, 0, 0}, {'V', 0, 2, 0, 0}, {'B', 0, 0, 1, 1}, {'B', 1, 1, 2, 2},
                          {'H', 1, 2, 2, 0}, {'V', 1, 2, 2, 0}, {'H', 0, 1, 1, 0}, {'V', 0, 1, 1, 0}};
  Watchdog watchdog("the walks over all layouts");
  for (const Merge& first : merges) {
    for (const Merge& second : merges) {
      CDocGenerator generator;
      generator.SetCount(3, 3);
      ApplyMerge(generator, first);
      ApplyMerge(generator, second);
      for (unsigned r = 0; r < 3; ++r) {
        // Column 3 is included because the cursor may also stand after the last cell of a row.
        for (unsigned c = 0; c <= 3; ++c) {
          unsigned row = r, column = c;
          generator.FindFirstCellOfMergeCells(row, column);
          EXPECT_LE(row, 4u) << first.kind << second.kind << " " << r << "," << c;
          for (long unit : {1L, 12L}) {
            generator.SetCurCell(c, r);
            generator.MoveRight(4, unit);
            // A move to the right stops where it leaves the table, so even from the last row it
            // gets no further than row 3, the first one below.
            EXPECT_LE(generator.GetCurRow(), 3u);
          }
          generator.SetCurCell(c, r);
          // Twelve steps are enough to reach the start from anywhere in the table: row 2, column 3
          // is 2 * 4 + 3 = 11 places from row 0, column 0.
          generator.MoveLeft(12);
          EXPECT_LE(generator.GetCurRow(), 3u);
        }
      }
    }
  }
}

// Below the table and beyond a row's last column a move by n equals n moves
// by one, also where the walk comes back into the table.  (A move to the
// right stops where it leaves the table, so right moves start further down.)
TEST_F(GeneratorTest, MovesOutsideTheCellsEqualSingleSteps) {
  Watchdog watchdog("the moves outside the cells");
  CDocGenerator many;
  CDocGenerator single;
  // Both generators get the same table of two rows and three columns, with the first two cells of
  // row 1 merged. Walks that come back from below therefore have to cross a merge.
  for (CDocGenerator* g : {&many, &single}) {
    g->SetCount(2, 3);
    g->MergeCellCol(0, 1, 1);
  }
  for (unsigned row = 0; row < 6; ++row) {
    for (unsigned column = 0; column < 6; ++column) {
      for (unsigned count = 0; count < 20; ++count) {
        // 'L' is a move to the left, 'R' one to the right by cells and 'r' one to the right that
        // also stops after each row.
        for (char move : {'L', 'R', 'r'}) {
          if (move != 'L' && row <= 2) continue;
          SCOPED_TRACE(std::string(1, move) + " " + std::to_string(row) + "," + std::to_string(column) + " by " +
                       std::to_string(count));
          // Both cursors are set again before every comparison, so the two generators can be
          // reused for all starts and counts.
          many.SetCurCell(column, row);
          single.SetCurCell(column, row);
          if (move == 'L') many.MoveLeft(count);
          if (move != 'L') many.MoveRight(count, move == 'R' ? 12 : 1);
          // With a count of 0 this loop does not run, so the single move by 0 must leave the
          // cursor where it was.
          for (unsigned i = 0; i < count; ++i) {
            if (move == 'L') single.MoveLeft(1);
            if (move != 'L') single.MoveRight(1, move == 'R' ? 12 : 1);
          }
          EXPECT_EQ(many.GetCurRow(), single.GetCurRow());
          EXPECT_EQ(many.GetCurCol(), single.GetCurCol());
        }
      }
    }
  }
}

TEST_F(GeneratorTest, TableSetUpAndRendering) {
  CDocGenerator generator;
  CString out;
  EXPECT_EQ(generator.GetCurrentState(), RPT_STATE_EMPTY);
  EXPECT_TRUE(generator.MoveRight(3, 12));  // nothing to move in
  // A table without columns is refused and the state stays empty, so a failed call does not leave
  // a half-made table open.
  EXPECT_FALSE(generator.SetCount(4, 0));
  EXPECT_EQ(generator.GetCurrentState(), RPT_STATE_EMPTY);
  EXPECT_FALSE(generator.SetCount(2000000, 2));  // too large to hold
  EXPECT_FALSE(generator.SetCount(2, 100000));
  ASSERT_TRUE(generator.SetCount(1, 1));
  // Text written a few rows below the table makes it grow, as the cell content test shows. At this
  // distance the write is dropped instead, and the table keeps its single row.
  generator.SetCurCell(0, 5000000);  // far below the table: skipped
  generator.AddTableText("lost", false);
  generator.SetHeightRowByTwip(4000000, 300);
  EXPECT_EQ(generator.GetTableRow(), 1u);

  // A second SetCount replaces the table that is still open.
  ASSERT_TRUE(generator.SetCount(2, 3));
  EXPECT_EQ(generator.GetCurrentState(), RPT_STATE_HAS_CELL);
  EXPECT_EQ(generator.GetTableRow(), 2u);
  EXPECT_EQ(generator.GetTableCol(), 3u);
  generator.SetCurCell(2, 1);
  EXPECT_EQ(generator.GetCurRow(), 1u);
  EXPECT_EQ(generator.GetCurCol(), 2u);
  generator.AddTableText("last", false);
  generator.AddTable(out);
  const std::string rtf = Str(out);
  // CheckRtf returns a description of what is wrong, so an empty string means well-formed RTF.
  EXPECT_EQ(rpt_test::CheckRtf(rtf), "") << rtf;
  // \cellx gives the right edge of a cell, not its width. Without a set width the columns share
  // 1000 twips, so three of them end at 333, 666 and the full width.
  EXPECT_NE(rtf.find("\\cellx333"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\cellx666"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("last"), std::string::npos);
  // AddTable also closes the table: the state returns to empty and the cursor to the first cell,
  // ready for the next SetCount.
  EXPECT_EQ(generator.GetCurrentState(), RPT_STATE_EMPTY);
  EXPECT_EQ(generator.GetCurRow(), 0u);
  EXPECT_EQ(generator.GetCurCol(), 0u);
}

// Cell operations take the column first, SetCellStyle the row first; the
// every-cell, column and row forms reach the cells they name.
TEST_F(GeneratorTest, CellFormattingReachesTheNamedCells) {
  CDocGenerator generator;
  generator.SetCount(3, 3);
  // The two indices differ on purpose. If they were swapped, colour 7 would turn up in row 1,
  // where the test checks that it is absent.
  generator.SetCellColor(1, 2, static_cast<RPT_COLOR>(7));      // column 1, row 2
  generator.SetCellColorRow(0, static_cast<RPT_COLOR>(8));      // row 0
  // This overrides the row colour at row 0, column 2. Row 0 therefore shows both colours, 8 in its
  // first two cells and 9 in the last.
  generator.SetCellColorCol(2, static_cast<RPT_COLOR>(9));      // column 2
  TRPT_PARAGRAPHSTYLE para;
  para.nStyleNo = 4;
  para.nAlign = RPT_ALIGN_H_RIGHT;
  para.nLeftIndent = 90;
  generator.SetCellStyle(1, 0, para);  // row 1, column 0
  generator.SetCellStyle(9, 9, para);  // no such cell: nothing
  generator.SetTableAlignVertRow(2, RPT_ALIGN_V_BOTTOM);
  generator.SetBorderStyleCol(RPT_RECT_BOTTOM, 0, RPT_BORDER_DOUBLE);
  generator.SetWidthColByTwip(1, 2000);
  generator.SetHeightRowByTwip(1, 500);
  generator.SetHeaderRepeatRow(1);
  generator.SetTableAlign(RPT_ALIGN_H_CENTER);
  // Column 0 and row 2 are named here, so the indent of 55 is looked for in the third row.
  generator.SetTableLeftIndent(0, 2, 55);

  CString out;
  generator.AddTable(out);
  const std::string rtf = Str(out);
  EXPECT_EQ(rpt_test::CheckRtf(rtf), "") << rtf;
  // Rows in order; split the RTF at "\row".
  std::vector<std::string> rows;
  // Stepping four characters past each hit skips "\row" itself. "\trowd" does not match, because
  // its backslash is followed by a t.
  for (size_t start = 0, end; (end = rtf.find("\\row", start)) != std::string::npos; start = end + 4)
    rows.push_back(rtf.substr(start, end - start));
  // Three rows also show that styling cell (9, 9) did not make the table grow.
  ASSERT_EQ(rows.size(), 3u) << rtf;
  EXPECT_NE(rows[0].find("\\trhdr"), std::string::npos) << rows[0];
  EXPECT_NE(rows[0].find("\\clcbpat8"), std::string::npos);
  EXPECT_NE(rows[0].find("\\clcbpat9"), std::string::npos);
  EXPECT_NE(rows[2].find("\\clcbpat7"), std::string::npos) << rows[2];
  EXPECT_EQ(rows[1].find("\\clcbpat7"), std::string::npos);
  EXPECT_NE(rows[1].find("\\trrh500"), std::string::npos) << rows[1];
  EXPECT_NE(rows[1].find("\\qr"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("\\clvertalb"), std::string::npos) << rows[2];
  EXPECT_EQ(rows[1].find("\\clvertalb"), std::string::npos);
  EXPECT_NE(rows[0].find("\\brdrdb"), std::string::npos) << rows[0];
  EXPECT_NE(rows[0].find("\\trqc"), std::string::npos) << rows[0];
  EXPECT_NE(rows[2].find("\\li55"), std::string::npos) << rows[2];
  // Column 0 keeps its 333 twips and column 1 was set to 2000, so the second right edge is 333 +
  // 2000 = 2333.
  EXPECT_NE(rows[0].find("\\cellx2333"), std::string::npos) << rows[0];
}

TEST_F(GeneratorTest, CellContentGoesToTheCursorCell) {
  CDocGenerator generator;
  generator.SetCount(2, 2);
  // Column 1 of row 0 is chosen so that content put into the first cell by mistake would be
  // noticed.
  generator.SetCurCell(1, 0);
  generator.AddTableText("plain", false);
  generator.AddTableTextUpper("up", false);
  generator.AddTableTextLower("down", false);
  generator.AddTableTextFontParser("#b#bold#b#", false);
  generator.AddTableCommand("{\\raw}");
  generator.TableEnter();
  EXPECT_TRUE(generator.AddTableEquation("x over y", false));
  generator.AddTablePageNum();
  generator.AddTablePageTotalNum();
  // Row 5 does not exist in a table of two rows. Writing there adds the rows up to and including
  // it, which makes six.
  generator.SetCurCell(0, 5);  // below the table: the model appends rows
  generator.AddTableText("below", false);
  EXPECT_EQ(generator.GetTableRow(), 6u);

  CString out;
  generator.AddTable(out);
  const std::string rtf = Str(out);
  EXPECT_EQ(rpt_test::CheckRtf(rtf), "") << rtf;
  const size_t firstRowEnd = rtf.find("\\row");
  // A piece that is missing altogether fails as well: find then returns npos, which is not below
  // the end of the first row.
  for (const char* piece : {" plain", "\\super", " up", "\\sub", " down", "{\\raw}", "\\moMath", "PAGE}", "NUMPAGES}"})
    EXPECT_LT(rtf.find(piece), firstRowEnd) << piece;
  // The content sits in the second cell: after the first "\cell".
  const size_t firstCellEnd = rtf.find("\\cell", rtf.find("\\cellx1000") + 1);
  // This backs the search above. The two columns end at 500 and 1000, so \cellx1000 is the last
  // cell definition of the row, and the next "\cell" after it really closes the first cell.
  // Starting earlier would match a \cellx instead.
  ASSERT_NE(rtf.find("\\cellx1000"), std::string::npos) << rtf;
  EXPECT_GT(rtf.find(" plain"), firstCellEnd) << rtf;
}

}  // namespace

namespace {

// Random table operations with any indices, huge ones included, never crash
// or hang and always render well-formed RTF.
TEST_F(GeneratorTest, RandomTableOperationsStaySound) {
  Watchdog watchdog("the random table operations", std::chrono::seconds(60));
  // The fixed seed repeats the same operations on every run of a build, so a failing round can be
  // found again.
  unsigned seed = 12345;
  auto next = [&seed](unsigned bound) {
    seed = seed * 1103515245u + 12345u;
    // The multiplication wraps around, which is well defined for unsigned numbers. The low bits of
    // such a generator repeat after short periods, so they are shifted out before the remainder is
    // taken.
    return (seed >> 8) % bound;
  };
  // One index in ten is the largest unsigned value and one in ten is 2 to the power 31, which is
  // negative when read as a signed int. The others run from 0 to 5 and so also fall just outside a
  // table of at most four by four cells.
  auto index = [&]() -> unsigned {
    const unsigned pick = next(10);
    if (pick == 0) return 0xFFFFFFFFu;
    if (pick == 1) return 0x80000000u;
    return next(6);
  };
  for (int round = 0; round < 200; ++round) {
    CDocGenerator generator;
    // Either count can be 0, in which case SetCount refuses and the round's operations run without
    // an open table.
    generator.SetCount(next(5), next(5));
    for (int step = 0; step < 40; ++step) {
      switch (next(12)) {
        case 0: generator.MergeCell(index(), index(), index(), index()); break;
        case 1: generator.MergeCellCol(index(), index(), index()); break;
        case 2: generator.MergeCellRow(index(), index(), index()); break;
        case 3: generator.SetCurCell(index(), index()); break;
        case 4: generator.MoveRight(next(4), next(2) ? 12 : 1); break;
        case 5: generator.MoveLeft(next(4)); break;
        case 6: generator.MoveUp(next(4)); break;
        case 7: generator.MoveDown(next(3)); break;
        case 8: generator.AddTableText("t", next(2)); break;
        case 9: generator.SetCellColor(index(), index(), static_cast<RPT_COLOR>(next(546))); break;
        case 10: generator.SetBorderStyleRow(RPT_RECT_ALL, index(), RPT_BORDER_DOUBLE); break;
        default: {
          // The look-up may change both values, so the position query after it sees the first cell
          // of a merge and not the random start.
          unsigned row = index(), column = index();
          generator.FindFirstCellOfMergeCells(row, column);
          generator.GetMergeCellPos(row, column);
        }
      }
    }
    CString out;
    generator.AddTable(out);
    // The assertion stops at the first bad round and names it.
    ASSERT_EQ(rpt_test::CheckRtf(out.View()), "") << "round " << round;
  }
}

}  // namespace
