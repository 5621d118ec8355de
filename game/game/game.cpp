/*
 * Runs a level from loading to its result. EnterLevel clears the old level, loads the next and
 * enters sub-level 0 as WAITIING; the change to GAMING releases the balls in timed batches. Once
 * armed, Update polls IsCanEnterSmallLevel, which measures the board and may start the countdown
 * or an early loss; AdvanceSubLevel then opens the next sub-level or starts READY_SETTLE, which a
 * delayed routine turns into SETTLE. Ball, ink and pass-mark counts are shared through
 * DataManager. Since delayed routines carry many steps, ResetData has to stop them before another
 * level loads.
 */
#include "game/game/game.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_blender.h"
#include "engine/content/template.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/dev_assert.h"
#include "engine/platform/log.h"
#include "game/core/behaviour_extensions.h"
#include "game/core/course_plane.h"
#include "game/core/event_manager.h"
#include "game/core/game_failure.h"
#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/core/needed_content.h"
#include "game/core/res_manager.h"
#include "game/core/transform_extensions.h"
#include "game/game/advance_rule.h"
#include "game/game/ball_gain.h"
#include "game/game/cfg.h"
#include "game/game/data_manager.h"
#include "game/game/level.h"
#include "game/game/level_check.h"
#include "game/game/level_choice.h"
#include "game/game/play_wiring.h"
#include "game/game/portal_end.h"
#include "game/game/util.h"

namespace game {
namespace {

// Balls that have stayed within this reach of where they were for this long have come to rest, however they
// shake or rock in place.
constexpr float kStillReach = 0.1f;
constexpr float kStillTime = 0.5f;
constexpr float kLandingTime = 2.0f;  // seconds from an early loss to its result, for the balls in flight to land

void Emit(CTEventType type, const EventArgs& args = {}) {
  if (EventManager* bus = EventManager::Instance()) bus->Emit(type, args);
}

// The game data lives on the start-up object as long as the controller does; only quitting takes it away, and
// nothing of the controller runs then.
DataManager& Data() {
  DataManager* data = DataManager::Instance();
  INKFALL_ASSERT(data, "game: the game data is gone while the game controller still runs");
  return *data;
}

// The star rating of the ink left over the budget; a budget of 0 rates 3.
int RateInk(float left, float budget) {
  const float ratio = left / budget;
  // 0 / 0 gives NaN, and NaN fails every >= and > test, so without the isnan check an empty budget
  // would fall through to 0 stars.
  if (std::isnan(ratio) || ratio >= Cfg::ThreeStarInk) return 3;
  if (ratio >= Cfg::TwoStarInk) return 2;
  if (ratio > 0.0f) return 1;
  return 0;
}

}  // namespace

// ---- creation and per-frame work -------------------------------------------------------------------------

void Game::Awake() {
  // The camera rig is known before the controller registers as the one Game.
  std::vector<engine::VirtualCamera*> cameras = world().FindObjectsOfType<engine::VirtualCamera>();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const auto* a, const auto* b) { return a->object().name() < b->object().name(); });
  cineCameras.assign(cameras.begin(), cameras.end());
  mainCamera = world().Find("Main Camera");
  if (mainCamera) {
    // Read once and kept as the base: CorrectFieldOfView multiplies this value each frame, so the
    // widening does not compound.
    if (auto* camera = mainCamera->GetComponent<engine::Camera>()) _fieldOfView = camera->fieldOfView;
  }
  SceneSingleton::Awake();
}

void Game::Start() { CorrectFieldOfView(); }

void Game::Update() {
  if (gameStatus != GameStatus::GAMING || !isValidateEnterSL) return;
  // The check stands first because it also tracks stillness and fills ballsInPlay_; with the
  // operands swapped, a forced advance would skip that work.
  if (!IsCanEnterSmallLevel() && !isJamEnterSmallLv) return;
  AdvanceSubLevel();
}

