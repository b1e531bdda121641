/*
 * Drives the menu by switching whole panels on and off in response to button methods registered by
 * name. start picks the opening panel from gameplayback, and Play, Next and Back then move between
 * main menu, shop and level selection. startmission swaps level selection for the loading panel
 * and hands over to a routine that follows the asynchronous load frame by frame. Cash is not owned
 * here: the preference store holds it and update copies it to the screen.
 */
#include "menu/MainMenu.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/analytics/analytics.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/web_address.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"

bool MainMenu::gameplayback = false;

namespace {
constexpr const char* kGameplayScene = "gameplay_KT";
}

MF_DESCRIBE(MainMenu) {
  t.field("ratep", &MainMenu::ratep)
      .field("quitp", &MainMenu::quitp)
      .field("mainmenu", &MainMenu::mainmenu)
      .field("gunselection", &MainMenu::gunselection)
      .field("levelselection", &MainMenu::levelselection)
      .field("upgradebar", &MainMenu::upgradebar)
      .field("selectionbar", &MainMenu::selectionbar)
      .field("back", &MainMenu::back)
      .field("exit", &MainMenu::exit)
      .field("loadingpanel", &MainMenu::loadingpanel)
      .field("sobj", &MainMenu::sobj)
      .field("MainMenuSFX", &MainMenu::MainMenuSFX)
      .field("buttonSound", &MainMenu::buttonSound)
      .field("totalcash", &MainMenu::totalcash)
      .field("cashtext", &MainMenu::cashtext)
      .field("rateurl", &MainMenu::rateurl)
      .field("moreappsurl", &MainMenu::moreappsurl)
      .field("privacyurl", &MainMenu::privacyurl)
      .field("loadingbar", &MainMenu::loadingbar);
  t.method("Play", &MainMenu::Play)
      .method("Next", &MainMenu::Next)
      .method("upgrade", &MainMenu::upgrade)
      .method("Back", &MainMenu::Back)
      .method("startmission", &MainMenu::startmission)
      .method("Quit", &MainMenu::Quit)
      .method("No", &MainMenu::No)
      .method("Yes", &MainMenu::Yes)
      .method("Rateus", &MainMenu::Rateus)
      .method("MoreApps", &MainMenu::MoreApps)
      .method("Privacy", &MainMenu::Privacy)
      .method("Shop", &MainMenu::Shop)
      .method("OnView", &MainMenu::OnView)
      .method("Settings", &MainMenu::Settings)
      .method("gameplay", &MainMenu::gameplay);
}

void MainMenu::start() {
  // A mission may have left the game paused.
  world().time().timeScale = 1.0f;
  mf::platform::setKeepScreenAwake(true);
  // The camera is expected on this same object; Next and Back switch it on again when they leave
  // or enter a panel.
  maincamera = object().getComponent<mf::Camera>();
  mf::Prefs& prefs = mf::Prefs::current();
  // A negative balance is reset to 0 before update first shows it.
  if (prefs.getInt("Cash") < 0) prefs.setInt("Cash", 0);
  if (gameplayback) {
    levelselection->setActive(true);
    back->setActive(true);
    exit->setActive(false);
  } else {
    mainmenu->setActive(true);
    back->setActive(false);
    exit->setActive(true);
  }
  mf::analytics::send("MainMenu");
}

void MainMenu::update() {
  // Read afresh each frame, so a purchase made elsewhere shows without any notification; a value
  // written to totalcash is overwritten here.
  totalcash = mf::Prefs::current().getInt("Cash");
  cashtext->setText(std::to_string(totalcash));
}

void MainMenu::click() { menu::playOnOwnEmitter(*this, buttonSound); }

void MainMenu::Play() {
  click();
  mainmenu->setActive(false);
  gunselection->setActive(true);
  back->setActive(true);
  exit->setActive(false);
  mf::analytics::send("StartButton");
}

void MainMenu::Next() {
  click();
  gunselection->setActive(false);
  maincamera->setEnabled(true);
  levelselection->setActive(true);
}

// Swaps the two bars inside the shop step; the last branch of Back undoes it.
void MainMenu::upgrade() {
  click();
  selectionbar->setActive(false);
  upgradebar->setActive(true);
}

void MainMenu::Back() {
  click();
  // The upgrade bar is tested here so that Back closes it first and leaves the shop only on the
  // next press. With the shop and upgrade bar both open, this test fails and the last branch runs,
  // provided level selection is closed.
  if (gunselection->activeInHierarchy() && !upgradebar->activeInHierarchy()) {
    gunselection->setActive(false);
    maincamera->setEnabled(true);
    back->setActive(false);
    exit->setActive(true);
    mainmenu->setActive(true);
  } else if (levelselection->activeInHierarchy()) {
    // Level selection steps back to the shop, not to the main menu, so the back button stays on.
    gunselection->setActive(true);
    levelselection->setActive(false);
    maincamera->setEnabled(true);
    back->setActive(true);
  } else if (upgradebar->activeInHierarchy()) {
    upgradebar->setActive(false);
    selectionbar->setActive(true);
  }
}

void MainMenu::startmission() {
  levelselection->setActive(false);
  click();
  loadingpanel->setActive(true);
  startRoutine(LoadYourAsyncScene());
}

mf::Routine MainMenu::LoadYourAsyncScene() {
  // Kept in a member so that pendingLoad can expose it; after a failure it stays there until the
  // next startmission replaces it.
  load_ = mf::SceneManager::of(world()).loadSceneAsync(kGameplayScene);
  while (!load_->isDone()) {
    // A scene that cannot be built never finishes; give the player level selection back rather
    // than a loading screen that never ends.
    if (load_->failed()) {
      loadingpanel->setActive(false);
      levelselection->setActive(true);
      co_return;
    }
    // Scaled so that the bar is full at 0.9, the point where activation is allowed: progress 0.45
    // shows as half.
    if (loadingbar) loadingbar->setFillAmount(load_->progress() / 0.9f);
    if (load_->progress() >= 0.9f) load_->allowSceneActivation = true;
    // Gives up the rest of the frame; without it the loop would spin and the game could not draw
    // or advance.
    co_await mf::nextFrame();
  }
}

void MainMenu::Quit() {
  click();
  quitp->setActive(true);
  // The main menu is hidden while the question is up; No reverses both switches.
  mainmenu->setActive(false);
}

void MainMenu::No() {
  click();
  quitp->setActive(false);
  mainmenu->setActive(true);
}

void MainMenu::Yes() {
  click();
  mf::platform::requestQuit();
}

// Without a network the press does nothing beyond its click: no message is shown and nothing is
// queued for later.
void MainMenu::openPage(const std::string& address) {
  if (mf::platform::networkReachable()) mf::platform::openWebAddress(address);
}

void MainMenu::Rateus() {
  click();
  openPage(rateurl);
}

void MainMenu::MoreApps() {
  click();
  openPage(moreappsurl);
}

void MainMenu::Privacy() {
  click();
  openPage(privacyurl);
}

// These three only play the click and change no panel themselves.
void MainMenu::Shop() { click(); }
void MainMenu::OnView() { click(); }
void MainMenu::Settings() { click(); }

// Loads the same scene as startmission, but directly, with no loading panel, progress bar or
// recovery from a failed load.
void MainMenu::gameplay() { mf::SceneManager::of(world()).loadScene(kGameplayScene); }
