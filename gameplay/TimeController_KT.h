#pragma once
// TimeController_KT: counts the level's time limit down once the mission has started, shows the
// remaining and the elapsed time, sounds a warning through the last minute and fails the mission
// when the time is up.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class TimeController_KT : public mf::Behaviour {
  MF_COMPONENT(TimeController_KT, mf::Behaviour)
public:
  mf::Ref<mf::ui::Text> timeTM;
  mf::Ref<mf::ui::Text> timetakentext;
  mf::List<int> timeToCompleteLevels;
  float timeToCompleteLevel = 0;
  float timetaken = 0;
  static bool starttimer;
  // The mission is decided (won, lost, or its last step done and its ending playing out): the
  // clocks keep the time it took, and a limit that runs out during a victory can no longer fail it.
  static void stop() { starttimer = false; }
  mf::Ref<mf::SceneObject> timer;

  // "0" + minutes + ":" + two-digit seconds, for a count of seconds (02:05, 010:00).
  static std::string clockText(float t);
  // The last minute's form: the same clock, in red.
  static std::string lastMinuteText(float t);

  void update() override;

protected:
  void awake() override;
  void start() override;
};
