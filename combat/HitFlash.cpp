#include "combat/HitFlash.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/reflect/describe.h"

namespace {
void shapesBelow(mf::SceneObject& o, std::vector<mf::render::MeshRenderer*>& out) {
  for (auto* m : o.getComponents<mf::render::MeshRenderer>()) out.push_back(m);
  for (mf::Transform* child : o.transform().children()) shapesBelow(child->object(), out);
}
}  // namespace


void HitFlash::ApplyDamage(int damage, mf::Ref<mf::SceneObject>) {
  if (damage <= 0) return;
  if (left_ <= 0) {
    // The shapes are read at each flash: a model builds its parts when it wakes.
    std::vector<mf::render::MeshRenderer*> shapes;
    shapesBelow(object(), shapes);
    tinted_.clear();
    for (auto* m : shapes) {
      tinted_.push_back({mf::Ref<mf::render::MeshRenderer>(*m), m->color});
      m->color = color;
    }
  }
  left_ = flashTime;
}

void HitFlash::update() {
  if (left_ <= 0) return;
  left_ -= time().deltaTime;
  if (left_ <= 0) restore();
}

void HitFlash::restore() {
  for (const Tinted& t : tinted_)
    if (auto* m = t.shape.get()) m->color = t.own;
  tinted_.clear();
}

MF_DESCRIBE(HitFlash) {
  t.field("color", &HitFlash::color).field("flashTime", &HitFlash::flashTime);
  t.method("ApplyDamage", &HitFlash::ApplyDamage);
}
