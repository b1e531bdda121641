/*
 * Lights as many stars as the player picked, then either closes the widget or offers the confirm
 * button; enabling it again clears both.
 */
#include "menu/feedback.h"

#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(feedback) {
  t.field("stars", &feedback::stars).field("ok", &feedback::ok);
  t.method("starfeedback", &feedback::starfeedback);
}

void feedback::onEnable() {
  for (std::size_t s = 0; s < stars.size(); ++s) stars[s]->setEnabled(false);
  ok->setActive(false);
}

void feedback::starfeedback(int starindex) {
  // All stars go dark first, so changing from 3 to 1 leaves only the first lit.
  for (std::size_t s = 0; s < stars.size(); ++s) stars[s]->setEnabled(false);
  for (int s = 0; s < starindex && s < stars.length(); ++s) stars[s]->setEnabled(true);
  if (starindex >= 4) {
    object().setActive(false);
    return;
  }
  ok->setActive(true);
}
