/*
 * Parses sound banks from JSON text and checks the sounds made from them, at low sample rates that
 * keep sample counts easy to work out. Bad input is expected to throw a ContentError whose place()
 * points into the JSON. Bank builds larger banks as text, which the budget test uses to go just
 * past or just up to the limits. The last test loads the shipped bank through Load, which reports
 * failure in an error string instead of throwing.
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
  // 0.05 s at 1000 samples a second makes 50 samples.
  EXPECT_EQ(bank.Find("tap")->samples.size(), 50u);
  EXPECT_TRUE(bank.Find("music")->loop);
  // The stated length of 2 s decides the size: the only note starts at 1 s and ends at 1.5 s, and
  // the rest is silence before the loop.
  EXPECT_EQ(bank.Find("music")->samples.size(), 2000u);
  EXPECT_EQ(bank.Find("roar"), nullptr);
}

TEST(SoundBank, BadRecipesAreRefusedWithTheirPlace) {
  // 1e400 does not fit a double, so the JSON parser itself fails and the place is a line of the
  // text, not a path to a field.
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
      // Reached only if Parse did not throw, which is the failure here.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ContentError& error) {
      EXPECT_NE(error.place().find(c.place), std::string::npos) << c.text << " -> " << error.place();
    }
  }
}

// `sounds` sounds of `notes` notes each, every note `seconds` long.
std::string Bank(int sounds, int notes, double seconds, double length = 0) {
  std::string text = R"({"kind": "sound_bank", "sounds": {)";
  for (int s = 0; s < sounds; ++s) {
    // A length of 0, the default, is written out too. The notes name no wave or frequency, so they
    // take the parser's defaults.
    text += (s ? ", \"s" : "\"s") + std::to_string(s) + "\": {\"length\": " + std::to_string(length) + ", \"notes\": [";
    for (int n = 0; n < notes; ++n)
      text += std::string(n ? ", " : "") + "{\"duration\": " + std::to_string(seconds) + "}";
    text += "]}";
  }
  return text + "}}";
}

// A bank that would take gigabytes or minutes to synthesise is refused, at its place, before any of it is made.
TEST(SoundBank, BanksPastTheirBudgetAreRefusedWithTheirPlace) {
  // The totals run up sound by sound, and the place names the one that goes over. In the first row
  // s0 uses up the 120 s, so s1 is refused. In the last row each sound has 200 notes of 0.5 s, or
  // 100 s: s0 to s5 reach 600 s exactly, which is allowed, and s6 goes past it.
  const struct {
    std::string text;
    const char* place;
    const char* expected;
  } cases[] = {
      {Bank(2000, 1, 1, 120), "/sounds/s1", "at most 120 s of sound in the whole bank"},
      {Bank(1, 6000, 20), "/sounds/s0/notes", "at most 256 notes in a sound"},
      {Bank(1, 1, 60), "/sounds/s0/notes/0/duration", "from 0.001"},
      {Bank(10, 200, 0.5), "/sounds/s6", "at most 600 s of notes in the whole bank"},
  };
  for (const auto& c : cases) {
    try {
      SoundBank::Parse(c.text, 22050);
      ADD_FAILURE() << "accepted " << c.place;
    } catch (const ContentError& error) {
      EXPECT_EQ(error.place(), c.place);
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << c.place << ": " << error.what();
    }
  }
  // 256 notes and 120 s are both at their limits; the notes add up to 512 s, under the 600 s
  // allowed.
  EXPECT_EQ(SoundBank::Parse(Bank(1, 256, 2, 120), 100).size(), 1u);  // the budget's own ends are a bank
}

TEST(SoundBank, TheShippedBankHoldsEveryCueOfTheGame) {
  const std::string root = testing_support::ContentRoot().string();
  const auto loaded = SoundBank::Load(root + "/Sounds/sounds.json", 22050);
  ASSERT_NE(loaded.bank, nullptr) << loaded.error;
  for (const char* name : {"ball_click", "door_pass", "goal_count", "pencil", "coin", "win", "lose", "tap", "music"})
    EXPECT_NE(loaded.bank->Find(name), nullptr) << name;
  EXPECT_TRUE(loaded.bank->Find("music")->loop);
  // A folder in place of a file must come back as an error text.
  EXPECT_NE(SoundBank::Load(root + "/Sounds", 22050).error.find("not a readable file"), std::string::npos);
}

}  // namespace
}  // namespace engine
