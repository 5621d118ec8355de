/*
 * Drives the in-game interface through events, button clicks and frames, and reads back the texts,
 * sprites, positions and visibility of its layout. Values the interface reads while starting are
 * set before Start; everything else happens after it. Loading a level replaces the interface
 * object, so a changed ui() pointer is the sign of a reload, and the number of analytics reports
 * tells how many levels were started. Delays are checked from both sides, shortly before and
 * shortly after they run out.
 */
#include <set>

#include "game/core/game_launch.h"
#include "tests/game/ui/main_ui_fixture.h"

namespace game::testing {
namespace {

using engine::SceneObject;

// The events the interface must subscribe to on creation and drop on destruction. An event it
// newly listens to belongs here too, or a subscription left behind would go unnoticed.
constexpr CTEventType kListened[] = {CTEventType::GAME_OVER,         CTEventType::PLAYER_RANKING,
                                     CTEventType::PLAYER_NAME,       CTEventType::START_GAME,
                                     CTEventType::DRAW_PENCIL,       CTEventType::OPEN_COUNT_DOWN,
                                     CTEventType::STOP_COUNT_DOWN,   CTEventType::HINT_NUMBER,
                                     CTEventType::PRESS_SCREEN_MOVE, CTEventType::PRESS_OR_RELEASE_SCREEN};

// A type without an entry in the table counts as zero, the same as a type whose list has been
// emptied, so callers need not tell the two apart.
std::size_t Listeners(EventManager& bus, CTEventType type) {
  auto it = bus.dicHandler.find(type);
  return it == bus.dicHandler.end() ? 0 : it->second->size();
}

using HudTest = MainUITest;

TEST(LostEarlyReason, SaysHowManyBallsCanStillReachTheBox) {
  // The wording has three forms: plural, singular at exactly one, and "No ball" at zero.
  EXPECT_EQ(MainUI::LostEarlyReason(12, 30), "Only 12 balls can still reach the box \u2014 30 needed");
  EXPECT_EQ(MainUI::LostEarlyReason(1, 30), "Only 1 ball can still reach the box \u2014 30 needed");
  EXPECT_EQ(MainUI::LostEarlyReason(0, 30), "No ball can still reach the box \u2014 30 needed");
}

TEST_F(HudTest, CreationBindsTheLayoutAndListensUntilDestroyed) {
  Start();
  MainUI& hud = *ui();
  const engine::Ref<SceneObject> bound[] = {
      hud.guide,     hud.countDown,  hud.oneButton,    hud.againButton, hud.refreshButton,
      hud.settle,    hud.flag,       hud.user,         hud.LevelText,   hud.bgPanel,
      hud.topImage,  hud.tryImage,   hud.prizeBgImage, hud.starBgImage, hud.ballBgImage,
      hud.lineImage, hud.ImageLevel, hud.pencil_bar,   hud.pencil_Text, hud.star3,
      hud.star2,     hud.star1,      hud.info,         hud.hintText,    hud.pencil_Img};
  // A set drops duplicates, so its size falls short when two fields are bound to the same layout
  // object, for example two of the stars.
  std::set<SceneObject*> distinct;
  for (const auto& child : bound) {
    ASSERT_TRUE(child);
    distinct.insert(child.get());
  }
  EXPECT_EQ(distinct.size(), std::size(bound));
  EXPECT_EQ(hud.flag->name(), "Flag");
  // The banner rests 140 above the top of a 1920-high canvas centred on the interface.
  EXPECT_FLOAT_EQ(hud.topInitPosY, 960.0f + 140.0f);
  for (const CTEventType type : kListened) EXPECT_EQ(Listeners(bus(), type), 1u) << ToString(type);

  // The event bus outlives the interface. A handler left on it would be called for an object that
  // is gone, which is why the counts must drop to zero.
  session->world().DestroyImmediate(*game().main_ui);
  for (const CTEventType type : kListened) EXPECT_EQ(Listeners(bus(), type), 0u) << ToString(type);
  Emit(CTEventType::DRAW_PENCIL);  // nobody left to hear it, and no harm done
}

TEST_F(HudTest, BeforeTheFirstFrameItShowsGoldAndLevelAndHidesTheResultBackground) {
  ASSERT_TRUE(booted);
  // Set before Start, because the interface fills in these texts as it comes up.
  data().Gold(120);
  data().LevelId(4);
  Start();
  EXPECT_EQ(TextOf("GoldText").text, "120");
  EXPECT_EQ(TextOf("LevelText").text, "Level 4");
  EXPECT_FALSE(Child("bgPanel").activeSelf());
}

TEST_F(HudTest, ALevelPlayedByTheTestSwitchShowsItsOwnNumber) {
  ASSERT_TRUE(booted);
  GameLaunch* launch = GameLaunch::Instance();
  ASSERT_TRUE(launch);
  launch->TestOpen = true;
  // Progress is set to 4 and the switch to 7, so the text shows which of the two was read.
  launch->levelId = 7;
  data().LevelId(4);
  Start();
  EXPECT_EQ(TextOf("LevelText").text, "Level 7");
}

// One gauge reading: ink left and ink budget, then the expected stars, fill and percent text.
// "ui_star1" is a star still held and "ui_star2" a lost one. Any ink at all holds the first star;
// the second needs about a third of the budget and the third about two thirds.
struct InkCase {
  float left;
  float budget;
  const char* star1;
  const char* star2;
  const char* star3;
  float fill;
  const char* percent;
};

TEST_F(HudTest, InkGaugeFollowsTheInkLeft) {
  Start();
  // Plain rounding would turn 0.6665 into 67, the number 0.667 shows with three stars, so it shows
  // 66. In the same way 0.3329 shows 32 instead of 33, and 0.004 shows 1 instead of 0, since 0
  // stands for no ink. Shares below zero are clamped to an empty gauge.
  const InkCase cases[] = {
      {0.0f, 10.0f, "ui_star2", "ui_star2", "ui_star2", 0.0f, "0"},
      {1.25f, 10.0f, "ui_star1", "ui_star2", "ui_star2", 0.125f, "12"},  // 12.5 rounds to even
      {0.333f, 1.0f, "ui_star1", "ui_star1", "ui_star2", 0.333f, "33"},
      {0.667f, 1.0f, "ui_star1", "ui_star1", "ui_star1", 0.667f, "67"},
      // Next to a threshold the number rounds toward it, never onto the other side's number.
      {0.6665f, 1.0f, "ui_star1", "ui_star1", "ui_star2", 0.6665f, "66"},
      {0.3329f, 1.0f, "ui_star1", "ui_star2", "ui_star2", 0.3329f, "32"},
      {0.004f, 1.0f, "ui_star1", "ui_star2", "ui_star2", 0.004f, "1"},
      {10.0f, 10.0f, "ui_star1", "ui_star1", "ui_star1", 1.0f, "100"},
      {-1.0f, 10.0f, "ui_star2", "ui_star2", "ui_star2", 0.0f, "0"},
      {5.0f, 0.0f, "ui_star2", "ui_star2", "ui_star2", 0.0f, "0"},  // no budget: an empty gauge, not a crash
      {0.0f, 0.0f, "ui_star2", "ui_star2", "ui_star2", 0.0f, "0"},
  };
  for (const InkCase& ink : cases) {
    SCOPED_TRACE(std::to_string(ink.left) + " of " + std::to_string(ink.budget));
    // Despite its name the field holds the ink still left: equal to the budget, it gives a full
    // gauge. Both values are set before the event, which carries no payload of its own.
    data().Pencil_Drawn_Len = ink.left;
    data().Pencil_Draw_Max_Len = ink.budget;
    Emit(CTEventType::DRAW_PENCIL);
    EXPECT_EQ(SpriteOf("star1"), ink.star1);
    EXPECT_EQ(SpriteOf("star2"), ink.star2);
    EXPECT_EQ(SpriteOf("star3"), ink.star3);
    EXPECT_FLOAT_EQ(ImageOf("pencil_bar").fillAmount(), ink.fill);
    EXPECT_EQ(TextOf("pencil_Text").text, ink.percent);
  }
}

TEST_F(HudTest, LevelBannerHidesWhileTheLevelIsPlayed) {
  Start();
  const std::pair<GameStatus, bool> cases[] = {{GameStatus::WAITIING, true},
                                               {GameStatus::GAMING, false},
                                               {GameStatus::READY_SETTLE, false},
                                               {GameStatus::SETTLE, true},
                                               {GameStatus::NONE, true}};
  for (const auto& [status, shown] : cases) {
    game().gameStatus = status;
    // The status is written directly and no event is sent, so the banner can only catch up when a
    // frame runs.
    session->Frame(kFrame);
    EXPECT_EQ(Child("ImageLevel").activeSelf(), shown) << ToString(status);
  }
}

TEST_F(HudTest, StartGamePlaysAndHidesTheGuideTwoSecondsLater) {
  Start();
  Emit(CTEventType::START_GAME);
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);
  // The two runs end at 1.95 s and 2.05 s, on either side of the two-second delay.
  Run(1.95f);
  EXPECT_TRUE(Child("Guide").activeSelf());
  Run(0.1f);
  EXPECT_FALSE(Child("Guide").activeSelf());
}

TEST_F(HudTest, NextLevelButtonActsOnce) {
  Start();
  MainUI* first = ui();
  // A reward other than zero makes a second crediting visible as a change in gold.
  first->passGold = 30;
  Child("OneButton").SetActive(true);  // as the win screen shows it
  const int gold = data().Gold();
  ButtonOf("OneButton").Click();
  ButtonOf("OneButton").Click();   // disabled by the first click
  EXPECT_EQ(data().Gold(), gold);  // the result credited the reward; the button only moves on
  // The old interface must last through 1.45 s and be replaced by 1.55 s, which puts the delay at
  // about a second and a half.
  Run(1.45f);
  EXPECT_EQ(ui(), first);
  Run(0.1f);
  EXPECT_NE(ui(), first);                      // a new level brings a new interface
  EXPECT_EQ(analytics->reports().size(), 2u);  // two level starts: the first level and the next
}

TEST_F(HudTest, RetryButtonActsOnceAfterASecond) {
  Start();
  MainUI* first = ui();
  Child("AgainButton").SetActive(true);  // as the loss screen shows it
  ButtonOf("AgainButton").Click();
  ButtonOf("AgainButton").Click();
  Run(0.95f);
  EXPECT_EQ(ui(), first);
  Run(0.1f);
  EXPECT_NE(ui(), first);
  // Time for a second reload, had the second click queued one; it would add a third report.
  Run(1.5f);
  EXPECT_EQ(analytics->reports().size(), 2u);
}

struct RestartCase {
  int levelId;     // progress when the level was loaded; fixture's valid levels: 1, 2, 3
  bool pinsLevel;  // random play: the level just played is written as the one to retry
};

class RestartTest : public MainUITest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, RestartReloadsAtOnceAndPinsTheLevelOnlyInRandomPlay) {
  ASSERT_TRUE(booted);
  // The first frame loads the level, so progress must be in place before Start.
  data().LevelId(GetParam().levelId);
  Start();
  // The level really loaded, which in random play need not equal the progress number. It is taken
  // before the click, since the restart loads again.
  const int played = data().realityLevelId;
  MainUI* first = ui();
  ButtonOf("RefreshButton").Click();
  EXPECT_NE(ui(), first);  // at once, not after a delay
  // -1 means that no level is pinned. Past the last valid level the next one is drawn at random,
  // so without the pin a restart could bring a different level.
  EXPECT_EQ(data().NoPassLevelId(), GetParam().pinsLevel ? played : -1);
  EXPECT_EQ(data().realityLevelId, played);  // the same level again
  EXPECT_EQ(analytics->reports().size(), 2u);
}

