#pragma once
// MainMenu: the menu scene's controller. It switches the panels (main, quit confirmation, shop,
// level selection, loading), keeps the cash on screen, opens the game's web pages and starts the
// mission. Its flag `gameplayback` outlives scene loads: a mission sets it when the player leaves
// for level selection or the next mission, so the menu opens straight on level selection.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/menu_click.h"

namespace mf {
class AsyncLoad;
}

class MainMenu : public mf::Behaviour {
  MF_COMPONENT(MainMenu, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> ratep;
  mf::Ref<mf::SceneObject> quitp;
  mf::Ref<mf::SceneObject> mainmenu;
  mf::Ref<mf::SceneObject> gunselection;
  mf::Ref<mf::SceneObject> levelselection;
  mf::Ref<mf::SceneObject> upgradebar;
  mf::Ref<mf::SceneObject> selectionbar;
  mf::Ref<mf::SceneObject> back;
  mf::Ref<mf::SceneObject> exit;
  mf::Ref<mf::SceneObject> loadingpanel;
  mf::Ref<mf::SceneObject> sobj;
  mf::Ref<mf::SceneObject> MainMenuSFX;
  menu::SoundClip buttonSound;
  int totalcash = 0;
  mf::Ref<mf::ui::Text> cashtext;
  // The web pages; only https addresses are ever opened.
  std::string rateurl;
  std::string moreappsurl;
  std::string privacyurl;
  // The bar of the loading screen; it follows the load's progress. May be left empty.
  mf::Ref<mf::ui::Image> loadingbar;

  static bool gameplayback;

  void start() override;
  void update() override;

  void Play();
  void Next();
  void upgrade();
  void Back();
  void startmission();
  void Quit();
  void No();
  void Yes();
  void Rateus();
  void MoreApps();
  void Privacy();
  void Shop();
  void OnView();
  void Settings();
  void gameplay();

  // The scene load that startmission began, or null.
  const std::shared_ptr<mf::AsyncLoad>& pendingLoad() const { return load_; }

private:
  mf::Routine LoadYourAsyncScene();
  void click();
  void openPage(const std::string& address);

  mf::Ref<mf::Camera> maincamera;
  std::shared_ptr<mf::AsyncLoad> load_;
};