void Game::AdvanceSubLevel() {
  isJamEnterSmallLv = false;
  ++smallLevelId;
  // smallLevelId already names the sub-level to come. With smallLvNumber 3 the ids are 0 to 2, so
  // leaving 2 gives 3 > 2 and settles. With no ball stored there is nothing to carry on, so the
  // level settles early as well.
  if (smallLevelId > Data().smallLvNumber - 1 || Data().storeBallNum < 1) {
    SetGameStatus(GameStatus::READY_SETTLE);
    return;
  }
  StopCountDownRoutine();
  // What is carried on can no longer reach the pass mark: the level is lost now, not after boards of play.
  if (const long long most = Data().collectBallNum + MostBallsFrom(Data().storeBallNum, smallLevelId);
      most < Data().passBallNumber) {
    LoseEarly(most, false);  // what was carried waits in the tube: nothing is in flight
    return;
  }
  EnterSmallLevel(smallLevelId);
}

void Game::LoseEarly(long long mostInBox, bool ballsInFlight) {
  // Set before SetGameStatus, which reads it at once to choose the delay and to decide whether the
  // balls are frozen.
  lostEarly_ = ballsInFlight;
  Emit(CTEventType::LOST_EARLY,
       {static_cast<int>(std::clamp<long long>(mostInBox, 0, INT_MAX)), Data().passBallNumber});
  SetGameStatus(GameStatus::READY_SETTLE);
}

void Game::RateSubLevelLeft() {
  DataManager& data = Data();
  // Pencil_Drawn_Len is the ink left, not the ink used: EnterSmallLevel fills it to the maximum.
  // With 30 left of 100 the ratio is 0.3. One entry is added for each sub-level left, either on
  // entering the next or on READY_SETTLE.
  data.smallLevelStar.push_back(RateInk(data.Pencil_Drawn_Len, data.Pencil_Draw_Max_Len));
}

void Game::LateUpdate() {
  CorrectFieldOfView();
  // RetireBall leaves a ball in this list and only makes it inactive, so code walking balls may
  // retire them as it goes. They are dropped here, at the end of the frame.
  std::erase_if(balls, [](const engine::Ref<engine::SceneObject>& ball) { return !ball || !ball->activeSelf(); });
}

void Game::CorrectFieldOfView() {
  const glm::vec2 screen = GamePlatform::Of(world()).screenSize;
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  // 1.7777778 is 16:9 held upright. A 1080 x 1920 screen gives factor 1; 1080 x 2400 gives 1 +
  // (2.222 - 1.778) * 0.5, about 1.22. Wider screens are held at 1, so the view never narrows.
  const float factor = std::max(1.0f, 1.0f + (screen.y / screen.x - 1.7777778f) * 0.5f);
  for (int i = 0; i < kBoundCameras && i < static_cast<int>(cineCameras.size()); ++i) {
    if (engine::VirtualCamera* camera = cineCameras[static_cast<std::size_t>(i)].get())
      camera->fieldOfView = _fieldOfView * factor;
  }
}

// ---- level flow ------------------------------------------------------------------------------------------

void Game::EnterGameScene() { EnterLevel(); }

void Game::SetGameStatus(GameStatus status) {
  // Repeating a status does nothing, which keeps a second GAMING from releasing again and a second
  // READY_SETTLE from rating the ink twice. ResetData, EnterLevel and EnterSmallLevel write
  // gameStatus directly to change it without the effects below.
  if (status == gameStatus) return;
  gameStatus = status;
  switch (status) {
    case GameStatus::SETTLE:
      IsCanDrawLine = false;
      Emit(CTEventType::GAME_OVER, {1});
      break;
    case GameStatus::READY_SETTLE:
      RateSubLevelLeft();
      // A level lost early lets the balls in flight land, so that the player sees why, before the result.
      if (!lostEarly_) SetBallsKinematic();
      StopCountDownRoutine();
      IsCanDrawLine = false;
      settleRoutine_ = BehaviourExtensions::Delay(*this, lostEarly_ ? kLandingTime : 1.0f,
                                                  [this] { SetGameStatus(GameStatus::SETTLE); });
      break;
    case GameStatus::GAMING: GenerateBallByNum(); break;
    case GameStatus::NONE:
    case GameStatus::WAITIING: break;
  }
}

