#pragma once
// The game's frames in a browser page: the page's frame callback runs one World frame each time,
// since a loop that never returned would keep the page from drawing or reading input. A hidden
// tab pauses the mission as a lost focus does on the desktop.
namespace mf {
class World;
}

namespace mf::app {

class WindowSystem;

// Hands the frames to the browser and returns at once; the world and the window system must live
// for the rest of the page (main leaves them on its stack, which the browser keeps).
void runBrowserLoop(World& world, WindowSystem& window);

}  // namespace mf::app
