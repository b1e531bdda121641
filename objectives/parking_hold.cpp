/*
 * Stateless helpers for a zone's trigger handlers: accepts() gates an event, then enter(), fill()
 * or leave() acts on the wait bar. Progress is kept only in the bar's fill amount, which both
 * enter() and leave() put back to zero.
 */
#include "objectives/parking_hold.h"

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"

using namespace mf;

namespace parking {

bool accepts(const Behaviour& zone, const Collider& other, std::string_view tag) {
  if (!other.object().compareTag(tag)) return false;
  // A zone with no box collider accepts nothing, just like one that close() has switched off.
  const BoxCollider* volume = zone.object().getComponent<BoxCollider>();
  return volume && volume->enabled();
}

void enter(SceneObject& waitbar) {
  waitbar.setActive(true);
  on<ui::Image>(waitbar).setFillAmount(0);
}

bool fill(SceneObject& waitbar, float step) {
  ui::Image& bar = on<ui::Image>(waitbar);
  // Summed in single precision, as the bar stores it: 200 slow steps stay just below full.
  bar.setFillAmount(bar.fillAmount() + step);
  // With a step of 0.015 the bar stands at about 0.99 after 66 calls, so the 67th returns true.
  return bar.fillAmount() >= 1.0f;
}

void leave(SceneObject& waitbar) {
  on<ui::Image>(waitbar).setFillAmount(0);
  waitbar.setActive(false);
}

void close(Behaviour& zone) { on<BoxCollider>(zone.object()).setEnabled(false); }

SceneObject& rootOf(const Collider& other) { return other.object().transform().root().object(); }

Rigidbody* bodyOf(const SceneObject& o) {
  if (Rigidbody* own = o.getComponent<Rigidbody>()) return own;
  return o.getComponentInChildren<Rigidbody>();
}

void resetPose(SceneObject& o) {
  Transform& t = o.transform();
  t.setLocalPosition(Vec3{});
  t.setLocalRotation(Quat::identity());
  t.setLocalScale(Vec3::one());
}

void setActiveAll(const List<Ref<SceneObject>>& objects, bool active) {
  for (const Ref<SceneObject>& o : objects) o->setActive(active);
}

}  // namespace parking
