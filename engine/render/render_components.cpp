/*
 * Ties the names used in content to the component types and their members. Each Register call
 * names a type, and the Field calls chained to it pair a name with a member pointer. A member
 * without a Field entry is not declared to content here and keeps its default until code sets it.
 */
#include "engine/render/render_components.h"

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sphere_impostor.h"
#include "engine/render/text_label.h"
#include "engine/render/trail_renderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  // Only the shape's name is declared; MeshHolder::Awake makes the mesh from it.
  registry.Register<MeshHolder>("MeshHolder").Field("primitive", &MeshHolder::primitive);
  registry.Register<MeshRenderer>("MeshRenderer").Field("material", &MeshRenderer::material);
  registry.Register<SphereImpostor>("SphereImpostor")
      .Field("radius", &SphereImpostor::radius)
      .Field("center", &SphereImpostor::center);
  registry.Register<TextLabel>("TextLabel")
      .Field("text", &TextLabel::text)
      .Field("color", &TextLabel::color)
      .Field("fontSize", &TextLabel::fontSize);
  // The points and the corner and cap counts are left to code.
  registry.Register<LineRenderer>("LineRenderer")
      .Field("material", &LineRenderer::material)
      .Field("width", &LineRenderer::width)
      .Field("color", &LineRenderer::color)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);
  registry.Register<TrailRenderer>("TrailRenderer")
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor);
}

}  // namespace engine
