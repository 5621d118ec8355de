/*
 * Runs the countdown as a routine paced by its own fades: a beat shows a number and fades it for a
 * second, and the routine polls once a frame until that fade is over before it counts on. Tween
 * callbacks and the routine talk through one shared flag. The last fade, not the routine, hides
 * the display and tells the game that time ran out. A countdown opens only while the game is in
 * play.
 */
#include <memory>

#include "engine/ui/ui.h"
#include "game/game/game.h"
#include "game/ui/main_ui.h"
#include "game/ui/main_ui_support.h"
#include "game/ui/ui_tweens.h"

namespace game {

using main_ui::NeedComponent;

// The fade of the beat on screen; empty once it has faded. Each countdown has its own.
struct MainUI::FadeHolder {
  bool fading = false;
};

std::string MainUI::getSpriteName(float count) {
  if (count == 0.0f) return "ui_go";
  if (count == 1.0f) return "ui_one";
  if (count == 2.0f) return "ui_two";
  if (count == 3.0f) return "ui_three";
  return "one";
}

void MainUI::OnOpenCountDown(const EventArgs& /*args*/) {
  engine::World::Guarded(*this, "OPEN_COUNT_DOWN", [&] {
    const Game* game = Game::Instance();
    if (!game || game->gameStatus != GameStatus::GAMING) return;
    routine = StartRoutine(CountDown(3.0f));
  });
}

void MainUI::OnStopCountDown(const EventArgs& /*args*/) {
  engine::World::Guarded(*this, "STOP_COUNT_DOWN", [&] {
    // The beat on screen keeps fading; only no further beat starts.
    if (routine) StopRoutine(routine);
    Need(countDown, "CountDown").SetActive(false);
  });
}

// Traced from 3: the beats show "ui_three", "ui_two" and "ui_one", then a fourth at 0 keeps
// "ui_one" on screen. Each lasts one interval, so the end comes after about four seconds.
engine::Routine MainUI::CountDown(float time) {
  const float interval = 1.0f;
  const float scale_factor = 1.0f;
  // Held by shared pointer because the last beat's callback runs after the routine has left its
  // loop.
  const auto fade = std::make_shared<FadeHolder>();
  engine::SceneObject& display = Need(countDown, "CountDown");
  display.SetActive(true);
  engine::SceneObject& countObject = NeedBelow(display, "CountImage");
  const engine::Ref<engine::SceneObject> count(countObject);
  const engine::Ref<engine::ui::Image> countImage(NeedComponent<engine::ui::Image>(countObject));

  SetSprite(countObject, getSpriteName(time));
  countImage->SetNativeSize();
  countObject.transform().SetLocalScale(glm::vec3(1.0f));
  StartBeat(countObject, *countImage, scale_factor, interval, fade, [fade] { fade->fading = false; });

  while (time > 0.0f) {
    if (!fade->fading) {
      // Frames pass between beats, and the layout may be destroyed in them, so the refs are
      // checked before they are used again.
      if (!count || !countImage) throw std::runtime_error("\"CountImage\" went away during the countdown");
      time -= 1.0f;
      if (time != 0.0f) {
        SetSprite(*count, getSpriteName(time));
        countImage->SetNativeSize();
      }
      std::function<void()> onFaded = [fade] { fade->fading = false; };
      if (time == 0.0f) onFaded = [this, fade] { EndCountDown(fade); };
      StartBeat(*count, *countImage, scale_factor, interval, fade, std::move(onFaded));
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

void MainUI::StartBeat(engine::SceneObject& count, engine::ui::Image& image, float scaleFactor, float interval,
                       const std::shared_ptr<FadeHolder>& fade, std::function<void()> onFaded) {
  engine::Transform& placement = count.transform();
  const glm::vec3 restingScale = placement.localScale();
  placement.SetLocalScale(glm::vec3(scaleFactor));
  tweenList.push_back(TweenScale(placement, restingScale, interval));
  const float restingAlpha = image.color.a;
  // Raised before the tween whose completion lowers it; left down, it would let the routine start
  // another beat on the next frame.
  fade->fading = true;
  tweenList.push_back(TweenAlphaFrom(image, 1.0f, restingAlpha, interval).OnComplete(std::move(onFaded)));
}

void MainUI::EndCountDown(const std::shared_ptr<FadeHolder>& fade) {
  fade->fading = false;
  Need(countDown, "CountDown").SetActive(false);
  if (Game* game = Game::Instance()) game->CountDownRanOut();
}

}  // namespace game
