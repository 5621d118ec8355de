/*
 * Boots the shipped race headless, drives it with scripted fingers and checks how the runners
 * move, start, steer, rank and finish. RaceTest boots once per test and works on the player and
 * three AI runners found in the world, while GentleRace boots a new game for each simulated race.
 * A scripted finger event is stamped with the fingers' elapsed time, and a frame must then be run
 * for the game to see it. Whole races are stepped frame by frame until the game status is SETTLE
 * or a frame limit runs out, and the outcome is read after that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/boot/game_session.h"
#include "game/core/event_manager.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/runner/ai_controller.h"
#include "game/runner/charactor.h"
#include "game/runner/player_charactor.h"
#include "game/runner/player_controller.h"
#include "game/runner/race.h"
#include "game/runner/race_track.h"
#include "game/ui/main_ui.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

constexpr long long kRaceFrames = 60LL * 60;  // a minute of game time; the race takes about fifteen seconds

using testing_support::kFrame;

engine::PhysicsSettings GroundPhysics() {
  engine::PhysicsSettings settings;
  settings.plane = engine::PhysicsPlane::Ground;
  settings.planeDepth = 1.0f;
  return settings;
}

// The shipped race, booted as `inkfall --race` boots it, with a scripted finger.
class RaceTest : public testing_support::HeadlessGame {
 protected:
  void SetUp() override {
    engine::SetLogThreshold(engine::LogLevel::Error);
    // A fatal assertion inside a called function leaves only that function, so this macro is what
    // stops SetUp when Boot fails.
    ASSERT_NO_FATAL_FAILURE(Boot({.scene = "Scenes/Race", .physics = GroundPhysics()}));
    Frames(1);
    // The isAI flag picks out the opponents, since a search for Charactor may return the player as
    // well.
    for (Charactor* runner : session->world().FindObjectsOfType<Charactor>()) {
      if (runner->isAI) ais.push_back(runner);
    }
    player = session->world().FindObjectOfType<PlayerCharactor>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(ais.size(), 3u);
  }

  Game& game() { return *Game::Instance(); }
  DataManager& data() { return *DataManager::Instance(); }
  PlayerController& controller() { return *player->object().GetComponent<PlayerController>(); }
  // Down and up each get a frame of their own, and the up is stamped after the first frame has
  // run, so the game sees a press and then a release. Both use the same point, so a tap starts
  // play without steering.
  void Tap(glm::vec2 at = {540, 600}) {
    fingers->AddDown(fingers->elapsed(), 0, at);
    Frames(1);
    fingers->AddUp(fingers->elapsed(), 0, at);
    Frames(1);
  }
  // Plays until the level settles; false if it never does.
  bool UntilSettled() {
    // The status is tested before each frame, so stepping stops at the first settled one and
    // callers read the state as it was then.
    for (long long i = 0; i < kRaceFrames && game().gameStatus != GameStatus::SETTLE; ++i) session->Frame(kFrame);
    return game().gameStatus == GameStatus::SETTLE;
  }

  // Borrowed from the session's world, which owns the runners; neither pointer may be used once
  // that world is gone.
  PlayerCharactor* player = nullptr;
  std::vector<Charactor*> ais;
};

TEST_F(RaceTest, StatusesSetTheAnimatorsStateParameter) {
  struct Case {
    CharactorStatus status;
    int state;
  };
  // The order matters for the last row: NONE expects 0 only because IDLE has just written 0.
  // Placed right after DEAD, it would have to expect 5.
  const Case cases[] = {{CharactorStatus::RUN, 1},      {CharactorStatus::JUMP, 2}, {CharactorStatus::VICTORY, 3},
                        {CharactorStatus::VICTORY1, 4}, {CharactorStatus::DEAD, 5}, {CharactorStatus::IDLE, 0},
                        {CharactorStatus::NONE, 0}};  // NONE is stored and leaves the animator as it was
  engine::Animator& animator = *player->animator;
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.status));
    player->SetStatus(c.status);
    EXPECT_EQ(player->charactorStatus, c.status);
    EXPECT_EQ(animator.GetInteger("state"), c.state);
  }
  // No status in the table writes 9, so finding it again afterwards shows that repeating the
  // current status did not touch the animator.
  animator.SetInteger("state", 9);
  player->SetStatus(CharactorStatus::NONE);  // unchanged: nothing happens
  EXPECT_EQ(animator.GetInteger("state"), 9);
}

TEST_F(RaceTest, MovePullsTheVelocityAThirdOfTheWayAndIgnoresTheSteering) {
  engine::RigidBody& body = *player->_rigidbody;
  EXPECT_EQ(&body, player->object().GetComponent<engine::RigidBody>()) << "bound by the content";
  body.SetVelocity({2.0f, 0.0f, 0.0f});
  player->pendingVelocity = {10.0f, 0.0f, 4.0f};
  // Each axis covers 0.35 of the gap to pendingVelocity: x goes from 2 towards 10 and ends at 2 +
  // 8 * 0.35 = 4.8, z from 0 towards 4 and ends at 1.4. The LEFT steering passed in must not show
  // in either.
  player->Move({WalkDir::LEFT, -30.0f, -10.0f});
  const glm::vec3 v = body.velocity();
  EXPECT_NEAR(v.x, 2.0f + 8.0f * 0.35f, 1e-5f);
  EXPECT_NEAR(v.z, 4.0f * 0.35f, 1e-5f);
  EXPECT_EQ(v.y, 0.0f);
}

TEST_F(RaceTest, OnlyTheGroundLayerCountsAsGround) {
  engine::SceneObject* under = player->isOnGround();
  ASSERT_NE(under, nullptr) << "it stands on the track";
  EXPECT_EQ(under->layer(), session->resources().Layers().NameToLayer("Ground"));

  // Beside the track, over a solid block on another layer and a volume on "Ground" that lies too deep.
  engine::World& world = session->world();
  auto block = [&](const char* layer, glm::vec3 at) {
    engine::SceneObject& made = world.CreateObject("Block");
    made.SetLayer(session->resources().Layers().NameToLayer(layer));
    made.transform().SetPosition(at);
    made.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 2.0f};
  };
  block("Obstacle", {-20.0f, 0.5f, 5.0f});
  // With a half height of 1 around y -3, the top lies at -2, which is 2.5 below the height of 0.5
  // the player is put at.
  block("Ground", {-30.0f, -3.0f, 5.0f});
  player->transform().SetPosition({-20.0f, 0.5f, 5.0f});
  EXPECT_EQ(player->isOnGround(), nullptr);
  player->transform().SetPosition({-30.0f, 0.5f, 5.0f});
  EXPECT_EQ(player->isOnGround(), nullptr) << "more than 1.5 below the ray's start";
}

TEST_F(RaceTest, FingersStartTheRaceAndSteerByTheirHorizontalMovement) {
  // Counts the START_GAME events, so that a second start during play would be noticed.
  struct Heard {
    int starts = 0;
    void Start(const EventArgs&) { ++starts; }
  } heard;
  EventManager::Instance()->On(CTEventType::START_GAME, CallBack(&heard, &Heard::Start));
  engine::Finger finger;
  ASSERT_EQ(game().gameStatus, GameStatus::WAITIING);
  controller().FingerDown(finger);
  EXPECT_EQ(heard.starts, 1);
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING) << "the interface starts play on START_GAME";

  struct Move {
    float dx;
    Walk_L_R walk;
  };
  // The speed carries the finger's movement unchanged, while rotateY takes only its sign: 12 gives
  // 10 and -7.5 gives -10.
  const Move moves[] = {{12.0f, {WalkDir::RIGHT, 12.0f, 10.0f}},
                        {-7.5f, {WalkDir::LEFT, -7.5f, -10.0f}},
                        {0.0f, {WalkDir::NONE, 0.0f, 0.0f}}};
  for (const Move& m : moves) {
    // The vertical 40 is the same in every case, and the last one still expects no steering, so
    // vertical movement alone must not turn the runner.
    finger.screenDelta = {m.dx, 40.0f};
    controller().FingerUpdate(finger);
    EXPECT_EQ(controller().walk_l_r.dir, m.walk.dir) << m.dx;
    EXPECT_EQ(controller().walk_l_r.speed, m.walk.speed) << m.dx;
    EXPECT_EQ(controller().walk_l_r.rotateY, m.walk.rotateY) << m.dx;
  }
  EXPECT_EQ(heard.starts, 1) << "only a waiting game is started";
  finger.screenDelta = {5.0f, 0.0f};
  controller().FingerUpdate(finger);
  controller().FingerUp(finger);
  EXPECT_EQ(controller().walk_l_r.dir, WalkDir::NONE) << "a lifted finger stops steering";

  controller().FingerDown(finger);
  // The delta is still 5 from above, so this leaves the steering at RIGHT before the status
  // changes. Had the later -5 been heard it would read LEFT, and had the lift been heard, NONE.
  controller().FingerUpdate(finger);
  game().SetGameStatus(GameStatus::READY_SETTLE);
  finger.screenDelta = {-5.0f, 0.0f};
  controller().FingerUpdate(finger);
  EXPECT_EQ(controller().walk_l_r.dir, WalkDir::RIGHT) << "ignored once play is settling";
  controller().FingerUp(finger);
  EXPECT_EQ(controller().walk_l_r.dir, WalkDir::RIGHT);
  // The listener is a local variable, so it has to be taken off before the test returns; the same
  // object and method are named as in On.
  EventManager::Instance()->Off(CTEventType::START_GAME, CallBack(&heard, &Heard::Start));
}

// The runner steers by the first finger down until it lifts: a second finger's drag and lift change nothing.
TEST_F(RaceTest, OnlyTheFirstFingerDownSteers) {
  // Takes the member function to call, so that downs, moves and lifts alike are stamped with the
  // present time and get a frame each. ASSERT_TRUE needs a function returning void, and its
  // failure leaves only the lambda.
  const auto play = [&](bool (engine::ScriptedFingers::*add)(double, int, glm::vec2), int finger, glm::vec2 at) {
    ASSERT_TRUE(((*fingers).*add)(fingers->elapsed(), finger, at));
    Frames(1);
  };
  play(&engine::ScriptedFingers::AddDown, 0, {540, 600});
  play(&engine::ScriptedFingers::AddDown, 1, {200, 600});
  play(&engine::ScriptedFingers::AddMove, 1, {500, 600});
  EXPECT_EQ(controller().walk_l_r.dir, WalkDir::NONE) << "the second finger's drag";
  // From 540 to 520 is 20 to the left, while the second finger has just gone 300 to the right, so
  // the expected LEFT can come only from the first.
  play(&engine::ScriptedFingers::AddMove, 0, {520, 600});
  EXPECT_EQ(controller().walk_l_r.dir, WalkDir::LEFT);
  play(&engine::ScriptedFingers::AddUp, 1, {500, 600});
  play(&engine::ScriptedFingers::AddMove, 0, {560, 600});
  EXPECT_EQ(controller().walk_l_r.dir, WalkDir::RIGHT) << "the first finger steers on after the second lifts";
  play(&engine::ScriptedFingers::AddUp, 0, {560, 600});
  EXPECT_EQ(controller().walk_l_r.dir, WalkDir::NONE);
}

TEST_F(RaceTest, HoldingStillFinishesTheTrackAndTheHudShowsThePlace) {
  Frames(2);
  // The race tells a newcomer what to do, and has no hint to give.
  auto prompt = [&] {
    // A missing prompt and a hidden one both read as an empty string, so the check after the
    // finish accepts either.
    const engine::SceneObject* shown = session->world().Find("RacePrompt");
    return shown && shown->activeInHierarchy() ? shown->GetComponent<engine::ui::Text>()->text : std::string();
  };
  EXPECT_EQ(prompt(), "Touch to start\nDrag to steer");
  const engine::SceneObject* hint = session->world().Find("HintButton");
  EXPECT_TRUE(hint == nullptr || !hint->activeInHierarchy());
  // Gold and level are noted before the start, because the settlement is judged by what it adds to
  // them.
  const int goldBefore = data().Gold();
  const int levelBefore = data().LevelId();
  ASSERT_NE(player->animator->controller, nullptr) << "Animations/Runner";
  ASSERT_NE(player->animator->currentClip(), nullptr);
  EXPECT_EQ(player->animator->currentClip()->name, "idle") << "waiting at the start";
  Tap();
  ASSERT_EQ(game().gameStatus, GameStatus::GAMING);
  EXPECT_EQ(player->charactorStatus, CharactorStatus::RUN);
  EXPECT_TRUE(player->isCanMove);
  Frames(30);
  EXPECT_EQ(player->animator->currentClip()->name, "run");
  const MainUI& hud = *game().main_ui->GetComponent<MainUI>();
  ASSERT_TRUE(hud.rankText && hud.rankText->activeInHierarchy());
  EXPECT_EQ(hud.playerName, "You");
  const std::string shown = hud.rankText->GetComponent<engine::ui::Text>()->text;
  // Places count from 1, and the 4 is the player plus the three AI runners.
  EXPECT_EQ(shown, "You  " + std::to_string(player->ranking) + "/4");
  EXPECT_EQ(prompt(), "Drag to steer");

  ASSERT_TRUE(UntilSettled());
  EXPECT_TRUE(player->isReachEnd);
  EXPECT_TRUE(player->charactorStatus == CharactorStatus::VICTORY ||
              player->charactorStatus == CharactorStatus::VICTORY1)
      << ToString(player->charactorStatus);
  const Race& race = *session->world().FindObjectOfType<Race>();
  // Standings is indexed from 0, so place 1 is entry 0.
  EXPECT_EQ(race.Standings()[static_cast<std::size_t>(player->ranking - 1)], player);
  EXPECT_EQ(data().collectBallNum, 4 - player->ranking) << "the runners it beat";
  // Place 1 beats 3 runners and place 2 beats 2, so the equality can hold for both only with a
  // pass mark of 3.
  EXPECT_EQ(player->ranking == 1, data().collectBallNum >= data().passBallNumber) << "only the winner passes";
  // The race's own result: its place, its time, the gold the place pays; no level number moves.
  EXPECT_EQ(prompt(), "");
  // The table is indexed by place minus one, and the cap at 4 keeps a larger place on the fourth
  // entry.
  const int reward = MainUI::kRaceRewards[std::min(player->ranking, 4) - 1];
  EXPECT_EQ(data().Gold(), goldBefore + reward);
  EXPECT_EQ(data().LevelId(), levelBefore);
  auto text = [&](const char* name) {
    const engine::SceneObject* found = session->world().Find(name);
    const auto* label = found ? found->GetComponent<engine::ui::Text>() : nullptr;
    // A label that is not found yields its own name in the text, so a failed comparison says which
    // one was absent.
    return label ? label->text : std::string("(no ") + name + ")";
  };
  EXPECT_EQ(text("PrizeText"), std::to_string(reward));
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(text("BallNumText").rfind("Time 0:", 0), 0u) << text("BallNumText");
  const std::string banner = hud.LevelText->GetComponent<engine::ui::Text>()->text;
  EXPECT_NE(banner.find(" of 4"), std::string::npos) << banner;

  // The runner lies there after the result: the settlement is not started over.
  const int stars = data().GetStar();
  Frames(180);
  EXPECT_EQ(game().gameStatus, GameStatus::SETTLE);
  EXPECT_EQ(data().GetStar(), stars);
}

TEST_F(RaceTest, ADragOffTheEdgeFallsDead) {
  fingers->AddDown(fingers->elapsed(), 0, {100, 600});
  Frames(1);
  // Moves 20 px to the right in each of 48 frames, from 100 to 1060, so the steering never pauses
  // on the way to the edge.
  for (int i = 1; i <= 48; ++i) {
    fingers->AddMove(fingers->elapsed(), 0, {100.0f + 20.0f * static_cast<float>(i), 600.0f});
    Frames(1);
  }
  // No frame is run here: the lift is delivered by the frames that UntilSettled steps.
  fingers->AddUp(fingers->elapsed(), 0, {1060, 600});
  ASSERT_TRUE(UntilSettled());
  EXPECT_EQ(player->charactorStatus, CharactorStatus::DEAD);
  EXPECT_FALSE(player->isReachEnd);
  EXPECT_LT(player->transform().position().y, 0.0f) << "it fell off the track";
  EXPECT_EQ(data().collectBallNum, 0);
}

TEST_F(RaceTest, AiRunnersFinishOnTheirOwn) {
  EXPECT_EQ(AIController::aiOptList.size(), 8u);
  EXPECT_EQ(ais[0]->object().GetComponent<AIController>()->pressP, std::vector<float>(8, 1.0f));
  Tap();
  // Waits for the AI runners and not for SETTLE, so the frames go on even if the level settles
  // before the last of them arrives.
  for (long long i = 0; i < kRaceFrames; ++i) {
    session->Frame(kFrame);
    if (std::all_of(ais.begin(), ais.end(), [](const Charactor* ai) { return ai->isReachEnd; })) break;
  }
  for (const Charactor* ai : ais) {
    EXPECT_TRUE(ai->isReachEnd) << ai->charactorName << " " << ToString(ai->charactorStatus);
    EXPECT_NE(ai->charactorStatus, CharactorStatus::DEAD) << ai->charactorName;
  }
}

// A newcomer's steering: a finger held down that drifts gently (at most 6 px a frame on a 1080 px screen) towards
// where the player means to run: round the obstacle ahead by its free side, the inside of a bend but never over
// its gap, otherwise the middle, with a wobble that changes every half second (seeded).
struct RaceOutcome {
  // The defaults describe a race that never ran, so an early return from Run fails the caller's
  // check that it settled.
  bool settled = false;
  bool won = false;
  int place = 0;
};

class GentleRace : public testing_support::HeadlessGame {
 protected:
  // Plays one whole race in a game of its own. With steer off the finger goes down in the same way
  // but never moves, so the two kinds of run differ only in the steering.
  RaceOutcome Run(std::uint64_t seed, bool steer) {
    Boot({.seed = seed, .scene = "Scenes/Race", .physics = GroundPhysics()});
    Frames(1);
    PlayerCharactor* player = world().FindObjectOfType<PlayerCharactor>();
    const RaceTrack* track = world().FindObjectOfType<RaceTrack>();
    if (!player || !track) return {};
    // The wobble has its own generator, derived from the seed (1 gives 7920, 2 gives 15839), so a
    // seed replays the same steering.
    engine::Random wobble(seed * 7919 + 1);
    glm::vec2 finger{540, 1200};
    // This press starts the race, and the finger is never lifted, so later moves steer without a
    // new touch.
    fingers->AddDown(fingers->elapsed(), 0, finger);
    float noise = 0.0f;
    for (long long frame = 0; frame < kRaceFrames && Game::Instance()->gameStatus != GameStatus::SETTLE; ++frame) {
      if (steer) {
        // Drawn once in 30 frames and held in between; a new draw each frame would average out to
        // almost no drift.
        if (frame % 30 == 0) noise = wobble.Range(-0.35f, 0.35f);
        const RaceTrack::Place at = track->Locate(player->transform().position());
        float target = noise;
        // The bends: the first turns right, the second left; their gaps are on the inside edge.
        if (at.along > 20.0f && at.along < 42.0f) target += 0.9f;
        if (at.along > 50.0f && at.along < 72.0f) target -= 0.9f;
        for (std::size_t i = 0; i < track->obstacleAt.size(); ++i) {
          const float ahead = track->obstacleAt[i] - at.along;
          // An obstacle counts from 4 units ahead until 0.5 behind: one at 30 is heeded while the
          // runner is between 26 and 30.5.
          if (ahead < -0.5f || ahead > 4.0f) continue;
          const float side = track->obstacleAcross[i];
          // Replaces the target, wobble and bend offset included, when it passes within 1.1 of the
          // obstacle. An obstacle at 0.5 with a target of 0 gives -0.8, one at -0.5 gives 0.8, and
          // one exactly in the middle sends the runner to 1.3.
          if (std::abs(target - side) < 1.1f) target = side > 0.0f ? side - 1.3f : side + 1.3f;
        }
        // The finger moves in proportion to the error until the cap: 0.1 off gives 4 px, and from
        // 0.15 on it is 6 px.
        const float dx = std::clamp((target - at.across) * 40.0f, -6.0f, 6.0f);
        // At the edge of the screen the finger stops, so it can steer no further that way until it
        // has moved back.
        finger.x = std::clamp(finger.x + dx, 0.0f, 1080.0f);
        fingers->AddMove(fingers->elapsed(), 0, finger);
      }
      Frames(1);
    }
    RaceOutcome outcome;
    outcome.settled = Game::Instance()->gameStatus == GameStatus::SETTLE;
    outcome.place = player->ranking;
    // Ranking first is not enough, since a runner may hold that place without having reached the
    // end.
    outcome.won = player->ranking == 1 && player->isReachEnd;
    return outcome;
  }
};

// The first race is one a newcomer can win: gentle steering wins on at least one of three seeds, and a runner
// never steered never wins.
TEST_F(GentleRace, GentleSteeringWinsWithinThreeTriesAndHoldingStillNever) {
  int wins = 0;
  std::string places;
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    const RaceOutcome gentle = Run(seed, true);
    // Same seed as the steered race, so the comparison is between two ways of playing one start.
    const RaceOutcome still = Run(seed, false);
    EXPECT_TRUE(gentle.settled && still.settled) << "seed " << seed;
    EXPECT_FALSE(still.won) << "seed " << seed << ": a runner never steered won";
    wins += gentle.won ? 1 : 0;
    places += " " + std::to_string(gentle.place);
  }
  EXPECT_GE(wins, 1) << "gentle steering placed" << places;
}

}  // namespace
}  // namespace game
