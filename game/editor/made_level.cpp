/*
 * Turns a made level into the game's level JSON and back. LevelJson writes waypoints, tubes,
 * pieces, drawing board and kill zone, with PieceObject choosing the builder for each piece;
 * WriteMadeLevel prints that, and WriteMadeLevelView strips it to what draws and adds markers for
 * the selection. ReadMadeLevel goes the other way, and ReadPiece recovers each piece from the
 * names, scales and component fields its builder wrote, so a builder and its reading case must
 * change together. Positions and sizes are rounded by R3 both ways, which keeps float noise from
 * building up.
 */
#include "game/editor/made_level.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/content/json_read.h"
#include "engine/physics/physics_world.h"
#include "game/editor/level_editor.h"
#include "game/game/level.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Course objects sit at the default physics plane's depth; Transform uses it unless it is given
// another z.
const double kPlaneZ = engine::PhysicsSettings{}.planeDepth;
constexpr double kMaxCoordinate = 60.0;  // three boards side by side fit well inside
constexpr std::size_t kMaxPieces = 200;
// LevelEditor::SetName holds names to the same 40, written there as a number: change one alone and
// the editor and the reader no longer accept the same names.
constexpr std::size_t kMaxNameLength = 40;
// How far the drawing board reaches beyond the cameras (more than half a screen), and how far below the lowest
// camera the kill zone waits (just off the screen), as in the designed levels.
constexpr double kBoardMarginX = 3.0;
constexpr double kBoardMarginY = 4.5;
constexpr double kKillDepth = 4.6;

// Three decimals, and never -0: what is written reads back as the same number and writes the same text again.
double R3(double value) { return std::round(value * 1000.0) / 1000.0 + 0.0; }

// Goes through R3, so a coordinate of 1.23456 is written as 1.235.
Json Vec3(double x, double y, double z) { return Json::array({R3(x), R3(y), R3(z)}); }

// For objects that hold course coordinates. An angle of 0 leaves the rotation out, which AngleOf
// reads back as 0, and a missing scale leaves out its key too.
Json Transform(Point at, double angle = 0.0, std::optional<Json> scale = std::nullopt, double z = kPlaneZ) {
  Json t;
  t["position"] = Vec3(at.x, at.y, z);
  if (angle != 0.0) t["rotation"] = Vec3(0, 0, angle);
  if (scale) t["scale"] = *scale;
  return t;
}

// For a child placed by an offset from its parent, so a z of 0 is the parent's own depth and
// kPlaneZ does not come in. The rotation is a whole vector here, which lets Fire tip its flames
// about x and Fan turn its blades about z.
Json Local(double x, double y, double z, std::optional<Json> scale = std::nullopt, std::optional<Json> rot = {}) {
  Json t;
  t["position"] = Vec3(x, y, z);
  if (rot) t["rotation"] = *rot;
  if (scale) t["scale"] = *scale;
  return t;
}

// Gives an array, so that callers can push a collider or another part behind the two mesh
// components.
Json Mesh(const std::string& material, const char* primitive = "Cube") {
  return Json::array({Json{{"type", "MeshHolder"}, {"primitive", primitive}},
                      Json{{"type", "MeshRenderer"}, {"material", {{"resource", "Materials/" + material}}}}});
}

// A null Json for components or children leaves the key out, while an empty array would be written
// as one. Keys come out in the order they are set here, as ordered_json keeps insertion order.
Json Node(const std::string& name, Json transform, Json components = Json(), Json children = Json(),
          const char* layer = nullptr) {
  Json n;
  n["name"] = name;
  if (layer) n["layer"] = layer;
  n["transform"] = std::move(transform);
  if (!components.is_null()) n["components"] = std::move(components);
  if (!children.is_null()) n["children"] = std::move(children);
  return n;
}

// A solid box whose size is the scale in its transform; the collider is written without a size of
// its own. With rigid it also gets a kinematic body, which only the goal box's Platform asks for.
Json Block(const std::string& name, Json transform, const std::string& material, bool rigid = false) {
  Json components = Mesh(material);
  if (rigid) components.push_back({{"type", "RigidBody"}, {"isKinematic", true}, {"mass", 10}});
  components.push_back({{"type", "BoxCollider"}});
  return Node(name, std::move(transform), std::move(components), Json(), "Obstacle");
}

// A trigger one unit deep around its object, shifted by centreY; the centre is written only when
// it is not 0. Its width is where ReadPiece finds a door's length.
Json Trigger(double w, double h, double centreY = 0.0) {
  Json c{{"type", "BoxCollider"}, {"isTrigger", true}};
  if (centreY != 0.0) c["center"] = Vec3(0, centreY, 0);
  c["size"] = Vec3(w, h, 1);
  return c;
}

Json Label(const std::string& name, double x, double y, const std::string& text, double size) {
  return Node(name, Local(x, y, -0.5),
              Json::array({Json{{"type", "TextLabel"}, {"text", text}, {"fontSize", size}, {"color", {1, 1, 1, 1}}}}));
}

// The number after the underscore is the board's index, which ReadMadeLevel takes from the name to
// give the tube back to its board. The object's own position is the tube's point, and the walls
// stand 0.3 to each side of it.
Json ExitTube(int board, Point at) {
  return Node("ExitTube_" + std::to_string(board), Transform(at),
              Json::array({Json{{"type", "ExitTube"}}, Trigger(0.55, 0.5, 0.1)}),
              Json::array({Label("NumText", 0, 0.55, "0", 0.25),
                           Block("TubeLeft", Local(-0.3, 0.15, 0, Vec3(0.06, 0.6, 0.3)), "Tube"),
                           Block("TubeRight", Local(0.3, 0.15, 0, Vec3(0.06, 0.6, 0.3)), "Tube")}));
}

