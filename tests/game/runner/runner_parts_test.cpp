/*
 * Tests the race parts on a bare ground-plane world, without booting the game. A track is built
 * from a hierarchy of named objects and then asked for places and blocked stretches, a curve with
 * too many points is reported as a failure, and a finish line ranks the runners that cross it. The
 * fixture sets up singletons, services, physics and game data in its constructor, so a test adds
 * only its own track or runners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/core/game_failure.h"
#include "game/core/game_platform.h"
#include "game/core/singleton_state.h"
#include "game/game/data_manager.h"
#include "game/game/save_manager.h"
#include "game/runner/charactor.h"
#include "game/runner/finish_line.h"
#include "game/runner/race_track.h"

namespace game {
namespace {

// A world on the race's ground plane with the platform the game's parts read, and the game data.
class RunnerParts : public ::testing::Test {
 protected:
  RunnerParts() {
    // The reset runs before anything is registered, so it cannot wipe what this world sets up
    // below, and nothing carries over from a test that ran earlier in the same process.
    SingletonState::ResetAll();
    world.services().Emplace<GamePlatform>();
    world.services().Emplace<GameFailure>();
    engine::PhysicsSettings ground;
    ground.plane = engine::PhysicsPlane::Ground;
    ground.planeDepth = 1.0f;
    physics = std::make_unique<engine::PhysicsWorld>(world, ground);
    engine::SceneObject& services = world.CreateObject("services");
    services.AddComponent<SaveManager>();
    data = &services.AddComponent<DataManager>();
  }

  // A track of one curve through `controls`, five strips wide, with a gap in the middle strip from 4 to 6 and an
  // obstacle on the left strip at 8. It builds itself when it awakes, once its fields are set.
  RaceTrack& Track(std::vector<glm::vec3> controls) {
    engine::SceneObject& track = world.CreateObject("Track");
    engine::SceneObject& curves = world.CreateObject("Curves", &track);
    engine::SceneObject& curve = world.CreateObject("Curve0", &curves);
    for (std::size_t i = 0; i < controls.size(); ++i)
      world.CreateObject("P" + std::to_string(i), &curve).transform().SetPosition(controls[i]);
    // The deferral holds back the awake until it leaves scope at the return. Without it the track
    // would build itself inside AddComponent, before the gap and obstacle fields below are filled.
    engine::World::AwakeDeferral deferral(world);
    RaceTrack& built = track.AddComponent<RaceTrack>();
    // The gap lists are parallel: entry 0 of each together describes one gap, and strips count
    // from zero.
    built.gapFrom = {4.0f};
    built.gapTo = {6.0f};
    built.gapStrip = {2};  // the middle one of five
    built.obstacleAt = {8.0f};
    built.obstacleAcross = {-1.6f};  // on the left strip
    return built;
  }

  Charactor& Runner(const std::string& name, bool ai) {
    Charactor& runner = world.CreateObject(name).AddComponent<Charactor>();
    runner.isAI = ai;
    return runner;
  }

  engine::World world;
  std::unique_ptr<engine::PhysicsWorld> physics;
  DataManager* data = nullptr;
};

TEST_F(RunnerParts, ATrackFollowsItsCurveAndKnowsItsGapsAndObstacles) {
  RaceTrack* track = &Track({{0, 0.5f, 0}, {0, 0.5f, 5}, {0, 0.5f, 10}});
  // The controls lie on a straight line along z, from 0 to 10, so distance along the track equals
  // z and the expected numbers can be read off directly.
  EXPECT_NEAR(track->length(), 10.0f, 0.05f);
  for (const glm::vec3& point : track->middle()) EXPECT_FLOAT_EQ(point.y, 0.5f);
  const RaceTrack::Place place = track->Locate({1.0f, 0.5f, 5.0f});
  EXPECT_NEAR(place.along, 5.0f, 0.05f);
  // Only the distance from the middle is pinned; the sign, which tells the side, is left open.
  EXPECT_NEAR(std::abs(place.across), 1.0f, 0.05f);
  EXPECT_TRUE(track->IsBlocked(3.0f, 7.0f, 0.0f, 0.1f)) << "the gap in the middle strip";
  EXPECT_FALSE(track->IsBlocked(3.0f, 7.0f, -1.6f, 0.1f)) << "the left strip runs on past the gap";
  EXPECT_TRUE(track->IsBlocked(7.0f, 9.0f, -1.6f, 0.1f)) << "the obstacle on the left strip";
  EXPECT_FALSE(track->IsBlocked(0.0f, 3.0f, 0.0f, 0.1f));
  // The test added no finish line itself, so finding one shows that the track creates it while
  // building.
  EXPECT_NE(world.FindObjectOfType<FinishLine>(), nullptr);
}

TEST_F(RunnerParts, ACurveBeyondBezierSamplingIsRefusedAsContent) {
  engine::LogCapture log;
  std::vector<glm::vec3> tooMany;
  for (int i = 0; i < 69; ++i) tooMany.push_back({0.0f, 0.5f, static_cast<float>(i)});
  Track(tooMany);
  const std::string& why = world.services().Get<GameFailure>()->first;
  EXPECT_NE(why.find("'Curve0' has 69 control points"), std::string::npos) << why;
}

TEST_F(RunnerParts, TheFinishLineRanksRunnersAndCountsThoseThePlayerLeftBehind) {
  engine::SceneObject& line = world.CreateObject("Finish");
  FinishLine& finish = line.AddComponent<FinishLine>();
  Charactor& first = Runner("ai1", true);
  Charactor& player = Runner("player", false);
  Charactor& behind = Runner("ai2", true);
  Charactor& fallen = Runner("ai3", true);
  fallen.charactorStatus = CharactorStatus::DEAD;
  // -1 is a value no count can give, so an untouched field can be told from a count of zero.
  data->collectBallNum = -1;

  finish.Cross(first);
  EXPECT_EQ(first.charactorStatus, CharactorStatus::VICTORY);
  EXPECT_EQ(data->collectBallNum, -1) << "a runner of the AI collects nothing for the player";
  finish.Cross(first);   // once across is once
  finish.Cross(fallen);  // the dead never finish
  EXPECT_EQ(fallen.charactorStatus, CharactorStatus::DEAD);
  finish.Cross(player);
  EXPECT_EQ(player.charactorStatus, CharactorStatus::VICTORY1);
  EXPECT_TRUE(player.isReachEnd);
  // Of the three other runners only ai1 is across, which leaves ai2 and ai3. The count replaces
  // the -1; adding to it would give 1.
  EXPECT_EQ(data->collectBallNum, 2) << "the runner behind and the fallen one";
  finish.Cross(behind);
  // Five crossings leave three entries: the repeated one and the dead runner's are dropped.
  ASSERT_EQ(finish.order().size(), 3u);
  EXPECT_EQ(finish.order()[0].get(), &first);
  EXPECT_EQ(finish.order()[1].get(), &player);
  EXPECT_EQ(finish.order()[2].get(), &behind);
}

}  // namespace
}  // namespace game
