/*
 * Each helper opens its own connection, runs one piece of SQL and closes again, so it sees only
 * what other connections have committed. SQL errors are returned as text, except in the value
 * lookup, where they look like an absent key.
 */
#include "raw_store.h"

#include <sqlite3.h>

namespace mf::test {
namespace {

struct Connection {
  sqlite3* db = nullptr;
  explicit Connection(const std::string& file) {
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Waits up to five seconds for another connection's lock before giving up.
    sqlite3_busy_timeout(db, 5000);
  }
  ~Connection() { sqlite3_close_v2(db); }
};

}  // namespace

std::string integrityCheck(const std::string& file) {
  Connection c(file);
  sqlite3_stmt* stmt = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(c.db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  else
    out = sqlite3_errmsg(c.db);
  // Finalizing frees the column text, so it has been copied into `out` by now.
  sqlite3_finalize(stmt);
  return out;
}

std::optional<std::string> rawValue(const std::string& file, const std::string& key) {
  Connection c(file);
  sqlite3_stmt* stmt = nullptr;
  std::optional<std::string> out;
  if (sqlite3_prepare_v2(c.db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
    // Passing the length lets keys with a zero byte match whole.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  return out;
}

std::string rawExec(const std::string& file, const std::string& sql) {
  Connection c(file);
  char* err = nullptr;
  if (sqlite3_exec(c.db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return {};
  std::string out = err ? err : "error";
  sqlite3_free(err);
  return out;
}

}  // namespace mf::test
