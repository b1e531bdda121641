/*
 * Keeps a scene's mesh renderers in a dense array and turns them into render items. Each renderer
 * stores its own index, which add() and remove() must keep in step with the array. collect()
 * refreshes every live entry, appends the moving ones to the caller's list and rebuilds the static
 * set only when something in it changed.
 */
#include "engine/render/mesh_list.h"

#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace mf::render {
namespace {

// Compares bits, so 0 and -0 count as different; that costs a new stamp but never misses a change.
bool sameMatrix(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

}  // namespace

void MeshList::add(MeshRenderer& r) {
  if (r.listIndex_ >= 0) return;
  auto& list = r.scene().service<MeshList>();
  r.listIndex_ = static_cast<int>(list.entries_.size());
  Entry entry{};
  entry.renderer = Ref<MeshRenderer>(r);
  list.entries_.push_back(std::move(entry));
}

void MeshList::remove(MeshRenderer& r) {
  if (r.listIndex_ < 0) return;
  auto* list = r.scene().findService<MeshList>();
  auto index = static_cast<std::size_t>(r.listIndex_);
  r.listIndex_ = -1;
  if (!list || index >= list->entries_.size()) return;
  // Once the entry is gone, refresh() cannot notice the loss, so the static set is marked here.
  if (list->entries_[index].isStatic) list->staticsChanged_ = true;
  if (index + 1 != list->entries_.size()) {
    // The last entry fills the hole and its renderer learns the new index: removing 1 of 4 moves
    // entry 3 to slot 1. Order is therefore not kept.
    list->entries_[index] = std::move(list->entries_.back());
    if (MeshRenderer* moved = list->entries_[index].renderer.get()) moved->listIndex_ = static_cast<int>(index);
  }
  list->entries_.pop_back();
}

std::size_t MeshList::size(Scene& scene) {
  auto* list = scene.findService<MeshList>();
  return list ? list->entries_.size() : 0;
}

bool MeshList::refresh(Entry& e, MeshRenderer& r) {
  const std::uint32_t version = r.transform().version();
  bool isStatic = r.object().isStatic();
  if (e.derived && e.version == version && e.isStatic == isStatic && e.shape == r.shape && e.size == r.size &&
      e.offset == r.offset && e.color == r.color && e.material == r.material)
    return false;
  // Testing the old flag too catches an object that stops being static and has to leave the set.
  if (e.isStatic || isStatic) staticsChanged_ = true;
  // A transform's version also moves on when it is set to the pose it had, and a colour does not
  // change a shadow: only a shape that really moved gets a new stamp.
  static std::uint64_t changes = 0;
  const RenderItem was = e.item;
  // The old stamp is carried over, so a change of colour alone keeps it.
  e.item = {r.shape, r.worldMatrix(), r.color, r.material, was.changed};
  if (!e.derived || was.mesh != e.item.mesh || was.material != e.item.material || !sameMatrix(was.world, e.item.world))
    e.item.changed = ++changes;
  e.version = r.transform().version();
  e.derived = true;
  e.isStatic = isStatic;
  e.shape = r.shape;
  e.size = r.size;
  e.offset = r.offset;
  e.color = r.color;
  e.material = r.material;
  return true;
}

void MeshList::collect(std::vector<RenderItem>& moving, StaticGeometry& statics) {
  for (Entry& e : entries_) {
    MeshRenderer* r = e.renderer.get();
    if (!r) continue;
    refresh(e, *r);
    if (!e.isStatic) moving.push_back(e.item);
  }
  // Revision 0 marks a set not yet filled, which is built even if nothing changed.
  if (!staticsChanged_ && statics.revision != 0) return;
  staticsChanged_ = false;
  statics.items.clear();
  for (const Entry& e : entries_)
    if (e.isStatic && e.renderer) statics.items.push_back(e.item);
  // Numbered across scenes, so that a renderer never takes a new scene's set for the old one.
  static std::uint64_t revisions = 0;
  statics.revision = ++revisions;
}

}  // namespace mf::render