Json Seesaw(const std::string& name, const Piece& p) {
  // The pivot stays at p.at and the plank is shifted, so the arms are unequal: at length 2 they
  // are 0.8 and 1.2, the plank's centre lies 0.2 to the right and it spans -0.8 to 1.2. The body's
  // position is frozen in x and y, which leaves it to turn in place.
  const double left = p.length * 0.4;
  const double right = p.length - left;
  return Node(
      name, Transform(p.at, p.angle),
      Json::array({Json{{"type", "RigidBody"},
                        {"mass", 3.0},
                        {"freezePositionX", true},
                        {"freezePositionY", true},
                        {"angularDrag", 1.0}}}),
      Json::array({Node(
                       "Plank", Local((right - left) / 2, 0, 0, Vec3(p.length, 0.1, 0.3)),
                       [] {
                         // This collider names a material resource, which MovingBar's does not, so
                         // the plank is put together here.
                         Json c = Mesh("Moving");
                         c.push_back({{"type", "BoxCollider"}, {"material", {{"resource", "Materials/Py3DLine"}}}});
                         return c;
                       }(),
                       Json(), "Obstacle"),
                   Node("Pin", Local(0, 0, -0.2, Vec3(0.14, 0.14, 0.14)), Mesh("MovingRail", "Sphere"))}),
      "Obstacle");
}

Json Door(const std::string& name, const Piece& p, int id) {
  // The type number also picks the material and the sign: 0 adds, 1 multiplies and 2 subtracts, so
  // a multiplying door of 3 is labelled X3. ReadPiece does not look at it; the kind comes from the
  // object's name.
  const int type = p.kind == PieceKind::DoorAdd ? 0 : p.kind == PieceKind::DoorMultiply ? 1 : 2;
  const char* material = type == 0 ? "DoorAdd" : type == 1 ? "DoorMult" : "DoorSub";
  const char* sign = type == 0 ? "+" : type == 1 ? "X" : "-";
  // Every door has this height. The panel and the trigger take the same width and height, so the
  // area seen is the area that counts.
  const double height = 0.7;
  return Node(name, Transform(p.at),
              Json::array({Json{{"type", "Door"}, {"mult", p.number}, {"id", id}, {"doorType", type}},
                           Trigger(p.length, height)}),
              Json::array({Node("Panel", Local(0, 0, 0.08, Vec3(p.length, height, 0.05)), Mesh(material)),
                           Label("multText", 0, 0, sign + std::to_string(p.number), 0.3)}));
}

// One end of a pair: portalType is 0 for the entrance and 1 for the exit, and the sign above it
// follows the same flag.
Json PortalEnd(const std::string& name, Point at, int id, bool entrance) {
  const double size = 0.5;
  return Node(
      name, Transform(at),
      Json::array({Json{{"type", "Portal"}, {"id", id}, {"portalType", entrance ? 0 : 1}}, Trigger(size, size)}),
      Json::array(
          {Node("Ring", Local(0, 0, 0.1, Vec3(size, size, 0.05)), Mesh(entrance ? "PortalIn" : "PortalOut", "Sphere")),
           Node("Sign", Local(0, size / 2 + 0.12, -0.3),
                Json::array({Json{{"type", "TextLabel"},
                                  {"text", entrance ? "IN" : "OUT"},
                                  {"fontSize", 0.18},
                                  {"color", {1, 1, 1, 1}}}}))}));
}

Json EnterTube(const std::string& name, Point at) {
  return Node(name, Transform(at), Json::array({Json{{"type", "EnterTube"}}, Trigger(0.5, 0.4, -0.05)}),
              Json::array({Label("NumText", 0, 0.6, "0", 0.25),
                           Node("Mouth", Local(0, -0.15, 0.05, Vec3(0.52, 0.3, 0.2)), Mesh("EnterTube")),
                           Block("TubeLeft", Local(-0.3, 0, 0, Vec3(0.06, 0.6, 0.3)), "EnterTube"),
                           Block("TubeRight", Local(0.3, 0, 0, Vec3(0.06, 0.6, 0.3)), "EnterTube"),
                           Block("TubeBottom", Local(0, -0.33, 0, Vec3(0.66, 0.06, 0.3)), "EnterTube")}));
}

Json GoalBox(const std::string& name, Point at) {
  // Builds one wall of the box from its centre and size; all of them share the depth of 0.3 and
  // the Goal material.
  auto goal = [](const char* n, double x, double y, double w, double h) {
    return Block(n, Local(x, y, 0, Vec3(w, h, 0.3)), "Goal");
  };
  // The two ball numbers on End are the same for every level; the level's own pass mark goes on
  // the Level component in LevelJson. The bottom cubes are 0.5 wide and centred at -0.25 and 0.25,
  // so they meet in the middle and close the floor, 0.23 below the platform.
  return Node(
      name, Transform(at),
      Json::array({Json{{"type", "End"}, {"ExplodeBallNumber", 200}, {"DownPlatformBallNumber", 100}},
                   Trigger(0.9, 0.8, 0.05)}),
      Json::array(
          {Label("NumText", 0, 0.8, "0 / 0", 0.25),
           Node("Box", Local(0, 0, 0), Json::array({Json{{"type", "Box"}}}),
                Json::array({goal("WallLeft", -0.5, -0.05, 0.08, 1.1), goal("WallRight", 0.5, -0.05, 0.08, 1.1)})),
           Node("SideRail", Local(0, 0.5, 0.1, Vec3(1.08, 0.06, 0.1)), Mesh("Rail")),
           Block("Platform", Local(0, -0.45, 0, Vec3(0.92, 0.06, 0.3)), "Platform", true),
           Node("Platform_end", Local(0, -0.62, 0)), goal("BottomCube_1", -0.25, -0.68, 0.5, 0.06),
           goal("BottomCube_2", 0.25, -0.68, 0.5, 0.06)}));
}

Json KillPool(const std::string& name, const Piece& p) {
  // The trigger and the visible pool are both p.length wide. ReadPiece takes the length from
  // Pool's x scale, so a change to one width must be made to the other.
  const double height = 0.6;
  return Node(name, Transform(p.at), Json::array({Json{{"type", "DeleteTrigger"}}, Trigger(p.length, height)}),
              Json::array({Node("Pool", Local(0, 0, 0.05, Vec3(p.length, height, 0.2)), Mesh("Hazard"))}));
}

