/*
 * Stores the graphics choices and shows them on the panel's labels. Each handler plays the click,
 * writes its preference and calls showChoices, which reads everything back from the store, so the
 * labels show what is stored and not what was asked for. Opening the panel runs the same refresh.
 */
#include "menu/qualitysettings.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "menu/frame_rate_label.h"

MF_DESCRIBE(qualitysettings) {
  t.field("qualitytext", &qualitysettings::qualitytext)
      .field("fullscreentext", &qualitysettings::fullscreentext)
      .field("touchtext", &qualitysettings::touchtext)
      .field("frameratetext", &qualitysettings::frameratetext)
      .field("buttonSound", &qualitysettings::buttonSound);
  t.method("setquality", &qualitysettings::setquality).method("togglefullscreen", &qualitysettings::togglefullscreen)
      .method("toggletouch", &qualitysettings::toggletouch)
      .method("toggleframerate", &qualitysettings::toggleframerate);
}

namespace {
const char* qualityName(int level) {
  switch (level) {
    case 1: return "LOW";
    case 2: return "MEDIUM";
    case 3: return "HIGH";
    default: return "AUTO";  // nothing chosen yet: the cameras wait, then use the low distance
  }
}
}  // namespace

void qualitysettings::onEnable() { showChoices(); }

// Refreshes all four labels whichever choice changed; a label left empty in the scene is skipped
// without holding up the others.
void qualitysettings::showChoices() {
  mf::Prefs& prefs = mf::Prefs::current();
  if (qualitytext) qualitytext->setText(qualityName(prefs.getInt(kQualityKey)));
  if (fullscreentext) fullscreentext->setText(prefs.getInt(kFullscreenKey) != 0 ? "ON" : "OFF");
  if (touchtext) touchtext->setText(prefs.getInt(kTouchKey, 0) != 0 ? "ON" : "OFF");
  if (frameratetext) frameratetext->setText(menu::frameRateShown() ? "ON" : "OFF");
}

void qualitysettings::setquality(int level) {
  menu::playOnOwnEmitter(*this, buttonSound);
  // The click has already sounded by now, but a refused level such as 0 or 4 leaves both the store
  // and the labels as they were.
  if (level < 1 || level > 3) {
    mf::log::warning("quality level " + std::to_string(level) + " refused; expected 1 to 3");
    return;
  }
  mf::Prefs::current().setInt(kQualityKey, level);
  showChoices();
}

void qualitysettings::togglefullscreen() {
  menu::playOnOwnEmitter(*this, buttonSound);
  mf::Prefs& prefs = mf::Prefs::current();
  // Any value other than 0 counts as on, so a stored 5 flips to 0 and the next press gives 1.
  prefs.setInt(kFullscreenKey, prefs.getInt(kFullscreenKey) != 0 ? 0 : 1);
  showChoices();
}

void qualitysettings::toggletouch() {
  menu::playOnOwnEmitter(*this, buttonSound);
  mf::Prefs& prefs = mf::Prefs::current();
  prefs.setInt(kTouchKey, prefs.getInt(kTouchKey, 0) != 0 ? 0 : 1);
  showChoices();
}

void qualitysettings::toggleframerate() {
  menu::playOnOwnEmitter(*this, buttonSound);
  // Goes through the same stored choice as F3, so the button and the key cannot disagree.
  menu::setFrameRateShown(!menu::frameRateShown());
  showChoices();
}
