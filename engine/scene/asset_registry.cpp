/*
 * Fills a path-keyed table from the folders of a file source, one asset kind after another, and
 * answers questions about it by kind. Model files are read and parsed during the scan and
 * registered only when that succeeds; the other kinds are registered by path alone, with their
 * contents left unread.
 */
#include "engine/scene/asset_registry.h"

#include <algorithm>


namespace mf {

void AssetRegistry::scan(const scene::FileSource& files, scene::LoadErrors& errors) {
  for (int k = 0; k < static_cast<int>(AssetKind::kCount); ++k) {
    const auto kind = static_cast<AssetKind>(k);
    for (const std::string& path : files.list(assetFolder(kind), "")) {
      if (!assetExtensionFits(kind, path)) continue;
      switch (kind) {
        case AssetKind::Model: {
          std::string text, error;
          ModelAsset model;
          if (!files.read(path, text, error)) errors.push_back({path, 0, "", "", error});
          else if (parseModel(path, text, model.model, errors)) add(path, std::move(model));
          break;
        }
        case AssetKind::Sprite: add<SpriteAsset>(path); break;
        case AssetKind::Font: add<FontAsset>(path); break;
        case AssetKind::AudioClip: add<AudioClipAsset>(path); break;
        case AssetKind::AnimationController: add<AnimationControllerAsset>(path); break;
        case AssetKind::Template: add<TemplateAsset>(path); break;
        case AssetKind::kCount: break;
      }
    }
  }
}

bool AssetRegistry::contains(AssetKind kind, std::string_view path) const {
  auto it = entries_.find(std::string(path));
  // A path registered under another kind counts as absent.
  return it != entries_.end() && it->second.kind == kind;
}

std::vector<std::string> AssetRegistry::paths(AssetKind kind) const {
  std::vector<std::string> out;
  for (const auto& [path, e] : entries_)
    if (e.kind == kind) out.push_back(path);
  // entries_ is unordered, so the sort is what gives callers the same order every time.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace mf
