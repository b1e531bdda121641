#pragma once
// fpsDisplay1: the frame-time overlay (see frame_rate_label.h). It smooths the unscaled frame time, so
// the figure stays meaningful while the game is paused.
#include "engine/core/behaviour.h"

class fpsDisplay1 : public mf::Behaviour {
  MF_COMPONENT(fpsDisplay1, mf::Behaviour)
public:
  void update() override;
  void onGui() override;

  float smoothedFrameTime() const { return deltaTime; }

private:
  float deltaTime = 0.0f;
};
