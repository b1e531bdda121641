#pragma once
// outcometext: the line of an outcome panel that says what happened, written when the panel
// opens. On the success panel: what was won (the reward, the coins collected, the cash now, the
// mission unlocked). On the failure panel: why the mission was lost (the time ran out, the body
// was destroyed, or another cause).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class outcometext : public mf::Behaviour {
  MF_COMPONENT(outcometext, mf::Behaviour)
public:
  mf::Ref<mf::ui::Text> label;
  bool success = true;

  static constexpr int kReward = 1000;  // what mygamemanager_KT.Success pays

  // The text for the present state of the mission.
  std::string text() const;

protected:
  void onEnable() override;
};
