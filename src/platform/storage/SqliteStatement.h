#pragma once
// A prepared SQLite statement that is kept and reused: prepare once, then bind, step and
// reset as often as needed. Values always go in as bound parameters.
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Compiles `sql` for `db`, replacing any statement held before. Returns the SQLite result code.
  int Prepare(sqlite3* db, std::string_view sql);
  // Frees the compiled statement; required before the database is closed.
  void Finalize();
  bool IsPrepared() const { return stmt_ != nullptr; }

  // Bind parameter `index` (1-based). Text is not copied: it must stay alive until Reset.
  void BindText(int index, std::string_view text);
  void BindInt(int index, std::int64_t value);
  void BindDouble(int index, double value);

  // Runs one step. Returns SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Runs the statement to completion and resets it. Returns SQLITE_DONE on success.
  int Run();
  // Makes the statement ready to run again and drops its bindings.
  void Reset();

  // Column access for the current row (0-based).
  int ColumnType(int column) const;
  std::int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string_view ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
