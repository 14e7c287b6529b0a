// The Word writer on the office engine (a headless LibreOffice behind
// "Word.Application"): the engine's start-up, the demo's report and a
// 200-page report written through CMSWord.  Every automation call the
// writer makes is counted by the counting wrapper of bench/counting_dispatch.h;
// the figures are the calls per second after start-up.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/counting_dispatch.h"
#include "examples/demo/word_report.h"
#include "office/office_engine.h"
#include "office/office_servers.h"
#include "platform/class_registry.h"
#include "platform/code_page.h"
#include "writers/ms_word.h"
#include "writers/word_enums.h"

namespace {

namespace fs = std::filesystem;

using rpt::bench::CountingDispatch;
using rpt::bench::g_calls;

// The engine's Application behind the counting wrapper, published as the
// running Word: the writer attaches to it instead of starting one.
class CountedEngine {
 public:
  CountedEngine() {
    CoInitialize(nullptr);
    rpt::office::RegisterOfficeServers();
    rpt::SetAnsiCodePage(rpt::kCodePageUtf8);
    CLSIDFromProgID("Word.Application", &m_clsid);
  }
  ~CountedEngine() {
    Withdraw();
    CoUninitialize();
  }
  void Publish() {
    IDispatch* application = nullptr;
    if (FAILED(CoCreateInstance(m_clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&application))))
      return;
    auto* counted = new CountingDispatch(application);
    RegisterActiveObject(counted, m_clsid, ACTIVEOBJECT_STRONG, &m_cookie);
    counted->Release();
  }
  void Withdraw() {
    if (m_cookie != 0) RevokeActiveObject(m_cookie, nullptr);
    m_cookie = 0;
  }

 private:
  CLSID m_clsid{};
  DWORD m_cookie = 0;
};

CountedEngine& Engine() {
  static CountedEngine engine;
  return engine;
}

// A private folder for the reports, removed at exit (never destroyed, so
// the exit handler still finds it).
const fs::path& OutputFolder() {
  static const fs::path* folder = [] {
    std::string pattern = (fs::temp_directory_path() / "rptout-bench-office-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return new fs::path(fs::temp_directory_path());
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(OutputFolder(), ignored);
    });
    return new fs::path(pattern);
  }();
  return *folder;
}

// About one page of 11-point text: a heading, then eighteen paragraphs of
// some 290 characters, every third with a bold phrase (the 200 pages come
// to 200 pages in Writer's layout).
void WritePage(CMSWord& word, int page) {
  static const std::string sentence =
      "The measured values of the samples are listed with their means and the spread of the readings. ";
  word.SetSize(14);
  word.SetBold(1);
  word.WriteText(("Section " + std::to_string(page + 1) + "\r").c_str());
  word.SetBold(0);
  word.SetSize(11);
  for (int paragraph = 0; paragraph < 18; ++paragraph) {
    if (paragraph % 3 == 0) {
      word.SetBold(1);
      word.WriteText("Note: ");
      word.SetBold(0);
    }
    word.WriteText((sentence + sentence + sentence + "\r").c_str());
  }
}

template <typename Write>
void RunReport(benchmark::State& state, const char* file, Write write) {
  Engine().Publish();
  long calls = 0;
  double seconds = 0;
  for (auto _ : state) {
    const long before = g_calls;
    const auto begin = std::chrono::steady_clock::now();
    {
      CMSWord word(0, 0);
      if (!word.IsExistWordApplication()) {
        state.SkipWithError("no office engine (is soffice installed?)");
        break;
      }
      write(word);
      if (!word.SaveAs((OutputFolder() / file).c_str(), 1)) state.SkipWithError("the report was not saved");
      word.Close();
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    calls += g_calls - before;
  }
  Engine().Withdraw();
  state.counters["calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
  state.counters["calls/s"] = seconds > 0 ? calls / seconds : 0;
}

// From nothing running to the engine's Application: soffice started with a
// fresh profile and connected.
void BM_EngineStartUp(benchmark::State& state) {
  Engine();
  for (auto _ : state) {
    rpt::office::OfficeEngine::Instance().Stop();
    const auto begin = std::chrono::steady_clock::now();
    Engine().Publish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    Engine().Withdraw();
    if (!rpt::office::OfficeEngine::Instance().IsRunning()) state.SkipWithError("soffice did not start");
  }
}
BENCHMARK(BM_EngineStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DemoReport(benchmark::State& state) {
  RunReport(state, "demo.docx", [](CMSWord& word) { demo::WriteWordReportBody(word, CString()); });
}
BENCHMARK(BM_DemoReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Report200Pages(benchmark::State& state) {
  RunReport(state, "pages.docx", [](CMSWord& word) {
    for (int page = 0; page < 200; ++page) WritePage(word, page);
  });
}
BENCHMARK(BM_Report200Pages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
