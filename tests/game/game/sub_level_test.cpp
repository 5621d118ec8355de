#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/camera_blender.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/box_collider.h"
#include "engine/render/text_label.h"
#include "game/core/course_plane_depth.h"
#include "game/course/door.h"
#include "game/course/enter_tube.h"
#include "game/course/exit_tube.h"
#include "tests/game/course/course_session.h"

namespace game {
namespace {

using testing::CourseSession;
using testing::EventCount;
using testing::kStep;

using testing_support::kFrame;
constexpr float kPlane = kCoursePlaneDepth;

// Both lookups are used unchecked, so the tube needs a NumText child with a TextLabel.
std::string Label(engine::SceneObject& tube) {
  engine::Transform* text = TransformExtensions::GetChildByName(&tube.transform(), "NumText");
  return text->object().GetComponent<engine::TextLabel>()->text;
}

class SubLevelFlow : public CourseSession {};

// level1 leaves every field of Level at its default: 50 balls, 0.15 s apart, from an exit tube at (0, 2).
TEST_F(SubLevelFlow, ReleaseLeavesInBatchesOfThreeAtTheIntervalFromThreeSpawnPoints) {
  struct Case {
    std::optional<int> balls;  // none: the level's own number
    std::vector<int> batches;
  };
  std::vector<int> fifty(16, 3);
  fifty.push_back(2);
  const Case cases[] = {{std::nullopt, fifty}, {7, {3, 3, 1}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balls.value_or(-1));
    Load(1);
    if (c.balls) data().remainBallNumber = *c.balls;
    const int total = data().remainBallNumber;
    engine::SceneObject& tube = Part("ExitTube_0");

    game().SetGameStatus(GameStatus::GAMING);
    const double start = Now();
    std::vector<int> sizes;
    std::vector<double> times;
    double armedAt = -1;
    for (int frame = 0; frame < 180; ++frame) {
      if (frame == 30) game().SetGameStatus(GameStatus::GAMING);  // a second line: nothing more is released
      const int before = data().remainBallNumber;
      const std::string labelBefore = Label(tube);
      const std::size_t known = game().balls.size();
      Frame(kFrame);
      if (game().isValidateEnterSL && armedAt < 0) armedAt = Now() - start;
      const int released = before - data().remainBallNumber;
      if (released == 0) continue;
      // Each ball of the batch before has met the tube and shown the count left after its whole batch.
      if (!sizes.empty()) {
        EXPECT_EQ(labelBefore, std::to_string(before));
      }
      sizes.push_back(released);
      times.push_back(Now() - start);
      ASSERT_EQ(game().balls.size(), known + static_cast<std::size_t>(released));
      std::set<float> xs;
      for (std::size_t i = known; i < game().balls.size(); ++i) {
        engine::SceneObject& ball = *game().balls[i];
        const glm::vec3 p = ball.transform().position();
        EXPECT_TRUE(ball.activeSelf());
        EXPECT_FALSE(ball.GetComponent<Ball>()->GetRigidbody()->isKinematic);
        ASSERT_EQ(ball.childCount(), 1u);
        EXPECT_EQ(ball.children()[0]->name(), "Trail");
        EXPECT_EQ(p.z, kPlane);
        EXPECT_TRUE(std::abs(p.x + 0.155f) < 1e-5f || std::abs(p.x) < 1e-5f || std::abs(p.x - 0.155f) < 1e-5f) << p.x;
        EXPECT_GE(p.y, 2.0f - 1e-5f);
        EXPECT_LE(p.y, 2.2f + 1e-5f);
        xs.insert(std::round(p.x * 1000.0f));
      }
      EXPECT_EQ(xs.size(), static_cast<std::size_t>(released));  // one ball per spawn point
    }
    EXPECT_EQ(sizes, c.batches);
    for (std::size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], kFrame + 0.15 * static_cast<double>(i), kFrame + 1e-4) << "batch " << i;
    EXPECT_EQ(data().remainBallNumber, 0);
    EXPECT_EQ(game().balls.size(), static_cast<std::size_t>(total));
    std::set<engine::SceneObject*> distinct;
    for (const auto& ball : game().balls) distinct.insert(ball.get());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(total));
    EXPECT_NEAR(armedAt, 1.0, kFrame + 1e-4);
    if (total > 0) {
      EXPECT_EQ(Label(tube), "0");
    } else {
      EXPECT_EQ(game().gameStatus, GameStatus::SETTLE) << "a release of no balls ends the level once armed";
    }
  }
}

