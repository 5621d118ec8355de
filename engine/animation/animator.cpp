/*
 * Turns integer parameters into poses: each frame the parameter picks a clip, the clip's clock
 * moves on, and the tracks are sampled at that time and written to the parts as local positions
 * and rotations. Paths are resolved to parts once, when the clip changes, so posing does not
 * search the figure again. parts_ runs parallel to the clip's tracks, and Choose replaces both
 * together.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The part at a path of child names ("Body/LegL") below `root`; null when a name is missing.
Transform* PartAt(Transform& root, const std::string& path) {
  Transform* part = &root;
  std::size_t start = 0;
  // For "Body/LegL" the first pass takes "Body" and moves start to 5; the second finds no slash,
  // so end is clamped to 9 and start becomes 10, which ends the loop. An empty path gives the root
  // itself.
  while (part && start < path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    Transform* next = nullptr;
    for (int i = 0; i < part->childCount(); ++i) {
      if (part->GetChild(i)->object().name() == name) {
        next = part->GetChild(i);
        break;
      }
    }
    part = next;
    start = end + 1;
  }
  return part;
}

// The track's value at `time` for one channel, between the keys that carry it; nothing when none does.
template <class Channel>
std::optional<glm::vec3> Sample(const AnimationTrack& track, float time, Channel channel) {
  const AnimationKey* before = nullptr;
  for (const AnimationKey& key : track.keys) {
    if (!(key.*channel)) continue;
    if (key.time > time) {
      if (!before) return *(key.*channel);
      // Here before->time <= time < key.time, so the divisor is positive. Keys at 1 and 3 sampled
      // at 1.5 give t = 0.25.
      const float t = (time - before->time) / (key.time - before->time);
      return glm::mix(*(before->*channel), *(key.*channel), t);
    }
    before = &key;
  }
  if (before) return *(before->*channel);
  return std::nullopt;
}

}  // namespace

void Animator::SetInteger(const std::string& name, int value) { parameters_[name] = value; }

int Animator::GetInteger(const std::string& name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? 0 : it->second;
}

void Animator::Update() {
  Choose();
  if (!clip_) return;
  time_ += world().time().deltaTime * speed;
  if (clip_->loop) {
    time_ = std::fmod(time_, clip_->length);
  } else {
    time_ = std::min(time_, clip_->length);
  }
  Pose();
}

void Animator::Choose() {
  const AnimationClip* wanted = controller ? controller->ClipFor(GetInteger(controller->parameter)) : nullptr;
  if (wanted == clip_) return;
  clip_ = wanted;
  // controller is public and can be replaced at any moment; this second reference keeps the clip
  // valid until the next Choose.
  clipOwner_ = wanted ? controller : nullptr;
  time_ = 0.0f;
  parts_.clear();
  if (!clip_) return;
  for (const AnimationTrack& track : clip_->tracks) {
    Transform* part = PartAt(transform(), track.path);
    if (!part)
      LogWarning("animation: clip '" + clip_->name + "' of " + Describe() + " poses '" + track.path +
                 "', which is not below it; that track is skipped");
    // A missing part still gets an entry, since Pose pairs parts and tracks by index.
    parts_.emplace_back(part);
  }
}

void Animator::Pose() {
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    Transform* part = parts_[i].get();
    if (!part) continue;
    const AnimationTrack& track = clip_->tracks[i];
    if (auto position = Sample(track, time_, &AnimationKey::position)) part->SetLocalPosition(*position);
    if (auto rotation = Sample(track, time_, &AnimationKey::rotation)) part->SetLocalEulerAngles(*rotation);
  }
}

void RegisterAnimationComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator").Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

}  // namespace engine
