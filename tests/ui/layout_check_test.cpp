// Both scenes, screen by screen, at the screen sizes players have: 16:9 monitors and TVs, a 4:3
// tablet, a phone held in landscape (19.5:9) and a 21:9 monitor. Each screen is reached the way the
// game reaches it (the buttons' own bindings, the behaviours' own operations), then checked for
// overlapping widgets, text that spills out of its box and anything off the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "gameplay/StoryScreen.h"
#include "gameplay/controlhint.h"
#include "gameplay/controlhints.h"
#include "gameplay/levelmanager_KT.h"
#include "gameplay/missions_KT.h"
#include "gameplay/mygamemanager_KT.h"
#include "menu/MainMenu.h"
#include "tests/ui/layout_check.h"

namespace mf::ui_check {
namespace {

const Screen kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2340, 1080}, {2560, 1080}};

struct Screenful {
  std::string name;
  std::function<void()> reach;  // from the scene as it opened
};

class LayoutCheck : public ::testing::Test {
protected:
  LayoutCheck() {
    Prefs::install(prefs);
    app::installSystems(world, MF_DATA_DIR);
    MainMenu::gameplayback = false;
  }
  ~LayoutCheck() override {
    MainMenu::gameplayback = false;
    Prefs::uninstall();
  }

  void load(const std::string& scene) {
    ASSERT_TRUE(SceneManager::of(world).loadScene(scene));
    world.frame(0.02f);
    world.frame(0.02f);
  }
  void run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world.frame(0.02f);
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = world.scene().findByPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  void click(const std::string& path) { at(path).getComponent<ui::Button>()->click(); }
  void show(const std::string& path, bool on = true) { at(path).setActive(on); }

  // Every screenful at every size; the faults name the scene, the screen and the size.
  void checkAll(const std::string& scene, const std::vector<Screenful>& screens) {
    for (const Screenful& s : screens)
      for (Screen size : kScreens) {
        load(scene);
        world.screen() = size;
        s.reach();
        world.frame(0.02f);
        for (const std::string& fault : checkLayout(world, atlas))
          ADD_FAILURE() << scene << ", " << s.name << ", " << size.width << "x" << size.height << ": " << fault;
      }
  }

  Prefs prefs;
  World world;
  render::GlyphAtlas atlas;
};

// The check itself, on a small canvas built here: each fault it should find, and the layouts it
// should let pass.
TEST(LayoutCheckRules, FindsOverlapsSpillsAndOffscreenWidgetsOnly) {
  World world;
  ui::install(world);
  render::GlyphAtlas atlas;
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  Scene& scene = world.scene();
  SceneObject& canvas = scene.createObject("Canvas");
  canvas.addComponent<ui::RectTransform>();
  canvas.addComponent<ui::Canvas>();
  auto widget = [&](SceneObject& parent, const char* name, float x, float y, float w, float h,
                    bool button = true) -> SceneObject& {
    SceneObject& o = scene.createObject(name, &parent);
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    o.addComponent<ui::Image>();
    if (button) o.addComponent<ui::Button>();
    return o;
  };
  auto label = [&](SceneObject& parent, const char* name, const char* text, float w) {
    SceneObject& o = scene.createObject(name, &parent);
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.sizeDelta = {w, 40};
    auto& t = o.addComponent<ui::Text>();
    t.text = text;
    t.fontSize = 24;
    t.alignment = ui::TextAnchor::MiddleCenter;
  };
  SceneObject& a = widget(canvas, "A", 10, 10, 100, 50);
  widget(a, "OnA", 20, 10, 40, 30);               // a child sits on its parent on purpose
  widget(canvas, "B", 200, 10, 100, 50);          // clear of A
  widget(canvas, "C", 90, 40, 100, 50);           // over A's corner
  widget(canvas, "Off", 1250, 700, 100, 50);      // past the bottom-right corner
  label(widget(canvas, "Short", 400, 10, 200, 40), "Label", "OK", 200);
  label(widget(canvas, "Long", 400, 100, 120, 40), "Label", "MUCH TOO LONG FOR IT", 120);
  label(widget(canvas, "Left", 400, 200, 120, 40), "Label", "LEFT", 120);
  label(widget(canvas, "Right", 440, 200, 120, 40), "Label", "RIGHT", 120);  // its words over LEFT's
  label(widget(canvas, "Mark", 700, 10, 60, 60), "Icon", "no-such-icon", 40);
  canvas.findChild("Mark")->findChild("Icon")->getComponent<ui::Text>()->font = ui::Font::Icon;
  widget(canvas, "Under", 10, 400, 100, 50);
  SceneObject& panel = widget(canvas, "Panel", 0, 300, 1280, 420, false);  // hides what lies under it
  widget(panel, "Over1", 10, 10, 100, 50);
  widget(panel, "Over2", 10, 10, 100, 50);        // on Over1: both are shown

  std::vector<std::string> faults = checkLayout(world, atlas);
  auto found = [&](const std::string& a, const std::string& b) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
      return f.find(a) != std::string::npos && f.find(b) != std::string::npos;
    });
  };
  EXPECT_TRUE(found("/Canvas/A ", "overlaps /Canvas/C "));
  EXPECT_TRUE(found("/Canvas/Off ", "outside the screen"));
  EXPECT_TRUE(found("/Canvas/Long/Label", "does not fit"));
  EXPECT_TRUE(found("/Canvas/Panel/Over1 ", "overlaps /Canvas/Panel/Over2 "));
  EXPECT_TRUE(found("/Canvas/Right/Label", "runs into the text of /Canvas/Left/Label"));
  EXPECT_TRUE(found("/Canvas/Left ", "overlaps /Canvas/Right "));
  EXPECT_TRUE(found("/Canvas/Mark/Icon", "no icon called \"no-such-icon\""));
  for (const char* quiet : {"OnA", "/Canvas/B ", "Short", "Under"}) EXPECT_FALSE(found(quiet, "")) << quiet;
  EXPECT_EQ(faults.size(), 7u) << ::testing::PrintToString(faults);
}

