#pragma once
// Shared by the content tests: a throw-away content root, and a few component types covering the field kinds.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content.h"
#include "engine/scene/scene.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {

// A fresh content root in the temporary folder, removed with everything in it.
class ContentFolder {
 public:
  ContentFolder();
  ~ContentFolder();
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes <root>/<file>, making its folders.
  void Write(const std::string& file, std::string_view text) const;
  // Writes the resource `path`: <root>/<path>.json.
  void WriteResource(const std::string& path, std::string_view json) const { Write(path + ".json", json); }

 private:
  testing_support::TempFolder folder_{"inkfall-content"};
  std::filesystem::path root_;
};

enum class Mood { Calm, Eager, Wild };

struct Target : Component {
  int id = 0;
};

struct SpecialTarget : Target {};

// One field of every kind.
struct Mover : Component {
  bool rolling = false;
  int count = 1;
  float speed = 0.5f;
  std::string label = "none";
  glm::vec3 direction{0.0f};
  glm::vec4 tint{1.0f};
  std::vector<int> steps;
  std::vector<float> weights;
  std::vector<std::string> names;
  Mood mood = Mood::Calm;
  Ref<SceneObject> buddy;
  Ref<Target> target;
  std::vector<Ref<Target>> targets;
  Ref<Transform> pivot;
  std::shared_ptr<const Material> material;
  std::shared_ptr<const Template> spawn;
  Sprite icon;
};

// Made through a factory: its constructor takes its starting value.
struct Counter : Component {
  explicit Counter(int start) : value(start) {}
  int value;
};

// Notes what its fields held when Awake ran.
struct Probe : Component {
  float speed = 0.0f;
  Ref<Target> target;
  float speedAtAwake = -1.0f;
  Target* targetAtAwake = nullptr;
  void Awake() override {
    speedAtAwake = speed;
    targetAtAwake = target.get();
  }
};

void RegisterTestComponents(ComponentRegistry& registry);

}  // namespace engine::testing
