// What every shipped level shows the player of its course elements: no door stands in a hazard (a kill zone or
// the reach of a fire's flames), and every door's label fits inside its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/common/level_run.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/render/text_label.h"
#include "game/core/game_launch.h"
#include "game/core/transform_extensions.h"
#include "game/course/delete_trigger.h"
#include "game/course/door.h"
#include "game/course/fire.h"
#include "game/game/game.h"
#include "tests/support/content_root.h"

namespace game {
namespace {

struct Area {
  std::string name;
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

// Both comparisons are strict, so areas that merely share an edge do not count as overlapping. On
// one axis, spans 0 to 2 and 1 to 3 overlap because 2 > 1, while 0 to 2 and 2 to 4 do not because
// 2 > 2 is false.
bool Overlap(const Area& a, const Area& b) {
  return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) &&
         std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

// The course-plane bounds of a box collider, turned and scaled with its object.
Area BoxArea(const engine::BoxCollider& box) {
  const engine::Transform& t = box.object().transform();
  // The bounds start inside out, max far below min, so the first corner replaces both; starting
  // from zero would stretch each area to take in the origin.
  Area area{box.object().name(), glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const float sx : {-0.5f, 0.5f}) {
    for (const float sy : {-0.5f, 0.5f}) {
      // Taking min and max after the transform gives an upright rectangle around a turned box: a
      // unit square turned 45 degrees yields an area about 1.41 on a side, larger than the box
      // itself.
      const glm::vec2 corner(t.TransformPoint(box.center + box.size * glm::vec3(sx, sy, 0.0f)));
      area.min = glm::min(area.min, corner);
      area.max = glm::max(area.max, corner);
    }
  }
  return area;
}

// What a fire's flames reach: the width of their emitter, from it up as far as the fastest, longest-lived flame.
Area FlameArea(const engine::ParticleSystem& flames) {
  const glm::vec3 at = flames.transform().position();
  const float half = flames.shapeBoxSize.x * flames.transform().lossyScale().x / 2.0f;
  // Constant speed straight up is assumed: with upper values of 3 for speed and 0.5 for lifetime,
  // the area ends 1.5 above the emitter.
  const float reach = flames.startSpeed.y * flames.startLifetime.y;
  return {flames.object().name(), {at.x - half, at.y}, {at.x + half, at.y + reach}};
}

// Goes depth first, parent before children, and does not ask whether an object is active.
void Walk(engine::SceneObject& object, const std::function<void(engine::SceneObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) Walk(*child, visit);
}

TEST(LevelElements, NoDoorStandsInAHazardAndEveryDoorLabelFitsItsFrame) {
  engine::SetLogThreshold(engine::LogLevel::Error);
  std::vector<int> levels;
  {
    app::LevelRunOptions options;
    options.session.contentRoot = testing_support::ContentRoot();
    app::LevelRun run(options);
    ASSERT_TRUE(run.Boot()) << run.result().error;
    // Copied to the outer vector because this run ends with the block; the loop below boots a new
    // run for each level.
    levels = GameLaunch::Instance()->ValidLevelIds;
    run.session().Quit();
  }
  ASSERT_FALSE(levels.empty());
  for (const int number : levels) {
    SCOPED_TRACE("level " + std::to_string(number));
    app::LevelRunOptions options;
    options.session.contentRoot = testing_support::ContentRoot();
    options.session.level = number;
    app::LevelRun run(options);
    ASSERT_TRUE(run.Boot()) << run.result().error;
    for (int i = 0; i < 3; ++i) run.Frame();
    ASSERT_TRUE(Game::Instance()->level) << "the level did not load";

    std::vector<Area> doors;
    std::vector<Area> hazards;
    Walk(*Game::Instance()->level, [&](engine::SceneObject& object) {
      const auto* box = object.GetComponent<engine::BoxCollider>();
      if (object.GetComponent<Door>() && box) {
        doors.push_back(BoxArea(*box));
        const engine::Transform* panel = TransformExtensions::GetChildByName(&object.transform(), "Panel");
        const engine::Transform* text = TransformExtensions::GetChildByName(&object.transform(), "multText");
        const auto* label = text ? text->object().GetComponent<engine::TextLabel>() : nullptr;
        // A door lacking either child, or a text label on the second, skips the size check but is
        // still tested against the hazards.
        if (panel && label) {
          const glm::vec2 extent = engine::TextLabelExtent(label->text, label->fontSize);
          // The panel's world scale stands for its size, which fits a panel whose mesh is one unit
          // wide and high.
          EXPECT_LE(extent.x, panel->lossyScale().x) << object.name() << "'s \"" << label->text << "\"";
          EXPECT_LE(extent.y, panel->lossyScale().y) << object.name() << "'s \"" << label->text << "\"";
        }
      }
      if (object.GetComponent<DeleteTrigger>() && box) hazards.push_back(BoxArea(*box));
      const auto* flames = object.GetComponent<engine::ParticleSystem>();
      if (object.GetComponent<Fire>() && flames) hazards.push_back(FlameArea(*flames));
    });
    for (const Area& door : doors)
      for (const Area& hazard : hazards)
        if (Overlap(door, hazard)) ADD_FAILURE() << door.name << " stands in " << hazard.name;
    run.session().Quit();
  }
}

}  // namespace
}  // namespace game
