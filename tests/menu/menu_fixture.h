#pragma once
// The real menu scene, loaded from data/ into a headless world with every engine system and an
// in-memory preference store.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "menu/MainMenu.h"

namespace menu::test {

class MenuScene : public ::testing::Test {
protected:
  MenuScene() {
    mf::Prefs::install(prefs);
    mf::app::installSystems(world, MF_TEST_DATA_DIR);
    MainMenu::gameplayback = false;
  }
  ~MenuScene() override { MainMenu::gameplayback = false; }

  // Loads the menu scene and runs its first frame (start-up).
  void open() {
    ASSERT_TRUE(mf::SceneManager::of(world).loadScene("mainmenu_KT"));
    world.frame(0);
    frame();
  }
  void frame(float dt = 0.02f) { world.frame(dt); }
  void runFor(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) frame();
  }

  mf::SceneObject& at(std::string_view path) {
    mf::SceneObject* o = world.scene().findByPath(path);
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    return *o;
  }
  template <typename T>
  T& get(std::string_view path) {
    T* c = at(path).getComponent<T>();
    if (!c) throw std::runtime_error("no component on " + std::string(path));
    return *c;
  }
  bool active(std::string_view path) { return at(path).activeInHierarchy(); }
  std::string text(std::string_view path) { return get<mf::ui::Text>(path).text; }
  // Clicks a button as its bindings would run on release.
  void click(std::string_view path) {
    auto& b = get<mf::ui::Button>(path);
    ASSERT_TRUE(b.interactable && b.isActiveAndEnabled()) << path << " cannot be pressed";
    b.click();
  }
  MainMenu& menu() { return get<MainMenu>("/Main Camera"); }

  mf::log::Capture logged;
  mf::Prefs prefs;
  mf::World world;
};

}  // namespace menu::test
