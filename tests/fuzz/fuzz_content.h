#pragma once
// What the fuzz harnesses share: a private copy of the shipped content for this process, so that an input can
// stand in for one file while everything it names still resolves, and the registry that reads it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/content/component_registry.h"
#include "tests/support/temp_folder.h"

namespace fuzz {

class FuzzContent {
 public:
  // Made on first use (the log is silenced then too: a line per input would cost more than the input); removed
  // when the process exits normally, as the static it is goes.
  static FuzzContent& Get();

  const std::filesystem::path& root() const { return root_; }
  engine::ComponentRegistry& registry() { return registry_; }
  // Replaces (or creates) one file of the copy.
  void Write(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size) const;

 private:
  FuzzContent();
  // Removed with the object, at the process's normal exit (the copy is 2.5 MB).
  testing_support::TempFolder folder_{"inkfall-fuzz"};
  std::filesystem::path root_ = folder_ / "content";
  engine::ComponentRegistry registry_;
};

std::string_view AsText(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
