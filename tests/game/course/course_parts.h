#pragma once
// A bare world with physics for the moving and acting course parts: balls, blocks and the content check, without
// the game around them. Frames are one fixed step each.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/vec2.hpp>

#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_components.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/core/course_plane_depth.h"
#include "game/course/course_components.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

constexpr float kPartStep = 0.02f;
constexpr float kCoursePlane = kCoursePlaneDepth;

struct PartWorld {
  engine::World world;
  engine::PhysicsWorld physics{world};

  void Steps(int steps) {
    for (int i = 0; i < steps; ++i) world.Frame(kPartStep);
  }
  // A ball as the game makes one: tag "Player", radius 0.05, mass 0.1, under physics.
  engine::SceneObject& Ball(glm::vec2 at, glm::vec2 velocity = glm::vec2(0.0f)) {
    engine::SceneObject& ball = world.CreateObject("ball");
    ball.SetTag("Player");
    ball.transform().SetPosition({at.x, at.y, kCoursePlane});
    auto& body = ball.AddComponent<engine::RigidBody>();
    body.mass = 0.1f;
    body.SetVelocity({velocity.x, velocity.y, 0.0f});
    ball.AddComponent<engine::SphereCollider>().radius = 0.05f;
    return ball;
  }
  // A box of `size` turned `degrees` about z; solid unless `trigger`.
  engine::SceneObject& Block(const std::string& name, glm::vec2 at, glm::vec2 size, float degrees = 0.0f,
                             bool trigger = false, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& block = world.CreateObject(name, parent);
    if (parent) {
      block.transform().SetLocalPosition({at.x, at.y, 0.0f});
    } else {
      block.transform().SetPosition({at.x, at.y, kCoursePlane});
    }
    block.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    block.transform().SetLocalScale({size.x, size.y, 0.3f});
    block.AddComponent<engine::BoxCollider>().isTrigger = trigger;
    return block;
  }
};

inline glm::vec2 At(const engine::SceneObject& object) { return glm::vec2(object.transform().position()); }
inline glm::vec2 VelocityOf(const engine::SceneObject& object) {
  return glm::vec2(object.GetComponent<engine::RigidBody>()->velocity());
}

// Why a level holding one object with `component` (a JSON object) is refused; empty when it loads.
inline std::string RefusalOf(const std::string& component) {
  testing_support::TempFolder folder("inkfall-parts");
  std::filesystem::create_directories(folder / "Maps");
  testing_support::WriteFile(folder / "Maps/part.json",
                             R"({"kind": "template", "root": {"name": "Part", "components": [)" + component + "]}}");
  engine::LogCapture quiet;  // the refusal is logged too; the test reads it from the loader
  engine::ComponentRegistry registry;
  engine::RegisterPhysicsComponents(registry);
  RegisterCourseComponents(registry);
  engine::Resources resources(folder.path(), registry);
  return resources.Load<engine::Template>("Maps/part") ? std::string() : resources.LastError();
}

}  // namespace game::testing
