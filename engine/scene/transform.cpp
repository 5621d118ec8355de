/*
 * Stores a placement relative to the parent and derives the world one on demand by walking up the
 * parents. The matrix and its inverse are cached with a clock stamp, and hold until this transform
 * or an ancestor has a newer changed_. So code that writes a local value must call Touched()
 * afterwards, or stale matrices are returned. Rotation is held twice, as quaternion and as Euler
 * degrees, and the setters write both.
 */
#include "engine/scene/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

float NormalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a = 0.0f;  // -1e-8 lands exactly on 360 after the addition
  return a;
}

// A zero divisor gives 0 on that axis instead of an infinity or NaN.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 r;
  for (int i = 0; i < 3; ++i) r[i] = b[i] != 0.0f ? a[i] / b[i] : 0.0f;
  return r;
}

}  // namespace

glm::vec3 Transform::NormalizeEuler(const glm::vec3& degrees) {
  return {NormalizeAngle(degrees.x), NormalizeAngle(degrees.y), NormalizeAngle(degrees.z)};
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // Applied about z first, then x, then y.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
  // Inverse of EulerToQuat: R = Ry * Rx * Rz, read from the matrix (glm is column-major: m[column][row]).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push the element just past 1, where asin would return NaN.
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y;
  float z;
  // Near x = ±90 degrees (within about 0.26) y and z turn about the same axis and only their
  // combination can be read back. It all goes into y: (90, 50, 20) comes back as (90, 30, 0).
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return NormalizeEuler(glm::degrees(glm::vec3(x, y, z)));
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  localRotation_ = glm::normalize(rotation);
  localEuler_ = QuatToEuler(localRotation_);
  Touched();
}

glm::vec3 Transform::localEulerAngles() const { return NormalizeEuler(localEuler_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  // Kept as given, so 450 stays 450 here while localEulerAngles() reports 90.
  localEuler_ = degrees;
  localRotation_ = EulerToQuat(degrees);
  Touched();
}

// Ancestors count too, because moving one moves everything below it.
bool Transform::ChangedSince(std::uint64_t stamp) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t->changed_ > stamp) return true;
  return false;
}

glm::mat4 Transform::localToWorld() const {
  // A stamp of 0 means that nothing has been cached yet.
  if (worldAt_ != 0 && !ChangedSince(worldAt_)) return world_;
  // Read right to left: a point is scaled, then rotated, then moved, and only then taken through
  // the parent's matrix.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  if (const Transform* p = parent()) local = p->localToWorld() * local;
  world_ = local;
  worldAt_ = clock_;
  return world_;
}

glm::mat4 Transform::worldToLocal() const {
  if (inverseAt_ != 0 && !ChangedSince(inverseAt_)) return inverse_;
  inverse_ = glm::inverse(localToWorld());
  inverseAt_ = clock_;
  return inverse_;
}

// Uses the parent's matrix only, so asking for a position does not build this transform's own.
glm::vec3 Transform::position() const {
  if (const Transform* p = parent()) return p->TransformPoint(localPosition_);
  return localPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
  if (const Transform* p = parent()) {
    localPosition_ = p->InverseTransformPoint(position);
  } else {
    localPosition_ = position;
  }
  Touched();
}

glm::quat Transform::rotation() const {
  if (const Transform* p = parent()) return p->rotation() * localRotation_;
  return localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  if (const Transform* p = parent()) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(glm::inverse(p->rotation()) * rotation);
  } else {
    SetLocalRotation(rotation);
  }
}

glm::vec3 Transform::eulerAngles() const {
  if (!parent()) return localEulerAngles();
  // Below a parent the angles are rebuilt from the quaternion and may be another triple for the
  // same rotation: (100, 0, 0) reads as (80, 180, 180).
  return QuatToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  if (!parent()) {
    SetLocalEulerAngles(degrees);
  } else {
    SetRotation(EulerToQuat(degrees));
  }
}

// A product per axis that ignores rotations between the levels, so it is exact only where the axes
// stay aligned.
glm::vec3 Transform::lossyScale() const {
  if (const Transform* p = parent()) return p->lossyScale() * localScale_;
  return localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

Transform* Transform::parent() const {
  SceneObject* p = object().parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(object().childCount()); }

Transform* Transform::GetChild(int index) const {
  SceneObject* c = index >= 0 ? object().child(static_cast<std::size_t>(index)) : nullptr;
  return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return static_cast<int>(object().siblingIndex()); }

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  SceneObject& self = object();
  SceneObject* target = newParent ? &newParent->object() : nullptr;
  // A cycle would make the walks up the parents endless.
  if (target && (target == &self || target->IsDescendantOf(self))) {
    LogError("scene: cannot make '" + self.name() + "' a child of its own descendant '" + target->name() + "'");
    return;
  }
  if (target == self.parent()) return;
  // Taken before the move, because these getters go through the current parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  const glm::vec3 keptEuler = localEuler_;

  World& world = self.world();
  world.Attach(world.Detach(self), target, target ? target->childCount() : world.roots().size());

  if (keepWorld) {
    if (newParent) {
      localPosition_ = newParent->InverseTransformPoint(worldPosition);
      SetLocalRotation(glm::inverse(newParent->rotation()) * worldRotation);
      // World scale 2 under a parent of scale 4 becomes 0.5; on an axis where the parent's is 0,
      // the world scale cannot be kept.
      localScale_ = SafeDivide(worldScale, newParent->lossyScale());
    } else {
      localPosition_ = worldPosition;
      SetLocalRotation(worldRotation);
      localScale_ = worldScale;
    }
  } else {
    // The local values stay, so the object shifts in the world along with its new parent.
    localEuler_ = keptEuler;
  }
  // Needed even after SetLocalRotation's own call: the scale is written later, and the other
  // branch has made no call.
  Touched();
  // Comes last so that handlers run by the activation change find the new parent and placement.
  world.RefreshActivation(self, target ? target->activeInHierarchy() : true);
}

}  // namespace engine
