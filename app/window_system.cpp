#include "app/window_system.h"

#include "engine/core/frame_notes.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace mf::app {
namespace {

// The window's device events as the UI's input events; dropped when the scene has no UI.
class ToInput final : public platform::DeviceEvents {
public:
  explicit ToInput(ui::Input* input) : input_(input) {}
  void key(const std::string& name, bool down) override {
    if (input_) input_->push({down ? ui::InputEventType::KeyDown : ui::InputEventType::KeyUp, name, 0, {}});
  }
  void pointer(Pointer action, int pointer, float x, float y) override {
    static constexpr ui::InputEventType kTypes[] = {ui::InputEventType::PointerDown, ui::InputEventType::PointerUp,
                                                    ui::InputEventType::PointerMove};
    if (input_) input_->push({kTypes[static_cast<int>(action)], "", pointer, {x, y}});
  }
  void gamepadAxis(const std::string& name, float value) override {
    if (input_) input_->setGamepadAxis(name, value);
  }

private:
  ui::Input* input_;
};

}  // namespace

WindowSystem::WindowSystem(platform::Window& window, render::RenderSystem& renderer) : window_(window), renderer_(renderer) {
  window_.onFocus = [this](bool focused) {
    if (world_) focus_.focusChanged(*world_, focused);
  };
}

void WindowSystem::input(World& world) {
  world_ = &world;
  // The UI system reads the queue in its own input step, which runs after this one.
  ui::UiSystem* ui = ui::UiSystem::of(world);
  ToInput events(ui ? &ui->inputState() : nullptr);
  if (!window_.pump(events)) closed_ = true;
  if (prefs) {
    int want = prefs->getInt("fullscreen", 0) != 0 ? 1 : 0;
    if (fullscreenPref_ >= 0 && want != fullscreenPref_) window_.setFullscreen(want == 1);
    fullscreenPref_ = want;
    // The graphics quality follows the settings as they change; nothing stored is AUTO.
    std::optional<int> quality;
    if (prefs->typeOf("quality_check") == Prefs::Type::Int) quality = prefs->getInt("quality_check");
    renderer_.setQuality(quality);
  }
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  if (w > 0 && h > 0) world.screen() = {w, h};
}

void WindowSystem::endOfFrame(World& world) {
  // The wait for the rasteriser to finish the frame lands here.
  frame_notes::Timed t("presented");
  renderer_.renderer().present(world.screen().width, world.screen().height);
  if (overlay) overlay(world);
  window_.swap();
}

}  // namespace mf::app
