// Files that are not a sound store, and directories the game cannot write to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "raw_store.h"
#include "temp_dir.h"

namespace mf::test {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::vector<fs::path> corruptCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("prefs-corrupt-") && e.path().extension() == ".sqlite3")
      out.push_back(e.path());
  return out;
}

// A real store with enough rows to span several pages, closed so that everything is in the main file.
std::string soundStoreBytes() {
  TempDir scratch;
  {
    log::Capture quiet;
    Prefs p(scratch.str());
    p.transaction([&] {
      for (int i = 0; i < 400; ++i) p.setInt("costgun" + std::to_string(i), i * 100);
    });
  }
  return readBytes(scratch.store());
}

struct DamageCase {
  const char* name;
  std::function<std::string()> bytes;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class CorruptStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(CorruptStore, IsMovedAsideReportedAndReplacedByAFreshStore) {
  TempDir dir;
  const std::string original = GetParam().bytes();
  writeBytes(dir.store(), original);

  log::Capture logs;
  {
    Prefs prefs(dir.str());
    ASSERT_TRUE(prefs.persistent());
    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_TRUE(prefs.setInt("Cash", 5));
  }
  auto copies = corruptCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(readBytes(copies[0]) == original) << "the damaged file is kept byte for byte";
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_TRUE(logs.contains(dir.store() + " is not a readable store"));
  EXPECT_TRUE(logs.contains("moved it to " + copies[0].string()));

  // The fresh store is sound: the next run opens it quietly and finds the new value.
  logs.clear();
  Prefs again(dir.str());
  EXPECT_EQ(again.getInt("Cash"), 5);
  EXPECT_TRUE(logs.lines().empty());
  EXPECT_EQ(corruptCopies(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, CorruptStore,
    ::testing::Values(
        DamageCase{"NotADatabase", [] { return std::string(3000, 'x') + "my saved game\n"; }},
        DamageCase{"TruncatedHeader", [] { return soundStoreBytes().substr(0, 60); }},
        DamageCase{"GarbledPages",
                   [] {
                     std::string b = soundStoreBytes();
                     for (std::size_t i = 4096; i < b.size(); ++i) b[i] = static_cast<char>(0xA5 ^ (i * 31));
                     return b;
                   }},
        DamageCase{"ForeignPrefsTable",
                   [] {
                     TempDir scratch;
                     rawExec(scratch.store(), "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00')");
                     return readBytes(scratch.store());
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CorruptStoreTwice, EachDamagedFileGetsItsOwnName) {
  TempDir dir;
  log::Capture logs;
  for (int i = 0; i < 2; ++i) {
    writeBytes(dir.store(), "not a database " + std::to_string(i) + std::string(2000, '!'));
    Prefs prefs(dir.str());
  }
  EXPECT_EQ(corruptCopies(dir.path()).size(), 2u);
}

// --- Directories the game cannot write to. Each case runs in a child process without root's
// --- power to ignore permissions, and must say on stderr that progress will not be kept.

void dropRoot() {
  if (geteuid() != 0) return;
  if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(10);
}

// In the child: the store falls back to memory, holding what the file held (`cash`, 0 where there
// is no file), works there, and exits 0 if all of that held.
// With a file, a change would not be kept and is refused, leaving what the file holds.
void openUnwritable(const std::string& dir, int cash = 0) {
  dropRoot();
  Prefs prefs(dir);
  const bool saved = prefs.setInt("Cash", 9);
  const bool savedTogether = prefs.transaction([&] { prefs.setInt("Gun", 1); });
  bool ok = !prefs.persistent() && prefs.path().empty() && saved == (cash == 0) && savedTogether == saved &&
            prefs.getInt("Cash") == (saved ? 9 : cash) && prefs.getInt("Gun") == (saved ? 1 : 0);
  std::_Exit(ok ? 0 : 1);
}

class UnwritableDir : public ::testing::Test {
protected:
  TempDir root;
  fs::path locked = root.path() / "locked";

  void SetUp() override {
    fs::create_directory(locked);
    // Others may pass through the root, so the child without root can reach `locked`.
    fs::permissions(root.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  }
  void lock() { fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec); }
};

TEST_F(UnwritableDir, ReadOnlyDirectoryGivesAnInMemoryStore) {
  lock();
  EXPECT_EXIT(openUnwritable(locked.string()), ::testing::ExitedWithCode(0),
              "cannot keep the store at .*locked/prefs.sqlite3.*progress will not be kept");
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST_F(UnwritableDir, MissingDirectoryThatCannotBeCreatedGivesAnInMemoryStore) {
  lock();
  EXPECT_EXIT(openUnwritable((locked / "mechform").string()), ::testing::ExitedWithCode(0),
              "locked/mechform/prefs.sqlite3.*progress will not be kept");
  EXPECT_FALSE(fs::exists(locked / "mechform"));
}

TEST_F(UnwritableDir, AStoreThatCannotBeWrittenIsReadAndLeftExactlyAsItWas) {
  {
    log::Capture quiet;
    Prefs p(locked.string());
    p.setInt("Cash", 4000);
  }
  const std::string before = readBytes(locked / "prefs.sqlite3");
  fs::permissions(locked / "prefs.sqlite3", fs::perms::owner_read | fs::perms::others_read);
  lock();
  EXPECT_EXIT(openUnwritable(locked.string(), 4000), ::testing::ExitedWithCode(0),
              "playing with the progress it holds, but nothing new will be kept");
  EXPECT_TRUE(readBytes(locked / "prefs.sqlite3") == before);
  EXPECT_TRUE(corruptCopies(locked).empty()) << "a file we may not write is not a damaged file";
  EXPECT_EQ(rawValue((locked / "prefs.sqlite3").string(), "Cash"), "4000");
}

}  // namespace
}  // namespace mf::test
