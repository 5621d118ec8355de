/*
 * Builds a line solid from a stroke: a root object carries one visible bar through all the points,
 * and a hidden child per segment carries a convex collider. The bar and the pieces are shaped by
 * Draw3DLine from points relative to their own object, which stands on the course plane. The rigid
 * body joins the root last, after a short delay, when the pieces are in place.
 */
#include "game/drawing/line_3d_manager.h"

#include "engine/content/material.h"
#include "engine/content/physics_material.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/behaviour_extensions.h"
#include "game/core/course_plane.h"
#include "game/core/game_platform.h"
#include "game/core/needed_content.h"
#include "game/core/res_manager.h"
#include "game/drawing/draw_3d_line.h"
#include "game/drawing/line_3d.h"
#include "game/economy/wardrobe.h"
#include "game/game/layer_cfg.h"

namespace game {
void Line3dManager::Generate3dLine(const std::vector<glm::vec3>& p_s) {
  if (p_s.size() < 2) return;
  ResManager* res = ResManager::Instance();
  std::vector<glm::vec3> rel;
  rel.reserve(p_s.size());
  // The root stands at the first point, so the bar's points are offsets from it: a stroke from
  // (2,1) to (3,1) becomes (0,0) to (1,0).
  for (const glm::vec3& p : p_s) rel.push_back(p - p_s.front());

  const float plane = CoursePlaneZ(world());
  engine::SceneObject& root = world().CreateObject("3DLine");
  root.transform().SetPosition({p_s.front().x, p_s.front().y, plane});
  // Stays off because the root's bar is only for show; the pieces below do the colliding.
  root.AddComponent<engine::MeshCollider>().SetEnabled(false);
  auto& bar = root.AddComponent<Draw3DLine>();
  bar.Y_width = 0.1f;
  bar.Z_width = 0.15f;
  bar.DrawLine3d(rel);
  if (auto* renderer = root.GetComponent<engine::MeshRenderer>(); renderer && res) {
    // The chosen ink, or the content's own bar material when there is no shop.
    renderer->material = Wardrobe::Of(world()).InkMaterial(true);
    if (!renderer->material)
      renderer->material = res->LoadAsset<engine::Material>(std::string(kBarMaterial.path), "3DLine");
  }

  const auto material =
      res ? res->LoadAsset<engine::PhysicsMaterial>(std::string(kBarPhysics.path), "Py3DLine") : nullptr;
  const auto& resources = GamePlatform::Of(world()).resources;
  const int obstacle = resources ? resources->Layers().NameToLayer(LayerCfg::OBSTACLE) : -1;
  // A stroke of n points gives n - 1 pieces, each starting at its segment's first point.
  for (std::size_t i = 0; i + 1 < p_s.size(); ++i) {
    engine::SceneObject& piece = world().CreateObject("Collider");
    piece.SetTag("3dLine");
    if (obstacle >= 0) piece.SetLayer(obstacle);
    piece.transform().SetPosition({p_s[i].x, p_s[i].y, plane});
    piece.SetParent(&root, true);
    auto& segment = piece.AddComponent<Draw3DLine>();
    segment.Y_width = 0.1f;
    segment.Z_width = 0.1f;
    segment.DrawLine3d({glm::vec3(0.0f), p_s[i + 1] - p_s[i]});
    auto& collider = piece.AddComponent<engine::MeshCollider>();
    collider.convex = true;
    // Taken after DrawLine3d, which builds the piece's mesh.
    collider.mesh = segment.mesh;
    collider.material = material;
  }
  for (const auto& child : root.children()) {
    if (auto* renderer = child->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
  }

  // The solid may be destroyed during the delay, so the callback holds a Ref and gives up when it
  // is empty.
  engine::Ref<engine::SceneObject> solid = &root;
  BehaviourExtensions::Delay(*this, 0.01f, [solid] {
    engine::SceneObject* target = solid.get();
    if (!target) return;
    auto& body = target->AddComponent<engine::RigidBody>();
    body.mass = 20.0f;
    // Position along z and rotation about x and y are frozen by the plane itself.
    target->AddComponent<Line3D>();
  });
}

}  // namespace game
