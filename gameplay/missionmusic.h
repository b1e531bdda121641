#pragma once
// missionmusic: the music of a mission, on one emitter of the Music channel. The calm loop plays
// through the story and the briefing, the mission loop once the countdown runs, and the urgent
// loop through the last minute. While the narration speaks the music is held down to `duck` of
// its volume, so the briefing stays clear.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace mf {
class AudioSource;
}
class TimeController_KT;

class missionmusic : public mf::Behaviour {
  MF_COMPONENT(missionmusic, mf::Behaviour)
public:
  mf::Ref<mf::AudioSource> music;
  mf::Ref<mf::AudioSource> narration;  // may be left empty: no ducking
  mf::Ref<TimeController_KT> clock;
  std::string calm;
  std::string mission;
  std::string lastMinute;
  float volume = 0.6f;
  float duck = 0.35f;

  // The loop that should play now.
  const std::string& wanted() const;

  void update() override;
};
