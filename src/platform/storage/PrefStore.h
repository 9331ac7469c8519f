#pragma once
// A key-value preference store backed by one SQLite file: int, float and string values under
// string keys. Every value is loaded into memory when the store opens, so reads never touch
// the disk. Every write goes to the file before it returns (a process killed right after a
// Set loses nothing it wrote); Save makes all earlier writes durable against power loss. See
// PrefDatabase.h for how.
//
// A key holds one type at a time: setting it with another type replaces it, and reading it as
// another type gives the caller's default.
//
// Failed writes (disk full, read-only file, file locked by another process): the call logs an
// error and returns false, but the in-memory value is changed anyway, so the rest of the
// session sees what the game set. The key is remembered as unsaved and written again by the
// next Save (and by the destructor); Save returns false while anything is still unsaved.
//
// A file that cannot be opened leaves the store in memory only: reads and writes work for this
// session, every write returns false. A damaged file is moved aside and the store starts empty.
//
// Not thread-safe: use it from the main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/storage/PrefDatabase.h"
#include "platform/storage/PrefValue.h"

namespace engine {

class PrefStore {
 public:
  // Opens (or creates) the store in `file` and loads it into memory. Never throws: problems
  // are logged, see above. Costs one full read and an integrity check of the file.
  explicit PrefStore(const std::filesystem::path& file);
  // Saves (see Save) and closes the file.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // True when writes reach a file; false when the store runs in memory only.
  bool IsPersistent() const { return db_.IsOpen(); }

  // Reads from memory: a hash lookup, no disk access. The default is returned when the key is
  // absent or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Store a value in memory and in the file (one small transaction, no fsync; nothing is
  // written when the key already holds this exact value). Returns false when the file write
  // failed; the error is logged and the value stays in memory, to be retried by Save.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Remove one key / every key, from memory and from the file. Same failure rule as Set.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Writes again whatever failed before, then makes every write durable on disk (one fsync,
  // now and then a checkpoint with two; free when nothing changed since the last Save).
  // Returns true when everything set so far is safely on disk.
  bool Save();

 private:
  bool Store(std::string_view key, PrefValue value);
  bool Persisted(bool written, std::string_view key, std::string_view action);
  bool WriteUnsaved();
  bool WriteUnsavedRows();
  bool IsUnsaved(std::string_view key) const;

  std::filesystem::path file_;
  PrefMap values_;
  PrefDatabase db_;
  // Keys whose last change did not reach the file; `allUnsaved_` after a failed DeleteAll.
  std::unordered_set<std::string, PrefKeyHash, std::equal_to<>> unsaved_;
  bool allUnsaved_ = false;
};

}  // namespace engine
