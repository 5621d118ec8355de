#pragma once
// The game data: the current level's counters and the saved progress.

#include <vector>

#include "game/core/scene_singleton.h"
#include "game/core/written_by.h"

namespace game {

class Game;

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
};

}  // namespace game
