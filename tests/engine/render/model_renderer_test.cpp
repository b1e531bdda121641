#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_renderer.h"

namespace mf::render {
namespace {

TEST(ModelRenderer, BuildsTheNamedPartsOnceAndCopiesKeepTheirs) {
  World world;
  Scene& s = world.scene();
  SceneObject& crate = s.createObject("Crate");
  crate.setActive(false);
  auto& mr = crate.addComponent<ModelRenderer>();
  mr.model = Asset<ModelAsset>("models/crate.yaml");
  EXPECT_EQ(mr.partsRoot(), nullptr) << "nothing is built before the object is active";
  crate.setActive(true);
  ASSERT_NE(mr.partsRoot(), nullptr);
  SceneObject* lid = crate.findChild("crate/body/lid");
  ASSERT_NE(lid, nullptr) << "parts nest as the model says";
  EXPECT_NE(lid->getComponent<MeshRenderer>(), nullptr);

  SceneObject& copy = s.instantiate(crate);
  EXPECT_EQ(copy.transform().childCount(), 1) << "a copy keeps the copied parts and builds no second set";
}

TEST(ModelRenderer, AMissingModelIsLoggedAndBuildsNothing) {
  World world;
  log::Capture capture;
  SceneObject& o = world.scene().createObject("Thing");
  o.setActive(false);
  o.addComponent<ModelRenderer>().model = Asset<ModelAsset>("models/no_such_model.yaml");
  o.setActive(true);
  EXPECT_EQ(o.transform().childCount(), 0);
  EXPECT_TRUE(capture.contains("/Thing: model models/no_such_model.yaml"));
}

}  // namespace
}  // namespace mf::render
