/*
 * Collects a finger's path over whatever surface lies under it, shows it as a flat line, and on
 * release has a single existing bar rebuilt along that path. Awake finds the bar and applies the
 * player's ink; the finger handlers then share paintPos, lastPos and the preview line. FingerUp
 * empties paintPos and FingerDown appends to it without clearing, so each stroke relies on the one
 * before having been finished.
 */
#include "game/drawing/line_helper.h"

#include <algorithm>
#include <limits>

#include "engine/camera/camera.h"
#include "engine/input/finger_input.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/core/game_platform.h"
#include "game/economy/wardrobe.h"
#include "game/game/layer_cfg.h"

namespace game {
namespace {

constexpr float kMinStep = 0.1f;

}  // namespace

void LineHelper::Awake() {
  if (line3d) draw3DLine = line3d->GetComponent<Draw3DLine>();
  // The bar has no shape until the first stroke gives it one, and nothing to collide with until then.
  if (auto* collider = line3d ? line3d->GetComponent<engine::MeshCollider>() : nullptr; collider && !collider->mesh)
    collider->SetEnabled(false);
  // The player's ink, as on the levels: the bar in the worn ink, the stroke's preview in its pencil trail.
  const Wardrobe& wardrobe = Wardrobe::Of(world());
  // Without a catalogue the materials and the colour set in content stay as they are.
  if (!wardrobe.catalogue()) return;
  if (auto bar = wardrobe.InkMaterial(true); bar && line3d)
    if (auto* renderer = line3d->GetComponent<engine::MeshRenderer>()) renderer->material = bar;
  if (auto pencil = wardrobe.InkMaterial(false)) material = pencil;
  if (const Look* ink = wardrobe.Worn(LookKind::Ink)) paintColor = ink->color;
}

// The handlers capture this, so the subscriptions are held until OnDisable clears them.
void LineHelper::OnEnable() {
  engine::FingerInput* input = world().services().Get<engine::FingerInput>();
  if (!input) return;
  subscriptions_.push_back(input->OnFingerUp([this](const engine::Finger& f) { FingerUp(f); }));
  subscriptions_.push_back(input->OnFingerDown([this](const engine::Finger& f) { FingerDown(f); }));
  subscriptions_.push_back(input->OnFingerUpdate([this](const engine::Finger& f) { FingerUpdate(f); }));
}

void LineHelper::OnDisable() {
  subscriptions_.clear();
  stroke_.Reset();
}

// Clamps each axis on its own. With the default rectangle, (800, 5) becomes (710, 10), so a finger
// outside it draws along the edge.
glm::vec2 LineHelper::GetValidScreenPoint(const engine::Finger& finger) const {
  const glm::vec2 p = finger.screenPosition;
  return {std::max(minScreenPoint.x, std::min(maxScreenPoint.x, p.x)),
          std::max(minScreenPoint.y, std::min(maxScreenPoint.y, p.y))};
}

glm::vec3 LineHelper::GetTouchPosition(glm::vec2 screenPoint) {
  engine::Camera* camera = engine::Camera::Main(world());
  engine::PhysicsWorld* physics = world().services().Get<engine::PhysicsWorld>();
  if (!camera || !physics) return glm::vec3(0.0f);
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint, GamePlatform::Of(world()).screenSize);
  // Every layer takes ray tests but "Ignore Raycast".
  engine::LayerMask layers = engine::kAllLayers;
  if (const auto& resources = GamePlatform::Of(world()).resources)
    layers &= ~engine::LayerBit(resources->Layers().NameToLayer("Ignore Raycast"));
  // Takes the first surface hit at any distance and moves the point 0.01 down the z axis, so the
  // preview does not lie exactly in that surface.
  if (auto hit = physics->Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), layers))
    return hit->point - glm::vec3(0.0f, 0.0f, 0.01f);
  return glm::vec3(0.0f);
}

void LineHelper::FingerDown(const engine::Finger& finger) {
  if (!stroke_.Take(finger)) return;
  engine::SceneObject& holder = world().CreateObject("line");
  holder.SetParent(&object(), true);
  if (const auto& resources = GamePlatform::Of(world()).resources) {
    if (const int layer = resources->Layers().NameToLayer(LayerCfg::DRAWBOARD); layer >= 0) holder.SetLayer(layer);
  }
  auto& line = holder.AddComponent<engine::LineRenderer>();
  line.material = material;
  line.color = paintColor;
  line.width = paintSize;
  line.capVertices = 2;
  line.cornerVertices = 2;
  line.useWorldSpace = true;
  ren = &line;

  const glm::vec3 p = GetTouchPosition(GetValidScreenPoint(finger));
  lastPos = p;
  paintPos.push_back(p);
  line.points = paintPos;
  isPressed = true;
}

void LineHelper::FingerUpdate(const engine::Finger& finger) {
  if (!isPressed || !stroke_.Follows(finger)) return;
  const glm::vec2 s = GetValidScreenPoint(finger);
  // Only the distance from the last kept point counts, and obstacles or ink play no part.
  if (glm::distance(lastPos, GetTouchPosition(s)) > kMinStep) {
    paintPos.push_back(GetTouchPosition(s));
    lastPos = GetTouchPosition(s);
  }
  if (ren) ren->points = paintPos;
}

void LineHelper::FingerUp(const engine::Finger& finger) {
  // Release also tells whether this was the drawing finger; another finger lifting must not end
  // the stroke.
  if (!stroke_.Release(finger)) return;
  // A tap leaves one point, too few for DrawLine3d to rebuild from, so the bar keeps its earlier
  // mesh.
  if (draw3DLine) draw3DLine->DrawLine3d(std::vector<glm::vec3>(paintPos));
  // Comes after the rebuild: Awake switched off a collider that had no mesh, and it may come on
  // only once it has one.
  if (auto* collider = line3d ? line3d->GetComponent<engine::MeshCollider>() : nullptr; collider && collider->mesh)
    collider->SetEnabled(true);
  isPressed = false;
  paintPos.clear();
  // Removes the preview's holder, which FingerDown made a child of this object.
  for (const auto& child : object().children()) world().Destroy(*child);
  ren.reset();
}

}  // namespace game
