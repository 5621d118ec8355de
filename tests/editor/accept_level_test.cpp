/*
 * Plays levels made in the editor through the same entry points as the app and checks which are
 * accepted. A share code must lead to the same text and the same run as the level's file, and a
 * level holding the whole palette must boot and drop balls. The last test collects levels and
 * codes that must be refused, each with the words its refusal has to contain. The levels come from
 * first_level.h, where FirstLevel is the one with its winning solution recorded.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/common/made_levels.h"
#include "game/editor/share_code.h"
#include "tests/editor/first_level.h"
#include "tests/support/content_root.h"

namespace app {
namespace {

TEST(AcceptLevel, AProvenLevelIsTakenInFromItsCodeAndPlaysAsItsFileDoes) {
  const game::MadeLevel level = testing_support::FirstLevel();
  // This run of the plain text is the yardstick: the proof from the code must collect as many
  // balls in as many frames.
  const LevelResult fromFile = PlayMadeLevel(testing_support::ContentRoot(), game::WriteMadeLevel(level));
  ASSERT_EQ(fromFile.error, "");
  EXPECT_TRUE(fromFile.won) << fromFile.collected << " of " << fromFile.required;

  const AcceptedLevel accepted = AcceptShareCode(testing_support::ContentRoot(), game::ShareCodeOf(level));
  ASSERT_TRUE(accepted.level) << accepted.refusal;
  EXPECT_EQ(accepted.text, game::WriteMadeLevel(level));
  EXPECT_EQ(accepted.proof.collected, fromFile.collected);
  EXPECT_EQ(accepted.proof.frames, fromFile.frames);
}

// Every piece of the palette, as the editor writes it, starts in a game: its parts find what they refer to.
TEST(AcceptLevel, EveryPieceOfThePaletteStartsInAGame) {
  LevelRunOptions options;
  options.session.contentRoot = testing_support::ContentRoot();
  options.session.madeLevel = game::WriteMadeLevel(testing_support::EveryPieceLevel());
  options.strokes = std::vector<SolutionStroke>{{0, 0.2, {{1.5, 3.5}, {2.0, 3.5}}}};  // a first touch starts it
  LevelRun run(options);
  ASSERT_TRUE(run.Boot()) << run.result().error;
  const LevelResult result = run.RunFrames(240);
  EXPECT_EQ(result.error, "");
  EXPECT_GT(result.ballsCreated, 0);
  run.session().Quit();
}

TEST(AcceptLevel, RefusesWithTheReasonALevelItsSolutionDoesNotWinOrTheLoaderWouldNotTake) {
  game::LevelEditor unproven = testing_support::FirstLevelEditor();
  game::LevelEditor losing = testing_support::FirstLevelEditor();
  losing.RecordSolution({{0, 0.3, {{-1.5, -2.0}, {-1.0, -2.0}}}});  // far from the balls' way
  game::LevelEditor noGoal = testing_support::FirstLevelEditor();
  // Piece 0 is the goal box. The solution is recorded after the deletion because an edit drops a
  // recorded one, and the refusal would then be about the missing solution.
  noGoal.Delete(0);
  noGoal.RecordSolution(testing_support::FirstLevelSolution());
  // The compact form has no space after the colon, so the searched text has none. It is 19
  // characters long, and 2001 is one above the limit. The text is changed directly because the
  // editor holds the number of balls to 2000.
  std::string tooManyBalls = game::WriteMadeLevel(testing_support::FirstLevel(), true);
  tooManyBalls.replace(tooManyBalls.find("\"InitBallNumber\":50"), 19, "\"InitBallNumber\":2001");
  struct Case {
    const char* what;
    std::string code;
    const char* says;
  };
  const Case cases[] = {
      {"never won", game::ShareCodeOf(unproven.level()), "carries no solution"},
      {"a losing solution", game::ShareCodeOf(losing.level()), "its own solution does not win it (0 of the 30"},
      {"no goal box", game::ShareCodeOf(noGoal.level()), "does not win"},
      {"a field out of range", game::EncodeShareCode(tooManyBalls), "InitBallNumber: expected 0 .. 2000"},
      {"a bad code", "Lnot-a-level", "the code is refused: the code is damaged"},
  };
  for (const Case& c : cases) {
    const AcceptedLevel accepted = AcceptShareCode(testing_support::ContentRoot(), c.code);
    EXPECT_FALSE(accepted.level) << c.what;
    EXPECT_NE(accepted.refusal.find(c.says), std::string::npos) << c.what << ": " << accepted.refusal;
  }
}

}  // namespace
}  // namespace app
