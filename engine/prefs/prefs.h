#pragma once
// The preference store: everything the game remembers between runs (missions, cash, purchases,
// volumes). Each key holds a 32-bit integer or a 32-bit float and keeps that type for life.
//
// Reads come from an in-memory copy; every write is committed to the file before the call returns,
// so a crash, a kill or a power cut loses nothing that was acknowledged. The copy only ever holds
// what the file holds: a write that could not be saved leaves it as it was, returns false and
// posts "Progress could not be saved: ..." as a notice, which the screen shows.
// The game reaches the store through `Prefs::current()`, which the app installs; tests make their
// own stores in temporary directories.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mf {

namespace detail {
class StoreFile;
struct StoreFileRow;
}

class Prefs {
public:
  enum class Type { Int, Float };
  struct Entry {
    std::string key;
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0.0f;
  };

  static constexpr const char* kFileName = "prefs.sqlite3";

  // What the game knows of one of its keys: the type it always has, and for a float the range the
  // game keeps it in. A stored value of the other type is converted on load where that is exact
  // and removed otherwise (it then reads as the caller's default); a float outside its range is
  // brought into it. Writes that contradict the rule are refused.
  struct KeyRule {
    Type type = Type::Int;
    float low = -std::numeric_limits<float>::infinity();
    float high = std::numeric_limits<float>::infinity();
  };
  // The rule of a key, or null for a key the game does not know (its first write fixes its type).
  using KeyRules = const KeyRule* (*)(std::string_view key);
  // The process's rules, used by every store opened after this call. The game declares its keys
  // once, at start-up.
  static void declareKeys(KeyRules rules);
  static const KeyRule* ruleOf(std::string_view key);

  // A store that lives only as long as this object.
  Prefs();
  // The store in `dir`/prefs.sqlite3, creating both when missing. It always gives a working store:
  // a file that is not a sound store is moved aside under a timestamped name and a fresh one is
  // started; a directory that cannot be written gives an in-memory store. Either case is reported
  // on stderr and in the log.
  explicit Prefs(const std::string& dir);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The game's six operations. Reading a key as the other type is a programming error: it logs
  // one line (once per key) and reads as absent. Writing a key as the other type logs and is
  // refused. A write returns false when it was refused or could not be saved, and then changes
  // nothing.
  int getInt(std::string_view key) const { return getInt(key, 0); }
  int getInt(std::string_view key, int def) const;
  bool setInt(std::string_view key, int value);
  float getFloat(std::string_view key, float def) const;
  bool setFloat(std::string_view key, float value);
  bool hasKey(std::string_view key) const;

  // Counters such as cash: adds `delta` to the integer (absent reads as 0), saturating at the
  // 32-bit limits instead of wrapping, as one transaction. Returns the value it holds afterwards
  // (the old one when the change could not be saved).
  int addInt(std::string_view key, int delta);

  // Runs `writes` (calls of the setters above) as one transaction, so values that change together
  // (a purchase takes cash and marks the item owned) are saved together or not at all. It starts
  // from what the file holds now (another process may have written since), holding the write lock.
  // If it cannot start, a write in it fails, or it cannot be committed, the file and the copy are
  // as before and it returns false; if `writes` throws, both are rolled back and the exception goes
  // on. Nested calls join the outer transaction.
  bool transaction(const std::function<void()>& writes);

  std::optional<Type> typeOf(std::string_view key) const;
  // Every key, sorted.
  std::vector<Entry> entries() const;

  // False when the store is in memory only and progress will not be kept.
  bool persistent() const { return db_ != nullptr; }
  // Why the last write or transaction could not be saved; empty after one that was.
  const std::string& lastFailure() const { return lastFailure_; }
  // The store's file; empty when in memory.
  const std::string& path() const { return path_; }

  // Tools only (the game never clears the store). Writes a consistent copy of the store beside it
  // under a timestamped name and returns that name, or an empty string with a log line.
  std::string backup();
  // Removes every key. Returns false when that could not be saved.
  bool clear();

  // The process-wide store that the game's behaviours use. The app installs one at start;
  // a destroyed store uninstalls itself.
  static void install(Prefs& store);
  static void uninstall();
  static Prefs& current();
  static bool isInstalled();

private:
  struct Value {
    Type type = Type::Int;
    int i = 0;
    float f = 0.0f;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  const Value* find(std::string_view key, Type wanted) const;
  bool accepts(std::string_view key, const Value& value) const;
  bool write(std::string_view key, Value value);
  std::string put(std::string_view key, const Value& value);
  void remember(std::string_view key);
  void undo();
  void failTransaction(const std::string& why);
  void unsaved(const std::string& what, const std::string& why);
  void openIn(const std::string& dir);
  void load();
  std::string read(bool repair);
  void keep(const std::vector<detail::StoreFileRow>& rows, bool repair, const std::string& where);

  std::unique_ptr<detail::StoreFile> db_;
  std::string path_;
  Map values_;
  mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> warned_;

  std::string lastFailure_;
  std::string readOnly_;  // why the file the copy came from cannot be written; empty when it can

  // The open transaction: nesting depth, why it failed (empty while it has not), and the values it
  // changed as they were before, to restore the copy if it is rolled back.
  int txDepth_ = 0;
  std::string txFailure_;
  std::vector<std::pair<std::string, std::optional<Value>>> txUndo_;
};

}  // namespace mf
