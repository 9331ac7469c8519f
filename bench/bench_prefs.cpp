// Preference store costs: a write followed by a flush, as a frame that saves would do, and a
// read from memory. The store lives in a fresh folder under $THRONG_BENCH_DIR (default: the
// system temp folder); point it at the disk you want to measure, since fsync costs depend on it.
//
// BM_PrefWriteFlush runs back to back. BM_PrefWriteFlush60Hz paces the same work at 60 per
// second for ten seconds, which is closer to the game: the disk is idle between frames.
// Both report latency percentiles (microseconds) as counters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/PrefStore.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchFolder {
 public:
  BenchFolder() {
    const char* root = std::getenv("THRONG_BENCH_DIR");
    std::string pattern =
        ((root != nullptr && *root != '\0') ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
        "throng-bench-prefs-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path File() const { return path_ / "prefs.sqlite"; }
  bool Ok() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

// Fills a store with the game's typical contents: a few dozen ints and strings.
void FillTypicalKeys(engine::PrefStore& store) {
  for (int i = 0; i < 40; ++i) store.SetInt("KEY_INT_" + std::to_string(i), i);
  for (int i = 0; i < 10; ++i) store.SetString("KEY_STRING_" + std::to_string(i), std::string(64, 'a' + i));
  store.Save();
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

void RunWriteFlush(benchmark::State& state, bool paced) {
  BenchFolder folder;
  if (!folder.Ok()) {
    state.SkipWithError("cannot make a temp folder");
    return;
  }
  engine::PrefStore store(folder.File());
  if (!store.IsPersistent()) {
    state.SkipWithError("store did not open");
    return;
  }
  FillTypicalKeys(store);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int value = 0;
  bool allSaved = true;
  auto nextFrame = Clock::now();
  for (auto _ : state) {
    const auto start = Clock::now();
    allSaved &= store.SetInt("KEY_COINS", ++value);
    allSaved &= store.Save();
    const auto end = Clock::now();
    const double elapsed = std::chrono::duration<double, std::micro>(end - start).count();
    micros.push_back(elapsed);
    if (paced) {
      state.SetIterationTime(elapsed * 1e-6);
      nextFrame += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(nextFrame);
    }
  }
  if (!allSaved) state.SkipWithError("a write or a save failed");
  ReportPercentiles(state, micros);
}

void BM_PrefWriteFlush(benchmark::State& state) { RunWriteFlush(state, false); }
BENCHMARK(BM_PrefWriteFlush)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_PrefWriteFlush60Hz(benchmark::State& state) { RunWriteFlush(state, true); }
BENCHMARK(BM_PrefWriteFlush60Hz)->Unit(benchmark::kMicrosecond)->Iterations(600)->UseManualTime();

// A write alone: what a frame pays when it sets a value and leaves the flush for later.
void BM_PrefWrite(benchmark::State& state) {
  BenchFolder folder;
  engine::PrefStore store(folder.File());
  FillTypicalKeys(store);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int value = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(store.SetInt("KEY_COINS", ++value));
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_PrefWrite)->Unit(benchmark::kMicrosecond);

void BM_PrefRead(benchmark::State& state) {
  BenchFolder folder;
  engine::PrefStore store(folder.File());
  FillTypicalKeys(store);
  const std::string keys[] = {"KEY_INT_3", "KEY_INT_17", "KEY_INT_39", "KEY_STRING_4"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(keys[i], -1));
    i = (i + 1) % std::size(keys);
  }
}
BENCHMARK(BM_PrefRead);

// A level's end: coins, the gift/trial counter and the level written as one transaction (a
// batch), then saved (fsync) as the game does when a level is won. separate:1 writes the same
// three keys one by one instead, for comparison; save:0 leaves the fsync out.
void BM_LevelEndTransaction(benchmark::State& state) {
  BenchFolder folder;
  engine::PrefStore store(folder.File());
  FillTypicalKeys(store);
  const bool batched = state.range(0) == 0;
  const bool save = state.range(1) == 1;
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int level = 0;
  bool allSaved = true;
  for (auto _ : state) {
    const auto start = Clock::now();
    ++level;
    if (batched) store.BeginBatch();
    allSaved &= store.SetInt("KEY_COINS", level * 150);
    allSaved &= store.SetInt("KEY_SHOW_TRIAL_OR_PIG", level / 5);
    allSaved &= store.SetInt("KEY_LEVEL", level);
    if (batched) allSaved &= store.EndBatch();
    if (save) allSaved &= store.Save();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  if (!allSaved) state.SkipWithError("a write or a save failed");
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_LevelEndTransaction)
    ->ArgNames({"separate", "save"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
