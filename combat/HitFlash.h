#pragma once
// HitFlash: a struck object flashes for a moment, so the player sees each hit land. It listens to
// the same ApplyDamage message as the damage behaviour and tints every shape below its object.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

class HitFlash : public mf::Behaviour {
  MF_COMPONENT(HitFlash, mf::Behaviour)
public:
  mf::Color color{1, 1, 1, 1};
  float flashTime = 0.08f;

  void ApplyDamage(int damage, mf::Ref<mf::SceneObject> killer);
  bool flashing() const { return left_ > 0; }

  void update() override;

  struct Tinted {
    mf::Ref<mf::render::MeshRenderer> shape;
    mf::Color own;
  };

private:
  void restore();
  std::vector<Tinted> tinted_;
  float left_ = 0;
};
