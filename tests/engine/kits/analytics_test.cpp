/*
 * Checks that sent events are kept in memory and, when a state folder is set, appended there as
 * lines of JSON. The switch and the folder are global settings that outlive a test, so the fixture
 * resets both after each of its tests and deletes the temporary folder it made.
 */
#include "engine/kits/analytics/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mf::analytics {
namespace {

namespace fs = std::filesystem;

class Analytics : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/mf-analytics-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    setEnabled(true);
  }
  void TearDown() override {
    setStateDir("");
    setEnabled(true);
    fs::remove_all(dir);
  }
  std::string file() {
    std::ifstream in(dir / "analytics.jsonl");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(Analytics, EventsAreKeptInMemoryAndAppendedAsJsonLines) {
  setStateDir(dir.string());
  // Events from earlier tests may still be in memory, so only those after this mark are compared.
  const std::size_t mark = sentCount();
  send("MainMenu");
  send("level_started_7");
  EXPECT_EQ(sentSince(mark), (std::vector<std::string>{"MainMenu", "level_started_7"}));
  const std::string text = file();
  std::istringstream lines(text);
  std::string first, second, extra;
  std::getline(lines, first);
  std::getline(lines, second);
  // Only the start of the line is compared, because the time differs from run to run.
  EXPECT_TRUE(first.starts_with("{\"event\":\"MainMenu\",\"time\":")) << first;
  EXPECT_TRUE(second.starts_with("{\"event\":\"level_started_7\",\"time\":")) << second;
  EXPECT_FALSE(std::getline(lines, extra));
}

TEST_F(Analytics, SwitchedOffNothingIsSentOrWritten) {
  setStateDir(dir.string());
  setEnabled(false);
  const std::size_t mark = sentCount();
  send("LevelCompleted_3");
  EXPECT_TRUE(sentSince(mark).empty());
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
}

TEST_F(Analytics, WithNoStateFolderNoFileIsWritten) {
  const std::size_t mark = sentCount();
  send("StartButton");
  EXPECT_EQ(sentSince(mark).size(), 1u);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(AnalyticsJson, NamesAreEscaped) {
  EXPECT_EQ(jsonLine("a\"b\\c\n\x01", 5), "{\"event\":\"a\\\"b\\\\c\\n\\u0001\",\"time\":5}");
}

}  // namespace
}  // namespace mf::analytics
