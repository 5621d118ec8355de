/*
 * Turns finger events into a stroke of world points on the drawing board, charges its length to
 * the ink, and on release hands the points to Line3dManager or tells why no bar was made.
 * FingerDown opens a stroke and resets its flags, FingerUpdate adds points while ink and obstacles
 * allow, and FingerUp measures, hands over and clears. They share paintPos, lastPos and the
 * per-stroke flags; a zero lastPos means that there is no last point to continue from. The ink
 * itself is DataManager's Pencil_Drawn_Len.
 */
#include "game/drawing/line_2d_helper.h"

#include <utility>

#include "engine/input/finger_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_platform.h"
#include "game/drawing/line_3d_manager.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/game/layer_cfg.h"

namespace game {
namespace {

// World units a finger must move before a point is added. A smaller move leaves lastPos alone, so
// slow movement adds up: three moves of 0.008 in one direction give one step of 0.024.
constexpr float kMinStep = 0.02f;
constexpr float kShortestLine = 0.25f;        // world units: shorter strokes make no bar
constexpr float kWhereLinesGoSeconds = 1.5f;  // the glow of the walls at a level's first refusal

// Compares the squared length, so a vector shorter than about 0.00001 counts as "no point".
bool IsZero(const glm::vec3& v) { return glm::dot(v, v) < 1e-10f; }

void Emit(CTEventType type, const EventArgs& args = {}) {
  if (EventManager* bus = EventManager::Instance()) bus->Emit(type, args);
}

// Gives -1 when the platform has no resources, so code that sets or compares a layer first checks
// that the number is at least 0.
int LayerNamed(engine::World& world, const char* name) {
  const auto& resources = GamePlatform::Of(world).resources;
  return resources ? resources->Layers().NameToLayer(name) : -1;
}

// The drawing board's touch test sees the board and its back (layers 11 and 12 in the shipped layer table).
engine::LayerMask BoardLayers(engine::World& world) {
  return engine::LayerBit(LayerNamed(world, LayerCfg::BOARD)) |
         engine::LayerBit(LayerNamed(world, LayerCfg::BOARD_BACK));
}

}  // namespace

// The handlers capture this, so the subscriptions are held as members and dropped in OnDisable.
// Without the input service the component stays idle.
void Line2dHelper::OnEnable() {
  engine::FingerInput* input = world().services().Get<engine::FingerInput>();
  if (!input) return;
  subscriptions_.push_back(input->OnFingerUp([this](const engine::Finger& f) { FingerUp(f); }));
  subscriptions_.push_back(input->OnFingerDown([this](const engine::Finger& f) { FingerDown(f); }));
  subscriptions_.push_back(input->OnFingerUpdate([this](const engine::Finger& f) { FingerUpdate(f); }));
}

void Line2dHelper::OnDisable() {
  subscriptions_.clear();
  stroke_.Reset();
}

// The camera is looked up through Game on first use and then kept. A missing camera or physics
// world gives the zero vector, which callers read as "no point".
glm::vec3 Line2dHelper::GetTouchPosition(glm::vec2 screenPoint) {
  if (!mainCamera) {
    Game* game = Game::Instance();
    if (game && game->mainCamera) mainCamera = game->mainCamera->GetComponent<engine::Camera>();
  }
  engine::PhysicsWorld* physics = world().services().Get<engine::PhysicsWorld>();
  if (!mainCamera || !physics) return glm::vec3(0.0f);
  const engine::Ray ray = mainCamera->ScreenPointToRay(screenPoint, GamePlatform::Of(world()).screenSize);
  glm::vec3 result{0.0f};
  for (const engine::RaycastHit& hit : physics->RaycastAll(ray.origin, ray.direction, 1000.0f, BoardLayers(world()))) {
    // One hit without the board's tag, anywhere along the ray, voids the point even if the board
    // was hit too. This is how a covered spot of the board gives no point.
    if (!hit.collider->object().CompareTag("drawboard")) return glm::vec3(0.0f);
    result = hit.point;
  }
  return result;
}

// The ray is cut at the distance between the points, so an obstacle beyond the end does not count.
// Without a physics world the way counts as clear.
bool Line2dHelper::isCrossObstacle(const glm::vec3& start, const glm::vec3& end) {
  engine::PhysicsWorld* physics = world().services().Get<engine::PhysicsWorld>();
  if (!physics) return false;
  return physics
      ->Raycast(start, end - start, glm::distance(start, end),
                engine::LayerBit(LayerNamed(world(), LayerCfg::OBSTACLE)))
      .has_value();
}

// The holder becomes a child of this object, and FingerUp relies on that: it clears a stroke's
// lines by destroying the children.
engine::LineRenderer& Line2dHelper::MakeLine(const char* name) {
  engine::SceneObject& holder = world().CreateObject(name);
  holder.SetParent(&object(), true);
  if (const int layer = LayerNamed(world(), LayerCfg::DRAWBOARD); layer >= 0) holder.SetLayer(layer);
  auto& line = holder.AddComponent<engine::LineRenderer>();
  line.color = paintColor;
  line.width = paintSize;
  line.capVertices = 2;
  line.cornerVertices = 2;
  line.useWorldSpace = true;
  return line;
}

void Line2dHelper::DrawAssistLine(const glm::vec3& start, const glm::vec3& end) {
  DestroyAssistLine();
  engine::LineRenderer& line = MakeLine("AssistLine");
  line.material = assistMat;
  line.points = {start, end};
  assistLineRenderer = &line;
}

// Destroys the renderer; its holder object goes with the other children in FingerUp.
void Line2dHelper::DestroyAssistLine() {
  if (assistLineRenderer) {
    world().Destroy(*assistLineRenderer);
    assistLineRenderer.reset();
  }
}

// The exchange sets the flag and returns its old value, so only the first call after FingerDown
// cleared it writes the log.
void Line2dHelper::SayOutOfInk() {
  if (!std::exchange(saidOutOfInk, true)) engine::LogInfo("The brush is out of ink.....");
}

void Line2dHelper::FingerDown(const engine::Finger& finger) {
  // The interface test comes first, so a finger that began on the interface never claims the
  // stroke.
  if (finger.startedOverGui || !stroke_.Take(finger)) return;
  Game* game = Game::Instance();
  if (!game || !game->IsCanDrawLine) {
    lastPos = glm::vec3(0.0f);
    return;
  }
  paintPos.clear();
  refusedMove_ = false;
  toldOutOfInk_ = false;
  startedOffBoard_ = false;
  engine::LineRenderer& line = MakeLine("line");
  line.material = mat;
  lineRenderer = &line;
  const glm::vec3 p = GetTouchPosition(finger.screenPosition);
  lastPos = p;
  if (!IsZero(p)) {
    paintPos.push_back(p);
    if (DataManager* data = DataManager::Instance()) data->SetVibrator(0.5f);
  } else {
    // The stroke stays open with lastPos at zero, so FingerUpdate can still begin it at the first
    // board point the finger reaches.
    startedOffBoard_ = true;
  }
  line.points = paintPos;
  isPressed = true;
  saidOutOfInk = false;
  Emit(CTEventType::PRESS_OR_RELEASE_SCREEN, {true, finger.screenPosition});
}

void Line2dHelper::FingerUpdate(const engine::Finger& finger) {
  if (finger.startedOverGui || !stroke_.Follows(finger)) return;
  Game* game = Game::Instance();
  DataManager* data = DataManager::Instance();
  if (!game || !data || !game->IsCanDrawLine) {
    lastPos = glm::vec3(0.0f);
    return;
  }
  if (!isPressed) return;
  const glm::vec2 s = finger.screenPosition;
  const glm::vec3 p = GetTouchPosition(s);
  // While lastPos is zero this is the distance from the world origin and not a step, which is why
  // the first branch below adds its point without charging ink.
  const float d = glm::distance(lastPos, p);
  if (d > kMinStep && !IsZero(p)) {
    // Any ink above zero pays for a whole step: with 0.01 left, a step of 0.05 is still drawn and
    // leaves -0.04. The next step is then refused.
    const bool inkLeft = data->Pencil_Drawn_Len > 0.0f;
    if (IsZero(lastPos)) {
      if (inkLeft) {
        paintPos.push_back(p);
        lastPos = p;
      } else {
        SayOutOfInk();
        TellOutOfInk();
      }
    } else if (isCrossObstacle(p, lastPos)) {
      // lastPos stays at the last accepted point, so the stroke goes on from there once the
      // straight way to the finger is clear. Until then the assist line shows the refused way.
      if (inkLeft) {
        DrawAssistLine(lastPos, p);
        refusedMove_ = true;
      }
    } else if (inkLeft) {
      DestroyAssistLine();
      paintPos.push_back(p);
      lastPos = p;
      data->SetVibrator(0.5f);
      // Charges the distance that FingerUp sums again between neighbouring points when it gives
      // back the ink of a short stroke.
      data->Pencil_Drawn_Len -= d;
      Emit(CTEventType::DRAW_PENCIL);
      data->IsDrawing = true;
      game->ReArmRestCheck();
    } else {
      SayOutOfInk();
      TellOutOfInk();
    }
    Emit(CTEventType::PRESS_SCREEN_MOVE, {s});
  }
  if (lineRenderer) lineRenderer->points = paintPos;
}

void Line2dHelper::FingerUp(const engine::Finger& finger) {
  // Only the drawing finger ends a stroke; another one lifting releases nothing (one that began on the interface
  // still tells of its release when no stroke is on).
  if (!stroke_.Follows(finger) && (stroke_.following() || !finger.startedOverGui)) return;
  DataManager* data = DataManager::Instance();
  if (data) data->IsDrawing = false;
  Emit(CTEventType::PRESS_OR_RELEASE_SCREEN, {false, finger.screenPosition});
  if (finger.startedOverGui) return;
  // Released before the permission test below, so that the next finger can be taken even when
  // drawing is not allowed.
  stroke_.Release(finger);
  Game* game = Game::Instance();
  if (!game || !game->IsCanDrawLine) {
    lastPos = glm::vec3(0.0f);
    return;
  }
  std::vector<glm::vec3> refused;
  float length = 0.0f;
  // Measures along the path, not from end to end: (0,0), (0.1,0), (0.1,0.1) come to 0.2, which is
  // under kShortestLine and makes no bar.
  for (std::size_t i = 1; i < paintPos.size(); ++i) length += glm::distance(paintPos[i - 1], paintPos[i]);
  // A dot is not a bar: it would hold nothing, yet start the balls on their way.
  const bool madeLine = paintPos.size() > 1 && length >= kShortestLine;
  // A single point is neither a line nor too short, as no step was charged that could be given
  // back.
  const bool tooShort = paintPos.size() > 1 && !madeLine;
  if (madeLine) {
    if (Line3dManager* lines = Line3dManager::Instance()) lines->Generate3dLine(std::vector<glm::vec3>(paintPos));
    game->SetGameStatus(GameStatus::GAMING);
  } else if (refusedMove_) {
    refused = paintPos;
    // If the assist line is still up, the refused way flashes instead of the stroke. Its points
    // are copied now because the children are destroyed below.
    if (assistLineRenderer) refused = assistLineRenderer->points;
  }
  if (tooShort && data) {
    data->Pencil_Drawn_Len += length;  // nothing was made of that ink
    Emit(CTEventType::DRAW_PENCIL);
  }
  isPressed = false;
  paintPos.clear();
  // Must come before FlashRefused, whose line is also a child of this object and would be swept
  // away with the rest.
  for (const auto& child : object().children()) world().Destroy(*child);
  lineRenderer.reset();
  // One reason is told per stroke, and a crossing goes before shortness: a short stroke that met
  // an obstacle gets its ink back but is reported as Crossed.
  if (!refused.empty()) {
    FlashRefused(std::move(refused));
    Refuse(StrokeRefusal::Crossed, finger.screenPosition);
  } else if (tooShort) {
    Refuse(StrokeRefusal::TooShort, finger.screenPosition);
  } else if (startedOffBoard_ && !madeLine && !refusedMove_ && IsZero(lastPos)) {
    Refuse(StrokeRefusal::StartedInWall, finger.screenPosition);
  }
}

void Line2dHelper::Refuse(StrokeRefusal why, glm::vec2 screenPoint) {
  Emit(CTEventType::STROKE_REFUSED, {static_cast<int>(why), screenPoint});
  const Game* game = Game::Instance();
  // The event above goes out for every refusal, the glow only when the current level differs from
  // the one remembered. Without a level nothing is remembered.
  if (!game || !game->level || shownWhereLinesGo_.get() == game->level.get()) return;
  shownWhereLinesGo_ = game->level;
  ShowWhereLinesGo();
}

void Line2dHelper::ShowWhereLinesGo() {
  const Game* game = Game::Instance();
  const int obstacle = LayerNamed(world(), LayerCfg::OBSTACLE);
  if (!game || !game->level || obstacle < 0) return;
  const glm::vec4 glow{1.0f, 0.35f, 0.2f, 1.0f};
  for (engine::Collider* collider : game->level->GetComponentsInChildren<engine::Collider>()) {
    if (collider->object().layer() != obstacle) continue;
    auto* look = collider->object().GetComponent<engine::MeshRenderer>();
    if (!look || !look->material) continue;
    // The renderer gets a copy of its own to tint, and its shared material back when the glow is over.
    const std::shared_ptr<const engine::Material> own = look->material;
    auto tinted = std::make_shared<engine::Material>(*own);
    look->material = tinted;
    // The tween can outlive the renderer, so the end callback holds a Ref and checks it, while
    // `own` keeps the shared material alive until it is put back.
    const engine::Ref<engine::MeshRenderer> renderer(look);
    // Starts four fifths of the way to the glow: a white wall begins at (1, 0.48, 0.36, 1) and
    // fades back to white.
    const glm::vec4 from = glm::mix(own->color, glow, 0.8f);
    world()
        .tweens()
        .To([tinted](glm::vec4 color) { tinted->color = color; }, from, own->color, kWhereLinesGoSeconds)
        .OnComplete([renderer, own] {
          if (renderer) renderer->material = own;
        });
  }
}

// Keeps its own flag beside saidOutOfInk, so the event and the log line are each limited to one
// per stroke. FingerDown clears both.
void Line2dHelper::TellOutOfInk() {
  if (toldOutOfInk_) return;
  toldOutOfInk_ = true;
  Emit(CTEventType::OUT_OF_INK);
}

void Line2dHelper::FlashRefused(std::vector<glm::vec3> points) {
  engine::LineRenderer& flash = MakeLine("RefusedFlash");
  flash.material = assistMat ? assistMat : mat;
  flash.points = std::move(points);
  flash.width = paintSize * 1.6f;
  // The next stroke's release destroys this object's children, perhaps before the fade is over, so
  // both callbacks check the Ref first.
  const engine::Ref<engine::LineRenderer> line(&flash);
  const glm::vec4 bright{1.0f, 0.1f, 0.1f, 1.0f};
  // Only alpha changes, from 1 to 0 over 0.45 seconds; then the holder object is destroyed along
  // with its line.
  world()
      .tweens()
      .To(
          [line](glm::vec4 color) {
            if (line) line->color = color;
          },
          bright, glm::vec4(bright.r, bright.g, bright.b, 0.0f), 0.45f)
      .OnComplete([line] {
        if (line) line->world().Destroy(line->object());
      });
}

}  // namespace game
