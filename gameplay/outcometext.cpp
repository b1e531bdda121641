/*
 * Writes an outcome panel's text from the saved prefs, the level manager, the clock and the
 * player's health each time the panel is enabled.
 */
#include "gameplay/outcometext.h"

#include <string>

#include "combat/DamageManager.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "gameplay/TimeController_KT.h"
#include "gameplay/levelmanager_KT.h"

MF_DESCRIBE(outcometext) {
  t.field("label", &outcometext::label).field("success", &outcometext::success);
  t.method("text", &outcometext::text);
}

namespace {
// Looks at root objects only; a clock further down the tree is not found, and the time check is
// then skipped.
const TimeController_KT* findClock(mf::Scene& scene) {
  for (mf::SceneObject* root : scene.roots())
    if (auto* c = root->getComponent<TimeController_KT>()) return c;
  return nullptr;
}
}  // namespace

std::string outcometext::text() const {
  mf::Prefs& prefs = mf::Prefs::current();
  if (success) {
    std::string s = "Reward: " + std::to_string(kReward) + " cash";
    if (levelmanager_KT* m = levelmanager_KT::instance.get())
      s += "\nCoins collected: " + std::to_string(m->coinsearned);
    // Success() saves the reward and coins before it opens its panel, so this sum already includes
    // them.
    s += "\nCash: " + std::to_string(prefs.getInt("Cash", 0));
    const int level = prefs.getInt("selectedlevel", 1);
    if (level < levelmanager_KT::kLevelCount && prefs.getInt("unlockedlevels", 1) > level)
      s += "\nMission " + std::to_string(level + 1) + " is open";
    return s;
  }
  const TimeController_KT* clock = findClock(const_cast<mf::Scene&>(scene()));
  // Tested before health, so a mission that ran out of time with the body destroyed reports the
  // time.
  if (clock && clock->timeToCompleteLevel <= 0) return "The time ran out.";
  if (DamageManager::playerHP <= 0) return "Your body was destroyed.";
  return "The mission was lost.";
}

void outcometext::onEnable() { label->setText(text()); }
