/*
 * Follows log lines from the logging calls past the threshold to whatever receives them: a sink
 * function, or a LogCapture that stands in for the sink while it lives. Sink and threshold are
 * process-wide state, so the fixture resets both after each test. Captures nest, and each one
 * hands back on destruction what was in force before it.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Leaves the process-wide sink and threshold as the test found them.
class LogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Sinks set by these tests refer to a vector local to the test body, which is gone by now; a
    // later line sent to one would write to a dead object.
    SetLogSink({});
    SetLogThreshold(LogLevel::Info);
  }
};

TEST_F(LogTest, CaptureRecordsEveryLevelWhateverTheThreshold) {
  SetLogThreshold(LogLevel::Error);
  LogCapture log;
  Log(LogLevel::Debug, "store: opening");
  LogInfo("store: opened");
  LogWarning("store: odd value");
  LogError("store: cannot save 'volume'");

  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
  EXPECT_EQ(log.lines()[3].level, LogLevel::Error);
  EXPECT_EQ(log.Count("store: opened"), 1);
  // Count compares the whole text: "store: open" begins two of the captured lines yet counts as
  // none, while CountContaining finds "store: " in all four.
  EXPECT_EQ(log.Count("store: open"), 0);
  EXPECT_EQ(log.CountContaining("store: "), 4);
  log.Clear();
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LogTest, ThresholdDropsLinesBeforeTheSink) {
  std::vector<std::string> seen;
  SetLogSink([&seen](LogLevel, std::string_view text) { seen.emplace_back(text); });
  SetLogThreshold(LogLevel::Warning);
  LogInfo("dropped");
  LogWarning("kept");
  LogError("kept too");
  EXPECT_EQ(seen, (std::vector<std::string>{"kept", "kept too"}));
}

TEST_F(LogTest, EndingACaptureRestoresTheSinkAndThresholdBeforeIt) {
  std::vector<std::string> seen;
  SetLogSink([&seen](LogLevel, std::string_view text) { seen.emplace_back(text); });
  SetLogThreshold(LogLevel::Warning);
  {
    LogCapture outer;
    {
      LogCapture inner;
      LogInfo("to inner");
      EXPECT_EQ(inner.lines().size(), 1u);
    }
    LogInfo("to outer");
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0].text, "to outer");
  }
  // The threshold is Warning again, so this Info line must not reach the sink, though the same
  // level was recorded inside the captures.
  LogInfo("below threshold again");
  LogWarning("to the sink");
  EXPECT_EQ(seen, std::vector<std::string>{"to the sink"});

  // SetLogSink returns the sink it replaces, still callable, so a caller can put it back later.
  const LogSink previous = SetLogSink({});
  ASSERT_TRUE(previous);
  previous(LogLevel::Error, "handed back");
  EXPECT_EQ(seen.back(), "handed back");
}

}  // namespace
}  // namespace engine
