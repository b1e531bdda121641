#pragma once
// Asset<T>: a field that names an asset by its path under data/ ("models/car.yaml"). It is only a
// path; the AssetRegistry resolves it to the asset's description, which the backends fill in.
#include <string>
#include <string_view>

#include "engine/reflect/codec.h"

namespace mf {

enum class AssetKind : std::uint8_t { Model, Sprite, Font, AudioClip, AnimationController, Template, kCount };

std::string_view assetKindName(AssetKind k);
// The folder under data/ that holds assets of this kind, with a trailing '/'.
std::string_view assetFolder(AssetKind k);
// Whether `path` has a file name extension that this kind accepts.
bool assetExtensionFits(AssetKind k, std::string_view path);
// A relative path with no "..", no "." parts and no backslashes, inside the kind's folder.
bool checkAssetPath(AssetKind k, std::string_view path, std::string& error);

struct ModelAsset;
struct SpriteAsset;
struct FontAsset;
struct AudioClipAsset;
struct AnimationControllerAsset;
struct TemplateAsset;

template <typename T>
class Asset {
public:
  Asset() = default;
  explicit Asset(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  friend bool operator==(const Asset&, const Asset&) = default;

private:
  std::string path_;
};

namespace reflect {

// What the loader asks of every asset field, whatever its T.
class AssetFieldCodec : public FieldCodec {
public:
  virtual AssetKind assetKind() const = 0;
};

template <typename T>
struct Codec<Asset<T>> final : AssetFieldCodec {
  FieldKind kind() const override { return FieldKind::Asset; }
  AssetKind assetKind() const override { return T::kKind; }
  void copy(void* dst, const void* src) const override {
    *static_cast<Asset<T>*>(dst) = *static_cast<const Asset<T>*>(src);
  }
  std::string typeName() const override {
    return std::string(assetKindName(T::kKind)) + " (a path under data/" + std::string(assetFolder(T::kKind)) + ")";
  }
  std::string toText(const void* f) const override { return static_cast<const Asset<T>*>(f)->path(); }
  bool fromText(void* f, std::string_view text, std::string& error) const override {
    text = trim(text);
    if (text.empty() || text == "null" || text == "~") {
      *static_cast<Asset<T>*>(f) = Asset<T>();
      return true;
    }
    if (!checkAssetPath(T::kKind, text, error)) return false;
    *static_cast<Asset<T>*>(f) = Asset<T>(std::string(text));
    return true;
  }
  static const FieldCodec& get() {
    static const Codec c;
    return c;
  }
};

}  // namespace reflect
}  // namespace mf
