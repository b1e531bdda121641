#pragma once
// Reading and writing fields and calling methods by name, from text. The scene loader, the
// bindings, the headless runner's `call` and `expect field`, and the inspector all go through here.
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"

namespace mf::reflect {

// Resolves "/A/B" from the scene root, "./B" or "B" below `from`, and "../C" from its parent.
SceneObject* resolvePath(const SceneObject& from, std::string_view path);
// Resolves "path" to an object and "path#Type" to that object's first component of Type.
Handle resolveReference(const SceneObject& from, std::string_view text, const FieldCodec& codec, std::string& error);

std::string getFieldText(const Component& c, const FieldInfo& f);
bool setFieldText(Component& c, const FieldInfo& f, std::string_view text, std::string& error);
// By name, searching the component's type and its bases.
bool getField(const Component& c, std::string_view name, std::string& out, std::string& error);
bool setField(Component& c, std::string_view name, std::string_view text, std::string& error);

bool callMethod(Component& c, std::string_view name, std::span<const Value> args, std::string& error);

}  // namespace mf::reflect
