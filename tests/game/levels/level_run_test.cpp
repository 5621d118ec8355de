#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/level_run.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "tests/support/content_root.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

using testing_support::ContentRoot;

LevelRunOptions SolutionOf(std::optional<int> level) {
  engine::SetLogThreshold(engine::LogLevel::Error);
  LevelRunOptions options;
  options.session.contentRoot = ContentRoot();
  options.session.level = level;
  options.solution = true;
  return options;
}

// A checker plays many runs in one process: each starts from a fresh game, so the same run gives the same result.
TEST(LevelRun, RunsInSequenceAreIndependent) {
  // The first and the last play the saved progress, fresh each time: level 1 unless the first's win leaked.
  const LevelResult first = PlayLevel(SolutionOf(std::nullopt));
  const LevelResult other = PlayLevel(SolutionOf(2));
  const LevelResult again = PlayLevel(SolutionOf(std::nullopt));
  ASSERT_EQ(first.error, "");
  ASSERT_TRUE(first.won);
  EXPECT_EQ(other.level, 2);
  EXPECT_EQ(again.level, 1);
  EXPECT_EQ(again.won, first.won);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.collected, first.collected);
  EXPECT_EQ(again.gold, first.gold);
  EXPECT_EQ(again.ballsCreated, first.ballsCreated);
  EXPECT_EQ(again.progressLevel, 2) << "progress kept in memory does not leak into the next run";
}

// Past the valid levels the progress number names no level file: the solution is the one of the level loaded.
TEST(LevelRun, SolutionInRandomPlayIsTheLoadedLevels) {
  const testing_support::TempFolder folder("inkfall-level-run-random");
  const fs::path& dir = folder.path();
  {
    auto store = engine::KeyValueStore::Open(dir / "progress.sqlite");
    store.SetInt("LEVELID", 44);
    store.SetInt("NOPASSLEVELID", 3);
  }
  LevelRunOptions options = SolutionOf(std::nullopt);
  options.session.dataDir = dir;
  const LevelResult result = PlayLevel(options);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.level, 3);
  EXPECT_TRUE(result.won);
  EXPECT_EQ(result.progressLevel, 45);
}

// A data folder that cannot be used: the level plays on with its progress in memory, the player is told once on
// the toast, and the run reports that nothing was kept.
TEST(LevelRun, ProgressThatCannotBeKeptIsToldOnceAndReported) {
  const testing_support::TempFolder folder("inkfall-level-run-blocked");
  std::ofstream(folder.path() / "a-file") << "where the data folder would be";
  LevelRunOptions options = SolutionOf(1);
  options.session.dataDir = folder.path() / "a-file" / "data";
  LevelRun run(options);
  ASSERT_TRUE(run.Boot()) << run.result().error;
  const std::string told = "Progress cannot be saved";
  int shown = 0;
  bool wasShowing = false;
  while (!run.settled() && run.result().frames < 3000) {
    run.Frame();
    const engine::SceneObject* toast = run.session().world().Find("Toast");
    const auto* text = toast ? toast->GetComponent<engine::ui::Text>() : nullptr;
    const bool showing = toast && toast->activeInHierarchy() && text && text->text == told;
    shown += showing && !wasShowing;
    wasShowing = showing;
  }
  const LevelResult result = run.result();
  EXPECT_TRUE(result.won);
  EXPECT_EQ(shown, 1);
  EXPECT_NE(result.saveError.find("progress could not be kept"), std::string::npos) << result.saveError;
}

TEST(LevelRun, BrokenContentIsAnErrorNotALoss) {
  struct Case {
    const char* what;
    LevelRunOptions options;
    const char* error;  // a part of the message
  };
  LevelRunOptions missingLevel = SolutionOf(99);
  LevelRunOptions noContent = SolutionOf(1);
  noContent.session.contentRoot = "/nonexistent/inkfall-content";
  LevelRunOptions twoDrivers = SolutionOf(1);
  twoDrivers.strokes = std::vector<SolutionStroke>{};
  LevelRunOptions missingScript = SolutionOf(1);
  missingScript.solution = false;
  missingScript.fingerScript = "/nonexistent/fingers.json";
  const Case cases[] = {
      {"a level that is not there", missingLevel, "Maps/level99"},
      {"no content", noContent, "Scenes/Game"},
      {"two drivers", twoDrivers, "give one"},
      {"a missing finger script", missingScript, "/nonexistent/fingers.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelResult result = PlayLevel(c.options, 120);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_FALSE(result.won);
  }
}

}  // namespace
}  // namespace app
