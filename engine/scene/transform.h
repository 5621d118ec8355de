#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent (the hierarchy itself lives on
// SceneObject). Euler angles are degrees applied about z, then x, then y; an angle that was set reads back as
// set, normalised into [0, 360).
//
// The world matrix and its inverse are kept once worked out, until this transform or an ancestor changes: a
// ball's parent is read for each of thousands of balls every step, and each read would build it anew.
class Transform final : public Component {
 public:
  // Local placement.
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    Touched();
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  // Both at once, when the caller already has both and they agree (the physics, writing back thousands of balls'
  // turns): no trigonometry. `rotation` must be of unit length.
  void SetLocalRotation(const glm::quat& rotation, const glm::vec3& eulerDegrees) {
    localRotation_ = rotation;
    localEuler_ = eulerDegrees;
    Touched();
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    Touched();
  }

  // World placement, through the parents.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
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

  // Change stamps: whether this transform or an ancestor has changed since `Now()` returned `stamp`, so that a
  // reader can skip reading a placement it has already seen.
  static std::uint64_t Now() { return clock_; }
  bool ChangedSince(std::uint64_t stamp) const;

 private:
  friend class World;

  void Touched() { changed_ = ++clock_; }

  // One clock for every transform (the scene runs on one thread); 0 is before anything was worked out.
  static inline std::uint64_t clock_ = 1;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localEuler_{0.0f};  // as last set; reads normalise it
  glm::vec3 localScale_{1.0f};
  std::uint64_t changed_ = 0;          // the clock when this transform last changed
  mutable std::uint64_t worldAt_ = 0;  // when world_ was worked out (0: never)
  mutable std::uint64_t inverseAt_ = 0;
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
};

}  // namespace engine
