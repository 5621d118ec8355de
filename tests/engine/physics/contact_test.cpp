#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "tests/engine/physics/physics_scenes.h"

namespace engine {
namespace {

using testing::AddBall;
using testing::AddBox;
using testing::Advance;

using Journal = std::vector<std::string>;

// Writes "<object>: <notification> <other object>" for every physics notification it gets.
class ContactRecorder : public Component {
 public:
  explicit ContactRecorder(Journal& journal) : journal_(&journal) {}

  void OnTriggerEnter(Collider& other) override { Note("trigger enter", other); }
  void OnTriggerExit(Collider& other) override { Note("trigger exit", other); }
  void OnCollisionEnter(const Collision& collision) override {
    Note("collision enter", *collision.collider);
    lastEnter = collision;
  }
  void OnCollisionExit(const Collision& collision) override { Note("collision exit", *collision.collider); }

  Collision lastEnter;

 private:
  void Note(const char* what, Collider& other) { journal_->push_back(name() + ": " + what + " " + other.name()); }
  Journal* journal_;
};

SceneObject& Named(SceneObject& object, const char* name) {
  object.SetName(name);
  return object;
}

TEST(Contacts, TriggerEnterAndExitReachBothSides) {
  Journal journal;
  World world;
  PhysicsWorld physics(world);
  SceneObject& zone = Named(AddBox(world, {0.0f, 0.0f}, {1.0f, 0.3f}), "zone");
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  zone.AddComponent<ContactRecorder>(journal);
  SceneObject& ball = Named(AddBall(world, {0.0f, 1.0f}), "ball");
  ball.AddComponent<ContactRecorder>(journal);
  // Static colliders overlapping the zone hear nothing: no rigid body, no contact.
  Named(AddBox(world, {0.3f, 0.0f}, {0.2f, 0.2f}), "post").AddComponent<ContactRecorder>(journal);

  Advance(world, 40);  // falls through the zone and out of it below
  EXPECT_EQ(journal, (Journal{"zone: trigger enter ball", "ball: trigger enter zone", "zone: trigger exit ball",
                              "ball: trigger exit zone"}));
}

TEST(Contacts, AFastBallThroughAThinTriggerEntersAndLeavesWithinAStep) {
  Journal journal;
  World world;
  PhysicsWorld physics(world);
  SceneObject& zone = Named(AddBox(world, {0.0f, 0.0f}, {1.0f, 0.01f}), "zone");
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  zone.AddComponent<ContactRecorder>(journal);
  // At 10 units/s each step splits in three Box2D steps of 0.067: the ball overlaps the zone after the first of
  // them in its third step only. Box2D sees that touch in the next one and its end in the last.
  SceneObject& ball = Named(AddBall(world, {0.0f, -7.0f * 0.2f / 3.0f}, 0.02f), "ball");
  RigidBody& body = *ball.GetComponent<RigidBody>();
  body.useGravity = false;
  body.SetVelocity({0.0f, 10.0f, 0.0f});
  Advance(world, 2);
  EXPECT_TRUE(journal.empty());
  Advance(world, 1);
  EXPECT_EQ(journal, (Journal{"zone: trigger enter ball", "zone: trigger exit ball"}));
}

TEST(Contacts, ChildCollidersReportToTheirBodysObjectToo) {
  Journal journal;
  World world;
  PhysicsWorld physics(world);
  SceneObject& zone = Named(AddBox(world, {0.0f, 0.0f}, {1.0f, 1.0f}), "zone");
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  SceneObject& root = world.CreateObject("root");
  root.transform().SetPosition({0.0f, 1.0f, testing::kCourseDepth});
  root.AddComponent<RigidBody>();
  root.AddComponent<ContactRecorder>(journal);
  SceneObject& segment = world.CreateObject("segment", &root);
  segment.AddComponent<BoxCollider>().size = {0.3f, 0.1f, 0.1f};
  segment.AddComponent<ContactRecorder>(journal);

  Advance(world, 25);  // into the zone, not yet out of it
  EXPECT_EQ(journal, (Journal{"segment: trigger enter zone", "root: trigger enter zone"}));
}

TEST(Contacts, CollisionsTellEachSideWhereAndHowHard) {
  Journal journal;
  World world;
  PhysicsWorld physics(world);
  SceneObject& floor = Named(AddBox(world, {0.0f, -0.5f}, {4.0f, 1.0f}), "floor");
  ContactRecorder& floorSide = floor.AddComponent<ContactRecorder>(journal);
  SceneObject& ball = Named(AddBall(world, {0.0f, 0.5f}), "ball");
  ContactRecorder& ballSide = ball.AddComponent<ContactRecorder>(journal);

  Advance(world, 30);
  ASSERT_EQ(journal, (Journal{"floor: collision enter ball", "ball: collision enter floor"}));
  const Collision& hit = ballSide.lastEnter;
  EXPECT_EQ(hit.thisCollider, ball.GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_EQ(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-5f);  // the floor pushes the ball up
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.01f);
  EXPECT_LT(hit.relativeVelocity.y, -2.5f);  // it came down at about 3 units/s
  EXPECT_EQ(floorSide.lastEnter.rigidbody, ball.GetComponent<RigidBody>());
  EXPECT_NEAR(floorSide.lastEnter.contacts[0].normal.y, -1.0f, 1e-5f);
  EXPECT_NEAR(floorSide.lastEnter.relativeVelocity.y, -hit.relativeVelocity.y, 1e-6f);

  journal.clear();
  ball.GetComponent<RigidBody>()->SetVelocity({0.0f, 3.0f, 0.0f});
  Advance(world, 5);
  EXPECT_EQ(journal, (Journal{"floor: collision exit ball", "ball: collision exit floor"}));
}

// Touches are kept only for pairs with a handler on either side; a handler inherited from a base class counts,
// and so does one added later.
TEST(Contacts, AHandlerAnywhereOnEitherSideIsHeard) {
  struct InheritedRecorder : ContactRecorder {
    using ContactRecorder::ContactRecorder;
  };
  struct Quiet : Component {};
  static_assert(Component::HandlesContacts<InheritedRecorder>() && !Component::HandlesContacts<Quiet>());
  Journal journal;
  World world;
  PhysicsWorld physics(world);
  Named(AddBox(world, {0.0f, -0.5f}, {4.0f, 1.0f}), "floor");
  SceneObject& plain = Named(AddBall(world, {-1.0f, 0.5f}), "plain");
  plain.AddComponent<Quiet>();
  Named(AddBall(world, {1.0f, 0.5f}), "heard").AddComponent<InheritedRecorder>(journal);

  Advance(world, 30);
  EXPECT_EQ(journal, (Journal{"heard: collision enter floor"}));

  journal.clear();
  plain.AddComponent<ContactRecorder>(journal);
  plain.GetComponent<RigidBody>()->SetVelocity({0.0f, 3.0f, 0.0f});
  Advance(world, 60);  // up and down again
  // The touch it was added in began unheard: it ends unheard too.
  EXPECT_EQ(journal, (Journal{"plain: collision enter floor"}));
}

TEST(Contacts, RebuildingATouchingColliderSendsNothing) {
  Journal journal;
  World world;
  PhysicsWorld physics(world);
  SceneObject& zone = Named(AddBox(world, {0.0f, 0.0f}, {2.0f, 2.0f}), "zone");
  BoxCollider& box = *zone.GetComponent<BoxCollider>();
  box.isTrigger = true;
  zone.AddComponent<ContactRecorder>(journal);
  AddBall(world, {0.0f, 0.0f}).GetComponent<RigidBody>()->useGravity = false;
  Advance(world, 2);
  ASSERT_EQ(journal, (Journal{"zone: trigger enter ball"}));

  // A tube's swallow tween scales its trigger every frame; the ball inside it stays inside.
  journal.clear();
  for (int i = 0; i < 10; ++i) {
    zone.transform().SetLocalScale(glm::vec3(1.0f + 0.05f * static_cast<float>(i)));
    Advance(world, 1);
  }
  EXPECT_TRUE(journal.empty());
}

TEST(Contacts, ABallTakenOutInsideATriggerLeavesIt) {
  Journal journal;
  World world;
  PhysicsWorld physics(world);
  SceneObject& zone = Named(AddBox(world, {0.0f, 0.0f}, {1.0f, 0.3f}), "zone");
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  zone.AddComponent<ContactRecorder>(journal);
  // A kill zone: whatever enters is put away at once.
  struct KillZone : Component {
    void OnTriggerEnter(Collider& other) override { other.object().SetActive(false); }
  };
  zone.AddComponent<KillZone>();
  SceneObject& ball = Named(AddBall(world, {0.0f, 0.5f}), "ball");
  ball.AddComponent<ContactRecorder>(journal);

  Advance(world, 30);
  EXPECT_FALSE(ball.activeSelf());
  // The ball was put away before its own turn came, and an inactive object hears nothing.
  EXPECT_EQ(journal, (Journal{"zone: trigger enter ball", "zone: trigger exit ball"}));
}

}  // namespace
}  // namespace engine
