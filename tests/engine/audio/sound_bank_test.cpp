/*
 * Checks that a sound bank turns JSON recipes into samples, names the place of a bad recipe, and
 * finds the game's cues in the shipped content. Parse works on text and throws ContentError, while
 * Load works on a path and returns a bank or an error text.
 */
#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/json_read.h"
#include "tests/support/content_root.h"

namespace engine {
namespace {

TEST(SoundBank, ReadsNamedRecipes) {
  const SoundBank bank = SoundBank::Parse(R"({"kind": "sound_bank", "sounds": {
      "tap": {"notes": [{"wave": "sine", "frequency": 880, "duration": 0.05}]},
      "music": {"length": 2, "loop": true, "notes": [{"wave": "triangle", "start": 1, "duration": 0.5}]}}})",
                                          1000);
  ASSERT_NE(bank.Find("tap"), nullptr);
  // 0.05 s at 1000 samples a second.
  EXPECT_EQ(bank.Find("tap")->samples.size(), 50u);
  EXPECT_TRUE(bank.Find("music")->loop);
  // The given length of 2 s decides the size, although the only note ends at 1.5 s.
  EXPECT_EQ(bank.Find("music")->samples.size(), 2000u);
  EXPECT_EQ(bank.Find("roar"), nullptr);
}

TEST(SoundBank, BadRecipesAreRefusedWithTheirPlace) {
  // Each text has one fault. An unknown key is reported at its note, not at the key. The number
  // 1e400 is too large for a double and fails while the text is being read, so its place is a line
  // and not a path.
  const struct {
    const char* text;
    const char* place;
  } cases[] = {
      {R"({"kind": "template", "sounds": {}})", "/kind"},
      {R"({"kind": "sound_bank", "sounds": {"a": {"notes": [{"wave": "saw"}]}}})", "/sounds/a/notes/0/wave"},
      {R"({"kind": "sound_bank", "sounds": {"a": {"notes": [{"volume": 3}]}}})", "/sounds/a/notes/0/volume"},
      {R"({"kind": "sound_bank", "sounds": {"a": {"notes": [{"duration": 1e400}]}}})", "line 1"},
      {R"({"kind": "sound_bank", "sounds": {"a": {"notes": [{"pitch": 2}]}}})", "/sounds/a/notes/0"},
  };
  for (const auto& c : cases) {
    try {
      SoundBank::Parse(c.text, 1000);
      // Reached only if Parse did not throw; the loop then goes on to the remaining cases.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ContentError& error) {
      EXPECT_NE(error.place().find(c.place), std::string::npos) << c.text << " -> " << error.place();
    }
  }
}

TEST(SoundBank, TheShippedBankHoldsEveryCueOfTheGame) {
  const std::string root = testing_support::ContentRoot().string();
  const auto loaded = SoundBank::Load(root + "/Sounds/sounds.json", 22050);
  ASSERT_NE(loaded.bank, nullptr) << loaded.error;
  for (const char* name : {"ball_click", "door_pass", "goal_count", "pencil", "coin", "win", "lose", "tap", "music"})
    EXPECT_NE(loaded.bank->Find(name), nullptr) << name;
  EXPECT_TRUE(loaded.bank->Find("music")->loop);
  // A directory in place of a file must give an error text too.
  EXPECT_NE(SoundBank::Load(root + "/Sounds", 22050).error.find("not a readable file"), std::string::npos);
}

}  // namespace
}  // namespace engine
