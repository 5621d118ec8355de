/*
 * Checks the pose a VirtualCamera takes from its targets or its own transform, the look rotation
 * for a vertical direction, and which camera counts as live in a World. State and Live are called
 * again after a target moves or a camera's priority or activity changes, so a stale answer would
 * fail. Tests that need objects build their own World, which keeps one test's cameras out of
 * another's choice.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_module.h"
#include "engine/scene/scene.h"
#include "tests/support/expect_near.h"

namespace engine {
namespace {

using testing_support::ExpectNear;

TEST(VirtualCamera, SitsAtFollowPlusOffsetAndFacesLookAtUpright) {
  World world;
  SceneObject& waypoint = world.CreateObject("waypoint");
  waypoint.transform().SetPosition({4.0f, -2.0f, 3.0f});
  SceneObject& object = world.CreateObject("CM vcam1");
  object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // ignored once lookAt is set
  VirtualCamera& vcam = object.AddComponent<VirtualCamera>();
  vcam.follow = &waypoint.transform();
  vcam.lookAt = &waypoint.transform();
  vcam.followOffset = {1.0f, 5.0f, -8.0f};
  vcam.fieldOfView = 42.0f;

  const CameraPose pose = vcam.State();
  // Follow position plus offset: (4, -2, 3) + (1, 5, -8) = (5, 3, -5).
  ExpectNear(pose.position, {5.0f, 3.0f, -5.0f}, 1e-5f);
  const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
  // Follow and lookAt are the same transform here, so the way from the camera to its target is the
  // offset reversed.
  ExpectNear(forward, glm::normalize(-vcam.followOffset), 1e-5f);
  EXPECT_NEAR((pose.rotation * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // no roll: right stays level
  EXPECT_GT((pose.rotation * glm::vec3(0, 1, 0)).y, 0.0f);           // and up stays up
  EXPECT_EQ(pose.fieldOfView, 42.0f);

  waypoint.transform().SetPosition({0.0f, 0.0f, 0.0f});  // the pose follows a moving target
  ExpectNear(vcam.State().position, vcam.followOffset, 1e-5f);
}

TEST(VirtualCamera, WithoutTargetsUsesItsOwnTransform) {
  World world;
  SceneObject& object = world.CreateObject("vcam");
  object.transform().SetPosition({1.0f, 2.0f, 3.0f});
  object.transform().SetEulerAngles({10.0f, 20.0f, 0.0f});
  VirtualCamera& vcam = object.AddComponent<VirtualCamera>();
  SceneObject& target = world.CreateObject("target");
  vcam.follow = &target.transform();
  world.DestroyImmediate(target);  // a destroyed target reads as none

  const CameraPose pose = vcam.State();
  // Zero tolerance: without a target the position must pass through unchanged.
  ExpectNear(pose.position, {1.0f, 2.0f, 3.0f}, 0.0f);
  EXPECT_NEAR(glm::dot(pose.rotation, object.transform().rotation()), 1.0f, 1e-6f);
}

TEST(VirtualCamera, LookingStraightDownKeepsAUsableRotation) {
  // Straight down is parallel to world up, so their cross product is zero and yields no right
  // axis. The length of 3 also checks that the direction need not be normalized.
  const glm::quat down = LookRotation({0.0f, -3.0f, 0.0f});
  ExpectNear(down * glm::vec3(0, 0, 1), {0, -1, 0}, 1e-6f);
  ExpectNear(down * glm::vec3(0, 1, 0), {0, 0, 1}, 1e-6f);  // the screen's top points away from the viewer
}

TEST(VirtualCamera, LiveIsTheHighestPriorityThenTheNewest) {
  World world;
  VirtualCamera& a = world.CreateObject("a").AddComponent<VirtualCamera>();
  VirtualCamera& b = world.CreateObject("b").AddComponent<VirtualCamera>();
  EXPECT_EQ(VirtualCamera::Live(world), &b);
  a.object().SetActive(false);
  a.object().SetActive(true);  // enabled again: now the newest
  EXPECT_EQ(VirtualCamera::Live(world), &a);
  // a is still the newest at this point, so b can win only through its priority.
  b.priority = 11;
  EXPECT_EQ(VirtualCamera::Live(world), &b);
  b.SetEnabled(false);
  EXPECT_EQ(VirtualCamera::Live(world), &a);

  World other;  // cameras of another world never count
  EXPECT_EQ(VirtualCamera::Live(other), nullptr);
}

}  // namespace
}  // namespace engine
