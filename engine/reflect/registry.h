#pragma once
// The process-wide table of component types by name, filled as types are defined.
#include <string_view>
#include <vector>

#include "engine/core/type_info.h"

namespace mf::reflect {

void registerType(const TypeInfo& type);
const TypeInfo* findType(std::string_view name);
std::vector<const TypeInfo*> allTypes();
// Owns a TypeInfo for the life of the process.
TypeInfo& newType();

}  // namespace mf::reflect
