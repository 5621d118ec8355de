#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text_label.h"
#include "game/core/course_plane_depth.h"
#include "game/course/enter_tube.h"
#include "game/course/exit_tube.h"
#include "game/drawing/line_3d_manager.h"
#include "tests/game/course/course_session.h"

namespace game {
namespace {

using testing::CourseSession;
using testing::EventCount;

constexpr float kPlane = kCoursePlaneDepth;

// level3: the enter tube's volume is 0.6 × 0.6 at (4, 0); exit tube 0 stands at (0, 5), scaled 1.2.
class Tubes : public CourseSession {
 protected:
  void SetUp() override { Load(3); }
  int Effects(const std::string& name) {
    return static_cast<int>(std::count_if(game().effects.begin(), game().effects.end(),
                                          [&](const auto& effect) { return effect && effect->name() == name; }));
  }
};

TEST_F(Tubes, EnterTubeStoresEveryBallTakesItOutOfPlayAndCancelsTheCountdown) {
  EnterTube& tube = Part<EnterTube>("EnterTube");
  // Made now, out of the way: the first ball, back from the pool into the volume it left, would get no new entry.
  // At rest there, it arms the countdown.
  Ball& second = Launch({30, 30, kPlane}, {}, true);
  data().remainBallNumber = 0;
  data().passBallNumber = 0;
  game().IsCanEnterSmallLevel();
  ASSERT_TRUE(game().isTriggerCountDown);
  EventCount& open = Count(CTEventType::OPEN_COUNT_DOWN);
  EventCount& stop = Count(CTEventType::STOP_COUNT_DOWN);

  Ball& first = Launch({4, 0, kPlane});
  Frame();
  EXPECT_EQ(data().storeBallNum, 1);
  EXPECT_EQ(tube.numTxt->text, "1");
  EXPECT_FALSE(first.object().activeSelf());
  EXPECT_TRUE(InPool(first.object()));
  EXPECT_EQ(Effects("Cup_Star"), 1);
  EXPECT_EQ(tube.tweenList.size(), 1u);
  EXPECT_FALSE(game().isTriggerCountDown);
  EXPECT_FALSE(data().isCountDowning);
  EXPECT_EQ(stop.count, 1);

  second.IsEnterBox = true;  // no per-ball mark here: every ball counts
  second.transform().SetPosition({4.1f, 0.1f, kPlane});
  second.GetRigidbody()->isKinematic = false;
  Frame();
  EXPECT_EQ(data().storeBallNum, 2);
  EXPECT_EQ(tube.numTxt->text, "2");
  EXPECT_EQ(data().collectBallNum, 0);
  EXPECT_TRUE(game().balls.empty());
  Run(4.0f);
  EXPECT_EQ(open.count, 0);
}

TEST_F(Tubes, ExitTubeReactsOncePerBallAndNeverToDoorClones) {
  ExitTube& tube = Part<ExitTube>("ExitTube_0");
  EXPECT_FLOAT_EQ(tube._scale, 1.2f);
  data().remainBallNumber = 5;
  Ball& ball = Launch({0, 5, kPlane});
  Frame();
  EXPECT_TRUE(ball.IsExitBox);
  EXPECT_EQ(tube.numTxt->text, "5");
  EXPECT_EQ(tube.tweenList.size(), 1u);
  Run(0.2f);
  EXPECT_EQ(tube.transform().localScale(), glm::vec3(1.2f));

  // Out and back in, with fewer balls left: nothing changes.
  data().remainBallNumber = 3;
  ball.transform().SetPosition({0, 8, kPlane});
  Frame();
  ball.transform().SetPosition({0, 5, kPlane});
  ball.GetRigidbody()->SetVelocity(glm::vec3(0.0f));
  Frame();
  Ball& clone = Launch({0.1f, 5, kPlane});
  clone.IsExitBox = true;
  Frame();
  EXPECT_EQ(tube.numTxt->text, "5");
  EXPECT_EQ(tube.tweenList.size(), 1u);
}

TEST_F(Tubes, LineSolidsVanishWholeInAnEnterTubeOrTheGoalBoxButNotInAnExitTube) {
  struct Case {
    const char* element;
    std::vector<glm::vec3> stroke;  // only the last segment reaches into the element's volume
    bool destroyed;
  };
  const Case cases[] = {
      {"EnterTube", {{2.5f, 0.1f, 0}, {3.2f, 0.1f, 0}, {3.9f, 0.1f, 0}}, true},
      {"End", {{-1.6f, 0.5f, 0}, {-2.3f, 0.5f, 0}, {-3.1f, 0.5f, 0}}, true},
      {"ExitTube_0", {{-1.5f, 5.0f, 0}, {-0.8f, 5.0f, 0}, {-0.1f, 5.0f, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    Load(3);
    EventCount& refused = Count(CTEventType::STROKE_REFUSED);
    Line3dManager::Instance()->Generate3dLine(c.stroke);
    engine::Ref<engine::SceneObject> line = world().Find("3DLine");
    ASSERT_TRUE(line);
    ASSERT_EQ(line->childCount(), 2u);
    std::vector<engine::Ref<engine::SceneObject>> pieces;
    for (const auto& piece : line->children()) pieces.emplace_back(piece.get());
    Run(0.1f);
    EXPECT_EQ(!line, c.destroyed);
    for (const auto& piece : pieces) EXPECT_EQ(!piece, c.destroyed);
    // A line the goal box takes away wastes its ink: the player is told. The enter tube's is its purpose.
    EXPECT_EQ(refused.count > 0, std::string(c.element) == "End");
  }
}

}  // namespace
}  // namespace game