TEST_F(LayoutCheck, MenuScreens) {
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  prefs.setInt("unlockedlevels", 40);
  prefs.setInt("Cash", 123456789);  // the widest figure the cash label is likely to show
  auto menu = [&]() -> MainMenu& { return *at("/Main Camera").getComponent<MainMenu>(); };
  checkAll("mainmenu_KT", {
      {"main panel", [] {}},
      {"shop", [&] { click("/Canvas/MainPanel/Play"); }},
      {"shop details", [&] { click("/Canvas/MainPanel/Play"), menu().upgrade(); }},
      {"not enough cash", [&] { click("/Canvas/MainPanel/Play"), show("/Canvas/NoCash"); }},
      {"day or night", [&] { click("/Canvas/MainPanel/Play"), menu().Next(); }},
      {"season and mode", [&] { click("/Canvas/MainPanel/Play"), menu().Next(), click("/Canvas/LevelPanel/DayNight/Day"); }},
      {"level grid", [&] {
         click("/Canvas/MainPanel/Play"), menu().Next(), click("/Canvas/LevelPanel/DayNight/Day");
         click("/Canvas/LevelPanel/Season/Mode0");
         click("/Canvas/LevelPanel/LvlGrid/Grid/Level38");
         run(8);  // the headline types itself out
       }},
      {"settings", [&] { click("/Canvas/MainPanel/Settings"); }},
      {"rating", [&] { click("/Canvas/MainPanel/RateUs"), click("/Canvas/RatePanel/Star3"); }},
      {"quit", [&] { menu().Quit(); }},
      {"loading", [&] { show("/Canvas/MainPanel", false), show("/Canvas/LoadingPanel"); }},
  });
}

TEST_F(LayoutCheck, MissionScreens) {
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  prefs.setInt("selectedlevel", 1);
  auto manager = [&]() -> levelmanager_KT& { return *at("/GameManager").getComponent<levelmanager_KT>(); };
  auto outcome = [&]() -> mygamemanager_KT& { return *at("/GameManager").getComponent<mygamemanager_KT>(); };
  auto playing = [&] {
    manager().delaystartup();
    at("/GameManager").getComponent<missions_KT>()->skipstartstatement();
    outcome().Startmission();
  };
  // The HUD with one body's control set, as the level manager shows it, with or without the
  // touch sticks.
  auto body = [&](const std::string& name, bool touch) {
    return [&, name, touch] {
      playing();
      for (const char* b : {"Robot", "Tiger", "Car", "FlyingCar"}) show(std::string("/Canvas/HUD/Controls/") + b + "Controls", false);
      show("/Canvas/HUD/Controls/" + name + "Controls");
      for (const char* s : {"MoveStick", "SteerStick", "Throttle", "BrakePedal", "FlightStick"})
        if (SceneObject* o = world.scene().findByPath("/Canvas/HUD/Controls/" + name + "Controls/" + std::string(s))) o->setActive(touch);
      show("/Canvas/HUD/WaitBar");
    };
  };
  std::vector<Screenful> screens = {
      {"story", [] {}},
      {"briefing", [&] { manager().delaystartup(), at("/GameManager").getComponent<missions_KT>()->skipstartstatement(); }},
  };
  for (const char* b : {"Robot", "Tiger", "Car", "FlyingCar"}) {
    screens.push_back({std::string(b) + " HUD", body(b, false)});
    screens.push_back({std::string(b) + " HUD with touch sticks", body(b, true)});
  }
  screens.push_back({"follow-up objective", [&] { playing(), show("/Canvas/MissionUpdate"); }});
  screens.push_back({"pause", [&] { playing(), outcome().Paused(); }});
  screens.push_back({"success", [&] { playing(), outcome().Success(); }});
  screens.push_back({"failure", [&] { playing(), outcome().Failed(); }});
  screens.push_back({"time up", [&] { playing(), outcome().Timeup(); }});
  checkAll("gameplay_KT", screens);
}

