#pragma once
// The pause panel: a button in the corner of the play screen (and Esc, or the browser's back) opens a panel
// over the frozen game with resume, restart, the level map, the shop, sound, music and vibration switches, and quit
// where the game runs on a desktop. It lives for the run on a canvas of its own, above the level's interface. While it
// is open the window advances no game time, and its dimmed backdrop takes every touch, so nothing is drawn under it.
//
// The switches are kept in the store (game/ui/settings.h).

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/services.h"

namespace engine::ui {
class Text;
}

namespace game {

class PausePanel : public engine::Component {
 public:
  // `canQuit`: the desktop offers a quit button; a phone's browser has no such thing.
  static PausePanel& Attach(engine::World& world, bool canQuit);
  static PausePanel* Of(engine::World& world);

  explicit PausePanel(bool canQuit) : canQuit_(canQuit) {}

  bool paused() const { return paused_; }
  void Open();
  void Close();
  // Esc: opens the panel during play, resumes from it.
  void Toggle() { paused_ ? Close() : Open(); }
  // The level map over the open panel.
  void OpenMap();
  // The shop over the open panel (or over the map).
  void OpenShop();
  // Today's daily level, over the open panel.
  void OpenDaily();
  // The quit button was pressed; nothing new is saved by quitting.
  bool quitRequested() const { return quitRequested_; }
  // The board the player asked for from the panel ("race", "sketch" or, from one of those, "levels"; from the
  // level map "editor" or "my-levels"), once: empty when none. The window then plays that board in place of this run.
  std::string TakeBoardRequest();

 protected:
  void Awake() override;

 private:
  void CloseMap();
  void CloseShop();
  void CloseDaily();
  void Flip(const char* key);
  void Apply();
  void ShowLabels();
  void Restart();
  void RequestBoard(std::string board);
  // Played on the race or the practice board rather than the levels.
  bool OnABoard() const;

  bool canQuit_;
  bool paused_ = false;
  bool quitRequested_ = false;
  std::string boardRequest_;
  engine::Ref<engine::SceneObject> pauseButton_;
  engine::Ref<engine::SceneObject> panel_;
  engine::Ref<engine::SceneObject> map_;
  engine::Ref<engine::SceneObject> shop_;
  engine::Ref<engine::SceneObject> daily_;
  engine::ui::Text* soundLabel_ = nullptr;
  engine::ui::Text* musicLabel_ = nullptr;
  engine::ui::Text* vibrateLabel_ = nullptr;
  engine::ServiceInstallation installation_;
};

}  // namespace game
