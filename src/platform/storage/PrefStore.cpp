#include "platform/storage/PrefStore.h"

#include "platform/core/Log.h"
#include "platform/text/SafeText.h"

namespace engine {

namespace {

template <typename T>
T Lookup(const PrefMap& values, std::string_view key, T defaultValue) {
  const auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::chrono::milliseconds& RetryInterval() {
  static std::chrono::milliseconds interval{1000};
  return interval;
}

}  // namespace

void PrefStore::SetRetryInterval(std::chrono::milliseconds interval) { RetryInterval() = interval; }

PrefStore::PrefStore(const std::filesystem::path& file, Access access) : file_(file), access_(access) { OpenFile(); }

PrefStore::~PrefStore() {
  WritePending(true);
  if (db_.IsOpen()) db_.Flush();
}

void PrefStore::OpenFile() {
  const std::string name = SafeText(file_.string(), 160);
  std::string reason;
  if (access_ == Access::Owner) {
    if (db_.Open(file_, values_)) return;
    reason = db_.LastError();
  }
  saving_ = false;
  nextRetry_ = Clock::now() + RetryInterval();
  std::string readError;
  readable_ = PrefDatabase::ReadOnly(file_, values_, readError);
  if (!readable_) {
    Debug::LogError("prefs: cannot read " + name + " (" + readError + "); this session is played from defaults and not saved");
    return;
  }
  // A guest's own line comes from whoever decided it is one (see PlayerPrefs).
  if (access_ == Access::Owner)
    Debug::LogError("prefs: cannot write " + name + " (" + reason +
                    "); playing with what it holds, changes are kept and saved once it can be written");
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const { return Lookup(values_, key, defaultValue); }

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  return Lookup(values_, key, defaultValue);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it != values_.end())
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  return std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PrefStore::SetInt(std::string_view key, int value) { return Store(key, PrefValue{value}); }

bool PrefStore::SetFloat(std::string_view key, float value) { return Store(key, PrefValue{value}); }

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  return Store(key, PrefValue{std::string(value)});
}

bool PrefStore::Store(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
  } else {
    if (SamePrefValue(it->second, value) && !IsUnsaved(key)) return IsPersistent();
    it->second = std::move(value);
  }
  return Changed(it->first);
}

bool PrefStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end() && !IsUnsaved(key)) return IsPersistent();
  if (it != values_.end()) values_.erase(it);
  return Changed(key);
}

bool PrefStore::DeleteAll() {
  values_.clear();
  unsaved_.clear();
  allUnsaved_ = true;
  if (batchDepth_ > 0) return IsPersistent();
  return WritePending(false);
}

// Records that `key` changed in memory and, outside a batch, writes it.
bool PrefStore::Changed(std::string_view key) {
  if (IsGuest() || !readable_) return false;
  // The common case: saving works and nothing is pending, so the row is written on its own.
  if (batchDepth_ == 0 && saving_ && db_.IsOpen() && unsaved_.empty() && !allUnsaved_) {
    const auto it = values_.find(key);
    if (it != values_.end() ? db_.Write(key, it->second) : db_.Erase(key)) return true;
    unsaved_.emplace(key);
    StopSaving(db_.LastError());
    return false;
  }
  if (!IsUnsaved(key)) unsaved_.emplace(key);
  if (batchDepth_ > 0) return IsPersistent();
  return WritePending(false);
}

bool PrefStore::EndBatch() {
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ > 0) return IsPersistent();
  return WritePending(false);
}

// Writes every unsaved change in one transaction. After a failure this is tried again only
// once the retry interval has passed, unless `force`.
bool PrefStore::WritePending(bool force) {
  if (IsGuest() || !readable_) return false;
  if (!allUnsaved_ && unsaved_.empty()) return db_.IsOpen();
  if (!saving_ && !force && Clock::now() < nextRetry_) return false;
  if (!db_.IsOpen() && !TryReopen()) {
    StopSaving(db_.LastError());
    return false;
  }
  if (!WriteUnsaved()) {
    StopSaving(db_.LastError());
    return false;
  }
  if (!saving_) ResumeSaving();
  return true;
}

// Opens the file for writing after it could only be read. What the file holds now wins for
// every key this session did not change; the session's own changes are written next.
bool PrefStore::TryReopen() {
  PrefMap fresh;
  if (!db_.Open(file_, fresh)) return false;
  for (auto& [key, value] : fresh)
    if (!IsUnsaved(key)) values_.insert_or_assign(key, std::move(value));
  return true;
}

bool PrefStore::WriteUnsaved() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (db_.Begin() && WriteUnsavedRows() && db_.Commit()) {
      unsaved_.clear();
      allUnsaved_ = false;
      return true;
    }
    const bool outOfSpace = db_.OutOfSpace();
    db_.Rollback();
    // Out of space: copying the log into the main file lets the next attempt reuse its room.
    if (!outOfSpace || attempt > 0 || !db_.MakeRoom()) return false;
  }
  return false;
}

bool PrefStore::WriteUnsavedRows() {
  if (allUnsaved_) {
    if (!db_.EraseAll()) return false;
    for (const auto& [key, value] : values_)
      if (!db_.Write(key, value)) return false;
    return true;
  }
  for (const std::string& key : unsaved_) {
    const auto it = values_.find(key);
    if (!(it != values_.end() ? db_.Write(key, it->second) : db_.Erase(key))) return false;
  }
  return true;
}

bool PrefStore::IsUnsaved(std::string_view key) const { return allUnsaved_ || unsaved_.find(key) != unsaved_.end(); }

void PrefStore::StopSaving(const std::string& reason) {
  nextRetry_ = Clock::now() + RetryInterval();
  if (!saving_) return;
  saving_ = false;
  Debug::LogError("prefs: saving to " + SafeText(file_.string(), 160) + " stopped (" + OneLine(reason, 200) +
                  "); changes are kept in memory and saved once it works again");
}

void PrefStore::ResumeSaving() {
  saving_ = true;
  Debug::LogWarning("prefs: saving to " + SafeText(file_.string(), 160) + " resumed; every change is in the file");
}

bool PrefStore::Save() {
  if (IsGuest() || !readable_) return false;
  // Inside a batch the changes wait for its end, so they still reach the file together.
  // A save is rare (a level end, pause, quit) and asked for: it retries at once.
  const bool written = batchDepth_ == 0 && WritePending(true);
  if (!db_.IsOpen()) return false;
  if (!db_.Flush()) {
    if (!flushFailing_)
      Debug::LogWarning("prefs: could not sync " + SafeText(file_.string(), 160) + " to disk (" +
                        OneLine(db_.LastError(), 200) + "); will try again at the next save");
    flushFailing_ = true;
    return false;
  }
  flushFailing_ = false;
  return written && !HasUnsaved();
}

}  // namespace engine
