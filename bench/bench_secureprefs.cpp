// Encrypted preference costs: SecurePrefs get and set per second (items/s), plus the cipher
// alone. Every call enciphers the plain key again (AES-256-ECB + Base64), a get also deciphers
// the value, and a set writes one row to the SQLite store (no fsync; values alternate so the
// store never skips an unchanged write). The store lives in a fresh folder under
// $THRONG_BENCH_DIR (default: the system temp folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "progression/prefs/SecurePrefs.h"
#include "progression/prefs/UserEncryption.h"

namespace {

class BenchStore {
 public:
  BenchStore() {
    const char* root = std::getenv("THRONG_BENCH_DIR");
    std::string pattern =
        ((root != nullptr && *root != '\0') ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
        "throng-bench-secureprefs-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    ok_ = !path_.empty() && engine::PlayerPrefs::Open(path_);
  }
  ~BenchStore() {
    engine::PlayerPrefs::Close();
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  bool Ok() const { return ok_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
};

void BM_SecurePrefsSetInt(benchmark::State& state) {
  BenchStore store;
  if (!store.Ok()) return state.SkipWithError("no preference store");
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SecurePrefs::SetInt("COUNT_CUR_SKIN_TRIAL", value++ & 1023));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SecurePrefsSetInt);

void BM_SecurePrefsGetInt(benchmark::State& state) {
  BenchStore store;
  if (!store.Ok()) return state.SkipWithError("no preference store");
  SecurePrefs::SetInt("CUR_SKIN", 7);
  for (auto _ : state) benchmark::DoNotOptimize(SecurePrefs::GetInt("CUR_SKIN", -1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SecurePrefsGetInt);

void BM_SecurePrefsSetString(benchmark::State& state) {
  BenchStore store;
  if (!store.Ok()) return state.SkipWithError("no preference store");
  const std::string values[2] = {"skin-red-outfit-01", "skin-blue-outfit-02"};
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SecurePrefs::SetString("SKIN_NAME", values[i++ & 1]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SecurePrefsSetString);

void BM_SecurePrefsGetString(benchmark::State& state) {
  BenchStore store;
  if (!store.Ok()) return state.SkipWithError("no preference store");
  SecurePrefs::SetString("SKIN_NAME", "skin-red-outfit-01");
  for (auto _ : state) benchmark::DoNotOptimize(SecurePrefs::GetString("SKIN_NAME", ""));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SecurePrefsGetString);

void BM_UserEncryptionEncryptString(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(UserEncryption::EncryptString("COUNT_CUR_SKIN_TRIAL"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserEncryptionEncryptString);

}  // namespace

BENCHMARK_MAIN();
