/*
 * Checks that Clone copies a subtree of scene objects with their registered component fields, and
 * points references at the copied counterparts when their targets lie inside that subtree. The
 * fixture builds a ball with a child core plus an unrelated outside object, then wires references
 * among the three. Each test clones part of that scene and compares the copy with the original,
 * covering field values, the moment Awake runs, placement under a parent or as a root, and
 * components the registry does not know.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/engine/content/content_fixture.h"

namespace engine::testing {
namespace {

// Deliberately absent from RegisterTestComponents, so the registry has no way to copy it.
struct Unlisted : Component {};

class CloneTest : public ::testing::Test {
 protected:
  CloneTest() {
    RegisterTestComponents(registry);
    outsideTarget = &outside.AddComponent<Target>();
    ball.SetTag("Player");
    ball.SetLayer(11);
    ball.transform().SetLocalPosition({1, 2, 3});
    ball.transform().SetLocalEulerAngles({0, 0, 45});
    // An inactive child and, below, a disabled component: both flags differ from a plain new
    // object, so a clone that forgot them would show.
    core.SetActive(false);
    coreTarget = &core.AddComponent<Target>();
    coreTarget->id = 7;
    coreTarget->SetEnabled(false);

    mover = &ball.AddComponent<Mover>();
    mover->speed = 3.0f;
    mover->mood = Mood::Eager;
    mover->steps = {4, 5};
    // The references cover both sides: coreTarget, core and its transform lie inside the ball's
    // subtree, while outsideTarget does not. The targets list mixes the two, so rebinding has to
    // be decided per element.
    mover->target = coreTarget;
    mover->buddy = &core;
    mover->targets = {coreTarget, outsideTarget};
    mover->pivot = &core.transform();
    // A reference held by a child and leading out of the subtree; it must still name the same
    // outside object after cloning.
    core.AddComponent<Mover>().buddy = &outside;
  }

  ComponentRegistry registry;
  // Declaration order matters: the object references below are initialized from world, and core
  // also needs ball as its parent. The constructor body then relies on all of them.
  World world;
  SceneObject& outside = world.CreateObject("Outside");
  SceneObject& ball = world.CreateObject("Ball");
  SceneObject& core = world.CreateObject("Core", &ball);
  Target* outsideTarget = nullptr;
  Target* coreTarget = nullptr;
  Mover* mover = nullptr;
};

TEST_F(CloneTest, CopiesStateAndRebindsOnlyReferencesIntoTheSubtree) {
  SceneObject& copy = Clone(registry, ball);

  EXPECT_EQ(copy.parent(), nullptr);
  EXPECT_EQ(copy.name(), "Ball");
  EXPECT_EQ(copy.tag(), "Player");
  EXPECT_EQ(copy.layer(), 11);
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(copy.transform().localEulerAngles().z, 45.0f, 1e-4f);
  ASSERT_EQ(copy.childCount(), 1u);
  SceneObject& copiedCore = *copy.child(0);
  EXPECT_EQ(copiedCore.name(), "Core");
  EXPECT_FALSE(copiedCore.activeSelf());
  const Target& copiedTarget = *copiedCore.GetComponent<Target>();
  EXPECT_EQ(copiedTarget.id, 7);
  EXPECT_FALSE(copiedTarget.enabled());

  const Mover& copied = *copy.GetComponent<Mover>();
  EXPECT_EQ(copied.speed, 3.0f);
  EXPECT_EQ(copied.mood, Mood::Eager);
  EXPECT_EQ(copied.steps, (std::vector<int>{4, 5}));
  // Compared by address: an equal id would not tell the copied target from the original one.
  EXPECT_EQ(copied.target.get(), &copiedTarget);
  EXPECT_EQ(copied.pivot.get(), &copiedCore.transform());
  EXPECT_EQ(copied.buddy.get(), &copiedCore);
  EXPECT_EQ(copiedCore.GetComponent<Mover>()->buddy.get(), &outside);
  ASSERT_EQ(copied.targets.size(), 2u);
  EXPECT_EQ(copied.targets[0].get(), &copiedTarget);
  EXPECT_EQ(copied.targets[1].get(), outsideTarget);

  // The original is untouched.
  EXPECT_EQ(mover->target.get(), coreTarget);
  EXPECT_EQ(mover->buddy.get(), &core);
  EXPECT_EQ(mover->pivot.get(), &core.transform());
}

TEST_F(CloneTest, AwakeOfTheCopySeesCopiedFieldsAndReboundReferences) {
  core.SetActive(true);
  Probe& probe = ball.AddComponent<Probe>();
  probe.speed = 6.0f;
  probe.target = coreTarget;

  SceneObject& copy = Clone(registry, ball);

  const Probe& copied = *copy.GetComponent<Probe>();
  // Probe starts speedAtAwake at -1 and speed at 0, so -1 here would mean Awake never ran on the
  // copy, and 0 that it ran before the fields were copied.
  EXPECT_EQ(copied.speedAtAwake, 6.0f);
  // The original's target here would mean Awake ran before references were rebound.
  EXPECT_EQ(copied.targetAtAwake, copy.child(0)->GetComponent<Target>());
}

TEST_F(CloneTest, CopyInsideItsOwnOriginalCopiesTheSubtreeAsItWas) {
  // The copy becomes a child of the object being copied. If the walk over the children picked up
  // the new copy, it would end up containing itself; instead ball has Core and the copy, and the
  // copy has only its own Core.
  SceneObject& copy = Clone(registry, ball, &ball);

  EXPECT_EQ(copy.parent(), &ball);
  EXPECT_EQ(ball.childCount(), 2u);
  EXPECT_EQ(copy.childCount(), 1u);
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));  // local placement under a parent
}

TEST_F(CloneTest, CopyOfAChildAsARootTakesItsWorldPlacement) {
  // Ball sits at (1, 2, 3), turned 45 degrees about z, so this offset puts the core's world y at 2
  // + 0.707, well away from its local 1. Copying the local position unchanged would fail.
  core.transform().SetLocalPosition({0, 1, 0});

  SceneObject& copy = Clone(registry, core);

  EXPECT_EQ(copy.parent(), nullptr);
  const glm::vec3 expected = core.transform().position();
  EXPECT_NEAR(copy.transform().localPosition().x, expected.x, 1e-5f);
  EXPECT_NEAR(copy.transform().localPosition().y, expected.y, 1e-5f);
  EXPECT_NEAR(copy.transform().localPosition().z, expected.z, 1e-5f);
}

TEST_F(CloneTest, UnregisteredComponentsAreLeftOutWithALogLine) {
  ball.AddComponent<Unlisted>();
  // Capturing starts after the setup, so the single line expected below comes from Clone.
  LogCapture log;

  SceneObject& copy = Clone(registry, ball);

  EXPECT_EQ(copy.GetComponent<Unlisted>(), nullptr);
  // One unknown component does not stop the others from being copied.
  EXPECT_NE(copy.GetComponent<Mover>(), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.CountContaining("content: cannot clone"), 1);
}

}  // namespace
}  // namespace engine::testing
