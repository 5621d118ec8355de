#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/camera/ray.h"
#include "engine/scene/component.h"

namespace engine {

// The rendering camera. It sees from its object's world position along its forward (+z), in the engine's
// left-handed space (x right, y up, z away from the viewer); the object's scale plays no part. Screen points
// are pixels with the origin at the bottom-left and y up. Everything here is plain math, usable headless.
//
// For OpenGL, the renderer takes ViewMatrixGL / ProjectionMatrixGL (or their product, ViewProjectionGL) and
// nothing else: they mirror z so that the eye space is GL's right-handed one (looking down -z) and map depth
// to GL's -1..1. The picture is not mirrored: world +x still lands on the right and +y at the top. The mirror
// does not change which way a triangle winds on screen, so content's front faces (clockwise as seen) stay
// clockwise in GL's window space: the renderer must set glFrontFace(GL_CW) instead of flipping the triangles.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees; perspective only
  float nearClip = 0.3f;      // world units ahead of the camera where the view begins
  float farClip = 1000.0f;    // and where it ends
  bool orthographic = false;
  float orthographicSize = 5.0f;                      // half the view's height in world units; orthographic only
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};  // rgba the renderer clears to

  // The ray from the camera through a screen point. Perspective rays start at the camera's position,
  // orthographic ones on the plane through it facing forward; both at depth 0.
  Ray ScreenPointToRay(glm::vec2 screenPixels, glm::vec2 screenSize) const;
  // x and y in pixels, z the depth: world units along the camera's forward (negative behind the camera,
  // where x and y come out mirrored). A point in the camera's own plane has no screen position in
  // perspective and lands on the centre.
  glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const;

  // Engine convention: view space is left-handed with +z forward; the projection maps depth nearClip..farClip
  // to 0..1 with w = depth. `aspect` is width / height.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // OpenGL convention: right-handed eye space looking down -z, clip depth -1 (near) .. 1 (far).
  glm::mat4 ViewMatrixGL() const;
  glm::mat4 ProjectionMatrixGL(float aspect) const;
  glm::mat4 ViewProjectionGL(float aspect) const { return ProjectionMatrixGL(aspect) * ViewMatrixGL(); }

  // The camera the game sees through: the first enabled one on an active object tagged "MainCamera", else
  // the first enabled one at all; null when there is none.
  static Camera* Main(const World& world);

 private:
  // Half the view's width and height: at depth 1 in perspective, in world units when orthographic.
  glm::vec2 HalfExtent(float aspect) const;
  float SafeFieldOfView() const;
  float SafeAspect(float aspect, const char* where) const;
  bool CheckScreen(glm::vec2 screenSize, const char* where) const;
  // Near and far as a projection can take them: 0 < near < far.
  glm::vec2 SafeClipRange() const;
};

}  // namespace engine
