#include <climits>
#include <vector>

#include "game/core/game_platform.h"
#include "game/game/level_choice.h"
#include "tests/game/ui/main_ui_fixture.h"

namespace game::testing {
namespace {

using engine::SceneObject;

class ResultTest : public MainUITest {
 protected:
  // A level loaded at progress `levelId` (fixture's valid levels: 1, 2, 3), played to its end.
  void Finish(int levelId, int collected, int needed, std::vector<int> stars) {
    ASSERT_TRUE(booted);
    data().LevelId(levelId);
    Start();
    played = data().realityLevelId;
    data().collectBallNum = collected;
    data().passBallNumber = needed;
    data().smallLevelStar = std::move(stars);
    analytics->Clear();
    game().SetGameStatus(GameStatus::SETTLE);  // raises GAME_OVER
  }

  int Coins() {
    int coins = 0;
    for (const auto& child : ui()->object().children()) coins += child->name() == "gold" ? 1 : 0;
    return coins;
  }

  int played = 0;
};

struct ResultCase {
  const char* name;
  int levelId;
  int collected;
  int needed;
  std::vector<int> stars;
  bool won;
  int levelIdAfter;
  bool lastIsPlayed;   // LastLevelId becomes the level played (else it stays -1)
  bool retryIsPlayed;  // NoPassLevelId becomes the level played (else it stays -1)
  float score;
};

class ResultCases : public ResultTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultCases, SavesTheLevelIdsAndReportsTheResult) {
  const ResultCase& c = GetParam();
  Finish(c.levelId, c.collected, c.needed, c.stars);
  EXPECT_EQ(ui()->isPass, c.won);
  EXPECT_EQ(data().LevelId(), c.levelIdAfter);
  EXPECT_EQ(data().LastLevelId(), c.lastIsPlayed ? played : -1);
  EXPECT_EQ(data().NoPassLevelId(), c.retryIsPlayed ? played : -1);
  EXPECT_EQ(SpriteOf("TopImage"), c.won ? "ui_green" : "ui_red");
  EXPECT_EQ(SpriteOf("Flag"), c.won ? "ui_level_conpleted" : "ui_you_lost");
  EXPECT_EQ(Child("Flag").GetComponent<engine::ui::RectTransform>()->sizeDelta,
            c.won ? glm::vec2(600, 150) : glm::vec2(400, 120));
  EXPECT_TRUE(Child("bgPanel").activeSelf());
  EXPECT_FALSE(Child("info").activeSelf());
  EXPECT_TRUE(Child("LineImage").activeSelf());
  EXPECT_EQ(Child("OneButton").activeSelf(), c.won);
  EXPECT_EQ(Child("AgainButton").activeSelf(), !c.won);
  EXPECT_EQ(Child("TryImage").activeSelf(), !c.won);
  ASSERT_EQ(analytics->reports().size(), 1u);
  // The level reported is the one played, before a win raises the progress.
  EXPECT_EQ(analytics->reports()[0], (engine::AnalyticsReport{engine::AnalyticsReport::Kind::LevelFinished,
                                                              std::to_string(c.levelId), c.won, c.score}));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ResultCases,
    ::testing::Values(ResultCase{"win_in_order", 2, 10, 10, {2, 1}, true, 3, false, false, 30.0f},
                      ResultCase{"win_in_random_play", 5, 12, 10, {3}, true, 6, true, false, 36.0f},
                      ResultCase{"loss_in_order", 2, 9, 10, {3}, false, 2, false, false, 0.0f},
                      ResultCase{"loss_in_random_play", 5, 0, 10, {3}, false, 5, false, true, 0.0f},
                      ResultCase{"win_without_stars", 4, 10, 10, {0, 0}, true, 5, true, false, 0.0f},
                      // A hand-edited save at the largest level number stays there instead of wrapping round.
                      ResultCase{"win_at_the_largest_level", INT_MAX, 10, 10, {3}, true, INT_MAX, true, false, 30.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTest, AWinInRandomPlayClearsTheLevelToRetry) {
  ASSERT_TRUE(booted);
  data().NoPassLevelId(2);  // a failed level waiting, which the next load plays
  Finish(5, 10, 10, {1});
  EXPECT_EQ(played, 2);
  EXPECT_EQ(data().NoPassLevelId(), -1);
  EXPECT_EQ(data().LastLevelId(), 2);
}

TEST_F(ResultTest, WinScreenTextsAndEntrance) {
  Finish(2, 10, 10, {2, 1});
  MainUI& hud = *ui();
  EXPECT_EQ(hud.passGold, 30.0f);
  EXPECT_EQ(TextOf("PrizeText").text, "30");
  // Stars board by board: two boards, rated 2 and 1.
  std::string stars;
  for (const auto& board : Child("BoardStars").children())
    stars += board->GetComponent<engine::ui::Image>()->sprite.name == "ui_star1" ? "*" : "-";
  EXPECT_EQ(stars, "**-*--");
  EXPECT_EQ(TextOf("BallNumText").text, " X  10");
  SceneObject& banner = Child("ImageLevel");
  EXPECT_EQ(banner.transform().localScale(), glm::vec3(0.7f, 0.7f, 1.0f));
  EXPECT_FLOAT_EQ(banner.transform().localPosition().y, 960.0f - 190.0f - 150.0f);
  EXPECT_EQ(Child("OneButton").transform().localScale(), glm::vec3(0.0f));

  Run(0.4f);
  EXPECT_FLOAT_EQ(Child("TopImage").transform().localPosition().y, hud.topInitPosY - 226.0f);
  Run(0.1f);
  EXPECT_FLOAT_EQ(Child("Settle").GetComponent<engine::ui::CanvasGroup>()->alpha(), 1.0f);
  Run(1.3f);
  EXPECT_FALSE(hud.isCanAdd);
  Run(0.1f);  // 1.9 s: the whole entrance has played
  EXPECT_TRUE(hud.isCanAdd);
  EXPECT_EQ(Child("OneButton").transform().localScale(), glm::vec3(1.0f));
  Run(0.55f);
  EXPECT_GT(Child("OneButton").transform().localScale().x, 1.0f);  // pulsing
  EXPECT_GT(Child("Flag").transform().localScale().x, 1.0f);
}

TEST_F(ResultTest, LossScreenEntrance) {
  Finish(2, 3, 10, {3});
  session->Frame(kFrame);
  EXPECT_FLOAT_EQ(Child("TopImage").transform().localPosition().y, ui()->topInitPosY - 226.0f);
  EXPECT_TRUE(Child("LevelText").activeSelf());
  Run(0.4f - kFrame);
  for (const char* name : {"Flag", "LevelText", "AgainButton"})
    EXPECT_EQ(Child(name).transform().localScale(), glm::vec3(1.0f)) << name;
  // The sad ball stays small, and the shade light: the course that was lost on stays in view.
  EXPECT_LT(Child("TryImage").transform().localScale().x, 0.5f);
  EXPECT_LE(Child("bgPanel").GetComponent<engine::ui::Image>()->color.a, 0.25f);
  Run(0.6f);
  EXPECT_GT(Child("AgainButton").transform().localScale().x, 1.0f);
}

// The reward is stored with the result; the coins that fly once the entrance is over count the HUD up to it.
TEST_F(ResultTest, TheResultCreditsTheRewardAndCoinsCountItUp) {
  data().Gold(100);
  Finish(2, 10, 10, {3});         // a reward of 30: 20 coins of 2 each on the counter
  EXPECT_EQ(data().Gold(), 130);  // stored at once
  EXPECT_EQ(Coins(), 0);
  Run(1.9f);
  EXPECT_EQ(Coins(), 20);
  EXPECT_EQ(TextOf("GoldText").text, "100");
  for (const auto& child : ui()->object().children()) {
    if (child->name() != "gold") continue;
    EXPECT_LE(child->transform().localScale().x, 0.1f);
    EXPECT_LE(std::abs(child->transform().localPosition().x), 80.0f);
    EXPECT_EQ(child->GetComponent<engine::ui::Image>()->sprite.name, "ui_Purple");
  }
  Run(0.68f);
  EXPECT_EQ(TextOf("GoldText").text, "100");
  Run(0.3f);  // 0.98 s: coins 0 to 6 have landed (coin i after 0.7 + 0.045 i)
  EXPECT_EQ(TextOf("GoldText").text, "114");
  EXPECT_EQ(Coins(), 13);
  Run(0.7f);
  // Each coin's share is rounded up, but the counter stops at what is stored.
  EXPECT_EQ(TextOf("GoldText").text, "130");
  EXPECT_EQ(Coins(), 0);
  ButtonOf("OneButton").Click();
  Run(1.55f);
  EXPECT_EQ(data().Gold(), 130);              // the button credits nothing more
  EXPECT_EQ(TextOf("GoldText").text, "130");  // the new interface's
}

TEST_F(ResultTest, NoRewardFliesNoCoins) {
  data().Gold(100);
  Finish(2, 10, 10, {0});
  EXPECT_EQ(TextOf("PrizeText").text, "0");
  Run(2.0f);
  ButtonOf("OneButton").Click();
  EXPECT_EQ(data().Gold(), 100);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(ResultTest, AChildMissingFromTheLayoutStopsTheResultThereWithOneError) {
  ASSERT_TRUE(booted);
  Start();
  session->world().DestroyImmediate(Child("Flag"));
  data().collectBallNum = 0;
  data().passBallNumber = 10;
  analytics->Clear();
  engine::LogCapture log;
  game().SetGameStatus(GameStatus::SETTLE);
  EXPECT_EQ(log.CountContaining("\"Flag\""), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(Child("bgPanel").activeSelf());  // what came before the title stays done
  EXPECT_EQ(SpriteOf("TopImage"), "ui_red");
  // The level is settled before the screen shows it: a broken layout loses no result.
  EXPECT_EQ(analytics->reports().size(), 1u);
}

// A layout child missing from the win screen: the win was settled whole (the next level, the stars, the reward)
// before the screen began to show it, so nothing of it is lost or half kept.
TEST_F(ResultTest, AChildMissingFromTheWinScreenLosesNothingOfTheWin) {
  ASSERT_TRUE(booted);
  data().Gold(100);
  data().LevelId(2);
  Start();
  session->world().DestroyImmediate(Child("PrizeBgImage"));
  data().collectBallNum = 10;
  data().passBallNumber = 10;
  data().smallLevelStar = {3};
  engine::LogCapture log;
  game().SetGameStatus(GameStatus::SETTLE);
  EXPECT_EQ(log.CountContaining("\"PrizeBgImage\""), 1);
  EXPECT_EQ(data().LevelId(), 3);
  EXPECT_EQ(data().Gold(), 130);
  EXPECT_EQ(LevelChoice::BestStars(GamePlatform::Of(world()).store.get(), data().realityLevelId), 3);
}

TEST_F(ResultTest, ScoreIndicatorCountsUpOnceTheEntranceIsOver) {
  Finish(2, 10, 10, {3});
  MainUI& hud = *ui();
  hud.total_gold = 25;
  hud.add_step = 10;
  hud.ScoreIndicator();
  EXPECT_EQ(TextOf("PrizeText").text, "30");  // before the entrance is over, nothing
  Run(2.0f);
  for (const char* expected : {"+ 10", "+ 20", "+ 25", "+ 25"}) {
    hud.ScoreIndicator();
    EXPECT_EQ(TextOf("PrizeText").text, expected);
  }
}

}  // namespace
}  // namespace game::testing
