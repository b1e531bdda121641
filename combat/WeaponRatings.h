#pragma once
// WeaponRatings: makes the shop's three bars true in play. The item selected in the shop ("Gun")
// scales every launcher and ram below this object when the mission starts:
//   damage x Damage / 50, range x Range / 60, spread x (100 - Stability) / 40.
// The lists hold the same ratings per item as the shop's.
#include <cstdint>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"

class WeaponRatings : public mf::Behaviour {
  MF_COMPONENT(WeaponRatings, mf::Behaviour)
public:
  mf::List<int> Damage{40, 60, 85};
  mf::List<int> Range{50, 65, 80};
  mf::List<int> Stability{70, 80, 90};

  static float damageScale(int rating) { return static_cast<float>(rating) / 50.0f; }
  static float rangeScale(int rating) { return static_cast<float>(rating) / 60.0f; }
  static float spreadScale(int rating) { return static_cast<float>(100 - rating) / 40.0f; }

  // Applies the ratings of item `item` (out of range: item 0).
  void apply(int item);

protected:
  void start() override;

private:
  std::unordered_map<std::uint32_t, float> authoredSpread_;  // by launcher handle
};
