#pragma once
// LegacyAnimation: plays one clip on its object's parts, with no controller. Props such as fans and
// wing flaps use it; switching `enabled` off freezes the clip where it is.
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"

namespace mf {

class LegacyAnimation : public Component {
  MF_COMPONENT(LegacyAnimation, Component)
public:
  std::string clip;             // asset path under data/
  bool playAutomatically = true;
  float speed = 1.0f;

  void play();
  void stop();
  bool isPlaying();
  void advance(float dt);

protected:
  void onEnable() override;
  void onDisable() override;

private:
  ClipPlayer player_;
  bool started_ = false;
};

}  // namespace mf
