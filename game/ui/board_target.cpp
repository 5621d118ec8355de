#include "game/ui/board_target.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/core/transform_extensions.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/ui/ui_builder.h"

namespace game {
namespace {

constexpr float kAnnouncement = 2.5f;  // seconds: the camera's blend to the next board, and a little more

}  // namespace

std::string BoardTarget::Describe(int board, int boards, int passOn, int needed) {
  if (boards <= 1) return "";
  const std::string place = "Board " + std::to_string(board + 1) + "/" + std::to_string(boards);
  if (board >= boards - 1) return place + " \u2022 need " + std::to_string(needed) + " in the box";
  return place + " \u2022 pass on " + std::to_string(passOn) + " \u2022 " + std::to_string(needed) + " at the end";
}

std::string BoardTarget::DescribeHandOver(int board, int boards, int handedOn) {
  return std::to_string(handedOn) + (handedOn == 1 ? " ball" : " balls") + " handed on to board " +
         std::to_string(board + 1) + "/" + std::to_string(boards);
}

void BoardTarget::Awake() {
  using namespace ui_builder;
  // Beside the pause and hint buttons, under the level banner; the toast, when one shows, takes its place. Two
  // lines' room: at a size a small phone still reads, the longer lines wrap.
  engine::SceneObject& holder = Piece(object(), "BoardTarget", {0.5f, 1.0f}, {130.0f, -357.0f}, {760.0f, 104.0f});
  Label(holder, "", 46);
  line = engine::Ref<engine::SceneObject>(holder);
  if (engine::Transform* found = TransformExtensions::GetChildByName(&transform(), "Toast")) toast = &found->object();
}

void BoardTarget::Update() {
  Game* game = Game::Instance();
  const DataManager* data = DataManager::Instance();
  if (!line || !game || !data) return;
  const int board = game->smallLevelId;
  const int boards = data->smallLvNumber;
  const float now = static_cast<float>(world().time().time);
  if (board != shownBoard_) {
    shownBoard_ = board;
    if (board > 0) announcedUntil_ = now + kAnnouncement;
  }
  std::string text;
  if ((toast && toast->activeSelf()) || game->boardSettlesItself || board >= boards ||
      game->gameStatus == GameStatus::READY_SETTLE || game->gameStatus == GameStatus::SETTLE) {
    text = "";
  } else if (now < announcedUntil_) {
    text = DescribeHandOver(board, boards, data->remainBallNumber);
  } else {
    text = Describe(board, boards, game->BallsToPassOn(board), data->passBallNumber);
  }
  auto* label = line->GetComponent<engine::ui::Text>();
  if (label && label->text != text) label->text = text;
  if (line->activeSelf() == text.empty()) line->SetActive(!text.empty());
}

}  // namespace game
