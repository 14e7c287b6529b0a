// Growth of a structured report's data file: building the report data for
// N texts (100 per chapter) and writing it as XML must cost O(N).  Runs from
// 10,000 to 100,000 texts (1,000 chapters); the complexity fit printed
// after the runs should say (N).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/file.h"
#include "report/report_data.h"
#include "report/xml_document.h"

namespace {

constexpr int kTextsPerChapter = 100;

void BuildReport(CReportData& data, int texts) {
  data.InitializeRptData();
  data.MakeDefaultStyle();
  T_REPORT_RPT report;
  for (int c = 1; c <= texts / kTextsPerChapter; ++c) {
    T_PARA_RPT paragraph;
    paragraph.nNumber = c;
    for (int t = 0; t < kTextsPerChapter; ++t) {
      T_TEXT_RPT text;
      text.strText = "a text & its neighbours";
      UINT key;
      data.AddTextData(key, text);
      paragraph.arrContentK.Add(key);
    }
    T_CHAP_RPT chapter;
    chapter.nNumber = c;
    UINT paraKey;
    data.AddParaData(paraKey, paragraph);
    chapter.arrParaK.Add(paraKey);
    T_TITL_RPT title;
    title.strText = "chapter";
    data.AddTitlData(chapter.nTitlK, title, 1);
    UINT key;
    data.AddChapData(key, chapter);
    report.arrChapK.Add(key);
  }
  data.ModifyReportData(report);
}

void BM_BuildAndWriteXml(benchmark::State& state) {
  const CString file = rpt::MakeTempFile("rptout_bench_");
  const CString pathName = file;  // the document appends ".xml"
  for (auto _ : state) {
    CReportData data;
    BuildReport(data, static_cast<int>(state.range(0)));
    CXmlDocument document(&data);
    document.SetFilePathName(pathName);
    if (!document.WriteXMLFile()) {
      state.SkipWithError("the data file could not be written");
      break;
    }
  }
  std::remove(rpt::ToOsPath(pathName + ".xml").c_str());
  std::remove(rpt::ToOsPath(file).c_str());
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_BuildAndWriteXml)->RangeMultiplier(2)->Range(10'000, 100'000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
