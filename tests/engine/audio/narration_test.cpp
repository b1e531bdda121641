/*
 * Checks that speak turns text into a clip, keeps it in memory and on disk as WAV, and falls back
 * to silence of a plausible length when it has no voice or no synthesiser. The tests work in the
 * audio fixture's temporary folder and point the cache inside it. Log captures show what is
 * reported and how often.
 */
#include "engine/audio/narration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <sys/stat.h>

#include "audio_fixture.h"
#include "engine/core/log.h"

namespace mf::audio {
namespace {

namespace fs = std::filesystem;

class Narration : public test::AudioWorld {
protected:
  // Runs before the base destructor deletes the folder, so the cache setting does not outlive the
  // directory it names.
  ~Narration() override { setCacheDir(""); }
};

TEST_F(Narration, TextIsSpokenAndCachedAsWav) {
  setCacheDir((dir / "cache").string());
  const std::string text = "Destroy the three trucks before the time runs out.";
  ClipPtr clip = speak(text);
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->length(), 1.0);
  float peak = 0;
  for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
  // The fallback clip is all zeros, so length alone would not tell speech from silence; the peak
  // does.
  EXPECT_GT(peak, 0.05f) << "spoken, not the silent fallback";

  const fs::path file = dir / "cache" / narrationFileName(text, "en");
  AudioClip fromDisk;
  std::string error;
  ASSERT_TRUE(readWav(file.string(), fromDisk, error)) << error;
  EXPECT_EQ(fromDisk.samples.size(), clip->samples.size());
  // No partial file may remain beside the finished recording.
  EXPECT_FALSE(fs::exists(file.string() + ".part"));
  // Compares the pointers: the second call must return the very same clip, not an equal one.
  EXPECT_EQ(speak(text), clip) << "kept in memory";
}

TEST_F(Narration, AFifoInPlaceOfTheCachedLineIsReportedNotWaitedOn) {
  setCacheDir((dir / "cache").string());
  fs::create_directories(dir / "cache");
  const std::string text = "Reach the depot.";
  const fs::path file = dir / "cache" / narrationFileName(text, "en");
  // Opening a FIFO for reading normally blocks until a writer appears, so the file's type has to
  // be checked before it is opened.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  log::Capture capture;
  ClipPtr clip = speak(text);  // would wait for a writer forever if it opened the FIFO
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->length(), 0.3);
  EXPECT_TRUE(capture.contains("narration: " + file.string() + " is a FIFO, not a regular file; speaking the line afresh"));
  EXPECT_TRUE(fs::is_regular_file(file)) << "the new recording took its place";
}

TEST_F(Narration, ARecipeCanSpeakAndPlaysForTheSpokenLength) {
  write("sounds/brief.yaml", "speak: \"Mission one.\"\n");
  // The emitter has no clip of its own; the one-shot brings its path.
  AudioSource& s = emitter("");
  s.playOneShot("sounds/brief.yaml", 1.0f);
  ClipPtr clip = loadClip("sounds/brief.yaml");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(s.isPlaying());
  // Rounds down and adds one so the frames pass the end: a 1.23 s clip gets 13 frames, 1.3 s.
  run(static_cast<int>(clip->length() / 0.1) + 1, 0.1f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Narration, FailureFallsBackToLoggedSilenceAndWritesNothing) {
  setCacheDir((dir / "cache").string());
  log::Capture capture;
  ClipPtr clip = speak("Free the prisoners.", "no-such-voice");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(capture.contains("narration: no voice \"no-such-voice\"; narration is silent"));
  EXPECT_GT(clip->length(), 0.5) << "silence as long as the line would take";
  EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return s == 0; }));
  // Not even the cache directory is made, so silence cannot be found there later as a recording.
  EXPECT_FALSE(fs::exists(dir / "cache"));
}

TEST_F(Narration, AMissingSynthesiserLibraryMeansLoggedSilence) {
  setCacheDir((dir / "cache").string());
  setSynthesiserLibrary("libno-such-speech.so.9");
  log::Capture capture;
  ClipPtr clip = speak("Reach the goal before the clock stops.");
  ClipPtr again = speak("Another line, no second complaint.");
  // Put back before the first ASSERT, which would leave the test early and keep the false library
  // name for later tests.
  setSynthesiserLibrary("libespeak-ng.so.1");
  ASSERT_TRUE(clip && again);
  // Two lines were spoken but the whole log holds one entry, so the missing library is reported
  // once.
  EXPECT_EQ(capture.lines(),
            std::vector<std::string>{"narration: libno-such-speech.so.9 is not installed; narration is silent"});
  EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return s == 0; }));
  EXPECT_GT(clip->length(), 2.0);
  EXPECT_FALSE(fs::exists(dir / "cache"));
}

TEST(NarrationCache, FileNamesAreStableAndCarryNoText) {
  EXPECT_EQ(narrationFileName("a", "en"), narrationFileName("a", "en"));
  EXPECT_NE(narrationFileName("a", "en"), narrationFileName("b", "en"));
  EXPECT_NE(narrationFileName("a", "en"), narrationFileName("a", "de"));
  // Without a slash, text that looks like a path cannot lead out of the cache directory.
  EXPECT_EQ(narrationFileName("../../x", "en").find('/'), std::string::npos);
}

}  // namespace
}  // namespace mf::audio