Json Fire(const std::string& name, const Piece& p) {
  // A flame lives at most height / speed = 0.3 seconds, so at the full speed of 2 it travels 0.6,
  // the height. The rate grows with the width, so wide and narrow fires are equally dense: 320 a
  // second at width 2, 80 at width 0.5.
  const double width = p.length, height = 0.6, speed = 2.0;
  Json flames{{"type", "ParticleSystem"},
              {"duration", 1.0},
              {"looping", true},
              {"playOnAwake", true},
              {"startLifetime", {R3(height / speed * 0.6), R3(height / speed)}},
              {"startSpeed", {speed * 0.8, speed}},
              {"startSize", {0.08, 0.16}},
              {"startColor", {1.0, 0.5, 0.1, 1.0}},
              {"simulationSpace", "World"},
              {"maxParticles", 400},
              {"rateOverTime", R3(160 * width)},
              {"shape", "Box"},
              {"shapeBoxSize", Vec3(width, 0.02, 0.02)},
              {"collisionEnabled", true},
              {"collisionRadius", 0.04}};
  // The grate is the solid part, 0.1 narrower than the flames but never under 0.1. That is why the
  // length is read back from the flames' shapeBoxSize and not from the grate.
  return Node(name, Transform(p.at), Json(),
              Json::array({Block("Grate", Local(0, -0.05, 0, Vec3(std::max(width - 0.1, 0.1), 0.1, 0.3)), "FireGrate"),
                           Node("Flames", Local(0, 0.02, 0, std::nullopt, Vec3(-90, 0, 0)),
                                Json::array({flames, Json{{"type", "Fire"}}}))}));
}

// A solid bar whose x scale is its length; ReadPiece finds it there again, under the name Plank
// for a mover and Blade for a paddle.
Json MovingBar(const char* name, double length, double offset) {
  Json c = Mesh("Moving");
  c.push_back({{"type", "BoxCollider"}});
  return Node(name, Local(offset, 0, 0, Vec3(length, 0.1, 0.3)), std::move(c), Json(), "Obstacle");
}

Json Mover(const std::string& name, const Piece& p) {
  // Stops at (0, 0) and (0, 2) give dx 0 and dy 2: a rail at (0, 1), turned 90 degrees and 2.06
  // long, so it reaches 0.03 past each stop.
  const double dx = p.to.x - p.at.x, dy = p.to.y - p.at.y;
  const double railAngle = std::atan2(dy, dx) * 180.0 / M_PI;
  // The rail and its stops lie 0.12 off the plane and have no colliders: they are only drawn.
  const double railZ = kPlaneZ + 0.12;
  Json rail = Node("Rail0",
                   Transform({(p.at.x + p.to.x) / 2, (p.at.y + p.to.y) / 2}, R3(railAngle),
                             Vec3(std::hypot(dx, dy) + 0.06, 0.05, 0.05), railZ),
                   Mesh("MovingRail"));
  auto stop = [&](const char* n, Point at) {
    return Node(n, Transform(at, 0, Vec3(0.09, 0.09, 0.09), railZ), Mesh("MovingRail", "Sphere"));
  };
  // The path holds both stops in course coordinates, p.at first and then p.to, and the carriage
  // starts on the first. The plank is a child, so the carriage itself has no scale and the length
  // is read from Plank.
  Json carriage =
      Node("Carriage", Transform(p.at, p.angle),
           Json::array({Json{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}, {"mass", 10}},
                        Json{{"type", "Mover"},
                             {"path", {R3(p.at.x), R3(p.at.y), R3(p.to.x), R3(p.to.y)}},
                             {"speed", R3(p.speed)},
                             {"mode", "BackAndForth"},
                             {"startDistance", 0}}}),
           Json::array({MovingBar("Plank", p.length, 0)}), "Obstacle");
  // The group has no transform, so the rail, the stops and the carriage are placed by their own
  // course coordinates. ReadPiece finds the carriage by its name.
  Json group;
  group["name"] = name;
  group["children"] = Json::array({rail, stop("Stop0", p.at), stop("Stop1", p.to), carriage});
  return group;
}

Json Paddle(const std::string& name, const Piece& p) {
  // The body sits on the parent and the blade is centred on it, so blade and pivot turn together
  // about p.at. Here p.speed is in degrees per second, and swing is always written as 0.
  return Node(name, Transform(p.at, p.angle),
              Json::array({Json{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}, {"mass", 10}},
                           Json{{"type", "Paddle"}, {"degreesPerSecond", R3(p.speed)}, {"swing", 0}}}),
              Json::array({MovingBar("Blade", p.length, 0),
                           Node("Pivot", Local(0, 0, -0.2, Vec3(0.14, 0.14, 0.14)), Mesh("MovingRail", "Sphere"))}),
              "Obstacle");
}

// One object that is itself scaled, for bumpers, conveyors and breakable planks. Children inherit
// the scale, so a child's x offset of 0.5 is the end of the bar whatever its length. ReadPiece
// takes the length from the object's own x scale.
Json Solid(const std::string& name, const Piece& p, double thickness, Json part, Json children = Json()) {
  Json components = Mesh("Moving");
  components.push_back({{"type", "BoxCollider"}});
  components.push_back(std::move(part));
  return Node(name, Transform(p.at, p.angle, Vec3(p.length, thickness, 0.3)), std::move(components),
              std::move(children), "Obstacle");
}

Json Conveyor(const std::string& name, const Piece& p) {
  // One tread for each full 0.35 of length, and no fewer than 3: 1.5 / 0.35 is 4.28, so 4 treads,
  // at -0.375, -0.125, 0.125 and 0.375 of the bar's length. Dividing 0.05 by the length undoes the
  // parent's scale, which keeps a tread 0.05 wide on any conveyor.
  const int treads = std::max(3, static_cast<int>(p.length / 0.35));
  Json children = Json::array();
  for (int i = 0; i < treads; ++i)
    children.push_back(Node("Tread" + std::to_string(i),
                            Local(-0.5 + (i + 0.5) / treads, 0, 0, Vec3(0.05 / p.length, 1.3, 1.1)),
                            Mesh("MovingRail")));
  return Solid(name, p, 0.1, Json{{"type", "Conveyor"}, {"speed", R3(p.speed)}}, std::move(children));
}

// Marks where a lever or a bucket turns; it is a mesh without a collider, so nothing touches it.
Json Pin() { return Node("Pin", Local(0, 0, -0.2, Vec3(0.14, 0.14, 0.14)), Mesh("MovingRail", "Sphere")); }

Json Lever(const std::string& name, const Piece& p) {
  // The plank is centred on the pivot, unlike the seesaw's, and the limits of 45 degrees each way
  // are given to the Lever component. The length is read back from Plank's x scale.
  Json plank = Mesh("Moving");
  plank.push_back({{"type", "BoxCollider"}});
  return Node(name, Transform(p.at, p.angle),
              Json::array({Json{{"type", "RigidBody"}, {"mass", 2.0}, {"angularDrag", 2.0}},
                           Json{{"type", "Lever"}, {"minAngle", -45.0}, {"maxAngle", 45.0}}}),
              Json::array({Node("Plank", Local(0, 0, 0, Vec3(p.length, 0.1, 0.3)), plank, Json(), "Obstacle"), Pin()}),
              "Obstacle");
}

