#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enabled_list.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace mf::test {
namespace {

class Lamp : public Component {
  MF_COMPONENT(Lamp, Component)
public:
  int id = 0;

protected:
  void onEnable() override { EnabledList<Lamp>::add(*this); }
  void onDisable() override { EnabledList<Lamp>::remove(*this); }
};
MF_DESCRIBE(Lamp) { t.field("id", &Lamp::id); }

std::vector<int> idsOf(Scene& scene) {
  std::vector<int> ids;
  for (const Ref<Lamp>& r : EnabledList<Lamp>::of(scene))
    if (Lamp* l = r.get()) ids.push_back(l->id);
  return ids;
}

// Random enables, disables, deactivations and destroys against a plain ordered model: the list
// keeps enabling order, a rejoin goes to the end, `last` is the latest still enabled, and the
// slots left empty are swept, so the list never grows past a small multiple of what is enabled.
TEST(EnabledList, KeepsEnablingOrderThroughRandomChurnAndStaysSmall) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    World world;
    Scene& scene = world.scene();
    Random rng(seed);
    std::vector<Lamp*> lamps;
    std::vector<int> model;  // enabled ids in enabling order
    for (int i = 0; i < 300; ++i) {
      Lamp& l = scene.createObject("lamp").addComponent<Lamp>();
      l.id = i;
      lamps.push_back(&l);
      model.push_back(i);
    }
    for (int step = 0; step < 4000; ++step) {
      const int i = rng.range(0, static_cast<int>(lamps.size()));
      Lamp* l = lamps[i];
      if (!l) continue;
      const bool on = std::find(model.begin(), model.end(), i) != model.end();
      switch (rng.range(0, 10)) {
        case 0:  // destroyed: leaves at the end of the frame
          scene.destroy(l->object());
          lamps[i] = nullptr;
          std::erase(model, i);
          world.frame(0.02f);
          break;
        case 1:
        case 2:
          l->object().setActive(!l->object().activeSelf());
          if (!l->enabled()) break;
          if (on) std::erase(model, i);
          if (l->object().activeSelf()) model.push_back(i);
          break;
        default:
          if (!l->object().activeSelf()) break;
          l->setEnabled(!l->enabled());
          if (on) std::erase(model, i);
          if (l->enabled()) model.push_back(i);
          break;
      }
      ASSERT_EQ(idsOf(scene), model) << "seed " << seed << " step " << step;
      Lamp* last = EnabledList<Lamp>::last(scene);
      ASSERT_EQ(last ? last->id : -1, model.empty() ? -1 : model.back()) << "seed " << seed << " step " << step;
      ASSERT_LE(EnabledList<Lamp>::of(scene).size(), 2 * model.size() + 16) << "seed " << seed << " step " << step;
    }
  }
}

}  // namespace
}  // namespace mf::test
