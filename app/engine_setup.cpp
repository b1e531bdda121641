#include "app/engine_setup.h"

#include <filesystem>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/narration.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/kits/analytics/analytics.h"
#include "engine/kits/character/character_controller.h"
#include "engine/kits/flight/flight_controller.h"
#include "engine/kits/launcher/launcher.h"
#include "engine/kits/minimap/minimap.h"
#include "engine/kits/destructible/destructible.h"
#include "engine/kits/spline/spline_follower.h"
#include "engine/kits/tween/tween.h"
#include "engine/kits/vehicle/vehicle_system.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/application.h"
#include "engine/platform/instance_lock.h"
#include "engine/platform/regular_file.h"
#include "engine/platform/user_dirs.h"
#include "engine/prefs/prefs.h"
#include "engine/platform/data_path.h"
#include "engine/render/camera.h"
#include "engine/render/model_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"

namespace mf::app {

std::string findDataDir(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists("data/scenes/index.yaml", ec)) return "data";
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  // build/<preset>/mechform -> the tree's data/
  for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
    if (fs::exists(dir / "data/scenes/index.yaml", ec)) return (dir / "data").string();
  return "data";
}

void installSystems(World& world, const std::string& dataDir) {
  platform::setDataDir(dataDir);
  SceneManager& scenes = SceneManager::install(world, dataDir);
  scenes.setDeterministic(world.headless());
  // The scene manager has just read every model file; drawing uses those rather than reading them again.
  render::ModelLibrary::shared().adopt(scenes.assets(), dataDir);
  ui::install(world);
  vehicle::install(world);  // after the UI: it reads this frame's axes
  flight::install(world);
  physics::install(world);
  launcher::install(world);  // after the physics: bullets fly against the stepped world
  platform::install(world);
  // Sound is heard where the listening camera stands.
  audio::install(world).listener = [](Scene& scene) -> const Transform* {
    Camera* camera = Camera::listenerCamera(scene);
    return camera ? &camera->transform() : nullptr;
  };
  anim::install(world);
  tween::install(world);
  spline::install(world);
  destructible::install(world);
  minimap::install(world);
  character::install(world);
  render::install(world);
}

bool enterFirstScene(World& world, const std::string& name) {
  SceneManager& scenes = SceneManager::of(world);
  std::string first = name;
  if (first.empty()) {
    if (scenes.index().scenes().empty()) {
      log::notice("mechform: the scene index lists no scenes");
      return false;
    }
    first = scenes.index().scenes().front().name;
  }
  if (!scenes.loadScene(first)) return false;
  world.frame(0);  // the load swaps in at the end of a frame
  return true;
}

UserFiles openUserFiles(const Options& o) {
  UserFiles files;
  files.dir = platform::userDataDir(o.userDir);
  if (files.dir.empty()) {
    log::notice("mechform: no user data directory (HOME is not set; --user-dir DIR gives one); progress will not be kept");
    files.prefs = std::make_unique<Prefs>();
  } else {
    if (platform::ensureDirectory(files.dir).empty()) {
      // One game per directory: a second one would overwrite this one's progress with its own.
      std::string why;
      files.lock = platform::InstanceLock::take(files.dir, why);
      if (!files.lock) {
        files.error = why;
        return files;
      }
      // The log first, so that what the store has to say on opening reaches it too.
      if (std::FILE* f = platform::openRegularStream(files.dir + "/mechform.log", "a", why))
        log::useFile(f);
      else
        log::warning("mechform: not writing a log: " + why);
      analytics::setStateDir(files.dir);
      audio::setCacheDir(files.dir + "/cache");
    }
    files.prefs = std::make_unique<Prefs>(files.dir);
  }
  Prefs::install(*files.prefs);
  // The player's two volumes hold from the first sound, in whichever scene the game starts.
  audio::setChannelVolume(AudioChannel::Music, files.prefs->getFloat("music", 1.0f));
  audio::setChannelVolume(AudioChannel::Sound, files.prefs->getFloat("sound", 1.0f));
  return files;
}

}  // namespace mf::app
