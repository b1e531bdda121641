// The reference stage of the loader: every path in a field or binding is resolved against the
// plan, so a dangling or ambiguous path is found before anything is built.
#include <algorithm>

#include "engine/reflect/binding.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"
#include "engine/scene/detail/field_values.h"
#include "engine/scene/detail/reader.h"

namespace mf::scene::detail {
namespace {
// Besides a null node, blank text, "null" and "~" also mean no target, quoted or not. A child
// object named null therefore needs a path such as "./null" to be referenced.
bool isEmptyRef(const DocNode& v) {
  if (v.isNull()) return true;
  std::string_view t = reflect::trim(v.text);
  return t.empty() || t == "null" || t == "~";
}
}  // namespace

// Walks objects by index because a path is resolved relative to the object holding the field.
// Fields already marked resolved are passed over, so a repeated run only takes up those still
// waiting for the scene.
void Reader::resolveAll() {
  for (std::size_t o = 0; o < plan_->objects.size(); ++o)
    for (ComponentPlan& c : plan_->objects[o].components)
      for (FieldPlan& f : c.fields) resolveField(static_cast<int>(o), c, f);
}

// Fills f.refs or f.bindings with one target per value: a single one for a plain field, one per
// item for a list. Fields of other kinds are only marked resolved. A problem is reported and the
// loop goes on, so one pass covers the whole list.
void Reader::resolveField(int object, const ComponentPlan& c, FieldPlan& f) {
  if (f.resolved) return;
  // Set first and cleared again below when a path leads out of the template, so that a later pass
  // returns to this field.
  f.resolved = true;
  const FieldCodec* codec = f.field->codec;
  const bool isList = codec->kind() == FieldKind::List;
  const FieldCodec* elem = isList ? codec->element() : codec;
  const FieldKind kind = elem->kind();
  if (kind != FieldKind::ObjectRef && kind != FieldKind::ComponentRef && kind != FieldKind::Binding) return;
  const std::string label = c.type->name + "." + f.field->name;
  const std::size_t n = isList ? f.value->items.size() : 1;
  // Targets already there were copied from a template: only its paths into the scene are left.
  const bool copied = !f.refs.empty() || !f.bindings.empty();
  for (std::size_t i = 0; i < n; ++i) {
    const DocNode& v = isList ? f.value->items[i] : *f.value;
    if (copied && !(kind == FieldKind::Binding ? f.bindings[i].inScene() : f.refs[i].inScene)) continue;
    std::string where;
    if (isList) {
      where = "[";
      where += std::to_string(i);
      where += "]";
    }
    auto report = [&](const std::string& field, const std::string& problem) {
      // With placedIn set, the error points at the place that brought the field in, and the
      // value's own file and line go at the end of the message.
      if (!f.placedIn) return error(*f.file, object, v.line, field, problem);
      error(*f.placedIn, object, f.placedAt, field, problem + ", in " + *f.file + ":" + std::to_string(v.line));
    };
    std::string problem;
    if (kind == FieldKind::Binding) {
      BindingTarget b;
      // Receives the piece of the binding at fault, so a bad method in the second item is labelled
      // Type.field[1].method.
      std::string part;
      if (!resolveBinding(object, v, b, problem, part, copied ? &f.bindings[i] : nullptr))
        report(label + where + part, problem);
      if (b.inScene()) f.resolved = false;
      // A failed item is stored as well; leaving it out would shift the later targets away from
      // the index of their value.
      if (copied) f.bindings[i] = std::move(b);
      else f.bindings.push_back(std::move(b));
    } else {
      RefTarget r;
      r.inScene = v.isScalar() && intoScene(v.text);
      // A path out of the template is no error yet: its target is not in this plan, so the lookup
      // is put off.
      if (r.inScene) f.resolved = false;
      else if (!resolveRef(object, *elem, v, r, problem)) report(label + where, problem);
      if (copied) f.refs[i] = r;
      else f.refs.push_back(r);
    }
  }
}

// True when a template's path starts at a root other than the template's own. With the root Door,
// "/Door/Handle" stays inside, while "/Player/Hand" leads into the scene. Relative paths are never
// put off, so they have to resolve within the plan at hand.
bool Reader::intoScene(std::string_view path) const {
  if (!inTemplate_ || plan_->roots.empty()) return false;
  path = reflect::trim(path);
  if (!path.starts_with('/')) return false;
  path.remove_prefix(1);
  // The first name ends at '/' or '#', whichever comes first; with neither, npos takes the rest of
  // the text.
  return path.substr(0, std::min(path.find('/'), path.find('#'))) !=
         plan_->objects[static_cast<std::size_t>(plan_->roots.front())].name;
}

// Walks the path one part at a time and returns the index of the object reached, or -1 with
// `problem` set. From /Room/Door, "../Lamp" first moves to Room, then looks for Lamp among its
// children. Names must match exactly.
int Reader::resolvePath(int from, std::string_view path, std::string& problem) {
  const std::string_view whole = path;
  path = reflect::trim(path);
  if (path.empty()) {
    problem = "expected a path to an object, found an empty path";
    return -1;
  }
  int at = from;
  if (path.front() == '/') {
    at = -1;  // above the roots
    path.remove_prefix(1);
    if (path.empty()) {
      problem = "expected a path to an object, found \"/\"";
      return -1;
    }
  }
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skipping empty parts makes "A//B" and "A/" equal to "A/B" and "A".
    if (part == "." || part.empty()) continue;
    if (part == "..") {
      // A root has no parent to climb to, so a path from one root to another has to start with
      // '/'.
      if (at < 0 || plan_->objects[static_cast<std::size_t>(at)].parent < 0) {
        problem = "expected a path to an existing object, found \"" + std::string(whole) + "\", which climbs above the roots";
        return -1;
      }
      at = plan_->objects[static_cast<std::size_t>(at)].parent;
      continue;
    }
    const std::vector<int>& candidates = at < 0 ? plan_->roots : plan_->objects[static_cast<std::size_t>(at)].children;
    // Counts every match instead of stopping at the first, because siblings may share a name and
    // the path would then be ambiguous.
    int found = -1, count = 0;
    for (int c : candidates)
      if (plan_->objects[static_cast<std::size_t>(c)].name == part) {
        if (found < 0) found = c;
        ++count;
      }
    const std::string under = at < 0 ? "the scene root" : plan_->objects[static_cast<std::size_t>(at)].path;
    if (count == 0) {
      problem = "expected a path to an existing object, found \"" + std::string(whole) + "\" (no " + std::string(part) +
                " under " + under + ")";
      return -1;
    }
    if (count > 1) {
      problem = "expected one object named " + std::string(part) + " under " + under + ", found " +
                std::to_string(count) + "; the path \"" + std::string(whole) + "\" is ambiguous";
      return -1;
    }
    at = found;
  }
  // Reached with -1 when a path holds no name after the leading slash, as in "/.".
  if (at < 0) problem = "expected a path to an object, found \"" + std::string(whole) + "\"";
  return at;
}

