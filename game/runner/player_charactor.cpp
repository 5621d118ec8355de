#include "game/runner/player_charactor.h"

#include "game/game/game.h"

namespace game {

void PlayerCharactor::Update() {
  Charactor::Update();
  Game* game = Game::Instance();
  if (!game) return;
  if (charactorStatus == CharactorStatus::DEAD || charactorStatus == CharactorStatus::VICTORY ||
      charactorStatus == CharactorStatus::VICTORY1)
    game->SetGameStatus(GameStatus::READY_SETTLE);
  if (isReachEnd && !isAI) game->SetGameStatus(GameStatus::READY_SETTLE);
}

}  // namespace game