// 3 is the last valid level and still ordinary play; 4 is the first number past it and 9 lies well
// beyond.
INSTANTIATE_TEST_SUITE_P(Progress, RestartTest,
                         ::testing::Values(RestartCase{3, false}, RestartCase{4, true}, RestartCase{9, true}));

TEST_F(HudTest, HintPopupsRiseAndGoEachOnItsOwn) {
  Start();
  Emit(CTEventType::HINT_NUMBER, {glm::vec3(300, 800, 5), 1});
  Run(0.5f);
  Emit(CTEventType::HINT_NUMBER, {glm::vec3(600, 400, 5), 1});
  // The popups carry the same name as their hidden template, so being active is what tells them
  // apart. They are expected in order of creation, the older one first.
  std::vector<SceneObject*> popups;
  for (const auto& child : ui()->object().children())
    if (child->name() == "HintText" && child->activeSelf()) popups.push_back(child.get());
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_FALSE(ui()->hintText->activeSelf());  // the template itself stays hidden
  EXPECT_EQ(popups[1]->GetComponent<engine::ui::Text>()->text, "-1");
  // The popup takes x and y from the payload and drops its depth: 5 becomes 0.
  EXPECT_EQ(popups[1]->transform().position(), glm::vec3(600, 400, 0));
  const float firstY = popups[0]->transform().position().y;
  EXPECT_GT(firstY, 800.0f);
  EXPECT_LT(firstY, 830.0f);

  // These references turn empty when their object is destroyed. The raw pointers in the list would
  // dangle, so the checks after the next run must not use them.
  const engine::Ref<SceneObject> first(popups[0]), second(popups[1]);
  // The first popup is now 1.05 s old and the second 0.55 s, so only the first has outlived its
  // second.
  Run(0.55f);
  EXPECT_FALSE(first);  // its second is over
  ASSERT_TRUE(second);
  EXPECT_LT(second->transform().position().y, 430.0f);
  Run(0.5f);
  EXPECT_FALSE(second);
}

