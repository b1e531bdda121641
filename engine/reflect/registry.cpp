/*
 * Keeps the table of component types, guarded by one mutex and seeded with the two base types. A
 * definition takes a blank record from newType, fills it outside the lock, then publishes it
 * through registerType.
 */
#include "engine/reflect/registry.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/behaviour.h"

namespace mf::reflect {
namespace {
struct Registry {
  std::mutex mutex;
  std::unordered_map<std::string, const TypeInfo*> byName;
  std::vector<const TypeInfo*> ordered;
  // Held by pointer so that records keep their addresses as the vector grows; the other two
  // containers store those addresses.
  std::vector<std::unique_ptr<TypeInfo>> owned;
  Registry() {
    for (const TypeInfo* t : {&Component::staticType(), &Behaviour::staticType()}) {
      byName.emplace(t->name, t);
      ordered.push_back(t);
    }
  }
};
// Built on first use, because types register during static initialisation, when a plain global
// might not exist yet.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void registerType(const TypeInfo& type) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // The first type with a name wins; a later duplicate enters neither container.
  if (r.byName.emplace(type.name, &type).second) r.ordered.push_back(&type);
}

const TypeInfo* findType(std::string_view name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(std::string(name));
  return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> allTypes() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.ordered;
}

TypeInfo& newType() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.owned.push_back(std::make_unique<TypeInfo>());
  return *r.owned.back();
}

}  // namespace mf::reflect
