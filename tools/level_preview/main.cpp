// inkfall-preview: plays a level with its solution headless and draws what the physics sees every N frames:
// solid colliders grey, trigger volumes pink, line solids blue, balls orange. Frames are ImageMagick vector
// drawings (MVG) or, with --png, pictures; --sheet draws one picture of the whole level, each stage seen 3 s after
// its balls start to fall, side by side. For designing levels and their solutions.
//
//   inkfall-preview LEVEL [--content DIR] [--out DIR] [--every N] [--frames N] [--seed N] [--center X,Y] [--png]
//   inkfall-preview LEVEL --sheet FILE.png [--content DIR] [--seed N]
//
// The view is 6 x 9 world units around --center, or around what the live camera looks at.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "app/common/command_line.h"
#include "app/common/level_run.h"
#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "game/drawing/draw_3d_line.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "tools/atlas/raster.h"

namespace {

constexpr float kViewWidth = 6.0f;
constexpr float kViewHeight = 9.0f;
constexpr double kSheetDelay = 3.0;  // seconds after a stage's balls start that the sheet shows it

// What the physics sees, in world coordinates.
struct Scene {
  struct Box {
    std::vector<glm::vec2> corners;
    bool trigger = false;
  };
  std::vector<Box> boxes;
  std::vector<std::vector<glm::vec2>> lines;
  std::vector<glm::vec2> balls;
};

// Copies positions out as plain values, so a scene stays as it was while the world runs on. The
// sheet depends on this, since it paints its scenes only after the last frame.
Scene Capture(engine::World& world) {
  Scene scene;
  for (auto* box : world.FindObjectsOfType<engine::BoxCollider>()) {
    const glm::vec3 h = box->size * 0.5f;
    Scene::Box b{{}, box->isTrigger};
    // The corners go round the outline in order; swapping two would turn the polygon into a bow
    // tie. Each passes through the box's transform, so a rotated box comes out tilted.
    for (const glm::vec3 c :
         {glm::vec3(-h.x, -h.y, 0), glm::vec3(h.x, -h.y, 0), glm::vec3(h.x, h.y, 0), glm::vec3(-h.x, h.y, 0)})
      b.corners.push_back(glm::vec2(box->transform().TransformPoint(box->center + c)));
    scene.boxes.push_back(std::move(b));
  }
  for (auto* line : world.FindObjectsOfType<game::Draw3DLine>()) {
    // Matched by exact object name: lines on objects named otherwise are left out of the picture.
    if (line->object().name() != "3DLine") continue;
    std::vector<glm::vec2> points;
    for (const auto& p : line->points) points.push_back(glm::vec2(line->transform().TransformPoint(p)));
    scene.lines.push_back(std::move(points));
  }
  // Only the position is kept; both painters draw balls at a fixed size, whatever the collider's
  // radius.
  for (auto* sphere : world.FindObjectsOfType<engine::SphereCollider>())
    scene.balls.push_back(glm::vec2(sphere->transform().position()));
  return scene;
}

// Maps the view around `center` to pixels, y down.
struct Frame {
  glm::vec2 center;
  float pixelsPerUnit;
  glm::vec2 offset{0.0f};  // where this view sits in a larger picture
  // With center (0, 0) and 100 pixels per unit, world (-3, 4.5) lands on pixel (0, 0) and the
  // center on (300, 450).
  glm::vec2 operator()(glm::vec2 p) const {
    return offset + glm::vec2((p.x - center.x + kViewWidth / 2) * pixelsPerUnit,
                              (center.y + kViewHeight / 2 - p.y) * pixelsPerUnit);
  }
};

// Later shapes cover earlier ones, so balls end up on top of lines and lines on top of boxes. The
// size written ignores `offset`, so this suits a frame that fills its own picture.
void WriteMvg(const Scene& scene, const Frame& at, const std::filesystem::path& file) {
  std::ofstream out(file);
  out << "viewbox 0 0 " << kViewWidth * at.pixelsPerUnit << " " << kViewHeight * at.pixelsPerUnit
      << "\nfill white\nrectangle 0,0 " << kViewWidth * at.pixelsPerUnit << "," << kViewHeight * at.pixelsPerUnit
      << "\nstroke-width 1\n";
  auto points = [&](const std::vector<glm::vec2>& list) {
    for (const auto& p : list) out << at(p).x << "," << at(p).y << " ";
    out << "\n";
  };
  for (const auto& box : scene.boxes) {
    out << "fill " << (box.trigger ? "none" : "#888") << "\nstroke " << (box.trigger ? "#f0f" : "#444") << "\npolygon ";
    points(box.corners);
  }
  for (const auto& line : scene.lines) {
    // Ten pixels are 0.1 unit at the 100 pixels per unit that main uses for single frames. Drawing
    // settings carry over to later shapes, hence the return to width 1 after each line.
    out << "fill none\nstroke #03a\nstroke-width 10\npolyline ";
    points(line);
    out << "stroke-width 1\n";
  }
  out << "fill #e40\nstroke none\n";
  // An MVG circle is given by its center and a point on its rim, so adding 5 to x makes the radius
  // 5 pixels.
  for (const auto& b : scene.balls)
    out << "circle " << at(b).x << "," << at(b).y << " " << at(b).x + 5 << "," << at(b).y << "\n";
}

// Paints the view, clipped to its own place in the picture.
void Paint(const Scene& scene, const Frame& at, atlas::Picture& picture) {
  const float unit = at.pixelsPerUnit;
  const glm::vec2 half = glm::vec2(kViewWidth, kViewHeight) * unit * 0.5f;
  // Given as center and half size: at 50 pixels per unit the second stage has offset 300 and half
  // width 150, so it covers x from 300 to 600. Without the clip, a collider reaching past the view
  // would be painted over the neighbouring stage.
  const atlas::Shape view = atlas::RoundedBox(at.offset + half, half, 0.0f);
  auto fill = [&](const atlas::Shape& shape, unsigned rgb, float alpha = 1.0f) {
    picture.Fill(atlas::Intersect(shape, view), atlas::Solid(atlas::Hex(rgb, alpha)));
  };
  auto corners = [&](const std::vector<glm::vec2>& list) {
    std::vector<glm::vec2> out;
    for (const auto& p : list) out.push_back(at(p));
    return out;
  };
  // A trigger is drawn as a rim: its polygon minus the same polygon shrunk by 1.5 pixels, which
  // leaves whatever lies behind it visible.
  for (const auto& box : scene.boxes) {
    if (box.trigger)
      fill(atlas::Subtract(atlas::Polygon(corners(box.corners)),
                           atlas::Grow(atlas::Polygon(corners(box.corners)), -1.5f)),
           0xff00ff, 0.8f);
    else
      fill(atlas::Polygon(corners(box.corners)), 0x777777);
  }
  // Written as `i + 1 < size` because the size is unsigned: an empty line would make `size - 1`
  // wrap round. Lines of fewer than two points draw nothing.
  for (const auto& line : scene.lines)
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
      fill(atlas::Capsule(at(line[i]), at(line[i + 1]), 0.05f * unit), 0x0033aa);
  for (const auto& b : scene.balls) fill(atlas::Circle(at(b), 0.05f * unit), 0xee4400);
}

// Takes the camera's x and y as the point it looks at, and the world origin when there is no main
// camera.
glm::vec2 LookedAt(engine::World& world) {
  const engine::Camera* camera = engine::Camera::Main(world);
  return camera ? glm::vec2(camera->transform().position()) : glm::vec2(0.0f);
}

std::optional<glm::vec2> ParseCenter(const std::string& text) {
  float x = 0, y = 0;
  char extra = 0;
  // The trailing %c catches leftovers: "1,2" converts two values and passes, "1,2x" converts three
  // and "1" only one, so both are refused.
  if (std::sscanf(text.c_str(), "%f,%f%c", &x, &y, &extra) != 2) return std::nullopt;
  return glm::vec2(x, y);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "inkfall-preview: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number gives 0, so a missing level or an option in its place ends at the
  // `level < 1` check below.
  const int level = argc > 1 ? std::atoi(argv[1]) : 0;
  // The level comes first; the options follow it.
  app::CommandLine args(argc > 1 ? argc - 1 : argc, argc > 1 ? argv + 1 : argv);
  app::LevelRunOptions options;
  options.session.contentRoot = args.Text("--content").value_or(INKFALL_DEFAULT_CONTENT_DIR);
  const std::filesystem::path outDir = args.Text("--out").value_or("preview");
  const long long every = args.Integer("--every", 1, 100000).value_or(60);
  const long long frames = args.Integer("--frames", 1, 1000000).value_or(3600);
  options.session.seed = static_cast<std::uint64_t>(args.Integer("--seed", 0, 1LL << 62).value_or(0));
  const auto centerText = args.Text("--center");
  const bool png = args.Flag("--png");
  const auto sheet = args.Text("--sheet");
  if (!args.Finish()) return Fail(args.error());
  if (level < 1)
    return Fail(
        "LEVEL first (usage: inkfall-preview LEVEL [--content DIR] [--out DIR] [--every N] [--frames N] "
        "[--seed N] [--center X,Y] [--png] | --sheet FILE.png)");
  std::optional<glm::vec2> center;
  // The assignment inside the condition is intended. Without --center the value stays empty, and
  // each picture follows the camera instead.
  if (centerText && !(center = ParseCenter(*centerText)))
    return Fail("--center takes X,Y in world units, not '" + *centerText + "'");
  options.session.level = level;
  options.solution = true;
  engine::SetLogThreshold(engine::LogLevel::Error);
  if (!sheet) std::filesystem::create_directories(outDir);

  app::LevelRun run(options);
  if (!run.Boot()) return Fail(run.result().error);
  engine::World& world = run.session().world();

  constexpr float kSheetScale = 50.0f;              // pixels per unit on the sheet
  // Scenes are collected first because the sheet's width depends on how many stages there turn out
  // to be.
  std::vector<std::pair<Scene, glm::vec2>> stages;  // each stage's picture for the sheet and where it looked
  // Highest stage captured so far. Starting at -1 lets stage 0 count as new, and each stage is
  // captured once even if it is played again.
  int stageShown = -1;
  // Time in seconds at which the current GAMING spell began; negative while the game is in another
  // status.
  double gamingSince = -1.0;
  for (long long frame = 1; frame <= frames; ++frame) {
    run.Frame();
    if (run.failed()) return Fail(run.result().error);
    game::Game& controller = *game::Game::Instance();
    game::DataManager& data = *game::DataManager::Instance();
    // Game time, counting 60 frames to the second. A stage that enters GAMING at frame 120 (2.0 s)
    // is captured at frame 300 (5.0 s).
    const double now = static_cast<double>(frame) / 60.0;
    if (sheet) {
      if (controller.gameStatus == game::GameStatus::GAMING && gamingSince < 0.0) gamingSince = now;
      // Leaving GAMING restarts the count, so the delay must pass in one unbroken spell.
      if (controller.gameStatus != game::GameStatus::GAMING) gamingSince = -1.0;
      if (stageShown < controller.smallLevelId && gamingSince >= 0.0 && now - gamingSince >= kSheetDelay) {
        stageShown = controller.smallLevelId;
        stages.emplace_back(Capture(world), center.value_or(LookedAt(world)));
      }
    } else if (frame % every == 0) {
      const Frame at{center.value_or(LookedAt(world)), 100.0f};
      // Room to spare: --frames stops at 1000000, so the longest name has 12 characters. Zero
      // padding to six digits keeps files in frame order when sorted by name.
      char name[32];
      std::snprintf(name, sizeof name, png ? "f%06lld.png" : "f%06lld.mvg", frame);
      if (png) {
        atlas::Picture picture(static_cast<int>(kViewWidth * at.pixelsPerUnit),
                               static_cast<int>(kViewHeight * at.pixelsPerUnit));
        // A shape that is -1, meaning inside, at every point: it paints the whole picture white
        // before the scene goes on.
        picture.Fill([](glm::vec2) { return -1.0f; }, atlas::Solid(atlas::Hex(0xffffff)));
        Paint(Capture(world), at, picture);
        if (!picture.WritePng(outDir / name)) return Fail("cannot write " + (outDir / name).string());
      } else {
        WriteMvg(Capture(world), at, outDir / name);
      }
      std::printf("frame %lld status %s sub-level %d balls %zu collected %d/%d stored %d remaining %d ink %.2f\n",
                  frame, game::ToString(controller.gameStatus), controller.smallLevelId, controller.balls.size(),
                  data.collectBallNum, data.passBallNumber, data.storeBallNum, data.remainBallNumber,
                  data.Pencil_Drawn_Len);
    }
    // Checked after drawing, so a frame that is both due and settled still gets its picture. A run
    // that never settles simply stops at the frame limit.
    if (run.settled()) {
      std::printf("settled at frame %lld: collected %d of %d\n", frame, data.collectBallNum, data.passBallNumber);
      break;
    }
  }
  if (sheet) {
    // Must come before the picture is made, since no stages would mean a width of zero.
    if (stages.empty()) return Fail("no stage of level " + std::to_string(level) + " ever released its balls");
    // One stage takes 300 x 450 pixels, so three make a sheet of 900 x 450.
    const int width = static_cast<int>(kViewWidth * kSheetScale), height = static_cast<int>(kViewHeight * kSheetScale);
    atlas::Picture picture(width * static_cast<int>(stages.size()), height);
    picture.Fill([](glm::vec2) { return -1.0f; }, atlas::Solid(atlas::Hex(0xffffff)));
    for (std::size_t i = 0; i < stages.size(); ++i) {
      const Frame at{stages[i].second, kSheetScale, {static_cast<float>(i) * static_cast<float>(width), 0.0f}};
      Paint(stages[i].first, at, picture);
      // A divider two pixels wide, centered on the seam. It goes on after this stage is painted,
      // or the stage would cover its right half; the first stage has no seam on its left.
      if (i > 0)
        picture.Fill(atlas::RoundedBox({at.offset.x, height / 2.0f}, {1.0f, height / 2.0f}, 0.0f),
                     atlas::Solid(atlas::Hex(0x333333)));
    }
    if (!picture.WritePng(*sheet)) return Fail("cannot write " + *sheet);
  }
  return 0;
}
