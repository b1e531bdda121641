#pragma once
// connectFocusPause: tells the window's focus pause what only the game knows. A mission is
// running while the gameplay scene's level manager is alive (the menus have none, and keep
// running when the window loses focus); the pause holds the world's sound with its time.
namespace mf {
class World;
}
namespace mf::platform {
class FocusPause;
}

void connectFocusPause(mf::platform::FocusPause& pause, mf::World& world);
