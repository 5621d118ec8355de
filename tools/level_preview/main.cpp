// inkfall-preview: plays a level with its solution headless and writes what the physics sees every N frames as
// ImageMagick vector drawings (MVG): solid colliders grey, trigger volumes pink, line solids blue, balls orange.
// `convert mvg:frame.mvg frame.png` turns one into a picture. For designing levels and their solutions.
//
//   inkfall-preview LEVEL [--content DIR] [--out DIR] [--every N] [--frames N]

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/common/command_line.h"
#include "app/common/level_run.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "game/drawing/draw_3d_line.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"

namespace {

// 100 pixels per world unit over x in [-3, 3] and y in [-4.5, 4.5].
float X(float x) { return (x + 3.0f) * 100.0f; }
float Y(float y) { return (4.5f - y) * 100.0f; }

void WriteFrame(engine::World& world, const std::filesystem::path& file) {
  std::ofstream out(file);
  out << "viewbox 0 0 600 900\nfill white\nrectangle 0,0 600,900\nstroke-width 1\n";
  for (auto* box : world.FindObjectsOfType<engine::BoxCollider>()) {
    const glm::vec3 h = box->size * 0.5f;
    const glm::vec3 corners[4] = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    out << "fill " << (box->isTrigger ? "none" : "#888") << "\nstroke " << (box->isTrigger ? "#f0f" : "#444")
        << "\npolygon ";
    for (const auto& c : corners) {
      const glm::vec3 p = box->transform().TransformPoint(box->center + c);
      out << X(p.x) << "," << Y(p.y) << " ";
    }
    out << "\n";
  }
  for (auto* line : world.FindObjectsOfType<game::Draw3DLine>()) {
    if (line->object().name() != "3DLine") continue;
    out << "fill none\nstroke #03a\nstroke-width 10\npolyline ";
    for (const auto& p : line->points) {
      const glm::vec3 q = line->transform().TransformPoint(p);
      out << X(q.x) << "," << Y(q.y) << " ";
    }
    out << "\nstroke-width 1\n";
  }
  out << "fill #e40\nstroke none\n";
  for (auto* sphere : world.FindObjectsOfType<engine::SphereCollider>()) {
    const glm::vec3 p = sphere->transform().position();
    out << "circle " << X(p.x) << "," << Y(p.y) << " " << X(p.x) + 5 << "," << Y(p.y) << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine args(argc, argv);
  app::LevelRunOptions options;
  options.contentRoot = args.Text("--content").value_or(INKFALL_DEFAULT_CONTENT_DIR);
  const std::filesystem::path outDir = args.Text("--out").value_or("preview");
  const long long every = args.Integer("--every", 1, 100000).value_or(60);
  const long long frames = args.Integer("--frames", 1, 1000000).value_or(3600);
  const int level = argc > 1 ? std::atoi(argv[1]) : 0;
  if (level < 1) {
    std::fprintf(stderr, "inkfall-preview: LEVEL first (usage: inkfall-preview LEVEL [--content DIR] [--out DIR] "
                         "[--every N] [--frames N])\n");
    return 2;
  }
  options.level = level;
  options.solution = true;
  engine::SetLogThreshold(engine::LogLevel::Error);
  std::filesystem::create_directories(outDir);

  app::LevelRun run(options);
  if (!run.Boot()) {
    std::fprintf(stderr, "inkfall-preview: %s\n", run.result().error.c_str());
    return 1;
  }
  for (long long frame = 1; frame <= frames; ++frame) {
    run.Frame();
    if (run.failed()) {
      std::fprintf(stderr, "inkfall-preview: %s\n", run.result().error.c_str());
      return 1;
    }
    game::Game& controller = *game::Game::Instance();
    game::DataManager& data = *game::DataManager::Instance();
    if (frame % every == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "f%06lld.mvg", frame);
      WriteFrame(run.session().world(), outDir / name);
      std::printf("frame %lld status %s sub-level %d balls %zu collected %d/%d stored %d remaining %d ink %.2f\n", frame,
                  game::ToString(controller.gameStatus), controller.smallLevelId, controller.balls.size(),
                  data.collectBallNum, data.passBallNumber, data.storeBallNum, data.remainBallNumber,
                  data.Pencil_Drawn_Len);
    }
    if (run.settled()) {
      std::printf("settled at frame %lld: collected %d of %d\n", frame, data.collectBallNum, data.passBallNumber);
      break;
    }
  }
  return 0;
}
