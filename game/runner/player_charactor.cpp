#include "game/runner/player_charactor.h"

#include "game/game/game.h"

namespace game {

void PlayerCharactor::Update() {
  Game* game = Game::Instance();
  // Only play in progress is settled: asked again after SETTLE, the request would start the settlement over,
  // every second, for as long as the runner lies there.
  if (!game || game->gameStatus != GameStatus::GAMING) return;
  if (charactorStatus == CharactorStatus::DEAD || charactorStatus == CharactorStatus::VICTORY ||
      charactorStatus == CharactorStatus::VICTORY1)
    game->SetGameStatus(GameStatus::READY_SETTLE);
  if (isReachEnd && !isAI) game->SetGameStatus(GameStatus::READY_SETTLE);
}

}  // namespace game