// Resolves "path" or "path#Type". An empty reference succeeds and leaves `out` untouched. The path
// part may not be empty, so a component on the same object is written ".#Type".
bool Reader::resolveRef(int from, const FieldCodec& codec, const DocNode& v, RefTarget& out, std::string& problem) {
  if (isEmptyRef(v)) return true;
  std::string_view text = reflect::trim(v.text), path = text, typeName;
  if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
    path = text.substr(0, hash);
    typeName = text.substr(hash + 1);
  }
  const int target = resolvePath(from, path, problem);
  if (target < 0) return false;
  if (codec.kind() == FieldKind::ObjectRef) {
    if (!typeName.empty()) {
      problem = "expected an object path, found a component reference \"" + std::string(text) + "\"";
      return false;
    }
    out.object = target;
    return true;
  }
  const TypeInfo* want = codec.refType();
  // Without a '#', the field's own type is searched for; a type named after it may narrow that to
  // a derived one, but not widen it.
  const TypeInfo* named = typeName.empty() ? want : reflect::findType(typeName);
  if (!named) {
    problem = "expected a component type after '#', found \"" + std::string(typeName) + "\"";
    return false;
  }
  if (!named->isA(*want)) {
    problem = "expected " + codec.typeName() + ", found a " + named->name;
    return false;
  }
  const ObjectPlan& o = plan_->objects[static_cast<std::size_t>(target)];
  // With several matching components the first in plan order wins.
  for (std::size_t i = 0; i < o.components.size(); ++i)
    if (o.components[i].type->isA(*named)) {
      out = {target, static_cast<int>(i)};
      return true;
    }
  problem = "expected " + o.path + " to have a " + named->name + ", found none";
  return false;
}

