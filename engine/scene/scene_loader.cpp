/*
 * Turns a YAML scene file, with the files it includes, into a checked plan and the plan into a
 * live Scene. SceneLoader::load drives this: prepare runs a Reader, which parses the files wave by
 * wave, walks the object lists depth first to fill a Plan and then resolves it; the plan is built
 * into a scene afterwards. Problems are collected as LoadErrors while reading goes on, and a
 * single one makes Reader::run return no plan. Plan entries point into the parsed trees, so the
 * Plan owns the parsed files too. The ParseCache is shared by the loads and checks of one
 * SceneLoader, and is locked because files are parsed in parallel.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/registry.h"
#include "engine/scene/asset.h"
#include "engine/scene/detail/field_values.h"
#include "engine/scene/detail/reader.h"
#include "engine/scene/parallel_for.h"

namespace mf::scene {
namespace detail {
namespace {

// Include and instance entries written anywhere in an object list, children included, as they
// stand, so that their files are parsed with the first file; the reader turns each entry into the
// files it names.
void collectIncludes(const DocNode& list, std::vector<std::string>& out) {
  if (!list.isSequence()) return;
  for (const DocNode& item : list.items) {
    if (!item.isMap()) continue;
    // An entry that isn't plain text is skipped without an error here; for includes, readList
    // reports it with its object path.
    for (const char* key : {"include", "instance"})
      if (const DocNode* inc = item.find(key); inc && inc->isScalar()) out.push_back(inc->text);
    if (const DocNode* children = item.find("children")) collectIncludes(*children, out);
    // `add` can hold object lists in two forms: directly, as add: {children: [...]}, or one level
    // down, as add: {Arm: {children: [...]}}.
    if (const DocNode* add = item.find("add"); add && add->isMap())
      for (std::size_t k = 0; k < add->keys.size(); ++k) {
        const DocNode* children = add->keys[k] == "children" ? &add->items[k] : add->items[k].find("children");
        if (children) collectIncludes(*children, out);
      }
  }
}

// Serves only the message for an unknown key. The chain of comparisons in Reader::readObject
// decides what is accepted, so a key added there belongs here too.
constexpr std::string_view kObjectKeys = "name tag layer active static transform components children";

}  // namespace

// `params` selects the mode. When set, an include parameter takes its value from it and a missing
// value is an error. When null, the Reader is checking: includeFiles expands a parameter to the
// files that fit, with `checkValues` choosing among alternatives and `alternativesSeen` recording
// them. `cache`, `checkValues` and `alternativesSeen` may each be null.
Reader::Reader(World& world, const FileSource& files, const AssetRegistry& assets, ParseCache* cache,
               LoadErrors& errors, const std::function<void(float)>& progress, const Parameters* params,
               const Parameters* checkValues, std::map<std::string, std::vector<std::string>, std::less<>>* alternativesSeen)
    : world_(world), files_(files), assets_(assets), errors_(errors), progress_(progress), cache_(cache),
      params_(params), checkValues_(checkValues), alternativesSeen_(alternativesSeen) {}

Reader::~Reader() = default;

void Reader::error(const std::string& file, int line, std::string objectPath, std::string field, std::string message) {
  errors_.push_back({file, line, std::move(objectPath), std::move(field), std::move(message)});
}

// Reports against the file in which the object itself was written, so `object` must be a valid
// index into the plan, not -1.
void Reader::error(int object, int line, std::string field, std::string message) {
  error(*plan_->objects[static_cast<std::size_t>(object)].file, object, line, std::move(field), std::move(message));
}

// For text that may stand in another file than its object: the caller names the file and the
// object supplies only the path. An `object` of -1 gives an empty path.
void Reader::error(const std::string& file, int object, int line, std::string field, std::string message) {
  error(file, line, pathOf(object), std::move(field), std::move(message));
}

// The top level of a scene is parent -1 and has an empty path, so a root named Lamp becomes
// "/Lamp". A reference is returned, hence the static string for that case.
const std::string& Reader::pathOf(int object) const {
  static const std::string none;
  return object < 0 ? none : plan_->objects[static_cast<std::size_t>(object)].path;
}

// A hit needs the same path and exactly the same text, so an edited file misses and is parsed
// again without any notice to the cache. The file is still read on each load; only the parsing is
// saved.
std::shared_ptr<const ParsedFile> ParseCache::find(const std::string& path, const std::string& text) const {
  std::lock_guard lock(mutex_);
  auto it = files_.find(path);
  return it != files_.end() && it->second.first == text ? it->second.second : nullptr;
}

// Replaces an older parse of the same path. Plans that still use the old one hold their own
// shared_ptr, so it stays alive for them.
void ParseCache::store(const std::string& path, std::string text, std::shared_ptr<const ParsedFile> file) {
  std::lock_guard lock(mutex_);
  files_[path] = {std::move(text), std::move(file)};
}

void ParseCache::clear() {
  std::lock_guard lock(mutex_);
  files_.clear();
}

namespace {
// Does not fail: problems go into the result's own `errors`, and `objects` stays null when there
// is no usable list. Since the errors are part of the result, a cached file reports them again
// without being parsed or having its blocks checked again.
std::shared_ptr<ParsedFile> parseFile(const std::string& path, const std::string& text) {
  auto f = std::make_shared<ParsedFile>();
  f->path = path;
  DocError docError;
  if (!parseYaml(text, f->root, docError)) {
    f->errors.push_back({path, docError.line, "", "", docError.message});
    return f;
  }
  if (!f->root.isMap()) {
    f->errors.push_back({path, f->root.line, "", "", "expected a map with an objects: list, found " + f->root.describe()});
    return f;
  }
  // Beside `objects:`, a file may hold more object lists (which includes name with file.yaml#key)
  // and the blocks that the game reads itself.
  for (std::size_t k = 0; k < f->root.keys.size(); ++k) {
    // A key with a registered block check goes to that check whatever its value is. Other
    // sequences become named lists, `objects` among them. An `objects` that isn't a sequence falls
    // through silently here, because the test after the loop reports it.
    const std::string& key = f->root.keys[k];
    const DocNode& value = f->root.items[k];
    if (const BlockCheck* check = findFileBlock(key))
      (*check)(value, path, f->errors);
    else if (value.isSequence())
      f->lists.emplace_back(key, &value);
    else if (key != "objects")
      f->errors.push_back({path, f->root.keyLines[k], "", key,
                           "expected objects, another list of objects or a known block at the top of the file, found \"" +
                               key + "\" with " + value.describe()});
  }
  const DocNode* objects = f->root.find("objects");
  if (!objects || !objects->isSequence())
    f->errors.push_back({path, f->root.line, "", "objects",
                         "expected a list of objects, found " + (objects ? objects->describe() : "none")});
  else
    f->objects = objects;
  return f;
}
}  // namespace

// Breadth-first over the include graph: each wave holds the files named by the one before. Parsing
// everything first lets the files of a wave be parsed in parallel, and leaves readList with
// lookups in byPath_ alone.
void Reader::parseAll(const std::string& root) {
  std::vector<std::string> wave = {root};
  std::size_t done = 0;
  while (!wave.empty()) {
    std::vector<std::string> batch;
    for (const std::string& path : wave) {
      // A file named from several places is parsed once. This also ends the loop when files
      // include each other; the cycle itself is reported later by readList.
      if (byPath_.count(path) || std::find(batch.begin(), batch.end(), path) != batch.end()) continue;
      if (plan_->files.size() + batch.size() >= kMaxFiles) {
        error(path, 0, "", "include", "expected at most " + std::to_string(kMaxFiles) + " files, found more");
        break;
      }
      batch.push_back(path);
    }
    // Each file is parsed on its own; parsing is the slow part of a load, and layouts are many files.
    std::vector<std::shared_ptr<const ParsedFile>> parsed(batch.size());
    // Each worker writes only its own parsed[i], so the vector needs no lock. Errors are merged
    // after the loop, in batch order, which keeps their order independent of thread timing.
    // FileSource::read is called from several threads at once here.
    parallelFor(batch.size(), [&](std::size_t i) {
      std::string text, readError;
      if (!files_.read(batch[i], text, readError)) {
        auto missing = std::make_shared<ParsedFile>();
        missing->path = batch[i];
        missing->missing = true;
        missing->errors.push_back({batch[i], 0, "", "", readError});
        parsed[i] = std::move(missing);
        return;
      }
      // find gives null on a miss, and the next line then falls through to parsing. Unreadable
      // files returned earlier and are not cached, so they are tried again on the next load.
      if (cache_) parsed[i] = cache_->find(batch[i], text);
      if (parsed[i]) return;
      parsed[i] = parseFile(batch[i], text);
      if (cache_) cache_->store(batch[i], std::move(text), parsed[i]);
    });
    wave.clear();
    for (auto& f : parsed) {
      // A missing file is reported where it is included or instanced, with that line.
      if (!f->missing || f->path == root) errors_.insert(errors_.end(), f->errors.begin(), f->errors.end());
      // Entries are gathered from every named list, not only `objects`, since another file may
      // include any of them as file.yaml#key.
      std::vector<std::string> entries;
      for (const auto& [key, list] : f->lists) collectIncludes(*list, entries);
      for (const std::string& entry : entries) {
        std::string list, unsafe;  // reported when the entry is expanded
        for (std::string& file : includeFiles(entry, list, unsafe)) wave.push_back(std::move(file));
      }
      // byPath_ holds a plain pointer, so it is taken before the shared_ptr moves into
      // plan_->files, which keeps the file alive from then on.
      byPath_[f->path] = f.get();
      plan_->files.push_back(std::move(f));
    }
    // Parsing covers the first half of the Reader's progress, measured against the files known so
    // far. A root that names two files reports 0.5 * 1/3, about 0.17; once both are parsed and
    // name nothing more, 0.5 * 3/3 = 0.5.
    done += batch.size();
    if (progress_) progress_(0.5f * static_cast<float>(done) / static_cast<float>(done + wave.size()));
  }
}

// Expects an empty error list: any entry in errors_ at the end, whoever put it there, means no
// plan. The steps depend on their order, as reading needs the files parsed and resolving needs the
// objects listed.
std::unique_ptr<Plan> Reader::run(const std::string& path) {
  plan_ = std::make_unique<Plan>();
  std::string pathError;
  if (!checkDataPath(path, pathError)) {
    error(path, 0, "", "", pathError);
    return nullptr;
  }
  parseAll(path);
  // A template loaded or checked on its own leaves its paths into a scene empty.
  inTemplate_ = path.starts_with(assetFolder(AssetKind::Template));
  // parseAll enters a ParsedFile for the root even when it could not be read; `objects` is null
  // then, and the walk is skipped.
  const ParsedFile& root = *byPath_.at(path);
  if (root.objects) {
    std::vector<std::string> stack = {path};
    readList(*root.objects, -1, root, stack);
  }
  if (progress_) progress_(0.55f);
  // After the object limit was hit the plan is cut short, and resolving it could report problems
  // that come only from the cut.
  if (!tooMany_) resolveAll();
  if (progress_) progress_(0.6f);
  // scratch_ holds plain pointers to components that live in scratchScene_, so the map is emptied
  // before the scene goes.
  scratch_.clear();
  scratchScene_.reset();
  if (!errors_.empty()) return nullptr;
  return std::move(plan_);
}

// Appends the objects of `list` under `parent`, with -1 for the top level. An include adds the
// target's objects in its own place, under the same parent and in order. `stack` holds the files
// open at this point, root first, and is as long on return as it was on entry.
void Reader::readList(const DocNode& list, int parent, const ParsedFile& file, std::vector<std::string>& stack) {
  for (const DocNode& item : list.items) {
    if (tooMany_) return;
    // Tested before `include`, so an entry that has both keys is handled as an instance.
    if (item.isMap() && item.find("instance")) {
      readInstance(item, parent, file, stack);
      continue;
    }
    const DocNode* inc = item.isMap() ? item.find("include") : nullptr;
    if (!inc) {
      readObject(item, parent, file, stack);
      continue;
    }
    const std::string& parentPath = pathOf(parent);
    if (item.keys.size() != 1) {
      error(file.path, item.line, parentPath, "include", "expected include: alone in its entry, found other keys beside it");
      continue;
    }
    if (!inc->isScalar()) {
      error(file.path, inc->line, parentPath, "include", "expected a path, found " + inc->describe());
      continue;
    }
    std::string listKey, pathError;
    const std::vector<std::string> targets = includeFiles(inc->text, listKey, pathError);
    if (!pathError.empty()) {
      error(file.path, inc->line, parentPath, "include", pathError);
      continue;
    }
    for (const std::string& target : targets) {
      // Only files still open count, so including one file twice side by side is fine. Paths are
      // compared without the list name: a file that includes another list of its own through #key
      // is a cycle too. With a.yaml including b.yaml including a.yaml, the message ends in "a.yaml
      // -> b.yaml -> a.yaml".
      if (std::find(stack.begin(), stack.end(), target) != stack.end()) {
        std::string chain;
        for (const auto& s : stack) chain += s + " -> ";
        error(file.path, inc->line, parentPath, "include", "expected includes without a cycle, found " + chain + target);
        continue;
      }
      // The root is on the stack as well, so its size is one more than the number of includes
      // passed. With a limit of 2, a stack of root and one include may still open another file; a
      // stack of three may not.
      if (static_cast<int>(stack.size()) > kMaxIncludeDepth) {
        error(file.path, inc->line, parentPath, "include",
              "expected includes at most " + std::to_string(kMaxIncludeDepth) + " deep, found more");
        continue;
      }
      auto it = byPath_.find(target);
      // A target can be absent when the file limit cut a wave short, which parseAll has already
      // reported.
      if (it == byPath_.end()) continue;
      if (it->second->missing) {
        error(file.path, inc->line, parentPath, "include", it->second->errors.front().message);
        continue;
      }
      if (!it->second->objects) continue;  // its own problem is reported already
      const DocNode* objects = it->second->list(listKey);
      if (!objects) {
        error(file.path, inc->line, parentPath, "include",
              "expected a list of objects named " + listKey + " at the top of " + target + ", found none");
        continue;
      }
      stack.push_back(target);
      readList(*objects, parent, *it->second, stack);
      stack.pop_back();
    }
  }
}

// Turns the text of an include into the files it names, and sets `list` to the part after '#', or
// "objects" without one. On failure `error` is set and the result is empty. parseAll and readList
// both call it, the first to find files to parse and the second to place their objects, so both
// must get the same answer for the same text.
std::vector<std::string> Reader::includeFiles(std::string_view text, std::string& list, std::string& error) {
  text = reflect::trim(text);
  std::string_view path = text;
  list = "objects";
  if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
    path = text.substr(0, hash);
    list = std::string(text.substr(hash + 1));
    // The text is split at the first '#', so a.yaml#b#c gives the list "b#c", which is refused
    // here, as is an empty name after '#'.
    if (list.empty() || list.find_first_of("#/") != std::string::npos) {
      error = "expected path.yaml or path.yaml#list, found \"" + std::string(text) + "\"";
      return {};
    }
  }
  std::vector<std::string> files;
  ParameterPattern p;
  // False with an empty error means a plain path without a parameter; false with an error means
  // the parameter is malformed.
  if (!splitParameter(path, p, error)) {
    if (!error.empty()) return {};
    files.emplace_back(path);
  } else if (params_) {
    auto it = params_->find(p.name);
    if (it == params_->end()) {
      error = "expected a value for the include parameter {" + p.name + "}, found none: the scene is loaded without it";
      return {};
    }
    // Records the values that took part, which load later hands to the build steps. A parameter
    // that no include names does not appear there. With "rooms/{size}.yaml" and size = big, the
    // file is "rooms/big.yaml".
    plan_->used[p.name] = it->second;
    files.push_back(p.before + it->second + p.after);
  } else {
    // Checking: every file that fits, so that each of them is checked in its place; of files that
    // are alternatives, the one this pass checks.
    std::vector<std::string> values = parameterChoices(p, files_);
    // Files that are alternatives are not read together: one value is kept, the one given in
    // checkValues_, else the first. The full set goes to alternativesSeen_, from which
    // SceneLoader::check plans its further passes.
    if (!values.empty() && isAlternativeParameter(p.name)) {
      if (alternativesSeen_) (*alternativesSeen_)[p.name] = values;
      auto it = checkValues_ ? checkValues_->find(p.name) : Parameters::const_iterator{};
      const std::string value = checkValues_ && it != checkValues_->end() ? it->second : values.front();
      plan_->used[p.name] = value;
      values = {value};
    }
    for (const std::string& value : values) files.push_back(p.before + value + p.after);
    if (files.empty()) {
      error = "expected files that fit \"" + std::string(path) + "\", found none";
      return {};
    }
  }
  // Done after the parameter is filled in, so that its value is checked as part of the path. One
  // refused path empties the whole result, and parseAll then reads none of them.
  for (const std::string& f : files)
    if (!checkDataPath(f, error)) return {};
  return files;
}

// Adds one object to the plan, then its components, then its children. Without a usable name, or
// beyond a limit, nothing is added and the whole subtree is skipped. Later problems leave the
// object in place, so that the rest of it is still checked.
void Reader::readObject(const DocNode& node, int parent, const ParsedFile& file, std::vector<std::string>& stack) {
  const std::string parentPath = pathOf(parent);
  if (!node.isMap()) {
    error(file.path, node.line, parentPath, "", "expected an object (a map with a name) or an include, found " + node.describe());
    return;
  }
  const DocNode* name = node.find("name");
  if (!name || !name->isScalar() || name->text.empty()) {
    error(file.path, name ? name->line : node.line, parentPath, "name",
          "expected an object name, found " + (name ? name->describe() : "none"));
    return;
  }
  // Roots have depth 0, so with a limit of N the deepest object allowed has depth N - 1.
  const int depth = parent < 0 ? 0 : plan_->objects[static_cast<std::size_t>(parent)].depth + 1;
  if (depth >= kMaxObjectDepth) {
    error(file.path, node.line, parentPath, "children",
          "expected objects nested at most " + std::to_string(kMaxObjectDepth) + " deep, found more");
    return;
  }
  if (plan_->objects.size() >= kMaxObjects) {
    error(file.path, node.line, parentPath, "", "expected at most " + std::to_string(kMaxObjects) + " objects, found more");
    // Makes the readList calls on the way up stop at their next entry; otherwise the same error
    // would repeat for each object left.
    tooMany_ = true;
    return;
  }
  // Objects are referred to by index, because the vector can move its elements as it grows. A
  // parent is added before its children, so its index is the smaller one.
  const int index = static_cast<int>(plan_->objects.size());
  {
    ObjectPlan o;
    o.name = name->text;
    o.path = parentPath + "/" + o.name;
    o.parent = parent;
    o.depth = depth;
    o.file = &file.path;
    o.line = node.line;
    plan_->objects.push_back(std::move(o));
  }
  if (parent < 0)
    plan_->roots.push_back(index);
  else
    plan_->objects[static_cast<std::size_t>(parent)].children.push_back(index);
  // '/' separates the names in an object path: a child "B/C" of "/A" would have the same path as C
  // below B below A.
  if (name->text.find_first_of("/#") != std::string::npos)
    error(index, name->line, "name", "expected a name without '/' or '#', found " + name->describe());

  // Kept until the other keys are read, so components come before children whatever their order in
  // the file. Reading children also appends to plan_->objects, which can move the elements, so `o`
  // is not held across it.
  const DocNode* components = nullptr;
  const DocNode* children = nullptr;
  for (std::size_t k = 0; k < node.keys.size(); ++k) {
    const std::string& key = node.keys[k];
    const DocNode& v = node.items[k];
    ObjectPlan& o = plan_->objects[static_cast<std::size_t>(index)];
    if (key == "name") continue;
    if (key == "tag") {
      if (v.isScalar() && !v.text.empty()) o.tag = v.text;
      else error(index, v.line, key, "expected a tag, found " + v.describe());
    } else if (key == "layer") {
      // parseInt writes straight into the plan, even when the number is then refused. That does no
      // harm, since the error discards the whole plan; the same goes for the flags below.
      if (!v.isScalar() || !reflect::parseInt(v.text, o.layer) || o.layer < 0 || o.layer > 31)
        error(index, v.line, key, "expected a layer number from 0 to 31, found " + v.describe());
    } else if (key == "active" || key == "static") {
      bool& flag = key == "active" ? o.active : o.isStatic;
      if (!v.isScalar() || !reflect::parseBool(v.text, flag))
        error(index, v.line, key, "expected true or false, found " + v.describe());
    } else if (key == "transform") {
      readTransform(v, index, file.path);
    } else if (key == "components") {
      components = &v;
    } else if (key == "children") {
      children = &v;
    } else {
      error(index, node.keyLines[k], key,
            "expected one of " + std::string(kObjectKeys) + ", found \"" + key + "\"");
    }
  }
  if (components) readComponents(*components, index, file.path);
  // `children:` with nothing after it is null and counts as an empty list.
  if (children) {
    if (children->isSequence())
      readList(*children, index, file, stack);
    else if (!children->isNull())
      error(index, children->line, "children", "expected a list of objects, found " + children->describe());
  }
}

// Sets only the keys that are written; the others keep what the ObjectPlan already holds. `file`
// is passed separately from the object because errors must name the file in which this node
// stands.
void Reader::readTransform(const DocNode& node, int index, const std::string& file) {
  ObjectPlan& o = plan_->objects[static_cast<std::size_t>(index)];
  if (!node.isMap()) {
    error(file, index, node.line, "transform", "expected a map of position, rotation and scale, found " + node.describe());
    return;
  }
  for (std::size_t k = 0; k < node.keys.size(); ++k) {
    const std::string& key = node.keys[k];
    const DocNode& v = node.items[k];
    std::string text;
    const bool isText = valueText(v, text) && !v.isNull();
    if (key == "position" || key == "scale") {
      // parseFloats fills three floats from &dst.x on, which relies on x, y and z lying next to
      // each other in Vec3. The quaternion below needs the same of x, y, z, w.
      Vec3& dst = key == "position" ? o.position : o.scale;
      if (!isText || !reflect::parseFloats(text, &dst.x, 3))
        error(file, index, v.line, "transform." + key, "expected three numbers [x, y, z], found " + v.describe());
    } else if (key == "rotation") {
      Vec3 euler;
      Quat q;
      // The count of numbers picks the form: three are Euler degrees, four a quaternion that is
      // stored normalized, so [0, 0, 0, 2] becomes [0, 0, 0, 1]. NaN is not equal to itself, so
      // comparing normalized().x with itself refuses a quaternion whose normalization yields NaN
      // there.
      if (isText && reflect::parseFloats(text, &euler.x, 3))
        o.rotation = Quat::fromEulerDegrees(euler);
      else if (isText && reflect::parseFloats(text, &q.x, 4) && q.normalized().x == q.normalized().x)
        o.rotation = q.normalized();
      else
        error(file, index, v.line, "transform.rotation",
              "expected Euler angles in degrees [x, y, z] or a quaternion [x, y, z, w], found " + v.describe());
    } else {
      error(file, index, node.keyLines[k], "transform." + key, "expected one of position rotation scale, found \"" + key + "\"");
    }
  }
}

// Gives one component per type, in a scene used just for trying out values, so that field codecs
// have real memory to write to. It is reused for every object, so it keeps values from earlier
// ones: only the field just applied may be read back.
Component& Reader::scratch(const TypeInfo& type) {
  auto [it, inserted] = scratch_.try_emplace(&type, nullptr);
  if (inserted) {
    if (!scratchScene_) scratchScene_ = world_.makeScene("(values being checked)");
    it->second = &scratchScene_->addComponent(scratchScene_->createObject(), type);
  }
  return *it->second;
}

// Remembers failures as well: an unknown name is stored as null and looked up in the registry once
// per Reader.
const TypeInfo* Reader::findType(const std::string& name) {
  auto [cached, fresh] = types_.try_emplace(name, nullptr);
  if (fresh) cached->second = reflect::findType(name);
  return cached->second;
}

// An entry is either a bare type name, as in "- Light", or a map with exactly one key, as in "-
// Light: {range: 5}". A bad entry is reported and skipped, and the rest of the list is still read.
void Reader::readComponents(const DocNode& node, int object, const std::string& file) {
  if (node.isNull()) return;
  if (!node.isSequence()) {
    error(file, object, node.line, "components", "expected a list of components, found " + node.describe());
    return;
  }
  for (const DocNode& item : node.items) {
    const std::string* typeName = nullptr;
    const DocNode* fields = nullptr;
    if (item.isScalar()) {
      typeName = &item.text;
    } else if (item.isMap() && item.keys.size() == 1) {
      typeName = &item.keys[0];
      fields = &item.items[0];
    } else {
      error(file, object, item.line, "components",
            "expected a component type, alone or as TypeName: {fields}, found " + item.describe());
      continue;
    }
    const TypeInfo* type = findType(*typeName);
    if (!type) {
      error(file, object, item.line, "components", "expected a registered component type, found \"" + *typeName + "\"");
      continue;
    }
    // A type without makePool can't be instantiated. It must be stopped before readFields, which
    // would ask scratch to create one.
    if (!type->makePool) {
      error(file, object, item.line, "components", "expected a concrete component type, found the abstract " + type->name);
      continue;
    }
    ComponentPlan c;
    c.type = type;
    c.line = item.line;
    if (fields) readFields(*fields, object, c, file);
    plan_->objects[static_cast<std::size_t>(object)].components.push_back(std::move(c));
  }
}

void Reader::readFields(const DocNode& fields, int object, ComponentPlan& c, const std::string& file) {
  if (fields.isNull()) return;
  if (!fields.isMap()) {
    error(file, object, fields.line, c.type->name, "expected a map of field values, found " + fields.describe());
    return;
  }
  for (std::size_t k = 0; k < fields.keys.size(); ++k)
    readField(fields.keys[k], fields.keyLines[k], fields.items[k], object, c, file);
  // Runs after the last field, because a component check can ask for any field by name and needs
  // them all in place.
  checkComponent(object, c, file);
}

// Runs the check registered for this type, if there is one. The check sees values as written in
// the document and gets null for a field that is absent or that readField refused.
void Reader::checkComponent(int object, const ComponentPlan& c, const std::string& file) {
  const ComponentCheck* check = findComponentCheck(c.type->name);
  if (!check) return;
  auto planOf = [&c](std::string_view name) -> const FieldPlan* {
    for (const FieldPlan& f : c.fields)
      if (f.field->name == name) return &f;
    return nullptr;
  };
  auto valueOf = [&planOf](std::string_view name) -> const DocNode* {
    const FieldPlan* f = planOf(name);
    return f ? f->value : nullptr;
  };
  (*check)(valueOf, assets_, [&](const std::string& field, int line, std::string message) {
    // The fields of one component may come from different files, so the error names the file that
    // set this field, and `file` only when the field was not written.
    const FieldPlan* f = planOf(field);
    error(f && f->file ? *f->file : file, object, line, c.type->name + "." + field, std::move(message));
  });
}

// Tries the value on the scratch component and, if it fits, records where it is written. The plan
// keeps the document node, not the converted value. A refused field is left out of `c.fields`.
void Reader::readField(const std::string& key, int keyLine, const DocNode& v, int object, ComponentPlan& c,
                       const std::string& file) {
  const TypeInfo& type = *c.type;
  const FieldInfo* f = type.findField(key);
  const std::string label = type.name + "." + key;
  // `enabled` belongs to the component itself, not to its reflected fields. A type that declares
  // its own field of that name takes precedence.
  if (!f && key == "enabled") {
    if (!v.isScalar() || !reflect::parseBool(v.text, c.enabled))
      error(file, object, v.line, label, "expected true or false, found " + v.describe());
    return;
  }
  if (!f) {
    std::string names;
    for (const FieldInfo* known : type.allFields()) names += " " + known->name;
    error(file, object, keyLine, label,
          "expected a field of " + type.name + " (" + (names.empty() ? std::string(" none") : names) + " enabled ), found \"" +
              key + "\"");
    return;
  }
  Component& probe = scratch(type);
  std::string problem, where;
  if (!applyValue(*f->codec, f->address(probe), v, problem, where)) {
    error(file, object, v.line, label + where, problem);
    return;
  }
  // Asset fields name files that must exist, as the right kind.
  const FieldCodec* codec = f->codec;
  // A list of assets is checked element by element and a single asset as a list of one. Paths are
  // read back from the scratch component, after conversion by the codec. An empty path means no
  // asset and is accepted.
  const bool isList = codec->kind() == FieldKind::List;
  const FieldCodec* elem = isList ? codec->element() : codec;
  if (elem->kind() == FieldKind::Asset) {
    if (const auto* asset = dynamic_cast<const reflect::AssetFieldCodec*>(elem)) {
      void* addr = f->address(probe);
      const std::size_t n = isList ? codec->listSize(addr) : 1;
      for (std::size_t i = 0; i < n; ++i) {
        std::string path = elem->toText(isList ? codec->listAt(addr, i) : addr);
        if (!path.empty() && !assets_.contains(asset->assetKind(), path))
          error(file, object, isList ? v.items[i].line : v.line, label + (isList ? "[" + std::to_string(i) + "]" : ""),
                "expected an existing " + std::string(assetKindName(asset->assetKind())) + " under data/" +
                    std::string(assetFolder(asset->assetKind())) + ", found \"" + path + "\"");
      }
    }
  }
  // Holds pointers to the node and to the file's path, which stay valid because plan_->files owns
  // the parsed file.
  FieldPlan plan{f, &v, &file, {}, {}};
  // A field that is set again replaces its earlier entry in place, so each field occurs once and
  // the last value wins.
  for (FieldPlan& earlier : c.fields)
    if (earlier.field == f) {
      earlier = std::move(plan);
      return;
    }
  c.fields.push_back(std::move(plan));
}

}  // namespace detail

// Takes ownership of a plan that must not be null, since the accessors below use it unchecked. For
// the same reason a ScenePlan that was moved from can only be assigned to or destroyed.
ScenePlan::ScenePlan(std::unique_ptr<detail::Plan> plan) : plan_(std::move(plan)) {}
ScenePlan::~ScenePlan() = default;
ScenePlan::ScenePlan(ScenePlan&&) noexcept = default;
ScenePlan& ScenePlan::operator=(ScenePlan&&) noexcept = default;
std::size_t ScenePlan::objectCount() const { return plan_->objects.size(); }
std::size_t ScenePlan::rootCount() const { return plan_->roots.size(); }
const Parameters& ScenePlan::usedParameters() const { return plan_->used; }

SceneLoader::SceneLoader(World& world, const FileSource& files, const AssetRegistry& assets)
    : world_(world), files_(files), assets_(assets), cache_(std::make_unique<detail::ParseCache>()) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::clearCache() { cache_->clear(); }

// Returns a plan, or null with the problems appended to `errors`. Without `params` it reads in
// checking mode, where alternatives resolve to their first file.
std::unique_ptr<ScenePlan> SceneLoader::prepare(const std::string& path, LoadErrors& errors,
                                                const std::function<void(float)>& progress,
                                                const Parameters* params) const {
  // A list of its own, because Reader::run returns no plan when its list holds anything: errors
  // the caller had already gathered would fail a good file.
  LoadErrors found;
  detail::Reader reader(world_, files_, assets_, cache_.get(), found, progress, params);
  auto plan = reader.run(path);
  if (!plan) {
    for (auto& e : found) errors.push_back(std::move(e));
    return nullptr;
  }
  return std::make_unique<ScenePlan>(std::move(plan));
}

// Reads the scene without building it, once with the first file of each alternative and once more
// for every further one. Only one parameter changes at a time: with three values for one and two
// for another that makes 1 + 2 + 1 = 4 passes, not the 6 combinations.
bool SceneLoader::check(const std::string& path, LoadErrors& errors) const {
  std::map<std::string, std::vector<std::string>, std::less<>> alternatives;
  LoadErrors found;
  const std::function<void(float)> noProgress;  // the reader keeps a reference: it must outlive it
  auto pass = [&](const Parameters& values) {
    LoadErrors more;
    detail::Reader reader(world_, files_, assets_, cache_.get(), more, noProgress, nullptr, &values, &alternatives);
    const bool ok = reader.run(path) != nullptr;
    // A problem outside the alternative files is found by every pass: it is reported once.
    for (auto& e : more)
      if (std::none_of(found.begin(), found.end(), [&](const LoadError& f) { return f.format() == e.format(); }))
        found.push_back(std::move(e));
    return ok;
  };
  bool ok = pass({});
  // A copy, because the later passes write into `alternatives` while this loop walks the map.
  const auto seen = alternatives;  // the first pass took the first file of each
  // pass stands left of && so that it runs even after an earlier failure; the other way round, the
  // first bad file would hide problems in the rest. k starts at 1 because the first pass covered
  // value 0.
  for (const auto& [name, values] : seen)
    for (std::size_t k = 1; k < values.size(); ++k) ok = pass({{name, values[k]}}) && ok;
  for (auto& e : found) errors.push_back(std::move(e));
  return ok;
}

// Returns a finished scene or null. If a build step fails, the scene built so far is destroyed on
// return, and the caller never sees it half done.
std::unique_ptr<Scene> SceneLoader::load(const std::string& path, std::string sceneName, LoadErrors& errors,
                                         const Parameters& params, const std::function<void(float)>& progress) const {
  // Reading is the first half of the progress, building the second; it is complete only once the
  // plan is freed and the build steps have run.
  auto report = [&](float f) {
    if (progress) progress(f);
  };
  // The Reader's last report of 0.6 thus shows as 0.3, and building then runs from 0.5 to 0.99.
  auto plan = prepare(path, errors, [&](float f) { report(0.5f * f); }, &params);
  if (!plan) return nullptr;
  auto scene = world_.makeScene(std::move(sceneName));
  plan->build(*scene, [&](float f) { report(0.5f + 0.49f * f); });
  // Copied, because usedParameters returns a reference into the plan, which is freed on the next
  // line while the build steps still need the values.
  const Parameters used = plan->usedParameters();
  plan.reset();
  if (!runBuildSteps(*scene, used, files_, errors)) return nullptr;
  report(1.0f);
  return scene;
}

}  // namespace mf::scene
