/*
 * Turns the YAML scene index into a list of entries and looks scenes up in it by name or alias.
 * read() replaces the whole list, reporting each problem with its line and carrying on with the
 * next entry where it can; find() then searches what was kept. Names and aliases share one
 * namespace, so at most one entry answers to a given name. Pointers from find() point into the
 * list and do not outlive the next read().
 */
#include "engine/scene/scene_index.h"

#include <algorithm>

#include "engine/scene/yaml_doc.h"

namespace mf::scene {

bool SceneIndex::read(const FileSource& files, LoadErrors& errors) {
  // Emptied before anything can fail, so a failed read leaves no entries from an earlier one.
  scenes_.clear();
  const std::size_t before = errors.size();
  const std::string path = kSceneIndexPath;
  auto error = [&](int line, std::string object, std::string field, std::string message) {
    errors.push_back({path, line, std::move(object), std::move(field), std::move(message)});
  };
  std::string text, readError;
  if (!files.read(path, text, readError)) {
    error(0, "", "", readError);
    return false;
  }
  DocNode root;
  DocError docError;
  if (!parseYaml(text, root, docError)) {
    error(docError.line, "", "", docError.message);
    return false;
  }
  const DocNode* list = root.isMap() ? root.find("scenes") : nullptr;
  if (!list || !list->isSequence()) {
    error(root.line, "", "scenes", "expected a list of scenes, found " + (list ? list->describe() : "none"));
    return false;
  }
  // With no scene the game has nothing to start in; say so here rather than at the first load.
  if (list->items.empty()) {
    error(list->line, "", "scenes", "expected at least one scene, found none");
    return false;
  }
  std::vector<std::string> taken;
  // Takes a name for the whole index. A name stays taken even if its entry is dropped later, so a
  // second use is still reported.
  auto claim = [&](const std::string& name, int line, const std::string& scene) {
    if (std::find(taken.begin(), taken.end(), name) != taken.end()) {
      error(line, scene, "name", "expected each scene name and alias once, found \"" + name + "\" again");
      return false;
    }
    taken.push_back(name);
    return true;
  };
  for (const DocNode& item : list->items) {
    const DocNode* name = item.isMap() ? item.find("name") : nullptr;
    if (!name || !name->isScalar() || name->text.empty()) {
      error(item.line, "", "name", "expected a scene with a name, found " + item.describe());
      continue;
    }
    SceneEntry e;
    e.name = name->text;
    // A repeated name drops the entry, but its other keys are still checked so that their problems
    // show up in the same run.
    bool ok = claim(e.name, name->line, e.name);
    for (std::size_t k = 0; k < item.keys.size(); ++k) {
      const std::string& key = item.keys[k];
      const DocNode& v = item.items[k];
      if (key == "name") continue;
      if (key == "file") {
        std::string pathError, ignored;
        if (!v.isScalar() || !checkDataPath(v.text, pathError)) {
          error(v.line, e.name, key, v.isScalar() ? pathError : "expected a path, found " + v.describe());
          // The file is read only to prove that it can be; its text is thrown away.
          ok = false;
        } else if (!files.read(v.text, ignored, pathError)) {
          error(v.line, e.name, key, pathError);
          ok = false;
        }
        // Stored even when the path was bad, so that a path already reported does not also count
        // as absent below.
        e.file = v.text;
      } else if (key == "aliases") {
        if (!v.isSequence()) {
          error(v.line, e.name, key, "expected a list of names, found " + v.describe());
          ok = false;
          continue;
        }
        for (const DocNode& a : v.items) {
          if (!a.isScalar() || a.text.empty()) {
            error(a.line, e.name, key, "expected a name, found " + a.describe());
            // A malformed alias drops the whole entry, whereas a repeated one is reported by
            // `claim` and merely left out.
            ok = false;
          } else if (claim(a.text, a.line, e.name)) {
            e.aliases.push_back(a.text);
          }
        }
      } else {
        error(item.keyLines[k], e.name, key, "expected one of name file aliases, found \"" + key + "\"");
        ok = false;
      }
    }
    if (e.file.empty()) {
      error(item.line, e.name, "file", "expected the scene's file, found none");
      ok = false;
    }
    if (ok) scenes_.push_back(std::move(e));
  }
  // Can be false while `scenes_` holds the sound entries, so a caller must not take false to mean
  // an empty list.
  return errors.size() == before;
}

// Compares exactly, case included, and goes through the entries in file order.
const SceneEntry* SceneIndex::find(std::string_view nameOrAlias) const {
  for (const SceneEntry& e : scenes_) {
    if (e.name == nameOrAlias) return &e;
    for (const auto& a : e.aliases)
      if (a == nameOrAlias) return &e;
  }
  return nullptr;
}

}  // namespace mf::scene