// The plate and its gate, which slides up by a gate's height while a bar (or twenty balls) weighs on the plate.
Json PressurePlate(const std::string& name, const Piece& p) {
  // Used both for the gate's height and for how far it opens, so an open gate has just cleared the
  // place it stood in.
  const double gateHeight = 1.0;
  Json plate = Mesh("Moving");
  plate.push_back({{"type", "BoxCollider"}});
  // The trigger is 0.24 high with its centre 0.12 above p.at, so it covers the space from p.at.y
  // up. The plate hangs 0.15 below that centre and is 0.06 thick, which puts its top face exactly
  // at p.at.y. ReadPiece takes the 0.12 off again. The gate is found through the group's name and
  // its own, so the child has to stay called Gate.
  Json trigger =
      Node("Trigger", Transform({p.at.x, p.at.y + 0.12}),
           Json::array({Json{{"type", "PressurePlate"},
                             {"weight", 2.0},
                             {"gate", {{"ref", name + "/Gate"}}},
                             {"openOffset", {0.0, gateHeight}},
                             {"speed", 2.0}},
                        Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec3(p.length, 0.24, 1)}}}),
           Json::array({Node("Plate", Local(0, -0.15, 0, Vec3(p.length, 0.06, 0.3)), plate, Json(), "Obstacle")}));
  Json gate = Mesh("Moving");
  gate.push_back({{"type", "BoxCollider"}});
  // Kinematic and without gravity, so the gate neither falls nor gives way to the balls that press
  // on it.
  gate.push_back({{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}});
  Json group;
  group["name"] = name;
  group["children"] = Json::array(
      {trigger, Node("Gate", Transform(p.to, 0, Vec3(0.1, gateHeight, 0.3)), std::move(gate), Json(), "Obstacle")});
  return group;
}

Json TippingBucket(const std::string& name, const Piece& p) {
  // A bucket has one size, so p.length is not used, and only the position and the capacity are
  // read back.
  const double width = 0.8, height = 0.6, t = 0.08;
  Json children = Json::array();
  // For each wall its centre x and y, then its width and height; the top stays open.
  const std::tuple<const char*, double, double, double, double> walls[] = {
      {"Bottom", 0, -height / 2, width, t}, {"Left", -width / 2, 0, t, height}, {"Right", width / 2, 0, t, height}};
  for (const auto& [wall, x, y, sx, sy] : walls) {
    Json c = Mesh("Moving");
    c.push_back({{"type", "BoxCollider"}});
    children.push_back(Node(wall, Local(x, y, 0, Vec3(sx, sy, 0.3)), std::move(c), Json(), "Obstacle"));
  }
  // The trigger is 0.64 by 0.44 and centred 0.04 below the middle, so its lower edge, at -0.26,
  // lies on the upper face of the bottom wall.
  children.push_back(Node(
      "Inside", Local(0, -0.04, 0),
      Json::array(
          {Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec3(width - 2 * t, height - 2 * t, 1)}}})));
  children.push_back(Pin());
  return Node(
      name, Transform(p.at),
      Json::array(
          {Json{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}, {"mass", 10}},
           Json{{"type", "TippingBucket"}, {"capacity", p.number}, {"tipAngle", -120.0}, {"degreesPerSecond", 180.0}}}),
      std::move(children));
}

// The wind blows along the fan's up, over a square zone of the fan's size; the fan stands at its upwind edge.
Json Fan(const std::string& name, const Piece& p) {
  // (ux, uy) is the unit vector of the piece's up: angle 0 gives (0, 1) and 90 gives (-1, 0). p.at
  // is the middle of the zone, so the blades and the hub go half a length back against the wind:
  // at length 2 and angle 0 they stand at (0, -1).
  const double radians = p.angle * M_PI / 180.0;
  const double ux = -std::sin(radians), uy = std::cos(radians);
  const double fanX = -ux * p.length / 2, fanY = -uy * p.length / 2;
  Json children = Json::array();
  for (int i = 0; i < 3; ++i)
    children.push_back(Node("Blade" + std::to_string(i), Local(fanX, fanY, 0.02, std::nullopt, Vec3(0, 0, 60 * i)),
                            Json(),
                            Json::array({Node("Vane", Local(0.16, 0, 0, Vec3(0.3, 0.07, 0.05)), Mesh("Moving"))})));
  // Shows the zone: the same square as Wind's trigger box, without a collider.
  children.push_back(Node("Air", Local(0, 0, 0.17, Vec3(p.length, p.length, 0.01)), Mesh("MovingReach")));
  children.push_back(Node("Hub", Local(fanX, fanY, 0.05, Vec3(0.12, 0.12, 0.12)), Mesh("MovingRail", "Sphere")));
  // The object itself is not turned: the angle lives in the direction of the force and the speed
  // in its length. The zone therefore stays upright at every angle, and ReadPiece gets both values
  // back from the force.
  Json wind =
      Node("Wind", Transform(p.at),
           Json::array({Json{{"type", "Fan"}, {"force", {R3(ux * p.speed), R3(uy * p.speed)}}},
                        Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec3(p.length, p.length, 1)}}}),
           std::move(children));
  Json group;
  group["name"] = name;
  group["children"] = Json::array({std::move(wind)});
  return group;
}

Json Magnet(const std::string& name, const Piece& p) {
  // The collider's radius below is in the core's own scale, so 0.5 of 0.18 makes 0.09 in the
  // course.
  const double core = 0.18;
  Json coreParts = Mesh("Moving", "Sphere");
  coreParts.push_back({{"type", "SphereCollider"}, {"radius", 0.5}});
  // For a magnet p.speed is the strength and p.length the radius. Reach is scaled by twice the
  // length because a scale is a diameter: a radius of 1.5 is drawn 3 wide.
  return Node(
      name, Transform(p.at),
      Json::array({Json{{"type", "Magnet"}, {"strength", R3(p.speed)}, {"radius", R3(p.length)}}}),
      Json::array(
          {Node("Core", Local(0, 0, 0, Vec3(core, core, core)), std::move(coreParts), Json(), "Obstacle"),
           Node("Reach", Local(0, 0, 0.17, Vec3(2 * p.length, 2 * p.length, 0.01)), Mesh("MovingReach", "Sphere"))}),
      "Obstacle");
}

