/*
 * Decodes Opus files made on the spot from a generated tone, and checks the sound, the refusal of
 * damaged files and the use of recordings by narration. The fixture writes a WAV and runs the
 * opusenc program on it, which must therefore be installed. The tests then read that file
 * directly, corrupt copies of its bytes, or place it where speak looks for a recorded line.
 */
#include "engine/audio/opus_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio_fixture.h"
#include "engine/audio/narration.h"
#include "engine/core/log.h"

namespace mf::audio {
namespace {

namespace fs = std::filesystem;

// A second of a 440 Hz tone, coded by the same encoder the browser build packs its recordings with.
class OpusFile : public test::AudioWorld {
protected:
  OpusFile() {
    AudioClip tone;
    tone.sampleRate = 22050;
    for (int i = 0; i < 22050; ++i) tone.samples.push_back(0.5f * std::sin(2 * 3.14159265f * 440 * i / 22050.0f));
    const fs::path wav = dir / "tone.wav";
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(writeWav(wav.string(), tone));
    opus = dir / "tone.opus";
    const std::string cmd = "opusenc --quiet --bitrate 24 '" + wav.string() + "' '" + opus.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  // One test names a library that does not exist; the setting outlives the fixture, so it is
  // restored here.
  ~OpusFile() override { setSynthesiserLibrary("libespeak-ng.so.1"); }

  std::string bytes() const {
    std::ifstream in(opus, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path opus;
};

TEST_F(OpusFile, DecodesToTheSoundThatWasCodedTrimmedToItsLength) {
  AudioClip clip;
  std::string error;
  ASSERT_TRUE(readOpus(opus.string(), clip, error)) << error;
  EXPECT_EQ(clip.sampleRate, kOpusDecodeRate);
  EXPECT_NEAR(clip.length(), 1.0, 0.002) << "the encoder's lead-in and the last packet's padding are cut";
  // The tone itself: its loudness, and 880 zero crossings a second, away from the edges.
  double sum = 0;
  int crossings = 0;
  // Measures the middle 80 percent, where the codec's edges do not disturb the tone. Starting past
  // zero also keeps the i - 1 below in range.
  const std::size_t from = clip.samples.size() / 10, to = clip.samples.size() * 9 / 10;
  for (std::size_t i = from; i < to; ++i) {
    sum += clip.samples[i] * clip.samples[i];
    crossings += (clip.samples[i] >= 0) != (clip.samples[i - 1] >= 0);
  }
  const double seconds = static_cast<double>(to - from) / clip.sampleRate;
  // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354.
  EXPECT_NEAR(std::sqrt(sum / static_cast<double>(to - from)), 0.5 / std::sqrt(2.0), 0.05);
  // A sine crosses zero twice a cycle, so 440 Hz gives 880 crossings a second.
  EXPECT_NEAR(crossings / seconds, 880, 10);
}

TEST_F(OpusFile, ABrokenFileIsRefusedWithTheReason) {
  // Each case damages this valid file in one way, so the reason reported can be tied to that
  // damage. Twenty bytes are fewer than an Ogg page header's 27, which is why that cut fails on
  // page 0.
  const std::string good = bytes();
  struct Case {
    const char* what;
    std::string data;
    const char* error;
  } cases[] = {
      {"empty", "", "no Opus header"},
      {"not Ogg", "RIFF....WAVEfmt " + good, "page 0 (byte 0): not an Ogg page"},
      {"cut in a page", good.substr(0, good.size() - 10), "cut off in its packets"},
      {"cut in a header", good.substr(0, 20), "page 0 (byte 0): not an Ogg page"},
      {"another codec", [&] {
         std::string s = good;
         // The replacement is also eight characters long, so the page and packet sizes stay as
         // they were.
         s.replace(s.find("OpusHead"), 8, "VorbisHd");
         return s;
       }(), "no Opus header"},
      {"a stray byte after the last page", good + "x", "not an Ogg page"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "broken.opus";
    // All cases reuse one file name, so the old contents are truncated first.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.data;
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(readOpus(file.string(), clip, error)) << c.what;
    // Matches part of the message, since page numbers and offsets depend on what the encoder
    // wrote.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  AudioClip clip;
  std::string error;
  EXPECT_FALSE(readOpus((dir / "none.opus").string(), clip, error));
  EXPECT_EQ(error, "cannot open");
}

// Where the data carries recordings the synthesiser is not needed: a recorded line plays, a line
// without a recording is logged once and is silent.
TEST_F(OpusFile, NarrationPlaysTheDataRecordingAndLogsAMissingOneOnce) {
  // With no synthesiser to load, audible speech can only come from a recording.
  setSynthesiserLibrary("libno-such-synthesiser.so");
  const std::string recorded = "The tone line, recorded ahead.", missing = "A line nobody recorded.";
  fs::create_directories(dir / "narration");
  // The recording path is relative to the data folder, which the fixture set to dir.
  fs::copy_file(opus, dir / recordingPath(recorded, "en"));

  log::Capture capture;
  ClipPtr clip = speak(recorded);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, kOpusDecodeRate);
  EXPECT_NEAR(clip->length(), 1.0, 0.002);
  // The streamed front() is evaluated only when the check fails, and then there is a line to show.
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();

  ClipPtr silent = speak(missing);
  ASSERT_TRUE(silent);
  EXPECT_GT(silent->length(), 0.5);
  EXPECT_TRUE(std::all_of(silent->samples.begin(), silent->samples.end(), [](float s) { return s == 0; }));
  (void)speak(missing);
  const std::string line = "narration: no recording of \"" + missing + "\" (" + recordingPath(missing, "en") + ")";
  // Counts exact matches after two requests, so other log lines do not affect the result.
  EXPECT_EQ(std::count(capture.lines().begin(), capture.lines().end(), line), 1);
}

}  // namespace
}  // namespace mf::audio
