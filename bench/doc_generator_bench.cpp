// Throughput of the generator: marked-up paragraphs into a body, and a large
// table filled cell by cell and rendered.  Time should grow linearly with
// the size; the output rate (bytes_per_second) and the process's peak
// resident memory are reported as counters.
#include <sys/resource.h>

#include <string>

#include <benchmark/benchmark.h>

#include "platform/cstring.h"
#include "rtf/doc_generator.h"

namespace {

double PeakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // ru_maxrss is in kilobytes on Linux
}

void BM_MarkedUpParagraphs(benchmark::State& state) {
  const int paragraphs = static_cast<int>(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    CDocGenerator generator;
    CString body;
    CString piece;
    for (int i = 0; i < paragraphs; ++i) {
      generator.AddTextParser("Line with #b#bold#b# and #i#italic#i# text, 50%% done", piece, true, false);
      body += piece;
    }
    bytes = static_cast<size_t>(body.GetLength());
    benchmark::DoNotOptimize(body.GetString());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["peak_MB"] = PeakMemoryMb();
  state.SetComplexityN(paragraphs);
}
BENCHMARK(BM_MarkedUpParagraphs)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_LargeTable(benchmark::State& state) {
  const unsigned rows = static_cast<unsigned>(state.range(0));
  const unsigned columns = 5;
  size_t bytes = 0;
  for (auto _ : state) {
    CDocGenerator generator;
    generator.SetCount(rows, columns);
    generator.SetHeaderRepeatRow(1);
    generator.SetBorderStyle(static_cast<RPT_RECT>(RPT_RECT_BOX), RPT_BORDER_SINGLE);
    for (unsigned r = 0; r < rows; ++r) {
      for (unsigned c = 0; c < columns; ++c) {
        generator.SetCurCell(c, r);
        generator.AddTableText("cell text", false);
      }
    }
    CString out;
    generator.AddTable(out);
    bytes = static_cast<size_t>(out.GetLength());
    benchmark::DoNotOptimize(out.GetString());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["peak_MB"] = PeakMemoryMb();
  state.SetComplexityN(rows);
}
BENCHMARK(BM_LargeTable)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
