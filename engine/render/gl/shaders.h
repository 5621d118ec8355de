#pragma once
// GLSL 3.30 sources of the renderer's programs. Every fragment shader writes premultiplied colour (blending is
// ONE, ONE_MINUS_SRC_ALPHA throughout). Lighting happens in the engine's world space (left-handed, y up).

namespace engine::gl::shaders {

// Full-screen vertical gradient behind everything.
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;

// Meshes with their material: soft sun and sky light, or flat colour when unlit; shaded by face unless smooth;
// built-in cubes get a thin darker rim along their face edges, about a pixel wide whatever their size.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Balls: camera-facing quads, one instance each, shaded in the fragment shader as glossy spheres.
extern const char* const kBallVertex;
extern const char* const kBallFragment;

// Particles: camera-facing quads, one instance each, shaded as soft round blobs.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// Ribbons (lines and trails): flat colour, rims softened to a pixel.
extern const char* const kRibbonVertex;
extern const char* const kRibbonFragment;

// Interface and label quads: plain tint, sprite, or distance-field text with outline and shadow.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace engine::gl::shaders
