#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "engine/platform/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/boot/game_session.h"
#include "game/core/event_manager.h"
#include "game/core/transform_extensions.h"
#include "game/drawing/draw_3d_line.h"
#include "game/drawing/line_2d_helper.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

constexpr float kEps = 1e-4f;
constexpr const char* kOutOfInk = "The brush is out of ink.....";

using testing_support::kFrame;

// What the capture tells the rest of the game.
struct Heard {
  std::vector<EventArgs> press, pencil, moves;
  int refused = 0, outOfInk = 0;
  void Press(const EventArgs& args) { press.push_back(args); }
  void Pencil(const EventArgs& args) { pencil.push_back(args); }
  void Move(const EventArgs& args) { moves.push_back(args); }
  void Refused(const EventArgs&) { ++refused; }
  void OutOfInk(const EventArgs&) { ++outOfInk; }
};

// Level 1 of the shipped content with a finger on the screen: each call plays one finger event in a frame of
// its own. Points are given in the course plane and reach the game through the live camera, as a player's
// finger would.
class StrokeCaptureTest : public testing_support::HeadlessGame {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Boot({.level = 1, .haptics = haptics}));
    // Past the camera's blend onto the sub-level, so that screen and world stay in step.
    Frames(150);
    ASSERT_TRUE(game().IsCanDrawLine);
    ASSERT_EQ(game().gameStatus, GameStatus::WAITIING);
    ASSERT_FLOAT_EQ(data().Pencil_Drawn_Len, 6.0f);
    helper = session->world().FindObjectOfType<Line2dHelper>();
    ASSERT_NE(helper, nullptr);
    EventManager& bus = *EventManager::Instance();
    bus.On(CTEventType::PRESS_OR_RELEASE_SCREEN, CallBack(&heard, &Heard::Press));
    bus.On(CTEventType::DRAW_PENCIL, CallBack(&heard, &Heard::Pencil));
    bus.On(CTEventType::PRESS_SCREEN_MOVE, CallBack(&heard, &Heard::Move));
    bus.On(CTEventType::STROKE_REFUSED, CallBack(&heard, &Heard::Refused));
    bus.On(CTEventType::OUT_OF_INK, CallBack(&heard, &Heard::OutOfInk));
  }

  void TearDown() override {
    if (EventManager* bus = EventManager::Instance()) {
      bus->Off(CTEventType::PRESS_OR_RELEASE_SCREEN, CallBack(&heard, &Heard::Press));
      bus->Off(CTEventType::DRAW_PENCIL, CallBack(&heard, &Heard::Pencil));
      bus->Off(CTEventType::PRESS_SCREEN_MOVE, CallBack(&heard, &Heard::Move));
      bus->Off(CTEventType::STROKE_REFUSED, CallBack(&heard, &Heard::Refused));
      bus->Off(CTEventType::OUT_OF_INK, CallBack(&heard, &Heard::OutOfInk));
    }
  }

  Game& game() { return *Game::Instance(); }
  DataManager& data() { return *DataManager::Instance(); }

  void Stroke(const std::vector<glm::vec2>& points) {
    Down(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
    Up(points.back());
  }

  // Line solids are the objects the stroke commits; they are roots named "3DLine".
  std::vector<engine::SceneObject*> LineSolids() {
    std::vector<engine::SceneObject*> found;
    for (const auto& root : session->world().roots()) {
      if (root->name() == "3DLine") found.push_back(root.get());
    }
    return found;
  }
  // The stroke's points in the plane, as the solid was built from them.
  static std::vector<glm::vec2> PointsOf(const engine::SceneObject& solid) {
    std::vector<glm::vec2> points;
    const glm::vec2 origin{solid.transform().position()};
    for (const glm::vec3& p : solid.GetComponent<Draw3DLine>()->points) points.push_back(origin + glm::vec2(p));
    return points;
  }
  static float LengthOf(const std::vector<glm::vec2>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
  }
  // The assist lines still drawing: their objects outlive the renderer until the finger lifts.
  std::vector<engine::LineRenderer*> AssistLines() {
    std::vector<engine::LineRenderer*> found;
    for (const auto& child : helper->object().children()) {
      if (child->name() != "AssistLine") continue;
      if (auto* line = child->GetComponent<engine::LineRenderer>()) found.push_back(line);
    }
    return found;
  }

  std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
  Line2dHelper* helper = nullptr;
  Heard heard;
};

