/*
 * Runs one callback for a component and reports a MissingReference; other exceptions pass through.
 */
#pragma once
#include "engine/core/missing_reference.h"
#include "engine/core/scene.h"

namespace mf {

template <typename Fn>
void Scene::dispatch(Component& c, std::string_view step, Fn&& fn) {
  try {
    fn();
  } catch (const MissingReference& e) {
    reportMissing(c, step, e);
  }
}

}  // namespace mf
