/*
 * Owns one compiled SQLite statement and forwards each operation to the C API. Callers Prepare
 * once, then bind, Step or Run, and Reset before binding again. Prepare and the destructor both go
 * through Finalize, so an object holds at most one statement.
 */
#include "platform/storage/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::~SqliteStatement() { Finalize(); }

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  Finalize();
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                            &stmt_, nullptr);
}

void SqliteStatement::Finalize() {
  // SQLite accepts null here, so this also works before the first Prepare; clearing the pointer
  // makes repeated calls harmless.
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would store as NULL instead of "".
  const char* data = text.data() != nullptr ? text.data() : "";
  sqlite3_bind_text(stmt_, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void SqliteStatement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

int SqliteStatement::Step() { return sqlite3_step(stmt_); }

int SqliteStatement::Run() {
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt_);
  // Resets after a failure too, so the statement no longer refers to the caller's bound text; rc
  // keeps the step's result.
  Reset();
  return rc;
}

void SqliteStatement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (text == nullptr) return {};
  // The length is asked for after the text because fetching the text may convert the value.
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

}  // namespace engine