Json PieceObject(const Piece& p, std::size_t index, int& nextDoorId, int& nextPortalId) {
  // The piece's place in the list keeps names unique, and the part before the last underscore is
  // the palette name by which ReadMadeLevel finds the kind.
  const std::string name = std::string(TraitsOf(p.kind).name) + "_" + std::to_string(index);
  switch (p.kind) {
    // A ledge is long in x and a wall or post in y, and ReadPiece reads the length from that same
    // axis. A post is written with angle 0, whatever the piece holds.
    case PieceKind::Ledge: return Block(name, Transform(p.at, p.angle, Vec3(p.length, 0.1, 0.3)), "Course");
    case PieceKind::Wall: return Block(name, Transform(p.at, p.angle, Vec3(0.1, p.length, 0.3)), "Course");
    case PieceKind::Post: return Block(name, Transform(p.at, 0, Vec3(0.08, p.length, 0.3)), "Course");
    case PieceKind::DoorMultiply:
    case PieceKind::DoorAdd:
    case PieceKind::DoorSubtract: return Door(name, p, nextDoorId++);
    case PieceKind::PortalPair: {
      // A pair takes two ids in a row: the first pair in a level has 1 for the way in and 2 for
      // the way out, the next 3 and 4.
      const int id = nextPortalId;
      nextPortalId += 2;
      Json group;
      group["name"] = name;
      group["children"] = Json::array({PortalEnd("In", p.at, id, true), PortalEnd("Out", p.to, id + 1, false)});
      return group;
    }
    case PieceKind::EnterTube: return EnterTube(name, p.at);
    case PieceKind::GoalBox: return GoalBox(name, p.at);
    case PieceKind::KillPool: return KillPool(name, p);
    case PieceKind::Fire: return Fire(name, p);
    case PieceKind::Seesaw: return Seesaw(name, p);
    case PieceKind::Mover: return Mover(name, p);
    case PieceKind::Paddle: return Paddle(name, p);
    case PieceKind::Bumper: return Solid(name, p, 0.12, Json{{"type", "Bumper"}, {"speed", R3(p.speed)}});
    case PieceKind::Conveyor: return Conveyor(name, p);
    case PieceKind::Lever: return Lever(name, p);
    case PieceKind::PressurePlate: return PressurePlate(name, p);
    case PieceKind::TippingBucket: return TippingBucket(name, p);
    case PieceKind::BreakablePlank: return Solid(name, p, 0.1, Json{{"type", "BreakablePlank"}, {"hits", p.number}});
    case PieceKind::Fan: return Fan(name, p);
    case PieceKind::Magnet: return Magnet(name, p);
  }
  return Json();
}

Json SolutionJson(const std::vector<SolutionStroke>& solution) {
  Json list = Json::array();
  for (const SolutionStroke& stroke : solution) {
    Json s;
    // Board 0 is left out, so a stroke without the key belongs to the first board.
    if (stroke.sublevel != 0) s["sublevel"] = stroke.sublevel;
    s["t"] = R3(stroke.delay);
    Json points = Json::array();
    for (const glm::vec2& point : stroke.points) points.push_back({R3(point.x), R3(point.y)});
    s["points"] = std::move(points);
    list.push_back(std::move(s));
  }
  return list;
}

}  // namespace

MadeBoard MadeLevel::DefaultBoard(int index) {
  // Board 0 has its camera at (0, 1.2) and its tube at (-1, 3.4), one unit left of the camera and
  // 2.2 above it; later boards repeat this kBoardSpacing apart.
  const double x = index * kBoardSpacing;
  return {{x, 1.2}, {x - 1.0, 3.4}};
}

MadeLevel NewMadeLevel() {
  // All but the goal box keeps MadeLevel's defaults. The box is there from the start, and
  // LevelEditor::Place refuses a second one.
  MadeLevel level;
  Piece goal;
  goal.kind = PieceKind::GoalBox;
  goal.at = {0.5, -0.8};
  goal.length = TraitsOf(PieceKind::GoalBox).length;
  level.pieces.push_back(goal);
  return level;
}

namespace {

Json LevelJson(const MadeLevel& level) {
  Json children = Json::array();
  Json cameras = Json::array();
  // Past the last board its camera is repeated: two boards give waypoints from cameras 0, 1 and 1.
  // The board list must not be empty, or size() - 1 would wrap round.
  for (int i = 0; i < MadeLevel::kMaxBoards; ++i) {
    // The goal box and the third camera use the third waypoint: there are always three.
    const MadeBoard& board = level.boards[std::min<std::size_t>(i, level.boards.size() - 1)];
    cameras.push_back(Node("Waypoint_" + std::to_string(i), Transform(board.camera)));
  }
  children.push_back({{"name", "Waypoints"}, {"children", cameras}});
  for (std::size_t i = 0; i < level.boards.size(); ++i)
    children.push_back(ExitTube(static_cast<int>(i), level.boards[i].tube));
  // Passed by reference through every PieceObject call, so no two doors share an id, and no two
  // portal ends.
  int doorId = 1, portalId = 1;
  for (std::size_t i = 0; i < level.pieces.size(); ++i)
    children.push_back(PieceObject(level.pieces[i], i, doorId, portalId));

  // Grows a rectangle around all the cameras; the starting values lie beyond any of them, so the
  // first board replaces them. One board with its camera at (0, 1.2) gives -3 .. 3 across and -3.3
  // .. 5.7 up.
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (const MadeBoard& board : level.boards) {
    left = std::min(left, board.camera.x - kBoardMarginX);
    right = std::max(right, board.camera.x + kBoardMarginX);
    bottom = std::min(bottom, board.camera.y - kBoardMarginY);
    top = std::max(top, board.camera.y + kBoardMarginY);
  }
  const double mid = (left + right) / 2;
  // Covers the rectangle found above, 6 by 9 for a single board, as one trigger 0.2 deep.
  Json drawBoard =
      Node("DrawBoard", Transform({mid, (bottom + top) / 2}),
           Json::array(
               {Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec3(right - left, top - bottom, 0.2)}}}));
  drawBoard["tag"] = "drawboard";
  drawBoard["layer"] = "Board";
  children.push_back(std::move(drawBoard));
  // bottom + kBoardMarginY is the height of the lowest camera, so the zone lies kKillDepth under
  // it: 1.2 - 4.6 = -3.4. The added 8 takes it 4 units past the drawing board on each side.
  children.push_back(Node("KillZone", Transform({mid, bottom + kBoardMarginY - kKillDepth}),
                          Json::array({Json{{"type", "DeleteTrigger"}}, Trigger(right - left + 8, 0.6)})));

  Json root;
  root["name"] = level.name;
  // ReadMadeLevel looks these up under the same keys. The number of boards comes from the board
  // list, so the two cannot disagree in a written file.
  root["components"] = Json::array({Json{{"type", "Level"},
                                         {"InitBallNumber", level.balls},
                                         {"passBallNumber", level.passMark},
                                         {"smallLvNumber", static_cast<int>(level.boards.size())},
                                         {"Pencil_Draw_Max_Len", level.ink},
                                         {"downTimeInterval", R3(level.releaseInterval)}}});
  root["children"] = std::move(children);
  Json file;
  file["kind"] = "template";
  file["root"] = std::move(root);
  // The key itself marks a level as proven: ReadMadeLevel sets proven when it finds a solution it
  // can read.
  if (level.proven) file["solution"] = SolutionJson(level.solution);
  return file;
}

