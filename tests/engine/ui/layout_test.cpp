#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::Placement;
using testing::UiWorld;

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

struct LayoutCase {
  const char* name;
  Placement placement;
  Rect atReference;  // on a 1080 x 1920 screen
  bool inTopBar = false;
};

// Stretched over the full width and hung from the top edge by its pivot, 160 high: from y = 1760
// to 1920 at the reference size.
const Placement kTopBar{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160}};

class LayoutRects : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutRects, AtTheReferenceAndAtHalfTheSize) {
  for (const float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    UiWorld ui({1080 * scale, 1920 * scale});
    SceneObject& bar = ui.Add("bar", kTopBar);
    SceneObject& element = ui.Add("element", GetParam().placement, GetParam().inTopBar ? &bar : nullptr);
    ui.canvas.Layout();
    // Half the screen in both directions gives a scale factor of 0.5, so every expected edge is
    // simply halved.
    const Rect expected{GetParam().atReference.min * scale, GetParam().atReference.max * scale};
    ExpectRect(UiWorld::ScreenRectOf(element), expected);
  }
}

// The top right corner case reads: 20 in from 1080 puts the right edge at 1060, and a width of 200
// puts the left one at 860. The stretched case has a sizeDelta of -40, which takes 20 off each
// side. Inside the bar, y starts from the bar's own bottom at 1760, so 10 up is 1770.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutRects,
    ::testing::Values(
        LayoutCase{"top bar", kTopBar, {{0, 1760}, {1080, 1920}}},
        LayoutCase{"top right corner", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}}, {{860, 1790}, {1060, 1890}}},
        LayoutCase{
            "centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {300, 300}}, {{390, 710}, {690, 1010}}},
        LayoutCase{
            "stretched with a margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, {{20, 20}, {1060, 1900}}},
        LayoutCase{"inside the bar", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}}, {{10, 1770}, {110, 1820}}, true}),
    [](const auto& info) {
      std::string name = info.param.name;
      // Test names may not contain spaces, so they become underscores.
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(Canvas, ScaleFollowsWidthAndHeightHalfEach) {
  UiWorld ui;
  EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), 1.0f);
  ui.canvas.SetScreenSize({540, 960});
  EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), 0.5f);
  ui.canvas.SetScreenSize({1080, 2340});  // a tall phone: the canvas grows taller and narrower in canvas units
  // The width ratio is 1 and the height ratio 2340 / 1920 = 1.219. Half the weight on each gives
  // the square root of their product, about 1.104, and a canvas of roughly 978 x 2120 units.
  const float scale = std::sqrt(2340.0f / 1920.0f);
  EXPECT_NEAR(ui.canvas.scaleFactor(), scale, 1e-5f);
  EXPECT_NEAR(ui.canvas.rect().size().x, 1080 / scale, 1e-2f);
  EXPECT_NEAR(ui.canvas.rect().size().y, 2340 / scale, 1e-2f);

  // A zero, negative, NaN or infinite size must be ignored and the last good one kept.
  for (const glm::vec2 bad : {glm::vec2(0, 960), glm::vec2(-1, 5), glm::vec2(NAN, 960), glm::vec2(INFINITY, 1)})
    ui.canvas.SetScreenSize(bad);
  EXPECT_EQ(ui.canvas.ScreenSize(), glm::vec2(1080, 2340));
}

// Expand: the whole reference rectangle fits on every screen; the canvas grows beyond it in one direction.
TEST(Canvas, ExpandFitsTheReferenceOnEveryScreen) {
  UiWorld ui;
  ui.canvas.matchMode = ScreenMatchMode::Expand;
  struct Case {
    glm::vec2 screen;
    float scale;
  };
  // The smaller of the two ratios wins. For 1280 x 720 these are 1.185 and 0.375, so the height
  // decides and the canvas becomes far wider than 1080 units.
  for (const Case c : {Case{{540, 960}, 0.5f}, Case{{1280, 720}, 0.375f}, Case{{300, 400}, 400.0f / 1920},
                       Case{{1080, 2340}, 1.0f}, Case{{2560, 1440}, 0.75f}}) {
    ui.canvas.SetScreenSize(c.screen);
    EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
    EXPECT_GE(ui.canvas.rect().size().x, 1080 - 1e-2f);
    EXPECT_GE(ui.canvas.rect().size().y, 1920 - 1e-2f);
  }
}

