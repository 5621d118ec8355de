/*
 * Checks that wrong component registrations end the process with a message that tells the mistake.
 * A table pairs each message with a function that makes the mistake, and one loop runs the pairs
 * as death tests.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/platform/dev_assert.h"

namespace engine {
namespace {

struct Part : Component {
  int count = 0;
  // Text, so that Within() has a field without a numeric range to refuse.
  std::string label;
};
struct Other : Component {};

// Registration mistakes are the code's, never the content's: they stop the program with what went wrong, and
// never read as a "content: " error about some file.
TEST(ComponentRegistryDeathTest, RegistrationMistakesStopTheProgram) {
  if constexpr (!kDevAsserts) GTEST_SKIP() << "asserts are compiled out of this build";
  struct Mistake {
    // A regular expression matched against the dying process's error output, hence the escaped
    // plus signs and parentheses in the table.
    const char* expected;
    std::function<void(ComponentRegistry&)> make;
  };
  const Mistake mistakes[] = {
      {"component type 'Part' is registered twice",
       [](ComponentRegistry& r) { r.Register<Part>("Part"), r.Register<Other>("Part"); }},
      {"the C\\+\\+ type of 'Again' is already registered as 'Part'",
       [](ComponentRegistry& r) { r.Register<Part>("Part"), r.Register<Part>("Again"); }},
      {"field 'count' of Part is registered twice",
       [](ComponentRegistry& r) {
         r.Register<Part>("Part").Field("count", &Part::count).Field("count", &Part::count);
       }},
      {"Part cannot have a field named 'type'",
       [](ComponentRegistry& r) { r.Register<Part>("Part").Field("type", &Part::count); }},
      {"Within\\(\\) of Part follows no field", [](ComponentRegistry& r) { r.Register<Part>("Part").Within(0, 1); }},
      {"field 'label' of Part is not a number",
       [](ComponentRegistry& r) { r.Register<Part>("Part").Field("label", &Part::label).Within(0, 1); }},
  };
  for (const Mistake& mistake : mistakes) {
    SCOPED_TRACE(mistake.expected);
    // The registry is built inside the death statement, so each mistake starts from an empty one
    // and the test process itself carries on.
    EXPECT_DEATH_IF_SUPPORTED(
        {
          ComponentRegistry registry;
          mistake.make(registry);
        },
        std::string("component registration: ") + mistake.expected);
  }
}

}  // namespace
}  // namespace engine
