#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent (the hierarchy itself lives on
// SceneObject). Euler angles are degrees applied about z, then x, then y; an angle that was set reads back as
// set, normalised into [0, 360).
class Transform final : public Component {
 public:
  // Local placement.
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position) { localPosition_ = position; }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  // Both at once, when the caller already has both and they agree (the physics, writing back thousands of balls'
  // turns): no trigonometry. `rotation` must be of unit length.
  void SetLocalRotation(const glm::quat& rotation, const glm::vec3& eulerDegrees) {
    localRotation_ = rotation;
    localEuler_ = eulerDegrees;
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale) { localScale_ = scale; }

  // World placement, through the parents.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 right() const { return TransformDirection({1, 0, 0}); }
  glm::vec3 up() const { return TransformDirection({0, 1, 0}); }
  glm::vec3 forward() const { return TransformDirection({0, 0, 1}); }

  // Hierarchy, through the scene object.
  Transform* parent() const;
  // Re-parents; with `keepWorld` the world placement stays and the local one is recomputed, without it the local
  // placement stays. A null parent makes the object a root.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& rotation);  // degrees in [0, 360)
  static glm::vec3 NormalizeEuler(const glm::vec3& degrees);

 private:
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localEuler_{0.0f};  // as last set; reads normalise it
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine
