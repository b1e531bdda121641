/*
 * Computes the figures of a finished mission once, when the panel is enabled, and afterwards
 * animates only the reward. onEnable stamps openedAt_, reads coins and level from the level
 * manager and the times from the clock, and keeps the result of starsFor in stars_. Each update
 * rewrites the reward text from shownReward, which works from elapsed time, so no running counter
 * is stored.
 */
#include "gameplay/resultpanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "gameplay/TimeController_KT.h"
#include "gameplay/levelmanager_KT.h"

MF_DESCRIBE(resultpanel) {
  t.field("stars", &resultpanel::stars)
      .field("coins", &resultpanel::coins)
      .field("time", &resultpanel::time)
      .field("reward", &resultpanel::reward)
      .field("clock", &resultpanel::clock)
      .field("success", &resultpanel::success)
      .field("countSeconds", &resultpanel::countSeconds);
}

int resultpanel::starsFor(bool won, int coinsCollected, int coinGoal, float timeLeft, float timeTaken) {
  if (!won) return 0;
  // A win in 40 s of a 100 s limit leaves 60 s and earns the time star; exactly 50 s earns it too.
  return 1 + (coinsCollected >= coinGoal ? 1 : 0) + (timeLeft >= timeTaken ? 1 : 0);
}

int resultpanel::shownReward() const {
  if (!success) return 0;
  // With countSeconds at 1.2, t is 0.5 after 0.6 s and 500 shows; a zero or negative duration
  // shows the full amount at once instead of dividing by it.
  const double t = countSeconds > 0 ? (world().time().unscaledTime - openedAt_) / countSeconds : 1.0;
  return static_cast<int>(std::lround(kReward * std::clamp(t, 0.0, 1.0)));
}

void resultpanel::onEnable() {
  openedAt_ = world().time().unscaledTime;
  const levelmanager_KT* manager = levelmanager_KT::instance.get();
  const int collected = manager ? manager->coinsearned : 0;
  int goal = 0;
  // Levels count from 1; one outside the table leaves the goal at 0, which 0 coins already meet.
  if (manager && manager->selectedlevel >= 1 && manager->selectedlevel <= static_cast<int>(manager->targetcoins.size()))
    goal = manager->targetcoins[static_cast<std::size_t>(manager->selectedlevel - 1)];
  coins->setText(std::to_string(collected));
  time->setText(TimeController_KT::clockText(clock->timetaken));
  stars_ = starsFor(success, collected, goal, clock->timeToCompleteLevel, clock->timetaken);
  // The clear time, in the log, is what the time limits are set from (tools/content/time_limits.py).
  if (success && manager) {
    char line[96];
    std::snprintf(line, sizeof line, "mission %d won in %.2f s of %.0f s", manager->selectedlevel, clock->timetaken,
                  clock->timetaken + clock->timeToCompleteLevel);
    mf::log::line(line);
  }
  for (std::size_t i = 0; i < stars.size(); ++i) stars[i]->setText(static_cast<int>(i) < stars_ ? "star" : "star-outline");
  if (reward) reward->setText("+0");
}

void resultpanel::update() {
  if (reward) reward->setText("+" + std::to_string(shownReward()));
}