TEST_F(StrokeCaptureTest, StrokeOnTheBoardBecomesALineSolidAndStartsPlay) {
  const std::vector<glm::vec2> drawn{{-1.8f, -2.5f}, {-1.5f, -2.4f}, {-1.2f, -2.6f}, {-0.9f, -2.5f}};
  Down(drawn[0]);
  ASSERT_EQ(heard.press.size(), 1u);
  EXPECT_EQ(std::get<bool>(heard.press[0][0]), true);
  EXPECT_EQ(std::get<glm::vec2>(heard.press[0][1]), Pixel(drawn[0]));
  EXPECT_TRUE(helper->isPressed);
  ASSERT_EQ(helper->paintPos.size(), 1u);
  EXPECT_NEAR(glm::distance(glm::vec2(helper->paintPos[0]), drawn[0]), 0.0f, kEps);
  EXPECT_TRUE(heard.pencil.empty());  // the first point costs nothing

  for (std::size_t i = 1; i < drawn.size(); ++i) {
    MoveTo(drawn[i]);
    EXPECT_TRUE(data().IsDrawing);
  }
  EXPECT_EQ(heard.pencil.size(), drawn.size() - 1);
  EXPECT_EQ(heard.moves.size(), drawn.size() - 1);
  EXPECT_NEAR(data().Pencil_Drawn_Len, 6.0f - LengthOf(drawn), kEps);
  ASSERT_NE(helper->lineRenderer.get(), nullptr);
  EXPECT_EQ(helper->lineRenderer->points, helper->paintPos);
  EXPECT_TRUE(LineSolids().empty());

  Up(drawn.back());
  ASSERT_EQ(heard.press.size(), 2u);
  EXPECT_EQ(std::get<bool>(heard.press[1][0]), false);
  EXPECT_FALSE(data().IsDrawing);
  EXPECT_FALSE(helper->isPressed);
  EXPECT_TRUE(helper->paintPos.empty());
  EXPECT_EQ(helper->object().childCount(), 0u);  // the preview went
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);
  const auto solids = LineSolids();
  ASSERT_EQ(solids.size(), 1u);
  const auto points = PointsOf(*solids[0]);
  ASSERT_EQ(points.size(), drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(glm::distance(points[i], drawn[i]), 0.0f, kEps);
  EXPECT_EQ(solids[0]->childCount(), drawn.size() - 1);

  // Points come a frame apart, closer than the haptic gate allows, so only some pulses get through.
  EXPECT_LT(haptics->pulses.size(), drawn.size());
  ASSERT_FALSE(haptics->pulses.empty());
  for (long long strength : haptics->pulses) EXPECT_EQ(strength, 5);

  // A later stroke adds a line and leaves the status as it is.
  Stroke({{-1.8f, -1.5f}, {-1.2f, -1.5f}});
  EXPECT_EQ(LineSolids().size(), 2u);
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);
}

