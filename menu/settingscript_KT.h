#pragma once
// settingscript_KT: applies the stored music and sound volumes to the scene's emitters when the
// scene starts and, where the settings panel has the two sliders, stores what the player sets.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/ui/slider.h"

class settingscript_KT : public mf::Behaviour {
  MF_COMPONENT(settingscript_KT, mf::Behaviour)
public:
  mf::Ref<mf::ui::Slider> Musicslider;  // may be left empty
  mf::Ref<mf::ui::Slider> Soundslider;  // may be left empty
  mf::Ref<mf::AudioSource> Sound;
  mf::List<mf::Ref<mf::AudioSource>> Music;

  void start() override;
  void MusicSelector();
  void volumeSelector();
};
