/*
 * Both steps are optional: an empty gamesound or an object without its own emitter is simply
 * passed over.
 */
#include "menu/panelsound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(panelsound) { t.field("gamesound", &panelsound::gamesound); }

void panelsound::onEnable() {
  if (gamesound) gamesound->setActive(false);
  if (auto* own = object().getComponent<mf::AudioSource>()) own->setEnabled(true);
}