// Works in place and goes down through all children. An object that loses every component stays,
// since its transform and children are still needed to place what is drawn below it.
void KeepOnlyWhatDraws(Json& object) {
  if (object.contains("components")) {
    Json kept = Json::array();
    for (const Json& component : object["components"]) {
      const std::string type = component.value("type", "");
      if (type == "MeshHolder" || type == "MeshRenderer" || type == "TextLabel") kept.push_back(component);
    }
    object["components"] = std::move(kept);
  }
  if (object.contains("children"))
    for (Json& child : object["children"]) KeepOnlyWhatDraws(child);
}

}  // namespace

// Both forms hold the same data; the long one is indented by one space a level and ends in a
// newline.
std::string WriteMadeLevel(const MadeLevel& level, bool compact) {
  const Json file = LevelJson(level);
  return compact ? file.dump() : file.dump(1) + "\n";
}

// A level to look at, not to play: bodies, colliders and the game's own components go, and the
// solution with them. With a piece selected it gains a marker on that piece and a sphere at each
// point SelectionHandles gives.
std::string WriteMadeLevelView(const MadeLevel& level, std::optional<std::size_t> selected) {
  Json file = LevelJson(level);
  file.erase("solution");
  // The reference is taken after the erase, because ordered_json keeps its members in a vector and
  // changing that can move them.
  Json& root = file["root"];
  KeepOnlyWhatDraws(root);
  root["components"] = Json::array();
  // An index past the end of the list adds no markers.
  if (selected && *selected < level.pieces.size()) {
    const Piece& piece = level.pieces[*selected];
    // Added after the stripping, and 0.2 off the plane, where the pieces themselves do not lie.
    root["children"].push_back(
        Node("Selected", Transform(piece.at, 0, Vec3(0.16, 0.16, 0.16), kPlaneZ - 0.2), Mesh("Assist", "Sphere")));
    int n = 0;
    for (const auto& [kind, at] : SelectionHandles(piece)) {
      const char* material = kind == HandleKind::Turn ? "PortalOut" : kind == HandleKind::Size ? "DoorAdd" : "PortalIn";
      root["children"].push_back(Node("Handle" + std::to_string(n++),
                                      Transform(at, 0, Vec3(0.2, 0.2, 0.2), kPlaneZ - 0.2), Mesh(material, "Sphere")));
    }
  }
  return file.dump();
}

// ---- reading back ----------------------------------------------------------------------------------------

