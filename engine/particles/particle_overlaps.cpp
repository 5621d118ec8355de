/*
 * Compares this step's pairs with the last step's in a merge-like walk. Touch marks the old pairs
 * seen again and gathers the new list; EndStep reports the unmarked ones and makes the new list
 * the old.
 */
#include "engine/particles/particle_overlaps.h"

#include <utility>

#include "engine/scene/scene_object.h"

namespace engine {

bool ParticleOverlaps::Touch(std::uint32_t particle, SceneObject& object) {
  while (cursor_ < previous_.size() && previous_[cursor_].particle < particle) ++cursor_;
  bool begins = true;
  // The cursor stays on the particle's first old pair, so each further object of that particle
  // searches the whole group again.
  for (std::size_t i = cursor_; i < previous_.size() && previous_[i].particle == particle; ++i) {
    // A destroyed object reads as null and matches nothing, even if a new one took its address.
    if (previous_[i].object.get() == &object) {
      kept_[i] = true;
      begins = false;
      break;
    }
  }
  current_.push_back({particle, Ref<SceneObject>(object)});
  return begins;
}

std::vector<std::uint32_t> ParticleOverlaps::EndStep() {
  std::vector<std::uint32_t> ended;
  for (std::size_t i = 0; i < previous_.size(); ++i) {
    if (kept_[i]) continue;
    if (ended.empty() || ended.back() != previous_[i].particle) ended.push_back(previous_[i].particle);
  }
  previous_ = std::move(current_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  current_.clear();
  kept_.assign(previous_.size(), false);
  cursor_ = 0;
  return ended;
}

void ParticleOverlaps::Clear() {
  previous_.clear();
  current_.clear();
  kept_.clear();
  cursor_ = 0;
}

}  // namespace engine
