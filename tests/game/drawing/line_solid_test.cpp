/*
 * Follows a finished stroke from the manager to a moving solid. The stroke becomes a root object
 * that carries the visible bar, with one hidden convex collider child per segment, and a moment
 * later the root gains a rigid body that moves them together. The tests build strokes through the
 * fixture, step the session's frames to let the delayed part happen, and then inspect the scene
 * tree. They also cover a root destroyed during that delay, and how a ball behaves on a line that
 * is held still.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/material.h"
#include "engine/content/physics_material.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "game/boot/game_session.h"
#include "game/core/course_plane_depth.h"
#include "game/drawing/draw_3d_line.h"
#include "game/drawing/line_3d.h"
#include "game/drawing/line_3d_manager.h"
#include "game/game/game.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

constexpr float kEps = 1e-5f;

using testing_support::kFrame;

// Level 1 of the shipped content, loaded and past its sub-level entry, so that the entry's sweep of line
// solids is behind us.
class LineSolidTest : public testing_support::HeadlessGame {
 protected:
  void SetUp() override {
    // A fatal failure inside Boot only leaves Boot itself; this wrapper ends SetUp as well, so the
    // lines below do not run on a half-started game.
    ASSERT_NO_FATAL_FAILURE(Boot({.level = 1}));
    Frames(3);
    ASSERT_TRUE(Game::Instance()->IsCanDrawLine);
  }

  // Relies on a new root being added at the end of the world's list, so it must be read before
  // anything else creates a root. The pointer does not own the object and is dead once the line is
  // destroyed.
  engine::SceneObject* Generate(const std::vector<glm::vec3>& stroke) {
    Line3dManager::Instance()->Generate3dLine(stroke);
    const auto& roots = session->world().roots();
    return roots.empty() || roots.back()->name() != "3DLine" ? nullptr : roots.back().get();
  }

  // Walks whole trees with its own stack, because collider pieces are children and would be missed
  // by looking at the roots alone. The raw pointers hold only while nothing alters the scene, so
  // no frame may run during the walk.
  int CountNamed(const std::string& name) {
    int count = 0;
    std::vector<const engine::SceneObject*> open;
    for (const auto& root : session->world().roots()) open.push_back(root.get());
    while (!open.empty()) {
      const engine::SceneObject* object = open.back();
      open.pop_back();
      if (object->name() == name) ++count;
      for (const auto& child : object->children()) open.push_back(child.get());
    }
    return count;
  }
};

TEST_F(LineSolidTest, StrokeBecomesABarOverAChainOfConvexSegments) {
  // The board's depth under the finger plays no part: the solid lies in the course plane.
  const std::vector<glm::vec3> stroke{{-1, 0.5f, -0.28f}, {-0.4f, 0.3f, 0.7f}, {0.2f, 0.6f, -0.28f}, {0.5f, 1.2f, 0}};
  engine::SceneObject* root = Generate(stroke);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_NEAR(glm::distance(root->transform().position(), glm::vec3(-1, 0.5f, kCoursePlaneDepth)), 0.0f, kEps);
  EXPECT_EQ(root->layer(), 0);

  auto* bar = root->GetComponent<Draw3DLine>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->Y_width, 0.1f);
  EXPECT_FLOAT_EQ(bar->Z_width, 0.15f);
  ASSERT_EQ(bar->points.size(), stroke.size());
  for (std::size_t i = 0; i < stroke.size(); ++i) {
    // The bar's points are relative to the root, which stands on the first stroke point. Point 1
    // is (-0.4, 0.3) - (-1, 0.5) = (0.6, -0.2), and z is 0 whatever depth the stroke had.
    EXPECT_NEAR(glm::distance(bar->points[i], glm::vec3(glm::vec2(stroke[i] - stroke[0]), 0)), 0.0f, kEps);
  }
  EXPECT_EQ(bar->vertices.size(), 24u);
  auto* renderer = root->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_EQ(renderer->material, session->resources().Load<engine::Material>("Materials/3DLine"));
  EXPECT_NE(renderer->material, nullptr);
  // The bar is only seen: its own collider holds the mesh but never takes part.
  auto* rootCollider = root->GetComponent<engine::MeshCollider>();
  ASSERT_NE(rootCollider, nullptr);
  EXPECT_FALSE(rootCollider->enabled());
  EXPECT_EQ(rootCollider->mesh, bar->mesh);

  const auto physicsMaterial = session->resources().Load<engine::PhysicsMaterial>("Materials/Py3DLine");
  ASSERT_NE(physicsMaterial, nullptr);
  const int obstacle = session->resources().Layers().NameToLayer("Obstacle");
  // Four points give three pieces. A single convex shape around the whole stroke would fill in its
  // bends, whereas a straight segment is already convex and loses nothing.
  ASSERT_EQ(root->childCount(), stroke.size() - 1);
  for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
    SCOPED_TRACE(i);
    engine::SceneObject& piece = *root->child(i);
    EXPECT_EQ(piece.name(), "Collider");
    EXPECT_EQ(piece.tag(), "3dLine");
    EXPECT_EQ(piece.layer(), obstacle);
    // Each piece has its own origin at the start of its segment, so its mesh runs from zero to the
    // difference of the two points. Piece 1 stands at (-0.4, 0.3) and ends at (0.6, 0.3) from
    // there.
    EXPECT_NEAR(glm::distance(piece.transform().position(), glm::vec3(glm::vec2(stroke[i]), kCoursePlaneDepth)), 0.0f,
                kEps);
    auto* segment = piece.GetComponent<Draw3DLine>();
    ASSERT_NE(segment, nullptr);
    EXPECT_FLOAT_EQ(segment->Y_width, 0.1f);
    EXPECT_FLOAT_EQ(segment->Z_width, 0.1f);
    ASSERT_EQ(segment->points.size(), 2u);
    EXPECT_EQ(segment->points[0], glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(segment->points[1], glm::vec3(glm::vec2(stroke[i + 1] - stroke[i]), 0)), 0.0f, kEps);
    EXPECT_EQ(segment->vertices.size(), 8u);
    // The root's bar already draws the whole line; the pieces exist only to collide.
    EXPECT_FALSE(piece.GetComponent<engine::MeshRenderer>()->enabled());
    auto* collider = piece.GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(collider->convex);
    EXPECT_FALSE(collider->isTrigger);
    EXPECT_EQ(collider->mesh, segment->mesh);
    EXPECT_EQ(collider->material, physicsMaterial);
  }
}

TEST_F(LineSolidTest, BecomesABodyOfMassTwentyAHundredthOfASecondLater) {
  engine::SceneObject* root = Generate({{-1.5f, -1, 0}, {-0.5f, -1, 0}});
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->childCount(), 1u);
  EXPECT_EQ(root->GetComponent<engine::RigidBody>(), nullptr);
  EXPECT_EQ(root->GetComponent<Line3D>(), nullptr);
  // Half of the delay, so nothing may have been added yet. The next frame brings the total to
  // 0.015 seconds, past the hundredth.
  session->Frame(0.005f);
  EXPECT_EQ(root->GetComponent<engine::RigidBody>(), nullptr);
  EXPECT_EQ(root->GetComponent<Line3D>(), nullptr);
  // Still where it was drawn: a fixed piece of the course until its body comes.
  EXPECT_NEAR(root->transform().position().y, -1.0f, kEps);

  session->Frame(0.01f);
  auto* body = root->GetComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass, 20.0f);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(body->useGravity);
  EXPECT_NE(root->GetComponent<Line3D>(), nullptr);
  // The pieces have no body of their own; their colliders belong to the root's, so the chain moves
  // as one rigid thing.
  EXPECT_EQ(root->child(0)->GetComponent<engine::MeshCollider>()->attachedRigidbody(), body);

  for (int i = 0; i < 20; ++i) session->Frame(kFrame);
  EXPECT_LT(root->transform().position().y, -1.05f);  // it falls, in the course plane
  EXPECT_NEAR(root->transform().position().z, kCoursePlaneDepth, kEps);
  // Compared exactly, so even a slight drift out of the course plane would fail.
  EXPECT_EQ(body->velocity().z, 0.0f);
}

TEST_F(LineSolidTest, RootGoneBeforeItsBodyComesLeavesNothing) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate);
    // Destroyed before any frame has run, while the step that adds the body is still to come. That
    // step must cope with a missing root, and the two collider pieces have to go along with their
    // parent.
    engine::SceneObject* root = Generate({{-1.5f, -1, 0}, {-1, -1.2f, 0}, {-0.5f, -1, 0}});
    ASSERT_NE(root, nullptr);
    if (immediate) {
      session->world().DestroyImmediate(*root);
    } else {
      session->world().Destroy(*root);
    }
    for (int i = 0; i < 3; ++i) session->Frame(kFrame);
    EXPECT_EQ(CountNamed("3DLine"), 0);
    EXPECT_EQ(CountNamed("Collider"), 0);
    EXPECT_TRUE(session->world().FindObjectsOfType<Line3D>().empty());
  }
}

// Held by the course, a drawn line however gentle is a slope a ball rolls down and off, rather than a shelf that
// keeps it: a ball set down at rest halfway along leaves it.
TEST_F(LineSolidTest, ABallRollsOffALineOfAnyVisibleSlope) {
  for (const float degrees : {2.0f, 5.0f, 10.0f}) {
    SCOPED_TRACE(::testing::Message() << degrees << " degrees");
    // A unit vector pointing right and downhill. At 2 degrees it is about (0.9994, -0.0349), so
    // the line drops only some 0.05 over the half that the ball has to cover.
    const glm::vec2 along(std::cos(glm::radians(degrees)), -std::sin(glm::radians(degrees)));
    const glm::vec2 start(-20.0f, 20.0f);
    std::vector<glm::vec3> stroke;
    // The 31 points lie 0.1 apart, which makes 30 separate pieces over a length of 3. The ball
    // therefore has to cross many joints as well as roll down a slope.
    for (int i = 0; i <= 30; ++i) stroke.emplace_back(start + along * (0.1f * static_cast<float>(i)), 0.0f);
    engine::SceneObject* root = Generate(stroke);
    ASSERT_NE(root, nullptr);
    Frames(1);
    auto* line = root->GetComponent<engine::RigidBody>();
    ASSERT_NE(line, nullptr);
    // Possible only now that a frame has brought the body. Without it the line would fall along
    // with the ball and the test would say nothing about the slope.
    line->isKinematic = true;

    engine::SceneObject* ball = Game::Instance()->CloneBall();
    ASSERT_NE(ball, nullptr);
    const glm::vec2 normal(-along.y, along.x);
    const glm::vec2 middle = start + along * 1.5f;
    // The offset is measured from the line's middle. The pieces reach 0.05 above that, so the
    // ball's centre starts 0.051 over their surface.
    ball->transform().SetPosition(glm::vec3(middle + normal * 0.101f, kCoursePlaneDepth));
    ball->SetActive(true);
    auto* body = ball->GetComponent<engine::RigidBody>();
    body->isKinematic = false;
    body->SetVelocity(glm::vec3(0.0f));

    Frames(360);
    const glm::vec2 at(ball->transform().position());
    const float travelled = glm::dot(at - middle, along);
    const float above = glm::dot(at - middle, normal);
    // The ball starts 1.5 from the lower end, so travelling further than that means it has run
    // off. A negative height means it is below the line, which also counts as having left it.
    EXPECT_TRUE(travelled > 1.5f || above < 0.0f) << "still on the line, " << travelled << " down it";
    // Every slope starts at the same place, so this line and its ball must be gone before the next
    // one is drawn.
    world().DestroyImmediate(*root);
    Game::Instance()->RetireBall(*ball);
  }
}

}  // namespace
}  // namespace game
