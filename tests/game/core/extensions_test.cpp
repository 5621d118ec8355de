/*
 * Checks the lookup of a descendant by name and the delayed call tied to a component. The lookup
 * runs on one tree with repeated names, where the pointer returned reveals the search order. The
 * delay steps a world frame by frame and counts callbacks.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "game/core/behaviour_extensions.h"
#include "game/core/transform_extensions.h"

namespace game {
namespace {

// "target" ─ a ─ x ─┬ target
//            │       └ mid
//            ├ b ─ mid
//            └ target (inactive)
TEST(GetChildByName, DirectChildrenBeforeDeeperObjects) {
  engine::World world;
  engine::SceneObject& root = world.CreateObject("target");
  engine::SceneObject& a = world.CreateObject("a", &root);
  engine::SceneObject& x = world.CreateObject("x", &a);
  engine::SceneObject& deep = world.CreateObject("target", &x);
  engine::SceneObject& b = world.CreateObject("b", &root);
  engine::SceneObject& mid = world.CreateObject("mid", &b);
  engine::SceneObject& deepMid = world.CreateObject("mid", &x);  // deeper, but in the earlier subtree
  engine::SceneObject& direct = world.CreateObject("target", &root);
  direct.SetActive(false);

  auto find = [&](const char* name) { return TransformExtensions::GetChildByName(&root.transform(), name); };
  EXPECT_EQ(find("target"), &direct.transform());  // a direct child wins, inactive or not; root never matches
  // None of root's children a, b and target matches, so the search enters a, then x, and finds a
  // mid there before it reaches b.
  EXPECT_EQ(find("mid"), &deepMid.transform());    // the earlier subtree wins even though it lies deeper
  EXPECT_EQ(find("x"), &x.transform());
  EXPECT_EQ(find("nothing"), nullptr);
  EXPECT_EQ(TransformExtensions::GetChildByName(&x.transform(), "target"), &deep.transform());
  EXPECT_EQ(TransformExtensions::GetChildByName(nullptr, "a"), nullptr);
  (void)mid;
}

class Host : public engine::Component {};

TEST(Delay, FiresOnceOnGameTimeAndDiesWithItsHost) {
  engine::World world;
  engine::SceneObject& object = world.CreateObject("host");
  Host& host = object.AddComponent<Host>();
  int fired = 0;
  int dropped = 0;
  BehaviourExtensions::Delay(host, 1.0f, [&] { ++fired; });
  engine::RoutineHandle stopped = BehaviourExtensions::Delay(host, 1.0f, [&] { ++dropped; });
  host.StopRoutine(stopped);
  // Fifty-nine frames fall just short of the one-second delay. Two more carry it past, and the
  // count must then be exactly 1: neither early nor repeated.
  for (int i = 0; i < 59; ++i) world.Frame(engine::kReferenceFrame);
  EXPECT_EQ(fired, 0);
  world.Frame(engine::kReferenceFrame);
  world.Frame(engine::kReferenceFrame);
  EXPECT_EQ(fired, 1);

  // Switching the object off ends this delay, and switching it on again must not revive it.
  // Destroying the host ends the next one. Sixty frames outlast both half-second waits, so a
  // surviving callback would show in dropped.
  BehaviourExtensions::Delay(host, 0.5f, [&] { ++dropped; });
  object.SetActive(false);
  object.SetActive(true);
  BehaviourExtensions::Delay(host, 0.5f, [&] { ++dropped; });
  world.Destroy(host);
  for (int i = 0; i < 60; ++i) world.Frame(engine::kReferenceFrame);
  EXPECT_EQ(dropped, 0);
}

}  // namespace
}  // namespace game