// A second finger, landing while the first draws or with it, neither joins the stroke, spends ink, ends it nor
// starts one of its own; the stroke is the first finger's from its down to its up.
TEST_F(StrokeCaptureTest, AStrokeFollowsTheFirstFingerDownAndNoOther) {
  const std::vector<glm::vec2> drawn{{-1.8f, -2.5f}, {-1.5f, -2.4f}, {-1.2f, -2.6f}};
  Down(drawn[0]);
  MoveTo(drawn[1]);
  Down({1.5f, -1.0f}, 1);
  MoveTo({1.0f, -1.5f}, 1);
  MoveTo({0.5f, -1.0f}, 1);
  Up({0.5f, -1.0f}, 1);
  EXPECT_TRUE(helper->isPressed) << "the second finger's up ends nothing";
  EXPECT_TRUE(LineSolids().empty());
  MoveTo(drawn[2]);
  Down({1.5f, -2.0f}, 1);  // still down when the first lifts
  Up(drawn[2]);

  const auto solids = LineSolids();
  ASSERT_EQ(solids.size(), 1u);
  const auto points = PointsOf(*solids[0]);
  ASSERT_EQ(points.size(), drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(glm::distance(points[i], drawn[i]), 0.0f, kEps);
  EXPECT_NEAR(data().Pencil_Drawn_Len, 6.0f - LengthOf(drawn), kEps);
  EXPECT_FALSE(helper->isPressed);
  MoveTo({0.5f, -2.5f}, 1);  // the finger that landed during the stroke draws nothing after it
  Up({0.5f, -2.5f}, 1);
  EXPECT_EQ(LineSolids().size(), 1u);
  EXPECT_NEAR(data().Pencil_Drawn_Len, 6.0f - LengthOf(drawn), kEps);
  ASSERT_EQ(heard.press.size(), 2u) << "one press and one release, both the first finger's";
  EXPECT_EQ(std::get<glm::vec2>(heard.press[1][1]), Pixel(drawn[2]));

  // Once every finger is up, any finger draws again.
  Stroke({{-1.8f, -1.5f}, {-1.2f, -1.5f}});
  EXPECT_EQ(LineSolids().size(), 2u);
}

TEST_F(StrokeCaptureTest, TapLeavesNoLineAndSpendsNoInk) {
  const glm::vec2 at{-1.5f, -2.0f};
  Down(at);
  MoveTo(at + glm::vec2(0.015f, 0));  // within the 0.02 a point must move
  Up(at + glm::vec2(0.015f, 0));
  EXPECT_TRUE(LineSolids().empty());
  EXPECT_EQ(game().gameStatus, GameStatus::WAITIING);
  EXPECT_FLOAT_EQ(data().Pencil_Drawn_Len, 6.0f);
  EXPECT_TRUE(heard.pencil.empty());
  EXPECT_TRUE(heard.moves.empty());
  EXPECT_EQ(heard.press.size(), 2u);
  EXPECT_EQ(helper->object().childCount(), 0u);
  EXPECT_EQ(haptics->pulses, std::vector<long long>{5});  // the one point, at finger down
}

TEST_F(StrokeCaptureTest, FirstPointOnTheBoardAfterStartingOffItIsFree) {
  // A board that stops short of the screen's left third, so that a finger can go down beside it.
  engine::SceneObject* board = session->world().FindWithTag("drawboard");
  ASSERT_NE(board, nullptr);
  auto* box = board->GetComponent<engine::BoxCollider>();
  box->center.x = 1.5f;
  box->size.x = 3.0f;                                  // from x = 0.25 to 3.25
  for (int i = 0; i < 3; ++i) session->Frame(kFrame);  // the physics takes the change in its next step

  Down({-0.8f, -2.0f});
  EXPECT_TRUE(helper->isPressed);
  EXPECT_TRUE(helper->paintPos.empty());
  EXPECT_EQ(helper->lastPos, glm::vec3(0.0f));
  EXPECT_TRUE(haptics->pulses.empty());
  EXPECT_EQ(heard.press.size(), 1u);
  MoveTo({-0.2f, -2.0f});  // still beside the board: ignored
  EXPECT_TRUE(helper->paintPos.empty());
  EXPECT_TRUE(heard.moves.empty());

  MoveTo({0.5f, -2.0f});
  ASSERT_EQ(helper->paintPos.size(), 1u);
  EXPECT_FLOAT_EQ(data().Pencil_Drawn_Len, 6.0f);
  EXPECT_TRUE(heard.pencil.empty());
  EXPECT_TRUE(haptics->pulses.empty());
  EXPECT_EQ(heard.moves.size(), 1u);

  MoveTo({0.5f, -1.4f});
  EXPECT_EQ(helper->paintPos.size(), 2u);
  EXPECT_NEAR(data().Pencil_Drawn_Len, 5.4f, kEps);
  EXPECT_EQ(heard.pencil.size(), 1u);
  Up({0.5f, -1.4f});
  ASSERT_EQ(LineSolids().size(), 1u);
  EXPECT_EQ(PointsOf(*LineSolids()[0]).size(), 2u);
  EXPECT_EQ(heard.refused, 0) << "a stroke that made a line is not refused as well";
}

TEST_F(StrokeCaptureTest, InkRunsOutAfterAtMostOneSegmentTooMany) {
  engine::LogCapture log;
  // Up and down a short run in the empty lower left, 0.7 a segment: the ninth leaves 6 - 6.3 and the tenth is
  // refused.
  std::vector<glm::vec2> drawn;
  for (int i = 0; i < 11; ++i) drawn.push_back({-1.6f, i % 2 == 0 ? -2.8f : -2.1f});
  Down(drawn[0]);
  for (std::size_t i = 1; i < drawn.size(); ++i) MoveTo(drawn[i]);
  EXPECT_LT(data().Pencil_Drawn_Len, 0.0f);
  EXPECT_GE(data().Pencil_Drawn_Len, -0.7f - kEps);
  EXPECT_EQ(helper->paintPos.size(), 10u);
  EXPECT_EQ(heard.pencil.size(), 9u);
  EXPECT_EQ(log.Count(kOutOfInk), 1);
  EXPECT_EQ(heard.moves.size(), 10u);  // the refused movement is still reported

  MoveTo({-1.2f, -2.1f});
  MoveTo({-1.2f, -2.8f});
  EXPECT_EQ(log.Count(kOutOfInk), 1);  // once per stroke, however long the finger goes on
  EXPECT_EQ(helper->paintPos.size(), 10u);

  Up({-1.2f, -2.8f});  // what was drawn stays and becomes a line
  ASSERT_EQ(LineSolids().size(), 1u);
  EXPECT_EQ(PointsOf(*LineSolids()[0]).size(), 10u);
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);

  Down({1.6f, -2.8f});  // a new stroke without ink says so again, once
  MoveTo({1.6f, -2.1f});
  MoveTo({1.6f, -2.8f});
  EXPECT_EQ(log.Count(kOutOfInk), 2);
}

