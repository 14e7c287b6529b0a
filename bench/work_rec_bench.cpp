// Growth of the work record with the number of cells: recording cell texts
// in mode 2 and writing them with TextOutA must stay linear up to a million
// cells (ten cells a row).
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "excel/ms_work_rec.h"

namespace {

// Measures the work record in two ways that share the helpers Record and Write. One benchmark
// builds and fills a new record in each iteration and then writes it; the other fills a record
// once before the loop and times the writing alone, so comparing them shows what recording costs.
// A BenchFolder owns the output folder, and its IsValid must be checked before File is used.
constexpr UINT kColumns = 10;

// A private folder under /tmp for the files written, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/tmp/rptout-excel-bench-XXXXXX";
    // mkdtemp replaces the X characters in the buffer itself, so the pattern holds the real path
    // afterwards. On failure m_path stays empty, which IsValid reports and the destructor
    // respects.
    if (::mkdtemp(pattern.data())) m_path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  bool IsValid() const { return !m_path.empty(); }
  CString File() const { return (m_path + "/cells.xls").c_str(); }

 private:
  std::string m_path;
};

void Record(CMSWorkRec& record, UINT cells) {
  record.Initialize(2, 1, 1);
  // Row and column are zero-based: cell 57 goes to row 5, column 7.
  for (UINT cell = 0; cell < cells; ++cell) record.Add_SheetItem(cell / kColumns, cell % kColumns, static_cast<int>(cell));
}

bool Write(CMSWorkRec& record, const BenchFolder& folder) {
  CString path = folder.File();
  return record.TextOutA(path, "") == 1;
}

void BM_RecordAndWriteCells(benchmark::State& state) {
  const auto cells = static_cast<UINT>(state.range(0));
  BenchFolder folder;
  if (!folder.IsValid()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  for (auto _ : state) {
    CMSWorkRec record;
    Record(record, cells);
    if (!Write(record, folder)) {
      state.SkipWithError("TextOutA failed");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteCells(benchmark::State& state) {
  const auto cells = static_cast<UINT>(state.range(0));
  BenchFolder folder;
  if (!folder.IsValid()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  CMSWorkRec record;
  // Done before the loop, so recording stays out of the measured time.
  Record(record, cells);
  for (auto _ : state) {
    if (!Write(record, folder)) {
      state.SkipWithError("TextOutA failed");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_RecordAndWriteCells)
    ->Arg(125000)->Arg(250000)->Arg(500000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WriteCells)
    ->Arg(125000)->Arg(250000)->Arg(500000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
