/*
 * Drives a FingerInput from scripted touches, one world frame at a time, and checks what its
 * handlers are told. Events are added to the script with a time, a call to Frame lets the input
 * take those that are due, and handlers or a FingerJournal record the notifications. The later
 * tests change the set of handlers while a dispatch is running, or replace or destroy the input.
 * Handlers must be subscribed before the frame they are to hear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "tests/engine/input/finger_journal.h"

namespace engine {
namespace {

using testing::FingerJournal;
using testing::Lines;

constexpr float kFrame = engine::kReferenceFrame;

// Script time of frame `n`, counting the first frame as 1.
double At(int n) { return (n - 1) / 60.0; }

class FingerInputTest : public ::testing::Test {
 protected:
  // The members below are already initialised when this body runs, so `script` is not null here.
  FingerInputTest() { input.SetSource(script); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }

  World world;
  FingerInput& input = FingerInput::Install(world);
  std::shared_ptr<ScriptedFingers> script = std::make_shared<ScriptedFingers>(glm::ivec2(1080, 1920));
};

// Whole journals of scripted strokes: what is told in which frame, in which order, at which position.
TEST_F(FingerInputTest, JournalsOfScriptedStrokes) {
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    double t;
    int finger;
    glm::vec2 position;
  };
  struct Case {
    const char* what;
    std::vector<Event> events;
    int frames;
    Lines journal;
  };
  // Journal lines start with the frame number, and the delta is the movement since the last
  // notified position. In the first case the move from (540,960) to (560,950) is told in frame 4
  // as +(20,-10), and frame 5 repeats the position with +(0,0). Frame 7 adds no line, because the
  // finger lifted in frame 6.
  const Case cases[] = {
      {"a stroke is told in its frames and stays put between events",
       {{Kind::Down, At(2), 0, {540, 960}}, {Kind::Move, At(4), 0, {560, 950}}, {Kind::Up, At(6), 0, {600, 940}}},
       7,
       {"2 down 0 (540,960) +(0,0)", "2 update 0 (540,960) +(0,0)", "3 update 0 (540,960) +(0,0)",
        "4 update 0 (560,950) +(20,-10)", "5 update 0 (560,950) +(0,0)", "6 update 0 (600,940) +(40,-10)",
        "6 up 0 (600,940) +(40,-10)"}},
      // All three land in frame 8 (script time 0.1167 s); the move is folded into the position.
      {"a tap within one frame is one down, one up",
       {{Kind::Down, 0.101, 0, {100, 100}}, {Kind::Move, 0.105, 0, {103, 104}}, {Kind::Up, 0.110, 0, {106, 108}}},
       9,
       {"8 down 0 (106,108) +(6,8)", "8 update 0 (106,108) +(6,8)", "8 up 0 (106,108) +(6,8)"}},
      {"a second touch of one finger in a frame waits for the next frame",
       {{Kind::Down, 0.101, 0, {100, 100}},
        {Kind::Up, 0.102, 0, {100, 100}},
        {Kind::Down, 0.103, 0, {300, 300}},
        {Kind::Up, 0.104, 0, {310, 300}}},
       10,
       {"8 down 0 (100,100) +(0,0)", "8 update 0 (100,100) +(0,0)", "8 up 0 (100,100) +(0,0)",
        "9 down 0 (310,300) +(10,0)", "9 update 0 (310,300) +(10,0)", "9 up 0 (310,300) +(10,0)"}},
      {"two fingers stay apart and are told downs, then updates, then ups",
       {{Kind::Down, At(1), 0, {100, 100}},
        {Kind::Down, At(2), 1, {500, 500}},
        {Kind::Up, At(2), 0, {120, 100}},
        {Kind::Move, At(3), 1, {510, 500}}},
       3,
       {"1 down 0 (100,100) +(0,0)", "1 update 0 (100,100) +(0,0)", "2 down 1 (500,500) +(0,0)",
        "2 update 0 (120,100) +(20,0)", "2 update 1 (500,500) +(0,0)", "2 up 0 (120,100) +(20,0)",
        "3 update 1 (510,500) +(10,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These hide the fixture's members of the same names: each case needs its own frame count from
    // 1 and no fingers left over from the case before.
    World world;
    FingerInput& input = FingerInput::Install(world);
    auto script = std::make_shared<ScriptedFingers>(glm::ivec2(1080, 1920));
    input.SetSource(script);
    for (const Event& e : c.events) {
      const bool added = e.kind == Kind::Down   ? script->AddDown(e.t, e.finger, e.position)
                         : e.kind == Kind::Move ? script->AddMove(e.t, e.finger, e.position)
                                                : script->AddUp(e.t, e.finger, e.position);
      // A refused event would make the journal differ for a reason that has nothing to do with
      // dispatch, so stop here.
      ASSERT_TRUE(added);
    }
    // Subscribed before the first frame, since one case expects a down in frame 1.
    FingerJournal journal(input, world);
    for (int i = 0; i < c.frames; ++i) world.Frame(kFrame);
    EXPECT_EQ(journal.lines, c.journal);
    const auto count = [&](Kind kind) {
      return std::count_if(c.events.begin(), c.events.end(), [&](const Event& e) { return e.kind == kind; });
    };
    // The two-finger case has two downs and one up, so finger 1 is still held at its end and the
    // check does not apply.
    if (count(Kind::Down) == count(Kind::Up)) {
      EXPECT_TRUE(input.fingers().empty()) << "every finger lifted";
    }
  }
}

// The down is told in frame 1 with age 0, so after three more frames the age is three frame
// lengths. The tolerance leaves room for rounding in the sum.
TEST_F(FingerInputTest, AgeCountsGameTimeSinceTheDown) {
  ASSERT_TRUE(script->AddDown(At(1), 0, {10, 10}));
  Frames(1);
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_FLOAT_EQ(input.fingers()[0].age, 0.0f);
  Frames(3);
  EXPECT_NEAR(input.fingers()[0].age, 3 * kFrame, 1e-6);
}

// Over the interface follows the finger; where the touch began stays with it until it lifts.
TEST_F(FingerInputTest, OverInterfaceFollowsTheHitTestAtEachFramesPositionWhereItBeganStays) {
  // Pixels above y = 1800 count as interface. The first touch begins at 1850, so it keeps
  // "from-gui" even at 900 in frame 2. The second begins at 900, so at 1900 in frame 5 it is "gui"
  // but not "from-gui".
  input.SetGuiHitTest([](glm::vec2 pixels) { return pixels.y > 1800.0f; });
  ASSERT_TRUE(script->AddDown(At(1), 0, {540, 1850}));
  ASSERT_TRUE(script->AddMove(At(2), 0, {540, 900}));
  ASSERT_TRUE(script->AddUp(At(3), 0, {540, 1900}));
  ASSERT_TRUE(script->AddDown(At(4), 0, {540, 900}));
  ASSERT_TRUE(script->AddUp(At(5), 0, {540, 1900}));
  FingerJournal journal(input, world);
  Frames(5);
  EXPECT_EQ(journal.lines, (Lines{
                               "1 down 0 (540,1850) +(0,0) gui from-gui",
                               "1 update 0 (540,1850) +(0,0) gui from-gui",
                               "2 update 0 (540,900) +(0,-950) from-gui",
                               "3 update 0 (540,1900) +(0,1000) gui from-gui",
                               "3 up 0 (540,1900) +(0,1000) gui from-gui",
                               "4 down 0 (540,900) +(0,0)",
                               "4 update 0 (540,900) +(0,0)",
                               "5 update 0 (540,1900) +(0,1000) gui",
                               "5 up 0 (540,1900) +(0,1000) gui",
                           }));
}

TEST_F(FingerInputTest, ReplacingTheSourceLiftsItsFingersWhereTheyAre) {
  ASSERT_TRUE(script->AddDown(At(1), 0, {200, 300}));
  Frames(1);
  // Made after frame 1, so the down is not in the journal. The lift is expected in frame 2, the
  // first frame after the replacement and not during SetSource itself, at the finger's last
  // position with no movement. Frame 3 must stay silent.
  FingerJournal journal(input, world);
  input.SetSource(std::make_shared<ScriptedFingers>(glm::ivec2(1080, 1920)));
  Frames(2);
  EXPECT_EQ(journal.lines, (Lines{"2 update 0 (200,300) +(0,0)", "2 up 0 (200,300) +(0,0)"}));
}

TEST_F(FingerInputTest, ThrowingHandlerIsLoggedAndTheOthersStillHear) {
  ASSERT_TRUE(script->AddDown(At(1), 0, {1, 1}));
  LogCapture log;
  // Subscribed ahead of the counting handler, so an exception that escaped the dispatch would keep
  // `heard` at 0.
  const FingerSubscription broken = input.OnFingerDown([](const Finger&) { throw std::runtime_error("boom"); });
  int heard = 0;
  const FingerSubscription fine = input.OnFingerDown([&](const Finger&) { ++heard; });
  Frames(1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(log.Count("input: a finger-down handler failed on finger 0: boom"), 1);
}

// ---- unsubscribing -------------------------------------------------------------------------------------------

// Hears finger updates while enabled, as game components do.
class UpdateListener : public Component {
 public:
  // The counter belongs to the test and must outlive this component.
  explicit UpdateListener(int& heard) : heard_(&heard) {}
  void OnEnable() override {
    // Needs a FingerInput installed in the world before the component is enabled, because Get
    // returns null without one. The handler captures `this`, so the subscription must end no later
    // than the component, which OnDisable sees to.
    subscription_ = world().services().Get<FingerInput>()->OnFingerUpdate([this](const Finger&) { ++*heard_; });
  }
  void OnDisable() override { subscription_.Unsubscribe(); }

 private:
  int* heard_;
  FingerSubscription subscription_;
};

TEST_F(FingerInputTest, HandlersThatUnsubscribeDuringDispatchAreNotCalledAgain) {
  ASSERT_TRUE(script->AddDown(At(1), 0, {1, 1}));
  ASSERT_TRUE(script->AddDown(At(1), 1, {2, 2}));  // two updates per frame: the second shows who is still there
  int selfCalls = 0, laterCalls = 0;
  // Declared before the handlers, so that the first one can capture both by reference and end
  // them.
  FingerSubscription self, later;
  self = input.OnFingerUpdate([&](const Finger&) {
    ++selfCalls;
    self.Unsubscribe();
    later.Unsubscribe();  // subscribed after this one, so it would be next in this very dispatch
  });
  later = input.OnFingerUpdate([&](const Finger&) { ++laterCalls; });
  // Two fingers over two frames make four update dispatches. The first handler runs in the first
  // of them only, and the second handler is dropped before its turn in that same dispatch.
  Frames(2);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(laterCalls, 0);
}

TEST_F(FingerInputTest, ComponentDestroyedByAnotherHandlerMidDispatchHearsNoMore) {
  ASSERT_TRUE(script->AddDown(At(1), 0, {1, 1}));
  ASSERT_TRUE(script->AddDown(At(1), 1, {2, 2}));
  // The Ref turns false once the object is destroyed, which keeps the handler below from
  // destroying it again when finger 1 updates in frame 2.
  const Ref<SceneObject> object = world.CreateObject("listener");
  int heard = 0;
  // Subscribed before the listener, so it runs first in each dispatch.
  const FingerSubscription destroyer = input.OnFingerUpdate([&](const Finger& f) {
    if (f.index == 1 && object) world.DestroyImmediate(*object);
  });
  // Adding the component enables it and so subscribes it. In frame 1 it hears finger 0, then the
  // handler above destroys its object on finger 1 before its turn comes.
  object->AddComponent<UpdateListener>(heard);
  Frames(2);
  EXPECT_EQ(heard, 1);  // finger 0 of frame 1 only
}

TEST_F(FingerInputTest, HandlersAddedDuringDispatchStartWithTheNextNotification) {
  ASSERT_TRUE(script->AddDown(At(1), 0, {1, 1}));
  ASSERT_TRUE(script->AddDown(At(1), 1, {2, 2}));
  struct Context {
    FingerInput* input;
    std::vector<FingerSubscription> added;
    std::vector<int> heardBy;  // finger indices the added handlers heard
    int markerSeen = 0;
  } context{&input, {}, {}, 0};
  int marker = 7;  // not a constant: the closure holds it, as a real handler holds its state
  // Small enough to live inside its std::function: adding many handlers must not move it while it runs.
  const FingerSubscription adder = input.OnFingerDown([ctx = &context, marker](const Finger& f) {
    if (f.index != 0) return;
    // Enough additions to make a growing list of handlers reallocate while this handler is still
    // running from it.
    for (int i = 0; i < 64; ++i)
      ctx->added.push_back(ctx->input->OnFingerDown([ctx](const Finger& g) { ctx->heardBy.push_back(g.index); }));
    // Reads the closure after the additions: had it been moved meanwhile, `marker` would come from
    // storage that is gone.
    ctx->markerSeen = marker;
  });
  Frames(1);
  EXPECT_EQ(context.markerSeen, 7);
  // Sixty-four entries of value 1: each added handler misses finger 0's down, during which it was
  // added, and hears finger 1's down later in the same frame.
  EXPECT_EQ(context.heardBy, std::vector<int>(64, 1));
}

TEST(FingerInputLifetime, SubscriptionMayOutliveItsInput) {
  FingerSubscription subscription;
  {
    // The inner scope destroys the world, and the input with it, while the subscription lives on
    // outside.
    World world;
    subscription = FingerInput::Install(world).OnFingerDown([](const Finger&) {});
    EXPECT_TRUE(subscription.active());
  }
  EXPECT_FALSE(subscription.active()) << "the input went with its world";
  subscription.Unsubscribe();  // nothing to do, nothing to touch
  EXPECT_FALSE(subscription.active());
}

TEST(FingerInputLifetime, TheWorldServesTheInputInstalledLast) {
  World world;
  EXPECT_EQ(world.services().Get<FingerInput>(), nullptr);
  FingerInput& first = FingerInput::Install(world);
  int firstHeard = 0;
  FingerSubscription firstSubscription = first.OnFingerDown([&](const Finger&) { ++firstHeard; });
  EXPECT_EQ(world.services().Get<FingerInput>(), &first);

  // Installing again destroys the first input, so `first` must not be used from here on. Its
  // subscription object may remain.
  FingerInput& second = FingerInput::Install(world);
  EXPECT_EQ(world.services().Get<FingerInput>(), &second);
  int secondHeard = 0;
  FingerSubscription secondSubscription = second.OnFingerDown([&](const Finger&) { ++secondHeard; });
  auto script = std::make_shared<ScriptedFingers>(glm::ivec2(1080, 1920));
  // Time 0 falls in the first frame, so a single Frame call is enough to deliver the down.
  ASSERT_TRUE(script->AddDown(0.0, 0, {540, 960}));
  second.SetSource(script);
  world.Frame(kFrame);
  EXPECT_EQ(firstHeard, 0);  // replaced, and gone with its handlers
  EXPECT_EQ(secondHeard, 1);
}

}  // namespace
}  // namespace engine
