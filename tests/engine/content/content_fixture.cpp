/*
 * Writes files under a temporary content root and binds the test component types to the names and
 * fields that content can use for them.
 */
#include "tests/engine/content/content_fixture.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace engine::testing {

// `folder_` is declared before `root_`, so its path exists by the time it is copied here.
ContentFolder::ContentFolder() : root_(folder_.path()) {}

ContentFolder::~ContentFolder() = default;

void ContentFolder::Write(const std::string& file, std::string_view text) const {
  const std::filesystem::path path = root_ / file;
  // An output stream makes no folders, so they must exist before the file is opened.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void RegisterTestComponents(ComponentRegistry& registry) {
  registry.Register<Target>("Target").Field("id", &Target::id);
  // `id` is inherited from Target, so this also covers a member pointer of a base type.
  registry.Register<SpecialTarget>("SpecialTarget").Field("id", &SpecialTarget::id);
  registry.Register<Mover>("Mover")
      .Field("rolling", &Mover::rolling)
      .Field("count", &Mover::count)
      .Field("speed", &Mover::speed)
      .Field("label", &Mover::label)
      .Field("direction", &Mover::direction)
      .Field("tint", &Mover::tint)
      .Field("steps", &Mover::steps)
      .Field("weights", &Mover::weights)
      .Field("names", &Mover::names)
      .Field("mood", &Mover::mood, {"Calm", "Eager", "Wild"})
      .Field("buddy", &Mover::buddy)
      .Field("target", &Mover::target)
      .Field("targets", &Mover::targets)
      .Field("pivot", &Mover::pivot)
      .Field("material", &Mover::material)
      .Field("spawn", &Mover::spawn)
      .Field("icon", &Mover::icon);
  // Counter has no default constructor, so a factory must supply its starting value, 42.
  registry
      .Register<Counter>("Counter", [](SceneObject& object) -> Counter& { return object.AddComponent<Counter>(42); })
      .Field("value", &Counter::value);
  registry.Register<Probe>("Probe").Field("speed", &Probe::speed).Field("target", &Probe::target);
}

}  // namespace engine::testing