TEST_F(HudTest, MalformedPayloadsAreRefusedWithOneErrorAndNoEffect) {
  Start();
  SceneObject& pencil = Child("pencil_Img");
  // A popup made from a bad payload would be a new child, so an unchanged count proves that none
  // was created.
  const std::size_t children = ui()->object().childCount();
  struct Bad {
    CTEventType type;
    EventArgs args;
  };
  // Each of the three events gets one payload that is too short and one with an element of the
  // wrong type.
  const Bad cases[] = {
      {CTEventType::HINT_NUMBER, {glm::vec3(1, 2, 3)}},  // the second element must be there
      {CTEventType::HINT_NUMBER, {glm::vec2(1, 2), 1}},
      {CTEventType::PRESS_OR_RELEASE_SCREEN, {true}},
      {CTEventType::PRESS_OR_RELEASE_SCREEN, {1, glm::vec2(5, 5)}},  // an int is not the bool it needs
      {CTEventType::PRESS_SCREEN_MOVE, {}},
      {CTEventType::PRESS_SCREEN_MOVE, {glm::vec3(5, 5, 0)}},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(ToString(bad.type));
    // A fresh capture for each case, so the count of one line covers this event alone.
    engine::LogCapture log;
    Emit(bad.type, bad.args);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.CountContaining(ToString(bad.type)), 1);
    EXPECT_EQ(ui()->object().childCount(), children);
    EXPECT_FALSE(pencil.activeSelf());
    EXPECT_EQ(pencil.transform().localEulerAngles().z, 330.0f);
  }
}

