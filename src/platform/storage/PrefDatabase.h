#pragma once
// The SQLite file behind the preference store: one table of (key, kind, value) rows.
//
// Durability. The database runs in WAL mode with synchronous=NORMAL. Every write is its own
// transaction: SQLite appends the changed page to the -wal log with write() before the call
// returns, so the change is in the kernel's hands and a process killed right after loses
// nothing (the next open replays the log). A write does no fsync, which keeps it at tens of
// microseconds; until the next Flush a power cut or kernel crash may drop the latest writes,
// but never damages the file (the log is checksummed). Flush fsyncs the log (one fdatasync):
// once it returns true every earlier write survives power loss. When the log has grown past
// kCheckpointFrames pages, Flush checkpoints instead: the log is fsynced, copied into the main
// file and that is fsynced too, and the next write starts the log over (one more fsync of its
// header, on that write). synchronous=FULL was the alternative (an fsync on every write), and
// so was a checkpoint on every Flush (three fsyncs per write+flush); both pay the disk's flush
// latency more often than the game's Save points need.
//
// A full disk. When a write fails for want of space, the log is checkpointed into the main file
// and the write tried once more: the next write then starts the log over in the space it
// already has, so saving goes on with little or no free space, and resumes by itself once a
// checkpoint can finish.
//
// Damage. Open runs PRAGMA integrity_check. A file that is not a database, fails the check or
// has an unexpected table layout is closed, moved aside with its log under a timestamped name
// (prefs.sqlite.corrupt-20261222-191500) and replaced by an empty database. A file that cannot
// be opened for another reason (missing folder, no permission, locked) is left untouched.
//
// Main thread only: the connection is opened without SQLite's own locking.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/PrefValue.h"
#include "platform/storage/SqliteStatement.h"

struct sqlite3;

namespace engine {

class PrefDatabase {
 public:
  PrefDatabase() = default;
  ~PrefDatabase();
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

  // Opens or creates `file` for writing and loads every row into `values` (cleared first). A
  // damaged file is moved aside, logged as an error, and an empty database takes its place.
  // Returns false when no writable database could be had (read-only file or folder, disk
  // full, locked by another program); LastError() says why, nothing is logged. Costs one full
  // read of the file.
  bool Open(const std::filesystem::path& file, PrefMap& values);
  // Reads every row of `file` into `values` without writing anything: the fallback when it
  // cannot be opened for writing. Tries an ordinary read-only connection first, then reads the
  // main file alone (a log it cannot reach is skipped). False, with `error`, when nothing could
  // be read; an absent file reads as empty.
  static bool ReadOnly(const std::filesystem::path& file, PrefMap& values, std::string& error);
  // Closes the connection; SQLite checkpoints the log into the file on the way out.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // Inserts or replaces one row. One small transaction, no fsync.
  bool Write(std::string_view key, const PrefValue& value);
  // Removes one row (absent rows are fine).
  bool Erase(std::string_view key);
  // Removes every row.
  bool EraseAll();
  // Group several writes into one transaction.
  bool Begin();
  bool Commit();
  void Rollback();
  // Makes every earlier write durable on disk: one fsync of the log, or a checkpoint (two)
  // when the log is long. Free when nothing was written since the last Flush. Returns false
  // when the disk refused, or the checkpoint could not finish (another process reading).
  bool Flush();

  // True when the last failed write failed for want of disk space.
  bool OutOfSpace() const { return outOfSpace_; }
  // Checkpoints the log into the main file so the next write reuses the log's space. True
  // when the whole log was copied.
  bool MakeRoom();

  // Log length, in pages, past which Flush checkpoints. A write adds about one page.
  static constexpr int kCheckpointFrames = 256;
  // Log length past which a write checkpoints by itself, when Flush is not called for long.
  static constexpr int kAutoCheckpointFrames = 1000;

  // The SQLite message of the last failed call.
  const std::string& LastError() const { return lastError_; }

  // Called before every statement that changes the file ("write", "erase", "commit",
  // "checkpoint"): a kill test stops the process there. Empty by default.
  using FaultHook = void (*)(const char* point);
  static void SetFaultHook(FaultHook hook);

 private:
  enum class Outcome { Ok, Damaged, Failed };
  Outcome TryOpen(const std::filesystem::path& file, PrefMap& values);
  Outcome CheckIntegrity();
  Outcome CreateTable();
  Outcome Configure();
  Outcome PrepareStatements();
  Outcome LoadRows(PrefMap& values);
  Outcome Fail(int rc);
  bool Finish(int rc);
  bool Checkpoint();
  void BindRow(std::string_view key, const PrefValue& value);
  int Step(SqliteStatement& statement, const char* point);
  bool RoomMade(int rc, int attempt);
  bool Done(int rc);
  bool SyncLog();
  void SyncFolderOnce();
  static int OnCommit(void* self, sqlite3* db, const char* schema, int logFrames);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  bool fileIsNew_ = false;  // its folder entry still needs an fsync
  bool walMode_ = false;
  bool unsynced_ = false;   // a commit happened since the last Flush
  int logFrames_ = 0;       // pages in the log after the last commit
  bool outOfSpace_ = false;
  std::string lastError_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
};

}  // namespace engine
