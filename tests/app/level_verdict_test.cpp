/*
 * Runs a VerdictJob against shell scripts that print canned JSON and checks what the answers add
 * up to in the LevelVerdict. Worker writes such a script into a temporary folder, and Finished
 * polls the job until it is done. One test feeds usable answers and also checks the text
 * DescribeVerdict makes of them; the other feeds unusable answers, then a path with no worker
 * behind it.
 */
#include "app/common/level_verdict.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"

namespace app {
namespace {

// A stand-in for the checker's worker: a shell script answering each question as the worker does.
std::filesystem::path Worker(const std::filesystem::path& folder, const std::string& body) {
  const std::filesystem::path script = folder / "worker.sh";
  // The unnamed stream closes at the end of this statement, so the script is written out before a
  // job can start it.
  std::ofstream(script) << "#!/bin/sh\n" << body;
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

LevelVerdict Finished(VerdictJob& job) {
  // 2000 rounds of 5 ms give the job about 10 s. A job still unfinished by then fails the test,
  // but its verdict is returned all the same.
  for (int i = 0; i < 2000 && !job.done(); ++i) {
    job.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(job.done());
  return job.verdict();
}

TEST(VerdictJob, GathersEveryAnswerOfTheWorkerIntoTheVerdict) {
  testing_support::TempFolder folder("inkfall-verdict");
  // Probes at 30 fps collect 33, others 40; shifts left win; each grid slice wins 2 of 100 (listed in "wins").
  const auto worker = Worker(folder.path(), R"(case "$*" in
  *--stage*) echo '{"won": 2, "tried": 100, "wins": [[1, 2]], "trapped": [0]}' ;;
  *"--fps 30"*) echo '{"collected": 33, "required": 30, "won": true, "trapped": 0}' ;;
  *"--shift -0.20"*) echo '{"collected": 40, "required": 30, "won": true, "trapped": 0}' ;;
  *--shift*) echo '{"collected": 10, "required": 30, "won": false, "trapped": 0}' ;;
  *) echo 'a line the worker logs'; echo '{"collected": 40, "required": 30, "won": true, "trapped": 2}' ;;
esac
)");
  VerdictJob job(worker, folder.path(), folder.path() / "level.json", 2);
  const LevelVerdict verdict = Finished(job);
  EXPECT_EQ(verdict.error, "");
  EXPECT_EQ(verdict.margins[0].collected, 33);
  EXPECT_EQ(verdict.margins[1].collected, 40);
  // The 30 fps answer says 0 trapped and the fallback answer 2, so the 0 must not hide the 2.
  EXPECT_EQ(verdict.trapped, 2);
  EXPECT_EQ(verdict.shiftsTried, 4);
  EXPECT_EQ(verdict.shiftsWon, 1);
  ASSERT_EQ(verdict.gridTotal.size(), 2u);
  // Four answers of 2 wins in 100 add up to 8 of 400, the 2.00 % in the text below.
  EXPECT_EQ(verdict.gridWins[1], 8);
  EXPECT_EQ(verdict.gridTotal[1], 400);
  const auto lines = DescribeVerdict(verdict, true);
  EXPECT_EQ(lines[0], "margin at 30 fps: 33/30 60 fps: 40/30 144 fps: 40/30");
  EXPECT_EQ(lines[2], "straight strokes that win: 2.00 % 2.00 %");
}

// A worker that is missing or answers in another shape gives a verdict that says so, never a crash.
TEST(VerdictJob, AWorkerThatAnswersNothingUsableIsSaidSo) {
  testing_support::TempFolder folder("inkfall-verdict");
  for (const std::string& body :
       {std::string("echo not json\n"), std::string("echo '{\"won\": [1], \"tried\": \"x\"}'\n")}) {
    VerdictJob job(Worker(folder.path(), body), folder.path(), folder.path() / "level.json", 1);
    const LevelVerdict verdict = Finished(job);
    // The second body is valid JSON of the wrong types: its array must not count as wins.
    EXPECT_EQ(verdict.gridWins[0], 0) << body;
    if (body.find("not json") != std::string::npos) {
      EXPECT_NE(verdict.error.find("gave no answer"), std::string::npos);
    }
  }
  VerdictJob missing(folder.path() / "no-such-worker", folder.path(), folder.path() / "level.json", 1);
  EXPECT_NE(Finished(missing).error.find("gave no answer"), std::string::npos);
}

}  // namespace
}  // namespace app
