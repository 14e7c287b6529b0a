// Growth of a whole structured report: a derived report of N texts (100 per
// chapter, so 1,000 chapters at 100,000 texts) generated as XML and XSL and
// exported as HTML must cost O(N).  The complexity fit printed after the
// runs should say (N).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "report/report_base.h"
#include "report/rpt_transformer.h"

namespace {

// Builds a synthetic report of N texts, generates it and exports it to HTML under the timer.
// BenchReport supplies the content by overriding MakeData, which works bottom up because each
// parent stores the keys of its children: texts, then their paragraph, then its chapter, with the
// report record last. One report object and one base path serve all iterations of a size.
constexpr int kTextsPerChapter = 100;

class BenchReport : public CReportBase {
 public:
  explicit BenchReport(int texts) : m_nTexts(texts) {}

 protected:
  int MakeData() override {
    if (!CReportBase::MakeData()) return 0;
    T_REPORT_RPT report;
    GetRptData()->GetReportData(report);
    report.strTitle = "Benchmark";
    // Only whole chapters are made, as the division drops the remainder: 12,500 texts give 125
    // chapters, 16,384 give 163.
    for (int c = 1; c <= m_nTexts / kTextsPerChapter; ++c) {
      T_PARA_RPT paragraph;
      paragraph.Initialize();
      paragraph.nNumber = 1;
      for (int t = 0; t < kTextsPerChapter; ++t) paragraph.arrContentK.Add(AddText("", "a text & its neighbours", 0));
      UINT paragraphKey = 0;
      GetRptData()->AddParaData(paragraphKey, paragraph);
      T_CHAP_RPT chapter;
      chapter.Initialize();
      chapter.nNumber = c;
      chapter.nLevel = 1;
      chapter.nTitlK = AddTitle("chapter", 1, 0, 0);
      chapter.arrParaK.Add(paragraphKey);
      UINT chapterKey = 0;
      GetRptData()->AddChapData(chapterKey, chapter);
      report.arrChapK.Add(chapterKey);
    }
    // The title and the chapter keys were set on a local record, so this call has to hand them
    // back.
    GetRptData()->ModifyReportData(report);
    return 1;
  }

 private:
  int m_nTexts;
};

void BM_GenerateAndExport(benchmark::State& state) {
  char folder[] = "/tmp/rptout_report_bench_XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string base = std::string(folder) + "/report";
  BenchReport report(static_cast<int>(state.range(0)));
  report.SetFilePathName((base + ".xml").c_str());
  CRptTransformer transformer;
  for (auto _ : state) {
    if (!report.GenerateReport() ||
        !transformer.ExportTo_HTML((base + ".xml").c_str(), (base + ".xsl").c_str(), (base + ".html").c_str())) {
      state.SkipWithError("report not written");
      // Leaves the loop, not the function, so that the clean-up below still runs.
      break;
    }
  }
  state.SetComplexityN(state.range(0));
  // rmdir takes only empty folders, hence files first and the outer folder last.
  for (const char* extension : {".xml", ".xsl", ".html"}) std::remove((base + extension).c_str());
  rmdir((base + "_image").c_str());
  rmdir(folder);
}

BENCHMARK(BM_GenerateAndExport)
    ->RangeMultiplier(2)
    ->Range(12500, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
