// Reading finger scripts from JSON, so that every refusal names its place: a JSON pointer (/events/2/x) for a
// value of the wrong shape, line and column for text that is not JSON at all.

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>

#include "engine/content/json_read.h"
#include "engine/input/scripted_fingers.h"

#include "engine/platform/file_read.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Turns the text of a finger script into a ScriptedFingers, or into a logged error with no script.
// The helpers below check one value each and throw ContentError through Refuse at the first value
// that does not fit, so Parse returns only when the whole shape is right. FromJson catches that
// exception, sorts the parsed events by time and feeds them to Add, which checks the rules between
// events. Load reads a file and hands its text to FromJson.
[[noreturn]] void Refuse(const std::string& place, const std::string& expected) { throw ContentError(place, expected); }

JsonNode Member(const JsonNode& object, const std::string& place, const char* key, const char* what) {
  std::optional<JsonNode> member = object.Find(key);
  if (!member) Refuse(place, std::string("expected \"") + key + "\", " + what);
  return *member;
}

// A missing key is refused at the object, since it has no place of its own, and a value of the
// wrong kind at the key: an event 2 without x gives /events/2, one with a text as x gives
// /events/2/x.
double Number(const JsonNode& object, const std::string& place, const char* key, const char* what) {
  const JsonNode value = Member(object, place, key, what);
  if (!value.IsNumber()) Refuse(place + "/" + key, std::string("expected ") + what);
  return value.Double();
}

// The range is compared as a double, before callers take Int(), so a whole number too large for an
// int is refused rather than narrowed.
bool WholeIn(const JsonNode& value, double low, double high) {
  return value.IsInteger() && value.Double() >= low && value.Double() <= high;
}

glm::ivec2 Screen(const JsonNode& root) {
  // The window takes the script's screen as its own size: the sizes a window can have.
  constexpr const char* kWhat = "[width, height] in whole pixels from 16 to 16384";
  constexpr double kMin = 16, kMax = 16384;
  const JsonNode screen = Member(root, "top level", "screen", kWhat);
  // Anything but an array becomes an empty list, which the size test refuses with the same
  // message. That test must stay first, because it guards the indexing after it.
  const std::vector<JsonNode> sides = screen.IsArray() ? screen.Elements() : std::vector<JsonNode>{};
  if (sides.size() != 2 || !WholeIn(sides[0], kMin, kMax) || !WholeIn(sides[1], kMin, kMax))
    Refuse("/screen", std::string("expected ") + kWhat);
  return {sides[0].Int(), sides[1].Int()};
}

FingerEventType Type(const JsonNode& event, const std::string& place) {
  constexpr const char* kWhat = "\"down\", \"move\" or \"up\"";
  const JsonNode type = Member(event, place, "type", kWhat);
  const std::string name = type.IsString() ? type.String() : std::string();
  if (name == "down") return FingerEventType::Down;
  if (name == "move") return FingerEventType::Move;
  if (name == "up") return FingerEventType::Up;
  Refuse(place + "/type", std::string("expected ") + kWhat);
}

int Index(const JsonNode& event, const std::string& place) {
  constexpr const char* kWhat = "a finger index, a whole number of 0 or more";
  const JsonNode finger = Member(event, place, "finger", kWhat);
  if (!WholeIn(finger, 0, INT_MAX)) Refuse(place + "/finger", std::string("expected ") + kWhat);
  return finger.Int();
}

ScriptedFingers::Entry Event(const JsonNode& event, const std::string& place) {
  if (!event.IsObject()) Refuse(place, "expected an event object");
  ScriptedFingers::Entry entry;
  // Members are checked in the order t, finger, type, x, y, and an event with several mistakes is
  // refused for the first of them only.
  entry.t = Number(event, place, "t", "a time in seconds");
  if (entry.t < 0.0) Refuse(place + "/t", "expected a time of 0 or more");
  entry.event.finger = Index(event, place);
  entry.event.type = Type(event, place);
  entry.event.position.x = static_cast<float>(Number(event, place, "x", "a number of pixels"));
  entry.event.position.y = static_cast<float>(Number(event, place, "y", "a number of pixels"));
  return entry;
}

// An event with its JSON pointer, which has to travel along because sorting loses the event's
// index in the file.
struct Placed {
  ScriptedFingers::Entry entry;
  std::string place;
};

struct Parsed {
  glm::ivec2 screen{0};
  std::vector<Placed> events;
};

// The result holds plain values and strings but no JsonNode, so it can outlive the document, which
// ends with this call.
Parsed Parse(std::string_view text) {
  const JsonDocument document = JsonDocument::Parse(text);
  const JsonNode root = document.root();
  if (!root.IsObject()) Refuse("top level", "expected an object with \"screen\" and \"events\"");
  Parsed parsed;
  parsed.screen = Screen(root);
  const JsonNode events = Member(root, "top level", "events", "an array of events");
  if (!events.IsArray()) Refuse("/events", "expected an array of events");
  for (const JsonNode& event : events.Elements())
    parsed.events.push_back({Event(event, event.pointer()), event.pointer()});
  return parsed;
}

ScriptedFingers::Loaded Refused(std::string error) {
  // Logged before the return, which moves the text out of `error`.
  LogError("input: " + error);
  return {nullptr, std::move(error)};
}

}  // namespace

ScriptedFingers::Loaded ScriptedFingers::FromJson(std::string_view text, std::string_view name) {
  Parsed parsed;
  try {
    parsed = Parse(text);
  } catch (const ContentError& refusal) {
    return Refused(std::string(name) + ": " + refusal.place() + ": " + refusal.what());
  }
  auto script = std::make_shared<ScriptedFingers>(parsed.screen);
  // Whether a finger is down depends on time, not on where an event stands in the file.
  std::stable_sort(parsed.events.begin(), parsed.events.end(),
                   [](const Placed& a, const Placed& b) { return a.entry.t < b.entry.t; });
  // An up at 1.0 listed before its down at 0.5 is accepted, as the down now comes first. At equal
  // times file order decides: for a finger already down, up then down fits, but down then up is
  // refused. One refusal drops the whole script, including the events added so far.
  for (const Placed& event : parsed.events) {
    if (std::string problem = script->Add(event.entry); !problem.empty())
      return Refused(std::string(name) + ": " + event.place + ": " + problem);
  }
  // An empty events array also arrives here and gives a script that is finished() from the start.
  return {std::move(script), {}};
}

ScriptedFingers::Loaded ScriptedFingers::Load(const std::filesystem::path& path) {
  std::string problem;
  const std::optional<std::string> text = ReadInputFile(path, problem);
  if (!text) return Refused(path.string() + ": " + problem);
  return FromJson(*text, path.string());
}

}  // namespace engine