TEST_F(StrokeCaptureTest, ObstacleHoldsTheStrokeBehindAnAssistLineUntilTheWayIsClear) {
  // LedgeB lies across x 0.36 … 1.64 around y 0.45, falling to the right.
  const glm::vec2 above{1.0f, 0.9f};
  Down(above);
  MoveTo({1.0f, 0.0f});  // straight through the ledge
  EXPECT_EQ(helper->paintPos.size(), 1u);
  EXPECT_FLOAT_EQ(data().Pencil_Drawn_Len, 6.0f);
  EXPECT_TRUE(heard.pencil.empty());
  EXPECT_EQ(heard.moves.size(), 1u);
  ASSERT_EQ(AssistLines().size(), 1u);
  ASSERT_EQ(AssistLines()[0]->points.size(), 2u);
  EXPECT_NEAR(glm::distance(glm::vec2(AssistLines()[0]->points[0]), above), 0.0f, kEps);
  EXPECT_NEAR(glm::distance(glm::vec2(AssistLines()[0]->points[1]), glm::vec2(1.0f, 0.0f)), 0.0f, kEps);
  EXPECT_EQ(helper->object().GetComponentsInChildren<engine::LineRenderer>().size(), 2u);  // stroke and assist

  MoveTo({0.2f, 0.0f});  // under the ledge's far end: still blocked; the assist line follows the finger
  EXPECT_EQ(helper->paintPos.size(), 1u);
  ASSERT_EQ(AssistLines().size(), 1u);
  EXPECT_NEAR(glm::distance(glm::vec2(AssistLines()[0]->points[1]), glm::vec2(0.2f, 0.0f)), 0.0f, kEps);

  const glm::vec2 clear{0.1f, 0.6f};  // round the ledge's upper end, short of the post
  MoveTo(clear);
  ASSERT_EQ(helper->paintPos.size(), 2u);
  EXPECT_NEAR(glm::distance(glm::vec2(helper->paintPos[1]), clear), 0.0f, kEps);
  EXPECT_NEAR(data().Pencil_Drawn_Len, 6.0f - glm::distance(above, clear), kEps);  // the whole way, in one charge
  EXPECT_EQ(heard.pencil.size(), 1u);
  EXPECT_TRUE(AssistLines().empty());
  Up(clear);
  EXPECT_EQ(helper->object().childCount(), 0u);
  ASSERT_EQ(LineSolids().size(), 1u);
}

