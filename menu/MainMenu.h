#pragma once
// MainMenu: the menu scene's main panel. Its flag `gameplayback` outlives scene loads: a mission
// sets it when the player leaves for level selection or the next mission, so the menu opens
// straight on level selection.
#include "engine/core/behaviour.h"

class MainMenu : public mf::Behaviour {
  MF_COMPONENT(MainMenu, mf::Behaviour)
public:
  static bool gameplayback;
};
