/*
 * Checks how finger scripts in JSON are read, from a string and from a file. A good script yields
 * its screen size and its events sorted by time. A bad one yields no script, but an error that
 * starts with the source's name and the place of the fault, and the same text goes to the log
 * once. The malformed scripts are a table of parameters for one test, while the file tests write
 * to a path of their own and remove it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// The up at 1.0 is listed first on purpose: the events must come out as 0.5, 0.52, 1.0, which file
// order would not give.
constexpr const char* kExample = R"({"screen": [1080, 1920], "events": [
  {"t": 1.0, "finger": 0, "type": "up", "x": 600, "y": 940},
  {"t": 0.5, "finger": 0, "type": "down", "x": 540, "y": 960},
  {"t": 0.52, "finger": 0, "type": "move", "x": 560, "y": 950}]})";

TEST(FingerScriptReader, ReadsScreenAndEventsInTimeOrder) {
  const ScriptedFingers::Loaded loaded = ScriptedFingers::FromJson(kExample);
  ASSERT_TRUE(loaded.script) << loaded.error;
  EXPECT_EQ(loaded.script->screen(), glm::ivec2(1080, 1920));
  const auto& events = loaded.script->events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].t, 0.5);
  EXPECT_EQ(events[0].event.type, FingerEventType::Down);
  EXPECT_EQ(events[0].event.position, glm::vec2(540, 960));
  EXPECT_EQ(events[1].event.type, FingerEventType::Move);
  EXPECT_EQ(events[2].event.type, FingerEventType::Up);
  EXPECT_EQ(events[2].event.position, glm::vec2(600, 940));
}

struct Malformed {
  const char* name;
  const char* text;
  const char* error;  // what follows "s.json: "; for syntax errors only the start of it
};

// Wraps event text in an otherwise valid script, so that the events are the only thing wrong with
// it.
std::string Events(const std::string& events) { return R"({"screen": [1080, 1920], "events": [)" + events + "]}"; }

class FingerScriptMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(FingerScriptMalformed, IsRefusedWithItsPlaceAndOneLogLine) {
  LogCapture log;
  const ScriptedFingers::Loaded loaded = ScriptedFingers::FromJson(GetParam().text, "s.json");
  EXPECT_FALSE(loaded.script);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. It lets syntax errors end in the parser's own wording.
  EXPECT_EQ(loaded.error.rfind(std::string("s.json: ") + GetParam().error, 0), 0u) << loaded.error;
  ASSERT_EQ(log.lines().size(), 1u);
  // The log line is the returned error behind "input: ", so both must change together.
  EXPECT_EQ(log.lines()[0].text, "input: " + loaded.error);
}

// Named strings at namespace scope, because the table below keeps only their c_str() pointers,
// which would dangle if taken from temporaries. This text is 36 characters long and breaks off
// inside the array, so the error is expected at column 37, just past its end.
const std::string kNotJson = R"({"screen": [1080, 1920], "events": [})";
const std::string kBadType = Events(R"({"t": 0, "finger": 0, "type": "tap", "x": 1, "y": 1})");
const std::string kNoX = Events(R"({"t": 0, "finger": 0, "type": "down", "y": 1})");
const std::string kNegativeT = Events(R"({"t": -1, "finger": 0, "type": "down", "x": 1, "y": 1})");
const std::string kTextT = Events(R"({"t": "soon", "finger": 0, "type": "down", "x": 1, "y": 1})");
const std::string kHalfFinger = Events(R"({"t": 0, "finger": 1.5, "type": "down", "x": 1, "y": 1})");
const std::string kEventNotObject = Events(R"(3)");
// The largest double is about 1.8e308. The wrapper takes 36 characters and `{"t": ` six more, so
// the number starts at column 43, where the error must point.
const std::string kTimeBeyondADouble = Events(R"({"t": 1e400, "finger": 0, "type": "down", "x": 1, "y": 1})");
const std::string kMoveNotDown = Events(R"({"t": 0, "finger": 0, "type": "move", "x": 1, "y": 1})");
// Each event is valid by itself. The fault lies in their sequence, so the error must name the
// second event, /events/1, and the time of the first down.
const std::string kDownTwice = Events(R"({"t": 0, "finger": 0, "type": "down", "x": 1, "y": 1},
                                         {"t": 1, "finger": 0, "type": "down", "x": 1, "y": 1})");
// Equal times keep file order, so this up comes before the down it would need.
const std::string kUpBeforeDownAtOneTime = Events(R"({"t": 0, "finger": 0, "type": "up", "x": 1, "y": 1},
                                                     {"t": 0, "finger": 0, "type": "down", "x": 1, "y": 1})");

// The last argument turns the `name` field into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FingerScriptMalformed,
    ::testing::Values(
        Malformed{"NotJson", kNotJson.c_str(), "line 1, column 37: "},
        Malformed{"NotAnObject", "[]", "top level: expected an object with \"screen\" and \"events\""},
        Malformed{"NoScreen", R"({"events": []})",
                  "top level: expected \"screen\", [width, height] in whole pixels from 16 to 16384"},
        Malformed{"ScreenOfOneNumber", R"({"screen": [1080], "events": []})",
                  "/screen: expected [width, height] in whole pixels from 16 to 16384"},
        Malformed{"ScreenNoWindowCanHave", R"({"screen": [100000, 100000], "events": []})",
                  "/screen: expected [width, height] in whole pixels from 16 to 16384"},
        Malformed{"ScreenOfAFewPixels", R"({"screen": [8, 1920], "events": []})",
                  "/screen: expected [width, height] in whole pixels from 16 to 16384"},
        Malformed{"NoEvents", R"({"screen": [1080, 1920]})", "top level: expected \"events\", an array of events"},
        Malformed{"EventsNotAnArray", R"({"screen": [1080, 1920], "events": {}})",
                  "/events: expected an array of events"},
        Malformed{"EventNotAnObject", kEventNotObject.c_str(), "/events/0: expected an event object"},
        Malformed{"UnknownType", kBadType.c_str(), "/events/0/type: expected \"down\", \"move\" or \"up\""},
        Malformed{"MissingX", kNoX.c_str(), "/events/0: expected \"x\", a number of pixels"},
        Malformed{"NegativeTime", kNegativeT.c_str(), "/events/0/t: expected a time of 0 or more"},
        Malformed{"TimeAsText", kTextT.c_str(), "/events/0/t: expected a time in seconds"},
        Malformed{"TimeBeyondADouble", kTimeBeyondADouble.c_str(),
                  "line 1, column 43: expected a number within a double's range, not '1e400'"},
        Malformed{"FractionalFinger", kHalfFinger.c_str(),
                  "/events/0/finger: expected a finger index, a whole number of 0 or more"},
        Malformed{"MoveOfAFingerNotDown", kMoveNotDown.c_str(),
                  "/events/0: finger 0 is not down; expected a down before this move"},
        Malformed{"DownOfAFingerAlreadyDown", kDownTwice.c_str(),
                  "/events/1: finger 0 is already down (since t = 0); expected an up before this down"},
        Malformed{"UpBeforeDownAtOneTime", kUpBeforeDownAtOneTime.c_str(),
                  "/events/0: finger 0 is not down; expected a down before this up"}),
    [](const auto& info) { return std::string(info.param.name); });

class FingerScriptFile : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run at the same time in separate processes
  // from sharing a file.
  FingerScriptFile()
      : path_(std::filesystem::temp_directory_path() /
              ("inkfall-fingers-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json")) {}
  // Removing a file that was never written is not an error.
  ~FingerScriptFile() override { std::filesystem::remove(path_); }

  const std::filesystem::path& Write(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // caller loads the path.
    std::ofstream(path_) << text;
    return path_;
  }

  std::filesystem::path path_;
};

TEST_F(FingerScriptFile, LoadsAFile) {
  const ScriptedFingers::Loaded loaded = ScriptedFingers::Load(Write(kExample));
  ASSERT_TRUE(loaded.script) << loaded.error;
  EXPECT_EQ(loaded.script->events().size(), 3u);
}

TEST_F(FingerScriptFile, RefusalNamesTheFile) {
  LogCapture log;
  EXPECT_EQ(ScriptedFingers::Load(Write(kBadType)).error,
            path_.string() + ": /events/0/type: expected \"down\", \"move\" or \"up\"");
  // This name is never written, so the load fails on the missing file and not on its contents.
  EXPECT_EQ(ScriptedFingers::Load(path_.string() + ".missing").error,
            path_.string() + ".missing: the file does not exist");
  // One line for each of the two refusals.
  EXPECT_EQ(log.lines().size(), 2u);
}

// A script far beyond any real one is refused before it is read, so it costs no memory.
TEST_F(FingerScriptFile, AHugeScriptIsRefusedUnread) {
  LogCapture log;
  // The text is a bad script itself, so reading it would lead to a different error from the one
  // about size.
  Write(kBadType);
  // 200 << 20 is 209715200 bytes, well over the limit of 33554432, which is 32 << 20. Both numbers
  // appear in the expected message.
  std::filesystem::resize_file(path_, std::uintmax_t{200} << 20);  // sparse: nothing is written
  const std::string error = ScriptedFingers::Load(path_).error;
  EXPECT_NE(error.find("the file is 209715200 bytes, more than the 33554432 that are read"), std::string::npos)
      << error;
}

}  // namespace
}  // namespace engine
