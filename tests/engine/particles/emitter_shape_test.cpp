/*
 * Draws many births from each emitter shape and checks where they start and which way they head.
 * Each ShapeCase pairs a shape with a predicate for its geometry, and one parameterized test
 * applies that predicate to 500 samples. Whatever the shape, the direction must have unit length.
 */
#include "engine/particles/emitter_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/platform/random.h"

namespace engine {
namespace {

// Kept at namespace scope so that the predicates, which capture nothing, can read the same sizes
// that are passed to the sampler.
constexpr float kRadius = 2.0f;
constexpr float kAngle = 30.0f;
constexpr glm::vec3 kBox{1.0f, 2.0f, 4.0f};

struct ShapeCase {
  const char* name;
  EmitterShape shape;
  bool (*fits)(const EmitterSample&);
};

class EmitterShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(EmitterShapes, BirthsStayInsideTheShapeAndHeadTheRightWay) {
  // A fixed seed makes each run draw the same samples, so a failure can be repeated.
  Random random(9);
  // Starts at the largest z a unit vector can have, so any sample can lower it.
  float lowestZ = 1.0f;
  for (int i = 0; i < 500; ++i) {
    const EmitterSample sample = SampleEmitterShape(GetParam().shape, kRadius, kAngle, kBox, random);
    ASSERT_NEAR(glm::length(sample.direction), 1.0f, 1e-5f);
    ASSERT_TRUE(GetParam().fits(sample)) << "position " << sample.position.x << ", " << sample.position.y << ", "
                                         << sample.position.z;
    lowestZ = std::min(lowestZ, sample.direction.z);
  }
  // The cone and the box are left out because they only send particles forwards: a tilt of at most
  // 30 degrees keeps z at about 0.87 or more.
  if (GetParam().shape == EmitterShape::Point || GetParam().shape == EmitterShape::Sphere) {
    EXPECT_LT(lowestZ, -0.9f);  // every way, backwards too
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EmitterShapes,
    ::testing::Values(
        ShapeCase{"Point", EmitterShape::Point, [](const EmitterSample& s) { return s.position == glm::vec3(0.0f); }},
        ShapeCase{"Sphere", EmitterShape::Sphere,
                  [](const EmitterSample& s) {
                    const float r = glm::length(s.position);
                    // The centre has no outward direction, and testing r first avoids dividing by
                    // zero. Elsewhere the direction must point away from the centre to within
                    // about 0.8 degrees.
                    return r <= kRadius + 1e-5f && (r == 0.0f || glm::dot(s.position / r, s.direction) > 0.9999f);
                  }},
        ShapeCase{"Cone", EmitterShape::Cone,
                  [](const EmitterSample& s) {
                    // The tangent of the tilt grows with the distance, not the angle itself. A
                    // birth at distance 1 has reach 0.5, so its tangent is 0.5 * 0.577 = 0.289 and
                    // its tilt about 16.1 degrees rather than 15.
                    const float reach = glm::length(glm::vec2(s.position)) / kRadius;
                    const float tilt = glm::degrees(std::acos(s.direction.z));
                    // Tilted outwards, in proportion to how far from the axis it starts.
                    return s.position.z == 0.0f && reach <= 1.0f + 1e-5f && tilt <= kAngle + 1e-3f &&
                           std::abs(std::tan(glm::radians(tilt)) - reach * std::tan(glm::radians(kAngle))) < 1e-3f;
                  }},
        ShapeCase{"Box", EmitterShape::Box,
                  [](const EmitterSample& s) {
                    // The box is centred on the origin, so absolute values are compared with half
                    // of each size: 0.5, 1 and 2.
                    const glm::vec3 a = glm::abs(s.position);
                    return a.x <= kBox.x / 2 && a.y <= kBox.y / 2 && a.z <= kBox.z / 2 &&
                           s.direction == glm::vec3(0, 0, 1);
                  }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
