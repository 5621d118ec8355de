#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera_module.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "tests/support/expect_near.h"

namespace engine {
namespace {

constexpr glm::vec2 kScreen{1080.0f, 1920.0f};  // portrait, as the game ships

using testing_support::ExpectNear;

// A camera placed and turned off the axes, so that a mix-up of position, rotation or order shows.
struct Rig {
  World world;
  Camera& camera;
  explicit Rig(bool orthographic = false) : camera(world.CreateObject("Main Camera").AddComponent<Camera>()) {
    camera.transform().SetPosition({1.0f, 2.0f, -10.0f});
    camera.transform().SetEulerAngles({20.0f, -35.0f, 10.0f});
    camera.orthographic = orthographic;
  }
  Transform& t() const { return camera.transform(); }
  // The point on the ray through `pixels` at `depth` along the view direction.
  glm::vec3 PointAtDepth(glm::vec2 pixels, float depth) const {
    const Ray ray = camera.ScreenPointToRay(pixels, kScreen);
    return ray.GetPoint(depth / glm::dot(ray.direction, t().forward()));
  }
};

class CameraProjection : public ::testing::TestWithParam<bool> {};

TEST_P(CameraProjection, ScreenCentreLooksAlongForward) {
  Rig rig(GetParam());
  const Ray ray = rig.camera.ScreenPointToRay(kScreen * 0.5f, kScreen);
  ExpectNear(ray.origin, rig.t().position(), 1e-5f);
  ExpectNear(ray.direction, rig.t().forward(), 1e-5f);
}

TEST_P(CameraProjection, PointStraightAheadLandsOnCentreAtItsDepth) {
  Rig rig(GetParam());
  const glm::vec3 ahead = rig.t().position() + rig.t().forward() * 7.5f;
  ExpectNear(rig.camera.WorldToScreenPoint(ahead, kScreen), {540.0f, 960.0f, 7.5f}, 1e-3f);
}

TEST_P(CameraProjection, ScreenPointSurvivesRayAndBack) {
  Rig rig(GetParam());
  for (const glm::vec2 pixels : {glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(100, 1700), glm::vec2(900, 30)}) {
    for (const float depth : {0.5f, 3.0f, 40.0f}) {
      SCOPED_TRACE(::testing::Message() << pixels.x << ", " << pixels.y << " at depth " << depth);
      ExpectNear(rig.camera.WorldToScreenPoint(rig.PointAtDepth(pixels, depth), kScreen), {pixels, depth}, 2e-3f);
    }
  }
}

TEST_P(CameraProjection, WorldToScreenAgreesWithTheProjectionMatrices) {
  // The renderer draws through the matrices and the game aims through WorldToScreenPoint: they must agree.
  Rig rig(GetParam());
  const float aspect = kScreen.x / kScreen.y;
  const glm::vec3 world = rig.PointAtDepth({200.0f, 1500.0f}, 12.0f);
  for (const glm::mat4& viewProjection :
       {rig.camera.ProjectionMatrix(aspect) * rig.camera.ViewMatrix(), rig.camera.ViewProjectionGL(aspect)}) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    const glm::vec2 pixels = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * kScreen;
    EXPECT_NEAR(pixels.x, 200.0f, 1e-2f);
    EXPECT_NEAR(pixels.y, 1500.0f, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraProjection, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(Camera, ScreenCornersMeetTheFrustumEdges) {
  World world;
  Camera& camera = world.CreateObject("cam").AddComponent<Camera>();  // at the origin, looking along +z
  const float halfHeight = std::tan(glm::radians(30.0f));
  const float halfWidth = halfHeight * kScreen.x / kScreen.y;
  struct Corner {
    glm::vec2 pixels;
    glm::vec2 atDepthOne;  // where world x right, y up puts it
  };
  for (const Corner& corner :
       {Corner{{0, 0}, {-halfWidth, -halfHeight}}, Corner{kScreen, {halfWidth, halfHeight}},
        Corner{{kScreen.x, 0}, {halfWidth, -halfHeight}}, Corner{{0, kScreen.y}, {-halfWidth, halfHeight}}}) {
    const Ray ray = camera.ScreenPointToRay(corner.pixels, kScreen);
    ExpectNear(ray.direction / ray.direction.z, {corner.atDepthOne, 1.0f}, 1e-5f);
  }
}

TEST(Camera, OpenGLClipSpaceKeepsPictureAndWinding) {
  World world;
  Camera& camera = world.CreateObject("cam").AddComponent<Camera>();
  camera.transform().SetPosition({0.0f, 0.0f, -5.0f});
  const glm::mat4 viewProjection = camera.ViewProjectionGL(kScreen.x / kScreen.y);
  auto clip = [&](glm::vec3 world) { return viewProjection * glm::vec4(world, 1.0f); };
  auto ndc = [&](glm::vec3 world) {
    const glm::vec4 c = clip(world);
    return glm::vec3(c) / c.w;
  };

  const glm::vec4 ahead = clip({0.3f, -0.2f, 2.0f});
  EXPECT_GT(ahead.w, 0.0f);
  EXPECT_LT(std::abs(ahead.x), ahead.w);
  EXPECT_LT(std::abs(ahead.y), ahead.w);
  EXPECT_LT(std::abs(ahead.z), ahead.w);
  EXPECT_LT(clip({0.0f, 0.0f, -6.0f}).w, 0.0f);  // behind the camera
  EXPECT_NEAR(ndc({0.0f, 0.0f, -5.0f + camera.nearClip}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(ndc({0.0f, 0.0f, -5.0f + camera.farClip}).z, 1.0f, 1e-4f);
  EXPECT_GT(ndc({1.0f, 0.0f, 0.0f}).x, 0.0f);  // world +x on the right
  EXPECT_GT(ndc({0.0f, 1.0f, 0.0f}).y, 0.0f);  // world +y at the top

  // Content's front faces run clockwise as seen: centre, up, right. In GL's window space they must still run
  // clockwise (negative signed area), which is what glFrontFace(GL_CW) expects.
  const glm::vec3 a = ndc({0, 0, 0}), b = ndc({0, 1, 0}), c = ndc({1, 0, 0});
  EXPECT_LT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f);
  // The GL eye space looks down -z.
  EXPECT_LT((camera.ViewMatrixGL() * glm::vec4(0, 0, 0, 1)).z, 0.0f);
}

TEST(Camera, BadScreenSizeLogsOnceAndLooksAhead) {
  World world;
  Camera& camera = world.CreateObject("cam").AddComponent<Camera>();
  LogCapture log;
  const Ray ray = camera.ScreenPointToRay({10.0f, 10.0f}, {0.0f, 1920.0f});
  ExpectNear(ray.direction, {0, 0, 1}, 0.0f);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.CountContaining("camera: ScreenPointToRay of engine::Camera on 'cam'"), 1);
}

TEST(Camera, MainPrefersTheTaggedCamera) {
  World world;
  Camera& other = world.CreateObject("other").AddComponent<Camera>();
  SceneObject& main = world.CreateObject("Main Camera");
  main.SetTag("MainCamera");
  Camera& tagged = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), &tagged);
  main.SetActive(false);
  EXPECT_EQ(Camera::Main(world), &other);
  other.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace engine
