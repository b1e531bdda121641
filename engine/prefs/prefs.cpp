#include "engine/prefs/prefs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/user_dirs.h"
#include "engine/prefs/detail/store_file.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using detail::StoreFile;

Prefs* gCurrent = nullptr;

const char* typeName(Prefs::Type t) { return t == Prefs::Type::Int ? "an integer" : "a float"; }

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
  if (!opened.file) return inMemory(opened.reason);
  db_ = std::move(opened.file);
  path_ = path;
  load();
}

void Prefs::load() {
  std::vector<StoreFile::Row> rows;
  if (std::string why = db_->readAll(rows); !why.empty()) {
    log::notice("prefs: cannot read " + path_ + " (" + why + "); running with an in-memory store, so progress will not be kept");
    db_.reset();
    path_.clear();
    return;
  }
  for (StoreFile::Row& row : rows) {
    using Kind = StoreFile::Row::Kind;
    if (row.kind == Kind::Integer && row.integer >= std::numeric_limits<int>::min() &&
        row.integer <= std::numeric_limits<int>::max()) {
      values_[row.key] = Value{Type::Int, static_cast<int>(row.integer), 0.0f};
    } else if (row.kind == Kind::Real) {
      values_[row.key] = Value{Type::Float, 0, static_cast<float>(row.real)};
    } else {
      // Left in the file untouched; the next write of the key replaces it.
      log::warning("prefs: ignoring " + keyText(row.key) + " in " + path_ + ": it holds neither a 32-bit integer nor a float");
    }
  }
}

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
  if (auto t = typeOf(key); t && *t != Type::Int) {
    log::warning("prefs: refused to add to " + keyText(key) + ", which holds " + typeName(*t));
    return 0;
  }
  long long sum = static_cast<long long>(getInt(key)) + delta;
  int value = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  write(key, Value{Type::Int, value, 0.0f});
  return value;
}

bool Prefs::write(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.type != value.type) {
    log::warning("prefs: refused to write " + std::string(typeName(value.type)) + " to " + keyText(key) + ", which holds " +
              typeName(it->second.type));
    return false;
  }
  if (txDepth_ > 0) remember(key);
  if (it != values_.end())
    it->second = value;
  else
    values_.emplace(std::string(key), value);
  return save(key, value);
}

bool Prefs::save(std::string_view key, const Value& value) {
  if (!db_) return true;
  if (txDepth_ > 0 && txFailed_) return false;  // the transaction is lost already; commit nothing of it
  std::string why = value.type == Type::Int ? db_->putInteger(key, value.i) : db_->putReal(key, value.f);
  if (why.empty()) return true;
  log::warning("prefs: could not save " + keyText(key) + " to " + path_ + ": " + why);
  if (txDepth_ > 0) txFailed_ = true;
  return false;
}

void Prefs::remember(std::string_view key) {
  for (const auto& [k, old] : txUndo_)
    if (k == key) return;
  auto it = values_.find(key);
  txUndo_.emplace_back(std::string(key), it == values_.end() ? std::nullopt : std::optional<Value>(it->second));
}

bool Prefs::transaction(const std::function<void()>& writes) {
  if (txDepth_ > 0) {
    writes();
    return !txFailed_;
  }
  txFailed_ = false;
  txUndo_.clear();
  if (db_) {
    if (std::string why = db_->begin(); !why.empty()) {
      log::warning("prefs: could not start saving several values to " + path_ + ": " + why);
      txFailed_ = true;
    }
  }
  ++txDepth_;
  try {
    writes();
  } catch (...) {
    --txDepth_;
    if (db_) db_->rollback();
    for (auto it = txUndo_.rbegin(); it != txUndo_.rend(); ++it) {
      if (it->second)
        values_[it->first] = *it->second;
      else
        values_.erase(it->first);
    }
    txUndo_.clear();
    throw;
  }
  --txDepth_;
  txUndo_.clear();
  if (!db_) return true;
  if (!txFailed_) {
    if (std::string why = db_->commit(); !why.empty()) {
      log::warning("prefs: could not save several values to " + path_ + ": " + why);
      txFailed_ = true;
    }
  }
  if (txFailed_) db_->rollback();
  return !txFailed_;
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
  values_.clear();
  warned_.clear();
  if (!db_) return true;
  if (std::string why = db_->deleteAll(); !why.empty()) {
    log::warning("prefs: could not clear " + path_ + ": " + why);
    return false;
  }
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
