#include "game/drawing/line_helper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/mesh_collider.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sphere_impostor.h"
#include "engine/scene/scene.h"
#include "game/boot/game_session.h"
#include "game/core/game_platform.h"
#include "game/drawing/draw_3d_line.h"
#include "game/economy/looks.h"
#include "game/economy/wardrobe.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using testing_support::kFrame;

// The shipped practice board, with a scripted finger: each call plays one finger event in a frame of its own.
class SketchBoardTest : public testing_support::HeadlessGame {
 protected:
  void SetUp() override {
    engine::SetLogThreshold(engine::LogLevel::Error);
    ASSERT_NO_FATAL_FAILURE(Boot({.scene = "Scenes/Sketch"}));
    Frames(1);
    helper = session->world().FindObjectOfType<LineHelper>();
    ASSERT_NE(helper, nullptr);
    bar = helper->draw3DLine.get();
    ASSERT_NE(bar, nullptr) << "looked up on line3d when created";
  }

  LineHelper* helper = nullptr;
  Draw3DLine* bar = nullptr;
};

TEST_F(SketchBoardTest, EveryStrokeRebuildsTheOneBar) {
  Down({-1.0f, 0.0f});
  EXPECT_TRUE(helper->isPressed);
  ASSERT_EQ(helper->object().childCount(), 1) << "the preview";
  MoveTo({-1.05f, 0.0f});  // within 0.1 of the last point: not taken
  MoveTo({0.0f, -0.5f});
  MoveTo({1.0f, 0.0f});
  EXPECT_EQ(helper->paintPos.size(), 3u);
  Up({1.0f, 0.0f});
  ASSERT_EQ(bar->points.size(), 3u);
  EXPECT_NEAR(bar->points[1].x, 0.0f, 1e-3f);
  EXPECT_NEAR(bar->points[1].y, -0.5f, 1e-3f);
  EXPECT_EQ(bar->points[1].z, 0.0f) << "the bar loses the preview's offset towards the camera";
  EXPECT_EQ(bar->vertices.size(), 16u);
  EXPECT_TRUE(helper->paintPos.empty());
  session->Frame(kFrame);
  EXPECT_EQ(helper->object().childCount(), 0) << "the preview goes when the finger lifts";

  // A tap is a stroke of one point: the bar stays as it was, the preview still goes.
  const auto before = bar->vertices;
  Down({0.5f, 1.0f});
  Up({0.5f, 1.0f});
  session->Frame(kFrame);
  EXPECT_EQ(bar->vertices, before);
  EXPECT_EQ(bar->points.size(), 1u);
  EXPECT_EQ(helper->object().childCount(), 0);
}

TEST_F(SketchBoardTest, TheStrokeIsTheFirstFingersAlone) {
  Down({-1.0f, 0.0f});
  Down({1.0f, 1.0f}, 1);
  MoveTo({0.0f, 1.5f}, 1);
  MoveTo({0.0f, -0.5f});
  Up({0.0f, 1.5f}, 1);
  EXPECT_TRUE(helper->isPressed) << "the second finger's up ends nothing";
  MoveTo({1.0f, 0.0f});
  Up({1.0f, 0.0f});
  ASSERT_EQ(bar->points.size(), 3u);
  EXPECT_NEAR(bar->points[1].x, 0.0f, 1e-3f);
  EXPECT_NEAR(bar->points[1].y, -0.5f, 1e-3f);
}

TEST_F(SketchBoardTest, FingersAreClampedIntoTheRectangle) {
  helper->minScreenPoint = {300, 600};
  helper->maxScreenPoint = {700, 1200};
  DownAtPixel({5, 5});
  const glm::vec3 corner = helper->GetTouchPosition({300, 600});
  ASSERT_EQ(helper->paintPos.size(), 1u);
  EXPECT_NEAR(glm::distance(helper->paintPos[0], corner), 0.0f, 1e-4f);
  EXPECT_NEAR(corner.z, -0.19f, 1e-4f) << "0.01 towards the camera from the plane";
  MoveToPixel({2000, 5});  // along the bottom edge, far past the right border
  MoveToPixel({2000, 3000});
  ASSERT_EQ(helper->paintPos.size(), 3u);
  EXPECT_NEAR(glm::distance(helper->paintPos[1], helper->GetTouchPosition({700, 600})), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(helper->paintPos[2], helper->GetTouchPosition({700, 1200})), 0.0f, 1e-4f);
  MoveToPixel({2100, 3100});  // still clamped to the same corner: no new point
  EXPECT_EQ(helper->paintPos.size(), 3u);
}

TEST_F(SketchBoardTest, AStrokeOverNothingStartsAtTheOrigin) {
  session->world().Find("Board")->SetActive(false);
  Down({1.5f, 2.0f});
  ASSERT_EQ(helper->paintPos.size(), 1u);
  EXPECT_EQ(helper->paintPos[0], glm::vec3(0.0f));
  EXPECT_EQ(helper->lastPos, glm::vec3(0.0f));
}

// The practice board dresses in what the player wears on the levels (the same store): the bar and the preview in
// the worn ink, the stream's balls in the worn skin; its bar collides with nothing until a stroke shapes it.
class SketchLooksTest : public testing_support::HeadlessGame {};

TEST_F(SketchLooksTest, TheBoardWearsThePlayersLooks) {
  engine::SetLogThreshold(engine::LogLevel::Error);
  testing_support::TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(Boot({.dataDir = folder.path(), .scene = "Scenes/Sketch"}));
  Wardrobe& wardrobe = Wardrobe::Of(world());
  ASSERT_NE(wardrobe.catalogue(), nullptr);
  engine::KeyValueStore& store = *GamePlatform::Of(world()).store;
  for (const char* id : {"ink_gold", "ball_ruby"}) {
    store.SetInt(Wardrobe::OwnedKey(id), 1);
    ASSERT_TRUE(wardrobe.Choose(id));
  }
  ASSERT_NO_FATAL_FAILURE(Boot({.dataDir = folder.path(), .scene = "Scenes/Sketch"}));
  const Catalogue& catalogue = *Wardrobe::Of(world()).catalogue();
  auto* helper = world().FindObjectOfType<LineHelper>();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->paintColor, catalogue.Find("ink_gold")->color);
  engine::SceneObject* bar = world().Find("Bar");
  EXPECT_EQ(bar->GetComponent<engine::MeshRenderer>()->material, Wardrobe::Of(world()).InkMaterial(true));
  EXPECT_FALSE(bar->GetComponent<engine::MeshCollider>()->enabled()) << "no shape yet";
  RunFor(0.5);
  const auto* ball = world().FindObjectOfType<engine::SphereImpostor>();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(glm::vec3(ball->color), glm::vec3(catalogue.Find("ball_ruby")->color));
  Down({-1.0f, 0.0f});
  MoveTo({1.0f, 0.0f});
  Up({1.0f, 0.0f});
  EXPECT_TRUE(bar->GetComponent<engine::MeshCollider>()->enabled());
}

}  // namespace
}  // namespace game
