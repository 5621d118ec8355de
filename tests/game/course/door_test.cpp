#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label.h"
#include "game/core/course_plane_depth.h"
#include "game/core/game_platform.h"
#include "game/course/door.h"
#include "tests/game/course/course_session.h"

namespace game {
namespace {

using testing::CourseSession;
using testing::EventCount;

constexpr float kPlane = kCoursePlaneDepth;
constexpr glm::vec2 kFrame{0.5f, 0.7f};

class Doors : public CourseSession {
 protected:
  // A door as the levels build one: a trigger, its panel and its label, at (x, y) of the course.
  Door& Build(int type, int mult, glm::vec2 at) {
    engine::SceneObject& door = world().CreateObject("Door", game().level.get());
    door.transform().SetPosition({at.x, at.y, kPlane});
    auto& trigger = door.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = glm::vec3(kFrame, 1.0f);
    engine::SceneObject& panel = world().CreateObject("Panel", &door);
    panel.transform().SetLocalScale({kFrame.x, kFrame.y, 0.05f});
    panel.AddComponent<engine::MeshRenderer>().material = std::make_shared<engine::Material>();
    engine::SceneObject& text = world().CreateObject("multText", &door);
    text.transform().SetLocalPosition({0, 0, -0.3f});
    text.AddComponent<engine::TextLabel>().fontSize = 0.3f;
    Door& component = door.AddComponent<Door>();
    component.type = type;
    component.mult = mult;
    Frame();
    return component;
  }
  static engine::TextLabel& Label(engine::SceneObject& parent) {
    return *TransformExtensions::GetChildByName(&parent.transform(), "multText")
                ->object()
                .GetComponent<engine::TextLabel>();
  }
};

TEST_F(Doors, LabelsShrinkToFitTheirFrame) {
  Load(4);
  for (const int mult : {2, 10, 100}) {
    Door& door = Build(1, mult, {0, 0});
    const engine::TextLabel& label = Label(door.object());
    EXPECT_EQ(label.text, "X" + std::to_string(mult));
    EXPECT_LE(engine::TextLabelExtent(label.text, label.fontSize).x, kFrame.x * 0.8f + 1e-5f) << label.text;
    EXPECT_LE(label.fontSize, 0.3f);
    world().DestroyImmediate(door.object());
  }
  EXPECT_FLOAT_EQ(Label(Build(2, 5, {0, 0}).object()).fontSize, 0.3f);  // "-5" fits as it is
}

TEST_F(Doors, AnAddingDoorLeavesItsFrameAndLabelGreyedWhenSpent) {
  Load(4);
  Door& door = Build(0, 3, {0, 0});
  engine::SceneObject& level = *game().level;
  Launch({0, 0, kPlane});
  Run(0.2f);
  EXPECT_FALSE(door.object().activeSelf());
  engine::Transform* panel = TransformExtensions::GetChildByName(&level.transform(), "Panel");
  engine::Transform* text = TransformExtensions::GetChildByName(&level.transform(), "multText");
  ASSERT_TRUE(panel && text) << "the spent door's look is gone";
  EXPECT_TRUE(panel->object().activeInHierarchy());
  EXPECT_TRUE(text->object().activeInHierarchy());
  EXPECT_EQ(glm::vec2(panel->position()), glm::vec2(0.0f));
  EXPECT_LT(panel->object().GetComponent<engine::MeshRenderer>()->material->color.a, 0.6f);
  EXPECT_LT(text->object().GetComponent<engine::TextLabel>()->color.a, 0.6f);
  EXPECT_EQ(text->object().GetComponent<engine::TextLabel>()->text, "+3");
}

TEST_F(Doors, AReducingDoorsMinusOnePopsUpBelowItsLabel) {
  Load(4);
  EventCount& hints = Count(CTEventType::HINT_NUMBER);
  Door& door = Build(2, 5, {0, 0});
  Launch({0.0f, 0.1f, kPlane});
  Frame();
  ASSERT_EQ(hints.count, 1);
  EXPECT_EQ(Label(door.object()).text, "-4");
  // The label sits at the door's centre; the "-1" starts more than half the frame below it and rises 30 px.
  const glm::vec3 point = std::get<glm::vec3>(hints.last[0]);
  engine::Camera* camera = game().mainCamera->GetComponent<engine::Camera>();
  const glm::vec3 label = camera->WorldToScreenPoint({0, 0, kPlane}, session->platform().screenSize);
  const glm::vec3 frameBottom = camera->WorldToScreenPoint({0, -kFrame.y / 2, kPlane}, session->platform().screenSize);
  EXPECT_LT(point.y + 30.0f, frameBottom.y);
  EXPECT_LT(point.y, label.y);
}

// What each kind of door does to the balls that pass it, counted in clones made and balls taken out.
TEST_F(Doors, EachKindChangesTheBallsByItsRule) {
  struct Case {
    const char* what;
    int type;
    int mult;
    int balls;        // passing one after another
    bool carriesId;   // the balls have passed this door before
    int cloneRoom;    // clones the cap still allows; -1: no cap in reach
    int clones;       // made
    int taken;        // retired into the pool
    bool doorActive;  // afterwards
  };
  const Case cases[] = {
      {"adding pays +m once, to the first ball", 0, 3, 2, false, -1, 3, 0, false},
      {"multiplying makes m - 1 for every ball", 1, 3, 2, false, -1, 4, 0, true},
      {"multiplying by 1 makes none", 1, 1, 2, false, -1, 0, 0, true},
      {"reducing takes balls until its count is spent", 2, 2, 3, false, -1, 0, 2, false},
      {"a ball that passed the door is ignored by it", 1, 3, 2, true, -1, 0, 0, true},
      {"a reducing door ignores a ball it knows", 2, 2, 1, true, -1, 0, 0, true},
      {"the clone cap stops a multiplying door", 1, 5, 2, false, 3, 3, 0, true},
      {"the clone cap stops an adding door", 0, 10, 1, false, 4, 4, 0, false},
      // 0 and below are doors that give nothing, and reducing doors that take nothing.
      {"adding +0 is spent on the first ball and gives nothing", 0, 0, 2, false, -1, 0, 0, false},
      {"adding a negative number gives nothing", 0, -100, 2, false, -1, 0, 0, false},
      {"multiplying by 0 lets every ball by and makes none", 1, 0, 2, false, -1, 0, 0, true},
      {"multiplying by a negative number makes none", 1, -7, 2, false, -1, 0, 0, true},
      {"reducing by 0 hides at the first ball without taking it", 2, 0, 1, false, -1, 0, 0, false},
      {"reducing by a negative number takes nothing and stays", 2, -3, 3, false, -1, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(4);
    Door& door = Build(c.type, c.mult, {0, 0});
    door.id = 7;
    if (c.cloneRoom >= 0) data().MaxCloneBallNumber = data().GenerateBallNumber + c.cloneRoom;
    const int madeBefore = data().GenerateBallNumber;
    EventCount& taken = Count(CTEventType::HINT_NUMBER);  // a "-1" for every ball a door takes
    for (int i = 0; i < c.balls; ++i) {
      Ball& ball = Launch({0.0f, 0.0f, kPlane});
      if (c.carriesId) ball.DoorIdList.push_back(7);
      Frame();
      Run(0.1f);  // the clones are made within 0.05 s
      // Out of the door before the next one comes (a ball the door took is in the pool already).
      if (ball.object().activeSelf()) ball.object().SetActive(false);
    }
    EXPECT_EQ(data().GenerateBallNumber - madeBefore, c.clones);
    EXPECT_EQ(taken.count, c.taken);
    EXPECT_EQ(door.object().activeSelf(), c.doorActive);
  }
}

// A big multiplier near the cap schedules only the clones the cap can still take, not m - 1 actions that would
// each find the cap reached (2^31 of them once exhausted the memory).
TEST_F(Doors, ADoorSchedulesNoMoreClonesThanTheCapStillTakes) {
  Load(4);
  Build(1, 100, {0, 0});
  data().MaxCloneBallNumber = data().GenerateBallNumber + 3;
  const std::size_t waiting = world().routines().Count();
  Launch({0.0f, 0.0f, kPlane});
  Frame();
  EXPECT_LE(world().routines().Count(), waiting + 3);
  Run(0.1f);
  EXPECT_EQ(data().GenerateBallNumber, data().MaxCloneBallNumber);
}

}  // namespace
}  // namespace game
