/*
 * Lists the levels saved as files in a folder and draws them as a full-screen menu, one row per
 * file. Awake reads the folder through ListMyLevels and builds the rows; a file that fails to read
 * still gets a row, showing its error. Buttons carry nothing out themselves: a press only stores
 * an action and a file in request_, which the owner collects with TakeRequest. Best stars come
 * from the key-value store under BestStarsKey, so they hang on the file's name and not on its
 * contents.
 */
#include "game/editor/my_levels.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/file_read.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_platform.h"
#include "game/ui/ui_builder.h"

namespace game {
namespace {

constexpr int kSortingOrder = 400;
constexpr float kRowHeight = 120.0f;
constexpr int kFont = 34;
constexpr glm::vec4 kRefusedColour{0.55f, 0.2f, 0.2f, 1.0f};

}  // namespace

// A folder that cannot be opened yields no entries, so the result is then an empty list and not an
// exception.
std::vector<MyLevel> ListMyLevels(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".json" && entry.is_regular_file(error)) files.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting must come before the cut: it keeps the rows stable
  // and decides which files stay within kMaxMyLevels.
  std::sort(files.begin(), files.end());
  if (files.size() > kMaxMyLevels) files.resize(kMaxMyLevels);
  std::vector<MyLevel> levels;
  for (const auto& file : files) {
    MyLevel entry{file, std::nullopt, {}};
    std::string problem;
    const auto text = engine::ReadInputFile(file, problem);
    // Both failures end up in read.error: an unreadable file brings its read problem, a refused
    // one the parser's message.
    MadeLevelRead read = text ? ReadMadeLevel(*text) : MadeLevelRead{{}, problem};
    entry.level = std::move(read.level);
    if (!entry.level) entry.error = file.filename().string() + ": " + read.error;
    levels.push_back(std::move(entry));
  }
  return levels;
}

// Renaming a file leaves its stars behind under the old key; my-level.json is kept as
// BEST_my-level.
std::string BestStarsKey(const std::filesystem::path& file) { return "BEST_" + file.stem().string(); }

// "My level" gives my-level.json, then my-level-2.json if that exists. Separators and dots turn
// into '-', so a name cannot lead out of the folder. Nothing is created here, so the name stays
// free only until someone writes it.
std::filesystem::path FreeLevelFile(const std::filesystem::path& folder, const std::string& name) {
  std::string slug;
  for (char c : name)
    slug += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                                                        : '-';
  if (slug.empty()) slug = "level";
  std::error_code ignored;
  std::filesystem::path file = folder / (slug + ".json");
  for (int n = 2; std::filesystem::exists(file, ignored); ++n)
    file = folder / (slug + "-" + std::to_string(n) + ".json");
  return file;
}

MyLevelsScreen& MyLevelsScreen::Attach(engine::World& world, std::filesystem::path folder) {
  return ui_builder::OwnCanvas(world, "MyLevelsCanvas", kSortingOrder).AddComponent<MyLevelsScreen>(std::move(folder));
}

MyLevelsScreen* MyLevelsScreen::Of(engine::World& world) { return world.FindObjectOfType<MyLevelsScreen>(); }

// Taking resets the request, so one press is handed over once; a later press before that replaces
// the earlier one.
MyLevelsRequest MyLevelsScreen::TakeRequest() { return std::exchange(request_, MyLevelsRequest{}); }

// Before Awake has made the label there is nowhere to show a message, and it is dropped.
void MyLevelsScreen::ShowMessage(const std::string& message) {
  if (message_) message_->text = message;
}

void MyLevelsScreen::Awake() {
  engine::SceneObject& panel = ui_builder::Filling(object(), "MyLevels");
  panel.AddComponent<engine::ui::Image>().color = {0.07f, 0.05f, 0.16f, 1.0f};
  ui_builder::Label(ui_builder::Piece(panel, "Title", {0.5f, 1.0f}, {0.0f, -170.0f}, {900.0f, 120.0f}), "MY LEVELS",
                    90);
  message_ = &ui_builder::Label(ui_builder::Piece(panel, "Message", {0.5f, 1.0f}, {0.0f, -260.0f}, {1040.0f, 60.0f}),
                                "", kFont);
  const engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  const std::vector<MyLevel> levels = ListMyLevels(folder_);
  if (levels.empty()) message_->text = "No levels of your own yet: NEW makes one";
  float y = 640.0f;
  for (const MyLevel& entry : levels) {
    const std::filesystem::path file = entry.file;
    // The file is captured by value because the buttons' callbacks outlive `levels`, which is
    // local to Awake.
    auto ask = [this, file](MyLevelsAction action) { return [this, file, action] { request_ = {action, file}; }; };
    engine::SceneObject& row = ui_builder::Piece(panel, "Row", {0.5f, 0.5f}, {0.0f, y}, {1040.0f, kRowHeight - 10});
    if (entry.level) {
      const int stars = store ? store->GetInt(BestStarsKey(file), 0) : 0;
      const std::string shown = entry.level->name + (entry.level->proven ? "" : " (not proven)") +
                                (stars > 0 ? "  " + std::to_string(stars) + " stars" : "");
      ui_builder::Label(ui_builder::Piece(row, "Name", {0.5f, 0.5f}, {-260.0f, 0.0f}, {520.0f, 100.0f}), shown, kFont);
      // Centres fall at 80, 205, 330 and 455, which puts DEL in the same column as on a refused
      // row.
      float x = 80.0f;
      for (const auto& [label, action] :
           {std::pair{"PLAY", MyLevelsAction::Play}, std::pair{"EDIT", MyLevelsAction::Edit},
            std::pair{"COPY", MyLevelsAction::Copy}, std::pair{"DEL", MyLevelsAction::Delete}}) {
        engine::ui::Text* text = nullptr;
        ui_builder::Button(row, label, label, {x, 0.0f}, {115.0f, 95.0f}, ask(action), &text);
        text->fontSize = kFont;
        x += 125.0f;
      }
    } else {
      // With no level to play, edit or copy, the row offers only DEL, which needs just the path.
      engine::ui::Text& why = ui_builder::Label(
          ui_builder::Piece(row, "Refused", {0.5f, 0.5f}, {-70.0f, 0.0f}, {900.0f, 100.0f}), entry.error, 24);
      why.color = {1.0f, 0.75f, 0.7f, 1.0f};
      engine::ui::Text* text = nullptr;
      ui_builder::Button(row, "DEL", "DEL", {455.0f, 0.0f}, {115.0f, 95.0f}, ask(MyLevelsAction::Delete), &text,
                         kRefusedColour);
      text->fontSize = kFont;
    }
    y -= kRowHeight;
  }
  engine::SceneObject& bottom = ui_builder::Piece(panel, "Bottom", {0.5f, 0.0f}, {0.0f, 150.0f}, {1040.0f, 120.0f});
  ui_builder::Button(bottom, "NEW", "NEW", {-340.0f, 0.0f}, {310.0f, 110.0f}, [this] {
    request_ = {MyLevelsAction::New, {}};
  });
  ui_builder::Button(bottom, "PLAY CODE", "PLAY CODE", {0.0f, 0.0f}, {310.0f, 110.0f}, [this] {
    request_ = {MyLevelsAction::PlayCode, {}};
  });
  ui_builder::Button(bottom, "BACK", "BACK", {340.0f, 0.0f}, {310.0f, 110.0f}, [this] {
    request_ = {MyLevelsAction::Back, {}};
  });
}

}  // namespace game
