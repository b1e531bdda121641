#pragma once
// StoryScreen: the story shown before each mission. A tap ends it, and so does the end of its
// narration; either way its end bindings run once (the level manager's delaystartup and the
// mission panel). A level may tell a story of its own (`stories`, filled from the level files):
// it replaces the text of `tale` and is what the narration speaks.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/reflect/binding.h"

namespace mf {
class AudioSource;
namespace ui {
class Text;
}
}  // namespace mf

class StoryScreen : public mf::Behaviour {
  MF_COMPONENT(StoryScreen, mf::Behaviour)
public:
  mf::Ref<mf::AudioSource> narration;
  mf::List<mf::Binding> onEnd;
  mf::Ref<mf::ui::Text> tale;
  mf::List<std::string> stories;  // per level, index level number - 1; empty keeps the scene's story

  void end();
  void update() override;

protected:
  void awake() override;

private:
  bool heard_ = false;  // the narration has been playing
  bool ended_ = false;
};
