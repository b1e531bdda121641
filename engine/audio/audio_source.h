#pragma once
// AudioSource: a sound emitter on an object. `clip` names a sound under data/ (a recipe or a WAV).
// Play on enable starts the clip each time the emitter becomes active and enabled; disabling the
// emitter or deactivating its object stops its sounds. "Is playing" covers one-shots too, so a
// script that waits for narration played once sees it end.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/enum_names.h"

namespace mf {

// Which of the player's two volumes a sound follows. `Fixed` follows neither: for emitters whose
// volume a behaviour sets itself (the settings screen's own music and click).
enum class AudioChannel { Sound, Music, Fixed };

class AudioSource : public Component {
  MF_COMPONENT(AudioSource, Component)
public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  bool spatial = false;       // positioned at the object; otherwise heard the same everywhere
  float minDistance = 4.0f;   // spatial: full volume up to here, then it falls off with distance
  float maxDistance = 500.0f;
  float pitch = 1.0f;         // playback speed: an engine's revs, a faster stride
  AudioChannel channel = AudioChannel::Sound;

  void play();
  // Stops every sound of this emitter.
  void stop();
  bool isPlaying();
  // Plays `clipPath` once over whatever else plays, at volume × volumeScale.
  void playOneShot(const std::string& clipPath, float volumeScale);
  void playClipOnce(const ClipPtr& sound, float volumeScale);

  // A sound at a fixed world point, heard in 3D, with nothing to stop it early.
  static void playClipAtPoint(Scene& scene, const std::string& clipPath, const Vec3& position, float volume);

protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace mf

MF_ENUM(mf::AudioChannel, "Sound", "Music", "Fixed");
