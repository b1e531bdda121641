#include "engine/prefs/prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/frame_notes.h"
#include "engine/core/log.h"
#include "engine/platform/user_dirs.h"
#include "engine/prefs/detail/store_file.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using detail::StoreFile;

Prefs* gCurrent = nullptr;
Prefs::KeyRules gRules = nullptr;

const char* typeName(Prefs::Type t) { return t == Prefs::Type::Int ? "an integer" : "a float"; }

// The shortest text that reads back as the same number.
template <typename T>
std::string numberText(T v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string keyText(std::string_view key) {
  std::string out;
  out.reserve(key.size() + 2);
  out.append(1, '"').append(key).append(1, '"');
  return out;
}

// "<dir>/prefs-<tag>-20260102-030405.sqlite3", with "-2", "-3"... when that name is taken: a file
// moved aside or backed up is never overwritten.
std::string freshName(const fs::path& store, const char* tag) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = (store.parent_path() / (store.stem().string() + "-" + tag + "-" + stamp)).string();
  std::error_code ec;
  std::string name = base + ".sqlite3";
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
    name = base + "-" + std::to_string(n) + ".sqlite3";
  return name;
}

// Moves the store and its write-ahead log out of the way, keeping both for inspection.
std::string moveAside(const std::string& path, std::string& aside) {
  aside = freshName(path, "corrupt");
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return ec.message();
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
  fs::remove(path + "-shm", ec);  // only an index of the log; SQLite rebuilds it
  return {};
}

}  // namespace

Prefs::Prefs() = default;

Prefs::Prefs(const std::string& dir) { openIn(dir); }

Prefs::~Prefs() {
  if (gCurrent == this) gCurrent = nullptr;
}

void Prefs::openIn(const std::string& dir) {
  const std::string path = (fs::path(dir) / kFileName).string();
  auto inMemory = [&](const std::string& why) {
    log::notice("prefs: cannot keep the store at " + path + " (" + why +
                "); running with an in-memory store, so progress will not be kept");
  };
  if (std::string why = platform::ensureDirectory(dir); !why.empty()) return inMemory(why);

  StoreFile::Opened opened = StoreFile::open(path);
  if (opened.failure == StoreFile::Failure::Corrupt) {
    std::string aside;
    if (std::string why = moveAside(path, aside); !why.empty())
      return inMemory("it is not a readable store (" + opened.reason + ") and could not be moved aside: " + why);
    log::notice("prefs: " + path + " is not a readable store (" + opened.reason + "); moved it to " + aside +
                " and started a fresh store");
    opened = StoreFile::open(path);
  }
  if (!opened.file) {
    // A store the game may not write (a read-only file or directory) is still the player's
    // progress: it is read and played with, and only what changes now is not kept.
    std::vector<StoreFile::Row> rows;
    std::error_code ec;
    if (fs::exists(path, ec) && StoreFile::readOnly(path, rows).empty()) {
      log::notice("prefs: cannot keep the store at " + path + " (" + opened.reason +
                  "); playing with the progress it holds, but nothing new will be kept");
      keep(rows, true, path);
      readOnly_ = opened.reason;
      return;
    }
    return inMemory(opened.reason);
  }
  db_ = std::move(opened.file);
  path_ = path;
  load();
}

void Prefs::load() {
  if (std::string why = read(true); !why.empty()) {
    log::notice("prefs: cannot read " + path_ + " (" + why + "); running with an in-memory store, so progress will not be kept");
    db_.reset();
    path_.clear();
    values_.clear();
  }
}

namespace {

std::string describe(const StoreFile::Row& row) {
  switch (row.kind) {
    case StoreFile::Row::Kind::Integer: return "the integer " + std::to_string(row.integer);
    case StoreFile::Row::Kind::Real: return "the float " + numberText(row.real);
    default: return "something that is neither an integer nor a float";
  }
}

}  // namespace

// Reads every row into the copy. With `repair`, a row that contradicts its key's rule is mended
// (in the copy, and in the file when it can be written) with one log line per key; without, the
// same mending happens quietly in the copy only (a transaction re-reading what it already knew).
std::string Prefs::read(bool repair) {
  std::vector<StoreFile::Row> rows;
  if (std::string why = db_->readAll(rows); !why.empty()) return why;
  keep(rows, repair, path_);
  return {};
}