namespace {

// The values arrive as floats and are rounded again: 1.2 comes in as about 1.20000005 and leaves
// as 1.2. The limit of 60 each way is wider than the 30 to which LevelEditor's Snap holds a point.
Point PositionOf(const engine::JsonNode& object) {
  const glm::vec3 p = object.Member("transform").Member("position").Vec3();
  const Point at{R3(p.x), R3(p.y)};
  if (std::abs(at.x) > kMaxCoordinate || std::abs(at.y) > kMaxCoordinate)
    object.Member("transform")
        .Member("position")
        .Fail("expected a point within " + std::to_string(static_cast<int>(kMaxCoordinate)) + " units of the origin");
  return at;
}

// Only the turn about z is kept; a missing rotation is 0, since Transform leaves it out then.
double AngleOf(const engine::JsonNode& object) {
  const std::optional<engine::JsonNode> rotation = object.Member("transform").Find("rotation");
  return rotation ? R3(rotation->Vec3().z) : 0.0;
}

// Axis 0 is x and 1 is y, the two directions in which builders write a length.
double ScaleOf(const engine::JsonNode& object, int axis) {
  const glm::vec3 s = object.Member("transform").Member("scale").Vec3();
  return R3(s[axis]);
}

// The first child with the name is taken. The function ends in Fail with no return after it, so
// Fail must not come back; ComponentOf relies on the same.
engine::JsonNode ChildNamed(const engine::JsonNode& object, std::string_view name) {
  for (const engine::JsonNode& child : object.Member("children").Elements())
    if (child.Member("name").String() == name) return child;
  object.Member("children").Fail("expected a child named '" + std::string(name) + "'");
}

engine::JsonNode ComponentOf(const engine::JsonNode& object, std::string_view type) {
  for (const engine::JsonNode& component : object.Member("components").Elements())
    if (component.Member("type").String() == type) return component;
  object.Member("components").Fail("expected a " + std::string(type) + " component");
}

// A value outside the palette's range is refused at its own place in the file, where the editor
// would have clamped it.
void Within(const engine::JsonNode& where, double value, Range range, const std::string& what) {
  if (!range.Holds(value))
    where.Fail(what + " " + std::to_string(value) + " is outside " + std::to_string(range.min) + " .. " +
               std::to_string(range.max));
}

// The inverse of PieceObject: each case reads what makes up the piece and ignores the rest, so
// changes made by hand to other parts of the file are lost at the next write. What a kind does not
// store keeps a fresh Piece's value, except length, which starts as the palette's.
Piece ReadPiece(PieceKind kind, const engine::JsonNode& object) {
  const PieceTraits& traits = TraitsOf(kind);
  Piece p;
  p.kind = kind;
  p.length = traits.length;
  switch (kind) {
    case PieceKind::Ledge: p.at = PositionOf(object), p.angle = AngleOf(object), p.length = ScaleOf(object, 0); break;
    case PieceKind::Wall: p.at = PositionOf(object), p.angle = AngleOf(object), p.length = ScaleOf(object, 1); break;
    case PieceKind::Post: p.at = PositionOf(object), p.length = ScaleOf(object, 1); break;
    case PieceKind::DoorMultiply:
    case PieceKind::DoorAdd:
    case PieceKind::DoorSubtract: {
      p.at = PositionOf(object);
      const engine::JsonNode door = ComponentOf(object, "Door");
      p.number = door.Member("mult").Int();
      Within(door.Member("mult"), p.number, traits.numbers, "the door's number");
      // Taken from the trigger's width, which Door writes from the piece's length.
      p.length = R3(ComponentOf(object, "BoxCollider").Member("size").Vec3().x);
      break;
    }
    case PieceKind::PortalPair:
      p.at = PositionOf(ChildNamed(object, "In"));
      p.to = PositionOf(ChildNamed(object, "Out"));
      break;
    case PieceKind::EnterTube:
    case PieceKind::GoalBox: p.at = PositionOf(object); break;
    case PieceKind::KillPool:
    case PieceKind::Fire: {
      p.at = PositionOf(object);
      // The two keep their width in different places: the pool in its x scale, the fire in the box
      // its flames start from.
      p.length = kind == PieceKind::KillPool
                     ? ScaleOf(ChildNamed(object, "Pool"), 0)
                     : R3(ComponentOf(ChildNamed(object, "Flames"), "ParticleSystem").Member("shapeBoxSize").Vec3().x);
      break;
    }
    case PieceKind::Seesaw:
      p.at = PositionOf(object), p.angle = AngleOf(object), p.length = ScaleOf(ChildNamed(object, "Plank"), 0);
      break;
    case PieceKind::Mover: {
      const engine::JsonNode carriage = ChildNamed(object, "Carriage");
      const engine::JsonNode mover = ComponentOf(carriage, "Mover");
      // The path has x and y of both stops. Only the second is taken from it; the first is the
      // carriage's position, which Mover writes as the same point.
      const std::vector<float> path = mover.Member("path").Floats();
      if (path.size() != 4) mover.Member("path").Fail("expected the mover's two stops");
      p.at = PositionOf(carriage);
      p.to = {R3(path[2]), R3(path[3])};
      p.angle = AngleOf(carriage);
      p.speed = R3(mover.Member("speed").Double());
      Within(mover.Member("speed"), p.speed, traits.speeds, "the mover's speed");
      p.length = ScaleOf(ChildNamed(carriage, "Plank"), 0);
      break;
    }
    case PieceKind::Paddle: {
      p.at = PositionOf(object), p.angle = AngleOf(object);
      const engine::JsonNode paddle = ComponentOf(object, "Paddle");
      p.speed = R3(paddle.Member("degreesPerSecond").Double());
      Within(paddle.Member("degreesPerSecond"), p.speed, traits.speeds, "the paddle's speed");
      p.length = ScaleOf(ChildNamed(object, "Blade"), 0);
      break;
    }
    case PieceKind::Bumper:
    case PieceKind::Conveyor:
    case PieceKind::BreakablePlank: {
      p.at = PositionOf(object), p.angle = AngleOf(object), p.length = ScaleOf(object, 0);
      // These three are built by Solid and differ in the component's type and the number it holds;
      // the name serves both for finding the component and for the message.
      const char* type = kind == PieceKind::Bumper     ? "Bumper"
                         : kind == PieceKind::Conveyor ? "Conveyor"
                                                       : "BreakablePlank";
      const engine::JsonNode part = ComponentOf(object, type);
      if (kind == PieceKind::BreakablePlank) {
        p.number = part.Member("hits").Int();
        Within(part.Member("hits"), p.number, traits.numbers, "the plank's hits");
      } else {
        p.speed = R3(part.Member("speed").Double());
        Within(part.Member("speed"), p.speed, traits.speeds, std::string(type) + "'s speed");
      }
      break;
    }
    case PieceKind::Lever:
      p.at = PositionOf(object), p.angle = AngleOf(object), p.length = ScaleOf(ChildNamed(object, "Plank"), 0);
      break;
    case PieceKind::PressurePlate: {
      const engine::JsonNode trigger = ChildNamed(object, "Trigger");
      const Point top = PositionOf(trigger);
      // Undoes the lift that PressurePlate gives the trigger: a plate at y 1 was written at 1.12
      // and comes back as 1.
      p.at = {R3(top.x), R3(top.y - 0.12)};
      p.to = PositionOf(ChildNamed(object, "Gate"));
      p.length = ScaleOf(ChildNamed(trigger, "Plate"), 0);
      break;
    }
    case PieceKind::TippingBucket: {
      p.at = PositionOf(object);
      const engine::JsonNode bucket = ComponentOf(object, "TippingBucket");
      p.number = bucket.Member("capacity").Int();
      Within(bucket.Member("capacity"), p.number, traits.numbers, "the bucket's capacity");
      break;
    }
    case PieceKind::Fan: {
      const engine::JsonNode wind = ChildNamed(object, "Wind");
      p.at = PositionOf(wind);
      const glm::vec2 force = ComponentOf(wind, "Fan").Member("force").Vec2();
      p.speed = R3(std::hypot(force.x, force.y));
      Within(ComponentOf(wind, "Fan").Member("force"), p.speed, traits.speeds, "the fan's wind");
      // Undoes ux = -sin and uy = cos from Fan: a force of (-5, 0) gives atan2(5, 0), so 90
      // degrees, and its length gives the speed 5.
      p.angle = R3(std::atan2(-force.x, force.y) * 180.0 / M_PI);
      p.length = R3(ComponentOf(wind, "BoxCollider").Member("size").Vec3().x);
      break;
    }
    case PieceKind::Magnet: {
      p.at = PositionOf(object);
      const engine::JsonNode magnet = ComponentOf(object, "Magnet");
      p.speed = R3(magnet.Member("strength").Double());
      Within(magnet.Member("strength"), p.speed, traits.speeds, "the magnet's pull");
      p.length = R3(magnet.Member("radius").Double());
      break;
    }
  }
  // A kind with one size has a maximum of 0 and kept the palette's length, so there is nothing to
  // check.
  if (traits.lengths.max > 0) Within(object, p.length, traits.lengths, std::string(traits.name) + "'s size");
  // Needed for the mover, whose second stop comes from the path and so has not been through
  // PositionOf.
  if (std::abs(p.to.x) > kMaxCoordinate || std::abs(p.to.y) > kMaxCoordinate)
    object.Fail("expected its second point within " + std::to_string(static_cast<int>(kMaxCoordinate)) +
                " units of the origin");
  return p;
}

// Both ends are allowed. These are the limits LevelEditor clamps to, so a value set there passes
// here.
void Limit(const engine::JsonNode& field, long long value, Level::Limits limits) {
  if (value < limits.min || value > limits.max)
    field.Fail("expected " + std::to_string(limits.min) + " .. " + std::to_string(limits.max) + ", not " +
               std::to_string(value));
}

}  // namespace

