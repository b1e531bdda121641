#include "engine/prefs/detail/store_file.h"

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <chrono>
#include <thread>

namespace mf::detail {
namespace {

// In a browser page the file lives in memory until it is copied to the browser's own storage;
// every write the store acknowledges is copied at once (the page's persist.js does the copy):
// a COMMIT, or a statement outside a transaction, which commits by itself.
std::string durable(sqlite3* db, std::string why) {
#ifdef __EMSCRIPTEN__
  if (why.empty() && sqlite3_get_autocommit(db)) EM_ASM({ if (Module.mechformFlush) Module.mechformFlush(); });
#else
  (void)db;
#endif
  return why;
}

// Another instance may hold the write lock while it commits; wait for it rather than fail.
constexpr int kBusyTimeoutMs = 5000;

StoreFile::Failure classify(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? StoreFile::Failure::Corrupt
                                                               : StoreFile::Failure::Unusable;
}

std::string reason(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text.empty() ? std::string(sqlite3_errstr(rc)) : text;
}

// Runs a statement that returns one text row, such as a pragma.
int pragmaText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

StoreFile::Opened StoreFile::open(const std::string& path) {
  // Two instances that start together can each hold a lock the other needs while the store is
  // created or switched to WAL; SQLite then answers "busy" at once rather than wait, so wait here.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    Opened opened = openOnce(path);
    if (!opened.busy || std::chrono::steady_clock::now() > deadline) return opened;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

StoreFile::Opened StoreFile::openOnce(const std::string& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<StoreFile> file(new StoreFile(raw));  // closes `raw` on every early return
  auto fail = [&](Failure f, std::string why) {
    return Opened{nullptr, f, std::move(why), (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED};
  };
  if (rc != SQLITE_OK) return fail(Failure::Unusable, reason(raw, rc));
  if (sqlite3_db_readonly(raw, "main") == 1) return fail(Failure::Unusable, "the file is read-only");
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_extended_result_codes(raw, 1);

  // Everything that can find the file unusable reads only, so a file we reject is left as it was.
  std::string check;
  if ((rc = pragmaText(raw, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(classify(rc), reason(raw, rc));
  if (check != "ok") return fail(Failure::Corrupt, "quick check: " + check);
  std::string hasTable;
  rc = pragmaText(raw, "SELECT 'yes' FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", hasTable);
  if (rc != SQLITE_OK) return fail(classify(rc), reason(raw, rc));
  if (hasTable == "yes" && (rc = file->prepareUpsert()) != SQLITE_OK)
    return fail(Failure::Corrupt, "its prefs table is not one of key and value: " + reason(raw, rc));

  std::string mode;
  if ((rc = pragmaText(raw, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(classify(rc), reason(raw, rc));
  if (mode != "wal") return fail(Failure::Unusable, "cannot keep a write-ahead log beside it (journal mode " + mode + ")");
  if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(classify(rc), reason(raw, rc));
  if (hasTable != "yes") {
    rc = sqlite3_exec(raw, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = file->prepareUpsert();
    if (rc != SQLITE_OK) return fail(classify(rc), reason(raw, rc));
  }
  return Opened{std::move(file), Failure::None, {}};
}

std::string StoreFile::readOnly(const std::string& path, std::vector<Row>& rows) {
  std::string why;
  // A plain read-only open reads the write-ahead log too; where even that needs a write (no
  // shared-memory index beside the file, in a directory that takes no new file), the file is read
  // as it stands, which after a clean exit is all of it.
  for (const std::string& name : {path, "file:" + path + "?immutable=1"}) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    StoreFile file(raw);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(raw, kBusyTimeoutMs);
      rows.clear();
      why = file.readAll(rows);
      if (why.empty()) return {};
    } else {
      why = reason(raw, rc);
    }
  }
  return why;
}

int StoreFile::prepareUpsert() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  return sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
}

StoreFile::~StoreFile() {
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

std::string StoreFile::exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? std::string() : reason(db_, rc);
}

std::string StoreFile::readAll(std::vector<Row>& rows) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Row row;
    const void* key = sqlite3_column_blob(stmt, 0);
    row.key.assign(key ? static_cast<const char*>(key) : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    switch (sqlite3_column_type(stmt, 1)) {
      case SQLITE_INTEGER:
        row.kind = Row::Kind::Integer;
        row.integer = sqlite3_column_int64(stmt, 1);
        break;
      case SQLITE_FLOAT:
        row.kind = Row::Kind::Real;
        row.real = sqlite3_column_double(stmt, 1);
        break;
      default:
        row.kind = Row::Kind::Other;
    }
    rows.push_back(std::move(row));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? std::string() : reason(db_, rc);
}

std::string StoreFile::put(std::string_view key, sqlite3_stmt* stmt) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return durable(db_, rc == SQLITE_DONE ? std::string() : reason(db_, rc));
}

std::string StoreFile::putInteger(std::string_view key, long long value) {
  sqlite3_bind_int64(upsert_, 2, value);
  return put(key, upsert_);
}

std::string StoreFile::putReal(std::string_view key, double value) {
  sqlite3_bind_double(upsert_, 2, value);
  return put(key, upsert_);
}

std::string StoreFile::remove(std::string_view key) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  return durable(db_, rc == SQLITE_DONE ? std::string() : reason(db_, rc));
}

std::string StoreFile::deleteAll() { return durable(db_, exec("DELETE FROM prefs")); }
std::string StoreFile::begin() { return exec("BEGIN IMMEDIATE"); }
std::string StoreFile::commit() { return durable(db_, exec("COMMIT")); }

void StoreFile::rollback() {
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::string StoreFile::copyTo(const std::string& path) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
  }
  sqlite3_finalize(stmt);
  return durable(db_, rc == SQLITE_DONE ? std::string() : reason(db_, rc));
}

}  // namespace mf::detail
