// A whole report through CWordBase* into an RTF file: per page a title,
// marked-up paragraphs and a table, then one Save.  Time and the peak
// resident memory should grow linearly with the number of pages.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "writers/ms_word_rtf.h"

namespace {

// Writes a report of 20 to 200 identical-looking pages through the CWordBase interface, saves it
// and takes the output rate from the size of the saved file. Memory is read once after the loop
// from getrusage, whose ru_maxrss is a high-water mark of the whole process in kilobytes on Linux.
// It never falls between benchmarks, so the page counts must run in ascending order for each peak
// to belong to its own size.
double PeakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void WritePage(CWordBase& word, int page) {
  std::string title = "Section " + std::to_string(page);
  word.WriteSectionTitle(title.c_str(), " results");
  for (int i = 0; i < 12; ++i) {
    word.WriteText("Flow Sub(Q,in) = Sup(v,2) x A, 50% of Sym(176) limit, {braced} text EQ \\F(1,2)");
    word.SetText("");
  }
  float widths[] = {80, 80, 80, 80, 80};
  // One region in 1-based, inclusive numbers: row 1, columns 1 to 5. Row 1 therefore gets a single
  // WriteCell, and rows 2 to 6 get five each, 26 in all.
  int rowFrom[] = {1}, rowTo[] = {1}, colFrom[] = {1}, colTo[] = {5};
  word.MakeTableExKR(6, 5, widths, 1, 1, rowFrom, rowTo, colFrom, colTo);
  word.WriteCell(1, 1, "Results");
  for (int r = 2; r <= 6; ++r)
    for (int c = 1; c <= 5; ++c) word.WriteCell(r, c, "H Sub(2,O) cell");
  word.AddTable();
  word.PageBreak();
}

void BM_Report(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  char pattern[] = "/tmp/word_rtf_bench_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const CString path((folder + "/report.doc").c_str());
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    CMSWordRTF writer(0, 0);
    CWordBase& word = writer;
    word.SetCompanyData("ACME", "Street ", "1 ", "a@b.c ", "T ", "F");
    word.WriteHeader();
    for (int page = 0; page < pages; ++page) WritePage(word, page);
    word.SaveAs(path, 0);
    bytes = std::filesystem::file_size(folder + "/report.doc");
  }
  std::filesystem::remove_all(folder);
  // Each iteration saves to the same path, so the last file's size stands for them all.
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["peak_MB"] = PeakMemoryMb();
  state.SetComplexityN(pages);
}
BENCHMARK(BM_Report)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
