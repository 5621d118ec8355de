/*
 * Holds the command line of both programs as two tables, one of switches and one of rules between
 * them, and reads an argv against them. The usage line and the help are built from the same
 * tables, so a new row shows up there without further work. A Switches object does all its reading
 * in the constructor: values land in given_, the first problem in error_, and the getters
 * afterwards only look things up. A switch that was not given has no entry at all.
 */
#include "app/common/switches.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/common/command_line.h"
#include "engine/platform/dev_assert.h"

namespace app {

namespace {

using enum SwitchKind;
using enum RuleKind;

// clang-format off
constexpr std::array kSwitches{
  Switch{"--content", "DIR", Text, 0, 0, kBoth, "the content folder (default: the one built with the game)"},
  Switch{"--data-dir", "DIR", Text, 0, 0, kBoth, "where progress is kept (window default: the user's data folder; "
                                                  "simulator default: in memory)"},
  Switch{"--seed", "N", Unsigned, 0, 0, kBoth, "seed of the random source (window default: from the clock; "
                                               "simulator default: 0)"},
  Switch{"--level", "N", Integer, 1, 1'000'000, kBoth, "play this level on every load; a win there moves "
                                                        "no progress and pays as a replay"},
  Switch{"--level-file", "FILE", Text, 0, 0, kSim, "play a made level's file in place of the content's levels"},
  Switch{"--share", "", Flag, 0, 0, kSim, "print the --level-file's share code, once its own solution wins it"},
  Switch{"--code", "CODE", Text, 0, 0, kBoth, "play the level of a share code, once its own solution wins it"},
  Switch{"--input", "FILE", Text, 0, 0, kBoth, "a finger script (JSON of timed finger events) drives the finger"},
  Switch{"--solution", "", Flag, 0, 0, kBoth, "the played level's own solution drives the finger"},
  Switch{"--race", "", Flag, 0, 0, kBoth, "play the race"},
  Switch{"--sketch", "", Flag, 0, 0, kBoth, "play the practice board"},
  Switch{"--screen", "WxH", Size, 0, 0, kBoth, "the screen in pixels (default: 540x960 in the window, the finger "
                                               "script's own, else 1080x1920)"},
  Switch{"--safe-area", "TOP,BOTTOM", Text, 0, 0, kWindow, "pixels of the screen's top and bottom that a notch "
                                                             "and a home bar cover, which the interface keeps off"},
  Switch{"--frames", "N", Integer, 1, 100'000'000, kWindow, "quit after this many frames"},
  Switch{"--frames", "N", Integer, 0, 100'000'000, kSim, "stop after this many frames (default: 600)"},
  Switch{"--until-settle", "", Flag, 0, 0, kSim, "stop when the level settles (at most ten minutes of game time)"},
  Switch{"--fps", "N|MIN-MAX", Text, 0, 0, kSim, "the frame rate to step at, or a range to jitter within"},
  Switch{"--screenshot", "FILE", Text, 0, 0, kWindow, "write a PNG of the last frame"},
  Switch{"--layout", "FILE", Text, 0, 0, kWindow, "write where the interface's pieces are, and any overlaps"},
  Switch{"--open", "pause|map|finished|shop|daily", Choice, 0, 0, kWindow, "open this screen at once"},
  Switch{"--edit", "FILE", OptionalText, 0, 0, kWindow, "open the level editor, on FILE if given (SAVE writes it)"},
  Switch{"--fixed-step", "", Flag, 0, 0, kWindow, "every frame is 1/60 s of game time"},
  Switch{"--show-fps", "", Flag, 0, 0, kWindow, "show frame time and frame rate (F3 toggles it)"},
  Switch{"--log-frames", "FILE", Text, 0, 0, kWindow, "write each frame's time as CSV"},
  Switch{"--log", "FILE", Text, 0, 0, kBoth, "write the game's log, debug lines included"},
  Switch{"--verbose", "", Flag, 0, 0, kWindow, "the console shows the debug lines too"},
  Switch{"--help", "", Flag, 0, 0, kBoth, "print this"},
};

// Rules that share one of these texts show up as a single line in the help, which skips a text it
// has already printed.
constexpr std::string_view kOneLevel = "--level, --level-file and --code each name the level to play; give one";
constexpr std::string_view kMadeOnLevels = "a made level is played on the levels' board";
constexpr std::string_view kEditAlone = "--edit opens the editor: not with a board, a level or the solution";
constexpr std::string_view kCodeAlone = "--code plays a shared level: not with the editor, a board or a level";
constexpr std::string_view kSolutionOnLevels = "--solution plays a level; the boards take --input";

// The order matters: CheckRules stops at the first broken rule, so that is the one message the
// user gets. A Refuses rule works the same whichever switch is named first, while in a Needs rule
// it is the first switch that requires the second.
constexpr std::array kRules{
  SwitchRule{Refuses, "--race", "--sketch", kBoth, "--race and --sketch are two boards; give one"},
  SwitchRule{Refuses, "--race", "--level", kBoth, "--race is a board of its own; --level picks one of the levels"},
  SwitchRule{Refuses, "--sketch", "--level", kBoth, "--sketch is a board of its own; --level picks one of the levels"},
  SwitchRule{Refuses, "--level-file", "--level", kSim, kOneLevel},
  SwitchRule{Refuses, "--code", "--level", kSim, kOneLevel},
  SwitchRule{Refuses, "--code", "--level-file", kSim, kOneLevel},
  SwitchRule{Needs, "--share", "--level-file", kSim, "--share needs the --level-file to share"},
  SwitchRule{Refuses, "--level-file", "--race", kSim, kMadeOnLevels},
  SwitchRule{Refuses, "--level-file", "--sketch", kSim, kMadeOnLevels},
  SwitchRule{Refuses, "--code", "--race", kSim, kMadeOnLevels},
  SwitchRule{Refuses, "--code", "--sketch", kSim, kMadeOnLevels},
  SwitchRule{Refuses, "--input", "--solution", kBoth, "--input and --solution both drive the finger; give one"},
  SwitchRule{Refuses, "--solution", "--race", kBoth, kSolutionOnLevels},
  SwitchRule{Refuses, "--solution", "--sketch", kBoth, kSolutionOnLevels},
  SwitchRule{Refuses, "--edit", "--race", kWindow, kEditAlone},
  SwitchRule{Refuses, "--edit", "--sketch", kWindow, kEditAlone},
  SwitchRule{Refuses, "--edit", "--level", kWindow, kEditAlone},
  SwitchRule{Refuses, "--edit", "--solution", kWindow, kEditAlone},
  SwitchRule{Refuses, "--code", "--edit", kWindow, kCodeAlone},
  SwitchRule{Refuses, "--code", "--race", kWindow, kCodeAlone},
  SwitchRule{Refuses, "--code", "--sketch", kWindow, kCodeAlone},
  SwitchRule{Refuses, "--code", "--level", kWindow, kCodeAlone},
  SwitchRule{Refuses, "--open", "--edit", kWindow, "--open shows a screen of the levels, not of the editor"},
  SwitchRule{Refuses, "--open", "--race", kWindow, "--open shows a screen of the levels; --race is a board of its own"},
  SwitchRule{Refuses, "--open", "--sketch", kWindow, "--open shows a screen of the levels; --sketch is a board of its own"},
  SwitchRule{Refuses, "--screen", "--input", kWindow, "--screen and --input: the finger script names its own screen"},
  SwitchRule{Needs, "--screenshot", "--frames", kWindow, "--screenshot needs --frames: after how many frames to take it"},
  SwitchRule{Needs, "--layout", "--frames", kWindow, "--layout needs --frames: after how many frames to describe it"},
  SwitchRule{Refuses, "--frames", "--until-settle", kSim, "--frames and --until-settle both say when to stop; give one"},
  SwitchRule{Refuses, "--sketch", "--until-settle", kSim, "the practice board never settles; give --frames"},
};
// clang-format on

bool Takes(const Switch& row, Program program) { return (row.programs & program) != 0; }

// " N", " [FILE]" or nothing, as the usage shows what a switch takes.
std::string ValueText(const Switch& row) {
  // A row without a value text is a plain flag and adds nothing after its name.
  if (row.value.empty()) return "";
  return row.kind == SwitchKind::OptionalText ? " [" + std::string(row.value) + "]" : " " + std::string(row.value);
}

// "a, b or c" from "a|b|c".
std::string ChoiceList(std::string_view choices) {
  // For "pause|map|finished|shop|daily" this gives "pause, map, finished, shop or daily".
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t bar = choices.find('|', start);
    // The last item has no bar after it, so npos is passed on as the length and substr takes the
    // rest.
    items.push_back(choices.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The word "or" goes before the last item only, a comma before the ones between.
    if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
    text += items[i];
  }
  return text;
}

// Compares whole items, so "ma" does not pass for "map". With "pause|map" and the value "map", the
// first round compares "pause", start moves to 6 and the second round matches.
bool IsChoice(std::string_view choices, std::string_view value) {
  for (std::size_t start = 0;;) {
    const std::size_t bar = choices.find('|', start);
    if (choices.substr(start, bar == std::string_view::npos ? bar : bar - start) == value) return true;
    if (bar == std::string_view::npos) return false;
    start = bar + 1;
  }
}

}  // namespace

// Both spans look into constexpr arrays at namespace scope, so they stay valid for the whole run
// of the program.
std::span<const Switch> SwitchTable() { return kSwitches; }
std::span<const SwitchRule> SwitchRules() { return kRules; }

std::string_view ProgramName(Program program) { return program == kSim ? "inkfall-sim" : "inkfall"; }

std::string UsageLine(Program program) {
  std::string line = "usage: " + std::string(ProgramName(program));
  for (const Switch& row : kSwitches) {
    // Help is left out of the short line, but HelpText below still lists it.
    if (!Takes(row, program) || row.name == "--help") continue;
    line += " [" + std::string(row.name) + ValueText(row) + "]";
  }
  return line;
}

// Works from the built-in tables, even where a Switches object was given others.
std::string HelpText(Program program) {
  std::string text = UsageLine(program) + "\n";
  for (const Switch& row : kSwitches) {
    if (!Takes(row, program)) continue;
    std::string left = "  " + std::string(row.name) + ValueText(row);
    // Pads the left column to 30 characters but leaves at least one space. "  --seed N" has 10 and
    // is padded to 30; the --open row with its choices has 38 and becomes 39, pushing its help
    // text to the right.
    left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
    text += left + std::string(row.help);
    // Only Integer rows have their bounds applied; the other kinds carry 0 and 0 there, which
    // would read as a range.
    if (row.kind == SwitchKind::Integer)
      text += " (" + std::to_string(row.min) + " to " + std::to_string(row.max) + ")";
    text += "\n";
  }
  text += "refused:\n";
  std::vector<std::string_view> said;
  for (const SwitchRule& rule : kRules) {
    // A rule counts once per text, not once per pair: the three rules that share kOneLevel print
    // one line for the simulator and none for the window.
    if (!(rule.programs & program) || std::find(said.begin(), said.end(), rule.why) != said.end()) continue;
    said.push_back(rule.why);
    text += "  " + std::string(rule.why) + "\n";
  }
  return text;
}

// Reads in a fixed order: switches with an optional value, then help, then the other rows, then
// whatever is left over, and last the rules. Each step keeps an error that an earlier one has set,
// so the user sees the first problem found.
Switches::Switches(Program program, int argc, char** argv, std::span<const Switch> table,
                   std::span<const SwitchRule> rules)
    : program_(program), table_(table), rules_(rules) {
  // A switch whose value may be left out is taken out first: the reader below knows a value as the next word.
  std::vector<char*> words(argv, argv + argc);
  for (const Switch& row : table_) {
    if (row.kind != SwitchKind::OptionalText || !Takes(row, program)) continue;
    // Starts behind the program's name, or at the end when there are no words at all.
    for (auto at = words.begin() + (words.empty() ? 0 : 1); at != words.end();) {
      if (std::string_view(*at) != row.name) {
        ++at;
        continue;
      }
      // The next word is the value unless it begins with a dash. "--edit a.json" takes both words,
      // while "--edit --show-fps" takes only the first and stores no value. A file whose name
      // begins with a dash has to be written with a path, such as ./-a.json.
      const bool valued = at + 1 != words.end() && std::string_view(*(at + 1)).substr(0, 1) != "-";
      // The loop goes on after a repeat, so that every occurrence is removed and the reader below
      // does not stumble over the second one.
      if (given_.contains(row.name) && error_.empty()) error_ = std::string(row.name) + " is given twice";
      if (valued)
        given_[std::string(row.name)] = std::string(*(at + 1));
      else
        given_.try_emplace(std::string(row.name), std::monostate{});
      // erase returns the word after the removed ones, so the iterator is not advanced here.
      at = words.erase(at, valued ? at + 2 : at + 1);
    }
  }
  CommandLine args(static_cast<int>(words.size()), words.data());
  // Asking for help ends the reading here, before leftover words or broken rules are looked at.
  if (args.Flag("--help")) {
    help_ = true;
    return;
  }
  for (const Switch& row : table_) {
    if (!Takes(row, program)) continue;
    const std::string name(row.name);
    // The type stored for each kind has to be the one its getter asks for. A getter that finds
    // another type in the variant returns nothing, just as if the switch had not been given.
    switch (row.kind) {
      case SwitchKind::Flag:
        // A flag stores an empty value; its being in the map is what says it was given.
        if (args.Flag(row.name)) given_[name] = std::monostate{};
        break;
      case SwitchKind::OptionalText: break;  // taken above
      case SwitchKind::Text:
        if (auto text = args.Text(row.name)) given_[name] = std::move(*text);
        break;
      case SwitchKind::Integer:
        if (auto number = args.Integer(row.name, row.min, row.max)) given_[name] = *number;
        break;
      case SwitchKind::Unsigned:
        if (auto number = args.Unsigned(row.name)) given_[name] = *number;
        break;
      case SwitchKind::Size:
        if (auto size = args.Size(row.name)) given_[name] = *size;
        break;
      case SwitchKind::Choice:
        if (auto text = args.Text(row.name)) {
          // For a Choice row the value column is both the text shown in the usage and the list of
          // allowed words.
          if (IsChoice(row.value, *text))
            given_[name] = std::move(*text);
          else if (error_.empty())
            error_ = name + " takes " + ChoiceList(row.value);
        }
        break;
    }
  }
  // Finish comes after every row has had its turn, since only then is a word that nobody took
  // known to be left over.
  if (!args.Finish() && error_.empty()) error_ = args.error() + " (" + UsageLine(program) + ")";
  // Rules are checked only on a line that read without error; after a misread value they could
  // complain about the wrong thing.
  if (error_.empty()) CheckRules();
}

void Switches::CheckRules() {
  for (const SwitchRule& rule : rules_) {
    if (!(rule.programs & program_) || !Given(rule.first)) continue;
    // One comparison serves both kinds. Refuses breaks when the second switch is given: --race
    // with --sketch compares true with true. Needs breaks when it is missing: --share without
    // --level-file compares false with false.
    if (Given(rule.second) == (rule.kind == RuleKind::Refuses)) {
      error_ = rule.why;
      return;
    }
  }
}

// Takes a bare name or name=value. "--open" matches whenever the switch was given, "--open=shop"
// only when it was given with that word.
bool Switches::Given(std::string_view pattern) const {
  const std::size_t equals = pattern.find('=');
  // Without an equals sign the position is npos, and substr then yields the whole pattern.
  const auto found = given_.find(pattern.substr(0, equals));
  if (found == given_.end()) return false;
  if (equals == std::string_view::npos) return true;
  // Only values stored as text can match after the equals sign. A number such as the one --level
  // stores never does, whatever its digits.
  const auto* text = std::get_if<std::string>(&found->second);
  return text && *text == pattern.substr(equals + 1);
}

const Switches::Value* Switches::Find(std::string_view name) const {
  // Without this check a misspelt name, or a switch of the other program, would look just like one
  // that was not given.
  INKFALL_ASSERT(std::any_of(table_.begin(), table_.end(),
                             [&](const Switch& row) { return row.name == name && Takes(row, program_); }),
                 "a switch read that is not in this executable's table");
  const auto found = given_.find(name);
  return found == given_.end() ? nullptr : &found->second;
}

// True for a switch of any kind that was given, not only for plain flags. For --edit it is the way
// to learn that the editor was asked for without a file.
bool Switches::Flag(std::string_view name) const { return Find(name) != nullptr; }

// Serves Text, Choice and OptionalText rows alike. It is empty both when the switch is absent and
// when its optional value was left out; Flag tells the two apart.
std::optional<std::string> Switches::Text(std::string_view name) const {
  const Value* value = Find(name);
  if (const auto* text = value ? std::get_if<std::string>(value) : nullptr) return *text;
  return std::nullopt;
}

// The range was applied while reading, so a number found here already lies between the row's
// bounds.
std::optional<long long> Switches::Integer(std::string_view name) const {
  const Value* value = Find(name);
  if (const auto* number = value ? std::get_if<long long>(value) : nullptr) return *number;
  return std::nullopt;
}

std::optional<std::uint64_t> Switches::Unsigned(std::string_view name) const {
  const Value* value = Find(name);
  if (const auto* number = value ? std::get_if<std::uint64_t>(value) : nullptr) return *number;
  return std::nullopt;
}

std::optional<glm::ivec2> Switches::Size(std::string_view name) const {
  const Value* value = Find(name);
  if (const auto* size = value ? std::get_if<glm::ivec2>(value) : nullptr) return *size;
  return std::nullopt;
}

}  // namespace app
