#include "engine/platform/dev_assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line) {
  // Straight to standard error, not the log: a capturing or closed sink must not swallow the reason.
  const std::string text = "assert failed: " + std::string(message) + " (" + std::string(condition) + ") at " + file +
                           ":" + std::to_string(line) + "\n";
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
