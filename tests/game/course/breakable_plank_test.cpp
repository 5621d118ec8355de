#include <gtest/gtest.h>

#include <vector>

#include "game/course/breakable_plank.h"
#include "tests/game/course/course_parts.h"

namespace game::testing {
namespace {

// A plank taking `hits`, and the balls dropped on it one by one; answers how many landed before it broke and
// how many of them lay on it or fell through.
struct Breaking {
  int droppedWhenBroken = 0;  // 0: it held
  int fellThrough = 0;
};

Breaking DropOnto(int hits, int balls) {
  PartWorld parts;
  engine::SceneObject& plank = parts.Block("plank", {0.0f, 0.0f}, {1.5f, 0.1f});
  plank.AddComponent<BreakablePlank>().hits = hits;
  std::vector<engine::SceneObject*> dropped;
  Breaking breaking;
  for (int i = 0; i < balls; ++i) {
    dropped.push_back(&parts.Ball({-0.5f + 0.2f * static_cast<float>(i), 0.3f}));
    parts.Steps(25);
    if (!plank.activeSelf() && breaking.droppedWhenBroken == 0) breaking.droppedWhenBroken = i + 1;
  }
  parts.Steps(50);
  for (engine::SceneObject* ball : dropped) breaking.fellThrough += At(*ball).y < -0.5f ? 1 : 0;
  return breaking;
}

TEST(BreakablePlank, GivesWayUnderItsLastHitAndDropsWhatLayOnIt) {
  struct Case {
    int hits, balls;
    int brokenAt;
  };
  for (const Case c : {Case{1, 1, 1}, Case{3, 2, 0}, Case{3, 3, 3}, Case{3, 5, 3}}) {
    const Breaking breaking = DropOnto(c.hits, c.balls);
    EXPECT_EQ(breaking.droppedWhenBroken, c.brokenAt) << c.hits << " hits, " << c.balls << " balls";
    EXPECT_EQ(breaking.fellThrough, c.brokenAt ? c.balls : 0) << c.hits << " hits, " << c.balls << " balls";
  }
}

TEST(BreakablePlank, RefusesFewerThanOneHit) {
  EXPECT_NE(RefusalOf(R"({"type": "BreakablePlank", "hits": 0})").find("hits"), std::string::npos);
  EXPECT_EQ(RefusalOf(R"({"type": "BreakablePlank", "hits": 4})"), "");
}

}  // namespace
}  // namespace game::testing
