#pragma once
// blast: an explosive charge under a target. Reaching its volume plants the charge, freezes the
// player and brings out the blast button; the button sets the charge off, knocking this level's
// target (the jet, the horse or the robots) into the air with its explosion, and the mission
// heads for its end. On levels without a target the button only logs.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class blast : public mf::Behaviour {
  MF_COMPONENT(blast, mf::Behaviour)
public:
  static constexpr float kLaunchForce = 1000.0f;

  mf::Ref<mf::SceneObject> explosive1;  // shown for the robots
  mf::Ref<mf::SceneObject> explosive2;  // shown for the jet
  mf::Ref<mf::SceneObject> explosive3;  // shown for the horse
  mf::Ref<mf::SceneObject> btn_1;       // the on-screen blast button
  mf::Ref<mf::SceneObject> robots;      // levels 9 and 22
  mf::Ref<mf::SceneObject> jet;         // levels 2 and 26
  mf::Ref<mf::SceneObject> horse;       // levels 6 and 28

  void btnFunction();
  void levelCom();
  // Removes the charge and asks for the end point; it runs again as the charge is destroyed.
  void blastend();

  void onTriggerEnter(mf::Collider& other) override;

protected:
  void onDestroy() override;

private:
  // Shows the charge's explosion, knocks the target away and ends the mission endAfter s later.
  void detonate(mf::SceneObject& explosive, mf::SceneObject& target, float endAfter);
  void launch(mf::SceneObject& target);

  // Set off: the charge is spent, so its volume and its button no longer do anything while it
  // waits for its end step (the launched target or a body passing through must not plant it again).
  bool spent_ = false;
};
