/*
 * Checks how a template file becomes an object in the running scene. Each test adds YAML text
 * under a path, then asks the cache for the parsed root object or for a copy placed in the world's
 * scene. Text has to be added before the first call that names its path. Problems come back
 * through the error list given to get, while instantiate takes no such list and is checked through
 * the log.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/template_cache.h"
#include "loader_fixture.h"

namespace mf::test {
namespace {

class Templates : public LoaderTest {
protected:
  scene::TemplateCache cache{world, loader};
};

TEST_F(Templates, AreReadOnFirstUseThenServedFromTheCacheAndCopiedIntoTheRunningScene) {
  files.add("templates/crate.yaml", R"(objects:
  - name: Crate
    components:
      - Sample: {count: 2, peer: ./Lid#Sample, model: models/crate.yaml}
    children:
      - name: Lid
        components: [Sample]
)");
  SceneObject* first = cache.get(Asset<TemplateAsset>("templates/crate.yaml"), errors);
  ASSERT_TRUE(first) << scene::formatErrors(errors);
  files.add("templates/crate.yaml", "objects: []\n");  // not read again
  EXPECT_EQ(cache.get("templates/crate.yaml", errors), first);
  EXPECT_FALSE(first->scene().isLive()) << "templates never run callbacks of their own";

  SceneObject* copy = cache.instantiate(Asset<TemplateAsset>("templates/crate.yaml"), world.scene());
  ASSERT_TRUE(copy);
  EXPECT_EQ(&copy->scene(), &world.scene());
  Sample& s = *copy->getComponent<Sample>();
  EXPECT_EQ(s.count, 2);
  // The reference written as ./Lid#Sample must lead to the copy's own Lid, not back to the
  // template's.
  EXPECT_EQ(s.peer.get(), copy->findChild("Lid")->getComponent<Sample>());
  EXPECT_TRUE(s.isActiveAndEnabled());
}

TEST_F(Templates, WithProblemsOrSeveralRootsGiveErrorsEveryTimeAndNoObject) {
  files.add("templates/pair.yaml", "objects:\n  - name: A\n  - name: B\n");
  files.add("templates/bad.yaml", "objects:\n  - name: A\n    components: [Nope]\n");
  EXPECT_FALSE(cache.get("templates/pair.yaml", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].format(), "templates/pair.yaml: objects: expected one root object in a template file, found 2");
  for (int attempt = 0; attempt < 2; ++attempt) {
    errors.clear();
    EXPECT_FALSE(cache.get("templates/bad.yaml", errors));
    ASSERT_EQ(errors.size(), 1u);
    // The unknown component stands on the third line of the text: objects, then the name, then
    // components.
    EXPECT_EQ(errors[0].line, 3);
  }
  log::Capture logged;
  EXPECT_FALSE(cache.instantiate(Asset<TemplateAsset>("templates/bad.yaml"), world.scene()));
  EXPECT_TRUE(logged.contains("templates/bad.yaml:3: /A: components: expected a registered component type"));
}

}  // namespace
}  // namespace mf::test
