#pragma once
// MeshList: the scene's enabled MeshRenderers, each with the shape it gave the last frame, so that
// building a frame re-derives only what moved or changed. Shapes on objects marked static are kept
// apart: the renderer places them in the world once and draws them from a buffer until that set
// changes. Unordered; a renderer that leaves swaps the last one into its place.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/render/frame.h"

namespace mf::render {

class MeshRenderer;

class MeshList : public SceneService {
public:
  explicit MeshList(Scene&) {}

  static void add(MeshRenderer& r);
  static void remove(MeshRenderer& r);
  static std::size_t size(Scene& scene);

  // Moving shapes are appended to `moving`; `statics` is rebuilt (with a new revision) only when
  // a static shape joined, left, moved or changed since the last call.
  void collect(std::vector<RenderItem>& moving, StaticGeometry& statics);

private:
  struct Entry {
    Ref<MeshRenderer> renderer;
    std::uint32_t version = 0;  // of the transform, when `item` was derived
    bool derived = false;
    bool isStatic = false;
    Primitive shape = Primitive::Box;
    Vec3 size, offset;
    Color color;
    Material material = Material::Lit;
    RenderItem item;
  };
  bool refresh(Entry& e, MeshRenderer& r);

  std::vector<Entry> entries_;
  bool staticsChanged_ = true;
};

}  // namespace mf::render
