#pragma once
// StoryScreen: the story shown before each mission. A tap ends it, and so does the end of its
// narration; either way its end bindings run once (the level manager's delaystartup and the
// mission panel).
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/reflect/binding.h"

namespace mf {
class AudioSource;
}

class StoryScreen : public mf::Behaviour {
  MF_COMPONENT(StoryScreen, mf::Behaviour)
public:
  mf::Ref<mf::AudioSource> narration;
  mf::List<mf::Binding> onEnd;

  void end();
  void update() override;

private:
  bool heard_ = false;  // the narration has been playing
  bool ended_ = false;
};
