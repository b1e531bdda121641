#pragma once
// The menus' click: every button operation first plays its clip once on the sound emitter of the
// behaviour's own object. An object without an emitter ends the step there, like any other
// reference the scene's author left out.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/scene/asset_registry.h"

namespace menu {

using SoundClip = mf::Asset<mf::AudioClipAsset>;

inline void playOnOwnEmitter(mf::Component& self, const SoundClip& clip) {
  mf::Ref<mf::AudioSource>(self.object().getComponent<mf::AudioSource>())->playOneShot(clip.path(), 1.0f);
}

}  // namespace menu
