#pragma once
// Development asserts, for programming mistakes (never for bad content or saves, which log and go on).
//
//   INKFALL_ASSERT(condition, message)   stops the program with the message, file and line when the condition
//                                        fails; on in Debug, sanitizer and test builds (INKFALL_DEV_ASSERTS),
//                                        compiled out of the builds that ship, where the condition is not evaluated
//   kDevAsserts                          whether they are compiled in

#include <string_view>

namespace engine {

#if defined(INKFALL_DEV_ASSERTS) && INKFALL_DEV_ASSERTS
inline constexpr bool kDevAsserts = true;
#else
inline constexpr bool kDevAsserts = false;
#endif

// Writes "assert failed: <message> (<condition>) at <file>:<line>" to standard error and aborts.
[[noreturn]] void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line);

}  // namespace engine

#if defined(INKFALL_DEV_ASSERTS) && INKFALL_DEV_ASSERTS
#define INKFALL_ASSERT(condition, message) \
  ((condition) ? void(0) : ::engine::AssertFailed(#condition, (message), __FILE__, __LINE__))
#else
#define INKFALL_ASSERT(condition, message) void(sizeof(!(condition)))
#endif
