#pragma once
// draweropener: a drawer or hatch that slides between two positions along one local axis. It
// toggles once in its first frame; anything may call drawer() to toggle it again. Closing always
// takes half a second.
#include "engine/core/behaviour.h"

class draweropener : public mf::Behaviour {
  MF_COMPONENT(draweropener, mf::Behaviour)
public:
  static constexpr float kCloseTime = 0.5f;

  float startlength = 0.0f;  // moved to when toggled while shut
  float endlength = 0.0f;    // moved to when toggled while open
  float speed = 1.0f;        // seconds to open
  bool opened = false;
  bool testing = false;
  char a = 'z';

  void drawer();

  void start() override;
  void update() override;
};
