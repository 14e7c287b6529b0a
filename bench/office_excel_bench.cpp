// The Excel facade on the office engine (a headless LibreOffice Calc
// behind "Excel.Application"): 10,000 single-cell writes (SetValue, two
// automation calls each) and the read of the last one, and a bulk write of
// 1,000 rows by 10 columns
// (SetValueRange, one Range and one Value2 call).  Every automation call is
// counted by a wrapper registered in place of the engine's server; the
// figures are the calls per second and the time of the bulk write.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/counting_dispatch.h"
#include "excel/ms_excel.h"
#include "office/excel_object.h"
#include "office/office_engine.h"
#include "office/office_servers.h"
#include "platform/class_registry.h"
#include "platform/code_page.h"

namespace {

using rpt::bench::CountingDispatch;
using rpt::bench::g_calls;

// "Excel.Application" answers the engine's Application behind the counter.
void RegisterCountedExcel() {
  CoInitialize(nullptr);
  rpt::office::RegisterOfficeServers();
  rpt::SetAnsiCodePage(rpt::kCodePageUtf8);
  rpt::ClassRegistry::Register("Excel.Application", [](REFIID iid, void** object) -> HRESULT {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    try {
      rpt::office::OfficeEngine::Instance().Start();
    } catch (const rpt::office::EngineFailure&) {
      return rpt::office::CO_E_SERVER_EXEC_FAILURE;
    }
    auto* application = new rpt::office::ExcelObject(
        "Application", std::make_shared<rpt::office::ExcelApplication>(), nullptr);
    auto* counted = new CountingDispatch(application);
    const HRESULT hr = counted->QueryInterface(iid, object);
    counted->Release();
    return hr;
  });
}

struct Book {
  Book() : excel(0) {
    excel.AddBook();
    excel.SetActiveSheet("Sheet1");
  }
  ~Book() { excel.Quit(); }
  CMSExcel excel;
};

// Runs `write` on a new book in every iteration, timing it and counting
// its automation calls.
template <typename Write>
void Measure(benchmark::State& state, Write write) {
  RegisterCountedExcel();
  long calls = 0;
  double seconds = 0;
  for (auto _ : state) {
    Book book;
    if (!book.excel.IsExcel()) {
      state.SkipWithError("no office engine (is soffice installed?)");
      break;
    }
    const long before = g_calls;
    const auto begin = std::chrono::steady_clock::now();
    write(state, book.excel);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    calls += g_calls - before;
  }
  state.counters["calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
  state.counters["calls/s"] = seconds > 0 ? calls / seconds : 0;
}

void BM_SetValue10000(benchmark::State& state) {
  Measure(state, [](benchmark::State& running, CMSExcel& excel) {
    for (unsigned long i = 0; i < 10000; ++i) excel.SetValue(i / 10, i % 10, static_cast<double>(i));
    // The server sends single-cell values in blocks before the next other
    // call: reading the last cell back makes the timing include them.
    if (excel.GetValue("J1000") != 9999) running.SkipWithError("the last value did not read back");
  });
}
BENCHMARK(BM_SetValue10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BulkWrite1000x10(benchmark::State& state) {
  CArray<short, short> rows, cols;
  CArray<double, double> numbers;
  for (short r = 0; r < 1000; ++r) rows.Add(r);
  for (short c = 0; c < 10; ++c) cols.Add(c);
  for (int i = 0; i < 10000; ++i) numbers.Add(i * 0.25);
  Measure(state, [&](benchmark::State&, CMSExcel& excel) { excel.SetValueRange(rows, cols, numbers); });
}
BENCHMARK(BM_BulkWrite1000x10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
