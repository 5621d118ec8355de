#pragma once
// Vector comparisons within a tolerance, reporting the coordinate that differs.

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace testing_support {

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
