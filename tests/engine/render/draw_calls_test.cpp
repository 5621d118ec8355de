// The frame's draw calls in a real GL context (Xvfb's software GL, through draw_calls_test.sh): balls, their
// trails and particles are one draw each however many there are, so a busy course costs a phone's GPU no more
// calls than an empty one.

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/content/material.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/sphere_impostor.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/window/window.h"
#include "tests/support/content_root.h"

namespace engine {
namespace {

constexpr glm::ivec2 kScreen(270, 480);

// Level 1's look: a camera in front of the course plane, a few bars, `balls` balls spread over the view, each
// with a trail when asked, and a particle system or none.
int DrawCallsOf(Window& window, Renderer& renderer, int balls, bool trails, bool particles) {
  World world;
  SceneObject& eye = world.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 0, -7.68f});
  eye.AddComponent<Camera>();
  auto material = std::make_shared<Material>();
  for (int i = 0; i < 4; ++i) {
    SceneObject& bar = world.CreateObject("Bar");
    bar.transform().SetPosition({0.0f, -3.0f + 2.0f * static_cast<float>(i), -0.18f});
    bar.transform().SetLocalScale({1.3f, 0.1f, 0.3f});
    bar.AddComponent<MeshHolder>().mesh = MakePrimitive("Cube");
    bar.AddComponent<MeshRenderer>().material = material;
  }
  std::vector<SceneObject*> moving;
  for (int i = 0; i < balls; ++i) {
    SceneObject& ball = world.CreateObject("Ball");
    ball.AddComponent<SphereImpostor>().radius = 0.05f;
    if (trails) world.CreateObject("Trail", &ball).AddComponent<TrailRenderer>();
    moving.push_back(&ball);
  }
  if (particles) world.CreateObject("Sparks").AddComponent<ParticleSystem>().rateOverTime = 200.0f;
  world.hooks().render = [&] { renderer.Draw(world, kScreen); };
  // A few frames of movement, so that every trail has points and the particles are out.
  for (int frame = 0; frame < 10; ++frame) {
    for (std::size_t i = 0; i < moving.size(); ++i) {
      const float x = -2.0f + 4.0f * static_cast<float>(i % 40) / 40.0f;
      const float y = -4.0f + 8.0f * static_cast<float>(i / 40) / static_cast<float>(balls / 40 + 1);
      moving[i]->transform().SetPosition({x, y - 0.02f * static_cast<float>(frame), -0.18f});
    }
    window.PumpEvents();
    world.Frame(engine::kReferenceFrame);
    window.Present();
  }
  world.hooks().render = nullptr;
  return renderer.lastFrameDrawCalls();
}

TEST(DrawCalls, DoNotGrowWithTheBallsTheirTrailsOrTheParticles) {
  std::string error;
  auto window = Window::Open("draw_calls_test", kScreen.x, kScreen.y, error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  auto renderer = Renderer::Create(testing_support::ContentRoot(), error);
  ASSERT_TRUE(renderer) << error;

  const int bars = DrawCallsOf(*window, *renderer, 0, false, false);
  EXPECT_GE(bars, 4);  // a mesh is a draw of its own
  const int few = DrawCallsOf(*window, *renderer, 10, true, true);
  EXPECT_EQ(few, bars + 3) << "balls, trails and particles: one draw each";
  for (const int balls : {300, 2000}) {
    EXPECT_EQ(DrawCallsOf(*window, *renderer, balls, true, true), few) << balls << " balls";
    EXPECT_EQ(DrawCallsOf(*window, *renderer, balls, false, false), DrawCallsOf(*window, *renderer, 10, false, false))
        << balls << " balls without trails or particles";
  }
}

}  // namespace
}  // namespace engine
