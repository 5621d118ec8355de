#pragma once
// The command line of both executables, inkfall (the window) and inkfall-sim (the simulator): one table of
// switches, one table of the combinations refused, one parser, and --help printed from the tables.
//
// To add a switch, add a row to kSwitches in switches.cpp: its name, what it takes in the usage ("" for a flag;
// for a choice the values joined by '|'), its kind and range, the executables that take it and one line of help.
// Read it where it is used with Flag(), Text(), Integer(), Unsigned(), Size() or Choice().
// To refuse a combination, add a row to kRules: the two switches (a switch written as "--name=value" matches only
// that value of it), the executables it holds for, and the line the refusal prints; a Needs row says the first
// is only given together with the second.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec2.hpp>

namespace app {

// Which executables take a switch or hold a rule: a mask of these.
enum Program : unsigned { kWindow = 1, kSim = 2, kBoth = kWindow | kSim };

// OptionalText takes the word after it as its value unless that is another switch ("--edit [FILE]").
enum class SwitchKind { Flag, Text, OptionalText, Integer, Unsigned, Size, Choice };

struct Switch {
  std::string_view name;   // "--level"
  std::string_view value;  // what follows it in the usage: "N", "FILE"; "" for a flag; the choices for a choice
  SwitchKind kind;
  long long min = 0;  // an Integer's range
  long long max = 0;
  unsigned programs = kBoth;
  std::string_view help;
};

enum class RuleKind { Refuses, Needs };

struct SwitchRule {
  RuleKind kind;
  std::string_view first;   // "--open=shop" matches --open given as shop
  std::string_view second;  // Refuses: not together with this; Needs: only with this
  unsigned programs;
  std::string_view why;  // the whole line the command line is refused with
};

std::span<const Switch> SwitchTable();
std::span<const SwitchRule> SwitchRules();

// "inkfall" or "inkfall-sim".
std::string_view ProgramName(Program program);
// One line: "usage: inkfall [--content DIR] ...", every switch `program` takes.
std::string UsageLine(Program program);
// What --help prints: the usage line, a line for each switch and the combinations refused.
std::string HelpText(Program program);

// The switches given to one executable, read against the tables.
class Switches {
 public:
  // Against the executable's tables; a test gives tables of its own.
  Switches(Program program, int argc, char** argv, std::span<const Switch> table = SwitchTable(),
           std::span<const SwitchRule> rules = SwitchRules());

  // False when the command line is malformed (a missing value, a number out of range, a switch given twice or
  // unknown to this executable) or a rule refuses it; error() gives the first problem in one line.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool help() const { return help_; }

  bool Flag(std::string_view name) const;                        // any switch given, with or without its value
  std::optional<std::string> Text(std::string_view name) const;  // Text, OptionalText and Choice
  std::optional<std::string> Choice(std::string_view name) const { return Text(name); }
  std::optional<long long> Integer(std::string_view name) const;
  std::optional<std::uint64_t> Unsigned(std::string_view name) const;
  std::optional<glm::ivec2> Size(std::string_view name) const;

 private:
  using Value = std::variant<std::monostate, std::string, long long, std::uint64_t, glm::ivec2>;
  // The value of a switch of this executable's table; null when it was not given.
  const Value* Find(std::string_view name) const;
  // Whether `pattern` ("--name" or "--name=value") matches what was given.
  bool Given(std::string_view pattern) const;
  void CheckRules();

  Program program_;
  std::span<const Switch> table_;
  std::span<const SwitchRule> rules_;
  std::map<std::string, Value, std::less<>> given_;
  std::string error_;
  bool help_ = false;
};

}  // namespace app
