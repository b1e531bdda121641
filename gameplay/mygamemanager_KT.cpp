#include "gameplay/mygamemanager_KT.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/kits/analytics/analytics.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/TimeController_KT.h"
#include "gameplay/levelmanager_KT.h"
#include "menu/MainMenu.h"

mf::Ref<mygamemanager_KT> mygamemanager_KT::instance;

std::string mygamemanager_KT::levelEvent(const char* prefix) {
  return prefix + std::to_string(mf::Prefs::current().getInt("selectedlevel"));
}

void mygamemanager_KT::start() {
  instance = mf::Ref<mygamemanager_KT>(*this);
  world().time().timeScale = 1;
  mf::analytics::send(levelEvent("level_startedGamePlay_"));
}

void mygamemanager_KT::click() {
  auto* emitter = object().getComponent<mf::AudioSource>();
  if (!emitter) throw mf::MissingReference(object().path() + " has no AudioSource");
  emitter->playOneShot(buttonSound, 1.0f);
}

void mygamemanager_KT::Success() {
  // Objectives may ask for the end twice, and a late failure may follow a win: the first outcome
  // stands, and its reward is paid once.
  if (ended_) return;
  ended_ = true;
  TimeController_KT::stop();
  // The unlock, the reward and the coins of the end point are one save: a kill or a full disk
  // keeps all of the win or none of it.
  const auto* level = object().getComponent<levelmanager_KT>();
  const int coins = level ? level->coinsToBank() : 0;
  mf::Prefs& prefs = mf::Prefs::current();
  prefs.transaction([&] {
    const int unlocked = prefs.getInt("unlockedlevels");
    if (unlocked < levelmanager_KT::kLevelCount && prefs.getInt("selectedlevel") == unlocked)
      prefs.setInt("unlockedlevels", unlocked + 1);
    prefs.addInt("Cash", 1000);
    prefs.addInt("Cash", coins);
  });
  successpanel->setActive(true);
  mf::analytics::send(levelEvent("LevelCompleted_"));
  invoke(&mygamemanager_KT::delays, 4.0f);
}

void mygamemanager_KT::Failed() {
  if (ended_) return;
  ended_ = true;
  TimeController_KT::stop();
  failpanel->setActive(true);
  mf::log::line("failllllllllll");
  invoke(&mygamemanager_KT::delays, 4.0f);
  mf::analytics::send(levelEvent("level_Fail_"));
}

void mygamemanager_KT::delays() { world().time().timeScale = 0; }

void mygamemanager_KT::Paused() {
  click();
  world().time().timeScale = 0;
  pausedpanel->setActive(true);
  mf::analytics::send(levelEvent("level_Pause_"));
}

void mygamemanager_KT::Resume() {
  click();
  pausedpanel->setActive(false);
  world().time().timeScale = 1;
}

void mygamemanager_KT::Mission() {
  world().time().timeScale = 0;
  missionpanel->setActive(true);
}

void mygamemanager_KT::Startmission() {
  soundchk = false;
  // The briefing's narration ends with the briefing; the click still sounds.
  if (auto* emitter = object().getComponent<mf::AudioSource>()) emitter->stop();
  click();
  world().time().timeScale = 1;
  TimeController_KT::starttimer = true;
  levelmanager_KT::instance->currentlevelz->setActive(true);
  missionpanel->setActive(false);
}

void mygamemanager_KT::Timeup() {
  world().time().timeScale = 0;
  timeuppanel->setActive(true);
}

void mygamemanager_KT::Next() {
  click();
  MainMenu::gameplayback = true;
  mf::SceneManager::of(world()).loadScene("mainmenu");
}

void mygamemanager_KT::Next1() {
  click();
  MainMenu::gameplayback = true;
  levelmanager_KT::instance->gift = false;
  mf::Prefs& prefs = mf::Prefs::current();
  const int level = prefs.getInt("selectedlevel");
  if (level < levelmanager_KT::kLevelCount) prefs.setInt("selectedlevel", level + 1);
  loading->setActive(true);
  loadHeld("gameplay_KT");
}

void mygamemanager_KT::Restart() {
  click();
  loading->setActive(true);
  loadHeld("gameplay_KT");
  mf::analytics::send(levelEvent("level_Restart_"));
}

void mygamemanager_KT::Home() {
  click();
  MainMenu::gameplayback = false;
  loadHeld("mainmenu_KT");
}

void mygamemanager_KT::loadHeld(const char* sceneName) {
  startRoutine(holdActivation(mf::SceneManager::of(world()).loadSceneAsync(sceneName)));
}

// Waits frames, not seconds, so the swap also happens while the game is paused.
mf::Routine mygamemanager_KT::holdActivation(std::shared_ptr<mf::AsyncLoad> load) {
  while (!load->isDone()) {
    // A scene that cannot be built never finishes; its problems are logged and this scene goes on.
    if (load->failed()) co_return;
    if (load->progress() >= 0.9f) load->allowSceneActivation = true;
    co_await mf::nextFrame();
  }
}

MF_DESCRIBE(mygamemanager_KT) {
  using M = mygamemanager_KT;
  t.field("successpanel", &M::successpanel)
      .field("failpanel", &M::failpanel)
      .field("pausedpanel", &M::pausedpanel)
      .field("missionpanel", &M::missionpanel)
      .field("gameplaycontrols", &M::gameplaycontrols)
      .field("timeuppanel", &M::timeuppanel)
      .field("loading", &M::loading)
      .field("buttonSound", &M::buttonSound)
      .field("soundchk", &M::soundchk);
  t.method("Success", &M::Success)
      .method("Failed", &M::Failed)
      .method("Paused", &M::Paused)
      .method("Resume", &M::Resume)
      .method("Mission", &M::Mission)
      .method("Startmission", &M::Startmission)
      .method("Timeup", &M::Timeup)
      .method("Next", &M::Next)
      .method("Next1", &M::Next1)
      .method("Restart", &M::Restart)
      .method("Home", &M::Home)
      .method("delays", &M::delays);
}
