/*
 * Waits, frame by frame, for a valid level number, then writes the mission heading and turns on
 * that level's camera once. The shown_ flag stops further work until onDisable clears it.
 */
#include "gameplay/storyshot.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(storyshot) {
  t.field("manager", &storyshot::manager).field("heading", &storyshot::heading).field("titles", &storyshot::titles);
}

// The level is known once the level manager has started, which may be after the story came on.
void storyshot::update() {
  if (shown_) return;
  levelmanager_KT& m = manager.require();
  const int level = m.selectedlevel;
  if (level < 1) return;
  shown_ = true;
  const auto at = static_cast<std::ptrdiff_t>(level - 1);
  // A level without a title gets the number line alone.
  const std::string title = at < titles.length() ? titles[at] : std::string();
  heading->setText("<size=26>MISSION " + std::to_string(level) + "</size>" + (title.empty() ? "" : "\n" + title));
  mf::SceneObject& cam = m.R_Camera[at].require();
  // Only a camera switched on here is remembered, so onDisable leaves one that was already on
  // untouched.
  if (!cam.activeSelf()) {
    cam.setActive(true);
    camera_ = mf::Ref<mf::SceneObject>(cam);
  }
}

void storyshot::onDisable() {
  if (mf::SceneObject* cam = camera_.get()) cam->setActive(false);
  camera_ = {};
  shown_ = false;
}
