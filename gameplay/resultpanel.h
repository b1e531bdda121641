#pragma once
// resultpanel: the figures of an outcome panel, filled in as it opens: the stars won, the coins
// collected, the time taken and the cash reward, which counts up from 0 over a moment. The game
// pauses under the panel, so the count runs on unscaled time.
//
// Stars: one for the win, one for collecting the level's coin goal, one for finishing with at
// least half of the time limit left. A lost mission shows none.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class TimeController_KT;

class resultpanel : public mf::Behaviour {
  MF_COMPONENT(resultpanel, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::ui::Text>> stars;  // icon labels, left to right; may be empty
  mf::Ref<mf::ui::Text> coins;
  mf::Ref<mf::ui::Text> time;
  mf::Ref<mf::ui::Text> reward;            // may be left empty
  mf::Ref<TimeController_KT> clock;
  bool success = true;
  float countSeconds = 1.2f;

  static constexpr int kReward = 1000;  // what mygamemanager_KT.Success pays

  static int starsFor(bool won, int coinsCollected, int coinGoal, float timeLeft, float timeTaken);
  int starsWon() const { return stars_; }
  // The reward as shown now, part-way through its count.
  int shownReward() const;

  void update() override;

protected:
  void onEnable() override;

private:
  double openedAt_ = 0;
  int stars_ = 0;
};
