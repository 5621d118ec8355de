/*
 * Places transforms in small hierarchies and compares local and world values with results worked
 * out by hand or by a separate walk up the parents. It covers angle ranges, reading and setting
 * world placement under a moved, turned and scaled parent, both ways of reparenting, stale world
 * values and parent cycles.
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
  // Angles read back in the range from 0 up to but not including 360: -30 becomes 330, 725 loses
  // two full turns and becomes 5, and -360 becomes 0.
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
  // Scale applies first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by
  // 90 degrees to (0, 2, 0), and the parent's (1, 2, 0) brings it to (1, 4, 0).
  ExpectNear(child.transform().position(), {1, 4, 0});
  child.transform().SetPosition({0, 0, 0});
  // The same steps undone in reverse: the origin less (1, 2, 0) is (-1, -2, 0), turned back by 90
  // degrees it is (-2, 1, 0), and halved it is (-1, 0.5, 0).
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

  // Passing true rewrites the local position so the object stays put: (1, 1, 0) less the parent's
  // (5, 0, 0) gives (-4, 1, 0). Passing false keeps the local values, so the object lands at (6,
  // 1, 0) in the world.
  keepsWorld.SetParent(&a, true);
  keepsLocal.SetParent(&a, false);

  ExpectNear(keepsWorld.transform().position(), {1, 1, 0});
  ExpectNear(keepsWorld.transform().localPosition(), {-4, 1, 0});
  ExpectNear(keepsLocal.transform().position(), {6, 1, 0});
  EXPECT_EQ(keepsLocal.transform().localEulerAngles(), glm::vec3(0, 0, 315));
  EXPECT_EQ(a.childCount(), 2u);
  EXPECT_EQ(keepsLocal.siblingIndex(), 1u);
}

// World placements are kept between reads: every change above a transform, and a change of its parents, must
// reach it.
TEST(Transform, WorldPlacementFollowsEveryChangeAbove) {
  struct Case {
    const char* what;
    void (*change)(Transform& grandparent, Transform& parent, Transform& other);
  };
  const Case cases[] = {
      {"grandparent moved",
       [](Transform& g, Transform&, Transform&) {
         g.SetLocalPosition({0, 3, 0});
       }},
      {"grandparent placed in the world",
       [](Transform& g, Transform&, Transform&) {
         g.SetPosition({-2, 0, 1});
       }},
      {"grandparent turned",
       [](Transform& g, Transform&, Transform&) {
         g.SetLocalEulerAngles({0, 0, 30});
       }},
      {"grandparent scaled",
       [](Transform& g, Transform&, Transform&) {
         g.SetLocalScale({3, 1, 1});
       }},
      {"parent turned in the world",
       [](Transform&, Transform& p, Transform&) {
         p.SetRotation(Transform::EulerToQuat({0, 0, 45}));
       }},
      {"parent turned with its angles",
       [](Transform&, Transform& p, Transform&) {
         p.SetLocalRotation(Transform::EulerToQuat({0, 0, 60}), glm::vec3(0, 0, 60));
       }},
      {"parent moved under another", [](Transform&, Transform& p, Transform& o) { p.SetParent(&o, false); }},
      {"parent made a root", [](Transform&, Transform& p, Transform&) { p.SetParent(nullptr, false); }},
  };
  // What the placement is, worked out from the local ones.
  auto expected = [](const Transform& t) {
    // Uses local values alone, so a stale world placement cannot leak into the expectation. The
    // point starts at the transform's own origin and passes through scale, rotation and
    // translation at each level up to the root.
    glm::vec4 point(0, 0, 0, 1);
    for (const Transform* at = &t; at; at = at->parent())
      point = glm::vec4(at->localPosition() + at->localRotation() * (at->localScale() * glm::vec3(point)), 1.0f);
    return glm::vec3(point);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps one change from adding to the next.
    World world;
    SceneObject& grandparent = world.CreateObject("grandparent");
    grandparent.transform().SetLocalPosition({1, 0, 0});
    SceneObject& parent = world.CreateObject("parent", &grandparent);
    parent.transform().SetLocalPosition({0, 1, 0});
    SceneObject& other = world.CreateObject("other");
    other.transform().SetLocalPosition({10, 0, 0});
    Transform& child = world.CreateObject("child", &parent).transform();
    child.SetLocalPosition({1, 1, 0});
    // These two reads matter beyond their values: they make the child work out its world placement
    // and inverse before the change. Without them nothing old would be kept, and a missed update
    // could not show.
    ExpectNear(child.position(), {2, 2, 0});
    ExpectNear(child.InverseTransformPoint({2, 2, 0}), {0, 0, 0});

    c.change(grandparent.transform(), parent.transform(), other.transform());
    // With the grandparent moved to (0, 3, 0), for example, the local positions add up to (1, 5,
    // 0).
    ExpectNear(child.position(), expected(child));
    ExpectNear(child.InverseTransformPoint(expected(child)), {0, 0, 0});
  }
}

TEST(Transform, RefusesCycles) {
  World world;
  SceneObject& a = world.CreateObject("a");
  SceneObject& b = world.CreateObject("b", &a);
  // b already hangs under a, so accepting this would close a loop, and a walk up the parents like
  // the one in the test above would never reach a root. The call has to leave both links as they
  // were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace engine
