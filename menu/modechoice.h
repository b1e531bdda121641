#pragma once
// modechoice: the day/night and season choices of level selection, stored for the mission to
// dress its city by ("daynight": 0 day, 1 night; "season": 0 summer, 1 winter).
#include "engine/core/behaviour.h"

class modechoice : public mf::Behaviour {
  MF_COMPONENT(modechoice, mf::Behaviour)
public:
  void chooseTime(int night);
  void chooseSeason(int winter);
};
