#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "engine/scene/parallel_for.h"
#include "engine/scene/scene_hooks.h"

namespace mf {
namespace {

// A sound file or recipe under the data folder, as an emitter's clip or any behaviour's clip
// field names one (a loop picked by the music, a step, a horn). Spoken lines are left to the game,
// which knows the one line of each table that a load needs.
bool namesSoundFile(std::string_view text) {
  return text.starts_with("sounds/") && (text.ends_with(".yaml") || text.ends_with(".wav"));
}

void collectFieldClips(const FieldCodec& codec, const void* field, std::vector<std::string>& out) {
  const FieldKind kind = codec.kind();
  if (kind == FieldKind::String || kind == FieldKind::Asset) {
    std::string text = codec.toText(field);
    if (namesSoundFile(text)) out.push_back(std::move(text));
  } else if (kind == FieldKind::List) {
    const FieldCodec* element = codec.element();
    if (!element || (element->kind() != FieldKind::String && element->kind() != FieldKind::Asset)) return;
    for (std::size_t i = 0, n = codec.listSize(field); i < n; ++i)
      collectFieldClips(*element, codec.listAt(const_cast<void*>(field), i), out);
  }
}

void collectClips(const SceneObject& o, std::vector<std::string>& out) {
  for (const Component* c : o.components())
    for (const FieldInfo* f : c->type().allFields()) collectFieldClips(*f->codec, f->address(*c), out);
  for (const Transform* child : o.transform().children()) collectClips(child->object(), out);
}

// The clips a scene names are made while the scene is built, which for a background load is on
// the loader thread under the loading bar: the frame that first plays one only looks it up.
const bool kClipsMadeAtBuild = [] {
  scene::registerBuildStep([](Scene& scene, const scene::Parameters&, const scene::FileSource&, scene::LoadErrors&) {
    std::vector<std::string> clips;
    for (const SceneObject* root : scene.roots()) collectClips(*root, clips);
    std::sort(clips.begin(), clips.end());
    clips.erase(std::unique(clips.begin(), clips.end()), clips.end());
    scene::parallelFor(clips.size(), [&clips](std::size_t i) { (void)audio::loadClip(clips[i]); });
    return true;
  });
  return true;
}();

AudioSystem* systemOf(World& world) {
  AudioSystem* s = AudioSystem::of(world);
  static bool warned = false;
  if (!s && !warned) {
    warned = true;
    log::warning("audio: no audio system is installed; sounds are dropped");
  }
  return s;
}

ClipPtr clipOrLog(const std::string& path, const Component& who) {
  if (path.empty()) {
    log::warning("audio: " + who.object().path() + " has no clip to play");
    return nullptr;
  }
  return audio::loadClip(path);
}

}  // namespace

MF_DESCRIBE(AudioSource) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("spatial", &AudioSource::spatial);
  t.field("minDistance", &AudioSource::minDistance);
  t.field("maxDistance", &AudioSource::maxDistance);
  t.field("pitch", &AudioSource::pitch);
  t.field("channel", &AudioSource::channel);
  t.method("play", &AudioSource::play);
  t.method("stop", &AudioSource::stop);
  t.method("isPlaying", &AudioSource::isPlaying);
  t.method("playOneShot", &AudioSource::playOneShot);
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  AudioSystem* s = systemOf(world());
  ClipPtr c = clipOrLog(clip, *this);
  if (!s || !c) return;
  s->stopMain(*this);
  s->playOn(*this, c, 1.0f, true);
}

void AudioSource::stop() {
  if (AudioSystem* s = AudioSystem::of(world())) s->stopAll(*this);
}

bool AudioSource::isPlaying() {
  AudioSystem* s = AudioSystem::of(world());
  return s && s->anyPlaying(*this);
}

void AudioSource::playOneShot(const std::string& clipPath, float volumeScale) {
  playClipOnce(clipOrLog(clipPath, *this), volumeScale);
}

void AudioSource::playClipOnce(const ClipPtr& sound, float volumeScale) {
  if (!isActiveAndEnabled() || !sound) return;
  if (AudioSystem* s = systemOf(world())) s->playOn(*this, sound, volumeScale, false);
}

void AudioSource::playClipAtPoint(Scene& scene, const std::string& clipPath, const Vec3& position, float volume) {
  AudioSystem* s = systemOf(scene.world());
  ClipPtr c = clipPath.empty() ? nullptr : audio::loadClip(clipPath);
  if (s && c) s->playAt(c, position, volume);
}

void AudioSource::onEnable() {
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

}  // namespace mf
