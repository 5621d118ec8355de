/*
 * Checks two kinds of singleton: a component that lives on an object in the world, and a plain
 * object built through a non-public constructor. Small classes declared here serve as subjects.
 * The scene tests reset the shared singleton state first, since it outlives a single test.
 */
#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "game/core/scene_singleton.h"
#include "game/core/singleton.h"

namespace game {
namespace {

class Service : public SceneSingleton<Service> {
 public:
  int inits = 0;
  void OnSingletonInit() override { ++inits; }
};

class Tool : public Singleton<Tool> {
  // The constructor is private, so this friendship is what lets SingletonCreator build a Tool.
  friend class game::SingletonCreator;
  Tool() = default;
};

// Compiles like Tool, but its public constructor makes Instance throw at run time.
class OpenTool : public Singleton<OpenTool> {
 public:
  OpenTool() = default;
};

class SceneSingletonTest : public ::testing::Test {
 protected:
  SceneSingletonTest() { SingletonState::ResetAll(); }
  engine::World world;
};

TEST_F(SceneSingletonTest, InstanceMakesOnePersistentObjectNamedAfterTheClass) {
  Service* service = Service::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->object().name(), "Service");
  EXPECT_TRUE(service->object().persistent());
  EXPECT_EQ(service->inits, 1);
  EXPECT_EQ(Service::Instance(), service);
  // Unloading must spare the persistent object, so the same instance comes back.
  world.UnloadScene();
  EXPECT_EQ(Service::Instance(), service);
}

TEST_F(SceneSingletonTest, SecondInstanceDestroysItsOwnObject) {
  Service& first = world.CreateObject("first").AddComponent<Service>();
  // The Ref becomes empty when its object is destroyed, so it can still be tested after the frame,
  // when a plain pointer would dangle.
  engine::Ref<engine::SceneObject> second = &world.CreateObject("second");
  second->AddComponent<Service>();
  world.Frame(engine::kReferenceFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(Service::Instance(), &first);
}

TEST_F(SceneSingletonTest, InstanceAfterQuittingIsEmptyAndMakesNothing) {
  Service::Instance();
  world.Quit();
  EXPECT_TRUE(Service::IsApplicationQuit());
  EXPECT_EQ(Service::Instance(), nullptr);
  // No roots means that the first object is gone and that the late call made no new one.
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(SceneSingletonTest, DestroyedInstanceIsReplaced) {
  Service* service = Service::Instance();
  world.DestroyImmediate(service->object());
  Service* replacement = Service::Instance();
  ASSERT_NE(replacement, nullptr);
  EXPECT_NE(replacement, service);
}

TEST(Singleton, MadeThroughTheNonPublicConstructorOnce) {
  Tool* tool = Tool::Instance();
  EXPECT_EQ(Tool::Instance(), tool);
  tool->Dispose();
  EXPECT_NE(Tool::Instance(), nullptr);
}

TEST(Singleton, PublicConstructorIsRefusedWithTheTypeName) {
  try {
    OpenTool::Instance();
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    // The text is compared whole, so renaming OpenTool or moving it to another namespace changes
    // what is expected.
    EXPECT_STREQ(e.what(), "Non-Public Constructor() not found! in game::(anonymous namespace)::OpenTool");
  }
}

}  // namespace
}  // namespace game
