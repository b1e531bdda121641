#pragma once
// dooropener: a door that swings between two angles for the game's AI characters. It toggles once
// in its first frame (so a door placed open or shut settles on its first target), toggles again
// when a character walks in and when it walks out, and plays its close animation 3 s after.
#include "engine/core/behaviour.h"

class dooropener : public mf::Behaviour {
  MF_COMPONENT(dooropener, mf::Behaviour)
public:
  static constexpr const char* kOpensFor = "Enemy";  // the tag of the AI characters
  static constexpr float kCloseDelay = 3.0f;

  float startangle = 0.0f;  // tweened to when toggled while shut
  float endangle = 90.0f;   // tweened to when toggled while open
  float speed = 1.0f;       // seconds per swing
  bool opened = false;
  bool testing = false;
  char a = 'y';  // the axis the door swings about

  void openercloser();
  void closedoor();

  void start() override;
  void update() override;
  void onTriggerEnter(mf::Collider& other) override;
  void onTriggerExit(mf::Collider& other) override;
};
