/*
 * Reads the solution strokes and the board count out of a level's JSON, and maps points between
 * the screen and the course plane through the main camera. ReadLevelSolution picks the source,
 * supplied text or file, and both lead to ReadSolutionText, which turns content errors into an
 * error text and a null result. BoardCount reads the file by itself and falls back to 1 instead of
 * reporting.
 */
#include "game/game/level_solution.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/content/json_read.h"
#include "engine/content/resources.h"
#include "engine/platform/file_read.h"
#include "game/core/course_plane.h"

namespace game {

std::optional<std::vector<SolutionStroke>> ReadSolution(const std::filesystem::path& levelFile, std::string& error) {
  std::string problem;
  const std::optional<std::string> text = engine::ReadInputFile(levelFile, problem);
  if (!text) {
    error = levelFile.string() + ": " + problem;
    return std::nullopt;
  }
  return ReadSolutionText(*text, levelFile.string(), error);
}

std::optional<std::vector<SolutionStroke>> ReadSolutionText(const std::string& text, const std::string& where,
                                                            std::string& error) {
  try {
    const engine::JsonDocument document = engine::JsonDocument::Parse(text);
    const std::optional<engine::JsonNode> list = document.root().Find("solution");
    if (!list) {
      error = where + ": /solution: expected the level's solution strokes";
      return std::nullopt;
    }
    std::vector<SolutionStroke> strokes;
    for (const engine::JsonNode& entry : list->Elements()) {
      SolutionStroke stroke;
      // An entry may leave out sublevel and t; the stroke then keeps its defaults, board 0 and no
      // delay.
      if (const auto sublevel = entry.Find("sublevel")) stroke.sublevel = sublevel->Int();
      if (const auto delay = entry.Find("t")) stroke.delay = delay->Double();
      const engine::JsonNode points = entry.Member("points");
      for (const engine::JsonNode& point : points.Elements()) stroke.points.push_back(point.Vec2());
      if (stroke.points.size() < 2) points.Fail("expected two points or more");
      strokes.push_back(std::move(stroke));
    }
    return strokes;
  } catch (const engine::ContentError& e) {
    error = where + ": " + e.place() + ": " + e.what();
    return std::nullopt;
  }
}

std::optional<std::vector<SolutionStroke>> ReadLevelSolution(const engine::Resources& resources,
                                                             const std::string& path, std::string& error) {
  if (const std::string* supplied = resources.Supplied(path)) return ReadSolutionText(*supplied, path, error);
  return ReadSolution(resources.root() / (path + ".json"), error);
}

namespace {

std::optional<int> FindBoards(const engine::JsonNode& node, int depth) {
  // The root is depth 0, so nodes up to 16 levels below it are searched; the limit bounds the
  // recursion on deeply nested files.
  if (depth > 16) return std::nullopt;
  if (node.IsObject()) {
    for (const auto& [key, value] : node.Members()) {
      // The search is depth first in member order, so the first integer met under this key wins,
      // wherever it sits; a non-integer value is searched as a node instead.
      if (key == "smallLvNumber" && value.IsInteger()) return value.Int();
      if (auto found = FindBoards(value, depth + 1)) return found;
    }
  } else if (node.IsArray()) {
    for (const engine::JsonNode& element : node.Elements())
      if (auto found = FindBoards(element, depth + 1)) return found;
  }
  return std::nullopt;
}

}  // namespace

int BoardCount(const std::filesystem::path& levelFile) {
  std::string problem;
  const std::optional<std::string> text = engine::ReadInputFile(levelFile, problem);
  if (!text) return 1;
  try {
    const engine::JsonDocument document = engine::JsonDocument::Parse(*text);
    // A missing number gives 1, and the clamp turns 0 into 1 and 250 into 99.
    return std::clamp(FindBoards(document.root(), 0).value_or(1), 1, 99);
  } catch (const engine::ContentError&) {
    return 1;
  }
}

glm::vec2 ScreenToCourse(engine::World& world, glm::vec2 screenPoint, glm::vec2 screen) {
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return screenPoint;
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint, screen);
  // A ray almost parallel to the plane would divide by nearly zero, so its origin stands in for
  // the hit.
  if (std::abs(ray.direction.z) < 1e-6f) return {ray.origin.x, ray.origin.y};
  // The argument is how far along the ray the plane lies: from z -10 to a plane at 0 with
  // direction z 0.5 it is 20.
  const glm::vec3 hit = ray.GetPoint((CoursePlaneZ(world) - ray.origin.z) / ray.direction.z);
  return {hit.x, hit.y};
}

glm::vec2 CourseToScreen(engine::World& world, glm::vec2 point, glm::vec2 screen) {
  engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return point;
  // The point gets the plane's z before it is projected; the z of the result is dropped.
  const glm::vec3 s = camera->WorldToScreenPoint({point.x, point.y, CoursePlaneZ(world)}, screen);
  return {s.x, s.y};
}

}  // namespace game
