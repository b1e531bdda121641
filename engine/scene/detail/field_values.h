#pragma once
// Writing a document value into a field through the field's own codec. The loader test-parses
// every value this way on a scratch component before building, and builds with the same code.
#include <string>

#include "engine/core/type_info.h"
#include "engine/scene/yaml_doc.h"

namespace mf::scene::detail {

// A scalar's text; a list of scalars joined by spaces ("1 2 3"), for vectors and colours.
bool valueText(const DocNode& v, std::string& out);

// References and bindings are not written here (the loader resolves them against the plan); their
// shape is still checked. On failure `error` says what was expected and `where` names the list
// element ("[3]") when the problem is inside a list.
bool applyValue(const FieldCodec& codec, void* field, const DocNode& v, std::string& error, std::string& where);

}  // namespace mf::scene::detail
