/*
 * Checks and resolves the words scripts use for object paths, numbers and TYPE.MEMBER. checkMember
 * needs only the type registry, while findMember searches a scene's live objects. Both split at
 * the first dot, but findMember does not test the form or the member again, so a word should pass
 * checkMember first.
 */
#include "app/runner/members.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"

namespace mf::app {
namespace {

// The first component of a type in the scene, in hierarchy order, active or not.
Component* firstOfType(Scene& scene, const TypeInfo& type) {
  Component* found = nullptr;
  auto walk = [&](auto& self, SceneObject& o) -> void {
    // Once something is found, the remaining siblings return at once. A destroyed object hides its
    // whole subtree.
    if (found || o.isDestroyed()) return;
    if ((found = o.getComponent(type))) return;
    for (Transform* c : o.transform().children()) self(self, c->object());
  };
  for (SceneObject* root : scene.roots()) walk(walk, *root);
  return found;
}

}  // namespace

bool isPath(const std::string& word) { return !word.empty() && word.front() == '/'; }

bool isNumber(const std::string& word) {
  float f;
  return reflect::parseFloat(word, f);
}

bool checkMember(const std::string& word, bool field, std::string& why) {
  std::size_t dot = word.find('.');
  // Refuses "Type", ".member" and "Type."; with "A.b.c" the type is A and the member "b.c".
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
    why = "expected TYPE." + std::string(field ? "FIELD" : "METHOD") + ", found \"" + word + "\"";
    return false;
  }
  const TypeInfo* type = reflect::findType(word.substr(0, dot));
  if (!type) {
    why = "unknown type \"" + word.substr(0, dot) + "\"";
    return false;
  }
  std::string member = word.substr(dot + 1);
  if (field ? !type->findField(member) : !type->findMethod(member)) {
    why = type->name + " has no " + (field ? "field " : "method ") + member;
    return false;
  }
  return true;
}

Member findMember(Scene& scene, const std::string& word, std::string& why) {
  std::size_t dot = word.find('.');
  const TypeInfo* type = reflect::findType(word.substr(0, dot));
  Component* c = type ? firstOfType(scene, *type) : nullptr;
  // An unregistered type gives this message too. On success `why` stays untouched.
  if (!c) why = "found no " + word.substr(0, dot) + " in the scene";
  return {c, word.substr(dot + 1)};
}

}  // namespace mf::app
