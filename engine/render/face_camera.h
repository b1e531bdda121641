#pragma once
// FaceCamera: keeps its object turned the way the main view looks, so that a flat sign over a
// body (an enemy's health bar) shows its face from every side instead of its edge. The object's
// world rotation is the camera's, set as each frame is built, after everything has moved; its
// local scale still applies along its own axes (a bar still shrinks sideways on screen).
#include "engine/core/component.h"

namespace mf {
class Scene;
}

namespace mf::render {

class FaceCamera : public Component {
  MF_COMPONENT(FaceCamera, Component)

protected:
  void onEnable() override;
  void onDisable() override;
};

// Turns every enabled FaceCamera to the camera the sound listener follows (the main view); with
// no such camera they stay as they are.
void faceCamera(Scene& scene);

}  // namespace mf::render
