#pragma once
// The goal box: counts the balls that reach it.

#include <vector>

#include "engine/render/text_label.h"
#include "game/core/base_behaviour.h"

namespace game {

// The goal box: counts each arriving ball once, sinks its platform while balls pour in, sheds its oldest ball
// at DownPlatformBallNumber, and opens with a confetti burst once ExplodeBallNumber balls are in.
class End : public BaseBehaviour {
 public:
  int ExplodeBallNumber = 200;
  int DownPlatformBallNumber = 100;
  engine::Ref<engine::Transform> NumText;
  engine::Ref<engine::TextLabel> numTxt;
  int isCanMove = 0;  // platform: 0 not moved yet, 1 sinking, 2 stopped
  engine::Ref<engine::Transform> waypoint;
  std::vector<engine::Ref<engine::SceneObject>> inBoxBalls;  // oldest first
  engine::Ref<engine::SceneObject> bottomCube_1;
  engine::Ref<engine::SceneObject> bottomCube_2;
  engine::Ref<engine::Transform> platform;
  engine::Ref<engine::Transform> platform_end;
  engine::Ref<engine::Transform> box_tf;
  engine::Ref<engine::Transform> sideRail;
  bool isDelete = true;
  bool isExplode = false;

  void CreateEffect();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ShowCount();
  engine::RoutineHandle pendingStop_;
};

}  // namespace game
