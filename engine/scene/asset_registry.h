#pragma once
// AssetRegistry: every asset under data/, by path. It holds descriptions and handles only; the
// rendering and audio backends attach their own data to an entry when they start, before any
// scene loads, and read it back when they draw or play.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"
#include "engine/scene/model_file.h"

namespace mf {

struct AssetInfo {
  std::string path;
  std::shared_ptr<void> backend;  // set by the renderer or the audio backend
};

// A model: its parts and looks, read by the one reader of the format (model_file.h).
struct ModelAsset : AssetInfo {
  static constexpr AssetKind kKind = AssetKind::Model;
  ModelDesc model;
};
struct SpriteAsset : AssetInfo {
  static constexpr AssetKind kKind = AssetKind::Sprite;
};
struct FontAsset : AssetInfo {
  static constexpr AssetKind kKind = AssetKind::Font;
};
struct AudioClipAsset : AssetInfo {
  static constexpr AssetKind kKind = AssetKind::AudioClip;
};
struct AnimationControllerAsset : AssetInfo {
  static constexpr AssetKind kKind = AssetKind::AnimationController;
};
struct TemplateAsset : AssetInfo {
  static constexpr AssetKind kKind = AssetKind::Template;
};

class AssetRegistry {
public:
  // Registers every asset file found under the kinds' folders and reads the model files.
  // Problems in model files are added to `errors`; the rest of the registry is still usable.
  void scan(const scene::FileSource& files, scene::LoadErrors& errors);

  template <typename T>
  T& add(std::string path, T description = {}) {
    description.path = path;
    auto [it, inserted] = entries_.insert_or_assign(std::move(path), Entry{T::kKind, std::move(description)});
    return std::get<T>(it->second.description);
  }

  bool contains(AssetKind kind, std::string_view path) const;
  template <typename T>
  const T* get(const Asset<T>& asset) const {
    auto it = entries_.find(asset.path());
    return it == entries_.end() ? nullptr : std::get_if<T>(&it->second.description);
  }
  template <typename T>
  T* getMutable(const Asset<T>& asset) {
    auto it = entries_.find(asset.path());
    return it == entries_.end() ? nullptr : std::get_if<T>(&it->second.description);
  }
  std::vector<std::string> paths(AssetKind kind) const;
  std::size_t size() const { return entries_.size(); }

private:
  using Description = std::variant<ModelAsset, SpriteAsset, FontAsset, AudioClipAsset, AnimationControllerAsset,
                                   TemplateAsset>;
  struct Entry {
    AssetKind kind;
    Description description;
  };
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace mf
