/*
 * Clicks the pause panel's own buttons in a running session and checks what follows: the paused
 * and quit flags, the stored switches, the labels and the recorded haptic pulses. Each test calls
 * Start() first, because Attach needs the session's world, and keeps the attached panel in
 * `panel`, where PanelButton looks the buttons up.
 */
#include "game/ui/pause_panel.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_player.h"
#include "engine/ui/text.h"
#include "game/core/game_platform.h"
#include "game/core/sound_service.h"
#include "game/ui/settings.h"
#include "main_ui_fixture.h"

namespace game::testing {
namespace {

class PausePanelTest : public MainUITest {
 protected:
  // Needs `panel` set and a Button on the object found. A missing name throws instead of returning
  // null, which is how the last test shows that QUIT is absent.
  engine::ui::Button& PanelButton(const std::string& name) {
    engine::Transform* found = TransformExtensions::GetChildByName(&panel->transform(), name);
    if (!found) throw std::runtime_error("no " + name + " on the pause canvas");
    return *found->object().GetComponent<engine::ui::Button>();
  }
  engine::KeyValueStore& store() { return *GamePlatform::Of(session->world()).store; }

  PausePanel* panel = nullptr;
};

TEST_F(PausePanelTest, TheButtonOpensAndResumeClosesIt) {
  Start();
  panel = &PausePanel::Attach(session->world(), true);
  EXPECT_EQ(PausePanel::Of(session->world()), panel);
  EXPECT_FALSE(panel->paused());
  PanelButton("PauseButton").Click();
  EXPECT_TRUE(panel->paused());
  PanelButton("RESUME").Click();
  EXPECT_FALSE(panel->paused());
  panel->Toggle();  // Esc
  EXPECT_TRUE(panel->paused());
  panel->Toggle();
  EXPECT_FALSE(panel->paused());
  EXPECT_FALSE(panel->quitRequested());
}

TEST_F(PausePanelTest, SwitchesAreStoredUnderTheirOwnKeysAndLeaveProgressAlone) {
  Start();
  // The 7 marks the progress keys before the panel exists, so a write or reset by either switch
  // would show in the last loop.
  for (const char* key : {"GOLD", "LEVELID", "LASTLEVELID", "NOPASSLEVELID"}) store().SetInt(key, 7);
  panel = &PausePanel::Attach(session->world(), true);
  panel->Open();
  PanelButton("SOUND").Click();
  PanelButton("VIBRATION").Click();
  // The fallback of -1 tells a stored 0, switched off, from a key that was never written.
  EXPECT_EQ(store().GetInt(kSound, -1), 0);
  EXPECT_EQ(store().GetInt(kVibrate, -1), 0);
  EXPECT_EQ(store().GetInt(kMusic, -1), -1);  // untouched switches are not written
  EXPECT_FALSE(data().vibrationOn);
  PanelButton("VIBRATION").Click();
  EXPECT_TRUE(data().vibrationOn);
  for (const char* key : {"GOLD", "LEVELID", "LASTLEVELID", "NOPASSLEVELID"})
    EXPECT_EQ(store().GetInt(key, -1), 7) << key;
}

// The switch and the gate's cool-down are two things: the cool-down ending never switches vibration back on, and
// switching it off and on again never reopens a gate that is cooling down.
TEST_F(PausePanelTest, VibrationStaysAsSwitchedWhateverTheGateIsDoing) {
  Start();
  panel = &PausePanel::Attach(session->world(), true);
  panel->Open();
  data().SetVibrator(0.5f);
  PanelButton("VIBRATION").Click();  // off while the gate cools down
  // Long enough for the gate to reopen, so only the switch can hold back the next request and the
  // count stays at 1.
  Run(0.2f);
  data().SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses.size(), 1u) << "switched off, yet it vibrated once the gate reopened";

  PanelButton("VIBRATION").Click();
  data().SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses.size(), 2u);
  PanelButton("VIBRATION").Click();  // off and on again within the cool-down of that pulse
  PanelButton("VIBRATION").Click();
  data().SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses.size(), 2u) << "a second pulse inside one cool-down";
  // Once this wait has ended the cool-down, the switch is on and the gate open, which gives the
  // third pulse.
  Run(0.1f);
  data().SetVibrator(0.5f);
  EXPECT_EQ(haptics->pulses.size(), 3u);
}

TEST_F(PausePanelTest, TheSoundSwitchesSayWhenThereIsNoAudio) {
  Start();
  panel = &PausePanel::Attach(session->world(), true);
  auto label = [this](const std::string& name) {
    return PanelButton(name).object().GetComponentInChildren<engine::ui::Text>()->text;
  };
  panel->Open();
  EXPECT_EQ(label("SOUND"), "SOUND: NO AUDIO");
  EXPECT_EQ(label("MUSIC"), "MUSIC: NO AUDIO");
  EXPECT_EQ(label("VIBRATION"), "VIBRATION: ON");
  panel->Close();

  // An empty bank is enough, as the labels turn on the service being there. The three objects are
  // destroyed in reverse order, so the service goes before the player and mixer it was built on.
  engine::Mixer mixer(1000);
  engine::SoundPlayer player(engine::SoundBank::Parse(R"({"kind": "sound_bank", "sounds": {}})", 1000), mixer);
  SoundService sound(session->world(), player);
  panel->Open();
  PanelButton("SOUND").Click();
  EXPECT_EQ(label("SOUND"), "SOUND: OFF");
  EXPECT_EQ(label("MUSIC"), "MUSIC: ON");
}

TEST_F(PausePanelTest, RestartGoesTheLevelsOwnWayAndQuitOnlyAsks) {
  Start();
  panel = &PausePanel::Attach(session->world(), true);
  // The Ref turns false when the interface it refers to is destroyed, which a raw pointer could
  // not show.
  const engine::Ref<MainUI> before(*ui());
  panel->Open();
  PanelButton("RESTART").Click();
  EXPECT_FALSE(panel->paused());
  Run(0.1f);
  EXPECT_FALSE(before);  // the level was entered again, with a fresh interface
  EXPECT_NE(ui(), nullptr);
  panel->Open();
  PanelButton("QUIT").Click();
  EXPECT_TRUE(panel->quitRequested());
}

TEST_F(PausePanelTest, NoQuitWhereTheGameCannotQuit) {
  Start();
  panel = &PausePanel::Attach(session->world(), false);
  EXPECT_THROW(PanelButton("QUIT"), std::runtime_error);
}

}  // namespace
}  // namespace game::testing
