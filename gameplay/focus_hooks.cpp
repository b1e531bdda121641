/*
 * Installs two callbacks that look up their object on each call; the sound one holds a reference
 * to world, which must outlive it.
 */
#include "gameplay/focus_hooks.h"

#include "engine/audio/audio_system.h"
#include "engine/platform/focus_pause.h"
#include "gameplay/levelmanager_KT.h"

void connectFocusPause(mf::platform::FocusPause& pause, mf::World& world) {
  pause.missionRunning = [] { return static_cast<bool>(levelmanager_KT::instance); };
  pause.pauseSound = [&world](bool paused) {
    if (mf::AudioSystem* audio = mf::AudioSystem::of(world)) audio->setPaused(paused);
  };
}