void Prefs::keep(const std::vector<StoreFile::Row>& rows, bool repair, const std::string& where) {
  values_.clear();
  struct Mend {
    std::string key;
    std::optional<Value> value;  // nothing: removed
  };
  std::vector<Mend> mends;
  for (const StoreFile::Row& row : rows) {
    using Kind = StoreFile::Row::Kind;
    std::optional<Value> v;
    if (row.kind == Kind::Integer && row.integer >= std::numeric_limits<int>::min() &&
        row.integer <= std::numeric_limits<int>::max())
      v = Value{Type::Int, static_cast<int>(row.integer), 0.0f};
    else if (row.kind == Kind::Real && std::isfinite(row.real) && std::fabs(row.real) <= std::numeric_limits<float>::max())
      v = Value{Type::Float, 0, static_cast<float>(row.real)};
    const KeyRule* rule = ruleOf(row.key);
    if (!rule) {
      if (v)
        values_[row.key] = *v;
      else if (repair)  // left in the file untouched; the next write of the key replaces it
        log::warning("prefs: ignoring " + keyText(row.key) + " in " + where + ": it holds neither a 32-bit integer nor a float");
      continue;
    }
    std::optional<Value> mended = v;
    if (v && v->type != rule->type) {
      mended.reset();
      if (rule->type == Type::Float && static_cast<long long>(static_cast<float>(v->i)) == v->i)
        mended = Value{Type::Float, 0, static_cast<float>(v->i)};
      else if (rule->type == Type::Int && v->type == Type::Float && std::trunc(v->f) == v->f &&
               v->f >= -2147483648.0f && v->f < 2147483648.0f)
        mended = Value{Type::Int, static_cast<int>(v->f), 0.0f};
    }
    if (mended && mended->type == Type::Float) mended->f = std::clamp(mended->f, rule->low, rule->high);
    const bool same = v && mended && v->type == mended->type && v->i == mended->i && v->f == mended->f;
    if (mended) values_[row.key] = *mended;
    if (same) continue;
    if (repair) {
      const char* kind = rule->type == Type::Int ? "an integer" : "a float";
      log::warning("prefs: " + keyText(row.key) + " in " + where + " held " + describe(row) + ", but it is " + kind + " key" +
                (mended ? "; it is now " + (mended->type == Type::Int ? std::to_string(mended->i)
                                                                     : numberText(mended->f))
                        : "; removed it, so it reads as its default"));
      mends.push_back({row.key, mended});
    }
  }
  if (!mends.empty() && db_) {
    // Best effort: a store that cannot take the repairs is mended again on the next start.
    std::string why = db_->begin();
    for (const Mend& m : mends)
      if (why.empty()) why = m.value ? put(m.key, *m.value) : db_->remove(m.key);
    if (why.empty()) why = db_->commit();
    if (!why.empty()) {
      db_->rollback();
      log::warning("prefs: could not save the repairs to " + where + ": " + why);
    }
  }
}

void Prefs::declareKeys(KeyRules rules) { gRules = rules; }

const Prefs::KeyRule* Prefs::ruleOf(std::string_view key) { return gRules ? gRules(key) : nullptr; }

const Prefs::Value* Prefs::find(std::string_view key, Type wanted) const {
  auto it = values_.find(key);
  if (it == values_.end()) return nullptr;
  if (it->second.type != wanted) {
    if (warned_.insert(std::string(key)).second)
      log::warning("prefs: " + keyText(key) + " holds " + typeName(it->second.type) + " but was read as " + typeName(wanted) +
                "; reading the default");
    return nullptr;
  }
  return &it->second;
}

int Prefs::getInt(std::string_view key, int def) const {
  const Value* v = find(key, Type::Int);
  return v ? v->i : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
  const Value* v = find(key, Type::Float);
  return v ? v->f : def;
}

bool Prefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<Prefs::Type> Prefs::typeOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second.type;
}

bool Prefs::setInt(std::string_view key, int value) { return write(key, Value{Type::Int, value, 0.0f}); }

bool Prefs::setFloat(std::string_view key, float value) {
  // SQLite would store NaN as NULL, which reads back as no value at all.
  if (std::isnan(value)) {
    log::warning("prefs: refused to write NaN to " + keyText(key));
    return false;
  }
  return write(key, Value{Type::Float, 0, value});
}