TEST_F(HudTest, PencilFollowsTheFingerAndRocksWhileItMoves) {
  Start();
  SceneObject& pencil = Child("pencil_Img");
  engine::Transform& cursor = pencil.transform();
  Emit(CTEventType::PRESS_OR_RELEASE_SCREEN, {true, glm::vec2(200, 300)});
  EXPECT_TRUE(pencil.activeSelf());
  EXPECT_EQ(cursor.position(), glm::vec3(200, 300, 0));
  EXPECT_EQ(ui()->lastPos, glm::vec2(200, 300));

  // The first move shifts the pencil at once and starts a swing; isCompeleted stays false until
  // that swing is over.
  Emit(CTEventType::PRESS_SCREEN_MOVE, {glm::vec2(210, 300)});
  EXPECT_EQ(cursor.position(), glm::vec3(210, 300, 0));
  EXPECT_FALSE(ui()->isCompeleted);
  Emit(CTEventType::PRESS_SCREEN_MOVE, {glm::vec2(220, 300)});  // mid-swing: no second swing starts
  Run(0.25f);
  EXPECT_TRUE(ui()->isCompeleted);
  // Swings alternate between two angles: the first goes from 330 to 315, the next one back to 330.
  EXPECT_EQ(cursor.localEulerAngles().z, 315.0f);
  Emit(CTEventType::PRESS_SCREEN_MOVE, {glm::vec2(220, 300)});  // not moved: no swing
  EXPECT_TRUE(ui()->isCompeleted);
  Emit(CTEventType::PRESS_SCREEN_MOVE, {glm::vec2(230, 310)});
  Run(0.25f);
  EXPECT_EQ(cursor.localEulerAngles().z, 330.0f);

  Emit(CTEventType::PRESS_OR_RELEASE_SCREEN, {false, glm::vec2(240, 320)});
  EXPECT_FALSE(pencil.activeSelf());
  EXPECT_EQ(cursor.position(), glm::vec3(240, 320, 0));
  // The release clears the remembered position but still moves the hidden pencil to where the
  // finger left.
  EXPECT_EQ(ui()->lastPos, glm::vec2(0, 0));

  // Starting from an angle other than the two above, five moves with 0.3 s each must leave exactly
  // the starting angle, so no drift may build up.
  cursor.SetLocalEulerAngles({0, 0, 10});
  Emit(CTEventType::PRESS_OR_RELEASE_SCREEN, {true, glm::vec2(0, 0)});
  for (int i = 1; i <= 5; ++i) {
    Emit(CTEventType::PRESS_SCREEN_MOVE, {glm::vec2(10.0f * i, 0)});
    Run(0.3f);
  }
  EXPECT_EQ(cursor.localEulerAngles().z, 10.0f);
}

TEST_F(HudTest, GuideFingerSwingsEndlessly) {
  Start();
  // Hidden first, so that the next check can only pass if ShowGuide itself brings the guide back.
  Child("Guide").SetActive(false);
  ui()->ShowGuide();
  EXPECT_TRUE(Child("Guide").activeSelf());
  engine::Transform& finger = Child("FingerImage").transform();
  // One round lasts 4 × 1.04 = 4.16 s. The checks fall at 2.08 s, 3.08 s and 6.24 s, so the first
  // and the last are one round apart and must find the finger in the same place.
  Run(1.04f + 1.04f);
  EXPECT_NEAR(finger.localPosition().x, 92.0f, 1e-3f);
  EXPECT_NEAR(finger.localPosition().y, 23.0f, 1e-3f);
  Run(1.0f);
  EXPECT_LT(finger.localPosition().x, 0.0f);  // on its way back
  Run(4 * 1.04f - 1.0f);                      // a whole round after the first check
  EXPECT_NEAR(finger.localPosition().x, 92.0f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