// level2: 9 balls fall from exit tube 0 into an enter tube; sub-level 1 releases them again from exit tube 1
// over the goal box.
TEST_F(SubLevelFlow, StoredBallsAreHandedOnAndTheSameBallObjectsServeTheWholeLevel) {
  Load(2);
  EventCount& gameOver = Count(CTEventType::GAME_OVER);
  EXPECT_EQ(data().passBallNumber, 9);
  EXPECT_EQ(data().smallLvNumber, 2);
  EXPECT_FLOAT_EQ(data().DownTimeInterval, 0.1f);
  EXPECT_EQ(Label(Part("ExitTube_0")), "9");

  // References rather than raw pointers, because one whose object has been destroyed tests false,
  // which the loop near the end relies on.
  std::vector<engine::Ref<engine::SceneObject>> seen;
  auto collect = [&] {
    for (const auto& ball : game().balls)
      if (std::find(seen.begin(), seen.end(), ball) == seen.end()) seen.push_back(ball);
  };
  // Steps until the condition holds or the limit in seconds is used up. The condition is asked
  // once more at the end, so a timeout returns false and the caller's assert stops the test.
  auto runUntil = [&](auto done, float limit) {
    for (int i = 0; i < static_cast<int>(limit / kStep) && !done(); ++i) {
      Frame();
      collect();
    }
    return done();
  };

  game().SetGameStatus(GameStatus::GAMING);
  ASSERT_TRUE(runUntil([&] { return game().smallLevelId == 1; }, 6.0f));
  EXPECT_EQ(game().gameStatus, GameStatus::WAITIING);
  // The stored balls have moved over: the store count is back to 0 and the same 9 are now waiting
  // for release.
  EXPECT_EQ(data().remainBallNumber, 9);
  EXPECT_EQ(data().storeBallNum, 0);
  EXPECT_EQ(Label(Part("EnterTube")), "9");  // the enter tube keeps its last count
  EXPECT_EQ(Label(Part("ExitTube_1")), "9");
  // All 9 objects are back in the pool at this point, so the second release needs no new ones.
  EXPECT_EQ(game().pools.size(), 9u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(game().GetCineCamera(i)->object().activeSelf(), i == 1);
  EXPECT_EQ(game().mainCamera->GetComponent<engine::CameraBlender>()->defaultBlendTime, 2.0f);

  // Drawing waits for the camera blend.
  Run(1.9f);
  // 1.9 s is just short of the 2 s blend; the next run takes the time to 2.1 s.
  EXPECT_FALSE(game().IsCanDrawLine);
  Run(0.2f);
  EXPECT_TRUE(game().IsCanDrawLine);

  game().SetGameStatus(GameStatus::GAMING);
  ASSERT_TRUE(runUntil([&] { return game().gameStatus == GameStatus::SETTLE; }, 8.0f));
  EXPECT_EQ(data().collectBallNum, 9);
  EXPECT_EQ(gameOver.count, 1);
  // 18 releases, 9 in each sub-level, were served by 9 objects.
  EXPECT_EQ(game().ballsCreated(), 9);
  ASSERT_EQ(seen.size(), 9u);
  for (const auto& ball : seen) EXPECT_TRUE(ball);  // none destroyed during the level

  game().EnterLevel();
  EXPECT_EQ(game().ballsCreated(), 0) << "a new level counts its own balls";
}

// level2 needs all 9 of its balls: one lost on the first board can never be made up (no door anywhere), and the
// level ends there as lost instead of playing the second board to a certain loss.
TEST_F(SubLevelFlow, ALevelWhosePassMarkIsOutOfReachEndsAtOnceAsLost) {
  Load(2);
  EventCount& gameOver = Count(CTEventType::GAME_OVER);
  EventCount& lost = Count(CTEventType::LOST_EARLY);
  game().SetGameStatus(GameStatus::GAMING);
  Run(0.5f);
  ASSERT_FALSE(game().balls.empty());
  game().RetireBall(*game().balls.front());
  Run(0.6f);  // past the arming of the advance check
  EXPECT_EQ(game().gameStatus, GameStatus::READY_SETTLE);
  ASSERT_EQ(lost.count, 1);
  EXPECT_EQ(lost.last, (EventArgs{8, 9})) << "the most the box can still get, and the pass mark";
  Run(1.1f);  // what was carried waits in the tube: nothing in flight to wait for
  EXPECT_EQ(gameOver.count, 1);
  EXPECT_EQ(data().collectBallNum, 0);
  EXPECT_TRUE(game().GetCineCamera(0)->object().activeSelf()) << "the second board is never entered";
  EXPECT_FALSE(game().GetCineCamera(1)->object().activeSelf());
}

// The early loss counts the balls already taken, not the ones that may yet be: a reducing door under the tube that
// takes one ball more than the level can spare ends the level as that ball goes, one that takes fewer lets it play.
TEST_F(SubLevelFlow, TheEarlyLossComesWithTheFirstBallTheLevelCannotSpare) {
  struct Case {
    int balls;
    int taken;  // by the reducing door
  };
  const Case cases[] = {{30, 1}, {30, 3}, {30, 4}, {30, 5}, {30, 8}, {60, 1}, {60, 3}, {60, 4}, {60, 5}, {60, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.balls) + " balls, -" + std::to_string(c.taken));
    for (const int spare : {c.taken - 1, c.taken}) {
      Load(1);
      engine::SceneObject& door = session->world().CreateObject("Door", game().level.get());
      door.transform().SetPosition({0.0f, 1.0f, kPlane});
      auto& trigger = door.AddComponent<engine::BoxCollider>();
      trigger.isTrigger = true;
      trigger.size = {1.0f, 0.3f, 1.0f};
      Door& reducing = door.AddComponent<Door>();
      reducing.type = 2;
      reducing.mult = c.taken;
      Frame();
      data().remainBallNumber = c.balls;
      data().passBallNumber = c.balls - spare;
      game().SetGameStatus(GameStatus::GAMING);
      int tookLast = -1, lostAt = -1;
      for (int frame = 0; frame < 600 && lostAt < 0; ++frame) {
        const int before = reducing.mult;
        Frame(kFrame);
        if (reducing.mult == 0 && before > 0) tookLast = frame;
        if (game().gameStatus == GameStatus::READY_SETTLE) lostAt = frame;
      }
      ASSERT_GE(tookLast, 0) << "the door took its balls";
      if (spare < c.taken) {
        EXPECT_GE(lostAt, tookLast) << "lost with the ball that could not be spared, not before";
        EXPECT_LE(lostAt, std::max(tookLast, 60) + 1) << "lost with the ball that could not be spared";
        // The balls in flight go on falling for two seconds before the result.
        const auto falling = [this] {
          return std::count_if(game().balls.begin(), game().balls.end(), [](const auto& ball) {
            return ball && !ball->template GetComponent<Ball>()->GetRigidbody()->isKinematic;
          });
        };
        EXPECT_GT(falling(), 0);
        Run(1.9f, kFrame);
        EXPECT_EQ(game().gameStatus, GameStatus::READY_SETTLE);
        Run(0.15f, kFrame);
        EXPECT_EQ(game().gameStatus, GameStatus::SETTLE);
      } else {
        EXPECT_LT(lostAt, 0) << "every ball the level can spare taken, it plays on";
      }
    }
  }
}

