#pragma once
// What every counted target does when it is destroyed, whatever destroyed it: the remaining-target
// counter and its label go down by one and the target's coins are paid (the last target's coins
// bring the follow-up objective). Waking the next enemy is the enemy chain's business, not this:
// a building standing beside the chain must not bring a second enemy out early.
void targetDown(int rewardcoins);
