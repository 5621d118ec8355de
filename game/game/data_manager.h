#pragma once
// The game data: the current level's counters and the saved progress.

#include <functional>
#include <memory>
#include <vector>

#include "game/core/scene_singleton.h"
#include "game/core/written_by.h"

namespace game {

class Game;

// One view's watch on the gold (see DataManager::WatchGold); the watch ends when the handle goes.
class GoldWatch {
 public:
  GoldWatch() = default;
  explicit GoldWatch(std::shared_ptr<void> entry) : entry_(std::move(entry)) {}
  bool active() const { return entry_ != nullptr; }

 private:
  std::shared_ptr<void> entry_;
};

// The shared record of game data: the counters and flags of the level being played, and the player's
// progress, read from and written straight through to SaveManager every time: what the game shows is what is
// saved, also after a batch that was rolled back or a write by another game on the same data folder.
class DataManager : public SceneSingleton<DataManager> {
 public:
  int realityLevelId = 1;  // level asset actually loaded

  // The current level; reset() puts these back at every level load.
  float mult = 0;
  int extra = 0;
  int storeBallNum = 0;        // balls collected in this sub-level, released again in the next
  int collectBallNum = 0;      // balls the goal box counted in this level
  float Pencil_Drawn_Len = 0;  // ink left, in world units of stroke length
  float Pencil_Draw_Max_Len = 0;
  std::vector<int> smallLevelStar;  // one rating (0 to 3) per sub-level left, by the ink left then
  int remainBallNumber = 0;         // balls still to leave the current exit tube
  WrittenBy<bool, Game, DataManager> isCountDowning{false};  // the countdown is armed or on screen
  bool isVibratoring = false;                                // haptic gate; survives level loads
  bool vibrationOn = true;  // the player's switch: off drops every request, whatever the gate's cool-down does
  int passBallNumber = 0;
  int smallLvNumber = 1;
  int GenerateBallNumber = 0;  // balls made by doors in this level
  int MaxCloneBallNumber = 0;  // doors make no more once GenerateBallNumber reaches it
  bool IsDrawing = false;
  float DownTimeInterval = 0;  // seconds between release batches

  int Gold();
  void Gold(int value);      // replaces the stored total: a test's starting purse; the game only adds and spends
  bool AddGold(int amount);  // see SaveManager: an increment under the store's lock
  bool SpendGold(int price);
  // Every view that shows the gold (the HUD, the shop, the race's HUD) watches it here, the one place it is
  // kept, and is told the amount each time it changes, by whatever wrote it: a reward, a hint, a purchase.
  // Watchers are told in the order they began; one may end its own watch while told.
  [[nodiscard]] GoldWatch WatchGold(std::function<void(int gold)> onChange);
  // Tells the watchers the gold as the store now holds it; a writer whose batch may have been rolled back calls
  // it once the batch is over.
  void GoldChanged();
  int LevelId();
  void LevelId(int value);
  int LastLevelId();
  void LastLevelId(int value);
  int NoPassLevelId();
  void NoPassLevelId(int value);

  // A haptic pulse, at most one per 0.025 s of game time: requests while the gate is closed are dropped.
  void SetVibrator(float Intensity);

  // The star total of the current level: the sum of smallLevelStar.
  int GetStar() const;
  void reset();

 private:
  using GoldWatcher = std::function<void(int)>;
  std::vector<std::weak_ptr<GoldWatcher>> goldWatchers_;
};

}  // namespace game
