#pragma once
// worldmode: dresses the city for the time of day and the season chosen in level selection
// (stored as "daynight", 0 day or 1 night, and "season", 0 summer or 1 winter).
// Night: a dark sky and dim light, the windows named in `windows` lit (most of them, not all) and
// the parts named in `lamps` glowing (street lamps, headlights). Winter: a cold, hazy light,
// the parts named in `snow` white (the ground, lawns, roofs) and those in `bare` hidden (the
// trees' leaves). A name matches an object of that name or whose name ends with it.
// The dressing is applied once the first frame's objects are built, and again when the mission
// starts, for the level's own objects, which come on then.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/list.h"

class worldmode : public mf::Behaviour {
  MF_COMPONENT(worldmode, mf::Behaviour)
public:
  bool night = false;
  bool winter = false;
  mf::List<std::string> windows;
  mf::List<std::string> lamps;
  mf::List<std::string> snow;
  mf::List<std::string> bare;

  // Dresses every object of the scene, shown or not, for the present mode.
  void apply();
  void lateUpdate() override;

protected:
  void awake() override;

private:
  void applyLighting();
  bool applied_ = false;
  bool started_ = false;
};
