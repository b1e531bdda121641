#pragma once
// The SQLite seam of the preference store: one file, one table `prefs(key TEXT PRIMARY KEY, value)`,
// in WAL mode with synchronous=FULL, so that a statement that returned has reached the disk.
// Keys and values reach SQL only as bound parameters. Every call returns an empty string on
// success and SQLite's reason otherwise.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mf::detail {

struct StoreFileRow {
  enum class Kind { Integer, Real, Other } kind = Kind::Other;
  std::string key;
  long long integer = 0;
  double real = 0.0;
};

class StoreFile {
public:
  enum class Failure {
    None,
    Corrupt,   // not a database, fails its quick check, or has no usable prefs table
    Unusable,  // cannot be created, opened or written here (permissions, read-only, busy, I/O)
  };
  struct Opened {
    std::unique_ptr<StoreFile> file;  // null unless failure is None
    Failure failure = Failure::None;
    std::string reason;
    bool busy = false;  // another connection held a lock; trying again may succeed
  };
  using Row = StoreFileRow;

  // Opens or creates the store at `path` and checks it. Never changes a file it cannot use.
  static Opened open(const std::string& path);
  // Reads every row of a store that cannot be opened for writing, changing nothing.
  static std::string readOnly(const std::string& path, std::vector<Row>& rows);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  std::string readAll(std::vector<Row>& rows);
  std::string putInteger(std::string_view key, long long value);
  std::string putReal(std::string_view key, double value);
  std::string remove(std::string_view key);
  std::string deleteAll();
  std::string begin();  // takes the write lock at once, waiting through the busy timeout
  std::string commit();
  void rollback();
  // A consistent copy of the whole store; fails rather than replace an existing file.
  std::string copyTo(const std::string& path);

private:
  explicit StoreFile(sqlite3* db) : db_(db) {}
  static Opened openOnce(const std::string& path);
  int prepareUpsert();
  std::string exec(const char* sql);
  std::string put(std::string_view key, sqlite3_stmt* stmt);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace mf::detail
