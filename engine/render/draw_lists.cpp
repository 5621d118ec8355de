/*
 * Flattens the scene into lists of things to draw for one viewpoint. Gather empties the lists, has
 * Visit walk the object tree from the world's roots, then sorts the translucent meshes. Visit asks
 * KindOf what each component is and appends ribbons, particles, labels, balls or meshes. The
 * gatherer carries two caches from frame to frame, component kinds and ball colours. The lists
 * keep plain pointers to meshes, materials and labels, so they must be used while those still
 * exist.
 */
#include "engine/render/draw_lists.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/content/material.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sphere_impostor.h"
#include "engine/render/text_label.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Needs static storage: a MeshDraw may keep its address after the walk has ended.
const Material kDefaultMaterial{};

// Bright, evenly spaced candy colours: neighbours in a stream of balls rarely look alike.
constexpr std::array<glm::vec4, 7> kPalette{
    glm::vec4(1.00f, 0.30f, 0.43f, 1.0f),  // raspberry
    glm::vec4(1.00f, 0.72f, 0.05f, 1.0f),  // sunflower
    glm::vec4(0.23f, 0.53f, 1.00f, 1.0f),  // cornflower
    glm::vec4(0.18f, 0.80f, 0.62f, 1.0f),  // mint
    glm::vec4(0.62f, 0.38f, 0.95f, 1.0f),  // violet
    glm::vec4(1.00f, 0.52f, 0.12f, 1.0f),  // tangerine
    glm::vec4(0.20f, 0.78f, 0.95f, 1.0f),  // sky
};

