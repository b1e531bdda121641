/*
 * Types the selected level's briefing onto a label and plays its narration alongside. start()
 * picks the list index from the saved level, and both the typewriter and the skip use it, so it
 * must run before them.
 */
#include "gameplay/missions_KT.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"
#include "gameplay/mygamemanager_KT.h"

mf::Ref<missions_KT> missions_KT::instance;

void missions_KT::start() {
  instance = mf::Ref<missions_KT>(*this);
  level = mf::Prefs::current().getInt("selectedlevel");
  // Levels count from 1 and the lists from 0: level 7 reads entry 6.
  n = level - 1;
}

void missions_KT::startTyping() {
  // Two typewriters on one label would interleave their characters.
  stopAllRoutines();
  startRoutine(missionbottomread());
}

void missions_KT::skipstartstatement() {
  stopAllRoutines();
  // The typewriter must be stopped first, or it would go on appending characters to the full text.
  missionbottom->setText(bottomstatements[n]);
}

mf::Routine missions_KT::missionbottomread() {
  missionbottom->setText("");
  co_await mf::seconds(0.5f);
  // The routine keeps its own copy, so the loop stays valid across its waits even if the list
  // changes.
  const std::string statement = bottomstatements[n];
  for (char c : statement) {
    co_await mf::seconds(0.08f);
    // The narration starts with the first character and starts over if it ends before the typing
    // does, until the mission starts.
    auto* outcome = object().getComponent<mygamemanager_KT>();
    auto* emitter = object().getComponent<mf::AudioSource>();
    if (!outcome || !emitter) throw mf::MissingReference(object().path() + " lacks the outcome manager or its emitter");
    if (outcome->soundchk && !emitter->isPlaying()) emitter->playOneShot(bottomstatementsaudio[n], 1.0f);
    missionbottom->setText(missionbottom->text + c);
  }
}

MF_DESCRIBE(missions_KT) {
  t.field("level", &missions_KT::level)
      .field("n", &missions_KT::n)
      .field("missionbottom", &missions_KT::missionbottom)
      .field("newStatement", &missions_KT::newStatement)
      .field("bottomstatements", &missions_KT::bottomstatements)
      .field("newmission", &missions_KT::newmission)
      .field("bottomstatementsaudio", &missions_KT::bottomstatementsaudio);
  t.method("skipstartstatement", &missions_KT::skipstartstatement).method("startTyping", &missions_KT::startTyping);
}
