#pragma once
// What a course part does with content it cannot act on.

#include <string>

namespace engine {
class Component;
}

namespace game {

// Logs "content: <part> on '<object>': <field> <why>" and keeps it as the run's failure (the level cannot be
// played as designed); the part then stays still.
void RefusePart(const engine::Component& part, const std::string& type, const std::string& field,
                const std::string& why);

}  // namespace game
