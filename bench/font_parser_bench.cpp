// Growth of the font markup parser: MakeFontObj and the combination's
// GetFormat over marked-up text from 64 KB to 1 MB must grow linearly with
// the text.  The complexity fit printed after the runs should say (N).
#include <benchmark/benchmark.h>

#include <string>

#include "rtf/rpt_font_parser.h"
#include "rtf/rtf_info_comb.h"

namespace {

// Text with every kind of group: emphasis, colour, size, scripts, line
// ends and Korean characters (code page 949).
std::string MarkedUpText(size_t bytes) {
  static const std::string kPiece =
      "Plain words #bbold# and #2biboth# #c900red# #f14big# x^2$ H_2$O \xc7\xd1\xb1\xb9 ##\n";
  std::string text;
  text.reserve(bytes + kPiece.size());
  while (text.size() < bytes) text += kPiece;
  return text;
}

void BM_MakeFontObjAndFormat(benchmark::State& state) {
  const CString text(std::string_view(MarkedUpText(static_cast<size_t>(state.range(0)))));
  CRptFontParser* parser = CRptFontParser::GetInstance();
  for (auto _ : state) {
    CRtfInfoComb comb;
    if (!parser->MakeFontObj(nullptr, text, comb, TRPT_FONTSTYLE(), true, false)) {
      state.SkipWithError("the marked-up text was not recognised");
      return;
    }
    CString rtf = comb.GetFormat();
    benchmark::DoNotOptimize(rtf.GetLength());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_MakeFontObjAndFormat)->RangeMultiplier(2)->Range(64 << 10, 1 << 20)->Complexity();

}  // namespace