// Resolves a map of target, method and an optional arg. `field` is set ahead of each group of
// checks, so any early return leaves the right suffix for the report. With `copied`, the halves
// settled earlier are taken over and only those leading into the scene are looked up.
bool Reader::resolveBinding(int from, const DocNode& v, BindingTarget& out, std::string& problem, std::string& field,
                            const BindingTarget* copied) {
  if (v.isNull()) return true;
  const DocNode* target = nullptr;
  const DocNode* method = nullptr;
  const DocNode* arg = nullptr;
  for (std::size_t k = 0; k < v.keys.size(); ++k) {
    const std::string& key = v.keys[k];
    if (key == "target") target = &v.items[k];
    else if (key == "method") method = &v.items[k];
    else if (key == "arg") arg = &v.items[k];
    else {
      field = "." + key;
      problem = "expected one of target method arg, found \"" + key + "\"";
      return false;
    }
  }
  if (!target || !target->isScalar()) {
    field = ".target";
    problem = "expected a target object path, found " + (target ? target->describe() : "none");
    return false;
  }
  if (!method || !method->isScalar()) {
    field = ".method";
    problem = "expected a method as Type.method, found " + (method ? method->describe() : "none");
    return false;
  }
  std::string argText;
  if (arg && !valueText(*arg, argText)) {
    field = ".arg";
    problem = "expected a single value as the argument, found " + arg->describe();
    return false;
  }
  field = ".method";
  // Comes before the path lookups, because the prepared method tells whether the argument is an
  // object and which component type the target needs.
  if (!reflect::prepareBinding(method->text, arg != nullptr, argText, out.proto, problem)) return false;
  if (out.proto.takesObject() && arg && !isEmptyRef(*arg)) {
    field = ".arg";
    if (argText.find('#') != std::string::npos) {
      problem = "expected an object path as the argument, found \"" + argText + "\"";
      return false;
    }
    // Target and argument are settled separately, since one may lie in the template and the other
    // in the scene. A settled index is reused because looking up "/Door/Handle" again would search
    // the roots of the current plan, where Door need not be.
    if (copied && !copied->argInScene) out.argObject = copied->argObject;
    else if (intoScene(argText)) out.argInScene = true;
    else if ((out.argObject = resolvePath(from, argText, problem)) < 0) return false;
  }
  field = ".target";
  if (target->text.find('#') != std::string::npos) {
    problem = "expected an object path (the method names the component type), found \"" + target->text + "\"";
    return false;
  }
  field.clear();
  if (copied && !copied->targetInScene) {
    out.object = copied->object;  // checked with its template
    return true;
  }
  // Returns before the component check below, which needs the target's object; the check is made
  // once the path can be resolved.
  if (intoScene(target->text)) {
    out.targetInScene = true;
    return true;
  }
  field = ".target";
  out.object = resolvePath(from, target->text, problem);
  if (out.object < 0) return false;
  if (out.proto.type) {
    const ObjectPlan& o = plan_->objects[static_cast<std::size_t>(out.object)];
    bool has = false;
    // One component of the method's type or a derived type is enough.
    for (const ComponentPlan& c : o.components) has |= c.type->isA(*out.proto.type);
    if (!has) {
      problem = "expected " + o.path + " to have a " + out.proto.type->name + " for " + out.proto.qualifiedMethod() +
                ", found none";
      return false;
    }
  }
  field.clear();
  return true;
}

}  // namespace mf::scene::detail
