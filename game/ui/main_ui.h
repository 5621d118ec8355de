#pragma once
// The interface: HUD, countdown and result screens.

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/routine.h"
#include "game/core/base_behaviour.h"
#include "game/core/ct_event_type.h"
#include "game/game/data_manager.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The game's interface, on the instance of the layout "GUI/main_ui" that every level load places under
// "Canvas": the in-play display (level banner, ink gauge with its stars, pencil cursor, "-1" popups), the
// countdown when the balls have come to rest, and the result screens with the gold reward. A fresh one comes
// with every level. It listens to the event bus from its creation to its destruction.
//
// Handlers run inside the event bus's emission; whatever goes wrong in one (a payload of the wrong shape, a
// child missing from the layout) is logged as one error line and stops that handler only, keeping what it had
// already done.
class MainUI : public BaseBehaviour {
 public:
  // Children of the layout, found by name when the component is created.
  engine::Ref<engine::SceneObject> guide;          // "Guide", holds "FingerImage"
  engine::Ref<engine::SceneObject> countDown;      // "CountDown", holds "CountImage"
  engine::Ref<engine::SceneObject> oneButton;      // next level, on the win screen
  engine::Ref<engine::SceneObject> againButton;    // retry, on the loss screen
  engine::Ref<engine::SceneObject> refreshButton;  // restart
  engine::Ref<engine::SceneObject> settle;         // result panel, faded in by its canvas group
  engine::Ref<engine::SceneObject> flag;           // result title
  engine::Ref<engine::SceneObject> user;           // gold counter: "GoldText", "GoldImage"
  engine::Ref<engine::SceneObject> LevelText;
  engine::Ref<engine::SceneObject> bgPanel;  // result background
  bool isPass = false;
  float passGold = 0;
  engine::Ref<engine::SceneObject> topImage;  // result banner
  engine::Ref<engine::SceneObject> tryImage;
  engine::Ref<engine::SceneObject> prizeBgImage;  // holds "PrizeText"
  engine::Ref<engine::SceneObject> starBgImage;   // holds "StarNumText"
  engine::Ref<engine::SceneObject> ballBgImage;   // holds "BallNumText"
  engine::Ref<engine::SceneObject> lineImage;
  engine::Ref<engine::SceneObject> ImageLevel;   // level banner, hidden while the level is played
  engine::Ref<engine::SceneObject> pencil_bar;   // ink gauge, a filled image
  engine::Ref<engine::SceneObject> pencil_Text;  // ink left, in percent
  engine::Ref<engine::SceneObject> star3;
  engine::Ref<engine::SceneObject> star2;
  engine::Ref<engine::SceneObject> star1;
  engine::Ref<engine::SceneObject> info;        // in-play group
  engine::RoutineHandle routine;                // the countdown started last
  float topInitPosY = 0;                        // "TopImage"'s local y at creation
  engine::Ref<engine::SceneObject> hintText;    // template of the "-1" popup
  engine::Ref<engine::SceneObject> pencil_Img;  // pencil cursor
  float total_gold = 0;                         // the prize count-up of ScoreIndicator: target, current value, step
  float curr_gold = 0;
  float add_step = 0;
  bool isCanAdd = false;  // the win screen's entrance has finished
  glm::vec2 lastPos{0.0f};
  bool isCompeleted = true;                   // no rocking of the pencil cursor is running
  engine::Ref<engine::SceneObject> rankText;  // "RankText": the player's place in a race, hidden otherwise
  std::string playerName;                     // of the player's runner, from PLAYER_NAME
  int playerPlace = 0;                        // the player's place in a race and the number of runners
  int runnerCount = 0;

  // Listeners of the event bus.
  void OnGameOver(const EventArgs& args);
  void OnGameRanking(const EventArgs& args);
  void OnPlayerName(const EventArgs& args);
  void OnStartGame(const EventArgs& args);
  void OnDrawPencil(const EventArgs& args);
  void OnOpenCountDown(const EventArgs& args);
  void OnStopCountDown(const EventArgs& args);
  void OnHintNumber(const EventArgs& args);
  void OnPressScreenMove(const EventArgs& args);
  void OnPressOrReleaseScreen(const EventArgs& args);
  void OnStrokeRefused(const EventArgs& args);
  void OnOutOfInk(const EventArgs& args);
  void OnLostEarly(const EventArgs& args);
  // "Only 12 balls can still reach the box — 30 needed".
  static std::string LostEarlyReason(int mostInBox, int needed);

