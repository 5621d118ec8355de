#pragma once

namespace engine {

// How the coefficients of two touching materials combine.
enum class CombineMode { Average, Minimum, Multiply, Maximum };

// Surface response of a collider.
//   {"kind": "physics_material", "friction": 0.6, "bounciness": 0,
//    "frictionCombine": "average", "bounceCombine": "maximum"}
struct PhysicsMaterial {
  float friction = 0.6f;    // >= 0
  float bounciness = 0.0f;  // 0 (no bounce) to 1 (no energy lost)
  CombineMode frictionCombine = CombineMode::Average;
  CombineMode bounceCombine = CombineMode::Average;
};

}  // namespace engine
