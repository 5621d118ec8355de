/*
 * Prepares the content copy, the silenced log and the type registry once, on the first Get, after
 * which each input overwrites one file. A written file stays in place until the next write to the
 * same path.
 */
#include "tests/fuzz/fuzz_content.h"

#include <fstream>

#include "engine/platform/log.h"
#include "game/boot/game_session.h"

namespace fuzz {

FuzzContent::FuzzContent() {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::filesystem::copy(INKFALL_CONTENT_DIR, root_, std::filesystem::copy_options::recursive);
  game::RegisterContentTypes(registry_);
}

FuzzContent& FuzzContent::Get() {
  static FuzzContent content;
  return content;
}

void FuzzContent::Write(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size) const {
  const std::filesystem::path file = root_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  // The view borrows the caller's bytes: they need no terminator, but must outlive it.
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
