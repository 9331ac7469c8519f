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
// Batches. Changes made between BeginBatch and the matching EndBatch (or inside one Batch
// object's life) reach the file together, in one transaction, when the outermost batch ends:
// a process killed at any moment keeps all of them or none.
//
// When saving stops. A file that cannot be opened for writing (read-only file or folder, disk
// full, locked by another program) is read instead and the game plays with what it holds. A
// write that fails (disk full, lock) keeps its change in memory, so the session sees what the
// game set. Either way the changes are remembered as unsaved and written again, all in one
// transaction, at the next write once the retry interval has passed or at the next Save (reopening the
// file first when it was not open for writing). One line is logged when saving stops and one
// when it resumes, never one per write.
//
// Guests. A store opened as a guest (another process owns the data folder) reads the file and
// never writes it: its changes live in memory only, and the owner's progress is never
// overwritten.
//
// Not thread-safe: use it from the main thread only.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/storage/PrefDatabase.h"
#include "platform/storage/PrefValue.h"

namespace engine {

class PrefStore {
 public:
  enum class Access { Owner, Guest };

  // Opens (or creates) the store in `file` and loads it into memory. Never throws: problems
  // are logged, see above. Costs one full read and an integrity check of the file.
  explicit PrefStore(const std::filesystem::path& file, Access access = Access::Owner);
  // Saves (see Save, with one last retry whatever the interval) and closes the file.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // True while writes reach the file: open for writing and nothing left unsaved.
  bool IsPersistent() const { return db_.IsOpen() && saving_; }
  bool IsGuest() const { return access_ == Access::Guest; }
  // True while some change made in memory has not reached the file.
  bool HasUnsaved() const { return allUnsaved_ || !unsaved_.empty(); }

  // Reads from memory: a hash lookup, no disk access. The default is returned when the key is
  // absent or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Store a value in memory and in the file (one small transaction, no fsync; nothing is
  // written when the key already holds this exact value; inside a batch, when the batch
  // ends). Returns false when the change did not reach the file; it stays in memory and is
  // retried.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Remove one key / every key, from memory and from the file. Same failure rule as Set.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Batches nest; the outermost EndBatch writes every change since its BeginBatch in one
  // transaction and returns true when they reached the file.
  void BeginBatch() { ++batchDepth_; }
  bool EndBatch();
  class Batch {
   public:
    explicit Batch(PrefStore& store) : store_(store) { store_.BeginBatch(); }
    ~Batch() { store_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PrefStore& store_;
  };

  // Writes again whatever failed before (at once, whatever the retry interval; inside a batch
  // the batch's changes wait for its end), then makes every write durable on disk (one fsync,
  // now and then a checkpoint with two; free when nothing changed since the last Save).
  // Returns true when everything set so far is safely on disk.
  bool Save();

  // Least time between two attempts to write again after a failure (1 s by default).
  static void SetRetryInterval(std::chrono::milliseconds interval);

 private:
  using Clock = std::chrono::steady_clock;
  void OpenFile();
  bool Store(std::string_view key, PrefValue value);
  bool Changed(std::string_view key);
  bool WritePending(bool force);
  bool TryReopen();
  bool WriteUnsaved();
  bool WriteUnsavedRows();
  bool IsUnsaved(std::string_view key) const;
  void StopSaving(const std::string& reason);
  void ResumeSaving();

  std::filesystem::path file_;
  Access access_;
  PrefMap values_;
  PrefDatabase db_;
  // Keys whose last change did not reach the file; `allUnsaved_` after a DeleteAll that did not.
  std::unordered_set<std::string, PrefKeyHash, std::equal_to<>> unsaved_;
  bool allUnsaved_ = false;
  bool saving_ = true;          // false from a failed write (or open) until a write succeeds
  bool readable_ = true;        // false when the file existed but could not be read at all
  bool flushFailing_ = false;   // the last Save could not sync; said once
  int batchDepth_ = 0;
  Clock::time_point nextRetry_{};
};

}  // namespace engine
