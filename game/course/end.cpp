/*
 * Takes in balls through its trigger, keeps the count on show, and moves or opens the box in
 * response. OnTriggerEnter does the counting and sets isCanMove, which FixedUpdate reads to sink
 * the platform; Update watches the count in DataManager and opens the box once. Awake finds the
 * scene pieces by name, and a missing piece is skipped where it is used.
 */
#include "game/course/end.h"

#include <string>

#include "engine/physics/collider.h"
#include "game/core/behaviour_extensions.h"
#include "game/core/event_manager.h"
#include "game/core/needed_content.h"
#include "game/core/transform_extensions.h"
#include "game/course/ball.h"
#include "game/course/box.h"
#include "game/course/course_effects.h"
#include "game/course/squash.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"

namespace game {
namespace {

engine::Ref<engine::Transform> Child(engine::Component& host, const char* name) {
  return TransformExtensions::GetChildByName(&host.transform(), name);
}

void Hide(engine::SceneObject* object) {
  if (object) object->SetActive(false);
}

}  // namespace

void End::Awake() {
  NumText = Child(*this, "NumText");
  if (NumText) numTxt = NumText->object().GetComponent<engine::TextLabel>();
  // The bottom cubes are looked up by name in the whole world, the other pieces from this object's
  // own transform.
  bottomCube_1 = world().Find("BottomCube_1");
  bottomCube_2 = world().Find("BottomCube_2");
  platform = Child(*this, "Platform");
  platform_end = Child(*this, "Platform_end");
  box_tf = Child(*this, "Box");
  sideRail = Child(*this, "SideRail");
}

void End::Start() {
  ShowCount();
  // Needs at least three waypoints; with fewer, `waypoint` stays null and the platform sinks
  // alone.
  if (Game* game = Game::Instance(); game && game->waypoints.size() > 2) waypoint = game->waypoints[2];
}

void End::ShowCount() {
  DataManager* data = DataManager::Instance();
  if (numTxt && data)
    numTxt->text = std::to_string(data->collectBallNum) + " / " + std::to_string(data->passBallNumber);
}

void End::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& entered = other.object();
  DataManager* data = DataManager::Instance();
  Game* game = Game::Instance();
  if (IsBall(entered) && data && game) {
    isCanMove = 1;
    // Each ball restarts the 0.2 s countdown, even one already counted. Without this, an earlier
    // ball's timer would stop the platform while others still pour in.
    StopRoutine(pendingStop_);
    pendingStop_ = BehaviourExtensions::Delay(*this, 0.2f, [this] { isCanMove = 2; });
    Ball* ball = entered.GetComponent<Ball>();
    if (ball && !ball->IsEnterBox) {
      data->SetVibrator(0.5f);
      ++data->collectBallNum;
      inBoxBalls.emplace_back(&entered);
      // The new ball is already listed, so with a limit of 100 the 100th arrival sheds the first
      // and 99 stay. The collected count is not lowered.
      if (static_cast<int>(inBoxBalls.size()) >= DownPlatformBallNumber && isDelete) {
        engine::Ref<engine::SceneObject> oldest = inBoxBalls.front();
        inBoxBalls.erase(inBoxBalls.begin());
        // A ball that left the box (a kill zone, the sub-level entry) may be back in play from the pool by now,
        // its mark cleared: that one is no longer the box's to shed.
        Ball* oldestBall = oldest ? oldest->GetComponent<Ball>() : nullptr;
        if (oldestBall && oldestBall->IsEnterBox) game->RetireBall(*oldest);
      }
      SpawnEffect(std::string(kGoalStarEffect.path), entered.transform().position());
      ShowCount();
      ++data->storeBallNum;
      // From here on this ball's further entries are not counted, and the shedding above can tell
      // it is still the box's.
      ball->IsEnterBox = true;
      if (!isExplode && box_tf) {
        // Only y changes, to 0.9 and back to 1; x and z repeat the box's present scale.
        engine::Sequence squash = Squash(*box_tf, {box_tf->localScale().x, 0.9f, box_tf->localScale().z},
                                         {box_tf->localScale().x, 1.0f, box_tf->localScale().z});
        if (Box* holder = box_tf->object().GetComponent<Box>()) holder->tweenList.push_back(squash);
      }
      game->ReArmRestCheck();
    }
  }
  if (entered.CompareTag("3dLine")) {
    // The collider that entered is a piece of the line, so its parent is destroyed to remove the
    // whole.
    if (engine::SceneObject* line = entered.parent()) {
      world().Destroy(*line);
      // The line's ink is gone with it: the player is told.
      if (EventManager* bus = EventManager::Instance()) bus->Emit(CTEventType::STROKE_REFUSED, {});
    }
  }
}

void End::Update() {
  DataManager* data = DataManager::Instance();
  // isExplode makes this run once. Shed balls still count, so 200 can be reached though the box
  // lists fewer.
  if (!data || isExplode || data->collectBallNum < ExplodeBallNumber) return;
  isDelete = false;
  isExplode = true;
  Hide(bottomCube_1.get());
  Hide(bottomCube_2.get());
  if (sideRail) Hide(&sideRail->object());
  if (box_tf) Hide(&box_tf->object());
  CreateEffect();
}

// Parented to this object rather than to the box, which Update has just hidden.
void End::CreateEffect() { SpawnEffectUnder(std::string(kWinConfettiEffect.path), object(), {0.0f, -0.5f, -1.0f}); }

void End::FixedUpdate() {
  if (isCanMove != 1 || !platform || !platform_end) return;
  const glm::vec3 down{0.0f, -1.0f, 0.0f};
  const glm::vec3 next = platform->position() + down * 0.005f;
  if (next.y <= platform_end->position().y) {
    // Lands exactly on the end mark instead of overshooting by part of a step.
    platform->SetPosition(platform_end->position());
    isCanMove = 2;
    return;
  }
  platform->SetPosition(next);
  // The waypoint sinks slightly faster than the platform: after 100 steps, 0.6 against 0.5.
  if (waypoint) waypoint->SetPosition(waypoint->position() + down * 0.006f);
}

}  // namespace game
