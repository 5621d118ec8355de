/*
 * Checks the sinks that take level reports: one appends each report to a file as a line of JSON,
 * the other keeps reports in memory. Most tests give the file sink a path in a temporary folder,
 * make reports, then compare the raw text, the split lines or the parsed JSON with what was
 * reported. Whether the sink is still alive, already destroyed or killed with its process when the
 * file is read is part of what a test proves. The failure tests capture the log as well, since
 * reports that are lost must leave one line there, not one per report.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempFolder;

// getline drops the newline, so a last line without one looks the same here as a finished line,
// and an empty file gives no lines. Tests that care about the exact ending compare ReadFile
// instead.
std::vector<std::string> Lines(const fs::path& file) {
  std::istringstream text(ReadFile(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

TEST(JsonLinesAnalytics, WritesOneJsonObjectPerReport) {
  TempFolder folder;
  const fs::path file = folder / "analytics.jsonl";
  {
    JsonLinesAnalytics analytics(file);
    EXPECT_TRUE(analytics.IsOpen());
    EXPECT_EQ(analytics.file(), file);
    analytics.LevelStarted("3");
    analytics.LevelFinished("3", true, 12.0f);
    analytics.LevelStarted("4");
    analytics.LevelFinished("4", false, 0.0f);
  }
  EXPECT_EQ(ReadFile(file),
            "{\"event\":\"level_started\",\"level\":\"3\"}\n"
            "{\"event\":\"level_finished\",\"level\":\"3\",\"completed\":true,\"score\":12.0}\n"
            "{\"event\":\"level_started\",\"level\":\"4\"}\n"
            "{\"event\":\"level_finished\",\"level\":\"4\",\"completed\":false,\"score\":0.0}\n");
}

TEST(JsonLinesAnalytics, AppendsToWhatEarlierRunsWrote) {
  TempFolder folder;
  const fs::path file = folder / "analytics.jsonl";
  // Each temporary sink is destroyed at the end of its statement, so the second opens a file the
  // first has already closed, as a later run would.
  JsonLinesAnalytics(file).LevelStarted("1");
  JsonLinesAnalytics(file).LevelStarted("2");
  EXPECT_EQ(Lines(file), (std::vector<std::string>{"{\"event\":\"level_started\",\"level\":\"1\"}",
                                                   "{\"event\":\"level_started\",\"level\":\"2\"}"}));
}

TEST(JsonLinesAnalytics, EachReportIsInTheFileAsSoonAsItIsMade) {
  TempFolder folder;
  const fs::path file = folder / "analytics.jsonl";
  // The sink has to stay alive while the file is read: closing it first would let a buffered
  // report pass too.
  JsonLinesAnalytics analytics(file);
  analytics.LevelStarted("5");
  EXPECT_EQ(Lines(file).size(), 1u) << "nothing waits in a buffer for the sink to close";
}

// Forks ("fast" death tests, the default): the child must write into the folder the parent reads.
TEST(JsonLinesAnalyticsDeathTest, AReportSurvivesTheGameBeingKilledRightAfterIt) {
#if !GTEST_HAS_DEATH_TEST
  GTEST_SKIP() << "no child processes here (WebAssembly)";
#else
  TempFolder folder;
  const fs::path file = folder / "analytics.jsonl";
  // The statement runs in the child. SIGKILL cannot be caught, so no destructor or exit-time flush
  // runs there, and only what was already handed to the system can reach the file.
  EXPECT_EXIT(
      {
        JsonLinesAnalytics analytics(file);
        analytics.LevelFinished("9", true, 3.0f);
        raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(
      Lines(file),
      (std::vector<std::string>{"{\"event\":\"level_finished\",\"level\":\"9\",\"completed\":true,\"score\":3.0}"}));
#endif
}

TEST(JsonLinesAnalytics, ScoresAreWrittenAsTheShortestDecimalOfTheFloat) {
  TempFolder folder;
  const fs::path file = folder / "analytics.jsonl";
  {
    JsonLinesAnalytics analytics(file);
    analytics.LevelFinished("1", true, 0.1f);
    analytics.LevelFinished("1", true, 1234.5f);
    analytics.LevelFinished("1", true, -2.25f);
  }
  std::vector<float> scores;
  for (const std::string& line : Lines(file)) scores.push_back(nlohmann::json::parse(line)["score"].get<float>());
  EXPECT_EQ(scores, (std::vector<float>{0.1f, 1234.5f, -2.25f}));
  // Parsing back to float cannot tell 0.1 from 0.10000000149011612, which is 0.1f widened to
  // double, as both give 0.1f. The text has to be checked too, with the closing brace marking
  // where the number ends.
  EXPECT_NE(ReadFile(file).find("\"score\":0.1}"), std::string::npos);
}

TEST(JsonLinesAnalytics, ALevelNameWithAnyCharactersStaysOneValidLine) {
  TempFolder folder;
  const fs::path file = folder / "analytics.jsonl";
  // The newline matters most: written unescaped it would split the report over two lines.
  const std::string awkward = "say \"hi\"\nback\\slash\ttab 碰撞";
  // The byte 0xff never occurs in valid UTF-8, and nlohmann's dump throws on such input unless
  // told otherwise.
  const std::string invalidUtf8 = "bad \xff byte";
  {
    JsonLinesAnalytics analytics(file);
    analytics.LevelStarted(awkward);
    analytics.LevelStarted(invalidUtf8);
  }
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["level"], awkward);
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
  EXPECT_EQ(nlohmann::json::parse(lines[1])["level"], "bad \xEF\xBF\xBD byte") << "replaced, not thrown";
}

TEST(JsonLinesAnalytics, AFileThatCannotBeOpenedCostsOneLogLineAndTheReports) {
  TempFolder folder;
  const fs::path file = folder / "no such folder" / "analytics.jsonl";
  // Created before the sink, so that a line logged while the file is being opened is captured as
  // well.
  LogCapture log;

  JsonLinesAnalytics analytics(file);
  analytics.LevelStarted("1");
  analytics.LevelFinished("1", false, 0.0f);

  EXPECT_FALSE(analytics.IsOpen());
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "analytics: cannot open \"" + file.string() +
                                     "\" for appending (No such file or directory); reports of this run are dropped");
}

TEST(JsonLinesAnalytics, WritesThatFailAreLoggedOnceUntilOneSucceeds) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full, a file that refuses every write";
  LogCapture log;
  JsonLinesAnalytics analytics("/dev/full");
  // Opening /dev/full succeeds and only the writes fail, so this takes a different path from a
  // file that cannot be opened.
  ASSERT_TRUE(analytics.IsOpen());

  analytics.LevelStarted("1");
  analytics.LevelStarted("2");
  analytics.LevelFinished("2", true, 1.0f);

  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "analytics: cannot write to \"/dev/full\" (No space left on device); reports are dropped until the file "
            "takes writes again");
}

TEST(RecordingAnalytics, KeepsEveryReportInOrder) {
  RecordingAnalytics recording;
  Analytics& analytics = recording;
  analytics.LevelStarted("2");
  analytics.LevelFinished("2", true, 18.0f);
  analytics.LevelStarted("3");

  using Kind = AnalyticsReport::Kind;
  EXPECT_EQ(recording.reports(),
            (std::vector<AnalyticsReport>{
                {Kind::LevelStarted, "2"}, {Kind::LevelFinished, "2", true, 18.0f}, {Kind::LevelStarted, "3"}}));
  recording.Clear();
  EXPECT_TRUE(recording.reports().empty());
}

TEST(Analytics, SinksServeThroughTheInterface) {
  TempFolder folder;
  std::vector<std::unique_ptr<Analytics>> sinks;
  sinks.push_back(std::make_unique<JsonLinesAnalytics>(folder / "analytics.jsonl"));
  sinks.push_back(std::make_unique<RecordingAnalytics>());
  for (const auto& sink : sinks) sink->LevelStarted("1");
  // Destroys both sinks through the interface pointer and closes the file before it is read.
  sinks.clear();
  EXPECT_EQ(Lines(folder / "analytics.jsonl").size(), 1u);
}

// A full disk (here: a file size limit) takes a report only in part; the part is cut off again, so the next
// report starts a line of its own, and a line torn by a crash is dropped when the file is opened again.
TEST(JsonLinesAnalytics, TheFileHoldsWholeReportsOnly) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "WebAssembly has no process to fork and kill";
#endif
  TempFolder folder;
  const auto file = folder / "analytics.jsonl";
  JsonLinesAnalytics(file).LevelStarted("1");
  const std::string before = ReadFile(file);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // makes the write fail with an error instead, so the sink lives on to cut off the partial
    // line.
    signal(SIGXFSZ, SIG_IGN);
    // Leaves room for 10 more bytes: the file holds 38, the limit is 48, and the next report needs
    // 69 with its newline. It is set in the child because a lowered hard limit cannot be raised
    // again without privileges.
    const rlimit limit{static_cast<rlim_t>(before.size() + 10), static_cast<rlim_t>(before.size() + 10)};
    setrlimit(RLIMIT_FSIZE, &limit);
    JsonLinesAnalytics(file).LevelFinished("1", true, 12.0f);
    // _exit keeps the child from running the remaining tests and from flushing output buffers
    // copied from the parent.
    _exit(0);
  }
  int status = 0;
  // The file is compared only once the child has ended, so its writing and cutting are over.
  waitpid(child, &status, 0);
  EXPECT_EQ(ReadFile(file), before);

  testing_support::WriteFile(file, before + R"({"event":"level_fini)");
  {
    LogCapture log;
    JsonLinesAnalytics analytics(file);
    // Counted before any report is made: opening the file is what finds the torn line.
    EXPECT_EQ(log.CountContaining("ended in a torn line"), 1);
    analytics.LevelStarted("2");
  }
  const std::vector<AnalyticsReport> expected = {{AnalyticsReport::Kind::LevelStarted, "1"},
                                                 {AnalyticsReport::Kind::LevelStarted, "2"}};
  EXPECT_EQ(JsonLinesAnalytics::Read(file), expected);
  // This time no sink opens the file after the tear, so Read itself has to leave out the
  // unfinished last line.
  testing_support::WriteFile(file, ReadFile(file) + R"({"event":"level_st)");
  EXPECT_EQ(JsonLinesAnalytics::Read(file), expected);
}

}  // namespace
}  // namespace engine
