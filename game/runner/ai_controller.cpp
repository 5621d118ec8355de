#include "game/runner/ai_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/time/fixed_stepper.h"
#include "game/runner/charactor.h"
#include "game/runner/race_track.h"

namespace game {
namespace {

constexpr float kHalfWidth = 0.45f;   // of a runner across the track, with room to spare
constexpr float kLookBehind = 0.8f;   // world units: what it is still passing
constexpr float kLookAhead = 10.0f;   // far enough to be clear before the longest straight run
constexpr float kSteerGain = 5.0f;    // units/s of sideways speed per unit off its target
constexpr float kMaxSideways = 4.5f;  // units/s

}  // namespace

const std::vector<AIOpt> AIController::aiOptList = {
    {0.5f, 0.5f, 1, 1}, {0.6f, 0.6f, 1, 1}, {0.7f, 0.7f, 1, 1}, {0.8f, 0.8f, 1, 1},
    {0.9f, 0.9f, 1, 1}, {0.8f, 0.8f, 1, 1}, {0.7f, 0.7f, 1, 1}, {0.6f, 0.6f, 1, 1},
};

void AIController::Awake() {
  animator = object().GetComponentInChildren<engine::Animator>();
  pressP.resize(aiOptList.size());
  unPressP.resize(aiOptList.size());
  for (std::size_t i = 0; i < aiOptList.size(); ++i) {
    pressP[i] = static_cast<float>(aiOptList[i].press);
    unPressP[i] = static_cast<float>(aiOptList[i].unPress);
  }
  phaseLeft_ = aiOptList.front().press_time;
}

void AIController::Start() { charactor = object().GetComponent<Charactor>(); }

void AIController::FixedUpdate() {
  Charactor* runner = charactor.get();
  if (!runner || !runner->isCanMove || runner->isReachEnd || runner->charactorStatus == CharactorStatus::DEAD) return;
  phaseLeft_ -= engine::kFixedStep;
  if (phaseLeft_ <= 0.0f) {
    if (pressing_) {
      pressing_ = false;
      phaseLeft_ += aiOptList[entry_].unPress_time;
    } else {
      pressing_ = true;
      entry_ = (entry_ + 1) % aiOptList.size();
      phaseLeft_ += aiOptList[entry_].press_time;
    }
  }

  float sideways = 0.0f;
  float forwardScale = 1.0f;
  if (pressing_) {
    if (!track_) track_ = world().FindObjectOfType<RaceTrack>();
    if (const RaceTrack* track = track_.get()) {
      const RaceTrack::Place place = track->Locate(transform().position());
      // Its lane when the way ahead is clear there; otherwise the clear way nearest to where it runs.
      float target = place.across;
      const auto blocked = [&](float across) {
        return track->IsBlocked(place.along - kLookBehind, place.along + kLookAhead, across, kHalfWidth);
      };
      if (!blocked(lane)) {
        target = lane;
      } else if (blocked(place.across)) {
        float best = place.across;
        float nearest = 1e9f;
        const float edge = track->width * 0.5f - kHalfWidth;
        for (float across = -edge; across <= edge + 1e-4f; across += 0.1f) {
          if (!blocked(across) && std::abs(across - place.across) < nearest) {
            nearest = std::abs(across - place.across);
            best = across;
          }
        }
        target = best;
      }
      sideways = std::clamp((target - place.across) * kSteerGain, -kMaxSideways, kMaxSideways) * pressP[entry_];
    }
  } else {
    forwardScale = unPressP[entry_];
  }
  runner->Drive(sideways, std::clamp(sideways * 3.0f, -10.0f, 10.0f), forwardScale);
  runner->Move({});
}

}  // namespace game
