/*
 * Answers ray tests and overlap tests against the Box2D world. Each query takes world coordinates
 * into the plane and Box2D units, gathers the fixtures that pass the layer and trigger filter
 * through a Box2D callback, and reports their colliders once each. A ray that leaves the plane
 * becomes a point test where it meets the plane, and a point test is a circle of radius zero.
 * SyncStructure runs before Box2D is asked anything.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_units.h"
#include "engine/physics/collider.h"
#include "engine/physics/simulation.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"

namespace engine::physics_detail {
namespace {

// How far an unbounded ray reaches, in world units: well past any course, and short enough that Box2D's ray
// fractions keep the hit points exact to about 1e-4.
constexpr float kFarthest = 1000.0f;

// Rays whose direction rises out of the plane less than this (per unit length) lie in it.
constexpr float kFlat = 1e-4f;

// LayerBit gives 0 for a layer outside 0 to 31, so such a collider matches no mask, not even
// kAllLayers.
bool Accepts(const b2Fixture& fixture, LayerMask layerMask, TriggerQuery triggers) {
  if (triggers == TriggerQuery::Ignore && fixture.IsSensor()) return false;
  return (LayerBit(LayerOf(*SlotOf(fixture).collider)) & layerMask) != 0;
}

struct RayHit {
  Collider* collider;
  float fraction;
  b2Vec2 normal;
};

// Box2D reports fixtures in no order of distance, so hits may hold far ones before near ones, even
// when the ray is being clipped. CastRay sorts them afterwards.
class RayCollector final : public b2RayCastCallback {
 public:
  RayCollector(LayerMask layerMask, TriggerQuery triggers, bool all)
      : layerMask_(layerMask), triggers_(triggers), all_(all) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) override {
    // -1 tells Box2D to carry on as if the fixture were not there; 0 would end the cast.
    if (!Accepts(*fixture, layerMask_, triggers_)) return -1.0f;
    hits.push_back({SlotOf(*fixture).collider, fraction, normal});
    // Clipping the ray to the nearest hit so far leaves Box2D fewer fixtures to test.
    return all_ ? 1.0f : fraction;
  }

  std::vector<RayHit> hits;

 private:
  LayerMask layerMask_;
  TriggerQuery triggers_;
  bool all_;
};

// QueryAABB offers fixtures whose bounding boxes, which Box2D enlarges, meet the probe's box. The
// exact shape test here drops those that are merely close.
class OverlapCollector final : public b2QueryCallback {
 public:
  OverlapCollector(const b2Shape& probe, LayerMask layerMask, TriggerQuery triggers)
      : probe_(probe), layerMask_(layerMask), triggers_(triggers) {}

  bool ReportFixture(b2Fixture* fixture) override {
    if (!Accepts(*fixture, layerMask_, triggers_)) return true;
    Collider* collider = SlotOf(*fixture).collider;
    // A collider may own several fixtures; one already found needs no second shape test. Returning
    // true keeps the query going.
    if (std::find(hits.begin(), hits.end(), collider) != hits.end()) return true;
    const b2Transform& where = fixture->GetBody()->GetTransform();
    for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
      // The probe's centre is already in Box2D world coordinates, hence the identity transform on
      // its side.
      if (b2TestOverlap(&probe_, 0, fixture->GetShape(), child, identity_, where)) {
        hits.push_back(collider);
        break;
      }
    }
    return true;
  }

  std::vector<Collider*> hits;

 private:
  const b2Shape& probe_;
  LayerMask layerMask_;
  TriggerQuery triggers_;
  b2Transform identity_{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
};

}  // namespace

std::vector<RaycastHit> Simulation::CastRay(const glm::vec3& worldOrigin, const glm::vec3& direction, float maxDistance,
                                            LayerMask layerMask, TriggerQuery triggers, bool all) {
  const float length = glm::length(direction);
  // Written as a negated comparison so that a NaN length is refused along with zero.
  if (!(length > 0.0f) || !std::isfinite(length)) {
    LogError("physics: a ray test was given the direction (" + std::to_string(direction.x) + ", " +
             std::to_string(direction.y) + ", " + std::to_string(direction.z) + "); it hits nothing");
    return {};
  }
  if (!(maxDistance > 0.0f)) return {};
  SyncStructure();
  const glm::vec3 origin = axes_.Swap(worldOrigin);
  const glm::vec3 along = axes_.Swap(direction / length);

  if (std::abs(along.z) > kFlat) {
    // Out of the plane, as from a camera: everything under the point where the ray meets the course plane.
    const float distance = (settings_.planeDepth - origin.z) / along.z;
    // A negative distance means the plane lies behind the origin. With the plane at -0.18, a ray
    // from 10 pointing straight at it travels (-0.18 - 10) / -1 = 10.18, so a maxDistance of 10
    // finds nothing.
    if (distance < 0.0f || distance > maxDistance) return {};
    const glm::vec3 point(glm::vec2(origin + along * distance), settings_.planeDepth);
    std::vector<RaycastHit> hits;
    for (Collider* collider : OverlapPoint(axes_.Swap(point), layerMask, triggers)) {
      hits.push_back(
          {collider, axes_.Swap(point), axes_.Swap(glm::vec3(0.0f, 0.0f, along.z > 0.0f ? -1.0f : 1.0f)), distance});
      if (!all) break;
    }
    return hits;
  }

  // The small part off the plane is dropped and the rest made unit length again, so reach measures
  // travel within the plane. The origin's own depth is not compared with the plane's; hit points
  // simply keep it.
  const glm::vec2 flat = glm::normalize(glm::vec2(along));
  // The default maxDistance is infinite, which would give the ray no usable end point.
  const float reach = std::min(maxDistance, kFarthest);
  const b2Vec2 from = ToBox2D(glm::vec2(origin));
  const b2Vec2 to = ToBox2D(glm::vec2(origin) + flat * reach);
  RayCollector collector(layerMask, triggers, all);
  box2d_.RayCast(&collector, from, to);
  // One hit per collider, the nearest; a collider of several fixtures may be reported more than once.
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RayHit& a, const RayHit& b) { return a.fraction < b.fraction; });
  std::vector<RaycastHit> hits;
  for (const RayHit& hit : collector.hits) {
    // The hits are sorted by now, so the first entry for a collider is its nearest and later ones
    // can go.
    if (std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == hit.collider; }))
      continue;
    // Fractions run along the whole ray: 0.25 of a reach of 20 is 5 world units.
    const float distance = hit.fraction * reach;
    hits.push_back({hit.collider, axes_.Swap(origin + glm::vec3(flat, 0.0f) * distance),
                    axes_.Swap(glm::vec3(hit.normal.x, hit.normal.y, 0.0f)), distance});
    if (!all) break;
  }
  return hits;
}

std::vector<Collider*> Simulation::OverlapPoint(const glm::vec3& point, LayerMask layerMask, TriggerQuery triggers) {
  return OverlapCircle(point, 0.0f, layerMask, triggers);
}

std::vector<Collider*> Simulation::OverlapCircle(const glm::vec3& center, float radius, LayerMask layerMask,
                                                 TriggerQuery triggers) {
  // Zero is allowed, since OverlapPoint relies on it; negative, NaN and infinite radii are
  // refused.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) {
    LogError("physics: OverlapCircle was given the radius " + std::to_string(radius) + "; it finds nothing");
    return {};
  }
  SyncStructure();
  b2CircleShape probe;
  probe.m_p = ToBox2D(glm::vec2(axes_.Swap(center)));
  probe.m_radius = radius * kScale;
  b2AABB box;
  box.lowerBound = probe.m_p - b2Vec2(probe.m_radius, probe.m_radius);
  box.upperBound = probe.m_p + b2Vec2(probe.m_radius, probe.m_radius);
  OverlapCollector collector(probe, layerMask, triggers);
  box2d_.QueryAABB(&collector, box);
  // A member of a local is not moved implicitly on return, so without std::move the list would be
  // copied.
  return std::move(collector.hits);
}

}  // namespace engine::physics_detail
