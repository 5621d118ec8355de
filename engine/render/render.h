#pragma once
// engine/render: what the renderer draws, as components (the drawing itself runs over OpenGL in the window).
//
//   MeshHolder        mesh (shared engine::Mesh)
//   MeshRenderer      material (render material from content)
//   TextLabel         text, color, fontSize: labels in the world
//   LineRenderer      points, width, color: flat ribbons such as stroke previews
//   SphereImpostor    radius, center: a shaded sphere without a mesh (the balls)
//   TrailRenderer     time, widths, colours: a fading ribbon behind a moving object
//   RegisterRenderComponents(registry)   declares them to content

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_holder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/render/sphere_impostor.h"
#include "engine/render/text_label.h"
#include "engine/render/trail_renderer.h"
