/*
 * Plays cues and music through a mixer and judges the outcome by its count of active voices. Heard
 * supplies the world, a small bank and the player, and each test puts a SoundService or SoundCues
 * on top. Game time moves only when a test adds to it, which keeps the intervals exact.
 */
#include "game/core/sound_service.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_player.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/click_feedback.h"
#include "game/core/game_platform.h"
#include "game/ui/sound_cues.h"

namespace game {
namespace {

struct Heard {
  // Looking up the platform of a world without one trips a development assert, so it is placed
  // before a test makes its service. The player is handed the mixer, which is therefore declared
  // first.
  Heard() { world.services().Emplace<GamePlatform>(); }
  engine::World world;
  engine::Mixer mixer{1000};
  engine::SoundPlayer player{engine::SoundBank::Parse(R"({"kind": "sound_bank", "sounds": {
      "ball_click": {"notes": [{"duration": 0.5}]}, "tap": {"notes": [{"duration": 0.5}]},
      "music": {"loop": true, "notes": [{"duration": 1}]}}})",
                                                      1000),
                             mixer};
};

TEST(SoundService, EachCueWaitsItsIntervalAndNothingPlaysWhileSoundIsOff) {
  Heard heard;
  SoundService sound(heard.world, heard.player);
  ASSERT_EQ(SoundService::Of(heard.world), &sound);
  EXPECT_TRUE(sound.Play(SoundCue::BallClick, 0.5f));
  EXPECT_FALSE(sound.Play(SoundCue::BallClick, 0.5f));  // a pile landing at once is one click
  EXPECT_TRUE(sound.Play(SoundCue::Tap));               // other cues keep their own interval
  // Waiting exactly the minimum interval is enough for the cue to play again.
  heard.world.time().time += SoundService::MinimumInterval(SoundCue::BallClick);
  EXPECT_TRUE(sound.Play(SoundCue::BallClick, 0.5f));
  // Two clicks and one tap; the refused click added no voice.
  EXPECT_EQ(heard.mixer.activeVoices(), 3);

  sound.SetSoundOn(false);
  // Ten seconds rule out the interval as the reason for the refusal that follows.
  heard.world.time().time += 10.0;
  EXPECT_FALSE(sound.Play(SoundCue::BallClick));
  EXPECT_FALSE(sound.Play(SoundCue::Coin));  // not in this bank: never plays
}

TEST(SoundService, MusicLoopsWhileOnAndStopsWhenSwitchedOff) {
  Heard heard;
  SoundService sound(heard.world, heard.player);
  sound.SetMusicOn(true);
  sound.SetMusicOn(true);  // switching on twice plays one loop
  EXPECT_EQ(heard.mixer.activeVoices(), 1);
  sound.SetMusicOn(false);
  EXPECT_EQ(heard.mixer.activeVoices(), 0);
}

TEST(SoundService, AWorldWithoutOneIsSilentAndTheServiceLeavesWithItsOwner) {
  Heard heard;
  EXPECT_EQ(SoundService::Of(heard.world), nullptr);
  { SoundService sound(heard.world, heard.player); }
  // The service ended with its block, so the world must no longer hand out a pointer to it.
  EXPECT_EQ(SoundService::Of(heard.world), nullptr);
}

TEST(SoundCues, EveryButtonTapsAndTheStoredSettingsAreHonoured) {
  Heard heard;
  SoundCues& cues = SoundCues::Attach(heard.world, heard.player);
  // The platform was given no store, so nothing has been saved and both switches start on.
  EXPECT_TRUE(cues.service().soundOn());
  EXPECT_TRUE(cues.service().musicOn());
  EXPECT_EQ(heard.mixer.activeVoices(), 1);  // the music
  engine::SceneObject& object = heard.world.CreateObject("button");
  // The button is made after Attach and gets no handler here, so the extra voice shows that taps
  // are hooked up for buttons in general.
  object.AddComponent<engine::ui::Button>().Click();
  EXPECT_EQ(heard.mixer.activeVoices(), 2);
}

}  // namespace
}  // namespace game