TEST_F(StrokeCaptureTest, WithoutInkABlockedMoveShowsNothingAndLogsNothing) {
  engine::LogCapture log;
  data().Pencil_Drawn_Len = 0.0f;
  Down({1.0f, 0.9f});
  MoveTo({1.0f, 0.0f});  // through LedgeB
  EXPECT_TRUE(AssistLines().empty());
  EXPECT_EQ(log.Count(kOutOfInk), 0);
  EXPECT_EQ(heard.moves.size(), 1u);
  MoveTo({-0.2f, 0.6f});  // clear, but nothing to draw with
  EXPECT_EQ(log.Count(kOutOfInk), 1);
  EXPECT_EQ(helper->paintPos.size(), 1u);
  Up({-0.2f, 0.6f});
  EXPECT_TRUE(LineSolids().empty());
}

TEST_F(StrokeCaptureTest, EarlierLineBlocksLikeAnyObstacle) {
  Stroke({{-1.9f, -1.5f}, {-1.4f, -1.5f}, {-0.9f, -1.5f}});
  ASSERT_EQ(LineSolids().size(), 1u);
  const float ink = data().Pencil_Drawn_Len;
  Down({-1.4f, -1.0f});
  MoveTo({-1.4f, -2.2f});
  EXPECT_EQ(helper->paintPos.size(), 1u);
  EXPECT_FLOAT_EQ(data().Pencil_Drawn_Len, ink);
  EXPECT_EQ(AssistLines().size(), 1u);
}

// A touch belongs to what it went down on: one begun on the interface draws nothing wherever it goes, one begun
// on the board stays a stroke, over the interface too, and is committed where it lifts.
TEST_F(StrokeCaptureTest, ATouchKeepsToWhereItBegan) {
  // The top band of the screen is interface.
  session->world().services().Get<engine::FingerInput>()->SetGuiHitTest(
      [](glm::vec2 pixel) { return pixel.y > 1700.0f; });
  const glm::vec2 overInterface{540, 1800};
  DownAtPixel(overInterface);
  MoveTo({-1.8f, -2.5f});
  MoveTo({-1.0f, -2.5f});
  UpAtPixel(overInterface);
  ASSERT_EQ(heard.press.size(), 1u);  // only the lift, which is always told
  EXPECT_EQ(std::get<bool>(heard.press[0][0]), false);
  EXPECT_FALSE(helper->isPressed);
  EXPECT_TRUE(LineSolids().empty());
  EXPECT_EQ(helper->object().childCount(), 0u);
  heard.press.clear();

  const std::vector<glm::vec2> drawn{{-1.8f, -2.5f}, {-1.4f, -2.5f}, {-1.0f, -2.5f}};
  Down(drawn[0]);
  MoveTo(drawn[1]);
  MoveTo(drawn[2]);
  MoveToPixel(overInterface);  // the board lies under the interface too: the stroke follows the finger
  UpAtPixel(overInterface);
  ASSERT_EQ(heard.press.size(), 2u);
  EXPECT_EQ(std::get<bool>(heard.press[1][0]), false);
  EXPECT_EQ(std::get<glm::vec2>(heard.press[1][1]), overInterface);
  EXPECT_FALSE(data().IsDrawing);
  ASSERT_EQ(LineSolids().size(), 1u);
  EXPECT_EQ(PointsOf(*LineSolids()[0]).size(), 4u);
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);
  EXPECT_FALSE(helper->isPressed);
  EXPECT_EQ(helper->lineRenderer.get(), nullptr);  // no preview left frozen on screen
  EXPECT_EQ(helper->object().childCount(), 0u);
}

