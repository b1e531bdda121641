#pragma once
// The keys the game keeps between runs and the type each of them always has: integers for the
// missions, cash, the shop and the settings flags, floats in 0 to 1 for the two volumes. They are
// declared to the preference store before it opens, so a value of the wrong type in the file is
// mended on load and `mechform prefs set` refuses a type that contradicts the game.
#include <string_view>

#include "engine/prefs/prefs.h"

namespace gameplay {

// The rule of one of the game's keys, or null for a key the game does not use.
const mf::Prefs::KeyRule* savedKeyRule(std::string_view key);

// True for "costgun" followed by an item index in decimal digits without leading zeros.
bool isPriceKey(std::string_view key);

// The shop item stored under "Gun" as the gameplay uses it, one of `itemCount` (the gameplay's
// tables hold one entry per shop item). A value outside them, which only a hand-edited store
// holds, is logged and read as item 0, the free one.
int chosenShopItem(int itemCount);

}  // namespace gameplay
