/*
 * Defines which preference keys the game saves and what type each holds. A static initialiser
 * hands savedKeyRule to the preference store as the lookup for a key; it finds fixed names in a
 * table and recognises shop prices through isPriceKey. chosenShopItem is the reading side for
 * "Gun", adding the range check that the integer rule does not make.
 */
#include "gameplay/saved_keys.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace gameplay {
namespace {

using Rule = mf::Prefs::KeyRule;
using Type = mf::Prefs::Type;

constexpr std::string_view kIntegerKeys[] = {"selectedlevel", "unlockedlevels", "Cash",          "Gun",
                                             "firsttime",     "quality_check",  "GDPRConsentAd", "fullscreen",
                                             "framerate"};

// Every program that links the game knows its keys from the start.
const bool kDeclared = (mf::Prefs::declareKeys(&savedKeyRule), true);

}  // namespace

bool isPriceKey(std::string_view key) {
  constexpr std::string_view kPrefix = "costgun";
  if (!key.starts_with(kPrefix)) return false;
  std::string_view digits = key.substr(kPrefix.size());
  // Nine digits at most keep the index within a 32-bit int; "costgun0" and "costgun12" pass,
  // "costgun" and "costgun07" do not.
  if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return false;
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int chosenShopItem(int itemCount) {
  const int stored = mf::Prefs::current().getInt("Gun");
  if (stored >= 0 && stored < itemCount) return stored;
  mf::log::warning("\"Gun\" is " + std::to_string(stored) + ", which is not one of the shop's " + std::to_string(itemCount) +
                   " items; using item 0");
  return 0;
}

const Rule* savedKeyRule(std::string_view key) {
  // Static, so the returned pointers stay valid after the call; built on first use, so a call
  // during static initialisation finds them ready.
  static const Rule kInteger{Type::Int};
  static const Rule kVolume{Type::Float, 0.0f, 1.0f};
  (void)kDeclared;
  if (key == "music" || key == "sound") return &kVolume;
  if (std::find(std::begin(kIntegerKeys), std::end(kIntegerKeys), key) != std::end(kIntegerKeys)) return &kInteger;
  if (isPriceKey(key)) return &kInteger;
  return nullptr;
}

}  // namespace gameplay
