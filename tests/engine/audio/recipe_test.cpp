/*
 * Runs recipes and WAV files through the audio code and checks the samples, against a formula
 * where one is known. Shipped recipes are synthesised from the data directory and compared with
 * the length written in their own YAML. Inline recipe texts drive the error cases, the pitch sweep
 * and the wave shapes; on failure the returned clip is empty and `error` holds the reason. The WAV
 * tests write files and read them back, either directly or by asset path.
 */
#include "engine/audio/recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio_fixture.h"
#include "engine/reflect/codec.h"
#include "engine/scene/yaml_doc.h"

namespace mf::audio {
namespace {

namespace fs = std::filesystem;

TEST(Recipes, EveryShippedSoundSynthesisesAtItsLength) {
  const fs::path sounds = fs::path(MF_DATA_DIR) / "sounds";
  // The game's effects and music; the narration below them is spoken, not synthesised.
  const char* expected[] = {"click", "typing", "nitro", "engine_loop", "shot", "explosion", "coin", "health",
                            "warning_beep", "door", "horn", "music_loop", "tyre_squeal", "thump", "robot_step",
                            "servo_whine", "tiger_paw", "tiger_growl", "flying_hum", "transform", "cage",
                            "music_mission", "music_calm", "music_last_minute"};
  // A recipe missing from disk would only shorten the directory walk below, so the names are
  // checked first. The walk also covers recipes that are not in this list.
  for (const char* name : expected) ASSERT_TRUE(fs::exists(sounds / (std::string(name) + ".yaml"))) << name;
  for (const fs::directory_entry& entry : fs::directory_iterator(sounds)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".yaml") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const fs::path file = entry.path();
    ClipPtr clip = synthesiseRecipeFile(file.string(), name);
    ASSERT_TRUE(clip);
    std::string text, error;
    // With a NUL as the delimiter, getline takes the whole file in one read, newlines included.
    ASSERT_TRUE(std::getline(std::ifstream(file), text, '\0'));
    scene::DocNode root;
    scene::DocError docError;
    ASSERT_TRUE(scene::parseYaml(text, root, docError)) << docError.message;
    // The expected length is parsed here from the raw YAML, so it does not depend on what the
    // synthesiser understood.
    float length = 0;
    ASSERT_TRUE(root.find("length") && reflect::parseFloat(root.find("length")->text, length));
    // One sample of slack, since a length need not be a whole number of samples.
    EXPECT_NEAR(clip->length(), length, 1.0 / clip->sampleRate);
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f) << "audible";
    EXPECT_LE(peak, 1.0f);
  }
}

