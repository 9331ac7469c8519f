#include "platform/storage/PrefDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/text/SafeText.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

PrefDatabase::FaultHook faultHook = nullptr;

// Stored in the kind column; the value column holds the matching SQLite type.
constexpr int kKindFloat = 0;
constexpr int kKindInt = 1;
constexpr int kKindString = 2;

// Every write appends one page to the log, and every sync flushes what was appended: the rows
// are small, so small pages keep both short.
constexpr char kPageSize[] = "PRAGMA page_size = 1024";
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value"
    ") WITHOUT ROWID";
constexpr std::string_view kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr std::string_view kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr std::string_view kEraseAll = "DELETE FROM prefs";
constexpr std::string_view kSelectAll = "SELECT key, kind, value FROM prefs";

bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path FreeAsideName(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  fs::path candidate = base;
  for (int n = 2; fs::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Moves the damaged file and its write-ahead log aside. The shared-memory index is only a
// cache of the log, so it is removed rather than kept.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
  std::error_code ec;
  movedTo = FreeAsideName(file);
  fs::rename(file, movedTo, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  const fs::path wal = file.string() + "-wal";
  if (fs::exists(wal, ec)) {
    fs::rename(wal, movedTo.string() + "-wal", ec);
    // A log left behind would be replayed into the fresh file.
    if (ec) fs::remove(wal, ec);
  }
  fs::remove(file.string() + "-shm", ec);
  return true;
}

// Decodes one stored row; nullopt when its kind and value do not match.
std::optional<PrefValue> DecodeRow(const SqliteStatement& row) {
  const std::int64_t kind = row.ColumnInt(1);
  const int type = row.ColumnType(2);
  if (kind == kKindInt && type == SQLITE_INTEGER) {
    const std::int64_t value = row.ColumnInt(2);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      return std::nullopt;
    return PrefValue{static_cast<int>(value)};
  }
  if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER))
    return PrefValue{static_cast<float>(row.ColumnDouble(2))};
  // SQLite stores a NaN as NULL.
  if (kind == kKindFloat && type == SQLITE_NULL) return PrefValue{std::numeric_limits<float>::quiet_NaN()};
  if (kind == kKindString && type == SQLITE_TEXT) return PrefValue{std::string(row.ColumnText(2))};
  return std::nullopt;
}

}  // namespace

PrefDatabase::~PrefDatabase() { Close(); }

bool PrefDatabase::Open(const fs::path& file, PrefMap& values) {
  Outcome outcome = TryOpen(file, values);
  if (outcome == Outcome::Damaged) {
    const std::string reason = lastError_;
    fs::path movedTo;
    std::string moveError;
    if (!MoveAside(file, movedTo, moveError)) {
      Debug::LogError("prefs: " + file.string() + " is damaged (" + reason +
                      ") and could not be moved aside (" + moveError +
                      "); preferences will not be saved this session");
      values.clear();
      return false;
    }
    Debug::LogError("prefs: " + file.string() + " is damaged (" + reason + "); moved it to " +
                    movedTo.string() + " and started with empty preferences");
    outcome = TryOpen(file, values);
  }
  if (outcome == Outcome::Ok && sqlite3_db_readonly(db_, "main") == 1) {
    lastError_ = "the file is read-only";
    Close();
    outcome = Outcome::Failed;
  }
  if (outcome != Outcome::Ok) {
    values.clear();
    return false;
  }
  return true;
}

