#pragma once
// Process-wide requests from the game to the shell around it: keep the screen awake, and quit.
// The window layer honours the first; the main loop reads the second after each frame.
namespace mf {
class World;
}

namespace mf::platform {

void setKeepScreenAwake(bool awake);
bool keepScreenAwake();

void requestQuit();
bool quitRequested();
void clearQuitRequest();

// Adds the platform system (reaps finished child processes once per frame).
void install(World& world);

}  // namespace mf::platform
