#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/field_table.h"
#include "engine/scene/scene_object.h"

namespace engine {

class ComponentType;
class World;

// A field that content set, already checked against its kind; `field` indexes the type's field table.
struct FieldSetting {
  std::size_t field = 0;
  FieldValue value;
};

struct TemplateComponent {
  const ComponentType* type = nullptr;  // owned by the ComponentRegistry
  bool enabled = true;
  std::vector<FieldSetting> settings;
};

struct TemplateNode {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};  // local
  glm::vec3 rotation{0.0f};  // local Euler degrees, as written
  glm::vec3 scale{1.0f};
  int parent = -1;  // index into the template's nodes; -1 for the root
  std::vector<TemplateComponent> components;
};

// A tree of objects to instantiate, fully checked when it was read: instantiating it cannot fail.
//   {"kind": "template", "root": {"name": "Ball", "tag": "Player", "layer": 11 or "Obstacle", "active": true,
//     "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z]},
//     "components": [{"type": "Ball", "enabled": true, <field>: <value>, ...}], "children": [<object>, ...]}}
class Template {
 public:
  // `nodes` in pre-order: the root first, each parent before its children, siblings in order; every
  // TemplateRef in the settings names a node and slot that exist.
  explicit Template(std::vector<TemplateNode> nodes) : nodes_(std::move(nodes)) {}

  const std::string& name() const { return nodes_.front().name; }
  const std::vector<TemplateNode>& nodes() const { return nodes_; }

 private:
  std::vector<TemplateNode> nodes_;
};

// Builds a new instance of `source` under `parent` (a root when null), its root placed locally as written. The
// whole tree is built, its fields set and its references bound to the new objects before any Awake runs.
SceneObject& Instantiate(const Template& source, World& world, SceneObject* parent = nullptr);

}  // namespace engine
