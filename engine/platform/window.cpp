/*
 * Brings up SDL with one OpenGL window and turns SDL's event queue into calls on a DeviceEvents
 * sink. Window::open tries each context profile in turn and hands back a window whose context is
 * already current on the calling thread. After that, pump drains the queue, scaling positions to
 * drawable pixels, and swap presents the frame. The destructor closes the pads, context and window
 * before shutting SDL down.
 */
#include "engine/platform/window.h"

#include <SDL.h>

namespace mf::platform {

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Desktop OpenGL 3.3 core first, OpenGL ES 3.0 where that is all there is.
  const int profiles[][3] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
  // SDL applies these attributes when a window is created, so each profile needs its own new
  // window. Only a refused context moves on to the next profile; a refused window ends the loop.
  for (const auto& p : profiles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p[0]);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p[1]);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p[2]);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer may draw the frame straight into the window, depth test and all.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window_) break;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) break;
    SDL_DestroyWindow(w->window_);
    // Cleared so that the check after the loop sees no window once the last profile has failed.
    w->window_ = nullptr;
  }
  if (!w->window_ || !w->context_) {
    error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  w->vsync_ = o.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  if (!o.vsync) SDL_GL_SetSwapInterval(0);
  w->fullscreen_ = o.fullscreen;
  return w;
}

Window::~Window() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

int Window::depthBits() const {
  int bits = 0;
  // Asks the context that is current on this thread; a failed query counts as no depth buffer.
  if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &bits) != 0) return 0;
  return bits;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::setFullscreen(bool on) {
  // The flag follows only a switch that succeeded, so the next F11 toggles from the real state.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool Window::pump(DeviceEvents& input) {
  using Pointer = DeviceEvents::Pointer;
  // Sizes are read once per call, so the whole batch of events shares one scale. A window 1280
  // points wide with 2560 drawable pixels gives sx = 2, and a click at x = 100 is reported at 200.
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  drawableSize(dw, dh);
  // Mouse positions come in window points; the game works in drawable pixels.
  float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww)), sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A swallowed event skips the whole switch, including the quit and the gamepad bookkeeping
    // below.
    if (rawEvent && rawEvent(&e)) continue;
    switch (e.type) {
      // Never reset, so every later pump returns false too; events still queued behind it are
      // handled first.
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && onFocus) onFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onFocus) onFocus(true);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped, so holding F11 toggles once and a held key reports a single
        // press.
        if (e.key.repeat) break;
        std::string name = keyName(e.key.keysym.sym);
        if (name.empty()) break;
        if (e.type == SDL_KEYDOWN && name == "F11") setFullscreen(!fullscreen_);
        input.key(name, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.pointer(e.type == SDL_MOUSEBUTTONDOWN ? Pointer::Down : Pointer::Up, 0, static_cast<float>(e.button.x) * sx,
                      static_cast<float>(e.button.y) * sy);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.pointer(Pointer::Move, 0, static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int id = e.type == SDL_FINGERDOWN ? touches_.press(e.tfinger.fingerId)
                 : e.type == SDL_FINGERUP ? touches_.release(e.tfinger.fingerId)
                                          : touches_.find(e.tfinger.fingerId);
        // A negative id drops the event, so pointer never receives one.
        if (id < 0) break;
        auto type = e.type == SDL_FINGERDOWN ? Pointer::Down : e.type == SDL_FINGERUP ? Pointer::Up : Pointer::Move;
        // Touch coordinates are fractions of the window.
        input.pointer(type, id, e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh));
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // For an added pad, `which` is a device index, while removal events carry the instance id;
        // the map is therefore keyed by the instance id.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
          pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
          SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
          pads_.erase(it);
          // A pad pulled out mid-turn must not keep steering.
          for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) input.gamepadAxis(gamepadAxisName(a), 0);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        std::string name = gamepadButtonName(e.cbutton.button);
        if (!name.empty())
          input.key(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        // The name carries no pad id, so the same axis on two pads reports under one name.
        std::string name = gamepadAxisName(e.caxis.axis);
        if (!name.empty()) input.gamepadAxis(name, normaliseAxis(e.caxis.value));
        break;
      }
      default: break;
    }
  }
  return !quit_;
}

}  // namespace mf::platform
