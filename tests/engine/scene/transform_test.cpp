/*
 * Checks that local and world placement agree through a parent, in both directions. Angles are in
 * degrees and read back wrapped into one positive turn. Reparenting keeps either the world
 * placement or the local values, depending on the flag, and a parent change that would form a
 * cycle leaves the hierarchy as it was.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/support/expect_near.h"

namespace engine {
namespace {

using testing_support::ExpectNear;

TEST(Transform, EulerReadsBackNormalised) {
  struct Case {
    glm::vec3 set;
    glm::vec3 read;
  };
  // Whole turns are dropped: 725 - 2 * 360 = 5, and -30 + 360 = 330.
  const Case cases[] = {
      {{0, 0, 30}, {0, 0, 30}},
      {{0, 0, -30}, {0, 0, 330}},
      {{0, 0, 725}, {0, 0, 5}},
      {{10, 200, -360}, {10, 200, 0}},
  };
  World world;
  Transform& t = world.CreateObject("t").transform();
  for (const Case& c : cases) {
    t.SetLocalEulerAngles(c.set);
    EXPECT_EQ(t.localEulerAngles(), c.read);
    // The rotation itself agrees with the angles read back.
    ExpectNear(Transform::QuatToEuler(t.localRotation()), c.read);
  }
}

TEST(Transform, WorldPlacementThroughParents) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  parent.transform().SetLocalPosition({1, 2, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 2});
  SceneObject& child = world.CreateObject("child", &parent);
  child.transform().SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0) and
  // moves by (1, 2, 0) to (1, 4, 0).
  ExpectNear(child.transform().position(), {1, 4, 0});
  child.transform().SetPosition({0, 0, 0});
  // The same steps undone: (-1, -2, 0) from the parent, turned back to (-2, 1, 0), halved to (-1,
  // 0.5, 0).
  ExpectNear(child.transform().localPosition(), {-1, 0.5f, 0});
  ExpectNear(child.transform().eulerAngles(), {0, 0, 90});
}

TEST(Transform, ReparentKeepsWorldOrLocal) {
  World world;
  SceneObject& a = world.CreateObject("a");
  a.transform().SetLocalPosition({5, 0, 0});
  SceneObject& keepsWorld = world.CreateObject("w");
  keepsWorld.transform().SetLocalPosition({1, 1, 0});
  SceneObject& keepsLocal = world.CreateObject("l");
  keepsLocal.transform().SetLocalPosition({1, 1, 0});
  keepsLocal.transform().SetLocalEulerAngles({0, 0, -45});

  keepsWorld.SetParent(&a, true);
  keepsLocal.SetParent(&a, false);

  ExpectNear(keepsWorld.transform().position(), {1, 1, 0});
  ExpectNear(keepsWorld.transform().localPosition(), {-4, 1, 0});
  ExpectNear(keepsLocal.transform().position(), {6, 1, 0});
  EXPECT_EQ(keepsLocal.transform().localEulerAngles(), glm::vec3(0, 0, 315));
  EXPECT_EQ(a.childCount(), 2u);
  EXPECT_EQ(keepsLocal.siblingIndex(), 1u);
}

TEST(Transform, RefusesCycles) {
  World world;
  SceneObject& a = world.CreateObject("a");
  SceneObject& b = world.CreateObject("b", &a);
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace engine
