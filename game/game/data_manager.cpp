#include "game/game/data_manager.h"

#include <numeric>

#include "game/core/behaviour_extensions.h"
#include "game/game/play_wiring.h"
#include "game/game/save_manager.h"

namespace game {
namespace {

// A cached progress value: -1 sends the read to the store again (for "none" values that is the normal case).
int ReadThrough(int& cache, int (SaveManager::*get)()) {
  if (cache != -1) return cache;
  SaveManager* save = SaveManager::Instance();
  if (save) cache = (save->*get)();
  return cache;
}

void WriteThrough(int& cache, int value, void (SaveManager::*write)(int)) {
  cache = value;
  if (SaveManager* save = SaveManager::Instance()) (save->*write)(value);
}

}  // namespace

int DataManager::Gold() { return ReadThrough(gold, &SaveManager::GetGold); }
void DataManager::Gold(int value) { WriteThrough(gold, value, &SaveManager::WriteGold); }
int DataManager::LevelId() { return ReadThrough(levelId, &SaveManager::GetLevelId); }
void DataManager::LevelId(int value) { WriteThrough(levelId, value, &SaveManager::WriteLevelId); }
int DataManager::LastLevelId() { return ReadThrough(lastLevelId, &SaveManager::GetLastLevelId); }
void DataManager::LastLevelId(int value) { WriteThrough(lastLevelId, value, &SaveManager::WriteLastLevelId); }
int DataManager::NoPassLevelId() { return ReadThrough(noPassLevelId, &SaveManager::GetNoPassLevelId); }
void DataManager::NoPassLevelId(int value) { WriteThrough(noPassLevelId, value, &SaveManager::WriteNoPassLevelId); }

void DataManager::SetVibrator(float Intensity) {
  if (!vibrationOn || isVibratoring) return;
  isVibratoring = true;
  if (const auto& vibrate = PlayWiring::Of(world()).vibrate) vibrate(Intensity);
  BehaviourExtensions::Delay(*this, 0.025f, [this] { isVibratoring = false; });
}

int DataManager::GetStar() const { return std::accumulate(smallLevelStar.begin(), smallLevelStar.end(), 0); }

void DataManager::reset() {
  remainBallNumber = 0;
  Pencil_Drawn_Len = 0;
  Pencil_Draw_Max_Len = 0;
  mult = 0;
  extra = 0;
  storeBallNum = 0;
  collectBallNum = 0;
  smallLevelStar.clear();
  passBallNumber = 0;
  smallLvNumber = 1;
  GenerateBallNumber = 0;
  MaxCloneBallNumber = 0;
  isCountDowning = false;
  IsDrawing = false;
  DownTimeInterval = 0;
}

}  // namespace game
