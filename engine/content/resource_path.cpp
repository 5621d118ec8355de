/*
 * Decides whether a path stays inside the content root. ResourcePathProblem judges the spelling of
 * a resource path alone, ResolveBeside joins a file name to a folder and normalizes it without
 * asking the disk, and StaysUnder follows symbolic links in the file system. The last two share
 * Inside for the final test.
 */
#include "engine/content/resource_path.h"

#include <system_error>

#include "engine/content/json_read.h"

namespace engine {
namespace {

// Compares whole path parts, not characters: seen from root /a/b, /a/bc/x is ../bc/x and so
// outside, though its text begins with the root's.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& path) {
  const std::filesystem::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string ResourcePathProblem(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.find('\\') != std::string_view::npos) return "backslashes are not separators; use '/'";
  if (path.front() == '/') return "absolute paths are not resource paths";
  std::size_t start = 0;
  while (true) {
    // "Maps/" gives "Maps" and then an empty part after the slash, so it is refused.
    const std::size_t end = path.find('/', start);
    const std::string_view part =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty()) return "the path has an empty part";
    if (part == "..") return "\"..\" would leave the content root";
    if (part == ".") return "the path has a \".\" part";
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
}

bool StaysUnder(const std::filesystem::path& canonicalRoot, const std::filesystem::path& file) {
  std::error_code error;
  // canonical reports an error for a file that does not exist, and that counts as not under the
  // root.
  const std::filesystem::path resolved = std::filesystem::canonical(file, error);
  return !error && Inside(canonicalRoot, resolved);
}

std::filesystem::path ResolveBeside(const JsonNode& value, const std::filesystem::path& folder,
                                    const std::filesystem::path& root) {
  const std::string written = value.String();
  if (written.empty()) value.Fail("expected a file name");
  if (written.find('\\') != std::string::npos) value.Fail("backslashes are not separators; use '/'");
  const std::filesystem::path relative(written);
  if (relative.is_absolute()) value.Fail("expected a path relative to this file's folder");
  // With folder /c/UI and root /c, "../Art/a.png" becomes /c/Art/a.png and passes, while
  // "../../a.png" becomes /a.png and fails.
  const std::filesystem::path resolved = (folder / relative).lexically_normal();
  if (!Inside(root, resolved)) value.Fail("'" + written + "' leads outside the content root");
  return resolved;
}

}  // namespace engine
