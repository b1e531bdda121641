/*
 * Steps a world frame by frame to check when the scene manager swaps scenes. Each test starts with
 * an in-memory index of a menu, a large gameplay scene and a broken one. An immediate load swaps
 * at the end of the frame; an asynchronous one climbs to 0.9, waits for allowSceneActivation and
 * then swaps at a frame's end. HeldLoader sits in the menu scene and does the same from a routine,
 * leaving its progress values in a static list for the test to read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_manager.h"
#include "sample_components.h"

namespace mf::test {

// Loads a scene the way the menus do: start it held back, let it go once it reaches 0.9, and poll
// once a frame until it is done. Records each progress value it saw.
class HeldLoader : public Behaviour {
  MF_COMPONENT(HeldLoader, Behaviour)
public:
  // Static because the component goes away with the menu scene, while the test reads the values
  // after the swap. It also outlives a test, so the fixture clears it.
  static inline std::vector<float> seen;
  static inline bool allowedBelow90 = false;
  // This is an alias; the index maps it to gameplay_A.
  std::string sceneName = "gameplay";

  void start() override { startRoutine(run()); }
  Routine run() {
    auto op = SceneManager::of(world()).loadSceneAsync(sceneName);
    while (!op->isDone()) {
      // Recorded before activation is allowed, so the last entry is the progress at which the load
      // was let go.
      seen.push_back(op->progress());
      if (op->progress() >= 0.9f) {
        op->allowSceneActivation = true;
      }
      // Waits for a frame and not for an amount of game time, so polling goes on while the time
      // scale is zero.
      co_await nextFrame();
    }
  }
};
// Registration lets the menu's YAML name HeldLoader as a component.
MF_DESCRIBE(HeldLoader) { t.field("sceneName", &HeldLoader::sceneName); }

namespace {

// Runs frames until `done` holds, giving the loader thread time between them; false on a timeout.
template <typename Pred>
bool framesUntil(World& world, Pred done) {
  // The limit is in real time, since the number of frames a load takes depends on the loader
  // thread. A steady clock is not affected by changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The condition is tested before the first frame, so if it already holds no frame is run.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.frame(0.016f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// A process-wide value, like the game's static flags: it outlives every scene.
int gSurvivor = 0;

class SceneManagerTest : public ::testing::Test {
protected:
  SceneManagerTest() {
    auto files = std::make_unique<scene::MemorySource>();
    files->add("scenes/index.yaml", R"(scenes:
  - name: menu_A
    file: scenes/menu.yaml
    aliases: [menu]
  - name: gameplay_A
    file: scenes/gameplay.yaml
    aliases: [gameplay]
  - name: broken
    file: scenes/broken.yaml
)");
    files->add("scenes/menu.yaml", "objects:\n  - name: Menu\n    components: [HeldLoader]\n");
    // Level and its 2000 children make up the 2001 objects that the asynchronous test counts.
    std::string big = "objects:\n  - name: Level\n    children:\n";
    for (int i = 0; i < 2000; ++i)
      big += "      - {name: O" + std::to_string(i) + ", components: [{Sample: {count: " + std::to_string(i) + "}}]}\n";
    files->add("scenes/gameplay.yaml", big);
    // The index lists this file like the others, and its bad component shows up when it is loaded:
    // the index test expects no startup errors.
    files->add("scenes/broken.yaml", "objects:\n  - name: X\n    components: [Nope]\n");
    // The manager takes over the files here, so they must all be added before this call.
    manager = &SceneManager::install(world, std::move(files));
    HeldLoader::seen.clear();
  }

  World world;
  SceneManager* manager = nullptr;
};

TEST_F(SceneManagerTest, NamesAndAliasesComeFromTheIndex) {
  EXPECT_TRUE(manager->startupErrors().empty()) << scene::formatErrors(manager->startupErrors());
  ASSERT_TRUE(manager->index().find("menu"));
  EXPECT_EQ(manager->index().find("menu")->name, "menu_A");
  // Name and alias must lead to the same entry, not to equal copies. The next check shows that
  // lookup is case-sensitive.
  EXPECT_EQ(manager->index().find("menu_A"), manager->index().find("menu"));
  EXPECT_FALSE(manager->index().find("Menu"));
  EXPECT_EQ(&SceneManager::of(world), manager);
}

TEST_F(SceneManagerTest, ImmediateLoadReplacesTheSceneAtTheEndOfTheFrameAndOnlyStaticsSurvive) {
  SceneObject& old = world.scene().createObject("Old");
  // Unlike the plain reference `old`, this can still be checked after the swap, when it must
  // compare equal to null.
  Ref<SceneObject> oldRef(old);
  gSurvivor = 7;
  ASSERT_TRUE(manager->loadScene("menu"));
  EXPECT_EQ(world.scene().findByPath("/Old"), &old) << "the swap waits for the end of the frame";
  world.frame(0.016f);
  EXPECT_EQ(world.scene().name(), "menu_A");
  EXPECT_TRUE(world.scene().findByPath("/Menu"));
  EXPECT_EQ(oldRef, nullptr);
  EXPECT_EQ(gSurvivor, 7);
}

TEST_F(SceneManagerTest, FailedLoadsAreReportedAndTheCurrentSceneKeepsRunning) {
  world.scene().createObject("Still");
  // Created before the loads so that it catches what they log.
  log::Capture logged;
  EXPECT_FALSE(manager->loadScene("nowhere"));
  EXPECT_FALSE(manager->loadScene("broken"));
  EXPECT_TRUE(logged.contains("scenes/broken.yaml:3: /X: components: expected a registered component type, found \"Nope\""));

  auto op = manager->loadSceneAsync("broken");
  EXPECT_TRUE(framesUntil(world, [&] { return op->failed(); }));
  world.frame(0.016f);
  // A failed load does not become done, even after another frame, and /Still remains in place.
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(world.scene().findByPath("/Still"));
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilAllowedThenSwapsAtAFrameEnd) {
  world.scene().createObject("Current");
  auto op = manager->loadSceneAsync("gameplay");
  // Keep the current scene running until the new one is ready, without allowing activation.
  bool stayed = true;
  // The condition runs before each frame, so it also checks along the way that the old scene stays
  // until the load is ready.
  EXPECT_TRUE(framesUntil(world, [&] {
    stayed = stayed && world.scene().findByPath("/Current") && !op->isDone();
    return op->progress() >= 0.9f;
  }));
  EXPECT_TRUE(stayed);
  // Further frames must change nothing while activation is not allowed.
  for (int i = 0; i < 5; ++i) {
    world.frame(0.016f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(world.scene().findByPath("/Current"));
  }
  op->allowSceneActivation = true;
  world.frame(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(world.scene().name(), "gameplay_A");
  EXPECT_EQ(world.scene().objectCount(), 2001u);
  EXPECT_TRUE(world.scene().isLive());
}

TEST_F(SceneManagerTest, AsyncLoadAllowedFromTheStartStillSwapsOnlyOnceBuilt) {
  world.scene().createObject("Current");
  auto op = manager->loadSceneAsync("gameplay");
  op->allowSceneActivation = true;
  bool heldBack = true;
  ASSERT_TRUE(framesUntil(world, [&] {
    // This has to come first: after the swap /Current is gone and progress is 1, which would
    // wrongly clear heldBack.
    if (op->isDone()) return true;
    heldBack = heldBack && op->progress() <= 0.9f && world.scene().findByPath("/Current");
    return false;
  }));
  EXPECT_TRUE(heldBack);
  EXPECT_EQ(world.scene().name(), "gameplay_A");
}

TEST_F(SceneManagerTest, HeldLoadFromARoutineCompletesWhileTheTimeScaleIsZero) {
  ASSERT_TRUE(manager->loadScene("menu"));
  world.frame(0.016f);  // the menu is current; its HeldLoader starts the gameplay load
  world.time().timeScale = 0.0f;
  // The operation lives inside the routine, so the test watches the scene's name instead.
  EXPECT_TRUE(framesUntil(world, [&] { return world.scene().name() == "gameplay_A"; }));
  EXPECT_EQ(world.scene().name(), "gameplay_A");
  // An ASSERT, because back() on an empty vector is undefined.
  ASSERT_FALSE(HeldLoader::seen.empty());
  for (std::size_t i = 1; i < HeldLoader::seen.size(); ++i) EXPECT_GE(HeldLoader::seen[i], HeldLoader::seen[i - 1]);
  EXPECT_LE(HeldLoader::seen.back(), 0.9f);
  EXPECT_FLOAT_EQ(HeldLoader::seen.back(), 0.9f) << "activation was allowed only once progress reached 0.9";
}

}  // namespace
}  // namespace mf::test