// The shipped restart button, pressed by the finger script: it restarts only for a touch that went down on it
// and lifts on it.
TEST_F(StrokeCaptureTest, TheRestartButtonActsOnlyOnAPressAndReleaseOnIt) {
  auto* restartButton = TransformExtensions::GetChildByName(&game().main_ui->transform(), "RefreshButton");
  ASSERT_NE(restartButton, nullptr);
  const glm::vec2 restart = restartButton->object().GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
  const engine::SceneObject* firstInterface = game().main_ui.get();

  // A stroke that ends on the button is a stroke.
  Down({-1.8f, -2.5f});
  MoveTo({-1.0f, -2.5f});
  MoveToPixel(restart);
  UpAtPixel(restart);
  EXPECT_EQ(game().main_ui.get(), firstInterface);
  EXPECT_EQ(LineSolids().size(), 1u);
  EXPECT_EQ(game().gameStatus, GameStatus::GAMING);
  EXPECT_EQ(helper->object().childCount(), 0u);

  // A press that slides off the button onto the course neither restarts nor draws.
  DownAtPixel(restart);
  MoveTo({-1.8f, -1.5f});
  MoveTo({-1.0f, -1.5f});
  Up({-1.0f, -1.5f});
  EXPECT_EQ(game().main_ui.get(), firstInterface);
  EXPECT_EQ(LineSolids().size(), 1u);

  DownAtPixel(restart);
  UpAtPixel(restart);
  EXPECT_NE(game().main_ui.get(), firstInterface);  // the level was loaded again, with a new interface
  EXPECT_EQ(game().gameStatus, GameStatus::WAITIING);
}

engine::SceneObject& InterfaceChild(Game& game, const char* name) {
  engine::Transform* found = TransformExtensions::GetChildByName(&game.main_ui->transform(), name);
  if (!found) throw std::runtime_error(std::string("no ") + name + " in the interface");
  return found->object();
}

// A stroke blocked from its first point on makes nothing: it flashes red where it was tried, the ink gauge
// shakes, and both are gone a moment later. A tap and a stroke that went round the obstacle say nothing.
TEST_F(StrokeCaptureTest, ARefusedStrokeFlashesRedAndShakesTheInkGauge) {
  engine::Transform& gauge = InterfaceChild(game(), "pencil_bg").transform();
  const glm::vec3 rest = gauge.localPosition();
  Down({1.0f, 0.9f});
  MoveTo({1.0f, 0.0f});  // through LedgeB
  Up({1.0f, 0.0f});
  EXPECT_TRUE(LineSolids().empty());
  EXPECT_EQ(heard.refused, 1);
  ASSERT_EQ(helper->object().childCount(), 1u);
  engine::SceneObject& flash = *helper->object().children()[0];
  EXPECT_EQ(flash.name(), "RefusedFlash");
  const auto* line = flash.GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->points.size(), 2u);  // where the way was blocked
  EXPECT_GT(line->color.r, 0.9f);
  EXPECT_LT(line->color.g, 0.2f);
  session->Frame(kFrame);
  session->Frame(kFrame);
  EXPECT_NE(gauge.localPosition().x, rest.x);
  for (int i = 0; i < 40; ++i) session->Frame(kFrame);
  EXPECT_EQ(helper->object().childCount(), 0u);
  EXPECT_FLOAT_EQ(gauge.localPosition().x, rest.x);

  Down({-1.8f, -2.5f});
  Up({-1.8f, -2.5f});
  Stroke({{1.0f, 0.9f}, {1.0f, 0.0f}, {-0.2f, 0.6f}});  // blocked, then round the ledge: a line
  EXPECT_EQ(LineSolids().size(), 1u);
  EXPECT_EQ(heard.refused, 1);
}