void Game::cleanAllRoutine() {
  for (const engine::RoutineHandle& handle : routineList) StopRoutine(handle);
}

void Game::ResetData() {
  isTriggerCountDown = false;
  lostEarly_ = false;
  boardSettlesItself = false;
  StopCountDownRoutine();
  smallLevelId = 0;
  ballsCreated_ = 0;
  DestroyAll3dLine();
  cleanAllRoutine();
  // A level loaded during its settlement second (the restart button) must not be settled by the old one.
  StopRoutine(settleRoutine_);
  Data().reset();
  // Loaded assets stay cached for the run; there is nothing to release between levels.
  gameStatus = GameStatus::NONE;
  for (auto* list : {&effects, &balls, &pools}) {
    for (const auto& object : *list) {
      // A ball retired in this same frame is in both balls and pools; once destroyed through the
      // first list, its reference tests false in the second.
      if (object) world().DestroyImmediate(*object);
    }
  }
  balls.clear();
  effects.clear();
  pools.clear();
  if (main_ui) world().DestroyImmediate(*main_ui);
  if (level) world().DestroyImmediate(*level);
}

void Game::EnterLevel() {
  ResetData();
  gameStatus = GameStatus::WAITIING;
  ResManager* res = ResManager::Instance();
  GameLaunch* launch = GameLaunch::Instance();
  if (!res || !launch) return;

  // The interface, under the canvas, keeping its layout's local placement.
  if (auto layout = res->LoadAsset<engine::Template>(std::string(kInterfaceLayout.path), "main_ui")) {
    engine::SceneObject& ui = engine::Instantiate(*layout, world());
    ui.SetName(layout->name());
    main_ui = &ui;
    ui.SetParent(world().Find("Canvas"), false);
    ui.transform().SetLocalEulerAngles({0, 0, 0});
    if (const auto& addInterface = PlayWiring::Of(world()).addInterface) addInterface(ui);
  } else {
    engine::LogError("game: no interface layout at 'GUI/main_ui'");
  }

  const int progress = Data().LevelId();
  const int replay = LevelChoice::Of(world()).replayLevelId;
  if (const auto& analytics = GamePlatform::Of(world()).analytics)
    analytics->LevelStarted(std::to_string(replay > 0 ? replay : progress));

  std::vector<int> candidates = launch->ValidLevelIds;
  if (auto last = std::find(candidates.begin(), candidates.end(), Data().LastLevelId()); last != candidates.end())
    candidates.erase(last);
  int levelNumber = progress;
  // Up to the number of valid levels, progress is itself the level number. Beyond that, with 20
  // valid levels and progress 21 for instance, a recorded unpassed level comes first, then a
  // random valid one other than the last played.
  if (progress > static_cast<int>(launch->ValidLevelIds.size())) {
    if (Data().NoPassLevelId() != -1) {
      levelNumber = Data().NoPassLevelId();
    } else if (!candidates.empty()) {
      levelNumber =
          candidates[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(candidates.size())))];
    } else {
      // Only one valid level, and it was passed last: play it again rather than nothing.
      levelNumber = launch->ValidLevelIds.empty() ? 1 : launch->ValidLevelIds.front();
    }
  }
  // Later assignments win: a replay overrides the test level, which overrides the choice by
  // progress.
  if (launch->TestOpen) levelNumber = launch->levelId;
  if (replay > 0) levelNumber = replay;
  Data().realityLevelId = levelNumber;

  const std::string levelPath = Level::AssetPath(levelNumber);
  auto levelTemplate = res->LoadAsset<engine::Template>(levelPath, "level" + std::to_string(levelNumber));
  if (!levelTemplate) {
    // A refused file is its own failure, kept when it was read; a path that holds nothing is this one.
    const auto& resources = GamePlatform::Of(world()).resources;
    const std::string refusal = resources ? resources->LastError() : std::string();
    const std::string why =
        refusal.empty() ? "no level at '" + levelPath + "'" : "the level at '" + levelPath + "' is refused: " + refusal;
    engine::LogError("game: " + why);
    GameFailure::Record(world(), why);
    return;
  }
  engine::SceneObject& root = engine::Instantiate(*levelTemplate, world());
  root.SetName(levelTemplate->name());
  const auto& resources = GamePlatform::Of(world()).resources;
  if (std::string refusal =
          resources ? LevelRefusal(root, static_cast<int>(cineCameras.size()), *resources, levelPath) : std::string();
      !refusal.empty()) {
    // Played as it is, it would wait for a board that never comes, or lay a ghost out of sight.
    const std::string why = "the level at '" + levelPath + "' is refused: " + refusal;
    engine::LogError("game: " + why);
    GameFailure::Record(world(), why);
    // level does not refer to this root yet, so ResetData would not find it; it has to be
    // destroyed here.
    world().Destroy(root);
    return;
  }
  level = &root;
  if (Level* parameters = root.GetComponent<Level>()) {
    Data().passBallNumber = parameters->passBallNumber;
    Data().smallLvNumber = parameters->smallLvNumber;
    Data().DownTimeInterval = parameters->downTimeInterval;
  } else {
    engine::LogError("game: the level '" + levelPath + "' has no Level on its root");
  }
  InitAllPortal(root);
  Data().MaxCloneBallNumber = world().random().Range(2500, 3500);

  // The order of the children is the order of the sub-levels: child n is the camera target of
  // sub-level n. SubLevelOf assigns doors by these points and Gains caches the answer, so they
  // must be in place before the first reach calculation.
  waypoints.clear();
  if (engine::Transform* holder = TransformExtensions::GetChildByName(&root.transform(), "Waypoints")) {
    for (int i = 0; i < holder->childCount(); ++i) waypoints.emplace_back(holder->GetChild(i));
  }
  for (int i = 0; i < kBoundCameras; ++i) {
    engine::VirtualCamera* camera = GetCineCamera(i);
    if (!camera || i >= static_cast<int>(waypoints.size())) continue;
    camera->follow = waypoints[static_cast<std::size_t>(i)];
    camera->lookAt = waypoints[static_cast<std::size_t>(i)];
  }
  EnterSmallLevel(smallLevelId);
}

