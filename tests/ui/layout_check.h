#pragma once
// What a player would see wrong on the screen as it stands: buttons on top of each other or of the
// minimap, labels whose glyphs spill out of their box, widgets outside the screen. A widget that
// sits on another on purpose is its child; a widget fully covered by a later panel is hidden and
// not looked at.
#include <string>
#include <vector>

#include "engine/render/glyph_atlas.h"
#include "engine/ui/rect_transform.h"

namespace mf {
class World;
class SceneObject;
}

namespace mf::ui_check {

// The path of an object from the scene root, as scene files write it.
std::string pathOf(const SceneObject& o);

struct ShownWidget {
  std::string path;  // "/Minimap" for the minimap
  ui::Rect rect;     // screen pixels
};
// The widgets a player sees now (the minimap among them), in draw order; those that a later panel
// covers whole are left out.
std::vector<ShownWidget> shownWidgets(World& world);

// One line per fault, naming the widgets; empty when the layout is sound.
std::vector<std::string> checkLayout(World& world, render::GlyphAtlas& atlas);

}  // namespace mf::ui_check
