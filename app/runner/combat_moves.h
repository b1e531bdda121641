#pragma once
// The runner's go-to, collect and attack: the active body moved (and made to fight) only through
// the input axes and the attack key, whichever body it is.
#include <string>

namespace mf::app {

class Runner;
struct Command;

// The key that the robot's fire button and the tiger's smash button both carry.
inline constexpr const char* kAttackKey = "X";

bool goTo(Runner& runner, const Command& c, std::string& failure);
// Walks or drives onto the pickup at PATH until collecting it switches it off.
bool collect(Runner& runner, const Command& c, std::string& failure);
bool attack(Runner& runner, const Command& c, std::string& failure);

}  // namespace mf::app