// ---- sub-levels ------------------------------------------------------------------------------------------

void Game::EnterSmallLevel(int levelId) {
  DataManager& data = Data();
  // The guard and the tube name use smallLevelId, while levelId picks the camera and the delay;
  // callers pass the same value for both.
  if (smallLevelId > data.smallLvNumber - 1 || !level) return;
  Level* parameters = level->GetComponent<Level>();
  if (!parameters) return;
  if (smallLevelId == 0) {
    data.remainBallNumber = parameters->InitBallNumber;
  } else {
    RateSubLevelLeft();  // before the refill: the ink the player left in the sub-level that ends here
    data.remainBallNumber = data.storeBallNum;
    // Emptied once handed over, so that the new sub-level counts only the balls it stores itself.
    data.storeBallNum = 0;
  }
  const std::string tubeName = "ExitTube_" + std::to_string(smallLevelId);
  if (engine::Transform* tube = TransformExtensions::GetChildByName(&level->transform(), tubeName)) {
    if (const auto& show = PlayWiring::Of(world()).showBallsToRelease) show(tube->object());
  }
  data.Pencil_Draw_Max_Len = static_cast<float>(parameters->Pencil_Draw_Max_Len);
  data.Pencil_Drawn_Len = data.Pencil_Draw_Max_Len;
  isTriggerCountDown = false;
  stillFor_ = 0.0f;
  Emit(CTEventType::DRAW_PENCIL);
  IsCanDrawLine = false;
  SetBallsKinematic();
  SwitchCineCamera(levelId);
  // The 2 seconds match the blend time SwitchCineCamera sets, and the first sub-level has neither.
  // Until they pass, the old lines and the frozen balls stay in view; then the lines go, the balls
  // return to the pool and drawing opens.
  routineList.push_back(BehaviourExtensions::Delay(*this, levelId != 0 ? 2.0f : 0.0f, [this] {
    IsCanDrawLine = true;
    DestroyAll3dLine();
    SetBallsActive();
  }));
  isValidateEnterSL = false;
  // Leaving GAMING is what lets the next SetGameStatus(GAMING) through. Were the status unchanged,
  // that call would return early and no balls would be released for this sub-level.
  if (gameStatus != GameStatus::WAITIING) gameStatus = GameStatus::WAITIING;
}

