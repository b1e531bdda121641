#pragma once
// While a scripted objective plays out, the player must not walk or drive away from it: every
// on-screen control set goes off and every body is pinned where it stands.
namespace objectives {

// Switches off each control set, then makes its body's rigid body kinematic, body by body. A body
// without a rigid body ends the loop there, like any missing reference.
void freezePlayer();

}  // namespace objectives
