#include "combat/HitFlash.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/reflect/describe.h"

namespace {
// Walks the components in place rather than asking for a list of them: a body under fire flashes
// many times a second, and a flash allocates nothing once its list has grown.
void tintBelow(mf::SceneObject& o, const mf::Color& color, std::vector<HitFlash::Tinted>& out) {
  for (mf::Component* c : o.components())
    if (c->type().isA(mf::render::MeshRenderer::staticType())) {
      auto* m = static_cast<mf::render::MeshRenderer*>(c);
      out.push_back({mf::Ref<mf::render::MeshRenderer>(*m), m->color});
      m->color = color;
    }
  for (mf::Transform* child : o.transform().children()) tintBelow(child->object(), color, out);
}
}  // namespace


void HitFlash::ApplyDamage(int damage, mf::Ref<mf::SceneObject>) {
  if (damage <= 0) return;
  if (left_ <= 0) {
    // The shapes are read at each flash: a model builds its parts when it wakes.
    tinted_.clear();
    tintBelow(object(), color, tinted_);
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
