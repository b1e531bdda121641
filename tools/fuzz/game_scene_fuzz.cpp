// Fuzz target for scenes made of the game's own components: the input is a scene file that may
// use every behaviour, kit and engine component the game registers, include the shipped layouts
// and instance the shipped templates and models. A file that passes the checks is built and
// played for a few frames in a headless world with every engine system installed, as the game
// runs it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/asset_registry.h"
#include "engine/scene/scene_loader.h"

namespace {

// The input in memory over the shipped data folder, so that it can reach every real file.
class OverDataSource final : public mf::scene::FileSource {
public:
  explicit OverDataSource(std::string dataDir) : data_(std::move(dataDir)) {}
  void set(std::string text) { input_ = std::move(text); }
  bool read(const std::string& path, std::string& text, std::string& error) const override {
    if (path != kInput) return data_.read(path, text, error);
    text = input_;
    return true;
  }
  std::vector<std::string> list(std::string_view folder, std::string_view extension) const override {
    return data_.list(folder, extension);
  }
  static constexpr const char* kInput = "scenes/fuzz.yaml";

private:
  mf::scene::DirectorySource data_;
  std::string input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static mf::log::Capture quiet;
  static mf::Prefs store;  // in memory: nothing of a run is kept
  static mf::World world({.headless = true});
  static OverDataSource files(MF_DATA_DIR);
  static mf::AssetRegistry assets = [] {
    mf::Prefs::install(store);
    mf::app::installSystems(world, MF_DATA_DIR);
    mf::AssetRegistry a;
    mf::scene::LoadErrors ignored;
    a.scan(files, ignored);
    return a;
  }();
  quiet.clear();

  files.set(std::string(reinterpret_cast<const char*>(data), size));
  mf::scene::SceneLoader loader(world, files, assets);
  mf::scene::LoadErrors errors;
  auto scene = loader.load(OverDataSource::kInput, "fuzz", errors);
  for (const auto& e : errors) (void)e.format();
  if (scene) {
    world.setScene(std::move(scene));
    for (int i = 0; i < 3; ++i) world.frame(1.0f / 60.0f);
  }
  return 0;
}
