// Growth of CMap with the default 17 buckets: N insertions followed by N
// look-ups must cost O(N) overall, although every bucket chain holds about
// N/17 entries.  The complexity fit printed after the runs should say (N).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/cstring.h"
#include "platform/map.h"

namespace {

constexpr int kMinEntries = 10'000;
constexpr int kMaxEntries = 1'000'000;

// Inserts every key, then looks every key up; a miss would mean the map lost
// an entry, which must not pass as a fast run.
template <class Map, class Key>
void InsertThenLookUp(benchmark::State& state, const std::vector<Key>& keys) {
  for (auto _ : state) {
    Map map;
    for (size_t i = 0; i < keys.size(); ++i) map.SetAt(keys[i], static_cast<UINT>(i));
    UINT sum = 0;
    for (const Key& key : keys) {
      UINT value = 0;
      if (!map.Lookup(key, value)) {
        state.SkipWithError("an inserted key was not found");
        return;
      }
      sum += value;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void BM_UintMapInsertLookup(benchmark::State& state) {
  std::vector<UINT> keys(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<UINT>(i * 7 + 1);
  InsertThenLookUp<CMap<UINT, UINT, UINT, UINT>>(state, keys);
}

void BM_StringMapInsertLookup(benchmark::State& state) {
  std::vector<CString> keys(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < keys.size(); ++i) keys[i].Format("Style%zu", i);
  InsertThenLookUp<CMap<CString, const char*, UINT, UINT>>(state, keys);
}

}  // namespace

BENCHMARK(BM_UintMapInsertLookup)
    ->RangeMultiplier(10)
    ->Range(kMinEntries, kMaxEntries)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_StringMapInsertLookup)
    ->RangeMultiplier(10)
    ->Range(kMinEntries, kMaxEntries)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
