#pragma once
// camera_quality_set: shortens a camera's view distance by the stored graphics quality. With no
// choice stored yet it waits 13 s before using the low setting, so the opening moments keep the
// authored distance.
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"

class camera_quality_set : public mf::Behaviour {
  MF_COMPONENT(camera_quality_set, mf::Behaviour)
public:
  mf::Ref<mf::Camera> cam;

  // The far clipping distance that a stored quality gives a camera now at `current`.
  static float farClipFor(int quality, float current);

protected:
  void onEnable() override;

private:
  void qualityset();
};
