#include "gameplay/StoryScreen.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"

void StoryScreen::end() {
  if (ended_) return;
  ended_ = true;
  mf::invokeAll(onEnd);
}

void StoryScreen::update() {
  mf::AudioSource& voice = *narration;
  if (!voice.isActiveAndEnabled()) return;
  if (voice.isPlaying()) {
    heard_ = true;
  } else if (heard_) {
    end();
  }
}

MF_DESCRIBE(StoryScreen) {
  t.field("narration", &StoryScreen::narration).field("onEnd", &StoryScreen::onEnd);
  t.method("end", &StoryScreen::end);
}
