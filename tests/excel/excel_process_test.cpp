// Excel process housekeeping on a fake process table: nothing here reaches a
// real process.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "excel/excel_processes.h"
#include "platform/process_table.h"

namespace {

// Runs the listing and ending of Excel processes against an in-memory process table. The fake
// registers itself as the process table service, hands out the fixture's entries and notes each id
// it is asked to end, so the tests can compare the order and extent of the walk. The last test has
// no fixture and uses the default table instead.
constexpr unsigned kUser = 1000;
constexpr DWORD kSelf = 4242;

// Registered from construction to destruction; the destructor resets the service so that no
// pointer to a dead fake remains.
class FakeProcessTable : public rpt::ProcessTableService {
 public:
  FakeProcessTable() { rpt::SetProcessTableService(this); }
  ~FakeProcessTable() override { rpt::SetProcessTableService(nullptr); }
  // Appends to the caller's vector, and leaves it untouched when the table is set unreadable.
  bool List(std::vector<rpt::ProcessEntry>& processes) override {
    if (!readable) return false;
    processes.insert(processes.end(), running.begin(), running.end());
    return true;
  }
  DWORD Terminate(DWORD id) override {
    // Noted before the refusal check, so `ended` holds attempts, including the refused one. The
    // entry also stays in `running`.
    ended.push_back(id);
    for (DWORD refusing : refused)
      if (refusing == id) return EPERM;
    return 0;
  }
  DWORD CurrentProcessId() override { return kSelf; }
  unsigned CurrentUser() override { return kUser; }

  bool readable = true;
  std::vector<rpt::ProcessEntry> running;
  std::vector<DWORD> refused;
  std::vector<DWORD> ended;
};

CArray<UINT, UINT> Ids(std::initializer_list<UINT> ids) {
  CArray<UINT, UINT> array;
  for (UINT id : ids) array.Add(id);
  return array;
}

std::vector<UINT> Items(const CArray<UINT, UINT>& array) { return std::vector<UINT>(array.begin(), array.end()); }

class ExcelProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ids 10, 12 and 13 match in different case. Ids 14 and 15 are near misses with an added
    // suffix and prefix, which catch a search for part of the name.
    table.running = {{10, "excel.exe", kUser}, {11, "bash", kUser}, {12, "EXCEL.EXE", kUser},
                     {13, "Excel.exe", kUser}, {14, "excel.exe.bak", kUser}, {15, "xexcel.exe", kUser}};
  }
  FakeProcessTable table;
};

TEST_F(ExcelProcessTest, ListsExcelByNameInAnyCaseAndAppends) {
  CArray<UINT, UINT> ids = Ids({1});
  EXPECT_EQ(rpt::ListExcelProcesses(ids), 1);
  EXPECT_EQ(Items(ids), (std::vector<UINT>{1, 10, 12, 13}));
}

TEST_F(ExcelProcessTest, UnreadableTableLeavesIdsAndReportsFailure) {
  table.readable = false;
  CArray<UINT, UINT> ids = Ids({1});
  EXPECT_EQ(rpt::ListExcelProcesses(ids), 0);
  EXPECT_EQ(Items(ids), std::vector<UINT>{1});
  // An empty keep list would otherwise end three processes; with no readable table the result is
  // 0xFFFFFFFF and nothing is attempted.
  EXPECT_EQ(rpt::EndExcelProcesses(Ids({})), 0xFFFFFFFFu);
  EXPECT_TRUE(table.ended.empty());
}

TEST_F(ExcelProcessTest, ContainsIsAPlainSearch) {
  CArray<UINT, UINT> ids = Ids({3, 9, 3});
  EXPECT_EQ(rpt::ContainsProcessId(ids, 9), 1);
  EXPECT_EQ(rpt::ContainsProcessId(ids, 4), 0);
  EXPECT_EQ(rpt::ContainsProcessId(Ids({}), 0), 0);
}

// The snapshot holds 10, 12 and 13, which are spared; only 20, added afterwards, is ended.
TEST_F(ExcelProcessTest, EndsOnlyExcelStartedSinceTheSnapshot) {
  CArray<UINT, UINT> before;
  rpt::ListExcelProcesses(before);
  table.running.push_back({20, "EXCEL.EXE", kUser});
  EXPECT_EQ(rpt::EndExcelProcesses(before), 0u);
  EXPECT_EQ(table.ended, std::vector<DWORD>{20});
}

TEST_F(ExcelProcessTest, EmptyKeepEndsEveryExcelOfTheUserButNeverTheCallerOrOthers) {
  table.running.push_back({kSelf, "excel.exe", kUser});   // the host itself runs as excel.exe
  table.running.push_back({30, "excel.exe", kUser + 1});  // another user's Excel
  EXPECT_EQ(rpt::EndExcelProcesses(Ids({})), 0u);
  EXPECT_EQ(table.ended, (std::vector<DWORD>{10, 12, 13}));
}

TEST_F(ExcelProcessTest, FirstFailureStopsTheWalkWithItsCode) {
  // The walk goes in table order: 10 ends, 12 is refused, and 13 is never tried.
  table.refused = {12};
  EXPECT_EQ(rpt::EndExcelProcesses(Ids({})), static_cast<DWORD>(EPERM));
  EXPECT_EQ(table.ended, (std::vector<DWORD>{10, 12}));
}

// The default table reads /proc: it finds this very process, and ending a
// process id that cannot exist fails without touching anything.
TEST(ProcessTableTest, DefaultTableListsThisProcess) {
  rpt::ProcessTableService& table = rpt::GetProcessTableService();
  std::vector<rpt::ProcessEntry> processes;
  ASSERT_TRUE(table.List(processes));
  bool found = false;
  for (const rpt::ProcessEntry& process : processes)
    if (process.id == table.CurrentProcessId()) {
      found = true;
      EXPECT_EQ(process.owner, table.CurrentUser());
      EXPECT_FALSE(process.name.empty());
    }
  EXPECT_TRUE(found);
  // POSIX kill() reads 0 as the caller's own process group, and 0xFFFFFFF0 as a signed number is
  // -16, which means group 16. Both ids must come back with an error code.
  EXPECT_NE(table.Terminate(0), 0u);
  EXPECT_NE(table.Terminate(0xFFFFFFF0u), 0u);
}

}  // namespace