// A stroke that makes nothing releases nothing and says why where the finger lifted; a dot's ink comes back. The
// first refusal of the level makes the walls glow, so that the open space where lines go stands out.
TEST_F(StrokeCaptureTest, AStrokeThatMakesNothingSaysWhyWhereTheFingerLifts) {
  struct Case {
    const char* said;
    std::vector<glm::vec2> drawn;
  };
  const Case cases[] = {
      {"A line cannot cross a bar or a wall", {{1.0f, 0.9f}, {1.0f, 0.0f}}},  // through LedgeB
      {"Too short", {{-1.5f, -2.0f}, {-1.45f, -2.0f}, {-1.4f, -2.05f}}},
      {"A line starts in open space", {{-0.8f, -2.0f}, {-0.2f, -2.0f}}},  // on the course beside the board below
  };
  engine::SceneObject& ledge = TransformExtensions::GetChildByName(&game().level->transform(), "LedgeB")->object();
  const auto* ledgeLook = ledge.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(ledgeLook, nullptr);
  const auto shared = ledgeLook->material;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const int refusedBefore = heard.refused;
    if (&c == &cases[2]) {
      // The board stops short of the screen's left third, so that a finger can go down beside it.
      auto* box = session->world().FindWithTag("drawboard")->GetComponent<engine::BoxCollider>();
      box->center.x = 1.5f;
      box->size.x = 3.0f;
      for (int i = 0; i < 3; ++i) session->Frame(kFrame);
    }
    Stroke(c.drawn);
    EXPECT_TRUE(LineSolids().empty());
    EXPECT_EQ(game().gameStatus, GameStatus::WAITIING) << "the balls wait for a bar";
    EXPECT_FLOAT_EQ(data().Pencil_Drawn_Len, 6.0f);
    EXPECT_EQ(heard.refused, refusedBefore + 1);
    std::vector<engine::SceneObject*> said;
    for (const auto& child : game().main_ui->children()) {
      const auto* text = child->GetComponent<engine::ui::Text>();
      if (child->activeSelf() && text && text->text == c.said) said.push_back(child.get());
    }
    ASSERT_EQ(said.size(), 1u);
    EXPECT_LT(glm::distance(glm::vec2(said[0]->transform().position()), Pixel(c.drawn.back())), 2.0f);
    if (&c == &cases[0]) {
      EXPECT_NE(ledgeLook->material, shared) << "the walls glow at the first refusal";
    }
    for (int i = 0; i < 100; ++i) session->Frame(kFrame);
    EXPECT_EQ(ledgeLook->material, shared) << "and only then";
  }
}

// An empty pencil says so once per stroke, with a toast that goes away by itself.
TEST_F(StrokeCaptureTest, AnEmptyPencilSaysOutOfInkOncePerStroke) {
  engine::SceneObject& toast = InterfaceChild(game(), "Toast");
  EXPECT_FALSE(toast.activeSelf());
  data().Pencil_Drawn_Len = 0.0f;
  Down({-1.8f, -2.5f});
  MoveTo({-1.4f, -2.5f});
  MoveTo({-1.0f, -2.5f});
  EXPECT_EQ(heard.outOfInk, 1);
  EXPECT_TRUE(toast.activeSelf());
  EXPECT_EQ(toast.GetComponent<engine::ui::Text>()->text, "Out of ink");
  Up({-1.0f, -2.5f});
  for (int i = 0; i < 80; ++i) session->Frame(kFrame);
  EXPECT_FALSE(toast.activeSelf());
  Stroke({{-1.8f, -1.5f}, {-1.2f, -1.5f}});
  EXPECT_EQ(heard.outOfInk, 2);
}

// The first level tells a new player what to do, until the first stroke begins; later levels do not.
TEST_F(StrokeCaptureTest, TheGuideShowsOnTheFirstLevelUntilTheFirstStrokeBegins) {
  ASSERT_EQ(data().LevelId(), 1);
  EXPECT_TRUE(InterfaceChild(game(), "Guide").activeSelf());
  Down({-1.8f, -2.5f});
  EXPECT_FALSE(InterfaceChild(game(), "Guide").activeSelf());
  Up({-1.8f, -2.5f});

  data().LevelId(2);
  game().EnterLevel();
  for (int i = 0; i < 5; ++i) session->Frame(kFrame);
  EXPECT_FALSE(InterfaceChild(game(), "Guide").activeSelf());
}

}  // namespace
}  // namespace game
