/*
 * Builds the pause button and a hidden panel once, in Awake, then swaps one for the other: Open
 * sets paused_ and shows the panel, Close undoes both and first drops any screen lying on top.
 * Those screens are built on demand and held in one ref each, empty while closed. Requests that
 * reach beyond the panel are left as state for others to read. A switch is flipped in the store
 * first, then the stored values are applied and the labels reworded from them.
 */
#include "game/ui/pause_panel.h"

#include <string>
#include <utility>

#include "engine/platform/key_value_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_platform.h"
#include "game/core/sound_service.h"
#include "game/game/data_manager.h"
#include "game/game/game.h"
#include "game/runner/race.h"
#include "game/ui/daily_screen.h"
#include "game/ui/level_map.h"
#include "game/ui/main_ui.h"
#include "game/ui/settings.h"
#include "game/ui/shop_screen.h"
#include "game/ui/ui_builder.h"

namespace game {
namespace {

constexpr int kAboveTheInterface = 500;  // the level's interface draws at 0, the frame counter at 1000
constexpr glm::vec2 kButton{600.0f, 120.0f};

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

void PausePanel::Awake() {
  using namespace ui_builder;
  // From here on Of() finds this panel through the world's services.
  installation_ = world().services().Install(*this);

  // Below the restart button in the top left corner, beside the level label.
  engine::SceneObject& pause = SpriteButton(object(), "PauseButton", "ui_pause", {0.0f, 1.0f}, {90.0f, -235.0f},
                                            {110.0f, 110.0f}, [this] { Open(); });
  pauseButton_ = engine::Ref<engine::SceneObject>(pause);

  engine::SceneObject& panel = Filling(object(), "PausePanel");
  Backdrop(panel, {0.0f, 0.0f, 0.0f, 0.6f});  // takes every touch while open
  engine::SceneObject& box = Piece(panel, "Box", {0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 1260.0f});
  box.AddComponent<engine::ui::Image>().color = {0.12f, 0.1f, 0.22f, 0.95f};
  Label(Piece(box, "Title", {0.5f, 0.5f}, {0.0f, 510.0f}, {700.0f, 120.0f}), "PAUSED", 90);
  Button(box, "RESUME", "RESUME", {-155.0f, 360.0f}, {290.0f, kButton.y}, [this] { Close(); });
  Button(box, "RESTART", "RESTART", {155.0f, 360.0f}, {290.0f, kButton.y}, [this] { Restart(); });
  // The two boards beside the levels, where a newcomer finds them.
  Button(box, "RACE", "RACE", {-155.0f, 210.0f}, {290.0f, kButton.y}, [this] { RequestBoard("race"); });
  Button(box, "PRACTICE", "PRACTICE", {155.0f, 210.0f}, {290.0f, kButton.y}, [this] { RequestBoard("sketch"); });
  // On a board there is no level map to lay over the game, so the press becomes a board request;
  // during the levels it opens the map.
  Button(box, "LEVELS", "LEVELS", {-155.0f, 60.0f}, {290.0f, kButton.y}, [this] {
    if (OnABoard()) {
      RequestBoard("levels");
    } else {
      OpenMap();
    }
  });
  Button(box, "SHOP", "SHOP", {155.0f, 60.0f}, {290.0f, kButton.y}, [this] { OpenShop(); });
  Button(
      box, "SOUND", "SOUND", {0.0f, -90.0f}, kButton, [this] { Flip(kSound); }, &soundLabel_);
  Button(
      box, "MUSIC", "MUSIC", {0.0f, -240.0f}, kButton, [this] { Flip(kMusic); }, &musicLabel_);
  Button(
      box, "VIBRATION", "VIBRATION", {0.0f, -390.0f}, kButton, [this] { Flip(kVibrate); }, &vibrateLabel_);
  // Only raises a flag; whoever polls quitRequested() does the quitting.
  if (canQuit_) Button(box, "QUIT", "QUIT", {0.0f, -540.0f}, kButton, [this] { quitRequested_ = true; });
  panel_ = engine::Ref<engine::SceneObject>(panel);
  panel.SetActive(false);
  // Puts the stored switches into effect at the start, without waiting for the panel to be opened.
  Apply();
}

// The exchange leaves the request empty, so one press is reported to one caller only.
std::string PausePanel::TakeBoardRequest() { return std::exchange(boardRequest_, std::string()); }

// Closing first means paused_ is already false when the request is picked up. A second request
// made before that replaces the first.
void PausePanel::RequestBoard(std::string board) {
  Close();
  boardRequest_ = std::move(board);
}

bool PausePanel::OnABoard() const {
  // The practice board has no game controller; the race's level holds the race.
  const Game* game = Game::Instance();
  // No Game counts as a board; a Game without a level, or whose level holds no Race, counts as the
  // levels.
  return !game || (game->level && game->level->GetComponent<Race>());
}

void PausePanel::OpenMap() {
  // A map already open stays as it is, so repeated calls never stack two.
  if (map_) return;
  map_ = engine::Ref<engine::SceneObject>(BuildLevelMap(
      object(), [this] { CloseMap(); },
      [this] {
        CloseMap();
        Close();
      },
      [this] { OpenShop(); }, [this] { OpenDaily(); }, [this] { RequestBoard("editor"); },
      [this] { RequestBoard("my-levels"); }));
}

void PausePanel::OpenDaily() {
  if (daily_) return;
  daily_ = engine::Ref<engine::SceneObject>(BuildDailyScreen(
      object(), [this] { CloseDaily(); },
      [this] {
        CloseDaily();
        Close();
      }));
}

void PausePanel::CloseDaily() {
  if (daily_) world().Destroy(*daily_);
  // Emptying the ref at once lets the next OpenDaily build a fresh screen; its guard would
  // otherwise still see this one until the destruction takes effect.
  daily_ = {};
}

void PausePanel::CloseMap() {
  if (map_) world().Destroy(*map_);
  map_ = {};
}

void PausePanel::OpenShop() {
  if (shop_) return;
  shop_ = engine::Ref<engine::SceneObject>(BuildShop(object(), [this] { CloseShop(); }));
}

void PausePanel::CloseShop() {
  if (shop_) world().Destroy(*shop_);
  shop_ = {};
}

void PausePanel::Open() {
  // Without a panel the game must not pause, as there would be no resume button to press.
  if (!panel_) return;
  paused_ = true;
  ShowLabels();
  panel_->SetActive(true);
  if (pauseButton_) pauseButton_->SetActive(false);
}

// Also works when nothing is open: each of the three calls skips an empty ref. Dropping the
// overlays here means the next Open shows the bare panel.
void PausePanel::Close() {
  CloseDaily();
  CloseShop();
  CloseMap();
  paused_ = false;
  if (panel_) panel_->SetActive(false);
  if (pauseButton_) pauseButton_->SetActive(true);
}

// Unpauses, then presses the level's restart button in code. If any link from the game to that
// button is absent, as on the practice board, the press merely closes the panel.
void PausePanel::Restart() {
  Close();
  // The level's own restart button knows how a restart goes (in random play it pins the level played).
  Game* game = Game::Instance();
  engine::SceneObject* ui = game && game->main_ui ? game->main_ui.get() : nullptr;
  MainUI* main = ui ? ui->GetComponent<MainUI>() : nullptr;
  engine::ui::Button* restart =
      main && main->refreshButton ? main->refreshButton->GetComponent<engine::ui::Button>() : nullptr;
  if (restart) restart->Click();
}

void PausePanel::Flip(const char* key) {
  engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  // A key never set reads as on, so its first flip writes 0 and the next writes 1. Without a store
  // nothing changes and the switch goes on reading as on.
  if (store) store->SetInt(key, SettingOn(store, key) ? 0 : 1);
  Apply();
  ShowLabels();
}

void PausePanel::Apply() {
  const engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  if (SoundService* sound = SoundService::Of(world())) {
    sound->SetSoundOn(SettingOn(store, kSound));
    // Music is switched only when its state differs, so flipping sound or vibration does not set
    // it again.
    if (sound->musicOn() != SettingOn(store, kMusic)) sound->SetMusicOn(SettingOn(store, kMusic));
  }
  // The switch alone: the haptic gate keeps its own cool-down, so switching never shortens or reopens it.
  if (DataManager* data = DataManager::Instance()) data->vibrationOn = SettingOn(store, kVibrate);
}

// Runs on Open and after each flip; until the first Open the buttons carry the plain captions
// given in Awake.
void PausePanel::ShowLabels() {
  const engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
  // Without a sound service the game found no audio device (or the browser gave it none): nothing to switch.
  const bool audible = SoundService::Of(world()) != nullptr;
  if (soundLabel_) soundLabel_->text = audible ? Switch("SOUND", SettingOn(store, kSound)) : "SOUND: NO AUDIO";
  if (musicLabel_) musicLabel_->text = audible ? Switch("MUSIC", SettingOn(store, kMusic)) : "MUSIC: NO AUDIO";
  if (vibrateLabel_) vibrateLabel_->text = Switch("VIBRATION", SettingOn(store, kVibrate));
}

}  // namespace game