namespace {

// Reads every row through an open connection; false with `error` when that fails.
bool ReadRowsFrom(sqlite3* db, PrefMap& values, std::string& error) {
  SqliteStatement check;
  int rc = check.Prepare(db, "PRAGMA quick_check");
  if (rc == SQLITE_OK) rc = check.Step();
  if (rc != SQLITE_ROW) {
    error = sqlite3_errmsg(db);
    return false;
  }
  if (check.ColumnText(0) != "ok") {
    error = "integrity check: " + OneLine(check.ColumnText(0), 300);
    return false;
  }
  check.Finalize();
  SqliteStatement select;
  rc = select.Prepare(db, kSelectAll);
  if (rc == SQLITE_OK)
    while ((rc = select.Step()) == SQLITE_ROW)
      if (std::optional<PrefValue> value = DecodeRow(select))
        values.insert_or_assign(std::string(select.ColumnText(0)), std::move(*value));
  if (rc == SQLITE_DONE) return true;
  error = sqlite3_errmsg(db);
  values.clear();
  return false;
}

bool ReadRowsWith(const std::string& name, int flags, PrefMap& values, std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  bool ok = rc == SQLITE_OK;
  if (!ok) error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (ok) {
    // Another program holding a lock may let go within a moment.
    sqlite3_busy_timeout(db, 100);
    ok = ReadRowsFrom(db, values, error);
  }
  sqlite3_close_v2(db);
  return ok;
}

// The file as a URI that opens only the main file, unlocked and never written.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (const char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

bool PrefDatabase::ReadOnly(const fs::path& file, PrefMap& values, std::string& error) {
  values.clear();
  std::error_code ec;
  if (!fs::exists(file, ec)) return !ec;
  if (ReadRowsWith(file.string(), SQLITE_OPEN_READONLY, values, error)) return true;
  // A folder without write access cannot hold the log's index, and a program holding an
  // exclusive lock keeps ordinary readers out: the main file is read directly instead.
  std::string direct;
  if (ReadRowsWith(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, values, direct)) return true;
  error += "; reading the file directly: " + direct;
  return false;
}

PrefDatabase::Outcome PrefDatabase::TryOpen(const fs::path& file, PrefMap& values) {
  Close();
  file_ = file;
  std::error_code ec;
  fileIsNew_ = !fs::exists(file, ec);
  const int rc = sqlite3_open_v2(file.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Outcome outcome = rc == SQLITE_OK ? Outcome::Ok : Fail(rc);
  if (outcome == Outcome::Ok) {
    sqlite3_extended_result_codes(db_, 1);
    outcome = CheckIntegrity();
  }
  // The table is checked before the journal mode changes, so a file found unusable is moved
  // aside exactly as it was.
  if (outcome == Outcome::Ok) outcome = CreateTable();
  if (outcome == Outcome::Ok) outcome = PrepareStatements();
  if (outcome == Outcome::Ok) outcome = LoadRows(values);
  if (outcome == Outcome::Ok) outcome = Configure();
  if (outcome != Outcome::Ok) Close();
  return outcome;
}

PrefDatabase::Outcome PrefDatabase::CheckIntegrity() {
  SqliteStatement check;
  int rc = check.Prepare(db_, "PRAGMA integrity_check");
  if (rc == SQLITE_OK) rc = check.Step();
  if (rc != SQLITE_ROW) return Fail(rc);
  const std::string_view verdict = check.ColumnText(0);
  if (verdict == "ok") return Outcome::Ok;
  // SQLite lists one problem per line; the message keeps them on one.
  lastError_ = "integrity check: " + OneLine(verdict, 300);
  return Outcome::Damaged;
}

PrefDatabase::Outcome PrefDatabase::Configure() {
  SqliteStatement journal;
  int rc = journal.Prepare(db_, "PRAGMA journal_mode = WAL");
  if (rc == SQLITE_OK) rc = journal.Step();
  if (rc != SQLITE_ROW) return Fail(rc);
  walMode_ = journal.ColumnText(0) == "wal";
  if (!walMode_)
    Debug::LogWarning("prefs: " + file_.string() + " cannot use a write-ahead log (journal mode " +
                      std::string(journal.ColumnText(0)) + "); every write is synced at once instead");
  journal.Finalize();
  rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  // Our statements only ever bind kinds 0..2. Left on, SQLite checks "kind IN (0, 1, 2)" by
  // building two temporary tables on every write, which costs more than the write itself.
  // The check at open (integrity_check, run before this) still covers what others wrote.
  rc = sqlite3_exec(db_, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  if (walMode_) {
    // Replaces SQLite's own auto-checkpoint hook; OnCommit does that job.
    sqlite3_wal_hook(db_, &PrefDatabase::OnCommit, this);
    // A log left by a killed process is copied in now, so this session starts from a short
    // log that is on disk.
    if (!Checkpoint()) {
      unsynced_ = true;
      Debug::LogWarning("prefs: " + file_.string() + ": " + lastError_);
    }
  }
  return Outcome::Ok;
}

PrefDatabase::Outcome PrefDatabase::CreateTable() {
  // Takes effect only on a file without pages yet; an existing file keeps its page size.
  int rc = sqlite3_exec(db_, kPageSize, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, std::string(kCreateTable).c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Outcome::Ok : Fail(rc);
}

PrefDatabase::Outcome PrefDatabase::PrepareStatements() {
  SqliteStatement* statements[] = {&upsert_, &erase_, &eraseAll_, &begin_, &commit_, &rollback_};
  const std::string_view sql[] = {kUpsert, kErase, kEraseAll, "BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
  for (std::size_t i = 0; i < std::size(statements); ++i) {
    const int rc = statements[i]->Prepare(db_, sql[i]);
    if (rc == SQLITE_ERROR) {
      // Our own statements only fail to compile when the table is not the one we create.
      lastError_ = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
      return Outcome::Damaged;
    }
    if (rc != SQLITE_OK) return Fail(rc);
  }
  return Outcome::Ok;
}

PrefDatabase::Outcome PrefDatabase::LoadRows(PrefMap& values) {
  values.clear();
  SqliteStatement select;
  int rc = select.Prepare(db_, kSelectAll);
  if (rc == SQLITE_ERROR) {
    lastError_ = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
    return Outcome::Damaged;
  }
  if (rc != SQLITE_OK) return Fail(rc);
  int skipped = 0;
  while ((rc = select.Step()) == SQLITE_ROW) {
    if (std::optional<PrefValue> value = DecodeRow(select))
      values.insert_or_assign(std::string(select.ColumnText(0)), std::move(*value));
    else
      ++skipped;
  }
  if (rc != SQLITE_DONE) return Fail(rc);
  if (skipped > 0)
    Debug::LogWarning("prefs: ignored " + std::to_string(skipped) + " unreadable entries in " + file_.string());
  return Outcome::Ok;
}

PrefDatabase::Outcome PrefDatabase::Fail(int rc) {
  lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  return IsDamageCode(rc) ? Outcome::Damaged : Outcome::Failed;
}

void PrefDatabase::Close() {
  for (SqliteStatement* statement : {&upsert_, &erase_, &eraseAll_, &begin_, &commit_, &rollback_})
    statement->Finalize();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefDatabase::Finish(int rc) {
  if (rc == SQLITE_DONE) return true;
  lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : "the database is not open";
  return false;
}

void PrefDatabase::BindRow(std::string_view key, const PrefValue& value) {
  upsert_.BindText(1, key);
  if (const int* i = std::get_if<int>(&value)) {
    upsert_.BindInt(2, kKindInt);
    upsert_.BindInt(3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    upsert_.BindInt(2, kKindFloat);
    if (!std::isnan(*f)) upsert_.BindDouble(3, *f);  // an unbound value is NULL: read back as NaN
  } else {
    upsert_.BindInt(2, kKindString);
    upsert_.BindText(3, std::get<std::string>(value));
  }
}

bool PrefDatabase::Write(std::string_view key, const PrefValue& value) {
  if (db_ == nullptr) return Finish(SQLITE_MISUSE);
  int rc = SQLITE_OK;
  for (int attempt = 0;; ++attempt) {
    BindRow(key, value);  // a run clears the bindings
    rc = Step(upsert_, "write");
    if (!RoomMade(rc, attempt)) break;
  }
  return Done(rc);
}

bool PrefDatabase::Erase(std::string_view key) {
  if (db_ == nullptr) return Finish(SQLITE_MISUSE);
  int rc = SQLITE_OK;
  for (int attempt = 0;; ++attempt) {
    erase_.BindText(1, key);
    rc = Step(erase_, "erase");
    if (!RoomMade(rc, attempt)) break;
  }
  return Done(rc);
}

bool PrefDatabase::EraseAll() {
  if (db_ == nullptr) return Finish(SQLITE_MISUSE);
  int rc = SQLITE_OK;
  for (int attempt = 0;; ++attempt) {
    rc = Step(eraseAll_, "erase");
    if (!RoomMade(rc, attempt)) break;
  }
  return Done(rc);
}

bool PrefDatabase::Begin() { return db_ != nullptr ? Finish(begin_.Run()) : Finish(SQLITE_MISUSE); }

void PrefDatabase::Rollback() {
  if (db_ != nullptr && !sqlite3_get_autocommit(db_)) rollback_.Run();
}

bool PrefDatabase::Commit() { return db_ != nullptr ? Done(Step(commit_, "commit")) : Finish(SQLITE_MISUSE); }

void PrefDatabase::SetFaultHook(FaultHook hook) { faultHook = hook; }

int PrefDatabase::Step(SqliteStatement& statement, const char* point) {
  if (faultHook != nullptr) faultHook(point);
  return statement.Run();
}

// Out of space outside a transaction: the first failure checkpoints the log so the retry can
// start it over in the room it has. Inside a transaction SQLite has rolled back already; the
// caller starts the whole transaction again (see MakeRoom).
bool PrefDatabase::RoomMade(int rc, int attempt) {
  return (rc & 0xff) == SQLITE_FULL && attempt == 0 && sqlite3_get_autocommit(db_) && walMode_ && Checkpoint();
}

bool PrefDatabase::Done(int rc) {
  outOfSpace_ = false;
  if (rc == SQLITE_DONE) return true;
  outOfSpace_ = (rc & 0xff) == SQLITE_FULL;
  lastError_ = outOfSpace_ ? "the disk is full" : sqlite3_errmsg(db_);
  return false;
}

bool PrefDatabase::MakeRoom() { return db_ != nullptr && walMode_ && Checkpoint(); }

bool PrefDatabase::Flush() {
  if (db_ == nullptr) return Finish(SQLITE_MISUSE);
  if (!walMode_ || !unsynced_) return true;  // without a log every commit is synced already
  return logFrames_ >= kCheckpointFrames ? Checkpoint() : SyncLog();
}

bool PrefDatabase::Checkpoint() {
  if (faultHook != nullptr) faultHook("checkpoint");
  int logFrames = 0;
  int copiedFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  if (rc != SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db_);
    return false;
  }
  if (logFrames != copiedFrames) {
    lastError_ = "checkpoint incomplete: another connection is reading the file";
    return false;
  }
  logFrames_ = 0;
  unsynced_ = false;
  SyncFolderOnce();
  return true;
}

// fsyncs the log file through SQLite's own handle of it.
bool PrefDatabase::SyncLog() {
  sqlite3_file* log = nullptr;
  int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
  if (rc != SQLITE_OK || log == nullptr || log->pMethods == nullptr) return Checkpoint();
  rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
  if (rc != SQLITE_OK) {
    lastError_ = std::string("syncing the log: ") + sqlite3_errstr(rc);
    return false;
  }
  unsynced_ = false;
  SyncFolderOnce();
  return true;
}

int PrefDatabase::OnCommit(void* self, sqlite3*, const char*, int logFrames) {
  auto* database = static_cast<PrefDatabase*>(self);
  database->logFrames_ = logFrames;
  database->unsynced_ = true;
  if (logFrames >= kAutoCheckpointFrames) database->Checkpoint();  // a failure leaves it for Flush
  return SQLITE_OK;
}

// A newly created file is only safe from power loss once its folder entry is on disk too.
void PrefDatabase::SyncFolderOnce() {
  if (!fileIsNew_) return;
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) == 0) fileIsNew_ = false;
  ::close(fd);
}

}  // namespace engine
