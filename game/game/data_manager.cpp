/*
 * Keeps the current level's counters in memory and passes gold and level progress through to the
 * save store. The stored values share two helpers that cope with a missing SaveManager, and the
 * gold writes here end in GoldChanged, which reads the total once and hands it to the live
 * watchers.
 */
#include "game/game/data_manager.h"

#include <numeric>

#include "game/core/behaviour_extensions.h"
#include "game/game/play_wiring.h"
#include "game/game/save_manager.h"

namespace game {
namespace {

// Taking the getter as a member pointer keeps the null check in one place; the fallback is what
// callers see while there is no store.
int Read(int (SaveManager::*get)(), int fallback) {
  SaveManager* save = SaveManager::Instance();
  return save ? (save->*get)() : fallback;
}

void Write(int value, void (SaveManager::*write)(int)) {
  if (SaveManager* save = SaveManager::Instance()) (save->*write)(value);
}

}  // namespace

int DataManager::Gold() { return Read(&SaveManager::GetGold, 0); }
void DataManager::Gold(int value) {
  Write(value, &SaveManager::WriteGold);
  GoldChanged();
}
// Returns false both without a store and when the store refuses; watchers then hear nothing.
bool DataManager::AddGold(int amount) {
  SaveManager* save = SaveManager::Instance();
  const bool added = save && save->AddGold(amount);
  if (added) GoldChanged();
  return added;
}
bool DataManager::SpendGold(int price) {
  SaveManager* save = SaveManager::Instance();
  const bool spent = save && save->SpendGold(price);
  if (spent) GoldChanged();
  return spent;
}

// The handle holds the only lasting strong reference and the list a weak one, so dropping the
// handle ends the watch without a call back here.
GoldWatch DataManager::WatchGold(std::function<void(int gold)> onChange) {
  auto entry = std::make_shared<GoldWatcher>(std::move(onChange));
  goldWatchers_.push_back(entry);
  return GoldWatch(std::move(entry));
}

void DataManager::GoldChanged() {
  std::erase_if(goldWatchers_, [](const auto& watcher) { return watcher.expired(); });
  if (goldWatchers_.empty()) return;
  const int now = Gold();
  // A copy: a watcher may begin or end watches while it is told.
  const auto watchers = goldWatchers_;
  // lock skips a watcher whose handle went earlier in this round, and keeps the function alive
  // while it runs, even if it drops its own handle.
  for (const auto& watcher : watchers)
    if (const auto live = watcher.lock()) (*live)(now);
}
int DataManager::LevelId() { return Read(&SaveManager::GetLevelId, 1); }
void DataManager::LevelId(int value) { Write(value, &SaveManager::WriteLevelId); }
int DataManager::LastLevelId() { return Read(&SaveManager::GetLastLevelId, -1); }
void DataManager::LastLevelId(int value) { Write(value, &SaveManager::WriteLastLevelId); }
int DataManager::NoPassLevelId() { return Read(&SaveManager::GetNoPassLevelId, -1); }
void DataManager::NoPassLevelId(int value) { Write(value, &SaveManager::WriteNoPassLevelId); }

void DataManager::SetVibrator(float Intensity) {
  if (!vibrationOn || isVibratoring) return;
  // The gate closes even when no vibrate function is wired, and the delayed call opens it again.
  isVibratoring = true;
  if (const auto& vibrate = PlayWiring::Of(world()).vibrate) vibrate(Intensity);
  BehaviourExtensions::Delay(*this, 0.025f, [this] { isVibratoring = false; });
}

int DataManager::GetStar() const { return std::accumulate(smallLevelStar.begin(), smallLevelStar.end(), 0); }

// Ink and the clone limit go to 0, so a level's own values must be set after this call, not
// before. The loaded level's id, the vibration switch and the gold watchers are left alone.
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