// Every level's own words in the panels that show them: its story on the story screen, its whole
// briefing on the mission panel and its follow-up on the mission update, measured with the real
// font at 16:9 and at 4:3. One scene serves all forty, as each level fills the same labels.
TEST_F(LayoutCheck, EveryLevelsWordsFitTheirPanels) {
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  prefs.setInt("selectedlevel", 1);
  auto component = [&]<typename T>(T*, const std::string& path) -> T& { return *at(path).getComponent<T>(); };
  for (Screen size : {Screen{1280, 720}, Screen{1024, 768}}) {
    load("gameplay_KT");
    world.screen() = size;
    auto& manager = component((levelmanager_KT*)nullptr, "/GameManager");
    auto& briefing = component((missions_KT*)nullptr, "/GameManager");
    auto& story = component((StoryScreen*)nullptr, "/Canvas/Story");
    ASSERT_EQ(story.stories.length(), 40);
    ASSERT_EQ(briefing.bottomstatements.length(), 40);
    ASSERT_EQ(briefing.newmission.length(), 40);
    struct Stage {
      const char* name;
      const char* label;
      std::function<std::string(int)> words;
      std::function<void()> reach;
    } stages[] = {
        {"story", "/Canvas/Story/Tale", [&](int k) { return story.stories[k]; }, [] {}},
        {"briefing", "/Canvas/MissionPanel/Briefing", [&](int k) { return briefing.bottomstatements[k]; },
         [&] {
           manager.delaystartup();
           at("/Canvas/MissionPanel").setActive(true);
           briefing.stopAllRoutines();  // the whole text is written here, not typed
         }},
        {"follow-up", "/Canvas/MissionUpdate/Statement", [&](int k) { return briefing.newmission[k]; },
         [&] {
           component((mygamemanager_KT*)nullptr, "/GameManager").Startmission();
           show("/Canvas/MissionUpdate");
         }},
    };
    for (const Stage& stage : stages) {
      stage.reach();
      for (int k = 0; k < 40; ++k) {
        at(stage.label).getComponent<ui::Text>()->setText(stage.words(k));
        world.frame(0.02f);
        for (const std::string& fault : checkLayout(world, atlas))
          ADD_FAILURE() << "level " << k + 1 << ", " << stage.name << ", " << size.width << "x" << size.height << ": "
                        << fault;
      }
    }
  }
}

// Every lesson of the hint line, in its keyboard and its touch words, over each body's HUD.
TEST_F(LayoutCheck, EveryHintFitsItsLine) {
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  prefs.setInt("selectedlevel", 1);
  for (Screen size : {Screen{1280, 720}, Screen{1024, 768}}) {
    load("gameplay_KT");
    world.screen() = size;
    at("/GameManager").getComponent<levelmanager_KT>()->delaystartup();
    at("/GameManager").getComponent<mygamemanager_KT>()->Startmission();
    at("/Canvas/HUD/Controls/Hints").getComponent<controlhints>()->setEnabled(false);  // the words are set here, lesson by lesson
    show("/Canvas/HUD/Controls/Hints/Line");
    for (const char* body : {"Robot", "Tiger", "Car", "FlyingCar"}) {
      for (const char* b : {"Robot", "Tiger", "Car", "FlyingCar"}) show(std::string("/Canvas/HUD/Controls/") + b + "Controls", false);
      show("/Canvas/HUD/Controls/" + std::string(body) + "Controls");
      for (const Transform* lesson : at("/Canvas/HUD/Controls/Hints/Lessons").transform().children()) {
        const auto* words = lesson->object().getComponent<controlhint>();
        for (const std::string& text : {words->keys, words->touch}) {
          at("/Canvas/HUD/Controls/Hints/Line/Words").getComponent<ui::Text>()->setText(text);
          world.frame(0.02f);
          for (const std::string& fault : checkLayout(world, atlas))
            ADD_FAILURE() << lesson->object().name() << " over the " << body << " HUD, " << size.width << "x" << size.height
                          << ": " << fault;
        }
      }
    }
  }
}

}  // namespace
}  // namespace mf::ui_check
