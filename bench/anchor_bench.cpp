// The anchor of the RTF road: 20,000 marked-up paragraphs and a 5,001 x 5
// table through CMSWordRTF into one file.  Reports the seconds of one
// document, the RTF written per second and the peak memory of the run over
// the file size; the second size has ten times the content, to show that
// the time grows linearly.
#include <malloc.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/anchor_document.h"

namespace {

// The resident set's sizes in kB.  Writing "5" to clear_refs resets the
// high-water mark, so each benchmark reports its own peak and not the
// largest one of the whole program.
long ResidentKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_Anchor(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  char pattern[] = "/tmp/rptout-anchor-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = pattern;
  const CString path((folder + "/anchor.doc").c_str());
  std::uintmax_t bytes = 0;
  long baseKb = 0;
  long peakKb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(folder + "/anchor.doc");
    malloc_trim(0);
    ResetPeak();
    baseKb = ResidentKb("VmRSS");
    state.ResumeTiming();
    if (!rpt::anchor::WriteDocument(path, rpt::anchor::kFullParagraphs * scale, rpt::anchor::kFullRows * scale)) {
      state.SkipWithError("SaveAs failed");
      break;
    }
    state.PauseTiming();
    peakKb = ResidentKb("VmHWM");
    bytes = std::filesystem::file_size(folder + "/anchor.doc");
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  const double fileMb = bytes / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["file_MB"] = fileMb;
  state.counters["peak_MB"] = peakKb / 1024.0;
  // The memory the document itself took, over the size of its file.
  state.counters["peak_over_file"] = bytes > 0 ? (peakKb - baseKb) * 1024.0 / bytes : 0;
  state.counters["rss_over_file"] = bytes > 0 ? peakKb * 1024.0 / bytes : 0;
  state.SetComplexityN(scale);
}
// One document per size, as a host writes it: after a first large buffer
// is freed glibc serves later ones from its heap, so repeated documents in
// one process would measure the heap's holes rather than the writer.
BENCHMARK(BM_Anchor)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
