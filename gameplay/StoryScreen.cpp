/*
 * Swaps in a level's own story on awake, then polls the narration each frame and runs the end
 * bindings once it falls silent.
 */
#include "gameplay/StoryScreen.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "gameplay/level_tables.h"

void StoryScreen::awake() {
  const int n = gameplay::selectedLevel() - 1;
  // Levels count from 1, so level 3 reads stories[2]; a short list or an empty entry keeps the
  // scene's story.
  if (n >= stories.length() || stories[n].empty()) return;
  tale->setText(stories[n]);
  narration->clip = std::string(mf::audio::kSpeakPrefix) + stories[n];
}

void StoryScreen::end() {
  if (ended_) return;
  // Set before the bindings run, so one that calls end() again does nothing.
  ended_ = true;
  mf::invokeAll(onEnd);
}

void StoryScreen::update() {
  mf::AudioSource& voice = *narration;
  if (!voice.isActiveAndEnabled()) return;
  if (voice.isPlaying()) {
    // Silence before the narration has started must not count as its end.
    heard_ = true;
  } else if (heard_) {
    end();
  }
}

MF_DESCRIBE(StoryScreen) {
  t.field("narration", &StoryScreen::narration)
      .field("onEnd", &StoryScreen::onEnd)
      .field("tale", &StoryScreen::tale)
      .field("stories", &StoryScreen::stories);
  t.method("end", &StoryScreen::end);
}
