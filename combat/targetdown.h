#pragma once
// What every counted target does when it is destroyed, whatever destroyed it: the remaining-target
// counter and its label go down by one, the enemy chain brings out the next enemy, and the target's
// coins are paid (the last target's coins bring the follow-up objective).
void targetDown(int rewardcoins);
