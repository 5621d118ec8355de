#pragma once
// Where the tests find the shipped content.

#include <cstdlib>
#include <filesystem>

namespace testing_support {

// The shipped content folder: INKFALL_CONTENT when CTest runs the test, else the source tree's, so a test binary
// run by hand finds it too.
inline std::filesystem::path ContentRoot() {
  if (const char* root = std::getenv("INKFALL_CONTENT"); root && *root) return root;
  return INKFALL_CONTENT_DIR;
}

}  // namespace testing_support
