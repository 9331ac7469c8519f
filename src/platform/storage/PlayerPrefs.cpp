/*
 * Forwards the static preference calls to a single PrefStore shared by the whole process. Open
 * must come first: it claims the data folder, then builds the store as owner or as guest. While no
 * store is open, reads log an error and give the caller's default, and writes log it and return
 * false.
 */
#include "platform/storage/PlayerPrefs.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PrefStore.h"
#include "platform/text/SafeText.h"

namespace engine {

namespace {

// Never destroyed: a store closed during static destruction could log after the log is gone.
// A store still open at exit has every write in its file already; only the final fsync is skipped.
std::unique_ptr<PrefStore>& OpenStore() {
  static auto* store = new std::unique_ptr<PrefStore>();
  return *store;
}

// Names the calling method in the log so a call made before Open or after Close can be traced.
// Returns null then, which callers must check.
PrefStore* StoreFor(std::string_view call) {
  PrefStore* store = OpenStore().get();
  if (store == nullptr) Debug::LogError("PlayerPrefs." + std::string(call) + " called while no preference store is open");
  return store;
}

// THRONG_KILL_AT_WRITE=N: SIGKILL just before the N-th change to the file.
void InstallKillHookFromEnvironment() {
  // Read once per process, so later changes to the variable have no effect. Unset or non-numeric
  // text gives 0, which installs no hook.
  static long killAt = [] {
    const char* text = std::getenv("THRONG_KILL_AT_WRITE");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 0L;
  }();
  if (killAt <= 0) return;
  PrefDatabase::SetFaultHook([](const char*) {
    // The count runs on across stores opened one after another. With N=3 two calls pass and the
    // third kills the process.
    static long seen = 0;
    if (++seen == killAt) ::kill(::getpid(), SIGKILL);
  });
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
  // The old store has to be gone before the new one is built, since both may use the same file.
  Close();
  InstallKillHookFromEnvironment();
  const DataFolderClaim claim = DataFolderLock::Claim(dataDir);
  PrefStore::Access access = PrefStore::Access::Owner;
  // Only a folder held by another process leads to guest access. When no lock could be made at all
  // (Unlocked), the store still opens as owner.
  if (claim.outcome == DataFolderClaim::Outcome::InUse) {
    access = PrefStore::Access::Guest;
    Debug::LogError("prefs: the data folder " + SafeText(dataDir.string(), 160) + " is in use by " + claim.detail +
                    "; playing without saving");
  }
  OpenStore() = std::make_unique<PrefStore>(dataDir / kFileName, access);
  // The store stays installed even when this is false, so IsOpen can be true after Open returned
  // false.
  return OpenStore()->IsPersistent();
}

bool PlayerPrefs::IsGuest() { return OpenStore() != nullptr && OpenStore()->IsGuest(); }

// Both ends of a batch look the store up afresh, so keep Open and Close out of a batch's lifetime.
// Without a store a batch does nothing and logs nothing.
PlayerPrefs::Batch::Batch() {
  if (PrefStore* store = OpenStore().get()) store->BeginBatch();
}

PlayerPrefs::Batch::~Batch() {
  if (PrefStore* store = OpenStore().get()) store->EndBatch();
}

// Leaves the folder claimed: the lock belongs to the process, not the store, so a later Open of
// the same folder gets Owned again.
void PlayerPrefs::Close() { OpenStore().reset(); }

bool PlayerPrefs::IsOpen() { return OpenStore() != nullptr; }

PrefStore* PlayerPrefs::Store() { return OpenStore().get(); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  PrefStore* store = StoreFor("GetInt");
  return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  PrefStore* store = StoreFor("GetFloat");
  return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  PrefStore* store = StoreFor("GetString");
  return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

// False can mean a missing key or no open store; only the latter logs here.
bool PlayerPrefs::HasKey(std::string_view key) {
  PrefStore* store = StoreFor("HasKey");
  return store != nullptr && store->HasKey(key);
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  PrefStore* store = StoreFor("SetInt");
  return store != nullptr && store->SetInt(key, value);
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
  PrefStore* store = StoreFor("SetFloat");
  return store != nullptr && store->SetFloat(key, value);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  PrefStore* store = StoreFor("SetString");
  return store != nullptr && store->SetString(key, value);
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  PrefStore* store = StoreFor("DeleteKey");
  return store != nullptr && store->DeleteKey(key);
}

bool PlayerPrefs::DeleteAll() {
  PrefStore* store = StoreFor("DeleteAll");
  return store != nullptr && store->DeleteAll();
}

bool PlayerPrefs::Save() {
  PrefStore* store = StoreFor("Save");
  return store != nullptr && store->Save();
}

}  // namespace engine
