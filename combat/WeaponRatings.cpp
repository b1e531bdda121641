/*
 * Turns one item's three ratings into multipliers when the object starts and writes them into the
 * launchers and rams that a depth-first walk finds on this object and below it. Damage and range
 * scales are overwritten, while spread is multiplied from a remembered first value, so applying
 * again does not compound.
 */
#include "combat/WeaponRatings.h"

#include <algorithm>

#include "combat/RamDamage.h"
#include "engine/core/scene_object.h"
#include "engine/kits/launcher/launcher.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"

namespace {
template <typename T, typename Fn>
void below(mf::SceneObject& o, Fn&& fn) {
  for (T* c : o.getComponents<T>()) fn(*c);
  for (mf::Transform* child : o.transform().children()) below<T>(child->object(), fn);
}
}  // namespace

void WeaponRatings::start() { apply(mf::Prefs::current().getInt("Gun")); }

void WeaponRatings::apply(int item) {
  // The shortest list sets the bound: with lengths 3, 3 and 2, item 2 falls back to item 0.
  const int n = std::min({Damage.length(), Range.length(), Stability.length()});
  if (n == 0) return;
  if (item < 0 || item >= n) item = 0;
  const float damage = damageScale(Damage[item]), range = rangeScale(Range[item]);
  const float spread = spreadScale(Stability[item]);
  // Hidden launchers (shown only while they fire) are scaled too; a second apply starts from the
  // authored spread again.
  below<mf::Launcher>(object(), [&](mf::Launcher& l) {
    if (authoredSpread_.find(l.handle().index) == authoredSpread_.end()) authoredSpread_[l.handle().index] = l.spread;
    l.damageScale = damage;
    l.rangeScale = range;
    l.spread = authoredSpread_[l.handle().index] * spread;
  });
  below<RamDamage>(object(), [&](RamDamage& r) { r.damageScale = damage; });
}

MF_DESCRIBE(WeaponRatings) {
  t.field("Damage", &WeaponRatings::Damage).field("Range", &WeaponRatings::Range).field("Stability", &WeaponRatings::Stability);
}