bool Game::IsCanEnterSmallLevel() {
  DataManager& data = Data();
  SubLevelState state;
  // BallAt and TrackStillness index the cache with positions in balls, so it must be at least as
  // long before the loop.
  ballCache_.resize(balls.size());
  bool moved = false;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    PooledBall* ball = BallAt(i);
    if (!ball || ball->IsEnterBox) continue;
    ++state.ballsInPlay;
    if (engine::RigidBody* body = ball->GetRigidbody()) state.speedSum += glm::length(body->velocity());
    TrackStillness(i, *ball, moved);
  }
  // One moving ball restarts the time for the whole board. With no ball in play nothing counts as
  // moved, so an empty board becomes still too.
  stillFor_ = moved ? 0.0f : stillFor_ + world().time().deltaTime;
  state.ballsStill = stillFor_ >= kStillTime;
  ballsInPlay_ = state.ballsInPlay;
  state.ballsToRelease = data.remainBallNumber;
  state.drawing = data.IsDrawing;
  state.inkLeft = data.Pencil_Drawn_Len > 0.0f;
  state.collected = data.collectBallNum;
  state.passMark = data.passBallNumber;
  // On the last sub-level the mark is the level's pass mark itself; earlier ones need only store
  // enough for the later doors to make up the rest.
  state.markMet = smallLevelId >= data.smallLvNumber - 1 ? data.collectBallNum >= data.passBallNumber
                                                         : data.storeBallNum >= BallsToPassOn(smallLevelId);
  // An upper bound: balls in play, waiting and already stored are all counted as if this
  // sub-level's doors could still multiply them. Overestimating is harmless here, since the bound
  // serves to tell when the mark is out of reach.
  state.reachable = MostBallsFrom(static_cast<long long>(state.ballsInPlay) + data.remainBallNumber + data.storeBallNum,
                                  smallLevelId);
  switch (JudgeSubLevel(state)) {
    case SubLevelVerdict::Over:
    case SubLevelVerdict::Decided: return true;
    case SubLevelVerdict::Lost: LoseEarly(state.collected + state.reachable, true); return false;
    case SubLevelVerdict::AtRest:
      // The flag keeps one rest from restarting the countdown every frame; ReArmRestCheck or the
      // next sub-level clears it.
      if (!isTriggerCountDown) {
        isTriggerCountDown = true;
        // Also clears isCountDowning, without which OpenCountDownRoutine would return without
        // starting anything.
        StopCountDownRoutine();
        // Balls found still have rested since the stillness began: the countdown's seconds run from then.
        const float restedFor = state.ballsStill ? std::min(stillFor_, kStillTime) : 0.0f;
        // If CountDownTime were 3, a board found still after 0.5 seconds would wait another 2.5.
        // The credit is capped at kStillTime, however long the balls have rested.
        OpenCountDownRoutine(Cfg::CountDownTime - restedFor);
      }
      return false;
    case SubLevelVerdict::Playing: return false;
  }
  return false;
}

PooledBall* Game::BallAt(std::size_t index) {
  engine::SceneObject* object = balls[index].get();
  CachedBall& cached = ballCache_[index];
  // When LateUpdate removes a ball, those behind it move to other indexes and no longer match
  // their entries. The mismatch refreshes the entry, and the infinite anchor makes the ball count
  // as moved at its next check, so stillness is measured anew.
  if (cached.object != object || (object && !cached.ball)) {
    cached.object = object;
    cached.ball = object ? object->GetComponent<PooledBall>() : nullptr;
    cached.anchor = glm::vec3(std::numeric_limits<float>::infinity());
  }
  return cached.ball.get();
}

