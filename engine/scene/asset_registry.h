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

namespace mf {

// The shapes of model parts; None is a pivot with no shape of its own. The renderer reads the same
// files (engine/render/model.h) and draws them.
enum class PrimitiveShape : std::uint8_t { Box, Sphere, Cylinder, Capsule, Plane, Cone, Wedge, None };
std::string_view primitiveShapeName(PrimitiveShape s);

struct AssetInfo {
  std::string path;
  std::shared_ptr<void> backend;  // set by the renderer or the audio backend
};

// A model is a small tree of named primitive parts; animations move parts by name.
struct ModelPart {
  std::string name;
  PrimitiveShape shape = PrimitiveShape::Box;
  int parent = -1;  // index of the parent part, -1 for the model's root
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();
  Color color;
};
struct ModelAsset : AssetInfo {
  static constexpr AssetKind kKind = AssetKind::Model;
  std::vector<ModelPart> parts;
  int findPart(std::string_view name) const;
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

// Reads one model file. False when it has problems, which are added to `errors`.
bool readModel(const std::string& path, std::string_view text, ModelAsset& out, scene::LoadErrors& errors);

}  // namespace mf
