/*
 * Converts between screen pixels and world space and builds the matrices for drawing. View space
 * has x to the right, y up and z forward, and HalfExtent gives the visible half size that both the
 * screen conversions and the orthographic matrices use. Unusable settings are replaced for the one
 * call and logged, while the public fields keep their values, so the warning comes again on each
 * use until they are corrected.
 */
#include "engine/camera/camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <sstream>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kMinFieldOfView = 0.01f;
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultFar = 1000.0f;

std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// GL's eye space is the engine's view space with z mirrored.
glm::mat4 MirrorZ() { return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)); }

}  // namespace

float Camera::SafeFieldOfView() const {
  // NaN fails both comparisons and falls through to 60 below; other values go to the nearer limit,
  // so 200 becomes 179.
  if (fieldOfView >= kMinFieldOfView && fieldOfView <= kMaxFieldOfView) return fieldOfView;
  const float safe =
      std::isnan(fieldOfView) ? 60.0f : std::fmin(std::fmax(fieldOfView, kMinFieldOfView), kMaxFieldOfView);
  LogWarning("camera: field of view " + Number(fieldOfView) + " of " + Describe() +
             " is outside 0.01..179 degrees; using " + Number(safe));
  return safe;
}

float Camera::SafeAspect(float aspect, const char* where) const {
  if (aspect > 0.0f && std::isfinite(aspect)) return aspect;
  LogWarning(std::string("camera: ") + where + " of " + Describe() + " needs a positive aspect, got " + Number(aspect) +
             "; using 1");
  return 1.0f;
}

bool Camera::CheckScreen(glm::vec2 screenSize, const char* where) const {
  if (screenSize.x > 0.0f && screenSize.y > 0.0f && std::isfinite(screenSize.x) && std::isfinite(screenSize.y))
    return true;
  LogWarning(std::string("camera: ") + where + " of " + Describe() + " needs a positive screen size, got " +
             Number(screenSize.x) + " x " + Number(screenSize.y));
  return false;
}

glm::vec2 Camera::SafeClipRange() const {
  // One bad value replaces the whole pair: near 5 with far 2 gives 0.3 and 1000, because keeping
  // one of them could still leave the range reversed.
  if (nearClip > 0.0f && farClip > nearClip && std::isfinite(farClip)) return {nearClip, farClip};
  LogWarning("camera: clip range " + Number(nearClip) + " .. " + Number(farClip) + " of " + Describe() +
             " needs 0 < near < far; using 0.3 .. 1000");
  return {kDefaultNear, kDefaultFar};
}

glm::vec2 Camera::HalfExtent(float aspect) const {
  // In world units for an orthographic camera, but at distance 1 for a perspective one, so
  // perspective callers must scale by depth. A field of view of 60 degrees gives tan(30), about
  // 0.577.
  const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(SafeFieldOfView()) * 0.5f);
  return {halfHeight * aspect, halfHeight};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixels, glm::vec2 screenSize) const {
  const Transform& t = transform();
  // Checked before the divisions below; a bad size yields a ray straight ahead.
  if (!CheckScreen(screenSize, "ScreenPointToRay")) return {t.position(), t.forward()};
  // -1..1 across the screen, bottom-left to top-right.
  const glm::vec2 ndc = screenPixels / screenSize * 2.0f - 1.0f;
  // On an 800 x 600 screen, pixel (600, 150) is (0.5, -0.5) in -1..1 terms, then scaled by the
  // half extent.
  const glm::vec2 offset = ndc * HalfExtent(screenSize.x / screenSize.y);
  const glm::quat rotation = t.rotation();
  // Orthographic rays are parallel and start at different points of the camera's plane;
  // perspective rays share the camera's position and differ in direction.
  if (orthographic) return {t.position() + rotation * glm::vec3(offset, 0.0f), rotation * glm::vec3(0, 0, 1)};
  return {t.position(), glm::normalize(rotation * glm::vec3(offset, 1.0f))};
}

// The reverse of ScreenPointToRay. The returned z is the depth along the camera's forward axis,
// negative behind the camera, so callers should check it before using x and y.
glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screenSize) const {
  const glm::vec3 view(ViewMatrix() * glm::vec4(world, 1.0f));
  if (!CheckScreen(screenSize, "WorldToScreenPoint")) return {0.0f, 0.0f, view.z};
  glm::vec2 ndc = glm::vec2(view) / HalfExtent(screenSize.x / screenSize.y);
  // The extent is for distance 1, so perspective divides by depth. At depth 0 there is no
  // projection, and the point is put at the middle of the screen.
  if (!orthographic) ndc = view.z != 0.0f ? ndc / view.z : glm::vec2(0.0f);
  return {(ndc + 1.0f) * 0.5f * screenSize, view.z};
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // The inverse of the camera's placement without its scale: rotate back, after moving the camera to the origin.
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  aspect = SafeAspect(aspect, "ProjectionMatrix");
  const glm::vec2 clip = SafeClipRange();
  if (orthographic) {
    const glm::vec2 half = HalfExtent(aspect);
    // LH_ZO matches ViewMatrix: z points forward and depth maps to 0..1 from near to far.
    return glm::orthoLH_ZO(-half.x, half.x, -half.y, half.y, clip.x, clip.y);
  }
  return glm::perspectiveLH_ZO(glm::radians(SafeFieldOfView()), aspect, clip.x, clip.y);
}

// Use together with ProjectionMatrixGL, which expects the camera to look down negative z and maps
// depth to -1..1. Mixing either with the non-GL counterpart would put the visible scene behind the
// camera.
glm::mat4 Camera::ViewMatrixGL() const { return MirrorZ() * ViewMatrix(); }

glm::mat4 Camera::ProjectionMatrixGL(float aspect) const {
  aspect = SafeAspect(aspect, "ProjectionMatrixGL");
  const glm::vec2 clip = SafeClipRange();
  if (orthographic) {
    const glm::vec2 half = HalfExtent(aspect);
    return glm::orthoRH_NO(-half.x, half.x, -half.y, half.y, clip.x, clip.y);
  }
  return glm::perspectiveRH_NO(glm::radians(SafeFieldOfView()), aspect, clip.x, clip.y);
}

// The first enabled camera tagged MainCamera wins at once; otherwise the first enabled camera
// found serves, and the result is null when none is enabled.
Camera* Camera::Main(const World& world) {
  Camera* first = nullptr;
  for (Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (!camera->enabled()) continue;
    if (camera->object().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace engine