void Game::TrackStillness(std::size_t index, const PooledBall& ball, bool& moved) {
  CachedBall& cached = ballCache_[index];
  const glm::vec3 at = ball.transform().position();
  // The anchor moves only when the ball leaves its reach, so slow creeping adds up: at 0.04 a
  // frame, the third frame reaches 0.12 and counts as movement. Written as a negated <=, the test
  // also takes a NaN distance as movement.
  if (!(glm::distance(at, cached.anchor) <= kStillReach)) {
    moved = true;
    cached.anchor = at;
  }
}

int Game::SubLevelOf(const glm::vec3& where) const {
  const int count = std::min(Data().smallLvNumber, static_cast<int>(waypoints.size()));
  int nearest = 0;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    const engine::Transform* waypoint = waypoints[static_cast<std::size_t>(i)].get();
    if (!waypoint) continue;
    // Only x and y count, so a waypoint's depth does not affect the choice. On a tie the lower
    // sub-level stays, and with no waypoint at all the answer is 0.
    const float distance = glm::distance(glm::vec2(where), glm::vec2(waypoint->position()));
    if (distance < best) best = distance, nearest = i;
  }
  return nearest;
}

long long Game::MostBallsFrom(long long balls, int fromSubLevel) const {
  if (!level) return balls;
  constexpr long long kMany = 1LL << 40;
  long long added = 0;
  long long factor = 1;
  for (const Gain& gain : Gains()) {
    // A door destroyed since the list was gathered has an empty reference and is skipped, as are
    // doors of sub-levels already left.
    if (!gain.component || gain.subLevel < fromSubLevel) continue;
    added = std::min(kMany, added + gain.gain->BallsAdded());
    factor = std::min(kMany, factor * std::max(1LL, gain.gain->BallsMultiplied()));
  }
  if (added == 0 && factor == 1) return balls;
  // Adding first and multiplying after is the most any order gives; doors clone no more past the level's cap.
  const long long grown = std::min(kMany, (balls + added) * factor);
  const DataManager& data = Data();
  // With 10 balls, a door adding 5 and one multiplying by 3, grown is (10 + 5) * 3 = 45, where the
  // other order gives 35. If the cap is 3000 and 2995 are already generated, only 5 clones remain
  // and the result is 15.
  return std::min(grown, balls + std::max(0, data.MaxCloneBallNumber - data.GenerateBallNumber));
}

const std::vector<Game::Gain>& Game::Gains() const {
  if (gainsLevel_.get() == level.get()) return gains_;
  gains_.clear();
  gainsLevel_ = level;
  if (!level) return gains_;
  for (BallGain* gain : level->GetComponentsInChildren<BallGain>(true)) {
    // BallGain is not used as a component directly, so the cast finds the component side of the
    // same object, which supplies the position and a reference that notices destruction. The raw
    // gain pointer may be used only while that reference holds.
    auto* component = dynamic_cast<engine::Component*>(gain);
    if (!component) continue;
    gains_.push_back({engine::Ref<engine::Component>(*component), gain, SubLevelOf(component->transform().position())});
  }
  return gains_;
}

