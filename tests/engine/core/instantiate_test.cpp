/*
 * Copies object trees with `scene.instantiate` and compares each copy with its template. The tests
 * cover which references are redirected into the copy, which component state is carried over,
 * where the copy is placed, and how active flags decide whether callbacks run. The probe's journal
 * shows the callbacks.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace mf::test {
namespace {

class Instantiate : public ::testing::Test, JournalTest {
protected:
  World world;
  // Initialised from `world`, so it has to be declared after it.
  Scene& scene = world.scene();
};

TEST_F(Instantiate, RemapsReferencesInsideTheSubtreeAndKeepsOutsideOnes) {
  SceneObject& outside = scene.createObject("outside");
  Probe& outsideProbe = outside.addComponent<Probe>();
  SceneObject& root = scene.createObject("template");
  SceneObject& part = scene.createObject("part", &root);
  part.setTag("Enemy");
  part.transform().setLocalPosition({1, 2, 3});
  Probe& rootProbe = root.addComponent<Probe>();
  Probe& partProbe = part.addComponent<Probe>();
  rootProbe.label = "root";
  rootProbe.count = 7;
  rootProbe.target = Ref<SceneObject>(part);  // inside
  rootProbe.peer = Ref<Probe>(partProbe);       // inside
  partProbe.target = Ref<SceneObject>(outside);  // outside
  partProbe.peer = Ref<Probe>(outsideProbe);     // outside

  SceneObject& copy = scene.instantiate(root, {10, 0, 0}, Quat::identity());
  auto* copyProbe = copy.getComponent<Probe>();
  ASSERT_NE(copyProbe, nullptr);
  SceneObject* copyPart = copy.findChild("part");
  ASSERT_NE(copyPart, nullptr);
  auto* copyPartProbe = copyPart->getComponent<Probe>();

  EXPECT_EQ(copyProbe->label, "root");
  EXPECT_EQ(copyProbe->count, 7);
  EXPECT_EQ(copyProbe->target.get(), copyPart);
  EXPECT_EQ(copyProbe->peer.get(), copyPartProbe);
  EXPECT_EQ(copyPartProbe->target.get(), &outside);
  EXPECT_EQ(copyPartProbe->peer.get(), &outsideProbe);
  EXPECT_EQ(copyPart->tag(), "Enemy");
  // The part keeps its local offset under the copied root: (10, 0, 0) + (1, 2, 3) = (11, 2, 3),
  // with no rotation to turn it.
  EXPECT_EQ(copyPart->transform().position(), (Vec3{11, 2, 3}));
  EXPECT_EQ(rootProbe.target.get(), &part) << "the original is untouched";
}

TEST_F(Instantiate, ACopyGetsTheReflectedFieldsOfEveryLevelOfItsTypeAndNoHiddenState) {
  SceneObject& root = scene.createObject("template");
  Probe& p = root.addComponent<Probe>();
  p.label = "x";
  p.count = 3;
  p.setEnabled(false);  // Component's own state
  // Unlike `label` and `count`, the hook is not a reflected field, so the copy is expected to have
  // none.
  p.onUpdateHook = [](Probe&) {};

  Probe* c = scene.instantiate(root).getComponent<Probe>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->label, "x");
  EXPECT_EQ(c->count, 3);
  EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(c->onUpdateHook) << "what no scene file can set stays with the original";
}

TEST_F(Instantiate, InactiveTemplateGivesAnInactiveCopyWithNoCallbacks) {
  SceneObject& root = scene.createObject("template");
  // Deactivated before the probe is added, so the template itself has not awoken either. Its own
  // callbacks would otherwise run on adding.
  root.setActive(false);
  root.addComponent<Probe>().label = "t";
  journal().clear();
  SceneObject& copy = scene.instantiate(root);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(journal().empty());
  // The callbacks held back by the inactive copy run at once here, without waiting for a frame.
  copy.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"t:awake", "t:onEnable"}));
}

TEST_F(Instantiate, InactiveChildStaysInactiveAndParentIsHonoured) {
  SceneObject& holder = scene.createObject("holder");
  holder.transform().setPosition({0, 5, 0});
  SceneObject& root = scene.createObject("template");
  SceneObject& hidden = scene.createObject("hidden", &root);
  hidden.setActive(false);
  SceneObject& copy = scene.instantiate(root, &holder);
  EXPECT_EQ(copy.transform().parent(), &holder.transform());
  // The template sits at the origin, so as a child of the holder its copy lands exactly on the
  // holder's position.
  EXPECT_EQ(copy.transform().position(), (Vec3{0, 5, 0}));
  EXPECT_FALSE(copy.findChild("hidden")->activeSelf());
}

}  // namespace
}  // namespace mf::test
