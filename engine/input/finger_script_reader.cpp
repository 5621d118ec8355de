// Reading finger scripts from JSON, so that every refusal names its place: a JSON pointer (/events/2/x) for a
// value of the wrong shape, line and column for text that is not JSON at all.

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/scripted_fingers.h"

#include "engine/platform/file_read.h"
#include "engine/platform/json_place.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

struct Refusal {
  std::string place;
  std::string expected;
};


const nlohmann::json& Member(const nlohmann::json& object, const std::string& place, const char* key,
                             const char* what) {
  const auto it = object.find(key);
  if (it == object.end()) throw Refusal{place, std::string("expected \"") + key + "\", " + what};
  return *it;
}

double Number(const nlohmann::json& object, const std::string& place, const char* key, const char* what) {
  const nlohmann::json& value = Member(object, place, key, what);
  if (!value.is_number()) throw Refusal{place + "/" + key, std::string("expected ") + what};
  return value.get<double>();
}

glm::ivec2 Screen(const nlohmann::json& root) {
  constexpr const char* kWhat = "[width, height] in whole pixels above 0";
  const nlohmann::json& screen = Member(root, "top level", "screen", kWhat);
  const auto positive = [](const nlohmann::json& n) {
    return n.is_number_integer() && n.get<long long>() > 0 && n.get<long long>() <= INT_MAX;
  };
  if (!screen.is_array() || screen.size() != 2 || !positive(screen[0]) || !positive(screen[1]))
    throw Refusal{"/screen", std::string("expected ") + kWhat};
  return {screen[0].get<int>(), screen[1].get<int>()};
}

FingerEventType Type(const nlohmann::json& event, const std::string& place) {
  constexpr const char* kWhat = "\"down\", \"move\" or \"up\"";
  const nlohmann::json& type = Member(event, place, "type", kWhat);
  if (type == "down") return FingerEventType::Down;
  if (type == "move") return FingerEventType::Move;
  if (type == "up") return FingerEventType::Up;
  throw Refusal{place + "/type", std::string("expected ") + kWhat};
}

int Index(const nlohmann::json& event, const std::string& place) {
  constexpr const char* kWhat = "a finger index, a whole number of 0 or more";
  const nlohmann::json& finger = Member(event, place, "finger", kWhat);
  if (!finger.is_number_integer() || finger.get<long long>() < 0 || finger.get<long long>() > INT_MAX)
    throw Refusal{place + "/finger", std::string("expected ") + kWhat};
  return finger.get<int>();
}

ScriptedFingers::Entry Event(const nlohmann::json& event, const std::string& place) {
  if (!event.is_object()) throw Refusal{place, "expected an event object"};
  ScriptedFingers::Entry entry;
  entry.t = Number(event, place, "t", "a time in seconds");
  if (entry.t < 0.0) throw Refusal{place + "/t", "expected a time of 0 or more"};
  entry.event.finger = Index(event, place);
  entry.event.type = Type(event, place);
  entry.event.position.x = static_cast<float>(Number(event, place, "x", "a number of pixels"));
  entry.event.position.y = static_cast<float>(Number(event, place, "y", "a number of pixels"));
  return entry;
}

struct Placed {
  ScriptedFingers::Entry entry;
  std::string place;
};

struct Parsed {
  glm::ivec2 screen{0};
  std::vector<Placed> events;
};

Parsed Parse(std::string_view text) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    throw Refusal{LineAndColumn(text, error.byte), JsonSyntaxReason(error.what())};
  }
  if (!root.is_object()) throw Refusal{"top level", "expected an object with \"screen\" and \"events\""};
  Parsed parsed;
  parsed.screen = Screen(root);
  const nlohmann::json& events = Member(root, "top level", "events", "an array of events");
  if (!events.is_array()) throw Refusal{"/events", "expected an array of events"};
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string place = "/events/" + std::to_string(i);
    parsed.events.push_back({Event(events[i], place), place});
  }
  return parsed;
}

ScriptedFingers::Loaded Refuse(std::string error) {
  LogError("input: " + error);
  return {nullptr, std::move(error)};
}

}  // namespace

ScriptedFingers::Loaded ScriptedFingers::FromJson(std::string_view text, std::string_view name) {
  Parsed parsed;
  try {
    parsed = Parse(text);
  } catch (const Refusal& refusal) {
    return Refuse(std::string(name) + ": " + refusal.place + ": " + refusal.expected);
  }
  auto script = std::make_shared<ScriptedFingers>(parsed.screen);
  // Whether a finger is down depends on time, not on where an event stands in the file.
  std::stable_sort(parsed.events.begin(), parsed.events.end(),
                   [](const Placed& a, const Placed& b) { return a.entry.t < b.entry.t; });
  for (const Placed& event : parsed.events) {
    if (std::string problem = script->Add(event.entry); !problem.empty())
      return Refuse(std::string(name) + ": " + event.place + ": " + problem);
  }
  return {std::move(script), {}};
}

ScriptedFingers::Loaded ScriptedFingers::Load(const std::filesystem::path& path) {
  std::string problem;
  const std::optional<std::string> text = ReadInputFile(path, problem);
  if (!text) return Refuse(path.string() + ": " + problem);
  return FromJson(*text, path.string());
}

}  // namespace engine
