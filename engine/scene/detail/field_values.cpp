/*
 * Turns document values into text and hands that text to a field's codec, which does the actual
 * parsing. applyValue first checks that the node's shape suits the field's kind, and calls itself
 * for the elements of a list.
 */
#include "engine/scene/detail/field_values.h"

namespace mf::scene::detail {

bool valueText(const DocNode& v, std::string& out) {
  if (v.isNull()) {
    out.clear();
    return true;
  }
  if (v.isScalar()) {
    out = v.text;
    return true;
  }
  if (!v.isSequence()) return false;
  out.clear();
  for (const DocNode& item : v.items) {
    if (!item.isScalar()) return false;
    if (!out.empty()) out += ' ';
    out += item.text;
  }
  return true;
}

bool applyValue(const FieldCodec& codec, void* field, const DocNode& v, std::string& error, std::string& where) {
  const FieldKind kind = codec.kind();
  switch (kind) {
    case FieldKind::List: {
      const FieldCodec* element = codec.element();
      if (!v.isSequence() && !v.isNull()) {
        error = "expected " + codec.typeName() + " (a YAML list), found " + v.describe();
        return false;
      }
      // The list is resized before its elements are parsed, so when one fails, the elements before
      // it are already written.
      codec.listResize(field, v.items.size());
      for (std::size_t i = 0; i < v.items.size(); ++i) {
        std::string inner;
        // Each level puts its own index in front of the inner one: a failure at element 2 of the
        // list at element 1 comes out as "[1][2]".
        if (!applyValue(*element, codec.listAt(field, i), v.items[i], error, inner)) {
          where.clear();
          where.push_back('[');
          where.append(std::to_string(i));
          where.push_back(']');
          where.append(inner);
          return false;
        }
      }
      return true;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      if (v.isScalar() || v.isNull()) return true;
      error = "expected " + codec.typeName() + " (a path), found " + v.describe();
      return false;
    case FieldKind::Binding:
      if (v.isMap() || v.isNull()) return true;
      error = "expected a binding (a map with target, method and optional arg), found " + v.describe();
      return false;
    // These kinds skip the scalar check below because they may also be written as lists: [1, 2, 3]
    // reaches the codec as "1 2 3".
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Quat:
    case FieldKind::Color:
      break;
    default:
      // Null passes only for strings and assets, where valueText turns it into empty text; a null
      // number is an error.
      if (!v.isScalar() && !(v.isNull() && (kind == FieldKind::String || kind == FieldKind::Asset))) {
        error = "expected " + codec.typeName() + ", found " + v.describe();
        return false;
      }
  }
  std::string text;
  if (!valueText(v, text)) {
    error = "expected " + codec.typeName() + ", found " + v.describe();
    return false;
  }
  return codec.fromText(field, text, error);
}

}  // namespace mf::scene::detail