TEST(Recipes, MistakesNameTheLineAndTheKey) {
  struct Case {
    // A std::string, because some texts are assembled at run time; `error` only has to occur
    // somewhere in the message.
    std::string text;
    const char* error;
  } cases[] = {
      {"length: 1\nlayers:\n  - {wave: sine, freq: 440, colour: red}\n", "line 3: layer: unknown key \"colour\""},
      {"length: 1\nlayers:\n  - {wave: organ, freq: 440}\n", "line 3: \"wave\": expected sine, square, saw, triangle or noise"},
      {"length: 1\nlayers:\n  - {wave: sine}\n", "line 3: layer: \"freq\" is required"},
      {"length: 1\nlayers:\n  - {wave: sine, freq: 440, volume: 3}\n", "line 3: \"volume\": 3.000000 is outside"},
      {"length: 1\nlayers:\n  - {wave: sine, freq: [440, 550]}\n", "needs \"step\""},
      {"length: -2\nlayers:\n  - {wave: sine, freq: 440}\n", "line 1: \"length\""},
      {"layers:\n  - {wave: sine, freq: 440}\n", "\"length\" is required"},
      {"length: 1\nlayers: []\n", "\"layers\": expected a list of layers"},
      {"length: 1\nlayers:\n  - {wave: sine, freq: 440\n", "line 4"},
      {"lenght: 1\n", "line 1: recipe: unknown key \"lenght\""},
      // Recipes are read with the same limits as scenes.
      {"length: 1\nlayers:\n  - &l {wave: sine, freq: 440}\n  - *l\n", "line 3: expected plain values, found an anchor"},
      {"length: 1\nlayers:\n  - {wave: sine, freq: " + std::string(200, '[') + "440" + std::string(200, ']') + "}\n",
       "line 3: expected at most 160 levels of nesting"},
      {"speak: \"Mission \xff\"\n", "line 1: expected UTF-8 text"},
      {"length: 1\nlayers:\n" + [] {
         std::string many;
         for (int i = 0; i < 65; ++i) many += "  - {wave: sine, freq: 440}\n";
         return many;
       }(), "line 3: \"layers\": expected at most 64 layers"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(synthesiseRecipeText(c.text, "t", error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

TEST(Recipes, ASweepEndsNearItsTargetPitch) {
  std::string error;
  // 1 s from 100 Hz to 400 Hz: the last 0.1 s holds about 37 cycles; count rising zero crossings.
  ClipPtr clip = synthesiseRecipeText(
      "length: 1\nrate: 22050\nlayers:\n  - {wave: sine, freq: 100, to: 400, attack: 0, decay: 0, release: 0}\n", "t",
      error);
  ASSERT_TRUE(clip) << error;
  int rising = 0;
  // 2205 samples are 0.1 s at 22050 Hz. A tone stuck at 100 Hz would give about 10 crossings here
  // and a steady 400 Hz about 40, so both miss the accepted range of 35 to 39.
  for (std::size_t i = clip->samples.size() - 2205; i + 1 < clip->samples.size(); ++i)
    rising += clip->samples[i] < 0 && clip->samples[i + 1] >= 0;
  EXPECT_NEAR(rising, 37, 2);
}

// Each wave sample by sample against its formula, with the envelope and filter out of the way: a
// note sequence keeps its phase from note to note and a rest is silence up to its sample.
TEST(Recipes, WavesAndNoteSequencesFollowTheirFormulas) {
  constexpr double kTwoPi = 2 * 3.14159265358979323846;
  struct Case {
    const char* wave;
    // Takes a phase counted in cycles, from 0 up to 1, and returns the sample value at volume 1.
    double (*shape)(double phase);
  };
  const Case cases[] = {
      {"sine", [](double p) { return std::sin(kTwoPi * p); }},
      {"square", [](double p) { return p < 0.5 ? 1.0 : -1.0; }},
      {"saw", [](double p) { return 2 * p - 1; }},
      {"triangle", [](double p) { return 4 * std::fabs(p - 0.5) - 1; }},
  };
  const int rate = 8000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    std::string error;
    // 440 Hz for 0.25 s, 0.25 s of rest, 300 Hz, rest: one second.
    ClipPtr clip = synthesiseRecipeText("length: 1\nrate: 8000\nlayers:\n  - {wave: " + std::string(c.wave) +
                                            ", freq: [440, 0, 300, 0], step: 0.25, volume: 1, attack: 0, decay: 0, release: 0}\n",
                                        "t", error);
    ASSERT_TRUE(clip) << error;
    ASSERT_EQ(clip->samples.size(), 8000u);
    double phase = 0;
    int wrong = 0;
    for (int i = 0; i < 8000; ++i) {
      // Four steps of 0.25 s at 8000 Hz are 2000 samples each: sample 1999 is still note 0, sample
      // 2000 is note 1.
      const int note = i / 2000;
      const double freq = note == 0 ? 440 : note == 2 ? 300 : 0;
      // The phase moves before the comparison, so the first sample is at 440 / 8000 = 0.055 of a
      // cycle, not at 0. A rest adds nothing and leaves the phase where it was.
      phase += freq / rate;
      phase -= std::floor(phase);
      const double want = freq > 0 ? c.shape(phase) : 0.0;
      // Away from a square's edge, where a rounding of the phase may flip the sample.
      const bool edge = std::string(c.wave) == "square" && std::min(std::fabs(phase - 0.5), std::min(phase, 1 - phase)) < 1e-4;
      // Mismatches are counted rather than reported one by one, so a wrong shape gives one failure
      // instead of thousands.
      if (!edge && std::fabs(clip->samples[static_cast<std::size_t>(i)] - want) > 1e-4) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
}

class Wav : public test::AudioWorld {};

TEST_F(Wav, WrittenClipsReadBackAndLoadByAssetPath) {
  AudioClip clip;
  clip.sampleRate = 16000;
  for (int i = 0; i < 1600; ++i) clip.samples.push_back(std::sin(i * 0.1f) * 0.8f);
  ASSERT_TRUE(writeWav((dir / "sounds/voice.wav").string(), clip));
  ClipPtr loaded = loadClip("sounds/voice.wav");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->sampleRate, 16000);
  ASSERT_EQ(loaded->samples.size(), clip.samples.size());
  // 1/16384 is two steps of a 16-bit sample, which leaves room for rounding.
  for (std::size_t i = 0; i < clip.samples.size(); ++i) EXPECT_NEAR(loaded->samples[i], clip.samples[i], 1.0f / 16384);
  // Comparing the pointers shows that the second load hands back the same clip, not merely an
  // equal one.
  EXPECT_EQ(loadClip("sounds/voice.wav"), loaded) << "cached";
}

TEST_F(Wav, DamagedFilesAreRefusedWithAReason) {
  struct Case {
    // The longer cases contain NUL bytes and so pass their length explicitly; without it the
    // string would end at the first NUL.
    std::string bytes;
    const char* error;
  } cases[] = {
      {"hello", "not a RIFF/WAVE file"},
      {std::string("RIFF\x10\0\0\0WAVEdata\xff\xff\xff\x7f", 20), "chunk runs past the end"},
      {std::string("RIFF\x04\0\0\0WAVE", 12), "no data chunk"},
      {std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x03\0\x01\0\x44\xac\0\0\0\0\0\0\x04\0\x20\0", 36), "only uncompressed PCM"},
  };
  for (const Case& c : cases) {
    write("bad.wav", c.bytes);
    AudioClip out;
    std::string error;
    EXPECT_FALSE(readWav((dir / "bad.wav").string(), out, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace mf::audio
