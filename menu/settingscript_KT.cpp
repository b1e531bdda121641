#include "menu/settingscript_KT.h"

#include "engine/audio/audio_system.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(settingscript_KT) {
  t.field("Musicslider", &settingscript_KT::Musicslider)
      .field("Soundslider", &settingscript_KT::Soundslider)
      .field("Sound", &settingscript_KT::Sound)
      .field("Music", &settingscript_KT::Music);
  t.method("MusicSelector", &settingscript_KT::MusicSelector).method("volumeSelector", &settingscript_KT::volumeSelector);
}

namespace {
// Every other emitter of the game follows the two volumes through its channel; the ones this
// panel sets itself follow none, so that their volume is not applied twice.
void setFixed(mf::AudioSource& s) { s.channel = mf::AudioChannel::Fixed; }
}  // namespace

void settingscript_KT::start() {
  mf::Prefs& prefs = mf::Prefs::current();
  const float music = prefs.getFloat("music", 1.0f);
  mf::audio::setChannelVolume(mf::AudioChannel::Music, music);
  mf::audio::setChannelVolume(mf::AudioChannel::Sound, prefs.getFloat("sound", 1.0f));
  for (std::size_t m = 0; m < Music.size(); ++m) setFixed(*Music[m]);
  setFixed(*Sound);
  for (std::size_t m = 0; m < Music.size(); ++m) Music[m]->volume = music;
  // Setting a slider runs its bindings, which store the same value back: harmless, and it keeps
  // one path for every change of a volume.
  if (Musicslider) Musicslider->setValue(Music[0]->volume);
  Sound->volume = prefs.getFloat("sound", 1.0f);
  if (Soundslider) Soundslider->setValue(Sound->volume);
}

void settingscript_KT::MusicSelector() {
  if (!Musicslider) return;
  const float value = Musicslider->value();
  for (std::size_t m = 0; m < Music.size(); ++m) Music[m]->volume = value;
  mf::audio::setChannelVolume(mf::AudioChannel::Music, value);
  mf::Prefs::current().setFloat("music", value);
}

void settingscript_KT::volumeSelector() {
  if (!Soundslider) return;
  Sound->volume = Soundslider->value();
  mf::audio::setChannelVolume(mf::AudioChannel::Sound, Soundslider->value());
  mf::Prefs::current().setFloat("sound", Soundslider->value());
}