int Prefs::addInt(std::string_view key, int delta) {
  if (!accepts(key, Value{Type::Int, 0, 0.0f})) return 0;
  // A transaction, so the sum starts from what the file holds now.
  transaction([&] {
    long long sum = static_cast<long long>(getInt(key)) + delta;
    setInt(key, static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
  });
  return getInt(key);
}

bool Prefs::accepts(std::string_view key, const Value& value) const {
  const KeyRule* rule = ruleOf(key);
  std::optional<Type> held = rule ? std::optional<Type>(rule->type) : typeOf(key);
  if (held && *held != value.type) {
    log::warning("prefs: refused to write " + std::string(typeName(value.type)) + " to " + keyText(key) +
                 (rule ? ", which is " + std::string(typeName(*held)) + " key" : ", which holds " + std::string(typeName(*held))));
    return false;
  }
  if (rule && value.type == Type::Float && !(value.f >= rule->low && value.f <= rule->high)) {
    log::warning("prefs: refused to write " + numberText(value.f) + " to " + keyText(key) + ", which is kept in " +
              numberText(rule->low) + " to " + numberText(rule->high));
    return false;
  }
  return true;
}

bool Prefs::write(std::string_view key, Value value) {
  if (!accepts(key, value)) return false;
  auto assign = [&] {
    if (auto it = values_.find(key); it != values_.end())
      it->second = value;
    else
      values_.emplace(std::string(key), value);
  };
  if (!readOnly_.empty()) {
    // The file holds the player's progress and cannot take a change: showing one would fake it.
    if (txDepth_ > 0) return failTransaction(readOnly_), false;
    unsaved(keyText(key), readOnly_);
    return false;
  }
  if (txDepth_ > 0) {
    // The copy changes at once, so the rest of the transaction reads it; it is put back if the
    // transaction is not saved.
    remember(key);
    assign();
    if (db_ && txFailure_.empty())
      if (std::string why = put(key, value); !why.empty()) failTransaction(why);
    return txFailure_.empty();
  }
  // A write reaches the disk before it returns: on a busy disk that wait shows in the frame log.
  frame_notes::Timed saved("preference saved");
  if (db_)
    if (std::string why = put(key, value); !why.empty()) {
      unsaved(keyText(key), why);
      return false;
    }
  lastFailure_.clear();
  assign();
  return true;
}

std::string Prefs::put(std::string_view key, const Value& value) {
  return value.type == Type::Int ? db_->putInteger(key, value.i) : db_->putReal(key, value.f);
}

void Prefs::failTransaction(const std::string& why) {
  if (txFailure_.empty()) txFailure_ = why.empty() ? "unknown error" : why;
}

void Prefs::unsaved(const std::string& what, const std::string& why) {
  lastFailure_ = why;
  log::warning("prefs: could not save " + what + (path_.empty() ? std::string() : " to " + path_) + ": " + why);
  log::notice("Progress could not be saved: " + why);
}

void Prefs::remember(std::string_view key) {
  for (const auto& [k, old] : txUndo_)
    if (k == key) return;
  auto it = values_.find(key);
  txUndo_.emplace_back(std::string(key), it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
}

void Prefs::undo() {
  for (auto it = txUndo_.rbegin(); it != txUndo_.rend(); ++it) {
    if (it->second)
      values_[it->first] = *it->second;
    else
      values_.erase(it->first);
  }
  txUndo_.clear();
}

bool Prefs::transaction(const std::function<void()>& writes) {
  if (txDepth_ > 0) {
    writes();
    return txFailure_.empty();
  }
  txFailure_.clear();
  txUndo_.clear();
  frame_notes::Timed saved("preferences saved together");
  if (db_) {
    if (std::string why = db_->begin(); !why.empty())
      failTransaction(why);
    else if (std::string why = read(false); !why.empty())
      failTransaction(why);
  }
  ++txDepth_;
  try {
    writes();
  } catch (...) {
    --txDepth_;
    if (db_) db_->rollback();
    undo();
    throw;
  }
  --txDepth_;
  if (db_ && txFailure_.empty())
    if (std::string why = db_->commit(); !why.empty()) failTransaction(why);
  if (txFailure_.empty()) {
    txUndo_.clear();
    lastFailure_.clear();
    return true;
  }
  if (db_) db_->rollback();
  undo();
  unsaved("several values", txFailure_);
  return false;
}

std::vector<Prefs::Entry> Prefs::entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, v] : values_) out.push_back(Entry{key, v.type, v.i, v.f});
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

std::string Prefs::backup() {
  if (!db_) {
    log::warning("prefs: an in-memory store has no file to back up");
    return {};
  }
  std::string name = freshName(path_, "backup");
  if (std::string why = db_->copyTo(name); !why.empty()) {
    log::warning("prefs: could not back up " + path_ + " to " + name + ": " + why);
    return {};
  }
  return name;
}

bool Prefs::clear() {
  if (db_)
    if (std::string why = db_->deleteAll(); !why.empty()) {
      log::warning("prefs: could not clear " + path_ + ": " + why);
      return false;
    }
  values_.clear();
  warned_.clear();
  return true;
}

void Prefs::install(Prefs& store) { gCurrent = &store; }

void Prefs::uninstall() { gCurrent = nullptr; }

bool Prefs::isInstalled() { return gCurrent != nullptr; }

Prefs& Prefs::current() {
  if (!gCurrent) {
    // A broken setup, not bad input: every run and every test that plays the game installs a store.
    std::fputs("mechform: no preference store installed (Prefs::install)\n", stderr);
    std::abort();
  }
  return *gCurrent;
}

}  // namespace mf
