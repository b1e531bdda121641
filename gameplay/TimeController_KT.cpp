#include "gameplay/TimeController_KT.h"

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "gameplay/levelmanager_KT.h"

bool TimeController_KT::starttimer = false;

namespace {
struct Clock {
  int minutes;
  int seconds;
};
// Seconds keep the sign of t; minutes are of |t / 60|, both truncated toward zero.
Clock split(float t) {
  return {static_cast<int>(std::fabs(t / 60.0f)), static_cast<int>(t) % 60};
}
std::string twoDigits(int s) { return (s <= 9 ? "0" : "") + std::to_string(s); }
}  // namespace

std::string TimeController_KT::clockText(float t) {
  const Clock c = split(t);
  return "0" + std::to_string(c.minutes) + ":" + twoDigits(c.seconds);
}

std::string TimeController_KT::lastMinuteText(float t) {
  // The minutes stay in view, so the last minute reads as a time, not as a lone number.
  return "<color=#ff0000>" + clockText(t) + "</color>";
}

void TimeController_KT::awake() {
  // The flag outlives the scene that set it; a new mission's countdown waits for its own start.
  starttimer = false;
}

void TimeController_KT::start() {
  timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[mf::Prefs::current().getInt("selectedlevel") - 1]);
  // The clocks show the whole limit and nothing taken until the countdown runs.
  timeTM->setText(clockText(timeToCompleteLevel));
  timetakentext->setText(clockText(0));
}

void TimeController_KT::update() {
  if (!starttimer) return;
  const int level = mf::Prefs::current().getInt("selectedlevel");
  const float t = timeToCompleteLevel;
  const Clock before = split(t);
  if (t > 0) timeToCompleteLevel = t - time().deltaTime;
  if (timeToCompleteLevel <= 0) {
    levelmanager_KT::instance->failcall();
    starttimer = false;
  }
  if (before.minutes >= 1) {
    timeTM->setText(clockText(t));
  } else {
    auto* warning = timer->getComponent<mf::AudioSource>();
    if (!warning) throw mf::MissingReference(timer->path() + " has no AudioSource");
    if (!warning->enabled()) warning->setEnabled(true);
    timeTM->setText(lastMinuteText(t));
  }
  timetaken = static_cast<float>(timeToCompleteLevels[level - 1]) - timeToCompleteLevel;
  timetakentext->setText(clockText(timetaken));
}

MF_DESCRIBE(TimeController_KT) {
  using T = TimeController_KT;
  t.field("timeTM", &T::timeTM)
      .field("timetakentext", &T::timetakentext)
      .field("timeToCompleteLevels", &T::timeToCompleteLevels)
      .field("timeToCompleteLevel", &T::timeToCompleteLevel)
      .field("timetaken", &T::timetaken)
      .field("timer", &T::timer);
}
