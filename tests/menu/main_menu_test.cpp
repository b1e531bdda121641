/*
 * Checks how the main menu moves between its panels, keeps the cash in order and hands over to a
 * mission. Most tests use the real menu scene and press its buttons, then read which panels are
 * active. The two loading tests follow an asynchronous load that works on its own thread, so they
 * step frames in a loop with a real-time limit instead of counting frames. The last one builds a
 * tiny menu in memory, with a mission scene that cannot be built.
 */
#include "engine/scene/file_source.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "menu_fixture.h"

namespace menu::test {
namespace {

TEST_F(MenuScene, StartUpOpensTheMainPanelOrLevelSelectionByTheFlag) {
  struct Case {
    bool back;
    bool main, level, backButton, exitButton;
  };
  for (const Case& c : {Case{false, true, false, false, true}, Case{true, false, true, true, false}}) {
    // The flag is static and start-up reads it, so it has to be set before the scene is loaded.
    MainMenu::gameplayback = c.back;
    world.time().timeScale = 0;  // a mission may leave the game paused
    open();
    EXPECT_EQ(active("/Canvas/MainPanel"), c.main) << c.back;
    EXPECT_EQ(active("/Canvas/LevelPanel"), c.level) << c.back;
    EXPECT_EQ(active("/Canvas/Back"), c.backButton) << c.back;
    EXPECT_EQ(active("/Canvas/Exit"), c.exitButton) << c.back;
    EXPECT_FALSE(active("/Canvas/ShopPanel"));
    // Start-up must set the time scale to 1 again, or a menu reached from a paused mission would
    // stand still.
    EXPECT_EQ(world.time().timeScale, 1.0f);
  }
}

TEST_F(MenuScene, BackFromLevelSelectionOpensTheShopThenTheMainPanel) {
  MainMenu::gameplayback = true;
  open();
  click("/Canvas/Back");
  EXPECT_TRUE(active("/Canvas/ShopPanel"));
  EXPECT_FALSE(active("/Canvas/LevelPanel"));
  EXPECT_TRUE(active("/Canvas/Back"));
  click("/Canvas/Back");
  EXPECT_TRUE(active("/Canvas/MainPanel"));
  EXPECT_FALSE(active("/Canvas/ShopPanel"));
  EXPECT_FALSE(active("/Canvas/Back"));
  EXPECT_TRUE(active("/Canvas/Exit"));
}

TEST_F(MenuScene, BackFromTheUpgradeBarStaysInTheShop) {
  open();
  click("/Canvas/MainPanel/Play");
  click("/Canvas/ShopPanel/SelectionBar/Upgrade");
  EXPECT_TRUE(active("/Canvas/ShopPanel/UpgradeBar"));
  EXPECT_FALSE(active("/Canvas/ShopPanel/SelectionBar"));
  // With the upgrade bar open, the first Back only swaps the bars; the second one leaves the shop.
  click("/Canvas/Back");
  EXPECT_TRUE(active("/Canvas/ShopPanel"));
  EXPECT_TRUE(active("/Canvas/ShopPanel/SelectionBar"));
  EXPECT_FALSE(active("/Canvas/ShopPanel/UpgradeBar"));
  click("/Canvas/Back");
  EXPECT_TRUE(active("/Canvas/MainPanel"));
}

TEST_F(MenuScene, BackOnTheMainPanelOnlyClicks) {
  open();
  auto& emitter = get<mf::AudioSource>("/Main Camera");
  EXPECT_FALSE(emitter.isPlaying());
  // Called directly because the Back button is hidden on the main panel, where click would refuse
  // it.
  menu().Back();
  EXPECT_TRUE(emitter.isPlaying()) << "every button operation clicks first";
  EXPECT_TRUE(active("/Canvas/MainPanel"));
  EXPECT_FALSE(active("/Canvas/ShopPanel"));
  EXPECT_FALSE(active("/Canvas/LevelPanel"));
}

TEST_F(MenuScene, NegativeCashIsStoredAsZeroAtStartUp) {
  prefs.setInt("Cash", -5);
  open();
  // The correction reaches the store itself, so the label and later readers see the same 0.
  EXPECT_EQ(prefs.getInt("Cash"), 0);
  EXPECT_EQ(text("/Canvas/CashText"), "0");
  prefs.setInt("Cash", 2500);
  frame();
  EXPECT_EQ(text("/Canvas/CashText"), "2500") << "the label follows the store every frame";
}

TEST_F(MenuScene, TheMissionLoadIsHeldBelowNinetyPercentAndTheBarFollowsIt) {
  open();
  click("/Canvas/MainPanel/Play");
  click("/Canvas/ShopPanel/SelectionBar/Next");
  click("/Canvas/LevelPanel/DayNight/Day");
  click("/Canvas/LevelPanel/Season/Mode0");
  click("/Canvas/LevelPanel/LvlGrid/StartMission");
  EXPECT_FALSE(active("/Canvas/LevelPanel"));
  EXPECT_TRUE(active("/Canvas/LoadingPanel"));
  EXPECT_FALSE(active("/Music")) << "the loading screen silences the menu music";
  // The shared pointer keeps the load alive after the menu that started it has gone with its
  // scene, so the loop can still ask whether it is done.
  std::shared_ptr<mf::AsyncLoad> load = menu().pendingLoad();
  ASSERT_TRUE(load);
  // The limit is in real time because the loader's speed does not depend on the frames stepped
  // here.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  float seen = 0;  // progress read before the last frame: the bar shows at least that much
  while (!load->isDone()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    const float before = load->progress();
    const bool allowedBefore = load->allowSceneActivation;
    // The scene may be activated only once progress has reached 0.9, so a raised flag together
    // with a lower reading is an error.
    EXPECT_TRUE(!allowedBefore || before >= 0.9f);
    // The loading panel belongs to the menu scene; looking it up after the switch to the mission
    // would throw.
    if (world.scene().name() == "mainmenu_KT") {
      EXPECT_TRUE(active("/Canvas/LoadingPanel"));
      // The bar stretches 0 to 0.9 over its full width, so a progress of 0.45 must fill at least
      // half. The older reading is used because the loader may move on between a frame and the
      // check.
      EXPECT_GE(get<mf::ui::Image>("/Canvas/LoadingPanel/Bar").fillAmount(), std::min(1.0f, seen / 0.9f) - 1e-4f);
    }
    seen = before;
    frame();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  EXPECT_EQ(world.scene().name(), "gameplay_KT");
}

}  // namespace
}  // namespace menu::test

namespace menu::test {
namespace {

// A mission scene that cannot be built never finishes loading; the menu gives level selection back
// instead of a loading screen that never ends.
TEST(MissionLoad, AFailedLoadReturnsToLevelSelection) {
  // Declared before the world, so the store is destroyed after it and stays valid for as long as
  // components may use it.
  mf::Prefs prefs;
  mf::Prefs::install(prefs);
  mf::log::Capture logged;
  mf::World world;
  auto files = std::make_unique<mf::scene::MemorySource>();
  files->add("scenes/index.yaml", "scenes:\n  - {name: mainmenu_KT, file: scenes/menu.yaml}\n"
                                  "  - {name: gameplay_KT, file: scenes/broken.yaml}\n");
  files->add("scenes/menu.yaml", R"(objects:
  - name: Menu
    components:
      - AudioSource: {playOnAwake: false}
      - MainMenu: {levelselection: /Levels, loadingpanel: /Loading}
  - {name: Levels}
  - {name: Loading, active: false}
)");
  // The scene is listed in the index and its file exists, so the load starts normally and fails
  // only when the unknown component type is met.
  files->add("scenes/broken.yaml", "objects:\n  - name: X\n    components: [NoSuchType]\n");
  mf::SceneManager::install(world, std::move(files));
  ASSERT_TRUE(mf::SceneManager::of(world).loadScene("mainmenu_KT"));
  world.frame(0);
  auto* menu = world.scene().findByPath("/Menu")->getComponent<MainMenu>();
  // This small scene has no buttons, so the mission is started by calling the menu directly.
  menu->startmission();
  // The loader thread may already have failed on so small a scene by the time the routine's first
  // step looks; otherwise the loading panel shows while it works.
  EXPECT_TRUE(world.scene().findByPath("/Loading")->activeSelf() || menu->pendingLoad()->failed());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Either the failure or the time limit ends the loop; the check on failed() below tells the two
  // apart.
  while (!menu->pendingLoad()->failed() && std::chrono::steady_clock::now() < deadline) {
    world.frame(0.02f);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // The failure can be raised between two frames, so the menu needs one more to notice it and swap
  // the panels back.
  world.frame(0.02f);
  EXPECT_TRUE(menu->pendingLoad()->failed());
  EXPECT_EQ(world.scene().name(), "mainmenu_KT");
  EXPECT_FALSE(world.scene().findByPath("/Loading")->activeSelf());
  EXPECT_TRUE(world.scene().findByPath("/Levels")->activeSelf());
}

}  // namespace
}  // namespace menu::test
