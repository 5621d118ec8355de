#include <gtest/gtest.h>

#include "engine/platform/dev_assert.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct Probe : Component {
  int value = 7;
};

// Each case is a programming mistake: with asserts compiled in it stops the program with its message; without
// them it must at least not touch memory it does not own.
TEST(DevAssertDeathTest, EmptyRefDereferenced) {
  if constexpr (!kDevAsserts) GTEST_SKIP() << "asserts are compiled out of this build";
  World world;
  SceneObject& object = world.CreateObject("probe");
  Ref<Probe> probe = &object.AddComponent<Probe>();
  EXPECT_EQ((*probe).value, 7);
  world.DestroyImmediate(object);
  EXPECT_DEATH_IF_SUPPORTED((void)(*probe).value, "Ref: \\* on an empty ref");
  EXPECT_DEATH_IF_SUPPORTED((void)probe->value, "Ref: -> on an empty ref");
}

TEST(DevAssertDeathTest, DestroyedObjectReparented) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& doomed = world.CreateObject("doomed");
  world.DestroyImmediate(doomed);  // its memory stays until the end of the frame; it is in no list now
  if constexpr (kDevAsserts) {
    EXPECT_DEATH_IF_SUPPORTED(doomed.transform().SetParent(&parent.transform(), true),
                              "'doomed' is not among its parent's");
  } else {
    doomed.transform().SetParent(&parent.transform(), true);
    EXPECT_EQ(parent.childCount(), 0u);
  }
}

}  // namespace
}  // namespace engine
