#pragma once
// Internal to engine/physics: the one place where world units become Box2D units.

#include <box2d/box2d.h>

#include <glm/vec2.hpp>

namespace engine::physics_detail {

// Box2D is tuned for objects of 0.1 to 10 units and our balls have a radius near 0.05, so Box2D sees every length
// four times larger. Time and mass are not scaled: velocities and accelerations scale like lengths, forces and
// impulses like mass times length, torques and inertia like mass times length squared.
inline constexpr float kScale = 4.0f;

inline b2Vec2 ToBox2D(const glm::vec2& v) { return b2Vec2(v.x * kScale, v.y * kScale); }
inline glm::vec2 FromBox2D(const b2Vec2& v) { return glm::vec2(v.x / kScale, v.y / kScale); }

}  // namespace engine::physics_detail
