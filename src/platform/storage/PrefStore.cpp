#include "platform/storage/PrefStore.h"

#include "platform/core/Log.h"

namespace engine {

namespace {

template <typename T>
T Lookup(const PrefMap& values, std::string_view key, T defaultValue) {
  const auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

}  // namespace

PrefStore::PrefStore(const std::filesystem::path& file) : file_(file) { db_.Open(file, values_); }

PrefStore::~PrefStore() { Save(); }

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
  return Persisted(db_.IsOpen() && db_.Write(it->first, it->second), key, "save");
}

bool PrefStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end() && !IsUnsaved(key)) return IsPersistent();
  if (it != values_.end()) values_.erase(it);
  return Persisted(db_.IsOpen() && db_.Erase(key), key, "delete");
}

bool PrefStore::DeleteAll() {
  values_.clear();
  unsaved_.clear();
  if (!db_.IsOpen()) return false;
  if (db_.EraseAll()) {
    allUnsaved_ = false;
    return true;
  }
  allUnsaved_ = true;
  Debug::LogError("prefs: could not delete all keys in " + file_.string() + " (" + db_.LastError() +
                  "); will retry on Save");
  return false;
}

bool PrefStore::Persisted(bool written, std::string_view key, std::string_view action) {
  // A store without a file said so when it opened; its writes simply report false.
  if (!db_.IsOpen()) return false;
  if (written) {
    if (const auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    return true;
  }
  if (!IsUnsaved(key)) unsaved_.emplace(key);
  Debug::LogError("prefs: could not " + std::string(action) + " key '" + std::string(key) + "' in " +
                  file_.string() + " (" + db_.LastError() + "); kept in memory, will retry on Save");
  return false;
}

bool PrefStore::IsUnsaved(std::string_view key) const { return allUnsaved_ || unsaved_.find(key) != unsaved_.end(); }

bool PrefStore::Save() {
  if (!db_.IsOpen()) return false;
  bool ok = WriteUnsaved();
  if (!db_.Flush()) {
    ok = false;
    Debug::LogError("prefs: could not flush " + file_.string() + " to disk (" + db_.LastError() + ")");
  }
  return ok;
}

bool PrefStore::WriteUnsaved() {
  if (!allUnsaved_ && unsaved_.empty()) return true;
  if (db_.Begin() && WriteUnsavedRows() && db_.Commit()) {
    unsaved_.clear();
    allUnsaved_ = false;
    return true;
  }
  const std::string error = db_.LastError();
  db_.Rollback();
  Debug::LogError("prefs: could not save pending changes to " + file_.string() + " (" + error +
                  "); will retry on Save");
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

}  // namespace engine
