/*
 * Builds a race track from control points when its object is created, and answers questions about
 * places on it afterwards. SampleMiddle turns the curves into a middle line with running
 * distances; the ground, the obstacles and the finish are then laid out along that line. The same
 * line serves Locate, which turns a world position into distance along and offset across, and
 * PointAt, which goes the other way. Gaps are kept as a strip with a range of distances, read by
 * StripMissing when the ground is built and by IsBlocked when an AI runner looks ahead.
 */
#include "game/runner/race_track.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "game/core/game_failure.h"
#include "game/core/game_platform.h"
#include "game/drawing/bezeir.h"
#include "game/game/layer_cfg.h"
#include "game/runner/finish_line.h"
#include "game/runner/race_obstacle.h"

namespace game {
namespace {

constexpr float kGroundBelow = 0.2f;  // the ground trigger reaches this far below the surface...
constexpr float kGroundAbove = 0.7f;  // ...and this far above it, through the physics plane
constexpr float kSlabDepth = 0.35f;   // the visible thickness of the track
constexpr float kObstacleHeight = 1.0f;

// Drops the height, so that places and directions are worked out in the ground plane.
glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
// A quarter turn in the plane: forward (0, 0, 1) gives right (1, 0, 0). The length is kept, so a
// unit vector stays one.
glm::vec3 RightOf(glm::vec3 forward) { return {forward.z, 0.0f, -forward.x}; }
// Degrees from +z towards +x: forward (1, 0, 0) gives 90.
float Yaw(glm::vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// Returns -1 when there are no resources; the builders then leave the object's layer as it is.
int LayerNamed(engine::World& world, const char* name) {
  const auto& resources = GamePlatform::Of(world).resources;
  return resources ? resources->Layers().NameToLayer(name) : -1;
}

// Faces of a quad a b c d, clockwise as seen from the side it faces.
void AddQuad(engine::Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  // Indices count from the vertices already in the mesh, so quads can be added one after another:
  // the second quad uses 4 5 6 and 4 6 7. Its corners are its own, not shared with its neighbours.
  const int first = static_cast<int>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
  mesh.uv.insert(mesh.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Finish(engine::Mesh& mesh) {
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
}

engine::SceneObject& AddMeshObject(engine::World& world, engine::SceneObject& parent, const char* name,
                                   std::shared_ptr<engine::Mesh> mesh,
                                   const std::shared_ptr<const engine::Material>& material) {
  engine::SceneObject& object = world.CreateObject(name);
  object.SetParent(&parent, false);
  object.AddComponent<engine::MeshHolder>().mesh = std::move(mesh);
  object.AddComponent<engine::MeshRenderer>().material = material;
  return object;
}

// Makes the visible block only; the obstacles and the finish line get their colliders from the
// caller, while the posts and the banner have none. Position and yaw are set in world terms, the
// size as the local scale.
engine::SceneObject& AddCube(engine::World& world, engine::SceneObject& parent, const char* name, glm::vec3 at,
                             float yaw, glm::vec3 size, const std::shared_ptr<const engine::Material>& material) {
  engine::SceneObject& object = world.CreateObject(name);
  object.SetParent(&parent, false);
  object.transform().SetPosition(at);
  object.transform().SetEulerAngles({0.0f, yaw, 0.0f});
  object.transform().SetLocalScale(size);
  object.AddComponent<engine::MeshHolder>().mesh = engine::MakePrimitive("Cube");
  object.AddComponent<engine::MeshRenderer>().material = material;
  return object;
}

}  // namespace

void RaceTrack::Awake() {
  // With no strips the loop in BuildGround would lay no ground at all.
  strips = std::max(1, strips);
  // This must come first: the builders below read middle_ and distance_, and PointAt needs at
  // least two points.
  SampleMiddle();
  if (middle_.size() < 2) {
    engine::LogError("race: the track on '" + object().name() + "' has no curve of two control points under 'Curves'");
    return;
  }
  BuildGround();
  BuildObstacles();
  BuildFinish();
}

// Joins the curves, in child order, into one polyline and measures it. Each child of "Curves" is a
// curve, and that child's own children are its control points.
void RaceTrack::SampleMiddle() {
  middle_.clear();
  engine::Transform* curves = nullptr;
  for (int i = 0; i < transform().childCount(); ++i) {
    if (transform().GetChild(i)->object().name() == "Curves") curves = transform().GetChild(i);
  }
  if (!curves) return;
  glm::vec3 last{0.0f};
  for (int c = 0; c < curves->childCount(); ++c) {
    engine::Transform& curve = *curves->GetChild(c);
    std::vector<glm::vec3> controls;
    for (int p = 0; p < curve.childCount(); ++p) controls.push_back(curve.GetChild(p)->position());
    if (controls.size() < 2) continue;
    // Written as a negated comparison so that a step that is not a number is refused along with
    // zero and negative ones.
    if (controls.size() > static_cast<std::size_t>(Bezeir::kMaxControlPoints) || !(step > 0.0f)) {
      const std::string why = "the race track's curve '" + curve.object().name() + "' has " +
                              std::to_string(controls.size()) + " control points and step " + std::to_string(step) +
                              "; a curve takes 2 to 68 points and a positive step";
      engine::LogError("content: " + why);
      GameFailure::Record(world(), why);
      // A refused curve is recorded and left out; the curves after it are still sampled.
      continue;
    }
    for (const glm::vec3& point : Bezeir::draw_bezier_curves(controls, static_cast<int>(controls.size()), step)) {
      // Points within 0.001 of the one before are dropped. Where one curve starts at the end of
      // another, the shared point would otherwise appear twice and leave a segment with no
      // direction to normalize.
      if (middle_.empty() || glm::distance(middle_.back(), point) > 1e-3f) middle_.push_back(point);
    }
    last = {controls.back().x, 0.5f, controls.back().z};
  }
  // The sums of a float step can miss t = 1: the last curve still ends at its last control point.
  if (!middle_.empty() && glm::distance(middle_.back(), last) > 1e-3f) middle_.push_back(last);
  // The whole line is put at the surface height before it is measured, so the distances are those
  // in the plane.
  for (glm::vec3& point : middle_) point.y = surface;
  // Running distance from the start to each point: points 3 and then 4 units apart give 0, 3, 7.
  distance_.assign(middle_.size(), 0.0f);
  for (std::size_t i = 1; i < middle_.size(); ++i)
    distance_[i] = distance_[i - 1] + glm::distance(middle_[i - 1], middle_[i]);
}

// Tries every segment and keeps the one nearest in the plane; on a tie the earlier one wins. With
// fewer than two points the result is a default Place, so callers that need a real direction test
// middle() first.
RaceTrack::Place RaceTrack::Locate(const glm::vec3& position) const {
  Place best;
  float nearest = std::numeric_limits<float>::infinity();
  const glm::vec3 p = Flat(position);
  for (std::size_t i = 0; i + 1 < middle_.size(); ++i) {
    const glm::vec3 a = Flat(middle_[i]);
    const glm::vec3 segment = Flat(middle_[i + 1]) - a;
    const float length = glm::length(segment);
    if (length <= 0.0f) continue;
    const glm::vec3 forward = segment / length;
    // Held to the segment, so a position before the start counts as distance 0 and one past the
    // end as the full length.
    const float t = std::clamp(glm::dot(p - a, forward), 0.0f, length);
    const float d = glm::distance(p, a + forward * t);
    if (d < nearest) {
      nearest = d;
      best.along = distance_[i] + t;
      best.forward = forward;
      best.right = RightOf(forward);
      // Measured from the segment's line, negative to the left. For a segment from the origin
      // along +z, a position at x 2, z 4 is 4 along it and 2 across.
      best.across = glm::dot(p - a, best.right);
    }
  }
  return best;
}

// Needs at least two points in middle_. The distance is held to the track's length but the offset
// across is not, so a point beside the track can be asked for.
glm::vec3 RaceTrack::PointAt(float along, float across, Place* place) const {
  along = std::clamp(along, 0.0f, length());
  // The search stops at the last segment, so i + 1 stays a valid index. With distances 0, 3, 7 and
  // along 5 it ends at i = 1, and t is (5 - 3) / 4 = 0.5.
  std::size_t i = 0;
  while (i + 2 < middle_.size() && distance_[i + 1] < along) ++i;
  const float span = distance_[i + 1] - distance_[i];
  const float t = span > 0.0f ? (along - distance_[i]) / span : 0.0f;
  const glm::vec3 forward = glm::normalize(Flat(middle_[i + 1] - middle_[i]));
  if (place) *place = {along, across, forward, RightOf(forward)};
  return glm::mix(middle_[i], middle_[i + 1], t) + RightOf(forward) * across;
}

// Overlap is enough: a gap from 4.4 to 6 also takes the strip out of a segment from 4 to 4.5, so
// holes come out in whole segments. Ranges that merely touch don't count.
bool RaceTrack::StripMissing(int strip, float from, float to) const {
  // The three lists are read side by side up to the shortest; extra entries in the others are
  // ignored.
  for (std::size_t g = 0; g < gapFrom.size() && g < gapTo.size() && g < gapStrip.size(); ++g) {
    if (gapStrip[g] == strip && from < gapTo[g] && to > gapFrom[g]) return true;
  }
  return false;
}

// True if a runner of this half width, keeping to one offset across, would meet a gap, an obstacle
// or the track's edge between the two distances.
bool RaceTrack::IsBlocked(float from, float to, float across, float halfWidth) const {
  const float strip = stripWidth();
  for (std::size_t g = 0; g < gapFrom.size() && g < gapTo.size() && g < gapStrip.size(); ++g) {
    if (from >= gapTo[g] || to <= gapFrom[g]) continue;
    const float left = -width * 0.5f + strip * static_cast<float>(gapStrip[g]);
    // For a strip from -1 to 1 and a half width of 0.45, a runner at 1.4 reaches in to 0.95 and is
    // blocked, while one at 1.5 is clear.
    if (across + halfWidth > left && across - halfWidth < left + strip) return true;
  }
  for (std::size_t o = 0; o < obstacleAt.size() && o < obstacleAcross.size(); ++o) {
    // An obstacle is matched by its centre line alone, so the caller must allow for its depth, as
    // AIController does by looking a little behind the runner.
    if (obstacleAt[o] < from || obstacleAt[o] > to) continue;
    if (std::abs(obstacleAcross[o] - across) < halfWidth + RaceObstacle::kHalfWidth) return true;
  }
  // On a track 6 wide, a half width of 0.45 leaves offsets from -2.55 to 2.55.
  return std::abs(across) + halfWidth > width * 0.5f;
}

// Lays the ground segment by segment. Neighbouring strips that are present are merged into one
// piece with its own trigger, and a missing strip gets neither surface nor trigger, which is what
// makes a runner fall there.
void RaceTrack::BuildGround() {
  engine::SceneObject& built = world().CreateObject("Ground");
  built.SetParent(&object(), false);
  const int groundLayer = LayerNamed(world(), LayerCfg::GROUND);
  auto surfaceMesh = std::make_shared<engine::Mesh>();
  auto edgeMesh = std::make_shared<engine::Mesh>();
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float strip = stripWidth();
  // The cross-sections between segments bisect their turn, so the pieces meet without wedges.
  std::vector<glm::vec3> across(middle_.size());
  for (std::size_t i = 0; i < middle_.size(); ++i) {
    // At either end of the line one of the two directions is zero, so the cross-section there
    // simply follows the only segment it has.
    const glm::vec3 before = i > 0 ? glm::normalize(Flat(middle_[i] - middle_[i - 1])) : glm::vec3(0.0f);
    const glm::vec3 after =
        i + 1 < middle_.size() ? glm::normalize(Flat(middle_[i + 1] - middle_[i])) : glm::vec3(0.0f);
    const glm::vec3 forward = glm::normalize(before + after);
    // A bisecting cross-section must be longer to keep the track's width: for a turn of 60 degrees
    // the factor is 1 / cos 30, about 1.15. The floor of 0.5 limits it to 2, which is reached at a
    // turn of 120 degrees.
    const float stretch = i > 0 && i + 1 < middle_.size() ? 1.0f / std::max(0.5f, glm::dot(forward, after)) : 1.0f;
    across[i] = RightOf(forward) * stretch;
  }
  int pieces = 0;
  for (std::size_t i = 0; i + 1 < middle_.size(); ++i) {
    // Runs of strips that are there, from the left.
    for (int first = 0; first < strips;) {
      if (StripMissing(first, distance_[i], distance_[i + 1])) {
        ++first;
        continue;
      }
      // With strips 0, 1 and 3 present and 2 missing, this yields two pieces, 0 to 2 and 3 to 4;
      // the end is exclusive.
      int end = first;
      while (end < strips && !StripMissing(end, distance_[i], distance_[i + 1])) ++end;
      const float left = -width * 0.5f + strip * static_cast<float>(first);
      const float right = -width * 0.5f + strip * static_cast<float>(end);
      const glm::vec3 a = middle_[i] + across[i] * left;  // back left
      const glm::vec3 b = middle_[i + 1] + across[i + 1] * left;
      const glm::vec3 c = middle_[i + 1] + across[i + 1] * right;
      const glm::vec3 d = middle_[i] + across[i] * right;  // back right
      AddQuad(*surfaceMesh, a, b, c, d);
      const glm::vec3 down = -up * kSlabDepth;
      AddQuad(*edgeMesh, b + down, b, a, a + down);  // the left side, seen from the left
      AddQuad(*edgeMesh, d + down, d, c, c + down);  // the right side
      if (i == 0) AddQuad(*edgeMesh, a + down, a, d, d + down);

      // The mesh holds eight corners and no triangles; the collider is convex, so the corners
      // alone describe its shape.
      auto prism = std::make_shared<engine::Mesh>();
      for (const glm::vec3 corner : {a, b, c, d}) {
        prism->vertices.push_back(corner - up * kGroundBelow);
        prism->vertices.push_back(corner + up * kGroundAbove);
      }
      engine::SceneObject& piece = world().CreateObject("GroundPiece");
      piece.SetParent(&built, false);
      // Charactor::isOnGround casts its ray against this layer only, so the piece must carry it to
      // count as ground.
      if (groundLayer >= 0) piece.SetLayer(groundLayer);
      auto& collider = piece.AddComponent<engine::MeshCollider>();
      collider.convex = true;
      collider.isTrigger = true;
      collider.mesh = prism;
      ++pieces;
      first = end;
    }
  }
  Finish(*surfaceMesh);
  Finish(*edgeMesh);
  AddMeshObject(world(), built, "Surface", surfaceMesh, groundMaterial);
  AddMeshObject(world(), built, "Edges", edgeMesh, edgeMaterial ? edgeMaterial : groundMaterial);
  engine::Log(engine::LogLevel::Debug, "race: track of " + std::to_string(middle_.size()) + " points, " +
                                           std::to_string(length()) + " long, " + std::to_string(pieces) +
                                           " ground pieces");
}

void RaceTrack::BuildObstacles() {
  const int layer = LayerNamed(world(), LayerCfg::OBSTACLE);
  for (std::size_t o = 0; o < obstacleAt.size() && o < obstacleAcross.size(); ++o) {
    Place place;
    // PointAt gives a point on the surface; the block is raised by half its height to stand on it,
    // and turned to face along the track.
    const glm::vec3 at = PointAt(obstacleAt[o], obstacleAcross[o], &place);
    engine::SceneObject& block =
        AddCube(world(), object(), "Obstacle", at + glm::vec3(0.0f, kObstacleHeight * 0.5f, 0.0f), Yaw(place.forward),
                {RaceObstacle::kHalfWidth * 2.0f, kObstacleHeight, 0.4f}, obstacleMaterial);
    if (layer >= 0) block.SetLayer(layer);
    block.AddComponent<engine::BoxCollider>();
    block.AddComponent<RaceObstacle>();
  }
}

void RaceTrack::BuildFinish() {
  Place place;
  // Half a unit before the end, so that the line, 0.5 deep, still has track under it and beyond
  // it.
  const glm::vec3 at = PointAt(length() - 0.5f, 0.0f, &place);
  const float yaw = Yaw(place.forward);
  engine::SceneObject& line = AddCube(world(), object(), "FinishLine", at + glm::vec3(0.0f, 0.01f, 0.0f), yaw,
                                      {width, 0.02f, 0.5f}, finishMaterial);
  line.AddComponent<FinishLine>();
  auto& sensor = line.AddComponent<engine::BoxCollider>();
  sensor.isTrigger = true;
  // The line's height scale is 0.02, so a centre of 25 is 0.5 units up and a size of 60 is 1.2
  // units: the sensor spans from 0.1 below the line's centre to 1.1 above it.
  sensor.center = {0.0f, 25.0f, 0.0f};  // in the line's own scale: up through the physics plane
  sensor.size = {1.0f, 60.0f, 1.0f};
  for (const float side : {-1.0f, 1.0f}) {
    // The posts stand just outside the track: 0.15 wide and centred 0.1 beyond the edge, they
    // leave 0.025 free.
    AddCube(world(), object(), "FinishPost", at + place.right * (side * (width * 0.5f + 0.1f)) + glm::vec3(0, 1.0f, 0),
            yaw, {0.15f, 2.0f, 0.15f}, finishMaterial);
  }
  // The extra 0.35 brings the banner flush with the outer faces of both posts, 0.175 beyond the
  // edge on each side.
  AddCube(world(), object(), "FinishBanner", at + glm::vec3(0.0f, 2.0f, 0.0f), yaw, {width + 0.35f, 0.35f, 0.1f},
          finishMaterial);
}

}  // namespace game
