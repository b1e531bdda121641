/*
 * Checks that log lines reach both an active capture and the open log file unchanged, and that
 * opening an impossible path reports failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace mf {
namespace {

TEST(Log, CaptureTakesPlainLinesAndFileGetsThemToo) {
  // The process id keeps test runs going on side by side from sharing a file.
  auto path = std::filesystem::temp_directory_path() / ("mf_log_test_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(path);
  ASSERT_TRUE(log::openFile(path.string()));
  {
    log::Capture capture;
    log::line("failllllllllll");
    log::line("levelnum_7");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"failllllllllll", "levelnum_7"}));
  }
  // Closed before reading, so that the lines no longer depend on the writer's buffering.
  log::closeFile();
  std::ifstream in(path);
  std::string a, b;
  std::getline(in, a);
  std::getline(in, b);
  EXPECT_EQ(a, "failllllllllll");
  EXPECT_EQ(b, "levelnum_7");
  std::filesystem::remove(path);
}

TEST(Log, OpenFileFailsCleanlyOnABadPath) { EXPECT_FALSE(log::openFile("/nonexistent-dir/x/y.log")); }

}  // namespace
}  // namespace mf