// Checks while it reads and stops at the first thing that is wrong, which ends in the catch below.
// The level is built in a local and handed over only at the end, so a failed read returns an error
// and no half-read level.
MadeLevelRead ReadMadeLevel(const std::string& text) {
  MadeLevelRead read;
  try {
    const engine::JsonDocument document = engine::JsonDocument::Parse(text);
    const engine::JsonNode file = document.root();
    file.AllowOnly({"kind", "root", "solution"});
    if (file.Member("kind").String() != "template") file.Member("kind").Fail("expected \"template\"");
    const engine::JsonNode root = file.Member("root");
    MadeLevel level;
    level.name = root.Member("name").String();
    if (level.name.empty() || level.name.size() > kMaxNameLength)
      root.Member("name").Fail("expected a name of 1 to " + std::to_string(kMaxNameLength) + " characters");
    const engine::JsonNode parameters = ComponentOf(root, "Level");
    level.balls = parameters.Member("InitBallNumber").Int();
    Limit(parameters.Member("InitBallNumber"), level.balls, Level::kBallLimits);
    level.passMark = parameters.Member("passBallNumber").Int();
    Limit(parameters.Member("passBallNumber"), level.passMark, Level::kPassLimits);
    level.ink = parameters.Member("Pencil_Draw_Max_Len").Int();
    Limit(parameters.Member("Pencil_Draw_Max_Len"), level.ink, Level::kInkLimits);
    level.releaseInterval = R3(parameters.Member("downTimeInterval").Double());
    if (level.releaseInterval < Level::kMinInterval || level.releaseInterval > Level::kMaxInterval)
      parameters.Member("downTimeInterval").Fail("expected a release interval within the level's limits");
    // Read before the children, since cameras and tubes are stored into a board list that must
    // already have its size.
    const int boards = parameters.Member("smallLvNumber").Int();
    if (boards < 1 || boards > MadeLevel::kMaxBoards)
      parameters.Member("smallLvNumber").Fail("expected 1 to " + std::to_string(MadeLevel::kMaxBoards) + " boards");
    level.boards.assign(static_cast<std::size_t>(boards), MadeBoard{});
    std::vector<bool> tubeSeen(level.boards.size(), false);

    const std::vector<engine::JsonNode> children = root.Member("children").Elements();
    if (children.size() > kMaxPieces)
      root.Member("children").Fail("expected at most " + std::to_string(kMaxPieces) + " pieces");
    for (const engine::JsonNode& child : children) {
      const std::string name = child.Member("name").String();
      if (name == "Waypoints") {
        const std::vector<engine::JsonNode> cameras = child.Member("children").Elements();
        // More cameras than boards are expected: LevelJson writes kMaxBoards of them, and those
        // past the last board are ignored here.
        if (cameras.size() < level.boards.size()) child.Fail("expected a camera for every board");
        for (std::size_t i = 0; i < level.boards.size(); ++i) level.boards[i].camera = PositionOf(cameras[i]);
        continue;
      }
      if (name == "DrawBoard" || name == "KillZone") continue;  // made from the cameras on every write
      // Splits at the last underscore: ExitTube_1 gives the prefix ExitTube and the board 1.
      const std::size_t cut = name.rfind('_');
      const std::string prefix = name.substr(0, cut);
      if (prefix == "ExitTube") {
        // A negative number turns into a huge size_t here and so fails the range test that
        // follows.
        const std::size_t board = static_cast<std::size_t>(std::atoi(name.c_str() + cut + 1));
        if (board >= level.boards.size() || tubeSeen[board]) child.Member("name").Fail("expected one tube per board");
        tubeSeen[board] = true;
        level.boards[board].tube = PositionOf(child);
        continue;
      }
      // A name without an underscore is refused even if it is a palette name, as the writer always
      // adds the index.
      const std::optional<PieceKind> kind = cut == std::string::npos ? std::nullopt : PieceKindNamed(prefix);
      if (!kind) child.Member("name").Fail("'" + name + "' is not a piece of the editor's palette");
      level.pieces.push_back(ReadPiece(*kind, child));
    }
    // A second tube for a board was refused above, so this finds boards left without one.
    if (std::find(tubeSeen.begin(), tubeSeen.end(), false) != tubeSeen.end())
      root.Member("children").Fail("expected an exit tube on every board");
    std::string solutionError;
    if (file.Find("solution")) {
      // Gets the whole text, not the node, and reports trouble through a string, so that error is
      // returned here without passing the catch.
      auto strokes = ReadSolutionText(text, "the level", solutionError);
      if (!strokes) {
        read.error = solutionError;
        return read;
      }
      for (SolutionStroke& stroke : *strokes) {
        // Boards count from 0 in a stroke: with two boards, 0 and 1 are allowed.
        if (stroke.sublevel < 0 || stroke.sublevel >= boards)
          file.Member("solution").Fail("expected strokes on the level's boards");
        // Rounded the way SolutionJson rounds, so the strokes held in memory are the ones the next
        // write puts in the file.
        for (glm::vec2& point : stroke.points)
          point = {static_cast<float>(R3(point.x)), static_cast<float>(R3(point.y))};
        stroke.delay = R3(stroke.delay);
      }
      level.solution = std::move(*strokes);
      level.proven = true;
    }
    read.level = std::move(level);
  } catch (const engine::ContentError& bad) {
    read.error = bad.place() + ": " + bad.what();
  }
  return read;
}

}  // namespace game
