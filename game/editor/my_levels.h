#pragma once
// MY LEVELS: the player's own levels, every level file in the data folder's levels/, read as the editor reads one.
// A damaged file is listed with its name and what is wrong where, and the others still load. Each good one can be
// played, edited, copied or deleted; the best stars of each are kept in the made levels' own store, apart from the
// designed levels' progress. The screen only asks: the window does the playing and the files.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/editor/made_level.h"

namespace engine {
class KeyValueStore;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

struct MyLevel {
  std::filesystem::path file;
  std::optional<MadeLevel> level;  // empty when the file is refused
  std::string error;               // why: the file and the JSON place
};

// The levels in `folder`, by file name; at most kMaxMyLevels.
inline constexpr std::size_t kMaxMyLevels = 40;
std::vector<MyLevel> ListMyLevels(const std::filesystem::path& folder);

// The key of a made level's best stars in the made levels' store.
std::string BestStarsKey(const std::filesystem::path& file);
// A file in `folder` no level has yet, named after `name`.
std::filesystem::path FreeLevelFile(const std::filesystem::path& folder, const std::string& name);

enum class MyLevelsAction { None, Play, Edit, Copy, Delete, New, PlayCode, Back };
struct MyLevelsRequest {
  MyLevelsAction action = MyLevelsAction::None;
  std::filesystem::path file;
};

class MyLevelsScreen : public engine::Component {
 public:
  static MyLevelsScreen& Attach(engine::World& world, std::filesystem::path folder);
  static MyLevelsScreen* Of(engine::World& world);

  explicit MyLevelsScreen(std::filesystem::path folder) : folder_(std::move(folder)) {}

  MyLevelsRequest TakeRequest();
  void ShowMessage(const std::string& message);

 protected:
  void Awake() override;

 private:
  std::filesystem::path folder_;
  MyLevelsRequest request_;
  engine::ui::Text* message_ = nullptr;
};

}  // namespace game
