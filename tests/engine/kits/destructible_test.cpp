/*
 * Takes a building from intact through cut and broken to faded, with running physics and a model
 * from the data folder. The fixture assembles the building while it is inactive and then switches
 * it on. Tests call initialise(), which cuts the hidden pieces, before they break the building by
 * damage or directly; from then on the pieces move as bodies of their own. Time passes in frames
 * of one fixed step each.
 */
#include "engine/kits/destructible/destructible.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/data_path.h"
#include "engine/render/model_renderer.h"

namespace mf {
namespace {

// A block of flats from the game's own model, standing on open ground with its static collider.
class DestructibleTest : public ::testing::Test {
protected:
  DestructibleTest() {
    // The model's path below is relative to the data folder, so the folder has to be set first.
    platform::setDataDir(MF_DATA_DIR);
    world->addSystem(std::make_unique<PhysicsSystem>());
    SceneObject& ground = scene().createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({400, 1, 400});
    building.setActive(false);  // the model is built on activation, from the fields set below
    building.transform().setPosition({10, 0, 0});
    building.addComponent<render::ModelRenderer>().model = Asset<ModelAsset>("models/building.yaml");
    box = &building.addComponent<BoxCollider>();
    box->setSize({8, 12, 8});
    box->setCenter({0, 6, 0});
    d = &building.addComponent<Destructible>();
    // Far longer than the other tests run, so pieces fade only in the test that sets a shorter
    // time.
    d->fadeAfter = 60;
    building.setActive(true);
    world->frame(kFixedStep);
  }
  Scene& scene() { return world->scene(); }
  // Rounds to the nearest number of steps, so a quotient just under a whole number does not lose
  // one.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kFixedStep + 0.5f); ++i) world->frame(kFixedStep);
  }
  // Null until initialise() has cut the pieces.
  SceneObject* pieces() { return building.findChild("Pieces"); }
  // The piece must carry a Rigidbody, as the result of the lookup is dereferenced at once.
  static Rigidbody& body(const Ref<SceneObject>& piece) { return *piece->getComponent<Rigidbody>(); }

  // These initialisers run in order, before the constructor's body: building is created through
  // scene(), which needs world to exist.
  std::unique_ptr<World> world = std::make_unique<World>();
  SceneObject& building = scene().createObject("Building");
  BoxCollider* box = nullptr;
  Destructible* d = nullptr;
};

TEST_F(DestructibleTest, StaysIntactWhateverHitsItUntilInitialised) {
  // The collider is 8 deep and centred on z = 0, so a hit at z = 5 lies 1 m in front of its front
  // face.
  d->takeDamage(1'000'000, {10, 1, 5});
  d->breakApart({10, 1, 5});
  EXPECT_FALSE(d->broken());
  EXPECT_EQ(pieces(), nullptr) << "no pieces are cut before initialisation";
  EXPECT_TRUE(box->enabled());
}

TEST_F(DestructibleTest, InitialisingCutsHiddenPiecesOnceWithinTheBudget) {
  d->maxPieces = 120;
  d->initialise();
  ASSERT_NE(pieces(), nullptr);
  const auto n = d->pieces().size();
  EXPECT_GT(n, 20u);
  EXPECT_LE(n, 120u);
  EXPECT_FALSE(pieces()->activeSelf()) << "hidden until the building breaks";
  d->initialise();
  EXPECT_EQ(d->pieces().size(), n) << "initialising again cuts nothing more";
  EXPECT_EQ(building.transform().childCount(), 2) << "the model and one set of pieces";
}

TEST_F(DestructibleTest, BreaksPastItsHealthIntoPiecesThrownFromTheBlast) {
  d->health = 300;
  d->initialise();
  // Were negative damage to heal, the health would be 800 here and the 299 and 1 below could not
  // break the building.
  d->takeDamage(-500, {});
  d->takeDamage(299, {10, 1, 5});
  EXPECT_FALSE(d->broken()) << "negative damage never heals, and 299 of 300 leaves it standing";
  d->takeDamage(1, {10, 1, 5});
  ASSERT_TRUE(d->broken());
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(building.getComponent<render::ModelRenderer>()->partsRoot()->activeSelf());
  EXPECT_TRUE(pieces()->activeInHierarchy());
  seconds(0.5f);
  int awayFromBlast = 0;
  for (const Ref<SceneObject>& p : d->pieces())
    if (body(p).velocity.z < -0.5f || p->transform().position().z < 3.5f) ++awayFromBlast;
  EXPECT_GT(awayFromBlast, static_cast<int>(d->pieces().size()) / 2) << "the blast at the front pushes them back";
}

TEST_F(DestructibleTest, PiecesSettleAsleepAndFadeOutOfThePhysicsWorld) {
  // The fade starts after the check at 11 s, so that check still finds the pieces in the physics
  // world.
  d->fadeAfter = 12;
  d->initialise();
  d->breakApart({10, 1, 5});
  seconds(11);
  int asleep = 0;
  for (const Ref<SceneObject>& p : d->pieces()) asleep += body(p).isSleeping() ? 1 : 0;
  // Multiplying before dividing keeps the share exact in whole numbers: of 25 pieces at least 22
  // must sleep.
  EXPECT_GE(asleep, static_cast<int>(d->pieces().size()) * 9 / 10) << "settled pieces sleep";
  // 11 + 1.1 s passes the 12 s mark by 0.1 s, and fadeTime then lets the fade finish.
  seconds(1.1f + d->fadeTime);
  EXPECT_FALSE(pieces()->activeSelf()) << "gone after the fade";
  for (const Ref<SceneObject>& p : d->pieces()) EXPECT_FALSE(body(p).enabled());
}

}  // namespace
}  // namespace mf