TEST(Canvas, EdgeAnchoredElementsKeepToTheEdgesOfATallScreen) {
  UiWorld ui({1080, 2340});
  SceneObject& badge = ui.Add("badge", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
  ui.canvas.Layout();
  const float scale = ui.canvas.scaleFactor();
  const Rect rect = UiWorld::ScreenRectOf(badge);
  // The margins of 20 and 30 are canvas units, so on screen they grow with the scale.
  EXPECT_NEAR(rect.max.x, 1080 - 20 * scale, 1e-2f);
  EXPECT_NEAR(rect.max.y, 2340 - 30 * scale, 1e-2f);
  EXPECT_NEAR(rect.size().x, 200 * scale, 1e-2f);
}

// A notch and a home bar: the canvas lays out in the screen less the insets, so corner pieces keep clear of
// them and the reference still fits; bad insets count as none.
TEST(Canvas, SafeInsetsKeepEdgePiecesClearOfANotchAndAHomeBar) {
  UiWorld ui({390, 844});
  ui.canvas.matchMode = ScreenMatchMode::Expand;
  SceneObject& topLeft = ui.Add("restart", {{0, 1}, {0, 1}, {0, 1}, {30, -40}, {130, 130}});
  SceneObject& bottom = ui.Add("bar", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {400, 100}});
  ui.canvas.SetSafeInsets({47, 34, 0, 0});
  ui.canvas.Layout();
  const float scale = ui.canvas.scaleFactor();
  EXPECT_FLOAT_EQ(scale, 390.0f / 1080);  // the width still binds: 763 px of height hold 1920 units at 0.397
  EXPECT_NEAR(UiWorld::ScreenRectOf(topLeft).max.y, 844 - 47 - 40 * scale, 1e-2f);
  EXPECT_NEAR(UiWorld::ScreenRectOf(bottom).min.y, 34, 1e-2f);
  EXPECT_GE(ui.canvas.rect().size().y, 1920 - 1e-2f);

  ui.canvas.SetSafeInsets({NAN, -5, INFINITY, 0});
  ui.canvas.Layout();
  EXPECT_NEAR(UiWorld::ScreenRectOf(topLeft).max.y, 844 - 40 * scale, 1e-2f);
  EXPECT_NEAR(UiWorld::ScreenRectOf(bottom).min.y, 0, 1e-2f);
}

TEST(Layout, WorldPositionIsTheScreenPointAndMovesAreKept) {
  UiWorld ui;
  SceneObject& cursor = ui.Add("cursor", {});
  ui.world.Frame(1.0f / 60);
  cursor.transform().SetPosition({100, 200, 0});  // as game code places things at a finger's screen point
  ui.world.Frame(1.0f / 60);                      // the canvas lays out again
  EXPECT_EQ(UiWorld::ScreenRectOf(cursor).center(), glm::vec2(100, 200));
  // The default placement is anchored to the canvas centre at (540, 960), so the move is stored as
  // an offset from there.
  EXPECT_EQ(cursor.GetComponent<RectTransform>()->anchoredPosition, glm::vec2(100 - 540, 200 - 960));

  // The move is now part of the layout, so it scales with the screen like everything else.
  ui.canvas.SetScreenSize({540, 960});
  ui.world.Frame(1.0f / 60);
  EXPECT_EQ(UiWorld::ScreenRectOf(cursor).center(), glm::vec2(50, 100));
}

TEST(Layout, ReparentingKeepsThePlacementAndThenFollowsTheNewParent) {
  UiWorld ui;
  SceneObject& panel = ui.Add("panel", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400}});
  SceneObject& popup = ui.world.CreateObject("popup");  // made at the root, as a clone is
  popup.AddComponent<RectTransform>().anchoredPosition = {7, 7};
  popup.transform().SetPosition({300, 1700, 0});
  // Passing true keeps the popup where it is on screen, so its offset has to be worked out anew
  // against the panel.
  popup.SetParent(&panel, true);
  UpdateLayout(popup);
  EXPECT_EQ(glm::vec2(popup.transform().position()), glm::vec2(300, 1700));

  // Anchored to the panel's centre now: a taller panel moves it by half the growth.
  panel.GetComponent<RectTransform>()->sizeDelta.y = 600;
  UpdateLayout(panel);
  // The panel hangs from 1920, so growing from 400 to 600 lowers its centre from 1720 to 1620. The
  // popup stays 20 below the centre and goes from 1700 to 1600.
  EXPECT_NEAR(popup.transform().position().y, 1600, 1e-3f);
}

TEST(Layout, SetAnchoredPositionReplacesAPendingMove) {
  UiWorld ui;
  SceneObject& item = ui.Add("item", {});
  // A move through the transform that no layout has picked up yet. The call below must replace its
  // x and y, and the later layout must not bring them back.
  item.transform().SetLocalPosition({50, 50, 3});
  auto& rect = *item.GetComponent<RectTransform>();
  rect.SetAnchoredPosition({-10, 20});
  EXPECT_EQ(item.transform().localPosition(), glm::vec3(-10, 20, 3));  // z is the transform's own
  ui.canvas.Layout();
  EXPECT_EQ(item.transform().localPosition(), glm::vec3(-10, 20, 3));
}

TEST(Layout, RotatedAndScaledRectanglesOnScreen) {
  UiWorld ui;
  SceneObject& card = ui.Add("card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  card.transform().SetLocalEulerAngles({0, 0, 90});
  ui.canvas.Layout();
  // Turned by 90 degrees around (540, 960), the 200 x 100 card covers 100 x 200. The point 90
  // above the centre is therefore inside, and the one 90 to the right is not.
  ExpectRect(UiWorld::ScreenRectOf(card), {{490, 860}, {590, 1060}});
  auto& rect = *card.GetComponent<RectTransform>();
  EXPECT_TRUE(rect.ContainsScreenPoint({540, 1050}));
  EXPECT_FALSE(rect.ContainsScreenPoint({630, 960}));  // inside the unrotated rectangle only

  card.transform().SetLocalScale({0, 0, 0});  // a popping element before it grows
  // A zero scale can't be inverted, so no screen point maps back into the rectangle. Even its
  // centre has to count as outside.
  EXPECT_FALSE(rect.ContainsScreenPoint({540, 960}));
}

}  // namespace
}  // namespace engine::ui
