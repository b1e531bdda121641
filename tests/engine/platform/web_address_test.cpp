/*
 * Checks which web addresses the game accepts and how it hands them to xdg-open. A script of that
 * name, put first on PATH, writes down its arguments, so the tests can compare them exactly or
 * show that it never ran. Openers run as child processes, so the fixture waits for them before it
 * reads the record or removes the folder.
 */
#include "engine/platform/web_address.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"

namespace mf::platform {
namespace {

namespace fs = std::filesystem;

// Puts a fake xdg-open first on PATH. It records its argument count and each argument, in
// brackets, one per line, so a test sees exactly the argument vector the game passed.
class FakeOpener : public ::testing::Test {
protected:
  void SetUp() override {
    // A writable array, because mkdtemp fills in the X's in place.
    char tmpl[] = "/tmp/mf-open-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    const fs::path script = dir / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                             "log=\"$(dirname \"$0\")/calls.txt\"\n"
                             "printf 'argc=%s\\n' \"$#\" >> \"$log\"\n"
                             "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$log\"; done\n";
    fs::permissions(script, fs::perms::owner_all);
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old PATH stays behind the new folder, since the script itself needs dirname.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    // A child still running would write into the folder while it is being removed.
    waitForChildren();
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
  }
  // If the script never ran there is no calls.txt, the stream does not open and the result is
  // empty.
  std::string calls() {
    waitForChildren();
    std::ifstream in(dir / "calls.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
  std::string oldPath;
};

TEST_F(FakeOpener, HostileAddressesAreRefusedAndNothingIsStarted) {
  struct Case {
    // A std::string and not a char pointer, so that the last case can hold a zero byte: 20
    // characters of address, the zero and 4 more make its length of 25.
    std::string address;
    AddressCheck why;
  };
  const Case cases[] = {
      {"", AddressCheck::NotHttps},
      {"http://example.com/", AddressCheck::NotHttps},
      {"HTTPS://example.com/", AddressCheck::NotHttps},
      {" https://example.com/", AddressCheck::NotHttps},
      {"file:///etc/passwd", AddressCheck::NotHttps},
      {"javascript:alert(1)", AddressCheck::NotHttps},
      {"--help", AddressCheck::LeadingDash},
      {"-https://example.com/", AddressCheck::LeadingDash},
      {"https://", AddressCheck::NoHost},
      {"https:///etc/passwd", AddressCheck::NoHost},
      {"https://example.com/\nhttps://evil.example/", AddressCheck::ControlCharacter},
      {"https://example.com/\r", AddressCheck::ControlCharacter},
      {"https://example.com/\t", AddressCheck::ControlCharacter},
      {"https://example.com/\x1b[2J", AddressCheck::ControlCharacter},
      {"https://example.com/\x7f", AddressCheck::ControlCharacter},
      {std::string("https://example.com/\0evil", 25), AddressCheck::ControlCharacter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // The reason shows the order of the checks: --help is not https either, but the leading dash
    // is reported first.
    EXPECT_EQ(checkWebAddress(c.address), c.why);
    log::Capture capture;
    EXPECT_FALSE(openWebAddress(c.address));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.lines()[0].starts_with("web address refused"));
  }
  EXPECT_EQ(calls(), "") << "the fake opener must never have run";
}

TEST_F(FakeOpener, SafeAddressIsOneArgumentPassedVerbatim) {
  // Shell syntax inside an address stays text: there is no shell to read it.
  const std::string address = "https://store.example/details?id=game&x=$(touch pwned);`id`|cat 'q' \"d\"";
  ASSERT_TRUE(openWebAddress(address));
  // One argument in one pair of brackets shows that the spaces, quotes and semicolon split
  // nothing.
  EXPECT_EQ(calls(), "argc=1\n[" + address + "]\n");
  // A shell would have run the touch and left this file in the working directory.
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(FakeOpener, FinishedChildrenAreReapedWithoutBlocking) {
  // One at a time: two openers running together could write their lines in either order.
  for (const char* address : {"https://example.com/a", "https://example.com/b"}) {
    ASSERT_TRUE(openWebAddress(address));
    int running = 1;
    // reapChildren returns at once with the number still running, so the test polls it, for about
    // 5 seconds at most (500 times 10 ms).
    for (int i = 0; i < 500 && running > 0; ++i) {
      running = reapChildren();
      if (running) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(running, 0) << address;
  }
  EXPECT_EQ(calls(), "argc=1\n[https://example.com/a]\nargc=1\n[https://example.com/b]\n");
}

TEST_F(FakeOpener, MissingOpenerIsReportedAsFailure) {
  // PATH now names only a folder that does not exist, so the start fails, and that failure has to
  // reach the caller as false. TearDown puts the old PATH back.
  setenv("PATH", (dir / "empty").c_str(), 1);
  log::Capture capture;
  EXPECT_FALSE(openWebAddress("https://example.com/"));
  EXPECT_TRUE(capture.contains("cannot start xdg-open: No such file or directory"));
}

}  // namespace
}  // namespace mf::platform
