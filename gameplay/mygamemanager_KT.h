#pragma once
// mygamemanager_KT: frames a mission with its panels (mission, pause, success, failure, time-up,
// loading), owns the pause switch while they show, pays and unlocks on a win, reports the
// mission's analytics events and leads out of the scene: next mission, restart or the menu.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace mf {
class AsyncLoad;
}

class mygamemanager_KT : public mf::Behaviour {
  MF_COMPONENT(mygamemanager_KT, mf::Behaviour)
public:
  mf::Ref<mf::SceneObject> successpanel;
  mf::Ref<mf::SceneObject> failpanel;
  mf::Ref<mf::SceneObject> pausedpanel;
  mf::Ref<mf::SceneObject> missionpanel;
  mf::Ref<mf::SceneObject> gameplaycontrols;
  mf::Ref<mf::SceneObject> timeuppanel;
  mf::Ref<mf::SceneObject> loading;
  std::string buttonSound;  // clip asset
  bool soundchk = true;
  static mf::Ref<mygamemanager_KT> instance;

  void Success();
  void Failed();
  void Paused();
  void Resume();
  void Mission();
  void Startmission();
  void Timeup();
  void Next();
  void Next1();
  void Restart();
  void Home();
  void delays();

  // Whether Success() or Failed() has opened its panel: a mission ends once.
  bool missionEnded() const { return ended_; }

protected:
  void start() override;

private:
  void click();
  void loadHeld(const char* sceneName);
  mf::Routine holdActivation(std::shared_ptr<mf::AsyncLoad> load);
  static std::string levelEvent(const char* prefix);

  bool ended_ = false;
};
