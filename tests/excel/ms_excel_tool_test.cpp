// The facade's static cell-name and process members and the tool base's
// helpers that need no Excel.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "excel/ms_excel.h"
#include "excel/ms_excel_tools.h"
#include "platform/class_registry.h"
#include "platform/process_table.h"

namespace {

TEST(ExcelCellNamesTest, StaticConversions) {
  EXPECT_EQ(CMSExcel::GetCell(0, 0), "A1");
  EXPECT_EQ(CMSExcel::GetCell(2, 27), "AB3");
  // AZA counts as 1 * 676 + 26 * 26 + 1 = 1353 with A as 1, so its zero-based index is 1352.
  EXPECT_EQ(CMSExcel::GetCell(0, 1352), "AZA1");
  EXPECT_EQ(CMSExcel::GetCell(1048575, 16383), "XFD1048576");
  EXPECT_EQ(CMSExcel::GetCellOrgExp(0, 0), "$A$1");
  EXPECT_EQ(CMSExcel::GetCellOrgExp(2, 1), "$B$3");
  EXPECT_EQ(CMSExcel::GetCellOrgExp(32767, 16383), "$XFD$32768");
  // GetCellID reads the cell name at the front of the text and ignores what follows, so "B3:D9"
  // gives B3. A name it cannot read gives 0, 0, the same answer as A1. The row is a short, so row
  // 32768, index 32767, is the last that fits.
  struct Case {
    const char* name;
    short row, column;
  } cases[] = {{"AB12", 11, 27}, {"C", 0, 0},     {"c5", 0, 0},         {"A0", 0, 0},
               {"B3:D9", 2, 1},  {"AAA1", 0, 702}, {"XFD1", 0, 16383},  {"XFE1", 0, 0},
               {"1A", 0, 0},     {"", 0, 0},      {"A32768", 32767, 0}, {"A32769", 0, 0},
               {"B3 total", 2, 1}, {"C4$", 3, 2},    {"D5B", 4, 3}};
  for (const Case& c : cases) {
    short row = -1, column = -1;
    CMSExcel::GetCellID(c.name, row, column);
    EXPECT_EQ(row, c.row) << c.name;
    EXPECT_EQ(column, c.column) << c.name;
  }
}

TEST(ExcelToolBaseTest, PlacingByAlignmentAndUnits) {
  // Remembered to check at the end that Quit gives back the COM initialisation the tool made.
  const int comBefore = rpt::ClassRegistry::InitializeCount();
  CMSExcel16 tool;  // no Excel is registered: the tool is invalid
  EXPECT_EQ(tool.IsValid(), 0);
  // The free space is 30 - 10 = 20: centring starts at 5 + 10 = 15, and aligning to the far end
  // starts at 5 + 20 = 25. The wide size of 40 exceeds the span and stays at the start.
  double start = 5, span = 30, size = 10, wide = 40;
  struct Case {
    short alignment;
    double horizontal, vertical;
  } cases[] = {{-4108, 15, 15}, {-4152, 25, 5}, {-4107, 5, 25}, {1, 5, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(tool.GetHorAlignPos(start, span, size, c.alignment), c.horizontal) << c.alignment;
    EXPECT_EQ(tool.GetVerAlignPos(start, span, size, c.alignment), c.vertical) << c.alignment;
    EXPECT_EQ(tool.GetHorAlignPos(start, span, wide, c.alignment), start);  // does not fit
  }
  EXPECT_DOUBLE_EQ(CMSExcelTool::GetPointsPerMM(), 72.0 / 25.4);
  CMSExcel excel(0, 0);
  EXPECT_DOUBLE_EQ(excel.GetValueFromMilimeterToPoint(), 2.834645669291339);
  // The setting lives in the tool, so without one it is lost and the query below answers false.
  excel.SetCellPositionCalculationMethod(true);
  EXPECT_FALSE(excel.IsRealTimeCellPosition());  // no tool
  tool.SetRealTimeCellPosition(true);
  EXPECT_TRUE(tool.IsRealTimeCellPosition());
  tool.Quit();
  EXPECT_EQ(rpt::ClassRegistry::InitializeCount(), comBefore);
}

// Stands in for the system's process table from construction to destruction. Terminate only notes
// the id, so no real process is ended.
class OneExcelProcessTable : public rpt::ProcessTableService {
 public:
  OneExcelProcessTable() { rpt::SetProcessTableService(this); }
  ~OneExcelProcessTable() override { rpt::SetProcessTableService(nullptr); }
  bool List(std::vector<rpt::ProcessEntry>& processes) override {
    processes = running;
    return true;
  }
  DWORD Terminate(DWORD id) override {
    ended.push_back(id);
    return 0;
  }
  DWORD CurrentProcessId() override { return 1; }
  unsigned CurrentUser() override { return 7; }
  std::vector<rpt::ProcessEntry> running{{100, "EXCEL.EXE", 7}};
  std::vector<DWORD> ended;
};

TEST(ExcelProcessFacadeTest, EndsOnlyExcelStartedAfterTheSnapshot) {
  OneExcelProcessTable table;
  CArray<UINT, UINT> before;
  EXPECT_EQ(CMSExcel::GetExistedExcelProcessID(before), 1);
  EXPECT_EQ(CMSExcel::IsContainsProcessID(before, 100), 1);
  // Process 200 is missing from the snapshot, so it alone is ended. Its lower-case name must still
  // count as Excel.
  table.running.push_back({200, "excel.exe", 7});
  EXPECT_EQ(CMSExcel::KillExcelProcess(before), 0u);
  EXPECT_EQ(table.ended, std::vector<DWORD>{200});
}

}  // namespace
