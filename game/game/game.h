#pragma once
// The game controller: play status, levels and sub-levels ("small levels"), balls, cameras.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/camera/virtual_camera.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/routine.h"
#include "game/core/scene_singleton.h"
#include "game/core/written_by.h"
#include "game/game/game_status.h"
#include "game/game/pooled_ball.h"

namespace game {

class BallGain;
class PortalEnd;

// The game controller: the status machine of play, level choice and loading, sub-levels, ball release and the
// pool, portals, cameras and the sub-level countdown.
class Game : public SceneSingleton<Game> {
 public:
  // The virtual cameras bound to the level's waypoints and widened for tall screens; a board after them (a level
  // may have up to Level::kSubLevelLimits.max) is seen through its camera as the level placed it.
  static constexpr int kBoundCameras = 3;

  GameStatus gameStatus = GameStatus::WAITIING;
  engine::Ref<engine::SceneObject> level;
  engine::Ref<engine::SceneObject> main_ui;
  std::vector<engine::Ref<engine::VirtualCamera>> cineCameras;  // sorted by object name; camera n serves sub-level n
  engine::Ref<engine::SceneObject> mainCamera;
  std::vector<engine::Ref<engine::SceneObject>> effects;  // effect instances of this level
  std::vector<engine::Ref<engine::SceneObject>> balls;    // live balls
  std::vector<engine::Ref<engine::SceneObject>> pools;    // retired, inactive balls waiting for reuse
  std::vector<engine::Ref<engine::Transform>> waypoints;  // camera targets, one per sub-level
  std::vector<engine::Ref<PortalEnd>> partals;
  int smallLevelId = 0;
  bool IsCanDrawLine = false;
  // The play rules' state, read by all and written here only: what happens elsewhere comes in through
  // ReArmRestCheck and CountDownRanOut.
  WrittenBy<bool, Game> isValidateEnterSL{false};   // the sub-level advance check is armed
  WrittenBy<bool, Game> isJamEnterSmallLv{false};   // forces the advance in the next frame
  WrittenBy<bool, Game> isTriggerCountDown{false};  // the countdown is armed for the balls' present rest
  // The board settles itself (a race): no release, however empty, arms the advance check. Its own component sets
  // it when the board loads.
  bool boardSettlesItself = false;
  std::vector<engine::RoutineHandle> routineList;
  engine::RoutineHandle countDownRoutine;
  float _fieldOfView = 0;

  // Level flow.
  void EnterGameScene();
  void EnterLevel();
  void SetGameStatus(GameStatus status);
  void ResetData();
  void cleanAllRoutine();

  // Sub-levels.
  void EnterSmallLevel(int levelId);
  bool IsCanEnterSmallLevel();
  void GenerateBallByNum();
  engine::SceneObject* CloneBall();
  void SetBallsKinematic();
  void SetBallsActive();
  void DestroyAll3dLine();
  void InitAllPortal(engine::SceneObject& levelRoot);
  PortalEnd* GetPortal(int id) const;

  // Cameras and the countdown.
  void SwitchCineCamera(int type);
  engine::VirtualCamera* GetCineCamera(int type) const;
  void SetCameraBlendTime(float time);
  void OpenCountDownRoutine(float time);
  void StopCountDownRoutine();

  // Something happened that may change the result (a ball counted or collected, ink spent): the rest check
  // starts over, and a countdown on its way or on screen is called off.
  void ReArmRestCheck();
  // The countdown ran out (its display ended, or the player skipped the wait): the last sub-level settles; an
  // earlier one moves on in the next frame with what it holds.
  void CountDownRanOut();

  // Retires a ball: into the pool and out of play. Course elements call it.
  void RetireBall(engine::SceneObject& ball);

  // The most balls that `balls` balls carried into sub-level `fromSubLevel` can become through the doors of that
  // sub-level and the ones after it that can still give (a door belongs to the sub-level whose camera waypoint
  // is nearest), within what doors may still clone.
  long long MostBallsFrom(long long balls, int fromSubLevel) const;
  // Balls sub-level `subLevel` must pass on for the pass mark to stay within reach: 0 on the last one.
  int BallsToPassOn(int subLevel) const;

  // Released balls on the course (not counted by the goal box), as the last advance check found them.
  int ballsInPlay() const { return ballsInPlay_; }

  // Balls made since the level started (new objects, not reuses): a measure of pool churn.
  int ballsCreated() const { return ballsCreated_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void CorrectFieldOfView();
  void ReleaseBatch(std::vector<glm::vec3>& spawnPoints);
  void AdvanceSubLevel();
  // A sub-level is rated by the ink left when play leaves it (the next sub-level or the settlement), so the
  // stars of the result are the ones the ink gauge showed.
  void RateSubLevelLeft();
  // The pass mark is out of reach: the player is told how far, and the level settles, once the balls in flight
  // have landed when there are any.
  void LoseEarly(long long mostInBox, bool ballsInFlight);

  // The Ball of balls[index], looked up once per object: the per-frame checks walk thousands of balls.
  PooledBall* BallAt(std::size_t index);
  // Sets `moved` when the ball has left the reach of where it was when the balls last moved: balls that jitter
  // against a wall or rock on a line rest as surely as sleeping ones.
  void TrackStillness(std::size_t index, const PooledBall& ball, bool& moved);
  int SubLevelOf(const glm::vec3& where) const;

  struct CachedBall {
    engine::SceneObject* object = nullptr;
    engine::Ref<PooledBall> ball;
    glm::vec3 anchor{0.0f};  // where it was when the balls last moved
  };
  std::vector<CachedBall> ballCache_;  // parallel to balls
  struct Gain {
    engine::Ref<engine::Component> component;
    const BallGain* gain = nullptr;
    int subLevel = 0;
  };
  // The level's doors that can still give balls, each with its sub-level, gathered once per level: the rest
  // check and the board line ask what they can give every frame, some several times.
  const std::vector<Gain>& Gains() const;
  mutable engine::Ref<engine::SceneObject> gainsLevel_;
  mutable std::vector<Gain> gains_;
  int ballsInPlay_ = 0;
  float stillFor_ = 0.0f;  // seconds since a ball in play last moved away from its anchor
  int ballsCreated_ = 0;
  engine::RoutineHandle settleRoutine_;  // the settlement second of READY_SETTLE
  bool lostEarly_ = false;               // this level's settlement waits for the balls of an early loss to land
};

}  // namespace game
