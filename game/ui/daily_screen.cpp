/*
 * Builds the daily level's screen from values read once: the local day picks the level, and the
 * store tells whether that day is won and how long the streak is. Nothing here refreshes the texts
 * later, so a new day or a win shows only when the screen is built again. Its two buttons leave
 * through the caller's callbacks.
 */
#include "game/ui/daily_screen.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/economy/daily_level.h"
#include "game/economy/wardrobe.h"
#include "game/game/game.h"
#include "game/game/level_choice.h"
#include "game/ui/ui_builder.h"

namespace game {

engine::SceneObject& BuildDailyScreen(engine::SceneObject& parent, std::function<void()> onBack,
                                      std::function<void()> onPlay) {
  using namespace ui_builder;
  engine::World& world = parent.world();
  const GamePlatform& platform = GamePlatform::Of(world);
  const engine::KeyValueStore* store = platform.store.get();
  const std::vector<int> levels = GameLaunch::Instance() ? GameLaunch::Instance()->ValidLevelIds : std::vector<int>{};
  const int day = platform.localDay;
  const int level = DailyLevelId(day, levels);
  const Catalogue* catalogue = Wardrobe::Of(world).catalogue();
  // Without a catalogue the bonus counts as 0, and the reward line can then read "+0 gold".
  const int bonus = catalogue ? catalogue->dailyBonus : 0;
  const int streak = DailyStreak(store, day);

  engine::SceneObject& screen = Filling(parent, "Daily");
  Backdrop(screen, {0.07f, 0.05f, 0.16f, 1.0f});
  Label(Piece(screen, "Title", {0.5f, 0.5f}, {0.0f, 560.0f}, {1000.0f, 140.0f}), "DAILY LEVEL", 96);
  Label(Piece(screen, "Date", {0.5f, 0.5f}, {0.0f, 440.0f}, {900.0f, 70.0f}), DayText(day), 48);
  engine::SceneObject& badge = Piece(screen, "Badge", {0.5f, 0.5f}, {0.0f, 210.0f}, {360.0f, 300.0f});
  badge.AddComponent<engine::ui::Image>().color = {0.95f, 0.66f, 0.12f, 1.0f};
  Label(Piece(badge, "Caption", {0.5f, 0.5f}, {0.0f, 90.0f}, {340.0f, 60.0f}), "TODAY", 46);
  Label(Piece(badge, "Level", {0.5f, 0.5f}, {0.0f, -30.0f}, {340.0f, 160.0f}),
        level > 0 ? "Level " + std::to_string(level) : "-", 76);
  const bool wonToday = DailyWonOn(store, day);
  // The calendar check comes first, so with an invalid day the prompt to set the clock shows
  // whatever wonToday holds.
  auto& reward = Label(Piece(screen, "Bonus", {0.5f, 0.5f}, {0.0f, -20.0f}, {1000.0f, 70.0f}),
                       !IsCalendarDay(day) ? "Set the clock to today's date to play"
                       : wonToday          ? "Won today: come back tomorrow"
                                           : "First win today: +" + std::to_string(bonus) + " gold",
                       50);
  reward.color = {1.0f, 0.86f, 0.3f, 1.0f};
  Label(Piece(screen, "Streak", {0.5f, 0.5f}, {0.0f, -110.0f}, {1000.0f, 70.0f}),
        "Streak: " + std::to_string(streak) + (streak == 1 ? " day" : " days"), 50);
  // A level of 0 or below leaves nothing to play: the badge shows "-" and the screen gets only its
  // BACK button.
  if (level > 0)
    Button(screen, "Play", "PLAY", {0.0f, -290.0f}, {520.0f, 140.0f}, [&world, level, onPlay = std::move(onPlay)] {
      // The choice is written first, so that it is in place when onPlay and then EnterLevel run.
      // The level is the one captured at building, the same as the badge shows, while Game is
      // looked up only after onPlay returns.
      LevelChoice& choice = LevelChoice::Of(world);
      choice.replayLevelId = level;
      choice.daily = true;
      onPlay();
      if (Game* game = Game::Instance()) game->EnterLevel();
    });
  Button(screen, "Close", "BACK", {0.0f, -460.0f}, {420.0f, 120.0f}, std::move(onBack));
  return screen;
}

}  // namespace game
