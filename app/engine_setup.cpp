#include "app/engine_setup.h"

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/narration.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/kits/analytics/analytics.h"
#include "engine/kits/minimap/minimap.h"
#include "engine/kits/spline/spline_follower.h"
#include "engine/kits/tween/tween.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/application.h"
#include "engine/platform/user_dirs.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace mf::app {

void installSystems(World& world) {
  ui::install(world);
  physics::install(world);
  platform::install(world);
  audio::install(world);
  anim::install(world);
  tween::install(world);
  spline::install(world);
  minimap::install(world);
  render::install(world);
}

UserFiles openUserFiles(const Options& o) {
  UserFiles files;
  files.dir = platform::userDataDir(o.userDir);
  if (files.dir.empty()) {
    log::notice("mechform: no user data directory (HOME is not set; --user-dir DIR gives one); progress will not be kept");
    files.prefs = std::make_unique<Prefs>();
  } else {
    files.prefs = std::make_unique<Prefs>(files.dir);
    if (platform::ensureDirectory(files.dir).empty()) {
      log::openFile(files.dir + "/mechform.log");
      analytics::setStateDir(files.dir);
      audio::setCacheDir(files.dir + "/cache");
    }
  }
  Prefs::install(*files.prefs);
  return files;
}

}  // namespace mf::app
