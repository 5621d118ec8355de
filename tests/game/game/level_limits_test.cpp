/*
 * Checks that level parameters outside their range stop a level from loading, with an error that
 * names the file, the field and the range. Each check writes a one-component level file to a
 * temporary folder and reads it back through the real resource loader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "game/boot/game_session.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

// A level file holding only its parameters, read through the resource loader.
class LevelLimits : public ::testing::Test {
 protected:
  // An output file stream does not create folders, so Maps has to exist before the first write.
  LevelLimits() {
    std::filesystem::create_directories(root_ / "Maps");
    RegisterContentTypes(registry_);
  }

  // The loader's complaint, empty when the level loads.
  std::string Load(const std::string& field, const std::string& value) {
    // The stream is a temporary: it closes at the end of this statement, so the whole text is on
    // disk before the loader reads it. Each call overwrites the previous level.
    std::ofstream(root_ / "Maps" / "level1.json")
        << R"({"kind": "template", "root": {"name": "level1", "components": [{"type": "Level", ")" << field
        << "\": " << value << "}]}}";
    engine::Resources resources(root_, registry_);
    return resources.Load<engine::Template>("Maps/level1") ? "" : resources.LastError();
  }

  // Must stay declared above root_, which is initialised from its path.
  testing_support::TempFolder folder_{"inkfall-level-limits"};
  std::filesystem::path root_ = folder_.path();
  engine::ComponentRegistry registry_;
};

TEST_F(LevelLimits, OutOfRangeParametersAreRefusedWithFileFieldAndRange) {
  struct Case {
    const char* field;
    // Kept as text and pasted into the JSON unquoted, so the parser sees the number exactly as
    // written here. 3e38 still fits in a float, so it is the range that refuses it.
    const char* value;
    const char* range;
  };
  const Case cases[] = {
      {"InitBallNumber", "2147483647", "from 0 to 2000"},
      {"InitBallNumber", "1000000", "from 0 to 2000"},
      {"InitBallNumber", "-5", "from 0 to 2000"},
      {"passBallNumber", "-1", "from 0 to 10000"},
      {"smallLvNumber", "0", "from 1 to 20"},
      {"smallLvNumber", "1000", "from 1 to 20"},
      {"smallLvNumber", "-1", "from 1 to 20"},
      {"Pencil_Draw_Max_Len", "0", "from 1 to 100"},
      {"Pencil_Draw_Max_Len", "-3", "from 1 to 100"},
      {"downTimeInterval", "3e38", "from 0.02 to 5"},
      {"downTimeInterval", "0", "from 0.02 to 5"},
  };
  for (const Case& c : cases) {
    const std::string error = Load(c.field, c.value);
    EXPECT_NE(error.find("level1.json"), std::string::npos) << c.field << " = " << c.value << ": " << error;
    EXPECT_NE(error.find(std::string("expected ") + c.field + " " + c.range), std::string::npos)
        << c.field << " = " << c.value << ": " << error;
  }
}

TEST_F(LevelLimits, ValuesAtTheEndsLoad) {
  EXPECT_EQ(Load("InitBallNumber", "2000"), "");
  EXPECT_EQ(Load("InitBallNumber", "0"), "");
  EXPECT_EQ(Load("passBallNumber", "0"), "");
  EXPECT_EQ(Load("smallLvNumber", "20"), "");
  // 0.02 has no exact binary form, and as a float it lies just below the double 0.02; a comparison
  // mixing the two types would refuse this end.
  EXPECT_EQ(Load("downTimeInterval", "0.02"), "");
  EXPECT_EQ(Load("downTimeInterval", "5"), "");
}

}  // namespace
}  // namespace game
