/*
 * Runs a controller's states on two players: a state with blend points goes to BlendPlayer, one
 * with a single clip to ClipPlayer. Methods that need a state call ensureController first, which
 * loads the controller on first use and again when its path changes. State changes then go through
 * enter, whether they come from play, from the ground flag in setMotion or from a clip's end in
 * advance.
 */
#include "engine/anim/animator.h"

#include "engine/core/enabled_list.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"

namespace mf {

MF_DESCRIBE(Animator) {
  t.field("controller", &Animator::controller);
  t.field("avatar", &Animator::avatar);
  t.field("speed", &Animator::speed);
  t.method("play", &Animator::play);
  t.method("currentStateName", &Animator::currentStateName);
  t.method("setMotion", &Animator::setMotion);
}

void Animator::onEnable() { EnabledList<Animator>::add(*this); }
void Animator::onDisable() { EnabledList<Animator>::remove(*this); }

bool Animator::ensureController() {
  // A failed load is remembered too, so a bad path is tried once and not again until it changes.
  if (tried_ && controller == loadedPath_) return loaded_ != nullptr;
  tried_ = true;
  loadedPath_ = controller;
  loaded_ = controller.empty() ? nullptr : anim::loadController(controller);
  state_ = -1;
  player_.clear();
  blend_.clear();
  if (loaded_) enter(loaded_->defaultState);
  return loaded_ != nullptr;
}

void Animator::enter(int state) {
  state_ = state;
  const AnimatorState& st = loaded_->states[static_cast<std::size_t>(state)];
  if (st.blend.empty()) {
    // blend_ is not cleared here, so a return from a jump to the blend carries on at its old phase
    // and rest poses.
    player_.start(st.clip, object());
  } else {
    player_.clear();
    blend_.start(st.blend, object());
  }
}

void Animator::setMotion(float speed, bool grounded) {
  // Stored before the checks, since a blend state needs the speed even with no airborne state.
  motionSpeed_ = speed;
  if (!ensureController() || loaded_->airborneState < 0) return;
  // Only the body's own two states change with the ground: an attack plays out first.
  if (!grounded && state_ == loaded_->defaultState) enter(loaded_->airborneState);
  else if (grounded && state_ == loaded_->airborneState) enter(loaded_->defaultState);
}

void Animator::play(const std::string& state) {
  if (!ensureController()) {
    log::warning("animator on " + object().path() + ": no controller to play \"" + state + "\" in");
    return;
  }
  const int s = loaded_->find(state);
  if (s < 0) {
    log::warning("animator on " + object().path() + ": no state \"" + state + "\" in " + loaded_->name);
    return;
  }
  if (s != state_) enter(s);
}

std::string Animator::currentStateName() {
  if (!ensureController() || state_ < 0) return "";
  return loaded_->states[static_cast<std::size_t>(state_)].name;
}

void Animator::advance(float dt) {
  if (!ensureController() || state_ < 0) return;
  const AnimatorState& st = loaded_->states[static_cast<std::size_t>(state_)];
  // An event raised inside player_.advance may call play and change the state; `next` is then not
  // followed.
  const int before = state_;
  if (!st.blend.empty()) {
    blend_.advance(dt * speed * st.speed, motionSpeed_);
    return;
  }
  if (player_.advance(dt * speed * st.speed, object()) && state_ == before && !st.next.empty())
    enter(loaded_->find(st.next));
}

}  // namespace mf
