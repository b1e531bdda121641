/*
 * Checks where the user's data folder is placed and how its directories are made. The first test
 * sets XDG_DATA_HOME and HOME through a guard that puts the old values back, and the second works
 * in a temporary folder of its own.
 */
#include "engine/platform/user_dirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace mf::platform {
namespace {

// Sets or unsets one environment variable for the life of the object.
class EnvVar {
public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the setenv below may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty optional means the variable was unset, which is not the same as set to an empty text.
  ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
  // Not copied, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// With no override, no absolute XDG path and no home there is nowhere to go, and the result is
// empty.
TEST(UserDataDir, OverrideThenAbsoluteXdgThenHome) {
  struct Case {
    const char* override;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp/run1", "/xdg", "/home/p", "/tmp/run1"},
      {"", "/xdg", "/home/p", "/xdg/mechform"},
      {"", nullptr, "/home/p", "/home/p/.local/share/mechform"},
      {"", "", "/home/p", "/home/p/.local/share/mechform"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/mechform"},  // XDG rules: ignore relative
      {"", nullptr, nullptr, ""},
      {"", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(userDataDir(c.override), c.expected)
        << "override=" << c.override << " xdg=" << (c.xdg ? c.xdg : "(unset)") << " home=" << (c.home ? c.home : "(unset)");
  }
}

TEST(EnsureDirectory, CreatesParentsAndReportsWhatIsInTheWay) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("mf-userdirs-" + std::to_string(::getpid()));
  fs::remove_all(root);
  EXPECT_EQ(ensureDirectory((root / "a" / "b").string()), "");
  EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
  EXPECT_EQ(ensureDirectory((root / "a").string()), "") << "an existing directory is fine";
  std::ofstream(root / "file") << "x";
  EXPECT_NE(ensureDirectory((root / "file").string()), "");
  // Here the file stands where a parent directory would have to be.
  EXPECT_NE(ensureDirectory((root / "file" / "sub").string()), "");
  fs::remove_all(root);
}

}  // namespace
}  // namespace mf::platform
