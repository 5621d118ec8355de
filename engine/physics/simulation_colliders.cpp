// Simulation, continued: how colliders find their body, are cut into fixtures, and are kept in step with the
// scene.

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/box2d_bodies.h"
#include "engine/physics/collider.h"
#include "engine/physics/cross_section.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/simulation.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace engine::physics_detail {
namespace {

// A bitwise comparison fits here because recomputing the same product from unchanged transforms
// gives the same bits. It also lets a NaN equal itself, which `==` would not.
bool SameMatrix(const glm::mat4& a, const glm::mat4& b) { return std::memcmp(&a, &b, sizeof(glm::mat4)) == 0; }

// Placements recomputed after a body moved differ from the built ones by rounding alone unless something in the
// hierarchy really changed.
bool NearMatrix(const glm::mat4& a, const glm::mat4& b) {
  // Starting at 1 makes the tolerance absolute for small matrices and relative for large ones:
  // entries up to 1 may differ by 1e-5, a largest entry of 500 allows 0.005.
  float largest = 1.0f;
  float difference = 0.0f;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      largest = std::max(largest, std::abs(a[c][r]));
      difference = std::max(difference, std::abs(a[c][r] - b[c][r]));
    }
  }
  return difference <= 1e-5f * largest;
}

// Applied to a point from right to left: scale, then rotation, then translation.
glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

}  // namespace

// Walks from the collider's own object up, so the nearest rigid body wins. A rigid body without a
// slot is passed over, and the search goes on to the ancestors above it.
BodySlot* Simulation::OwnerOf(const Collider& collider) const {
  for (const SceneObject* object = &collider.object(); object; object = object->parent()) {
    for (const auto& component : object->components()) {
      const auto* rigidBody = dynamic_cast<const RigidBody*>(component.get());
      if (rigidBody && rigidBody->slot_) return rigidBody->slot_;
    }
  }
  return nullptr;
}

void Simulation::Queue(ColliderSlot& slot) {
  // Keeps a slot from being listed twice however many changes ask for a rebuild.
  if (slot.pending) return;
  slot.pending = true;
  pendingColliders_.push_back(&slot);
}

// Rebuilds the fixtures in place while the collider keeps its body; otherwise moves it to its new
// owner, or to a static body made for it alone.
void Simulation::Place(ColliderSlot& slot) {
  BodySlot* owner = OwnerOf(*slot.collider);
  const bool staysStatic = !owner && slot.body && !slot.body->rigidBody;
  if (slot.body && (slot.body == owner || staysStatic)) {
    BuildFixtures(slot);
    return;
  }
  // Must come before slot.body is overwritten, since Detach finds the old body through it.
  Detach(slot);
  if (!owner) {
    owner = &AddBodySlot(nullptr, slot.collider->object());
    BuildStaticBody(*owner);
  }
  slot.body = owner;
  owner->colliders.push_back(&slot);
  BuildFixtures(slot);
}

void Simulation::Detach(ColliderSlot& slot) {
  BodySlot* body = slot.body;
  if (!body) return;
  // Has to run while slot.body is still set: DestroyFixtures reaches the Box2D body through it.
  DestroyFixtures(slot);
  std::erase(body->colliders, &slot);
  slot.body = nullptr;
  // A rigid body outlives its colliders and only needs its mass worked out again. A static body
  // served this one collider, so it goes too.
  if (body->rigidBody) {
    MarkMass(*body);
    return;
  }
  DestroyBody(*body);
  RemoveBodySlot(*body);
}

void Simulation::DestroyFixtures(ColliderSlot& slot) {
  if (slot.fixtures.empty()) return;
  // Box2D wakes what the fixtures touched as it destroys their contacts.
  b2Body& body = *slot.body->body;
  for (b2Fixture* fixture : slot.fixtures) body.DestroyFixture(fixture);
  slot.fixtures.clear();
}

void Simulation::ReadLayer(ColliderSlot& slot) {
  const int raw = slot.collider->object().layer();
  slot.layer = LayerOf(*slot.collider);
  // The two differ only for a layer outside 0-31. Comparing with the last raw value warns once per
  // change: layer 40 is logged when first read, not again at later rebuilds.
  if (slot.layer != raw && raw != slot.rawLayer)
    LogWarning("physics: " + slot.collider->Describe() + " is on layer " + std::to_string(raw) +
               ", outside 0-31; it acts on layer 0");
  slot.rawLayer = raw;
}

void Simulation::TracePath(ColliderSlot& slot) {
  slot.path.clear();
  slot.pathMatrix = glm::mat4(1.0f);
  const SceneObject& own = slot.collider->object();
  if (!slot.body->rigidBody) {
    for (const SceneObject* object = own.parent(); object; object = object->parent()) slot.path.push_back(object);
    return;
  }
  // Ends because OwnerOf only finds bodies on this object or an ancestor. For a collider on the
  // body's own object the path stays empty and the matrix stays the identity.
  for (const SceneObject* object = &own; object != slot.body->object; object = object->parent())
    slot.path.push_back(object);
  // The path runs upwards but the product must start at the top: for a path of C, then its parent
  // B, this gives B * C.
  for (auto it = slot.path.rbegin(); it != slot.path.rend(); ++it)
    slot.pathMatrix = slot.pathMatrix * LocalMatrix((*it)->transform());
}

