#pragma once
// missions_KT: the briefing of each level, typed onto the mission panel a character at a time
// while its narration plays, and the follow-up statement that the mission update panel shows.
// One typewriter types at a time: starting it again stops the one that runs. Skip stops it and
// shows the whole briefing at once.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class missions_KT : public mf::Behaviour {
  MF_COMPONENT(missions_KT, mf::Behaviour)
public:
  int level = 0;
  int n = 0;
  static mf::Ref<missions_KT> instance;
  mf::Ref<mf::ui::Text> missionbottom;
  mf::Ref<mf::ui::Text> newStatement;
  mf::List<std::string> bottomstatements;
  mf::List<std::string> newmission;
  mf::List<std::string> bottomstatementsaudio;  // clip assets

  // The briefing typewriter; startTyping() starts it, stopping one that already types.
  mf::Routine missionbottomread();
  void startTyping();
  // Skip: the whole briefing at once.
  void skipstartstatement();

protected:
  void start() override;
};
