/*
 * Checks small menu components one at a time on objects built in code, and then the promotion
 * pictures named by the real menu scene. Several of these components act when their object is
 * switched on or off, so a test fills in their fields first and then toggles setActive to start
 * them. For the built objects time passes in steps of 0.02 s through world.frame, which runFor
 * repeats for a given number of seconds.
 */
#include <set>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "menu/Tweening.h"
#include "engine/platform/data_path.h"
#include "engine/render/png_file.h"
#include "menu/crosspromoz.h"
#include "menu/feedback.h"
#include "menu/loadingwait.h"
#include "menu/newmove.h"
#include "menu/panelsound.h"
#include "engine/audio/audio_source.h"
#include "menu_fixture.h"

namespace menu::test {
namespace {

class Widget : public ::testing::Test {
protected:
  Widget() {
    mf::Prefs::install(prefs);
    mf::app::installSystems(world, MF_TEST_DATA_DIR);
  }
  mf::SceneObject& make(const char* name, mf::SceneObject* parent = nullptr) {
    return world.scene().createObject(name, parent);
  }
  // The small margin keeps rounding in the summed t from adding a frame: 0.2 s is ten frames, not
  // eleven.
  void runFor(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world.frame(0.02f);
  }
  // Members go in reverse order, so the world is destroyed while the prefs and the log capture it
  // may still use exist.
  mf::log::Capture logged;
  mf::Prefs prefs;
  mf::World world;
};

TEST_F(Widget, StarsShowTheRatingAndHighRatingsCloseTheWidget) {
  struct Case {
    int stars;
    int shown;
    bool okShown, closed;
  };
  // Ratings are held to 0 to 5 stars, so -2 shows none and 7 shows five; from 4 up the widget
  // closes and Ok stays hidden.
  const Case cases[] = {{0, 0, true, false}, {-2, 0, true, false}, {3, 3, true, false},
                        {4, 4, false, true}, {5, 5, false, true},  {7, 5, false, true}};
  for (const Case& c : cases) {
    auto& root = make("Rate");
    auto& ok = make("Ok", &root);
    auto& w = root.addComponent<feedback>();
    w.ok = ok;
    for (int s = 0; s < 5; ++s) w.stars.push_back(make("Star", &root).addComponent<mf::ui::Image>());
    // The widget was added to an active object, so it is switched off and on to open with its
    // fields filled in.
    root.setActive(false);
    root.setActive(true);
    EXPECT_FALSE(ok.activeSelf());
    w.starfeedback(c.stars);
    int shown = 0;
    for (std::size_t s = 0; s < w.stars.size(); ++s) shown += w.stars[s]->enabled() ? 1 : 0;
    EXPECT_EQ(shown, c.shown) << c.stars;
    EXPECT_EQ(ok.activeSelf(), c.okShown) << c.stars;
    EXPECT_EQ(!root.activeSelf(), c.closed) << c.stars;
  }
}

TEST_F(Widget, PromotionPairsAdvanceAndWrap) {
  struct Case {
    int icons;
    std::vector<std::pair<int, int>> pairs;
  };
  // A showing moves both indexes on by one and goes back to 0, 1 after the last full pair: with
  // three icons 1, 2 is followed by 0, 1, not by 2, 0.
  const Case cases[] = {{3, {{0, 1}, {1, 2}, {0, 1}, {1, 2}}},
                        {4, {{0, 1}, {1, 2}, {2, 3}, {0, 1}, {1, 2}}},
                        {2, {{0, 1}, {0, 1}}}};
  for (const Case& c : cases) {
    auto& root = make("Promo");
    // Inactive while it is built, so the first activation finds the icons and slots in place and
    // shows pair 0, 1.
    root.setActive(false);
    root.addComponent<mf::Animator>().controller = "animations/crosspromo_controller.yaml";
    auto& w = root.addComponent<crosspromoz>();
    for (int i = 0; i < c.icons; ++i) {
      w.icons.push_back("sprites/icon" + std::to_string(i) + ".png");
      w.gameurls.push_back("https://mechform.example/games/" + std::to_string(i));
    }
    for (int s = 0; s < 2; ++s) {
      auto& slot = make("Slot", &root);
      slot.addComponent<mf::ui::Image>();
      w.placeholder.push_back(slot);
    }
    for (std::size_t k = 0; k < c.pairs.size(); ++k) {
      root.setActive(true);
      auto [first, second] = c.pairs[k];
      EXPECT_EQ(w.first, first) << c.icons << " icons, showing " << k;
      EXPECT_EQ(w.second, second) << c.icons << " icons, showing " << k;
      EXPECT_EQ(w.placeholder[1]->getComponent<mf::ui::Image>()->sprite, w.icons[second]);
      EXPECT_EQ(root.getComponent<mf::Animator>()->currentStateName(), "crosspromo");
      root.setActive(false);
    }
  }
}

TEST_F(Widget, LoadingWaitShowsThePlaceholderAloneForFiveSeconds) {
  auto& root = make("Wait");
  auto& loading = make("Loading", &root);
  auto& panel = make("Panel", &root);
  root.setActive(false);
  auto& w = root.addComponent<loadingwait>();
  w.loading = loading;
  w.mainpanel = panel;
  // The swap falls between 4.9 s and 5.1 s after opening; the second visit shows that the wait
  // starts over when the widget is reopened.
  for (int visit = 0; visit < 2; ++visit) {
    root.setActive(true);
    runFor(4.9f);
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_FALSE(panel.activeSelf());
    runFor(0.2f);
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_TRUE(panel.activeSelf());
    root.setActive(false);
    EXPECT_FALSE(loading.activeSelf());
    EXPECT_FALSE(panel.activeSelf());
  }
}

TEST_F(Widget, FillImagesFollowTheSlider) {
  auto& o = make("Slider");
  auto& slider = o.addComponent<mf::ui::Slider>();
  auto& w = o.addComponent<newmove>();
  w.new1 = make("A").addComponent<mf::ui::Image>();
  w.new2 = make("B").addComponent<mf::ui::Image>();
  slider.setValue(0.4f);
  world.frame(0.02f);
  EXPECT_FLOAT_EQ(w.new1->fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(w.new2->fillAmount(), 0.4f);
}

TEST_F(Widget, TheSlideInPanelKeepsItsHeightWhenItCloses) {
  auto& o = make("Panel");
  o.setActive(false);
  // Three different values tell the axes apart: closing sets x to -112 and z to 0 but leaves y at
  // 7.
  o.transform().setLocalPosition({5, 7, 3});
  o.addComponent<Tweening>();
  o.setActive(true);
  EXPECT_TRUE(logged.contains("guns"));
  runFor(1.0f);
  EXPECT_NEAR(o.transform().localPosition().x, 23.0f, 1e-3f);
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 7.0f);
  o.setActive(false);
  EXPECT_EQ(o.transform().localPosition(), (mf::Vec3{-112, 7, 0}));
}

TEST_F(Widget, APanelWithItsOwnSoundSilencesTheGame) {
  auto& game = make("GameSound");
  auto& o = make("Panel");
  o.setActive(false);
  auto& emitter = o.addComponent<mf::AudioSource>();
  // Off beforehand, so the check below shows that opening the panel is what turns it on.
  emitter.setEnabled(false);
  o.addComponent<panelsound>().gamesound = game;
  o.setActive(true);
  EXPECT_FALSE(game.activeSelf());
  EXPECT_TRUE(emitter.enabled());
  o.setActive(false);
  EXPECT_FALSE(game.activeSelf()) << "nothing is undone when the panel closes";
}

TEST_F(MenuScene, EveryPromotionIconIsAPictureInTheDataFolder) {
  open();
  auto& promo = *at("/Canvas/MainPanel/Promo/Pair").getComponent<crosspromoz>();
  ASSERT_FALSE(promo.icons.empty());
  for (const std::string& icon : promo.icons) {
    mf::render::Image picture;
    std::string error;
    ASSERT_TRUE(mf::render::readPng(mf::platform::dataPath(icon).value_or(""), picture, error)) << icon << ": " << error;
    EXPECT_GE(picture.width, 64) << icon;
    // Not a blank square: more than one colour inside the frame.
    std::set<std::uint32_t> colours;
    // Four bytes a pixel, with alpha left out of the colour, so one colour at varying opacity
    // counts once; at least four colours are needed.
    for (std::size_t p = 0; p + 3 < picture.rgba.size(); p += 4)
      colours.insert(picture.rgba[p] << 16 | picture.rgba[p + 1] << 8 | picture.rgba[p + 2]);
    EXPECT_GT(colours.size(), 3u) << icon;
  }
}

}  // namespace
}  // namespace menu::test