bool Simulation::PathHolds(const ColliderSlot& slot) const {
  const SceneObject& own = slot.collider->object();
  if (!slot.body->rigidBody) {
    const SceneObject* object = own.parent();
    for (const SceneObject* expected : slot.path) {
      // Also catches a chain that has become shorter: the null parent differs from the expected
      // object before it is dereferenced.
      if (object != expected) return false;
      object = object->parent();
    }
    // Ancestors left over mean that the old root has been put under a new parent, which may carry
    // a rigid body.
    return object == nullptr;
  }
  if (slot.path.empty()) return true;
  glm::mat4 matrix(1.0f);
  for (std::size_t i = slot.path.size(); i-- > 0;) {
    // The topmost entry must hang directly below the body's object, each other entry below the
    // next one in the path.
    const SceneObject* above = i + 1 < slot.path.size() ? slot.path[i + 1] : slot.body->object;
    if (slot.path[i]->parent() != above) return false;
    matrix = matrix * LocalMatrix(slot.path[i]->transform());
  }
  // Multiplied in the same order as in TracePath, so an exact comparison holds while nothing has
  // changed.
  return SameMatrix(matrix, slot.pathMatrix);
}

glm::mat4 Simulation::FrameOf(const BodySlot& slot, const Pose& pose) const {
  return BodyFrame(pose.position, AngleOf(pose.rotation), slot.rigidBody ? pose.position.z : settings_.planeDepth);
}

// Needs slot.body to be set. Besides the fixtures it renews what Check later compares against: the
// fields, the raw layer, the path and the placement.
void Simulation::BuildFixtures(ColliderSlot& slot) {
  DestroyFixtures(slot);
  BodySlot& body = *slot.body;
  Collider& collider = *slot.collider;
  slot.built = ColliderFields::Of(collider);
  ReadLayer(slot);
  TracePath(slot);
  // Relative to the body object's transform as it is now, which the body reaches at the next step if it was
  // moved by hand in between.
  const glm::mat4 frame = FrameOf(body, Pose::Of(body.object->transform(), axes_));
  // Takes the collider from plane coordinates into the body's frame: with an unrotated frame at x
  // = 10 and a collider at x = 12, the placement has x = 2.
  slot.placement = glm::inverse(frame) * axes_.InPlane(collider.transform().localToWorld());
  const Section section = CutSection(collider, slot.placement, body.rigidBody == nullptr);

  if (!section.problem.empty() || section.empty()) {
    // A collider rebuilt again and again logs its problem once; the flag is cleared by the next
    // build that yields a usable section.
    if (!slot.reported) {
      if (!section.problem.empty()) {
        LogWarning("physics: " + collider.Describe() + " " + section.problem);
      } else {
        Log(LogLevel::Debug, "physics: " + collider.Describe() + " does not reach the plane; it collides with nothing");
      }
    }
    slot.reported = true;
  } else {
    slot.reported = false;
  }

  static const PhysicsMaterial kDefaultMaterial;
  const PhysicsMaterial& material = slot.built.material ? *slot.built.material : kDefaultMaterial;
  // The slot's address goes along as the number that SlotOf turns back into a reference, so a slot
  // must not move in memory while it has fixtures.
  slot.fixtures = AddFixtures(*body.body, section, material, slot.built.isTrigger, slot.layer,
                              reinterpret_cast<std::uintptr_t>(&slot));
  if (body.rigidBody) MarkMass(body);
}

void Simulation::Check(ColliderSlot& slot, bool bodyMoved) {
  // A queued slot is due for a rebuild, which reads everything afresh.
  if (slot.pending) return;
  Collider& collider = *slot.collider;
  if (!slot.built.Matches(collider) || !PathHolds(slot)) {
    Queue(slot);
    return;
  }
  // A new layer alone leaves the shapes valid, so the existing fixtures are refiltered instead of
  // rebuilt.
  if (collider.object().layer() != slot.rawLayer) {
    ReadLayer(slot);
    for (b2Fixture* fixture : slot.fixtures) SetLayer(*fixture, slot.layer);
    // Box2D makes new contacts for refiltered fixtures of awake bodies only.
    slot.body->body->SetAwake(true);
  }
  // Catches what the path leaves out, such as the scale of the body's own object. The frame holds
  // only position and angle, so scaling that object from 1 to 2 moves a child's placement from x =
  // 3 to x = 6 and queues a rebuild.
  if (bodyMoved) {
    const glm::mat4 frame = FrameOf(*slot.body, slot.body->seen);  // just read
    if (!NearMatrix(glm::inverse(frame) * axes_.InPlane(collider.transform().localToWorld()), slot.placement))
      Queue(slot);
  }
}

}  // namespace engine::physics_detail