// Stars rate the ink the player left when play leaves a sub-level, not the full gauge of its entry.
TEST_F(SubLevelFlow, EachSubLevelIsRatedByTheInkLeftWhenPlayLeavesIt) {
  struct Case {
    float left;
    float budget;
    int stars;
  };
  // With a budget of 10, three stars begin between 6.6 and 6.67 and two between 3.3 and 3.33,
  // about two thirds and one third. Any ink above zero earns one star, an empty or overdrawn gauge
  // none, and a budget of 0 earns all three.
  const Case cases[] = {{10, 10, 3},    {6.67f, 10, 3}, {6.6f, 10, 2},  {3.33f, 10, 2}, {3.3f, 10, 1},
                        {0.01f, 10, 1}, {0, 10, 0},     {-0.4f, 10, 0}, {0, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << " of " << c.budget);
    Load(1);
    EXPECT_TRUE(data().smallLevelStar.empty());  // nothing is rated on entry
    data().Pencil_Draw_Max_Len = c.budget;
    data().Pencil_Drawn_Len = c.left;
    // Assigned directly, so that no balls are released; only the change to READY_SETTLE goes
    // through the game's own transition.
    game().gameStatus = GameStatus::GAMING;
    game().SetGameStatus(GameStatus::READY_SETTLE);
    EXPECT_EQ(data().smallLevelStar, std::vector<int>{c.stars});
    // The settlement follows one second after READY_SETTLE, so 1.1 s covers it.
    Run(1.1f);
    EXPECT_EQ(game().gameStatus, GameStatus::SETTLE);
    EXPECT_EQ(data().GetStar(), c.stars);  // settling rates once
  }
}

// level2: the first sub-level is rated as the second is entered, before the refill; the second at the settlement.
TEST_F(SubLevelFlow, ASubLevelIsRatedAsTheNextIsEnteredAndTheLastAtTheSettlement) {
  Load(2);
  game().SetGameStatus(GameStatus::GAMING);
  // Half the gauge lies between one third and two thirds, hence the 2 stars expected below.
  data().Pencil_Drawn_Len = 0.5f * data().Pencil_Draw_Max_Len;
  for (int i = 0; i < 300 && game().smallLevelId == 0; ++i) Frame();
  ASSERT_EQ(game().smallLevelId, 1);
  EXPECT_EQ(data().smallLevelStar, std::vector<int>{2});
  EXPECT_EQ(data().Pencil_Drawn_Len, data().Pencil_Draw_Max_Len);  // refilled after the rating
  // Waits out the 2 s camera blend before play starts again.
  Run(2.1f);
  game().SetGameStatus(GameStatus::GAMING);
  // A fifth of the gauge is worth 1 star, which with the earlier 2 gives the total of 3.
  data().Pencil_Drawn_Len = 0.2f * data().Pencil_Draw_Max_Len;
  for (int i = 0; i < 400 && game().gameStatus != GameStatus::SETTLE; ++i) Frame();
  ASSERT_EQ(game().gameStatus, GameStatus::SETTLE);
  EXPECT_EQ(data().smallLevelStar, (std::vector<int>{2, 1}));
  EXPECT_EQ(data().GetStar(), 3);
}

TEST_F(SubLevelFlow, CountdownArmsForBallsAtRestOrCrawlingUnlessThePlayerDraws) {
  struct Case {
    const char* name;
    std::vector<float> speeds;
    float ink;
    bool drawing;
    int toRelease;
    bool armed;
  };
  const Case cases[] = {
      {"resting", {0.05f}, 5, false, 0, true},
      {"resting at the bound", {0.1f}, 5, false, 0, true},
      {"resting while drawing", {0.05f}, 5, true, 0, false},
      {"resting with balls to come", {0.05f}, 5, false, 3, false},
      {"crawling with ink left", {0.2f}, 5, false, 0, true},
      {"crawling while drawing", {0.2f}, 5, true, 0, false},
      {"crawling with the ink spent", {0.2f}, 0, false, 0, true},
      {"crawling at the bound", {0.3f}, 0, false, 0, true},
      {"crawling with the ink spent, while drawing", {0.2f}, 0, true, 0, true},
      {"rolling", {0.35f}, 0, false, 0, false},
      {"rolling with ink left", {0.35f}, 5, false, 0, false},
      {"a total, not an average", {0.2f, 0.2f}, 0, false, 0, false},
      {"two balls resting", {0.04f, 0.05f}, 5, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(1);
    EventCount& stop = Count(CTEventType::STOP_COUNT_DOWN);
    for (std::size_t i = 0; i < c.speeds.size(); ++i)
      Launch({static_cast<float>(i), 0, kPlane}, {c.speeds[i], 0, 0}, true);
    data().remainBallNumber = c.toRelease;
    data().Pencil_Drawn_Len = c.ink;
    data().IsDrawing = c.drawing;
    data().passBallNumber = 0;  // never out of reach

    EXPECT_FALSE(game().IsCanEnterSmallLevel());
    EXPECT_EQ(game().isTriggerCountDown, c.armed);
    EXPECT_EQ(data().isCountDowning, c.armed);
    EXPECT_EQ(stop.count, c.armed ? 1 : 0);
    EXPECT_FALSE(game().IsCanEnterSmallLevel());
    EXPECT_EQ(stop.count, c.armed ? 1 : 0);  // once per rest state
  }
}

// A speed of 3 would count as rolling, but a ball marked as in the box is left out, so the
// sub-level may end at once without a countdown. A ball not yet released still keeps it open.
TEST_F(SubLevelFlow, BallsInTheGoalBoxDoNotHoldTheSubLevelOpen) {
  Load(1);
  data().remainBallNumber = 0;
  Ball& counted = Launch({0, 0, kPlane}, {3, 0, 0}, true);
  counted.IsEnterBox = true;
  EXPECT_TRUE(game().IsCanEnterSmallLevel());
  EXPECT_FALSE(game().isTriggerCountDown);
  data().remainBallNumber = 1;  // one still to come
  EXPECT_FALSE(game().IsCanEnterSmallLevel());
}

TEST_F(SubLevelFlow, ArmedCountdownOpensFourSecondsLaterOnce) {
  Load(1);
  EventCount& open = Count(CTEventType::OPEN_COUNT_DOWN);
  Launch({0, 0, kPlane}, {0.05f, 0, 0}, true);
  data().remainBallNumber = 0;
  data().Pencil_Drawn_Len = 5;
  data().passBallNumber = 0;
  game().gameStatus = GameStatus::GAMING;

  game().IsCanEnterSmallLevel();
  ASSERT_TRUE(game().isTriggerCountDown);
  const double armedAt = Now();
  Run(1.0f, kFrame);
  game().OpenCountDownRoutine(1.0f);  // already armed: nothing
  double openedAt = -1;
  for (int i = 0; i < 480; ++i) {
    Frame(kFrame);
    if (open.count == 1 && openedAt < 0) openedAt = Now();
  }
  EXPECT_EQ(open.count, 1);
  EXPECT_NEAR(openedAt - armedAt, 4.0, kFrame + 1e-4);
}

// Balls that have stopped leave a known result: with the mark met the level ends at once, its settlement second
// only; short of it the player still gets the rescue countdown.
TEST_F(SubLevelFlow, BallsAtRestEndTheLevelAtOnceWhenTheMarkIsMetAndCountDownWhenItIsShort) {
  struct Case {
    const char* name;
    int collected;
    bool endsAtOnce;
  };
  for (const Case& c : {Case{"mark met", 3, true}, Case{"one short", 2, false}}) {
    SCOPED_TRACE(c.name);
    Load(1);
    EventCount& open = Count(CTEventType::OPEN_COUNT_DOWN);
    Launch({0, 0, kPlane}, glm::vec3(0.0f), true);  // held where it is: stopped for good
    data().remainBallNumber = 0;
    data().Pencil_Drawn_Len = 5;
    data().passBallNumber = 3;
    data().collectBallNum = c.collected;
    game().SetGameStatus(GameStatus::GAMING);  // nothing to release; the advance check arms a second later
    const double start = Now();
    double endedAt = -1;
    for (int i = 0; i < 60 * 6 && endedAt < 0; ++i) {
      Frame(kFrame);
      if (game().gameStatus == GameStatus::READY_SETTLE) endedAt = Now() - start;
    }
    if (c.endsAtOnce) {
      EXPECT_NEAR(endedAt, 1.5, 2 * kFrame) << "armed, then the ball shows it has stopped, and nothing more";
      EXPECT_EQ(open.count, 0);
    } else {
      EXPECT_LT(endedAt, 0.0) << "the rescue countdown runs first";
      EXPECT_EQ(open.count, 1);
    }
  }
}

// The sub-level entry retires every ball of the list, and a ball taken out of play earlier in the same frame
// is still on it; the pool must hold it once, or it would be handed out twice.
TEST_F(SubLevelFlow, ABallRetiredTwiceInOneFrameIsPooledOnce) {
  Load(1);
  Ball& ball = Launch({0, 0, kPlane});
  Launch({1, 0, kPlane});
  // The ball enters the pool here but stays on the list, so the next call meets it again.
  game().RetireBall(ball.object());
  game().SetBallsActive();
  EXPECT_EQ(game().pools.size(), 2u);
  EXPECT_TRUE(InPool(ball.object()));
  // Both clones come from the pool, so the created count stays at the 2 launched balls. A double
  // entry would hand out the same object twice.
  engine::SceneObject* first = game().CloneBall();
  engine::SceneObject* second = game().CloneBall();
  EXPECT_NE(first, second);
  EXPECT_EQ(game().ballsCreated(), 2);
}

}  // namespace
}  // namespace game
