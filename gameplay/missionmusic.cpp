/*
 * Chooses the mission's music loop from the clock each frame and keeps it playing on one emitter,
 * quieter under narration.
 */
#include "gameplay/missionmusic.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "gameplay/TimeController_KT.h"

MF_DESCRIBE(missionmusic) {
  t.field("music", &missionmusic::music)
      .field("narration", &missionmusic::narration)
      .field("clock", &missionmusic::clock)
      .field("calm", &missionmusic::calm)
      .field("mission", &missionmusic::mission)
      .field("lastMinute", &missionmusic::lastMinute)
      .field("volume", &missionmusic::volume)
      .field("duck", &missionmusic::duck);
}

const std::string& missionmusic::wanted() const {
  const TimeController_KT& c = *clock;
  // With the countdown off, the time left decides: none left keeps the urgent loop, otherwise the
  // calm one plays.
  if (!TimeController_KT::starttimer) return c.timeToCompleteLevel <= 0 ? lastMinute : calm;
  return c.timeToCompleteLevel < 60 ? lastMinute : mission;
}

void missionmusic::update() {
  mf::AudioSource& m = *music;
  m.channel = mf::AudioChannel::Music;
  m.loop = true;
  const std::string& clip = wanted();
  if (m.clip != clip || !m.isPlaying()) {
    m.clip = clip;
    if (!clip.empty()) m.play();
  }
  mf::AudioSource* voice = narration.get();
  // Worked out from `volume` each frame, so ducking can't build up: 0.6 * 0.35 gives 0.21 however
  // long the voice speaks.
  m.volume = voice && voice->isPlaying() ? volume * duck : volume;
}
