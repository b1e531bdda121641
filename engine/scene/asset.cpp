/*
 * Holds the naming rules of each asset kind in one table, from which the name, folder and
 * extension lookups and the path check all read. The check works on the text of the path alone and
 * does not look for the file.
 */
#include "engine/scene/asset.h"

#include "engine/core/relative_path.h"

namespace mf {
namespace {
struct KindInfo {
  std::string_view name;
  std::string_view folder;
  std::string_view extensions[2];
};
// Indexed by the value of AssetKind, so the rows must keep the enum's order; the assertion below
// catches a missing row but not two swapped ones.
constexpr KindInfo kKinds[] = {
    {"model", "models/", {".yaml", ""}},
    {"sprite", "sprites/", {".png", ".yaml"}},
    {"font", "fonts/", {".ttf", ".yaml"}},
    {"audio clip", "sounds/", {".wav", ".yaml"}},
    {"animation controller", "animations/", {".yaml", ""}},
    {"template", "templates/", {".yaml", ""}},
};
static_assert(std::size(kKinds) == static_cast<std::size_t>(AssetKind::kCount));
const KindInfo& info(AssetKind k) { return kKinds[static_cast<std::size_t>(k)]; }
}  // namespace

std::string_view assetKindName(AssetKind k) { return info(k).name; }
std::string_view assetFolder(AssetKind k) { return info(k).folder; }

bool assetExtensionFits(AssetKind k, std::string_view path) {
  // The empty second slot is skipped because every path ends with an empty string.
  for (std::string_view ext : info(k).extensions)
    if (!ext.empty() && path.size() > ext.size() && path.ends_with(ext)) return true;
  return false;
}

bool checkAssetPath(AssetKind k, std::string_view path, std::string& error) {
  // Returns false so that a check can fill `error` and leave in one statement; on success `error`
  // is untouched.
  auto fail = [&](std::string_view what) {
    error = "expected a " + std::string(info(k).name) + " path under data/" + std::string(info(k).folder) +
            " (like " + std::string(info(k).folder) + "name" + std::string(info(k).extensions[0]) + "), found \"" +
            std::string(path) + "\"" + std::string(what);
    return false;
  };
  if (!path.starts_with(info(k).folder)) return fail("");
  if (!isPlainRelativePath(path)) return fail(", which is not a plain relative path inside the data folder");
  if (!assetExtensionFits(k, path)) return fail("");
  return true;
}

}  // namespace mf
