/*
 * Answers a ball's arrival at either tube by updating a number label and squashing the tube. The
 * exit tube shows how many balls remain, while the entering one adds to the stored count and
 * retires the ball. Both look up their label in Awake, and a tube without one still does the rest.
 */
#include <string>

#include "engine/physics/collider.h"
#include "game/core/needed_content.h"
#include "game/core/transform_extensions.h"
#include "game/course/ball.h"
#include "game/course/course_effects.h"
#include "game/course/enter_tube.h"
#include "game/course/exit_tube.h"
#include "game/course/squash.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"

namespace game {
namespace {

void FindNumText(engine::Component& tube, engine::Ref<engine::Transform>& holder,
                 engine::Ref<engine::TextLabel>& text) {
  holder = TransformExtensions::GetChildByName(&tube.transform(), "NumText");
  if (holder) text = holder->object().GetComponent<engine::TextLabel>();
}

void Show(const engine::Ref<engine::TextLabel>& text, int number) {
  if (text) text->text = std::to_string(number);
}

// A line solid that touches a tube or the goal box goes whole: its collider pieces hang under its root.
void DestroyTouchingLine(engine::Collider& other) {
  // The tag is tested on the piece that was touched, but its parent is what gets destroyed; a
  // piece without a parent is left alone.
  if (!other.object().CompareTag("3dLine")) return;
  if (engine::SceneObject* root = other.object().parent()) other.world().Destroy(*root);
}

}  // namespace

void ExitTube::Awake() {
  FindNumText(*this, NumText, numTxt);
  // Read before the first squash, so that overlapping squashes still return to the true size
  // instead of a half-squashed one.
  _scale = transform().localScale().x;
}

void ExitTube::SetBallNum() {
  if (DataManager* data = DataManager::Instance()) Show(numTxt, data->remainBallNumber);
}

void ExitTube::OnTriggerEnter(engine::Collider& other) {
  if (!IsBall(other.object())) return;
  Ball* ball = other.object().GetComponent<Ball>();
  // The flag sits on the ball, so while it is set a further contact neither refreshes the label
  // nor squashes the tube again.
  if (!ball || ball->IsExitBox) return;
  ball->IsExitBox = true;
  SetBallNum();
  const float s = _scale;
  tweenList.push_back(Squash(transform(), {s - 0.05f, 0.65f, s - 0.05f}, {s, s, s}));
}

void EnterTube::Awake() { FindNumText(*this, NumText, numTxt); }

void EnterTube::OnTriggerEnter(engine::Collider& other) {
  DataManager* data = DataManager::Instance();
  Game* game = Game::Instance();
  if (IsBall(other.object()) && data && game) {
    data->SetVibrator(0.5f);
    ++data->storeBallNum;
    Show(numTxt, data->storeBallNum);
    // Taken before the ball is retired, so the effect appears where the ball arrived whatever
    // retiring does to the object.
    const glm::vec3 where = other.transform().position();
    game->RetireBall(other.object());
    SpawnEffect(std::string(kGoalStarEffect.path), where);
    tweenList.push_back(Squash(transform(), glm::vec3(0.95f), glm::vec3(1.0f)));
    game->ReArmRestCheck();
  }
  DestroyTouchingLine(other);
}

}  // namespace game
