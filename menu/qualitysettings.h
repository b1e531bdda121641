#pragma once
// qualitysettings: the settings panel's graphics controls. The quality choice is stored under
// "quality_check", which camera_quality_set reads when a camera comes on: 1 low (view distance
// 200 m), 2 medium (a quarter of the authored distance), 3 high (the authored distance). The
// fullscreen toggle is stored under "fullscreen" (0 or 1), which the window layer reads, and the
// touch-controls toggle under "touchcontrols" (0 or 1), which shows a mission's on-screen sticks
// from its start; the frame-rate overlay's toggle under "framerate" (see frame_rate_label.h).
#include "engine/core/behaviour.h"
#include "engine/ui/text.h"
#include "menu/menu_click.h"

class qualitysettings : public mf::Behaviour {
  MF_COMPONENT(qualitysettings, mf::Behaviour)
public:
  mf::Ref<mf::ui::Text> qualitytext;     // may be left empty
  mf::Ref<mf::ui::Text> fullscreentext;  // may be left empty
  mf::Ref<mf::ui::Text> touchtext;       // may be left empty
  mf::Ref<mf::ui::Text> frameratetext;   // may be left empty
  menu::SoundClip buttonSound;

  static constexpr const char* kQualityKey = "quality_check";
  static constexpr const char* kFullscreenKey = "fullscreen";
  static constexpr const char* kTouchKey = "touchcontrols";

  // Levels outside 1 to 3 are refused, so the store only ever holds a level the cameras know.
  void setquality(int level);
  void togglefullscreen();
  void toggletouch();
  void toggleframerate();

protected:
  void onEnable() override;

private:
  void showChoices();
};