int Game::BallsToPassOn(int subLevel) const {
  const DataManager& data = Data();
  if (subLevel >= data.smallLvNumber - 1) return 0;
  const long long needed = data.passBallNumber - data.collectBallNum;
  if (needed <= 0) return 0;
  int low = 0;
  int high = static_cast<int>(needed);  // carried balls can always be counted as they are
  // Finds the smallest carry that can still reach needed, which works because MostBallsFrom never
  // falls as balls grow. With 30 needed, one tripling door ahead and room for the clones, mid runs
  // 15, 7, 11, 9, 10 and the answer is 10.
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (MostBallsFrom(mid, subLevel + 1) >= needed) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

void Game::GenerateBallByNum() {
  const int remaining = Data().remainBallNumber;
  const float plane = CoursePlaneZ(world());
  glm::vec3 base{0.0f, 0.1f, plane};
  if (level) {
    const std::string tubeName = "ExitTube_" + std::to_string(smallLevelId);
    if (engine::Transform* tube = TransformExtensions::GetChildByName(&level->transform(), tubeName)) {
      const glm::vec3 p = tube->position();
      base = {p.x, p.y + 0.1f, plane};
    }
  }
  // The points are shared because the batches run after this function has returned; each batch
  // shuffles the same list again.
  auto spawnPoints = std::make_shared<std::vector<glm::vec3>>(Util::ListRandom(
      std::vector<glm::vec3>{base - glm::vec3(0.155f, 0, 0), base, base + glm::vec3(0.155f, 0, 0)}, world().random()));
  // Rounds up: 7 balls make 3 batches of 3, 3 and 1. The first is due at delay 0 and the others
  // follow DownTimeInterval apart.
  const int batches = (remaining + 2) / 3;
  for (int i = 0; i < batches; ++i) {
    routineList.push_back(BehaviourExtensions::Delay(*this, Data().DownTimeInterval * static_cast<float>(i),
                                                     [this, spawnPoints] { ReleaseBatch(*spawnPoints); }));
  }
  // A release of no balls still arms the check, and ends the sub-level; a race is settled by its own content.
  if (!boardSettlesItself)
    routineList.push_back(BehaviourExtensions::Delay(*this, 1.0f, [this] { isValidateEnterSL = true; }));
}

void Game::ReleaseBatch(std::vector<glm::vec3>& spawnPoints) {
  DataManager& data = Data();
  // At most 3, one for each spawn point, so two balls of a batch never start from the same point.
  const int count = data.remainBallNumber <= 2 ? data.remainBallNumber : 3;
  spawnPoints = Util::ListRandom(spawnPoints, world().random());
  for (int j = 0; j < count; ++j) {
    engine::SceneObject* object = CloneBall();
    if (!object) return;
    object->SetActive(true);
    const float jitter = world().random().Range(-0.1f, 0.1f);
    object->transform().SetPosition(spawnPoints[static_cast<std::size_t>(j)] + glm::vec3(0.0f, jitter, 0.0f));
    PooledBall* ball = object->GetComponent<PooledBall>();
    if (engine::RigidBody* body = ball ? ball->GetRigidbody() : nullptr) {
      // A reused ball may still be kinematic from SetBallsKinematic and carry its old speed; both
      // are cleared so that it falls from rest.
      body->SetVelocity(glm::vec3(0.0f));
      body->isKinematic = false;
    }
    if (ball) ball->AddTrail();
    // Counted down ball by ball, since the advance check reads this as the number still to be
    // released.
    --data.remainBallNumber;
  }
}

engine::SceneObject* Game::CloneBall() {
  engine::SceneObject* object = nullptr;
  PooledBall* ball = nullptr;
  // Pooled balls destroyed behind the pool's back (a level's teardown) are skipped, not handed out.
  while (!pools.empty() && !object) {
    object = pools.front().get();
    pools.erase(pools.begin());
  }
  if (object) {
    ball = object->GetComponent<PooledBall>();
  } else {
    ResManager* res = ResManager::Instance();
    auto ballTemplate = res ? res->LoadAsset<engine::Template>(std::string(kBallTemplate.path), "Ball") : nullptr;
    if (!ballTemplate) {
      engine::LogError("game: no ball template at 'Characters/Ball'");
      return nullptr;
    }
    object = &engine::Instantiate(*ballTemplate, world());
    object->SetName(ballTemplate->name());
    const auto& addBall = PlayWiring::Of(world()).addBall;
    INKFALL_ASSERT(addBall, "the game controller runs outside a session: nothing makes its balls");
    ball = &addBall(*object);
    ++ballsCreated_;
  }
  if (ball) ball->ReSet();
  // A ball retired and reused within one frame has not yet been dropped from balls, and a second
  // entry would count it twice. Callers must activate the returned ball before LateUpdate, which
  // removes inactive ones from the list.
  if (std::find(balls.begin(), balls.end(), object) == balls.end()) balls.emplace_back(object);
  return object;
}

void Game::SetBallsKinematic() {
  for (const auto& object : balls) {
    PooledBall* ball = object ? object->GetComponent<PooledBall>() : nullptr;
    if (!ball || ball->IsEnterBox) continue;
    if (engine::RigidBody* body = ball->GetRigidbody()) body->isKinematic = true;
  }
}

void Game::SetBallsActive() {
  // Contrary to the method's name, this takes every active ball out of play and into the pool.
  // RetireBall does not change balls, so the loop stays valid.
  for (const auto& object : balls) {
    if (object) RetireBall(*object);
  }
}

void Game::RetireBall(engine::SceneObject& ball) {
  // Inactive balls are the pooled ones. One retired earlier in the frame is still in balls when the sub-level
  // entry retires them all; pooling it twice would hand the same object out to two callers.
  if (!ball.activeSelf()) return;
  pools.emplace_back(&ball);
  ball.SetActive(false);
}

void Game::DestroyAll3dLine() {
  if (const auto& destroyAllLines = PlayWiring::Of(world()).destroyAllLines) destroyAllLines(world());
}

void Game::InitAllPortal(engine::SceneObject& levelRoot) {
  partals.clear();
  for (PortalEnd* portal : levelRoot.GetComponentsInChildren<PortalEnd>(false)) partals.emplace_back(portal);
}

PortalEnd* Game::GetPortal(int id) const {
  for (const auto& portal : partals) {
    if (portal && portal->id == id) return portal.get();
  }
  return nullptr;
}

// ---- cameras and the countdown ---------------------------------------------------------------------------

void Game::SwitchCineCamera(int type) {
  for (const auto& camera : cineCameras) {
    if (camera) camera->object().SetActive(false);
  }
  // An index without a camera leaves them all switched off.
  if (engine::VirtualCamera* camera = GetCineCamera(type)) camera->object().SetActive(true);
  SetCameraBlendTime(type != 0 ? 2.0f : 0.0f);
}

engine::VirtualCamera* Game::GetCineCamera(int type) const {
  if (type < 0 || type >= static_cast<int>(cineCameras.size())) return nullptr;
  return cineCameras[static_cast<std::size_t>(type)].get();
}

void Game::SetCameraBlendTime(float time) {
  if (!mainCamera) return;
  if (auto* blender = mainCamera->GetComponent<engine::CameraBlender>()) blender->defaultBlendTime = time;
}

void Game::OpenCountDownRoutine(float time) {
  DataManager& data = Data();
  if (data.isCountDowning) return;
  data.isCountDowning = true;
  // The routine only announces the countdown; its end comes back through CountDownRanOut.
  countDownRoutine = BehaviourExtensions::Delay(*this, time, [] { Emit(CTEventType::OPEN_COUNT_DOWN); });
}

void Game::ReArmRestCheck() {
  // stillFor_ is kept, so if the balls are still at rest the next check can open a fresh countdown
  // straight away.
  isTriggerCountDown = false;
  StopCountDownRoutine();
}

void Game::CountDownRanOut() {
  // A beat still fading as the board moves on (or the player's skip before it) must not end the next board.
  if (gameStatus != GameStatus::GAMING) return;
  DataManager& data = Data();
  data.isCountDowning = false;
  Emit(CTEventType::STOP_COUNT_DOWN);
  if (smallLevelId >= data.smallLvNumber - 1) {
    SetGameStatus(GameStatus::READY_SETTLE);
  } else {
    // Update picks this up on its next pass even if the check says no, and AdvanceSubLevel clears
    // it.
    isJamEnterSmallLv = true;
  }
}

void Game::StopCountDownRoutine() {
  // Can be called with no countdown running: the flag and the event are repeated, and an empty
  // handle is left alone.
  Data().isCountDowning = false;
  Emit(CTEventType::STOP_COUNT_DOWN);
  if (countDownRoutine) {
    StopRoutine(countDownRoutine);
    countDownRoutine = {};
  }
}

}  // namespace game