  // Shows the guide with its finger swinging endlessly: on the player's first level, until the first stroke
  // begins.
  void ShowGuide();
  // Notches on the ink gauge where its stars' thresholds lie.
  void MarkStarThresholds();
  void ShowSuccessUI();
  // The win's stars on the result screen, a row of three for each board.
  void ShowBoardStars(const std::vector<int>& boards);
  void ShowFailUI();
  // The race's own result: the place as the banner, the time the player's runner took to the line, the gold the
  // place pays (credited at once), and the button to race again. No level numbers move.
  void ShowRaceResult();
  // Gold a race pays for each place, 1st first; later places get the last.
  static constexpr int kRaceRewards[] = {120, 60, 30, 15};
  // Credits the reward to the stored gold at once and flies 20 coins into the gold counter, which counts up as
  // they land.
  void PlayGoldEffect(float gold);
  // One step of the prize count-up. Nothing in the game sets its step or target.
  void ScoreIndicator();

  // The countdown's sprite for a count: "ui_three", "ui_two", "ui_one", "ui_go", or "one" for anything else.
  static std::string getSpriteName(float count);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct FadeHolder;

  void BindChildren();
  // A race (its level has a `Race`) spends no ink and has no level number: its HUD shows the place instead.
  bool InRace() const;
  void SubscribeButtons();
  engine::Routine CountDown(float time);
  void StartBeat(engine::SceneObject& count, engine::ui::Image& image, float scaleFactor, float interval,
                 const std::shared_ptr<FadeHolder>& fade, std::function<void()> onFaded);
  void EndCountDown(const std::shared_ptr<FadeHolder>& fade);
  void StartPulse(engine::SceneObject& target, float peak, float firstDuration);
  // A short sideways shake of the ink gauge: the stroke was refused or its ink wasted.
  void ShakeInkGauge();

  // Words that float up from a screen point for a second: a taken ball's "-1", why a stroke made nothing.
  void PopUp(const std::string& text, glm::vec2 point, float rise);
  // A short line over the course: out of ink, a refused stroke, what a hint costs.
  void ShowToast(const std::string& text, float seconds = 1.2f);

  // The gold counter follows the stored gold as it changes; a win's reward is counted up by the flying coins.
  void ShowGold(int gold);
  GoldWatch goldWatch_;
  bool coinsLanded_ = false;
  bool holdGold_ = false;  // a win's reward is being credited: the counter waits for the coins
  // The race's lines for a newcomer, under the runners: how to start, then how to steer; "" takes them away.
  void ShowRacePrompt(const std::string& text);
  engine::Ref<engine::SceneObject> racePrompt_;
  double raceStart_ = -1.0;    // game time the runners started; -1 before
  double raceSeconds_ = -1.0;  // from the start to the player's crossing; -1 until it crosses

  engine::Ref<class Hints> hints_;
  engine::TweenHandle gaugeShake_;
  std::optional<glm::vec3> gaugeRest_;  // where the gauge sits when it is not shaking
  engine::RoutineHandle toastHide_;

  // The bound child, or an error that stops the operation needing it.
  engine::SceneObject& Need(const engine::Ref<engine::SceneObject>& child, const char* name) const;
  // A descendant of `parent` found by name, or an error.
  engine::SceneObject& NeedBelow(engine::SceneObject& parent, const char* name) const;
  void SetText(engine::SceneObject& target, const std::string& text) const;
  void SetSprite(engine::SceneObject& target, const std::string& spriteName) const;
  // Wraps an action that outlives the call (a click, a tween callback) so that it does nothing once this
  // component is gone.
  std::function<void()> WhileAlive(std::function<void()> action) const;
};

}  // namespace game
