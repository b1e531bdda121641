/*
 * Keeps the score and kill count and switches the HUD when the game ends. Death hooks find the
 * manager through resolve, then call AddScore or GameOver. The HUD is reached by type and field
 * name through reflection, so this code includes no header for it.
 */
#include "combat/GameManager.h"

#include "engine/core/scene_object.h"
#include "engine/kits/flight/find_in_scene.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/text.h"

namespace {
// The flight kit's HUD: a component type known by this name, with an int field "mode".
constexpr const char* kFlightHud = "FlightHud";

// Searches depth first, an object before its children, and returns the first match.
mf::Component* findComponent(const std::vector<mf::Transform*>& list, const mf::TypeInfo& type) {
  for (mf::Transform* t : list) {
    if (mf::Component* c = t->object().getComponent(type)) return c;
    if (mf::Component* c = findComponent(t->children(), type)) return c;
  }
  return nullptr;
}
}  // namespace

GameManager* GameManager::resolve(const mf::Ref<GameManager>& set, mf::Scene& scene) {
  if (GameManager* gm = set.get()) return gm;
  return mf::findInScene<GameManager>(scene);
}

void GameManager::start() {
  // Both fields are registered and may hold loaded values; play starts from zero regardless.
  Score = 0;
  Killed = 0;
}

void GameManager::AddScore(int score) {
  Score += score;
  Killed += 1;
}

void GameManager::GameOver() {
  const mf::TypeInfo* hud = mf::reflect::findType(kFlightHud);
  // A program without the HUD type simply has nothing to switch.
  if (!hud) return;
  if (mf::Component* c = findComponent(scene().rootTransforms(), *hud)) {
    std::string error;
    mf::reflect::setField(*c, "mode", "1", error);
  }
}

MF_DESCRIBE(GameManager) {
  t.field("Score", &GameManager::Score).field("Killed", &GameManager::Killed);
  t.method("AddScore", &GameManager::AddScore).method("GameOver", &GameManager::GameOver);
}
