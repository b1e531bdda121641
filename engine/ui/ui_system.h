#pragma once
// UiSystem: routes input events to widgets at the start of each frame and keeps the frame's
// immediate-mode labels. A pointer press goes to the topmost active target under it: later
// canvases (by sorting order) and later objects in the hierarchy are on top. The target's nearest
// Selectable takes the press; if it is not interactable, or there is none, the press goes nowhere.
// The log's notices (progress that could not be saved, a store that was moved aside) are shown as
// labels along the bottom of the screen for a few seconds, whatever the scene.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/ui/gui.h"
#include "engine/ui/input.h"

namespace mf {
class Scene;
class SceneObject;
}  // namespace mf

namespace mf::ui {

class Selectable;

class UiSystem : public System {
public:
  Input& inputState() { return input_; }
  Gui& gui() { return gui_; }

  void input(World& world) override;
  void sceneUnloading(Scene& scene) override;

  // The Selectable that a press at this screen point reaches, or null (also when it is swallowed).
  Selectable* pressTargetAt(Scene& scene, Vec2 screenPos) const;
  // The object the pointer hits at this point, topmost first, or null.
  SceneObject* hitAt(Scene& scene, Vec2 screenPos) const;

  // Presses and releases a widget directly, as a pointer over it would. False when it is inactive
  // or not interactable.
  bool press(Selectable& target, int pointer);
  bool release(Selectable& target, int pointer, bool inside = true);

  static UiSystem* of(World& world);

private:
  void route(World& world, const InputEvent& e);
  void showNotices(World& world);
  struct ShownNotice {
    std::string text;
    double until = 0;  // unscaled time
  };
  std::vector<ShownNotice> notices_;
  std::uint64_t noticesSeen_ = 0;
  std::map<int, Handle> pointerCaptures_;
  std::map<std::string, Handle> keyCaptures_;
  Input input_;
  Gui gui_;
};

}  // namespace mf::ui

namespace mf::ui {
// Adds the UI system and registers every widget type by name, for scene files.
UiSystem& install(World& world);
}  // namespace mf::ui
