#pragma once
// Window: the SDL2 window with its OpenGL context, and the source of input events. Keys,
// mouse, touches (pointers 1 and up) and hot-plugged gamepads become device events; F11
// toggles fullscreen. Positions are in drawable pixels, so high-DPI screens line up with
// World::screen().
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/input_names.h"

struct SDL_Window;

namespace mf::platform {

// What the devices report, in their own terms; the app hands it on to the UI's input.
class DeviceEvents {
public:
  enum class Pointer { Down, Up, Move };
  virtual ~DeviceEvents() = default;
  virtual void key(const std::string& name, bool down) = 0;  // keys and gamepad buttons
  // Pointer 0 is the mouse, 1 and up are touches; positions in drawable pixels.
  virtual void pointer(Pointer action, int pointer, float x, float y) = 0;
  virtual void gamepadAxis(const std::string& name, float value) = 0;  // -1 .. 1
};

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // at the desktop's resolution
  bool vsync = true;
  bool hidden = false;      // for tests and offscreen benchmarks
  std::string title = "Mechform";
};

class Window {
public:
  // Null with `error` set when there is no display or no suitable OpenGL.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Reads every pending event into `events`. Returns false once the player closed the window.
  bool pump(DeviceEvents& events);
  // Called with each raw SDL_Event (as a pointer) before it is translated; true swallows it.
  std::function<bool(const void* sdlEvent)> rawEvent;
  // Called when the window gains (true) or loses (false) the keyboard focus.
  std::function<void(bool focused)> onFocus;

  void drawableSize(int& width, int& height) const;
  void swap();
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  bool vsync() const { return vsync_; }
  // Bits of depth the window's own framebuffer got, which may be fewer than asked for, or none.
  int depthBits() const;

  // The SDL window and GL context, for tools that need them (the inspector).
  void* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool quit_ = false;
  std::map<int, void*> pads_;  // instance id -> SDL_GameController*
  TouchPointers touches_;
};

}  // namespace mf::platform
