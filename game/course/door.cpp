#include "game/course/door.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/common.hpp>

#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label.h"
#include "game/core/behaviour_extensions.h"
#include "game/core/course_plane.h"
#include "game/core/event_manager.h"
#include "game/core/game_platform.h"
#include "game/core/needed_content.h"
#include "game/core/sound_service.h"
#include "game/core/transform_extensions.h"
#include "game/course/ball.h"
#include "game/course/course_effects.h"
#include "game/course/squash.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"

namespace game {
namespace {

constexpr int kAdding = 0;
constexpr int kMultiplying = 1;
constexpr int kReducing = 2;
constexpr float kLabelFill = 0.8f;  // of the door's width that its label may take
constexpr float kHintBelow = 0.3f;  // how far below the door's frame a taken ball's "-1" pops up
const glm::vec4 kSpentTint{0.55f, 0.55f, 0.6f, 0.45f};

// A spent door's look: greyed and faded.
glm::vec4 Spent(const glm::vec4& colour) {
  return {glm::mix(glm::vec3(colour), glm::vec3(kSpentTint), 0.7f), colour.a * kSpentTint.a};
}

}  // namespace

void Door::Start() {
  multText = TransformExtensions::GetChildByName(&transform(), "multText");
  if (engine::TextLabel* label = multText ? multText->object().GetComponent<engine::TextLabel>() : nullptr)
    labelSize_ = label->fontSize;
  ShowLabel();
}

glm::vec2 Door::FrameSize() const {
  if (engine::Transform* panel = TransformExtensions::GetChildByName(&transform(), "Panel"))
    return glm::vec2(panel->lossyScale());
  if (const auto* box = object().GetComponent<engine::BoxCollider>())
    return glm::vec2(box->size * transform().lossyScale());
  return glm::vec2(0.0f);
}

long long Door::BallsAdded() const {
  const bool unspent = type == kAdding && !isTrigger && mult > 0 && object().activeInHierarchy();
  return (unspent ? mult : 0) + pendingClones_;
}

long long Door::BallsMultiplied() const {
  return type == kMultiplying && mult > 1 && object().activeInHierarchy() ? mult : 1;
}

void Door::ShowLabel() {
  engine::TextLabel* label = multText ? multText->object().GetComponent<engine::TextLabel>() : nullptr;
  if (!label) return;
  const char* prefix = type == kAdding ? "+" : type == kMultiplying ? "X" : type == kReducing ? "-" : nullptr;
  if (prefix) label->text = prefix + std::to_string(mult);
  // "X10" in a door made for "X2": the label shrinks to fit its frame rather than spill over it.
  const float width = engine::TextLabelExtent(label->text, 1.0f).x;
  const float frame = FrameSize().x;
  label->fontSize = width > 0.0f && frame > 0.0f ? std::min(labelSize_, kLabelFill * frame / width) : labelSize_;
}

void Door::LeaveSpentMark() {
  // The door leaves play, as an adding door does once it has paid out; its frame and label stay behind, greyed,
  // so the player sees that it was there and is spent.
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  if (engine::Transform* panel = TransformExtensions::GetChildByName(&transform(), "Panel")) {
    if (auto* look = panel->object().GetComponent<engine::MeshRenderer>(); look && look->material) {
      auto spent = std::make_shared<engine::Material>(*look->material);
      spent->color = Spent(spent->color);
      look->material = std::move(spent);
    }
    panel->SetParent(parent, true);
  }
  if (multText) {
    if (auto* label = multText->object().GetComponent<engine::TextLabel>()) label->color = Spent(label->color);
    multText->SetParent(parent, true);
  }
}

void Door::OnTriggerEnter(engine::Collider& other) {
  if (!IsBall(other.object())) return;
  Ball* ball = other.object().GetComponent<Ball>();
  if (!ball) return;
  if (std::find(ball->DoorIdList.begin(), ball->DoorIdList.end(), id) != ball->DoorIdList.end()) return;
  if (multText) {
    engine::Sequence punch = Squash(*multText, glm::vec3(0.8f), glm::vec3(1.0f), 0.02f);
    tweenList.push_back(punch);
  }

  if (SoundService* sound = SoundService::Of(world())) {
    // Bigger multipliers ring higher: a fifth per doubling, from the plain pass of a door that takes balls.
    const float pitch = type == kReducing ? 0.7f : std::pow(1.5f, std::log2(static_cast<float>(std::max(mult, 1))));
    sound->Play(SoundCue::DoorPass, 0.5f, std::min(pitch, 3.0f));
  }

  if (type == kAdding || type == kMultiplying) {
    ball->DoorIdList.push_back(id);
    int clones = 0;
    if (type == kMultiplying) {
      clones = mult - 1;
    } else {
      if (isTrigger) return;
      isTrigger = true;
      clones = mult;
    }
    // The clone cap ends the clones anyway; a big door must not fill the schedule with actions that do nothing.
    if (const DataManager* data = DataManager::Instance())
      clones = std::min(clones, std::max(0, data->MaxCloneBallNumber - data->GenerateBallNumber - pendingClones_));
    pendingClones_ += std::max(0, clones);
    for (int i = 0; i < clones; ++i)
      BehaviourExtensions::Delay(*this, 0.05f / static_cast<float>(clones) * static_cast<float>(i),
                                 [this] { CloneOne(); });
    if (type == kAdding)
      BehaviourExtensions::Delay(*this, 0.05f, [this] {
        LeaveSpentMark();
        object().SetActive(false);
      });
    return;
  }

  if (type == kReducing) {
    if (mult >= 1 && !ball->IsSub) {
      ball->IsSub = true;
      if (DataManager* data = DataManager::Instance()) data->SetVibrator(0.5f);
      const glm::vec3 where = ball->transform().position();
      // The "-1" pops up under the door, where it does not pile onto the door's own count.
      const glm::vec3 hint{transform().position().x, transform().position().y - FrameSize().y / 2.0f - kHintBelow,
                           where.z};
      if (Game* game = Game::Instance()) game->RetireBall(ball->object());
      --mult;
      ShowLabel();
      SpawnEffect(std::string(kBallBoomEffect.path), where);
      Game* game = Game::Instance();
      engine::Camera* camera = game && game->mainCamera ? game->mainCamera->GetComponent<engine::Camera>() : nullptr;
      if (camera) {
        const glm::vec3 screen = camera->WorldToScreenPoint(hint, GamePlatform::Of(world()).screenSize);
        if (EventManager* bus = EventManager::Instance()) bus->Emit(CTEventType::HINT_NUMBER, {screen, 1});
      }
    }
    if (mult == 0) object().SetActive(false);
  }
}

void Door::CloneOne() {
  --pendingClones_;
  DataManager* data = DataManager::Instance();
  Game* game = Game::Instance();
  if (!data || !game || data->GenerateBallNumber >= data->MaxCloneBallNumber) return;
  engine::SceneObject* clone = game->CloneBall();
  Ball* ball = clone ? clone->GetComponent<Ball>() : nullptr;
  if (!ball) return;
  ball->IsExitBox = true;
  engine::Random& random = world().random();
  const glm::vec3 p = transform().position();
  const float r1 = random.Range(-0.2f, 0.2f);
  const float r2 = random.Range(-0.2f, 0.2f);
  clone->transform().SetPosition({p.x + r1, p.y + r2, CoursePlaneZ(world())});
  ball->DoorIdList.push_back(id);
  if (engine::RigidBody* body = ball->GetRigidbody()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->isKinematic = false;
  }
  ball->AddTrail();
  clone->SetActive(true);
  ++data->GenerateBallNumber;
  data->SetVibrator(0.5f);
}

}  // namespace game
