// Growth of the Excel facade with the number of cell writes: SetValue
// recorded as cell texts (mode 2) and sent to Excel (mode 0, the recording
// server standing in with its log switched off) must stay linear up to
// 100,000 cells.
#include <benchmark/benchmark.h>

#include "excel/excel_schema.h"
#include "excel/ms_excel.h"
#include "platform/registry.h"
#include "tests/support/recording_server.h"

namespace {

constexpr unsigned long kColumns = 10;

void WriteCells(CMSExcel& excel, long cells) {
  for (long cell = 0; cell < cells; ++cell)
    excel.SetValue(static_cast<unsigned long>(cell) / kColumns, static_cast<unsigned long>(cell) % kColumns,
                   static_cast<double>(cell));
}

void BM_SetValueRecorded(benchmark::State& state) {
  for (auto _ : state) {
    CMSExcel excel(2, 0);
    WriteCells(excel, state.range(0));
    benchmark::DoNotOptimize(excel.GetWorkSheetCount());
  }
  state.SetComplexityN(state.range(0));
}

void BM_SetValueDriven(benchmark::State& state) {
  rpt::Registry::SetString(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer", "", "Excel.Application.16");
  for (auto _ : state) {
    state.PauseTiming();
    rpt::test::RecordingServer server(rpt::ExcelSchema());
    server.Register();
    server.SetRecording(false);
    {
      CMSExcel excel;
      excel.AddBook();
      excel.SetActiveSheet("Sheet1");
      state.ResumeTiming();
      WriteCells(excel, state.range(0));
      state.PauseTiming();
      excel.Quit();
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  rpt::Registry::RemoveKey(HKEY_CLASSES_ROOT, "Excel.Application\\CurVer");
}

BENCHMARK(BM_SetValueRecorded)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_SetValueDriven)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace
