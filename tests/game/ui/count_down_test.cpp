/*
 * Follows the on-screen count from its opening event to the end of the sub-level. The fixture puts
 * the controller in play by hand, an event opens the display, and whole frames are stepped while
 * sprite, visibility and controller status are compared. The count has four beats of a second
 * each; when the last is over, the level settles or the controller is told to enter the next
 * sub-level. What a stop event prevents depends on the beat it arrives in.
 */
#include <vector>

#include "tests/game/ui/main_ui_fixture.h"

namespace game::testing {
namespace {

class CountDownTest : public MainUITest {
 protected:
  // Balls at rest in a level of `subLevels`, on sub-level `current`; the controller has armed its countdown.
  void Playing(int current, int subLevels) {
    Start();
    game().gameStatus = GameStatus::GAMING;  // without the release that SetGameStatus would start
    game().smallLevelId = current;
    data().smallLvNumber = subLevels;
    // The wait is far longer than any test here runs, so the controller's own timer cannot open
    // the display in the middle of a check.
    game().OpenCountDownRoutine(1000.0f);  // armed; the display is opened by hand
  }

  engine::SceneObject& display() { return Child("CountDown"); }
  engine::ui::Image& count() { return ImageOf("CountImage"); }

  // The sprite shown in each frame while the display is up, one entry per change.
  std::vector<std::string> WatchSprites(float seconds) {
    std::vector<std::string> shown;
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      // The look is taken before the frame is stepped, so the sprite already up on entry becomes
      // the first entry. Comparing with the last entry alone means a sprite that came back later
      // would be listed again.
      if (display().activeSelf() && (shown.empty() || shown.back() != count().sprite.name))
        shown.push_back(count().sprite.name);
      session->Frame(kFrame);
    }
    return shown;
  }
};

TEST_F(CountDownTest, FourBeatsThenTheLastSubLevelSettles) {
  Playing(0, 1);
  Emit(CTEventType::OPEN_COUNT_DOWN);
  EXPECT_TRUE(display().activeSelf());
  EXPECT_EQ(count().sprite.name, "ui_three");
  EXPECT_EQ(Child("CountImage").GetComponent<engine::ui::RectTransform>()->sizeDelta, glm::vec2(100, 140));
  EXPECT_EQ(count().color.a, 1.0f);  // each beat flashes up and fades to the resting alpha
  Run(0.5f);
  EXPECT_GT(count().color.a, 0.0f);
  EXPECT_LT(count().color.a, 1.0f);

  // Half a second has passed, so this watch ends at 3.9 s, inside the fourth beat; the 0.2 s run
  // further down crosses the end at 4 s.
  EXPECT_EQ(WatchSprites(3.4f), (std::vector<std::string>{"ui_three", "ui_two", "ui_one"}));
  EXPECT_TRUE(display().activeSelf());  // the fourth beat keeps "ui_one"
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);
  Run(0.2f);
  EXPECT_FALSE(display().activeSelf());
  EXPECT_FALSE(data().isCountDowning);
  EXPECT_EQ(game().gameStatus, GameStatus::READY_SETTLE);
  EXPECT_FALSE(game().isJamEnterSmallLv);
}

// Sub-levels count from zero: with three of them, 2 is the last and the one that settles.
struct EndCase {
  int current;
  int subLevels;
  bool settles;  // else the controller is told to move on
};

class CountDownEnd : public CountDownTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CountDownEnd, SettlesOnlyOnTheLastSubLevel) {
  Playing(GetParam().current, GetParam().subLevels);
  Emit(CTEventType::OPEN_COUNT_DOWN);
  Run(4.1f);
  EXPECT_EQ(game().gameStatus, GetParam().settles ? GameStatus::READY_SETTLE : GameStatus::GAMING);
  EXPECT_EQ(game().isJamEnterSmallLv, !GetParam().settles);
}

INSTANTIATE_TEST_SUITE_P(SubLevels, CountDownEnd,
                         ::testing::Values(EndCase{0, 3, false}, EndCase{1, 3, false}, EndCase{2, 3, true}));

TEST_F(CountDownTest, OutsidePlayNothingShows) {
  Start();
  for (const GameStatus status : {GameStatus::WAITIING, GameStatus::READY_SETTLE, GameStatus::SETTLE}) {
    game().gameStatus = status;
    Emit(CTEventType::OPEN_COUNT_DOWN);
    Run(0.1f);
    EXPECT_FALSE(display().activeSelf()) << ToString(status);
    // An empty routine shows that the event was turned down, not that a count began with its
    // display hidden.
    EXPECT_FALSE(ui()->routine);
  }
}

TEST_F(CountDownTest, StopBeforeAnyCountdownOnlyHides) {
  Start();
  display().SetActive(true);
  Emit(CTEventType::STOP_COUNT_DOWN);
  EXPECT_FALSE(display().activeSelf());
}

TEST_F(CountDownTest, StopDuringAnEarlyBeatEndsTheCount) {
  Playing(0, 1);
  Emit(CTEventType::OPEN_COUNT_DOWN);
  // 1.5 s falls in the second beat, which shows "ui_two". The 4 s run after the stop goes well
  // past the normal end, so an ending that had survived the stop would show in the status.
  Run(1.5f);
  Emit(CTEventType::STOP_COUNT_DOWN);
  EXPECT_FALSE(display().activeSelf());
  Run(4.0f);
  EXPECT_EQ(count().sprite.name, "ui_two");  // no beat after the one that was on
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);
  EXPECT_FALSE(game().isJamEnterSmallLv);
  EXPECT_TRUE(data().isCountDowning);  // the controller's flag is the controller's
}

TEST_F(CountDownTest, StopDuringTheFourthBeatStillEndsTheSubLevel) {
  Playing(0, 1);
  Emit(CTEventType::OPEN_COUNT_DOWN);
  // 3.5 s is inside the fourth beat. From here a stop hides the display but no longer cancels the
  // ending, which still comes at 4 s.
  Run(3.5f);
  Emit(CTEventType::STOP_COUNT_DOWN);
  EXPECT_FALSE(display().activeSelf());
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);
  Run(0.6f);
  EXPECT_FALSE(data().isCountDowning);
  EXPECT_EQ(game().gameStatus, GameStatus::READY_SETTLE);
}

TEST_F(CountDownTest, WithoutItsImageTheCountStopsAtOnceAndStaysUpUntilStopped) {
  Playing(0, 1);
  session->world().DestroyImmediate(Child("CountImage"));
  engine::LogCapture log;
  Emit(CTEventType::OPEN_COUNT_DOWN);
  // The count gives up with one logged error, before any beat, so its ending step is never
  // reached: the status stays GAMING and the display waits for a stop event.
  EXPECT_EQ(log.CountContaining("CountImage"), 1);
  Run(5.0f);
  EXPECT_TRUE(display().activeSelf());
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);
  Emit(CTEventType::STOP_COUNT_DOWN);
  EXPECT_FALSE(display().activeSelf());
}

TEST(CountDownSprites, ByCount) {
  // Only the exact values 3, 2, 1 and 0 have a sprite of their own; anything else, fractions
  // included, falls back to "one".
  const std::pair<float, const char*> cases[] = {{3.0f, "ui_three"}, {2.0f, "ui_two"}, {1.0f, "ui_one"},
                                                 {0.0f, "ui_go"},    {4.0f, "one"},    {0.5f, "one"},
                                                 {-1.0f, "one"}};
  for (const auto& [count, sprite] : cases) EXPECT_EQ(MainUI::getSpriteName(count), sprite) << count;
}

}  // namespace
}  // namespace game::testing
