/*
 * Builds one message and sends it two ways, so the log line and the failure recorded for the
 * part's world share their wording.
 */
#include "game/course/course_content.h"

#include "engine/platform/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_failure.h"

namespace game {

void RefusePart(const engine::Component& part, const std::string& type, const std::string& field,
                const std::string& why) {
  const std::string what = type + " on '" + part.object().name() + "': " + field + " " + why;
  engine::LogError("content: " + what);
  GameFailure::Record(part.world(), what);
}

}  // namespace game
