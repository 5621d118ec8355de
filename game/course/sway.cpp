/*
 * Collects the object's children in order at Awake, then moves them toward the leader every frame
 * by a share that shrinks along the chain.
 */
#include "game/course/sway.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace game {

void Sway::Awake() {
  for (const auto& child : object().children()) boardList.emplace_back(&child->transform());
}

void Sway::Update() {
  engine::Transform* leader = follow.get();
  if (!leader) return;
  const glm::vec3 lead = leader->position();
  for (std::size_t i = 0; i < boardList.size(); ++i) {
    engine::Transform* board = boardList[i].get();
    if (!board) continue;
    const glm::vec3 p = board->position();
    const glm::vec3 target{lead.x, p.y, lead.z};
    // The share of the gap closed per frame: board 0 gets 1, board 10 gets 0.8 and board 50 gets
    // 0.
    const float k = std::clamp(1.0f - 0.02f * static_cast<float>(i), 0.0f, 1.0f);
    board->SetPosition(p + (target - p) * k);
  }
}

}  // namespace game
