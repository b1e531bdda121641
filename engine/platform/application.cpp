/*
 * Holds two process-wide flags that are set through one function and polled through another, and
 * adds a system that reaps finished child processes at the end of each frame. A quit request stays
 * set until clearQuitRequest.
 */
#include "engine/platform/application.h"

#include <memory>

#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/platform/web_address.h"

namespace mf::platform {
namespace {

bool gKeepAwake = false;
bool gQuit = false;

class PlatformSystem final : public System {
public:
  void endOfFrame(World&) override { reapChildren(); }
};

}  // namespace

void setKeepScreenAwake(bool awake) { gKeepAwake = awake; }
bool keepScreenAwake() { return gKeepAwake; }
void requestQuit() { gQuit = true; }
bool quitRequested() { return gQuit; }
void clearQuitRequest() { gQuit = false; }

void install(World& world) {
  if (!world.findSystem<PlatformSystem>()) world.addSystem(std::make_unique<PlatformSystem>());
}

}  // namespace mf::platform