float MaxAbs(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }
float MinAbs(glm::vec3 v) { return std::min({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Returns a reference, not a copy, because Visit stores the address of the result in the draw.
const Material& MaterialOf(const MeshRenderer& renderer) {
  return renderer.material ? *renderer.material : kDefaultMaterial;
}

}  // namespace

void DrawLists::Clear() {
  opaque.clear();
  translucent.clear();
  balls.clear();
  lines.Clear();
  trails.Clear();
  particles.clear();
  labels.clear();
}

// Looks the exact runtime type up in kinds_ and falls back to the dynamic_cast chain for one not
// met before. Visit's static_casts rely on the answer, so each kind must stay tied to its class
// here.
SceneGatherer::Kind SceneGatherer::KindOf(const Component& component) {
  // One dynamic_cast per concrete type, ever: the walk meets thousands of components a frame.
  const std::type_info* type = &typeid(component);
  for (const auto& [known, kind] : kinds_) {
    if (known == type) return kind;
  }
  Kind kind = Kind::Other;
  if (dynamic_cast<const MeshRenderer*>(&component))
    kind = Kind::MeshRenderer;
  else if (dynamic_cast<const LineRenderer*>(&component))
    kind = Kind::LineRenderer;
  else if (dynamic_cast<const TrailRenderer*>(&component))
    kind = Kind::TrailRenderer;
  else if (dynamic_cast<const ParticleSystem*>(&component))
    kind = Kind::Particles;
  else if (dynamic_cast<const TextLabel*>(&component))
    kind = Kind::Label;
  else if (dynamic_cast<const SphereImpostor*>(&component))
    kind = Kind::Sphere;
  // Kind::Other is remembered too, so components that draw nothing also skip the casts from then
  // on.
  kinds_.emplace_back(type, kind);
  return kind;
}

// The object's address is the key, so a ball keeps its colour from frame to frame. The index
// advances only for a new ball: seven new ones in a row all differ and the eighth repeats the
// first.
glm::vec4 SceneGatherer::PaletteColor(const SceneObject& ball) {
  auto [it, added] = ballColors_.try_emplace(&ball, nextColor_);
  if (added) nextColor_ = (nextColor_ + 1) % kPalette.size();
  return kPalette[it->second];
}

void SceneGatherer::Gather(World& world, const ViewPoint& view, DrawLists& out) {
  out.Clear();
  for (const auto& root : world.roots()) Visit(*root, view, out);
  // Farthest first, so that nearer surfaces blend over those behind them.
  std::sort(out.translucent.begin(), out.translucent.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
  // Colours of balls long gone would pile up over a long session; forget them once they outnumber the living.
  if (ballColors_.size() > 2 * out.balls.size() + 4096) ballColors_.clear();
}

// An inactive object ends the walk for its whole subtree. Mesh renderer and impostor are only
// noted in the component loop, since either may come first and the choice between ball and mesh
// needs both.
void SceneGatherer::Visit(SceneObject& object, const ViewPoint& view, DrawLists& out) {
  if (!object.activeInHierarchy()) return;
  const MeshRenderer* meshRenderer = nullptr;
  const SphereImpostor* sphere = nullptr;
  const Transform& transform = object.transform();
  for (const auto& component : object.components()) {
    if (component->destroyed()) continue;
    switch (KindOf(*component)) {
      case Kind::Other: break;
      case Kind::MeshRenderer:
        // The first one found counts; later ones on the same object are ignored.
        if (!meshRenderer) meshRenderer = static_cast<const MeshRenderer*>(component.get());
        break;
      case Kind::Sphere:
        if (!sphere) sphere = static_cast<const SphereImpostor*>(component.get());
        break;
      case Kind::LineRenderer: {
        const auto& line = static_cast<const LineRenderer&>(*component);
        if (!line.enabled() || line.points.size() < 2) break;
        const glm::vec4 color = line.material ? line.material->color : line.color;
        const glm::mat4 toWorld = line.useWorldSpace ? glm::mat4(1.0f) : transform.localToWorld();
        scratch_.clear();
        for (const glm::vec3& point : line.points) {
          // Only the position goes through the matrix; the width is not scaled with the object.
          scratch_.push_back({glm::vec3(toWorld * glm::vec4(point, 1.0f)), line.width, color});
        }
        AppendRibbon(scratch_, -view.forward, line.capVertices, line.cornerVertices, out.lines);
        break;
      }
      case Kind::TrailRenderer: {
        const auto& trail = static_cast<const TrailRenderer&>(*component);
        if (!trail.enabled() || trail.points().empty()) break;
        // The floor keeps the division below from meeting a zero lifetime.
        const float lifetime = std::max(trail.time, 1e-3f);
        auto pointAt = [&](glm::vec3 position, double born) {
          // Age runs from 0 when new to 1 at the end of the lifetime: born 0.5 s ago with a
          // lifetime of 2 s gives 0.25, so a width going from 0.4 to 0 is 0.3 there. Times are
          // subtracted as doubles, before narrowing, to keep precision in long sessions.
          const float age = std::clamp(static_cast<float>(view.time - born) / lifetime, 0.0f, 1.0f);
          return RibbonPoint{position, trail.startWidth + (trail.endWidth - trail.startWidth) * age,
                             trail.startColor + (trail.endColor - trail.startColor) * age};
        };
        scratch_.clear();
        for (const TrailRenderer::Point& point : trail.points())
          scratch_.push_back(pointAt(point.position, point.time));
        // Joins the ribbon to where the object is now, at age 0; even a single recorded point thus
        // yields two.
        scratch_.push_back(pointAt(transform.position(), view.time));
        AppendRibbon(scratch_, -view.forward, 0, 0, out.trails);
        break;
      }
      case Kind::Particles: {
        const auto& system = static_cast<const ParticleSystem&>(*component);
        if (!system.enabled() || system.particleCount() == 0) break;
        const ParticleBuffer& buffer = system.particles();
        const bool local = system.simulationSpace == ParticleSpace::Local;
        const glm::mat4 toWorld = local ? transform.localToWorld() : glm::mat4(1.0f);
        for (std::size_t i = 0; i < buffer.size(); ++i) {
          const float start = std::max(buffer.startLifetimes()[i], 1e-3f);
          // Full opacity until the last third of life, then a linear fade: with 0.5 s left of 3 s
          // the factor is 0.5.
          const float fade = std::clamp(3.0f * buffer.remainingLifetimes()[i] / start, 0.0f, 1.0f);
          glm::vec4 color = buffer.colors()[i];
          color.a *= fade;
          const glm::vec3 center =
              local ? glm::vec3(toWorld * glm::vec4(buffer.positions()[i], 1.0f)) : buffer.positions()[i];
          out.particles.push_back({center, buffer.sizes()[i], color});
        }
        break;
      }
      case Kind::Label: {
        const auto* label = static_cast<const TextLabel*>(component.get());
        if (label->enabled() && !label->text.empty()) out.labels.push_back({label, transform.position()});
        break;
      }
    }
  }

  const bool isBall = sphere != nullptr;
  if (meshRenderer || isBall) {
    const MeshHolder* holder = meshRenderer ? object.GetComponent<MeshHolder>() : nullptr;
    // A disabled mesh renderer hides the ball as well; an impostor without a renderer is shown.
    const bool shown = !meshRenderer || meshRenderer->enabled();
    if (isBall && shown) {
      // The largest axis decides, as a ball has one radius: 0.5 under scale (1, 2, 1) becomes 1.
      const float radius = sphere->radius * MaxAbs(transform.lossyScale());
      // Zero alpha on the impostor means no colour of its own: the material's is used next, then
      // the palette.
      const glm::vec4 color = sphere->color.a > 0.0f ? sphere->color
                              : meshRenderer         ? MaterialOf(*meshRenderer).color
                                                     : PaletteColor(object);
      out.balls.push_back({transform.TransformPoint(sphere->center), radius, color, static_cast<float>(sphere->pattern),
                           sphere->highlight});
    } else if (!isBall && shown && holder && holder->mesh) {
      const glm::vec3 scale = transform.lossyScale();
      // Nearly round small spheres are drawn as balls. Within the size limit, scale (0.5, 0.5,
      // 0.45) passes as 0.45 >= 0.4, while (0.5, 0.5, 0.3) stays a mesh.
      const bool smallSphere =
          holder->primitive == "Sphere" && MaxAbs(scale) <= kSmallSphere && MinAbs(scale) >= 0.8f * MaxAbs(scale);
      const Material& material = MaterialOf(*meshRenderer);
      if (smallSphere) {
        out.balls.push_back({transform.position(), 0.5f * MaxAbs(scale), material.color});
      } else {
        MeshDraw draw;
        draw.mesh = holder->mesh.get();
        draw.material = &material;
        draw.model = transform.localToWorld();
        draw.cube = holder->primitive == "Cube";
        draw.smooth = holder->primitive == "Sphere";
        // Distance along the view direction to the centre of the mesh's bounds, not to the
        // object's origin; the translucent sort uses it.
        draw.depth = glm::dot(glm::vec3(draw.model * glm::vec4(holder->mesh->bounds.center, 1.0f)) - view.position,
                              view.forward);
        (material.color.a < 0.999f ? out.translucent : out.opaque).push_back(draw);
      }
    }
  }
  for (const auto& child : object.children()) Visit(*child, view, out);
}

}  // namespace engine
