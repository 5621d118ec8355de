/*
 * Checks when a world notifies its components, and in what order, as objects are activated,
 * disabled, reparented, destroyed or unloaded. Recorder components append lines such as "a.Awake"
 * to a Journal owned by the test, and the expected journal is compared with the result, order
 * included. Some notifications come inside the call that causes them, while Start, the updates and
 * deferred destruction wait for World::Frame, so a test must run a frame before it expects those.
 * The last tests turn to handlers that throw or destroy their own object, and to which refs and
 * roots survive.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/time/fixed_stepper.h"
#include "tests/engine/scene/recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;

// Shorter than kFixedStep, so one such frame on a new world runs Update and LateUpdate but no
// FixedUpdate.
constexpr float kFrame = engine::kReferenceFrame;

// Matches by substring, so the fragment "Update" also drops the FixedUpdate and LateUpdate lines;
// the lines kept stay in order.
Journal Without(const Journal& journal, const std::string& fragment) {
  Journal kept;
  for (const auto& line : journal)
    if (line.find(fragment) == std::string::npos) kept.push_back(line);
  return kept;
}

TEST(Lifecycle, HandlersRunInFrameOrder) {
  Journal journal;  // outlives the world, which notifies on its way out
  World world;
  SceneObject& object = world.CreateObject("a");
  object.AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));  // at once, on an active object

  journal.clear();
  // The component has not started yet, so this frame also shows that Start comes before the first
  // FixedUpdate, not just before Update.
  world.Frame(engine::kFixedStep);  // exactly one physics step is owed
  EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  journal.clear();
  world.Frame(kFrame);  // 0.0167 s: no step owed yet
  EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate"}));
}

// The action is a plain function pointer, so its lambda cannot capture and must reach everything
// through the parameters. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct ActivationCase {
  const char* name;
  void (*act)(World&, SceneObject& parent, SceneObject& child, Recorder& recorder);
  Journal expected;
};

class LifecycleActivation : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(LifecycleActivation, NotifiesAsExpected) {
  Journal journal;  // outlives the world, which notifies on its way out
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent);
  Recorder& recorder = child.AddComponent<Recorder>(journal, "c");
  // Drops the Awake and OnEnable of the setup. Start is still pending because no frame has run, so
  // it shows up in each case where the component is still active and enabled when the frame
  // begins.
  journal.clear();
  GetParam().act(world, parent, child, recorder);
  world.Frame(kFrame);
  EXPECT_EQ(Without(journal, "Update"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleActivation,
    ::testing::Values(ActivationCase{"DeactivateParent",
                                     [](World&, SceneObject& p, SceneObject&, Recorder&) { p.SetActive(false); },
                                     {"c.OnDisable"}},
                      ActivationCase{"DisableThenEnable",
                                     [](World&, SceneObject&, SceneObject&, Recorder& r) {
                                       // The two calls do not cancel out: each notifies, and the
                                       // pending Start still runs once in the frame that follows.
                                       r.SetEnabled(false);
                                       r.SetEnabled(true);
                                     },
                                     {"c.OnDisable", "c.OnEnable", "c.Start"}},
                      ActivationCase{"DeferredDestroyWaitsForFrameEnd",
                                     [](World& w, SceneObject& p, SceneObject&, Recorder&) { w.Destroy(p); },
                                     {"c.Start", "c.OnDisable", "c.OnDestroy"}},
                      ActivationCase{"ImmediateDestroy",
                                     [](World& w, SceneObject& p, SceneObject&, Recorder&) { w.DestroyImmediate(p); },
                                     {"c.OnDisable", "c.OnDestroy"}},
                      ActivationCase{"DestroyTwiceNotifiesOnce",
                                     [](World& w, SceneObject&, SceneObject& c, Recorder&) {
                                       // The queued destroy has not notified yet, so the first
                                       // immediate one does. Neither the second immediate call nor
                                       // the frame end, which still follows the queued request,
                                       // may notify again.
                                       w.Destroy(c);
                                       w.DestroyImmediate(c);
                                       w.DestroyImmediate(c);
                                     },
                                     {"c.OnDisable", "c.OnDestroy"}},
                      ActivationCase{"DestroyComponentOnly",
                                     [](World& w, SceneObject&, SceneObject&, Recorder& r) { w.Destroy(r); },
                                     {"c.Start", "c.OnDisable", "c.OnDestroy"}},
                      ActivationCase{"ReparentUnderInactiveDisables",
                                     [](World& w, SceneObject&, SceneObject& c, Recorder&) {
                                       SceneObject& off = w.CreateObject("off");
                                       // Switched off before the move, so the child becomes
                                       // inactive through its new parent alone. Its own active
                                       // flag is never touched, and Start stays pending through
                                       // the frame.
                                       off.SetActive(false);
                                       c.SetParent(&off);
                                     },
                                     {"c.OnDisable"}}),
    [](const auto& info) { return info.param.name; });

TEST(Lifecycle, ComponentOnInactiveObjectAwakesOnActivation) {
  Journal journal;  // outlives the world, which notifies on its way out
  World world;
  SceneObject& object = world.CreateObject("sleeper");
  object.SetActive(false);
  object.AddComponent<Recorder>(journal, "s");
  // A frame passes over the inactive object without waking it; Awake comes only from the
  // activation below.
  world.Frame(kFrame);
  EXPECT_TRUE(journal.empty());
  object.SetActive(true);
  EXPECT_EQ(journal, (Journal{"s.Awake", "s.OnEnable"}));
  world.DestroyImmediate(object);
  EXPECT_EQ(journal.back(), "s.OnDestroy");
}

// OnDestroy is the counterpart of Awake: a component that never woke is removed silently, without
// OnDisable either.
TEST(Lifecycle, NeverAwokenComponentGetsNoDestroyNotification) {
  Journal journal;  // outlives the world, which notifies on its way out
  World world;
  SceneObject& object = world.CreateObject("sleeper");
  object.SetActive(false);
  object.AddComponent<Recorder>(journal, "s");
  world.DestroyImmediate(object);
  EXPECT_TRUE(journal.empty());
}

TEST(Lifecycle, AwakeDeferralWaitsForTheWholeTree) {
  Journal journal;  // outlives the world, which notifies on its way out
  World world;
  {
    // Holds back Awake and OnEnable until the scope closes. Then each component gets both before
    // the next one wakes, root ahead of leaf.
    World::AwakeDeferral deferral(world);
    SceneObject& root = world.CreateObject("root");
    root.AddComponent<Recorder>(journal, "root");
    world.CreateObject("leaf", &root).AddComponent<Recorder>(journal, "leaf");
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST(Lifecycle, ThrowingHandlerIsLoggedAndOthersRun) {
  Journal journal;  // outlives the world, which notifies on its way out
  World world;
  world.CreateObject("bad").AddComponent<Thrower>();
  world.CreateObject("good").AddComponent<Recorder>(journal, "g");
  LogCapture log;
  world.Frame(kFrame);
  // The second frame shows that a throw does not disable the component: it is called, and logged,
  // once per frame.
  world.Frame(kFrame);
  // The logged text includes the qualified type name, so renaming Thrower or moving it to another
  // namespace breaks this match.
  EXPECT_EQ(log.CountContaining("Update of engine::(anonymous namespace)::Thrower on 'bad' threw: boom"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "g.Update"), 2);
}

class SelfDestroyer : public Component {
 public:
  void Update() override {
    world().DestroyImmediate(object());
    touched = true;  // the memory stays valid until the end of the frame
  }
  bool touched = false;
};

// The object dies in the middle of its own Update, and both refs must read empty once the frame
// returns. The plain reference to the object must not be used after that frame; only the refs can
// tell that it is gone.
TEST(Destroy, RefsEmptyAtOnceAndHandlerMaySelfDestroy) {
  World world;
  SceneObject& object = world.CreateObject("self");
  Ref<SelfDestroyer> component = &object.AddComponent<SelfDestroyer>();
  Ref<SceneObject> ref = &object;
  world.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(component);
  EXPECT_TRUE(world.roots().empty());
}

TEST(Destroy, UnloadKeepsPersistentRoots) {
  World world;
  SceneObject& kept = world.CreateObject("kept");
  world.CreateObject("child", &kept).MarkPersistent();  // the mark lands on the root
  Ref<SceneObject> gone = &world.CreateObject("gone");
  // Takes effect without a frame: the ref to the unmarked root is already empty on the next line.
  world.UnloadScene();
  EXPECT_FALSE(gone);
  ASSERT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(world.roots()[0]->name(), "kept");
}

}  // namespace
}  // namespace engine
