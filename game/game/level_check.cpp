/*
 * Checks a level as a whole and answers with the reason it is refused, or with an empty string
 * when no fault is found. The shape check compares the Level's board count with the cameras, the
 * children of "Waypoints" and the exit tubes; the solution check measures the strokes against
 * those same waypoints. LevelRefusal runs them in that order and stops at the first refusal.
 */
#include "game/game/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/scene/scene_object.h"
#include "game/core/transform_extensions.h"
#include "game/game/level.h"

namespace game {
namespace {

constexpr const char* kTubePrefix = "ExitTube_";

// The board numbers of the exit tubes under `node`, at any depth.
void FindTubes(const engine::Transform& node, std::vector<long>& boards) {
  for (int i = 0; i < node.childCount(); ++i) {
    const engine::Transform* child = node.GetChild(i);
    const std::string& name = child->object().name();
    // A bare prefix must be left out here: strtol reads an empty suffix as 0 with end at the
    // terminator, so it would pass for board 0.
    if (name.starts_with(kTubePrefix) && name.size() > std::char_traits<char>::length(kTubePrefix)) {
      char* end = nullptr;
      const char* digits = name.c_str() + std::char_traits<char>::length(kTubePrefix);
      const long board = std::strtol(digits, &end, 10);
      // The whole suffix must be a number: "ExitTube_2" gives board 2, while "ExitTube_2b" leaves
      // end at the b and is skipped.
      if (*end == '\0' && board >= 0) boards.push_back(board);
    }
    FindTubes(*child, boards);
  }
}

// A stream keeps the messages short: 8.0f prints as 8, where std::to_string would give 8.000000.
std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

const engine::Transform* Waypoints(const engine::SceneObject& root) {
  return TransformExtensions::GetChildByName(const_cast<engine::Transform*>(&root.transform()), "Waypoints");
}

}  // namespace

std::string LevelShapeRefusal(const engine::SceneObject& root, int cameras) {
  const Level* level = root.GetComponent<Level>();
  if (!level) return {};
  const int boards = level->smallLvNumber;
  const std::string field = "smallLvNumber " + std::to_string(boards) + ": expected ";
  if (boards > cameras)
    return field + "at most " + std::to_string(cameras) + " boards, one for each camera of the scene";
  const engine::Transform* waypoints = Waypoints(root);
  const int targets = waypoints ? waypoints->childCount() : 0;
  if (targets < boards)
    return field + "a camera target under \"Waypoints\" for each board, not " + std::to_string(targets);
  std::vector<long> tubes;
  FindTubes(root.transform(), tubes);
  // Tube names count from 0 and the message from 1: a missing "ExitTube_2" is reported as board 3.
  // A level that releases no balls needs no tubes, though the loop after this one still refuses
  // surplus ones.
  if (level->InitBallNumber > 0) {
    for (int board = 0; board < boards; ++board) {
      if (std::find(tubes.begin(), tubes.end(), board) == tubes.end())
        return field + "a tube \"" + kTubePrefix + std::to_string(board) +
               "\" for each board, and there is none for board " + std::to_string(board + 1);
    }
  }
  for (const long board : tubes) {
    if (board >= boards)
      return field + "as many boards as tubes, but \"" + kTubePrefix + std::to_string(board) +
             "\" is a board beyond them";
  }
  return {};
}

std::string SolutionRefusal(const engine::SceneObject& root, const std::vector<SolutionStroke>& solution) {
  const Level* level = root.GetComponent<Level>();
  const engine::Transform* waypoints = Waypoints(root);
  const int boards = level ? level->smallLvNumber : 1;
  for (std::size_t i = 0; i < solution.size(); ++i) {
    const SolutionStroke& stroke = solution[i];
    const std::string where = "solution/" + std::to_string(i) + ": expected ";
    // A root without a Level counts as one board and passes the shape check unexamined, so the
    // waypoints are tested again before GetChild uses the index.
    if (stroke.sublevel < 0 || stroke.sublevel >= boards || !waypoints || stroke.sublevel >= waypoints->childCount())
      return where + "a stroke on one of the level's " + std::to_string(boards) + " boards, not on board " +
             std::to_string(stroke.sublevel);
    const glm::vec3 target = waypoints->GetChild(stroke.sublevel)->position();
    for (const glm::vec2 point : stroke.points) {
      // The negated <= also refuses NaN, for which these comparisons are false. The area is a
      // square with its edges included: a target at x 10 allows 2 to 18.
      if (!(std::abs(point.x - target.x) <= Level::kStrokeReach && std::abs(point.y - target.y) <= Level::kStrokeReach))
        return where + "points within " + Number(Level::kStrokeReach) + " of the board's camera target, not (" +
               Number(point.x) + ", " + Number(point.y) + ")";
    }
  }
  return {};
}

std::string LevelRefusal(const engine::SceneObject& root, int cameras, const engine::Resources& resources,
                         const std::string& path) {
  if (std::string shape = LevelShapeRefusal(root, cameras); !shape.empty()) return shape;
  std::string unread;
  const auto solution = ReadLevelSolution(resources, path, unread);
  return solution ? SolutionRefusal(root, *solution) : std::string();
}

}  // namespace game
