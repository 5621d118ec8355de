/*
 * Checks how command lines are parsed into Switches for the two executables, kWindow and kSim.
 * Parse turns a list of words into an argv and builds a Switches from it, with the shipped table
 * and rules unless a test passes its own. The tests then read ok() and error() for lines taken or
 * refused, and the typed getters for values. The last test holds the shipped table, the help text
 * and the rules against each other, so a switch added to one of them has to fit the others.
 */
#include "app/common/switches.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace app {
namespace {

// words is taken by value because argv needs writable characters. The pointers in argv are good
// only until Parse returns, when words is destroyed.
Switches Parse(Program program, std::vector<std::string> words, std::span<const Switch> table = SwitchTable(),
               std::span<const SwitchRule> rules = SwitchRules()) {
  // argv[0] is the program's own name by convention, so the words under test start at index 1.
  words.insert(words.begin(), "program");
  std::vector<char*> argv;
  // This must come after the insert above: growing or shifting the vector would leave the pointers
  // aimed at the wrong strings.
  for (std::string& word : words) argv.push_back(word.data());
  return Switches(program, static_cast<int>(argv.size()), argv.data(), table, rules);
}

TEST(Switches, CommandLinesAreTakenOrRefusedWithTheReason) {
  struct Case {
    Program program;
    std::vector<std::string> words;
    std::string error;  // empty: taken
  };
  // The same words can be taken by one executable and refused by the other: --frames 0 passes for
  // kSim, while kWindow counts from 1. Rows with two switches test the rules between them, and
  // their text is the reason a player or developer gets to read.
  const std::vector<Case> cases = {
      {kSim, {"--level", "5", "--solution", "--until-settle"}, ""},
      {kSim, {"--level", "0"}, "--level takes a whole number from 1 to 1000000, not '0'"},
      {kSim, {"--frames", "0"}, ""},
      {kWindow, {"--frames", "0"}, "--frames takes a whole number from 1 to 100000000, not '0'"},
      {kWindow, {"--until-settle"}, "unknown argument '--until-settle'"},
      {kSim, {"--open", "map"}, "unknown argument '--open'"},
      {kWindow, {"--open", "map"}, ""},
      {kWindow, {"--open", "shops"}, "--open takes pause, map, finished, shop or daily"},
      {kWindow, {"--open"}, "--open needs a value"},
      {kSim, {"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {kSim, {"--race", "--sketch"}, "--race and --sketch are two boards; give one"},
      {kWindow, {"--level", "3", "--race"}, "--race is a board of its own"},
      {kSim, {"--input", "f.json", "--solution"}, "--input and --solution both drive the finger; give one"},
      {kSim, {"--sketch", "--solution"}, "--solution plays a level; the boards take --input"},
      {kWindow, {"--screenshot", "a.png"}, "--screenshot needs --frames"},
      {kWindow, {"--screenshot", "a.png", "--frames", "3"}, ""},
      {kWindow, {"--screen", "600x800", "--input", "f.json"}, "the finger script names its own screen"},
      {kSim, {"--screen", "600x800", "--input", "f.json"}, ""},
      {kSim, {"--frames", "9", "--until-settle"}, "--frames and --until-settle both say when to stop"},
      {kSim, {"--sketch", "--until-settle"}, "the practice board never settles"},
      {kSim, {"--code", "X1", "--level", "2"}, "--level, --level-file and --code each name the level to play"},
      {kSim, {"--share"}, "--share needs the --level-file to share"},
      {kSim, {"--level-file", "a.json", "--share"}, ""},
      {kSim, {"--code", "X1", "--race"}, "a made level is played on the levels' board"},
      {kWindow, {"--code", "X1"}, ""},
      {kWindow, {"--code", "X1", "--edit"}, "--code plays a shared level: not with the editor, a board or a level"},
      {kWindow, {"--edit"}, ""},
      {kWindow, {"--edit", "mine.json", "--show-fps"}, ""},
      {kWindow, {"--edit", "--edit"}, "--edit is given twice"},
      {kWindow, {"--edit", "mine.json", "--level", "3"}, "--edit opens the editor: not with a board"},
      {kWindow, {"--edit", "--open", "map"}, "--open shows a screen of the levels, not of the editor"},
      {kWindow, {"--open", "shop", "--race"}, "--open shows a screen of the levels; --race is a board of its own"},
      {kWindow, {"--open", "daily", "--sketch"}, "--open shows a screen of the levels; --sketch is a board of its own"},
      {kWindow, {"--race", "--open", "pause"}, "--race is a board of its own"},
  };
  for (const Case& c : cases) {
    // The line is rebuilt only to name the failing case in the messages.
    std::string line(ProgramName(c.program));
    for (const std::string& word : c.words) line += " " + word;
    const Switches args = Parse(c.program, c.words);
    if (c.error.empty()) {
      EXPECT_TRUE(args.ok()) << line << ": " << args.error();
    } else {
      EXPECT_FALSE(args.ok()) << line;
      // A substring is enough, so the error may say more around the expected reason.
      EXPECT_NE(args.error().find(c.error), std::string::npos) << line << ": " << args.error();
    }
  }
}

TEST(Switches, ValuesAreReadAsTheirKind) {
  const Switches sim = Parse(kSim, {"--seed", "18446744073709551615", "--level", "7", "--screen", "600x800", "--input",
                                    "f.json", "--until-settle"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  // This is 2^64 - 1, the largest 64-bit unsigned value: reading it through a signed integer or a
  // double would not give it back.
  EXPECT_EQ(sim.Unsigned("--seed"), 18446744073709551615ULL);
  EXPECT_EQ(sim.Integer("--level"), 7);
  EXPECT_EQ(sim.Size("--screen"), glm::ivec2(600, 800));
  EXPECT_EQ(sim.Text("--input"), "f.json");
  EXPECT_TRUE(sim.Flag("--until-settle"));
  EXPECT_FALSE(sim.Flag("--race"));
  // A switch that was not given reads as nullopt, which a caller can tell from a given 0.
  EXPECT_EQ(sim.Integer("--frames"), std::nullopt);

  // A value that may be left out is the next word unless that is a switch.
  const Switches bare = Parse(kWindow, {"--edit", "--show-fps"});
  EXPECT_TRUE(bare.Flag("--edit"));
  // --edit was given without its value: Flag says it is there, while Text has nothing to return.
  // Callers that care need to ask both.
  EXPECT_EQ(bare.Text("--edit"), std::nullopt);
  EXPECT_TRUE(bare.Flag("--show-fps"));
  EXPECT_EQ(Parse(kWindow, {"--show-fps", "--edit", "mine.json"}).Text("--edit"), "mine.json");

  // --help wins over anything else on the line, even a broken one.
  EXPECT_TRUE(Parse(kWindow, {"--level", "x", "--help"}).help());
}

// A rule may name one value of a switch: only that value is refused.
TEST(Switches, ARuleOnOneValueRefusesOnlyThatValue) {
  // A table and a rule of the test's own keep it independent of the shipped ones.
  const std::array table{
      Switch{"--open", "pause|shop", SwitchKind::Choice, 0, 0, kBoth, "open"},
      Switch{"--race", "", SwitchKind::Flag, 0, 0, kBoth, "race"},
  };
  // The rule is bound to kWindow, so the same words pass for kSim in the last check below.
  const std::array rules{SwitchRule{RuleKind::Refuses, "--open=shop", "--race", kWindow, "no shop in a race"}};
  EXPECT_EQ(Parse(kWindow, {"--open", "shop", "--race"}, table, rules).error(), "no shop in a race");
  EXPECT_TRUE(Parse(kWindow, {"--open", "pause", "--race"}, table, rules).ok());
  EXPECT_TRUE(Parse(kSim, {"--open", "shop", "--race"}, table, rules).ok());
}

TEST(Switches, HelpListsEverySwitchOfItsExecutableAndTheRulesNameOnlyKnownSwitches) {
  for (const Program program : {kWindow, kSim}) {
    const std::string help = HelpText(program);
    // rfind with position 0 can match only at the start, so this asks whether the help begins with
    // the usage line.
    EXPECT_EQ(help.rfind("usage: " + std::string(ProgramName(program)) + " [", 0), 0u) << help;
    for (const Switch& row : SwitchTable()) {
      bool taken = false;
      // A name may stand in several rows, each for other executables, so a switch counts as taken
      // if one of its rows covers this program. Testing row alone would expect the help to leave
      // out a switch that another row gives it.
      for (const Switch& other : SwitchTable()) taken = taken || (other.name == row.name && (other.programs & program));
      // The line break, indent and trailing space pin the whole name at the start of a line:
      // without the space, --level would also be found in --level-file.
      const bool listed = help.find("\n  " + std::string(row.name) + " ") != std::string::npos;
      EXPECT_EQ(listed, taken) << ProgramName(program) << " --help and " << row.name;
    }
  }
  EXPECT_NE(HelpText(kWindow).find("--open pause|map|finished|shop|daily"), std::string::npos);
  for (const SwitchRule& rule : SwitchRules()) {
    for (const std::string_view pattern : {rule.first, rule.second}) {
      // A pattern such as --open=shop is cut to --open; one without '=' stays whole, since find
      // then gives npos and substr takes everything.
      const std::string_view name = pattern.substr(0, pattern.find('='));
      bool known = false;
      // The bitwise and is nonzero when the row and the rule share at least one executable.
      for (const Switch& row : SwitchTable()) known = known || (row.name == name && (row.programs & rule.programs));
      EXPECT_TRUE(known) << "the rule '" << rule.why << "' names " << name << ", which its executables do not take";
    }
  }
}

}  // namespace
}  // namespace app
