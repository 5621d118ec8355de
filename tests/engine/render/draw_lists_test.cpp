/*
 * Builds small worlds in code and checks what SceneGatherer sorts out of them into DrawLists:
 * balls, opaque and translucent meshes, particles, and the ribbon vertices of lines and trails. No
 * window or renderer is opened, so the lists themselves are compared. Helpers place the objects,
 * and a gather from a fixed view point then fills the lists. Particles and trails depend on time,
 * so those tests run world frames before they gather.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/material.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/draw_lists.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/sphere_impostor.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

// Alpha matters as well as the tint: in these tests a mesh with alpha 1 lands in the opaque list
// and one with 0.5 in the translucent list.
std::shared_ptr<const Material> Colored(glm::vec4 color) {
  auto material = std::make_shared<Material>();
  material->color = color;
  return material;
}

// The drawn radius is 0.05 times the scale, so a scale of 2 gives 0.1.
SceneObject& Ball(World& world, glm::vec3 at, float scale = 1.0f) {
  SceneObject& ball = world.CreateObject("Ball");
  ball.transform().SetPosition(at);
  ball.transform().SetLocalScale(glm::vec3(scale));
  ball.AddComponent<SphereImpostor>().radius = 0.05f;
  return ball;
}

SceneObject& Shape(World& world, const char* primitive, glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
  SceneObject& object = world.CreateObject(primitive);
  object.transform().SetPosition(at);
  object.transform().SetLocalScale(scale);
  auto& holder = object.AddComponent<MeshHolder>();
  holder.primitive = primitive;
  holder.mesh = MakePrimitive(primitive);
  object.AddComponent<MeshRenderer>().material = Colored(color);
  return object;
}

// The eye sits at z = -10 and looks along +z, so an object's depth is its z plus 10. Each call
// uses a new gatherer, so a test about what lasts between frames must hold its own.
DrawLists Gather(World& world) {
  SceneGatherer gatherer;
  DrawLists lists;
  gatherer.Gather(world, {glm::vec3(0, 0, -10), glm::vec3(0, 0, 1), world.time().time}, lists);
  return lists;
}

// Only three of the objects may come out as balls, in the order they were created: the scaled one,
// the tinted one and the evenly scaled sphere mesh.
TEST(SceneGatherer, BallsAreSphereImpostorsAndSmallSphereMeshes) {
  World world;
  Ball(world, {1, 2, -0.18f}, 2.0f);
  Ball(world, {0, 0, 0}).SetActive(false);
  Ball(world, {0, 0, 0}).AddComponent<MeshRenderer>().SetEnabled(false);  // a hidden ball
  SceneObject& notABall = world.CreateObject("NotABall");  // the game's ball tag and a sphere collider draw nothing
  notABall.SetTag("Player");
  notABall.AddComponent<SphereCollider>();
  SceneObject& tinted = Ball(world, {3, 0, 0});
  tinted.AddComponent<MeshRenderer>().material = Colored({0.1f, 0.2f, 0.3f, 1.0f});
  // A sphere mesh scaled by 0.2 is expected as a ball of radius 0.1, so the scale is its diameter.
  // The disc below is flattened in z, which a single radius could not describe.
  Shape(world, "Sphere", {-1, 0, 0}, glm::vec3(0.2f), {0.9f, 0.8f, 0.7f, 1.0f});
  Shape(world, "Sphere", {0, 0, 0.1f}, {0.5f, 0.5f, 0.05f}, {0.2f, 0.8f, 0.9f, 1.0f});  // a portal's disc

  const DrawLists lists = Gather(world);
  ASSERT_EQ(lists.balls.size(), 3u);
  EXPECT_EQ(lists.balls[0].center, glm::vec3(1, 2, -0.18f));
  EXPECT_FLOAT_EQ(lists.balls[0].radius, 0.1f);
  EXPECT_EQ(lists.balls[1].color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(lists.balls[2].center, glm::vec3(-1, 0, 0));
  EXPECT_FLOAT_EQ(lists.balls[2].radius, 0.1f);
  EXPECT_EQ(lists.balls[2].color, glm::vec4(0.9f, 0.8f, 0.7f, 1.0f));
  ASSERT_EQ(lists.opaque.size(), 1u);  // the disc is drawn as the mesh it is
  EXPECT_TRUE(lists.translucent.empty());
}

TEST(SceneGatherer, BallKeepsItsPaletteColourFromFrameToFrame) {
  World world;
  std::vector<SceneObject*> balls;
  for (int i = 0; i < 4; ++i) balls.push_back(&Ball(world, {static_cast<float>(i), 0, 0}));
  // One gatherer serves both calls, because the colours have to hold from one gather to the next.
  SceneGatherer gatherer;
  DrawLists first, later;
  const ViewPoint view{glm::vec3(0, 0, -10), glm::vec3(0, 0, 1), 0.0};
  gatherer.Gather(world, view, first);
  balls[1]->SetActive(false);
  // Ball 3 is now met right after its parent, ball 0, and ball 1 is inactive. The second list
  // therefore runs 0, 3, 2, and its entries are compared with first[0], first[3] and first[2].
  balls[3]->SetParent(balls[0]);  // the walk now meets it in another place
  gatherer.Gather(world, view, later);
  ASSERT_EQ(later.balls.size(), 3u);
  EXPECT_NE(first.balls[0].color, first.balls[1].color);
  EXPECT_EQ(later.balls[0].color, first.balls[0].color);
  EXPECT_EQ(later.balls[1].color, first.balls[3].color);
  EXPECT_EQ(later.balls[2].color, first.balls[2].color);
}

// The translucent shapes are created at z = -2, 3 and 1, so creation order cannot pass for depth
// order. Expected depths are 13, 11 and 8. The disabled cube at z = 9 would come first, at 19, if
// it were not skipped.
TEST(SceneGatherer, TranslucentMeshesComeFarToNearAfterTheOpaqueOnes) {
  World world;
  Shape(world, "Cube", {0, 0, 0}, glm::vec3(1.0f), {1, 1, 1, 1});
  Shape(world, "Cube", {0, 0, -2}, glm::vec3(1.0f), {1, 0, 0, 0.5f});
  Shape(world, "Cube", {0, 0, 3}, glm::vec3(1.0f), {0, 1, 0, 0.5f});
  Shape(world, "Quad", {0, 0, 1}, glm::vec3(1.0f), {0, 0, 1, 0.5f});
  Shape(world, "Cube", {0, 0, 9}, glm::vec3(1.0f), {1, 1, 1, 0.2f}).GetComponent<MeshRenderer>()->SetEnabled(false);

  const DrawLists lists = Gather(world);
  ASSERT_EQ(lists.opaque.size(), 1u);
  EXPECT_TRUE(lists.opaque[0].cube);
  ASSERT_EQ(lists.translucent.size(), 3u);
  EXPECT_FLOAT_EQ(lists.translucent[0].depth, 13.0f);
  EXPECT_FLOAT_EQ(lists.translucent[1].depth, 11.0f);
  EXPECT_FALSE(lists.translucent[1].cube);
  EXPECT_FLOAT_EQ(lists.translucent[2].depth, 8.0f);
}

TEST(SceneGatherer, LocalParticlesAndLinesMoveWithTheirObject) {
  World world(3);
  SceneObject& emitter = world.CreateObject("Emitter");
  emitter.transform().SetPosition({5, 1, 0});
  auto& particles = emitter.AddComponent<ParticleSystem>();
  particles.shape = EmitterShape::Point;
  // With a point emitter and no speed, the particles stay at their starting point, so any offset
  // found later comes from the object's transform.
  particles.startSpeed = {0.0f, 0.0f};
  particles.rateOverTime = 0.0f;
  particles.bursts = {{0.0f, 3}};
  auto& line = emitter.AddComponent<LineRenderer>();
  line.useWorldSpace = false;
  // Without caps the ribbon ends exactly at its points, which lets the x range below be checked as
  // 5 to 6.
  line.capVertices = 0;
  line.points = {{0, 0, 0}, {1, 0, 0}};
  line.material = Colored({0.5f, 0.5f, 0.5f, 1.0f});
  line.color = glm::vec4(1, 0, 0, 1);
  world.Frame(engine::kReferenceFrame);

  DrawLists lists = Gather(world);
  ASSERT_EQ(lists.particles.size(), 3u);
  for (const ParticleInstance& p : lists.particles)
    EXPECT_NEAR(glm::distance(p.center, glm::vec3(5, 1, 0)), 0.0f, 1e-4f);
  ASSERT_FALSE(lists.lines.vertices.empty());
  for (const RibbonVertex& v : lists.lines.vertices) {
    EXPECT_GE(v.position.x, 5.0f - 1e-4f);
    EXPECT_LE(v.position.x, 6.0f + 1e-4f);
    EXPECT_EQ(v.color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));  // the material's colour wins over the line's
  }

  // No frame runs in between, so the same stored positions are read again. Near zero now, they
  // show that the emitter's position is added while gathering and only in local space.
  particles.simulationSpace = ParticleSpace::World;
  lists = Gather(world);
  for (const ParticleInstance& p : lists.particles) EXPECT_NEAR(glm::length(p.center), 0.0f, 1e-4f);
}

TEST(SceneGatherer, TrailRunsFromItsOldestPointToTheObjectNow) {
  World world;
  SceneObject& ball = world.CreateObject("Ball");
  auto& trail = ball.AddComponent<TrailRenderer>();
  trail.time = 1.0f;
  trail.startWidth = 0.2f;
  trail.endWidth = 0.0f;
  for (int i = 0; i < 3; ++i) {
    ball.transform().SetPosition({static_cast<float>(i), 0, 0});
    world.Frame(0.25f);
  }
  ball.transform().SetPosition({2.5f, 0, 0});  // moved since the last recorded point
  const double now = world.time().time;
  const DrawLists lists = Gather(world);
  ASSERT_FALSE(lists.trails.vertices.empty());
  float newest = -1.0f;
  for (const RibbonVertex& v : lists.trails.vertices) {
    newest = std::max(newest, v.position.x);
    // Full width at the head, narrowing with age to nothing after the trail's time.
    double born = now;
    // Vertices are matched to recorded points by x, which works because the points lie a whole
    // unit apart. The head at 2.5 matches none and keeps `now`, so it is expected at full width.
    for (const TrailRenderer::Point& point : trail.points()) {
      if (std::abs(point.position.x - v.position.x) < 1e-4f) born = point.time;
    }
    // The trail runs along x, so y holds half its width. A point 0.25 s old would give 0.1 * (1 -
    // 0.25 / 1) = 0.075.
    const float half = 0.1f * (1.0f - static_cast<float>(now - born) / trail.time);
    EXPECT_NEAR(std::abs(v.position.y), half, 1e-5f) << "at x = " << v.position.x;
  }
  // A trail that stopped at its last recorded point would reach only x = 2.
  EXPECT_FLOAT_EQ(newest, 2.5f);
}

}  // namespace
}  // namespace engine
