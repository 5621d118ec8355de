// Render benchmark: what a frame costs the window's GL (Mesa's software GL under Xvfb on these machines) with
// 500 to 5 000 balls on screen, without and with the trail the game gives every moving ball, next to the same
// course without balls (the baseline), in the same run and the same 540 x 960 window. Balls roll straight down
// a slope as they do on the bars; one more case has them circling, the worst a trail can do (no point of it
// lies on the way between its neighbours).
//
// Per case it reports the renderer's CPU time in Draw (gathering the scene, building ribbons, issuing draws: on
// software GL the vertex work happens here too), the time to present (the rasteriser's threads finishing), their
// sum, and the cost per ball over the baseline.
//
//   xvfb-run -a -s "-screen 0 1024x1024x24" build/bench/render/render_bench [FRAMES]
//
// Build Release (-O2) for numbers.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/camera/camera.h"
#include "engine/content/material.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/sphere_impostor.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "engine/window/window.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr glm::ivec2 kScreen(540, 960);
constexpr float kFrame = engine::kReferenceFrame;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Level 1's look: a camera 7.5 in front of the course plane, a dozen bars, balls spread over the view.
struct Scene {
  World world;
  std::vector<SceneObject*> balls;
  std::vector<glm::vec2> homes;

  Scene(int ballCount, bool trails) {
    SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 0, -7.68f});
    eye.AddComponent<Camera>().backgroundColor = {0.53f, 0.81f, 0.98f, 1.0f};
    auto material = std::make_shared<Material>();
    material->color = {0.55f, 0.62f, 0.75f, 1.0f};
    for (int i = 0; i < 12; ++i) {
      SceneObject& bar = world.CreateObject("Bar");
      bar.transform().SetPosition({i % 2 ? 1.0f : -1.0f, -3.6f + 0.65f * static_cast<float>(i), -0.18f});
      bar.transform().SetLocalEulerAngles({0, 0, i % 2 ? 10.0f : -10.0f});
      bar.transform().SetLocalScale({1.3f, 0.1f, 0.3f});
      bar.AddComponent<MeshHolder>().mesh = MakePrimitive("Cube");
      bar.AddComponent<MeshRenderer>().material = material;
    }
    const int columns = static_cast<int>(std::ceil(std::sqrt(ballCount * 0.55)));
    for (int i = 0; i < ballCount; ++i) {
      SceneObject& ball = world.CreateObject("Ball");
      ball.AddComponent<SphereImpostor>().radius = 0.05f;
      if (trails) world.CreateObject("Trail", &ball).AddComponent<TrailRenderer>();
      const int rows = (ballCount + columns - 1) / columns;
      homes.push_back({-2.2f + 4.4f * static_cast<float>(i % columns) / static_cast<float>(std::max(columns - 1, 1)),
                       -4.0f + 8.0f * static_cast<float>(i / columns) / static_cast<float>(std::max(rows - 1, 1))});
      balls.push_back(&ball);
    }
  }

  // Rolling: down a 10 degree slope at 2.4 units a second, starting over every 0.8 units with a fresh trail (as
  // a ball leaving a portal gets). Circling: round a circle at the same speed.
  void Move(int frame, bool circling) {
    for (std::size_t i = 0; i < balls.size(); ++i) {
      const float t = static_cast<float>(frame) / 60.0f + 0.37f * static_cast<float>(i);
      glm::vec2 offset;
      if (circling) {
        offset = 0.12f * glm::vec2(std::cos(t * 20.0f), std::sin(t * 20.0f));
      } else {
        const float along = std::fmod(t * 2.4f, 0.8f);
        if (along < 0.04f && !balls[i]->children().empty()) {
          auto* trail = balls[i]->child(0)->GetComponent<TrailRenderer>();
          trail->SetEnabled(false);
          trail->SetEnabled(true);
        }
        offset = (along - 0.4f) * glm::vec2(0.985f, -0.174f);
      }
      balls[i]->transform().SetPosition(glm::vec3(homes[i] + offset, -0.18f));
    }
  }
};

struct Cost {
  double draw = 0.0;
  double present = 0.0;
  double total() const { return draw + present; }
};

Cost Measure(Window& window, Renderer& renderer, int balls, bool trails, bool circling, int frames) {
  Scene scene(balls, trails);
  Clock::duration draw{}, present{};
  scene.world.hooks().render = [&] {
    const Clock::time_point start = Clock::now();
    renderer.Draw(scene.world, kScreen);
    draw += Clock::now() - start;
  };
  const int warmUp = 30;
  for (int frame = 0; frame < warmUp + frames; ++frame) {
    if (frame == warmUp) draw = present = {};
    scene.Move(frame, circling);
    window.PumpEvents();
    scene.world.Frame(kFrame);
    const Clock::time_point start = Clock::now();
    window.Present();
    present += Clock::now() - start;
  }
  scene.world.hooks().render = nullptr;
  return {Ms(draw) / frames, Ms(present) / frames};
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, 1 << 30);  // as the game does: software GL's per-frame memory stays ours
#endif
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  std::string error;
  auto window = Window::Open("render_bench", kScreen.x, kScreen.y, error);
  if (!window) {
    std::printf("render_bench: no window (%s); run it under xvfb-run\n", error.c_str());
    return 0;
  }
  auto renderer = Renderer::Create(INKFALL_CONTENT_DIR, error);
  if (!renderer) {
    std::printf("render_bench: %s\n", error.c_str());
    return 1;
  }
  std::printf("%d frames per case at %d x %d; ms per frame: draw (CPU) + present = render\n", frames, kScreen.x,
              kScreen.y);
  const Cost baseline = Measure(*window, *renderer, 0, false, false, frames);
  std::printf("%-30s %6.2f + %6.2f = %6.2f ms\n", "baseline (no balls)", baseline.draw, baseline.present,
              baseline.total());
  struct Case {
    int balls;
    bool trails;
    bool circling;
  };
  for (const Case c :
       {Case{500, false, false}, Case{2000, false, false}, Case{5000, false, false}, Case{500, true, false},
        Case{2000, true, false}, Case{5000, true, false}, Case{2000, true, true}}) {
    const Cost cost = Measure(*window, *renderer, c.balls, c.trails, c.circling, frames);
    char label[64];
    std::snprintf(label, sizeof label, "%d balls%s", c.balls,
                  c.trails ? (c.circling ? " + trails, circling" : " + trails") : "");
    std::printf("%-30s %6.2f + %6.2f = %6.2f ms   %5.2f us per ball over the baseline\n", label, cost.draw,
                cost.present, cost.total(), 1000.0 * (cost.total() - baseline.total()) / c.balls);
  }
  return 0;
}
