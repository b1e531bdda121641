#include "engine/core/frame_notes.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"

namespace mf {
namespace {

using Notes = std::vector<std::string>;

// "what 1.2 ms": the scope's name and its time.
bool timedNote(const std::string& note, const std::string& what) {
  return std::regex_match(note, std::regex(what + " [0-9]+\\.[0-9] ms"));
}

struct Recording {
  Recording() { frame_notes::setRecording(true); }
  ~Recording() { frame_notes::setRecording(false); }
};

TEST(FrameNotes, KeptOnlyWhileRecordingAndOnlyFromTheRecordingThread) {
  frame_notes::add("before");
  {
    Recording r;
    frame_notes::add("one");
    std::thread([] { frame_notes::add("from a loader"); }).join();
    frame_notes::add("two");
    EXPECT_EQ(frame_notes::take(), (Notes{"one", "two"}));
    EXPECT_TRUE(frame_notes::take().empty()) << "a take clears them";
    frame_notes::add("left over");
  }
  EXPECT_TRUE(frame_notes::take().empty()) << "stopping drops what was not taken";
}

TEST(FrameNotes, ATimedScopeIsNotedWithItsTimeWhenItReachesTheThreshold) {
  Recording r;
  { frame_notes::Timed t("quick", 0); }
  { frame_notes::Timed t("never", 1e9); }
  auto notes = frame_notes::take();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(timedNote(notes[0], "quick")) << notes[0];
}

// The frame reports what explains its time: a swap names the scene it activated, and a frame that
// catches up on game time says how many physics steps it took.
TEST(FrameNotes, AWorldFrameNotesItsSceneSwapAndItsPhysicsSteps) {
  World world;
  Recording r;
  world.frame(0.02f);
  frame_notes::take();
  world.frame(0.06f);
  EXPECT_EQ(frame_notes::take(), (Notes{"3 physics steps"}));
  world.replaceSceneAtEndOfFrame(world.makeScene("next"));
  world.frame(0.02f);
  auto notes = frame_notes::take();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "scene next activated");
  EXPECT_TRUE(timedNote(notes[1], "scene swap")) << notes[1];
}

}  // namespace
}  // namespace mf
