/*
 * Tests the life of a level made in the editor: editing it, writing and reading its JSON, listing
 * saved levels and packing one into a share code. Most tests start from the first level of
 * first_level.h, or from the text WriteMadeLevel gives for it, and change one thing. Reads are
 * checked by writing the result again and comparing text, so a field that is written but lost in
 * reading shows up. Refusals are checked by a part of their message, which has to name the place
 * or the reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/editor/level_editor.h"
#include "game/editor/loader_check.h"
#include "game/editor/made_level.h"
#include "game/editor/my_levels.h"
#include "game/editor/share_code.h"
#include "tests/editor/first_level.h"
#include "tests/support/content_root.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

// Binary mode keeps line ends as they are, since the text is compared byte for byte. A file that
// cannot be opened reads as an empty string, so a missing fixture is reported as one that differs.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MadeLevel, SaveLoadSaveIsByteIdenticalAndTheLoaderTakesIt) {
  // The three levels cover an untouched new level, one with a recorded solution and one with two
  // boards and the whole palette.
  for (const MadeLevel& level : {NewMadeLevel(), testing_support::FirstLevel(), testing_support::EveryPieceLevel()}) {
    const std::string saved = WriteMadeLevel(level);
    const MadeLevelRead read = ReadMadeLevel(saved);
    ASSERT_TRUE(read.level) << read.error;
    // Equal text alone would not show a field the writer leaves out, hence the comparisons of
    // pieces, boards and proof below.
    EXPECT_EQ(WriteMadeLevel(*read.level), saved);
    EXPECT_EQ(read.level->pieces, level.pieces);
    EXPECT_EQ(read.level->boards, level.boards);
    EXPECT_EQ(read.level->proven, level.proven);
    // An empty refusal means the game's loader accepts the text.
    EXPECT_EQ(LoaderRefusal(testing_support::ContentRoot(), saved), "");
  }
}

// The file the simulator's tests play is what the editor writes today (regenerate it from the message).
TEST(MadeLevel, TheFirstLevelFixtureIsWhatTheEditorWrites) {
  const std::filesystem::path fixture = std::filesystem::path(INKFALL_EDITOR_FIXTURES) / "first_level.json";
  const std::string written = WriteMadeLevel(testing_support::FirstLevel());
  if (Read(fixture) != written) {
    const std::filesystem::path fresh = std::filesystem::temp_directory_path() / "first_level.json";
    // The fixture itself is left alone: the new text goes to the temporary folder, to be copied
    // over by hand if the change is intended.
    std::ofstream(fresh, std::ios::binary) << written;
    ADD_FAILURE() << fixture << " differs from what the editor writes; the editor's is in " << fresh;
  }
}

TEST(MadeLevel, WhatTheEditorCannotHaveWrittenIsRefusedWithItsPlace) {
  const std::string good = WriteMadeLevel(testing_support::FirstLevel());
  struct Case {
    const char* what;
    std::string from, to;
    const char* says;
  };
  // Each row swaps the first match of from in the good text for to. The searches rely on the
  // writer's indented layout: a space after the colon and one array number to a line, indented by
  // six spaces. The pair -1.15, 1.35 is where FirstLevelEditor places its first ledge, and
  // removing the first brace leaves text that is not JSON.
  const Case cases[] = {
      {"a name outside the palette", "\"Ledge_1\"", "\"Spawner_1\"",
       "'Spawner_1' is not a piece of the editor's palette"},
      {"too many balls", "\"InitBallNumber\": 50", "\"InitBallNumber\": 5000", "InitBallNumber: expected 0 .. 2000"},
      {"four boards", "\"smallLvNumber\": 1", "\"smallLvNumber\": 4", "expected 1 to 3 boards"},
      {"no ink", "\"Pencil_Draw_Max_Len\": 6", "\"Pencil_Draw_Max_Len\": 0", "Pencil_Draw_Max_Len: expected 1 .. 100"},
      {"a post too tall", "0.08,\n      1.0,", "0.08,\n      9.0,", "Post's size"},
      {"a point far away", "-1.15,\n      1.35,", "-1.15,\n      1350,", "expected a point within 60 units"},
      {"another key", "\"solution\":", "\"script\":", "/script"},
      {"not JSON", "{", "", "syntax error"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    const std::size_t at = text.find(c.from);
    // If the writer's layout or the level changes, the row stops here and names itself instead of
    // testing an unchanged level.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    const MadeLevelRead read = ReadMadeLevel(text);
    EXPECT_FALSE(read.level) << c.what;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << c.what << ": " << read.error;
  }
}

// A damaged file among the player's levels is listed with its name and the field; the others still load.
TEST(MyLevels, ADamagedLevelIsRefusedByNameAndFieldAndTheOthersLoad) {
  testing_support::TempFolder folder("inkfall-my-levels");
  std::string damaged = WriteMadeLevel(testing_support::FirstLevel());
  // The searched text is 20 characters long, which is the count replaced; the value becomes a
  // negative pass mark.
  damaged.replace(damaged.find("\"passBallNumber\": 30"), 20, "\"passBallNumber\": -3");
  std::ofstream(folder.path() / "a-good.json") << WriteMadeLevel(testing_support::FirstLevel());
  std::ofstream(folder.path() / "b-damaged.json") << damaged;
  // The first 100 bytes stop in the middle of the JSON, as a write that was broken off would.
  std::ofstream(folder.path() / "c-cut.json") << damaged.substr(0, 100);
  std::ofstream(folder.path() / "notes.txt") << "not a level";
  const std::vector<MyLevel> levels = ListMyLevels(folder.path());
  // Three of the four files are listed: notes.txt is passed over, not reported as damaged. The
  // checks below rely on the list being in order of file name.
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_TRUE(levels[0].level) << levels[0].error;
  EXPECT_FALSE(levels[1].level);
  EXPECT_NE(levels[1].error.find("b-damaged.json: /root/components/0/passBallNumber"), std::string::npos)
      << levels[1].error;
  EXPECT_FALSE(levels[2].level);
  EXPECT_NE(levels[2].error.find("c-cut.json"), std::string::npos) << levels[2].error;
  // The title becomes a-good, and as a-good.json is already there the free name gets the suffix
  // -2.
  EXPECT_EQ(FreeLevelFile(folder.path(), "A Good"), folder.path() / "a-good-2.json");
}

// Each edit on a fresh first level's session, what it leaves, and undo/redo over it.
TEST(LevelEditor, EditsSnapHoldTheirRangesAndUndoAndRedo) {
  // edit returns whether the editor took the change, and holds looks at the level that results.
  struct Case {
    const char* what;
    std::function<bool(LevelEditor&)> edit;
    std::function<bool(const MadeLevel&)> holds;
  };
  // Pieces are numbered in the order first_level.h places them: 0 goal box, 1 ledge, 2 post, 3
  // ledge, 4 wall. Angles go to the nearest 15 degrees, so 37 becomes 30, and 330 is kept as -30.
  // Values out of range are held to the nearest end instead of refused: length 99 becomes 6, 99999
  // balls become 2000, ink 0 becomes 1 and 5 boards become 3.
  const Case cases[] = {
      {"place snaps to the grid",
       [](LevelEditor& e) {
         // On the grid of 0.05, 0.512 goes to 0.5 and -0.977 to -1.0.
         return e.Place(PieceKind::Fire, {0.512, -0.977});
       },
       [](const MadeLevel& l) {
         // The level had five pieces, so the new one is the sixth, at index 5.
         return l.pieces.size() == 6 && l.pieces[5].at == Point{0.5, -1.0};
       }},
      {"move snaps",
       [](LevelEditor& e) {
         // 0.03 is nearer to 0.05 than to 0, and 1.126 nearer to 1.15 than to 1.10.
         return e.Move(1, {0.03, 1.126});
       },
       [](const MadeLevel& l) {
         return l.pieces[1].at == Point{0.05, 1.15};
       }},
      {"rotate snaps to 15 degrees", [](LevelEditor& e) { return e.Rotate(1, 37); },
       [](const MadeLevel& l) { return l.pieces[1].angle == 30.0; }},
      {"rotate wraps round", [](LevelEditor& e) { return e.Rotate(1, 330); },
       [](const MadeLevel& l) { return l.pieces[1].angle == -30.0; }},
      {"resize snaps", [](LevelEditor& e) { return e.Resize(1, 2.02); },
       [](const MadeLevel& l) { return l.pieces[1].length == 2.0; }},
      {"resize holds the palette's range", [](LevelEditor& e) { return e.Resize(1, 99); },
       [](const MadeLevel& l) { return l.pieces[1].length == 6.0; }},
      {"delete", [](LevelEditor& e) { return e.Delete(2); }, [](const MadeLevel& l) { return l.pieces.size() == 4; }},
      {"balls held to the level's limit", [](LevelEditor& e) { return e.SetBalls(99999); },
       [](const MadeLevel& l) { return l.balls == 2000; }},
      {"pass mark", [](LevelEditor& e) { return e.SetPassMark(25); },
       [](const MadeLevel& l) { return l.passMark == 25; }},
      {"ink held to the level's limit", [](LevelEditor& e) { return e.SetInk(0); },
       [](const MadeLevel& l) { return l.ink == 1; }},
      {"release interval", [](LevelEditor& e) { return e.SetReleaseInterval(0.3); },
       [](const MadeLevel& l) { return l.releaseInterval == 0.3; }},
      {"three boards, each its camera and tube", [](LevelEditor& e) { return e.SetBoards(5); },
       [](const MadeLevel& l) {
         // Boards that SetBoards adds come with a camera and tube of their own, set apart along x.
         return l.boards.size() == 3 && l.boards[2].camera.x == 12.0 && l.boards[2].tube.x == 11.0;
       }},
      {"a board's camera moves",
       [](LevelEditor& e) {
         return e.MoveCamera(0, {0.4, 1.0});
       },
       [](const MadeLevel& l) {
         return l.boards[0].camera == Point{0.4, 1.0};
       }},
  };
  for (const Case& c : cases) {
    // A new editor for every case keeps edits and undo history from carrying over to the next one.
    LevelEditor editor = testing_support::FirstLevelEditor();
    // The solution has to be recorded before the edit, or the check that an edit drops the proof
    // would hold without testing anything.
    editor.RecordSolution(testing_support::FirstLevelSolution());
    const MadeLevel before = editor.level();
    ASSERT_TRUE(c.edit(editor)) << c.what << ": " << editor.refusal();
    EXPECT_TRUE(c.holds(editor.level())) << c.what << ":\n" << WriteMadeLevel(editor.level());
    EXPECT_FALSE(editor.level().proven) << c.what << ": an edit keeps a solution the course no longer proves";
    // This copy is taken before the undo, so that the redo has something to be compared with.
    const MadeLevel after = editor.level();
    ASSERT_TRUE(editor.Undo()) << c.what;
    // The text includes the solution, so undo must bring back the proof along with the course.
    EXPECT_EQ(WriteMadeLevel(editor.level()), WriteMadeLevel(before)) << c.what << ": undo";
    ASSERT_TRUE(editor.Redo()) << c.what;
    EXPECT_EQ(WriteMadeLevel(editor.level()), WriteMadeLevel(after)) << c.what << ": redo";
    // One edit was undone and redone, so nothing is left to redo.
    EXPECT_FALSE(editor.Redo()) << c.what;
  }
}

TEST(LevelEditor, RefusesWhatTheLevelCannotHoldAndPicksWhatATapMeets) {
  LevelEditor editor = testing_support::FirstLevelEditor();
  // FirstLevelEditor already has the goal box every new level starts with, so a second one is
  // refused.
  EXPECT_FALSE(editor.Place(PieceKind::GoalBox, {1, 1}));
  EXPECT_NE(editor.refusal().find("one goal box"), std::string::npos);
  EXPECT_FALSE(editor.Rotate(2, 45));  // a post stands upright
  // The level has five pieces, so index 9 names none; the call returns false and changes nothing.
  EXPECT_FALSE(editor.Move(9, {0, 0}));
  EXPECT_FALSE(editor.SetNumber(1, 3));                                     // a ledge has no number
  // The ledge is 1.3 long, centred on (-1.15, 1.35) and turned by -15 degrees. The tap lies about
  // 0.61 along it from the centre, short of the end at 0.65, and about 0.06 off its middle line.
  EXPECT_EQ(editor.PieceAt({-0.55, 1.25}), std::optional<std::size_t>(1));  // near the ledge's right end
  EXPECT_EQ(editor.PieceAt({-0.18, 0.8}), std::optional<std::size_t>(2));   // the post's top
  EXPECT_EQ(editor.PieceAt({0.0, -2.5}), std::nullopt);
  // A new edit after an undo drops what could have been redone.
  editor.Undo();
  editor.SetInk(12);
  EXPECT_FALSE(editor.CanRedo());
}

TEST(ShareCode, RoundTripsInTheUrlSafeAlphabet) {
  // true asks for the compact form, which is the text a share code carries; the indented form
  // would not equal the decoded text.
  const std::string level = WriteMadeLevel(testing_support::FirstLevel(), true);
  const std::string code = ShareCodeOf(testing_support::FirstLevel());
  EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  // The code is less than half as long as even the compact text, so the level must be compressed
  // before it is encoded.
  EXPECT_LT(code.size(), level.size() / 2);
  std::string pasted = code;
  pasted.insert(20, "\n  ");  // line breaks and spaces of a pasted code do not count
  const DecodedShareCode decoded = DecodeShareCode(pasted);
  ASSERT_TRUE(decoded.levelText) << decoded.error;
  EXPECT_EQ(*decoded.levelText, level);
}

TEST(ShareCode, RefusesWhatIsNoCodeOrTooLarge) {
  const std::string code = ShareCodeOf(testing_support::FirstLevel());
  // A level far over the cap that deflates to a short code.
  const std::string huge = EncodeShareCode(std::string(kMaxSharedLevelBytes * 4, ' '));
  struct Case {
    const char* what;
    std::string code;
    const char* says;
  };
  // The first character marks the kind of code, so changing it alone is refused before anything is
  // decoded. The '+' is put at index 10, which the message counts from 1 as character 11. The row
  // of A's is one over the length cap and is refused for its length, not for its first character.
  const Case cases[] = {
      {"empty", "  ", "empty"},
      {"another version", "X" + code.substr(1), "not a level code"},
      {"a foreign character", code.substr(0, 10) + "+" + code.substr(11), "'+' at character 11"},
      {"cut short", code.substr(0, code.size() / 2), "damaged"},
      {"too long", std::string(kMaxShareCodeLength + 1, 'A'), "characters long"},
      {"too large decoded", huge, "more than the 32768"},
  };
  for (const Case& c : cases) {
    const DecodedShareCode decoded = DecodeShareCode(c.code);
    EXPECT_FALSE(decoded.levelText) << c.what;
    EXPECT_NE(decoded.error.find(c.says), std::string::npos) << c.what << ": " << decoded.error;
  }
}

}  // namespace
}  // namespace game
