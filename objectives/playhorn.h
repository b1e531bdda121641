#pragma once
// playhorn: a traffic car's horn, sounded from the scene (a binding or an animation event).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/scene/asset_registry.h"

namespace mf {
class AudioSource;
}

class playhorn : public mf::Behaviour {
  MF_COMPONENT(playhorn, mf::Behaviour)
public:
  static constexpr float kVolume = 0.7f;

  mf::Asset<mf::AudioClipAsset> impact;
  mf::Ref<mf::AudioSource> horn1;

  void playhorn1();
};
