#include "game/ui/pause_panel.h"

#include "engine/platform/key_value_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_platform.h"
#include "game/core/sound_service.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/ui/main_ui.h"
#include "game/ui/settings.h"

namespace game {
namespace {

constexpr int kAboveTheInterface = 500;  // the level's interface draws at 0, the frame counter at 1000
constexpr glm::vec4 kButtonColour{0.36f, 0.22f, 0.66f, 1.0f};

engine::ui::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::ui::Text& Label(engine::SceneObject& object, const std::string& text, int size) {
  auto& label = object.AddComponent<engine::ui::Text>();
  label.text = text;
  label.fontSize = size;
  label.alignment = engine::ui::TextAnchor::MiddleCenter;
  return label;
}

std::string Switch(const char* what, bool on) { return std::string(what) + (on ? ": ON" : ": OFF"); }

}  // namespace

PausePanel& PausePanel::Attach(engine::World& world, bool canQuit) {
  engine::SceneObject& holder = world.CreateObject("PauseCanvas");
  holder.MarkPersistent();
  auto& canvas = holder.AddComponent<engine::ui::Canvas>();
  canvas.matchMode = engine::ui::ScreenMatchMode::Expand;
  canvas.sortingOrder = kAboveTheInterface;
  canvas.SetScreenSize(GamePlatform::Of(world).screenSize);
  return holder.AddComponent<PausePanel>(canQuit);
}

PausePanel* PausePanel::Of(engine::World& world) { return world.services().Get<PausePanel>(); }

engine::SceneObject& PausePanel::MakeButton(engine::SceneObject& parent, const std::string& name, float y,
                                            engine::ui::Text** label) {
  engine::SceneObject& button = world().CreateObject(name, &parent);
  Place(button, {0.5f, 0.5f}, {0.0f, y}, {600.0f, 120.0f});
  button.AddComponent<engine::ui::Image>().color = kButtonColour;
  button.AddComponent<engine::ui::Button>();
  engine::SceneObject& text = world().CreateObject("Text", &button);
  auto& rect = Place(text, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 120.0f});
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  engine::ui::Text& written = Label(text, name, 54);
  if (label) *label = &written;
  return button;
}

void PausePanel::Awake() {
  installation_ = world().services().Install(*this);

  // Below the restart button in the top left corner, beside the level label.
  engine::SceneObject& pause = world().CreateObject("PauseButton", &object());
  Place(pause, {0.0f, 1.0f}, {90.0f, -235.0f}, {110.0f, 110.0f});
  pause.AddComponent<engine::ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.35f};
  pause.AddComponent<engine::ui::Button>().Subscribe([this] { Open(); });
  engine::SceneObject& bars = world().CreateObject("Text", &pause);
  Place(bars, {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f});
  Label(bars, "II", 64);
  pauseButton_ = engine::Ref<engine::SceneObject>(pause);

  engine::SceneObject& panel = world().CreateObject("PausePanel", &object());
  auto& backdrop = Place(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  backdrop.anchorMin = {0.0f, 0.0f};
  backdrop.anchorMax = {1.0f, 1.0f};
  panel.AddComponent<engine::ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};  // takes every touch while open
  engine::SceneObject& box = world().CreateObject("Box", &panel);
  Place(box, {0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 1120.0f});
  box.AddComponent<engine::ui::Image>().color = {0.12f, 0.1f, 0.22f, 0.95f};
  engine::SceneObject& title = world().CreateObject("Title", &box);
  Place(title, {0.5f, 0.5f}, {0.0f, 440.0f}, {700.0f, 120.0f});
  Label(title, "PAUSED", 90);

  MakeButton(box, "RESUME", 280.0f, nullptr).GetComponent<engine::ui::Button>()->Subscribe([this] { Close(); });
  MakeButton(box, "RESTART", 130.0f, nullptr).GetComponent<engine::ui::Button>()->Subscribe([this] { Restart(); });
  MakeButton(box, "SOUND", -20.0f, &soundLabel_).GetComponent<engine::ui::Button>()->Subscribe([this] { Flip(kSound); });
  MakeButton(box, "MUSIC", -170.0f, &musicLabel_).GetComponent<engine::ui::Button>()->Subscribe([this] { Flip(kMusic); });
  MakeButton(box, "VIBRATION", -320.0f, &vibrateLabel_).GetComponent<engine::ui::Button>()->Subscribe([this] {
    Flip(kVibrate);
  });
  if (canQuit_)
    MakeButton(box, "QUIT", -470.0f, nullptr).GetComponent<engine::ui::Button>()->Subscribe([this] {
      quitRequested_ = true;
    });
  panel_ = engine::Ref<engine::SceneObject>(panel);
  panel.SetActive(false);
  Apply();
}

void PausePanel::Open() {
  if (!panel_) return;
  paused_ = true;
  ShowLabels();
  panel_->SetActive(true);
  if (pauseButton_) pauseButton_->SetActive(false);
}

void PausePanel::Close() {
  paused_ = false;
  if (panel_) panel_->SetActive(false);
  if (pauseButton_) pauseButton_->SetActive(true);
}

void PausePanel::Restart() {
  Close();
  // The level's own restart button knows how a restart goes (in random play it pins the level played).
  Game* game = Game::Instance();
  engine::SceneObject* ui = game && game->main_ui ? game->main_ui.get() : nullptr;
  MainUI* main = ui ? ui->GetComponent<MainUI>() : nullptr;
  engine::ui::Button* restart = main && main->refreshButton ? main->refreshButton->GetComponent<engine::ui::Button>() : nullptr;
  if (restart) restart->Click();
}

void PausePanel::Flip(const char* key) {
  engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  if (store) store->SetInt(key, SettingOn(store, key) ? 0 : 1);
  Apply();
  ShowLabels();
}

void PausePanel::Apply() {
  const engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  if (SoundService* sound = SoundService::Of(world())) {
    sound->SetSoundOn(SettingOn(store, kSound));
    if (sound->musicOn() != SettingOn(store, kMusic)) sound->SetMusicOn(SettingOn(store, kMusic));
  }
  // Vibration off holds the haptic gate shut; on opens it for the next request.
  if (DataManager* data = DataManager::Instance()) data->isVibratoring = !SettingOn(store, kVibrate);
}

void PausePanel::ShowLabels() {
  const engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  if (soundLabel_) soundLabel_->text = Switch("SOUND", SettingOn(store, kSound));
  if (musicLabel_) musicLabel_->text = Switch("MUSIC", SettingOn(store, kMusic));
  if (vibrateLabel_) vibrateLabel_->text = Switch("VIBRATION", SettingOn(store, kVibrate));
}

}  // namespace game
