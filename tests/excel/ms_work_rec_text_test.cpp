/*
 * Checks the text file that CMSWorkRec::TextOutA makes from recorded work. The first argument of
 * Initialize picks the content: 1 gives the history lines, 2 the cells of the current book, 0
 * nothing. TextOutA answers 1 or 0 and also changes the path passed to it, so tests look at the
 * return value, the path and the folder together. RecordHistory and RecordCells supply shared
 * input, and the expected strings depend on its exact order and values.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "excel/ms_work_rec.h"
#include "platform/file.h"
#include "tests/excel/work_rec_support.h"

namespace {

using rpt::test::ExcelTempFolder;
using rpt::test::ReadBytes;
using rpt::test::WriteBytes;

// Korean text in the process code page (949): "한글" and "결과".
const char* const kHangul = "\xC7\xD1\xB1\xDB";
const char* const kResult = "\xB0\xE1\xB0\xFA";

class WorkRecTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_folder.IsValid()); }

  // Writes the record for `name` inside the folder; the path it answers.
  CString Write(CMSWorkRec& record, const std::string& name, int expected = 1) {
    // A named variable, because TextOutA changes it: "history.xls" comes back as "history.txt" on
    // success and stays as it was on failure.
    CString path = m_folder.Path(name).c_str();
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns CString.
    EXPECT_EQ(record.TextOutA(path, "ignored"), expected) << name;
    return path;
  }

  ExcelTempFolder m_folder;
};

void RecordHistory(CMSWorkRec& record, int lineNumbers) {
  record.Initialize(1, lineNumbers, 1);
  record.Add_WorkHistory("AddBook");
  record.Add_WorkHistory("AddSheet:Data");
  record.Add_WorkHistory(CString("SetValue:[A1]") + kHangul);
  // Only cell texts have their line feeds escaped.
  record.Add_WorkHistory("SetValue:[A2]two\nlines");
}

TEST_F(WorkRecTextTest, HistoryWithAndWithoutLineNumbers) {
  struct Case {
    int lineNumbers;
    std::string expected;
  };
  // The number is right-aligned in four places and followed by ">" and two blanks. The line feed
  // inside the fourth entry becomes CR LF but starts no new number, so "lines" stands at the left
  // edge.
  const Case cases[] = {
      {1, std::string("   1>  AddBook\r\n   2>  AddSheet:Data\r\n   3>  SetValue:[A1]") + kHangul +
              "\r\n   4>  SetValue:[A2]two\r\nlines\r\n"},
      {0, std::string("AddBook\r\nAddSheet:Data\r\nSetValue:[A1]") + kHangul + "\r\nSetValue:[A2]two\r\nlines\r\n"},
  };
  for (const auto& c : cases) {
    CMSWorkRec record;
    RecordHistory(record, c.lineNumbers);
    CString path = Write(record, "history.xls");
    EXPECT_EQ(std::string(path.GetString()), m_folder.Path("history.txt"));
    EXPECT_EQ(ReadBytes(m_folder.Path("history.txt")), c.expected) << c.lineNumbers;
  }
}

TEST_F(WorkRecTextTest, HistoryNumbersPastFourDigits) {
  CMSWorkRec record;
  record.Initialize(1, 1, 1);
  // Counting to 10001 passes 9999, where the four places are full; from there the field widens and
  // no digit is cut.
  for (int i = 1; i <= 10001; ++i) {
    CString line;
    line.Format("L%d", i);
    record.Add_WorkHistory(line);
  }
  Write(record, "long.xls");
  std::string text = ReadBytes(m_folder.Path("long.txt"));
  // Each of the first two lines has 11 characters (4 + 3 + 2 + CR LF), so 24 reaches two blanks
  // into the third.
  EXPECT_EQ(text.substr(0, 24), "   1>  L1\r\n   2>  L2\r\n  ");
  const std::string tail = "9999>  L9999\r\n10000>  L10000\r\n10001>  L10001\r\n";
  // With a text shorter than the tail, the unsigned subtraction below would wrap around and substr
  // would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Two books, the current one with a sheet of scattered cells, an empty
// sheet and a sheet with a Korean name and row numbers of five digits.
void RecordCells(CMSWorkRec& record, int lineNumbers, int columnNumbers) {
  record.Initialize(2, lineNumbers, columnNumbers);
  record.Set_Book("Other");
  // Only the book that is current when the file is written appears in it, and that will be
  // "Report".
  record.Add_SheetItem(0, 0, CString("not written"));
  record.Set_Book("Report");
  record.Add_Sheet("Data", 1, 0);
  // Cells arrive out of order, row 10 before rows 2 and 0; the file lists them by ascending row,
  // then column.
  record.Add_SheetItem(10, 3, CString("last"));
  record.Add_SheetItem(2, 1, CString(kHangul));
  record.Add_SheetItem(2, 0, CString("a\nb"));
  record.Add_SheetItem(0, 12, 2.5);
  // Two values for one cell are both kept, in order of arrival: "x // y".
  record.Add_SheetItem(0, 0, CString("x"));
  record.Add_SheetItem(0, 0, CString("y"));
  // A sheet without cells gets no header line but still takes number 2, so the Korean sheet is
  // "[Sheet:3]".
  record.Add_Sheet("Empty", 1, 0);
  record.Add_Sheet(kResult, 1, 0);
  record.Add_SheetItem(10000, 0, 42);
  record.Add_SheetItem(9999, 0, -7);
  record.Add_SheetItem(9999, 1, CString("x,y"));
  record.Set_Sheet("Data");
}

TEST_F(WorkRecTextTest, CellTextsInEveryNumbering) {
  const std::string dataHeader = "* Data [Sheet:1] **********************************************\r\n";
  const std::string resultHeader =
      std::string("* ") + kResult + " [Sheet:3] **********************************************\r\n";
  struct Case {
    int lineNumbers;
    int columnNumbers;
    std::string expected;
  };
  // The two numberings switch independently. Row and column keys appear as recorded, counting from
  // 0, while history numbers start at 1.
  const Case cases[] = {
      {1, 1,
       dataHeader + "   0>  [0] x // y,  [12] 2.5,  \r\n   2>  [0] a\\nb,  [1] " + kHangul +
           ",  \r\n  10>  [3] last,  \r\n" + resultHeader + "9999>  [0] -7,  [1] x,y,  \r\n10000>  [0] 42,  \r\n"},
      {0, 0,
       dataHeader + "x // y,  2.5,  \r\na\\nb,  " + kHangul + ",  \r\nlast,  \r\n" + resultHeader +
           "-7,  x,y,  \r\n42,  \r\n"},
      {1, 0,
       dataHeader + "   0>  x // y,  2.5,  \r\n   2>  a\\nb,  " + kHangul + ",  \r\n  10>  last,  \r\n" +
           resultHeader + "9999>  -7,  x,y,  \r\n10000>  42,  \r\n"},
      {0, 1,
       dataHeader + "[0] x // y,  [12] 2.5,  \r\n[0] a\\nb,  [1] " + kHangul + ",  \r\n[3] last,  \r\n" +
           resultHeader + "[0] -7,  [1] x,y,  \r\n[0] 42,  \r\n"},
  };
  for (const auto& c : cases) {
    CMSWorkRec record;
    RecordCells(record, c.lineNumbers, c.columnNumbers);
    Write(record, "cells.xlsx");
    EXPECT_EQ(ReadBytes(m_folder.Path("cells.txt")), c.expected) << c.lineNumbers << c.columnNumbers;
  }
}

// Row and column keys are written with "%d": a key that came from a
// negative cell number reads as that number, not as a huge one.
TEST_F(WorkRecTextTest, KeysAreWrittenAsSignedNumbers) {
  CMSWorkRec record;
  record.Initialize(2, 1, 1);
  // As signed 32-bit numbers, 0xFFFFFFFF is -1, 0xFFFFFFFE is -2 and 0x80000000 is -2147483648.
  // These rows sort the same way signed or unsigned, so the test fixes the printed form and not
  // the kind of comparison.
  record.Add_SheetItem(0xFFFFFFFFu, 0xFFFFFFFEu, CString("edge"));
  record.Add_SheetItem(0x80000000u, 0, CString("half"));
  Write(record, "signed.xls");
  EXPECT_EQ(ReadBytes(m_folder.Path("signed.txt")),
            "* Sheet1 [Sheet:1] **********************************************\r\n"
            "-2147483648>  [0] half,  \r\n-1>  [-2] edge,  \r\n");
}

TEST_F(WorkRecTextTest, FileNames) {
  struct Case {
    const char* path;
    std::vector<const char*> folders;  // made first
    const char* written;               // relative to the folder
  };
  // Only the part after the last dot of the file name is replaced; the dot in "my.dir" belongs to
  // a folder. When a folder already has the wanted name, "_1" and then "_2" is tried.
  const Case cases[] = {
      {"report.xls", {}, "report.txt"},
      {"noext", {}, "noext.txt"},
      {"archive.tar.gz", {}, "archive.tar.txt"},
      {"my.dir/report", {"my.dir"}, "my.dir/report.txt"},
      {"sub\\report.xls", {"sub"}, "sub\\report.txt"},
      {"taken.xls", {"taken.txt"}, "taken_1.txt"},
      {"busy.xls", {"busy.txt", "busy_1.txt"}, "busy_2.txt"},
  };
  for (const auto& c : cases) {
    for (const char* folder : c.folders) ASSERT_EQ(::mkdir(m_folder.Path(folder).c_str(), 0700), 0) << folder;
    CMSWorkRec record;
    RecordHistory(record, 0);
    CString path = Write(record, c.path);
    EXPECT_EQ(std::string(path.GetString()), m_folder.Path(c.written)) << c.path;
    std::string onDisk = rpt::ToOsPath(path);
    EXPECT_EQ(ReadBytes(onDisk).substr(0, 9), "AddBook\r\n") << c.path;
  }
}

TEST_F(WorkRecTextTest, AnExistingFileIsReplaced) {
  // The old 100 bytes outnumber the 12 new ones, so a file that was overwritten without being
  // truncated would show leftover "o" characters.
  WriteBytes(m_folder.Path("report.txt"), std::string(100, 'o'));
  CMSWorkRec record;
  record.Initialize(1, 1, 1);
  record.Add_WorkHistory("new");
  Write(record, "report.xls");
  EXPECT_EQ(ReadBytes(m_folder.Path("report.txt")), "   1>  new\r\n");
}

TEST_F(WorkRecTextTest, NoFreeNameOrNoFolderFails) {
  ASSERT_EQ(::mkdir(m_folder.Path("full.txt").c_str(), 0700), 0);
  // Together with "full.txt" these folders take 101 names; TextOutA has to give up after suffix
  // 100 without trying 101.
  for (int n = 1; n <= 100; ++n)
    ASSERT_EQ(::mkdir(m_folder.Path("full_" + std::to_string(n) + ".txt").c_str(), 0700), 0);
  CMSWorkRec record;
  RecordHistory(record, 1);
  for (const char* name : {"full.xls", "missing/report.xls"}) {
    CString path = Write(record, name, 0);
    EXPECT_EQ(std::string(path.GetString()), m_folder.Path(name));
  }
  auto entries = std::distance(std::filesystem::directory_iterator(m_folder.Root()), {});
  EXPECT_EQ(entries, 101);
}

// A file that cannot be written to the end is a failure, and no truncated
// file is left behind.
TEST_F(WorkRecTextTest, AFailedWriteIsReportedAndRemoved) {
  CMSWorkRec record;
  record.Initialize(2, 1, 1);
  // A row takes at least 37 bytes, so 2000 rows need some 74,000, far more than the 4096 allowed
  // below.
  for (UINT row = 0; row < 2000; ++row) record.Add_SheetItem(row, 0, CString("some text in the cell"));
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Exceeding the size limit raises SIGXFSZ, which ends the process by default. Once it is
  // ignored, the write returns an error instead.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  // Only the soft limit drops; the unchanged hard limit lets an unprivileged process raise it
  // again.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  CString path = m_folder.Path("big.xls").c_str();
  int result = record.TextOutA(path, "");
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::string(path.GetString()), m_folder.Path("big.xls"));
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path("big.txt")));
}

TEST_F(WorkRecTextTest, EmptyPathWritesTempTxtHere) {
  std::string previous = std::filesystem::current_path().string();
  // "Temp.txt" is a relative name, so the test folder must be the working directory during the
  // call.
  ASSERT_EQ(::chdir(m_folder.Root().c_str()), 0);
  CMSWorkRec record;
  RecordHistory(record, 0);
  CString path;
  int result = record.TextOutA(path, "");
  std::string text = ReadBytes(m_folder.Path("Temp.txt"));
  ASSERT_EQ(::chdir(previous.c_str()), 0);
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(path, "Temp.txt");
  EXPECT_EQ(text.substr(0, 9), "AddBook\r\n");
}

TEST_F(WorkRecTextTest, NothingToWriteTouchesNoFile) {
  WriteBytes(m_folder.Path("keep.txt"), "keep");
  CMSWorkRec history;
  history.Initialize(1, 1, 1);
  CMSWorkRec noCurrentBook;
  noCurrentBook.Initialize(2, 1, 1);
  // The second argument is 0 here and 1 for emptyBook below; with 0 the book does not become
  // current and nothing is written.
  noCurrentBook.Add_Book("B", 0);
  CMSWorkRec turnedOff;
  RecordHistory(turnedOff, 1);
  turnedOff.Initialize(0, 1, 1);
  for (CMSWorkRec* record : {&history, &noCurrentBook, &turnedOff}) {
    CString path = Write(*record, "keep.xls", 0);
    EXPECT_EQ(std::string(path.GetString()), m_folder.Path("keep.xls"));
    EXPECT_EQ(ReadBytes(m_folder.Path("keep.txt")), "keep");
  }

  // A current book without cells still gives a file, an empty one.
  CMSWorkRec emptyBook;
  emptyBook.Initialize(2, 1, 1);
  emptyBook.Add_Book("B", 1);
  emptyBook.Add_Sheet("S", 1, 0);
  Write(emptyBook, "keep.xls");
  EXPECT_EQ(ReadBytes(m_folder.Path("keep.txt")), "");
}

}  // namespace
