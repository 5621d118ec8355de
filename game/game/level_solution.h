#pragma once
// The solution a level file carries (the strokes that are proven to win it) and where a point of the course
// shows on the screen: read by the solution player of the apps and by the in-game hints, so that a hint's ghost
// lies exactly where the solution's finger would draw.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace game {

// One stroke of a level's solution: world points in the course plane, drawn `delay` seconds after sub-level
// `sublevel` allows drawing.
struct SolutionStroke {
  int sublevel = 0;
  double delay = 0.0;
  std::vector<glm::vec2> points;
};

// The "solution" a level file carries: [{"sublevel": 0, "t": 0.3, "points": [[x, y], ...]}, ...]. Null, with
// `error` naming the file and the place, when it is missing or malformed.
std::optional<std::vector<SolutionStroke>> ReadSolution(const std::filesystem::path& levelFile, std::string& error);
// The same from a level file's text; `where` names it in the error.
std::optional<std::vector<SolutionStroke>> ReadSolutionText(const std::string& text, const std::string& where,
                                                            std::string& error);
// The solution of the level at resource path `path` as the loader has the level: the text supplied for it (a made
// level), or its file.
std::optional<std::vector<SolutionStroke>> ReadLevelSolution(const engine::Resources& resources,
                                                             const std::string& path, std::string& error);

// How many boards (sub-levels) the level file has: its Level's "smallLvNumber"; 1 when it cannot be read.
int BoardCount(const std::filesystem::path& levelFile);

// A point of the course plane through the live main camera onto a screen of `screen` pixels (origin bottom left);
// the point itself when there is no camera.
glm::vec2 CourseToScreen(engine::World& world, glm::vec2 point, glm::vec2 screen);
// The other way: the course point under a screen point (origin bottom left) through the live main camera; the
// screen point itself when there is no camera.
glm::vec2 ScreenToCourse(engine::World& world, glm::vec2 screenPoint, glm::vec2 screen);

}  // namespace game
