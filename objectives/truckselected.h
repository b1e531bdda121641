#pragma once
// truckselected: the vehicles a delivery zone chooses from, one per shop item; the item selected in
// the shop (its index is stored under "Gun") picks the vehicle. It does nothing by itself.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"

class truckselected : public mf::Behaviour {
  MF_COMPONENT(truckselected, mf::Behaviour)
public:
  mf::List<mf::Ref<mf::SceneObject>> trucks;

  // The vehicle of the item selected in the shop; an index past the list ends the step.
  mf::SceneObject& selected() const;
};
