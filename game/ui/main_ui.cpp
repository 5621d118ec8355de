#include "game/ui/main_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/content/clone.h"
#include "engine/platform/log.h"
#include "engine/ui/ui.h"
#include "game/core/behaviour_extensions.h"
#include "game/core/event_manager.h"
#include "game/core/game_launch.h"
#include "game/core/game_platform.h"
#include "game/core/res_manager.h"
#include "game/core/transform_extensions.h"
#include "game/game/cfg.h"
#include "game/game/game.h"
#include "game/game/level.h"
#include "game/game/level_choice.h"
#include "game/runner/charactor.h"
#include "game/runner/race.h"
#include "game/ui/course_labels.h"
#include "game/ui/finished_screen.h"
#include "game/ui/hints.h"
#include "game/ui/ink_gauge.h"
#include "game/ui/main_ui_support.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/worn_looks.h"

namespace game {

using main_ui::Arg;
using main_ui::Data;
using main_ui::NeedComponent;
using main_ui::ValidLevelCount;

namespace {

struct Listener {
  CTEventType type;
  void (MainUI::*handler)(const EventArgs&);
};

// Registered in this order on creation and removed in the same order on destruction.
constexpr Listener kListeners[] = {
    {CTEventType::GAME_OVER, &MainUI::OnGameOver},
    {CTEventType::PLAYER_RANKING, &MainUI::OnGameRanking},
    {CTEventType::PLAYER_NAME, &MainUI::OnPlayerName},
    {CTEventType::START_GAME, &MainUI::OnStartGame},
    {CTEventType::DRAW_PENCIL, &MainUI::OnDrawPencil},
    {CTEventType::OPEN_COUNT_DOWN, &MainUI::OnOpenCountDown},
    {CTEventType::STOP_COUNT_DOWN, &MainUI::OnStopCountDown},
    {CTEventType::HINT_NUMBER, &MainUI::OnHintNumber},
    {CTEventType::PRESS_SCREEN_MOVE, &MainUI::OnPressScreenMove},
    {CTEventType::PRESS_OR_RELEASE_SCREEN, &MainUI::OnPressOrReleaseScreen},
    {CTEventType::STROKE_REFUSED, &MainUI::OnStrokeRefused},
    {CTEventType::OUT_OF_INK, &MainUI::OnOutOfInk},
    {CTEventType::LOST_EARLY, &MainUI::OnLostEarly},
};

constexpr const char* kAtlas = "ui";
constexpr float kRefusalPopUpRise = 60.0f;  // pixels a refusal's words float up from the finger
constexpr float kLostReasonSeconds = 5.0f;  // an early loss's reason: through the landing and into the result

void EnterLevel() {
  if (Game* game = Game::Instance()) game->EnterLevel();
}

}  // namespace

// ---- creation and destruction ----------------------------------------------------------------------------

void MainUI::Awake() {
  BindChildren();
  // The course's labels keep off this interface and inside the screen.
  if (!object().GetComponent<CourseLabels>()) object().AddComponent<CourseLabels>();
  GamePlatform& platform = GamePlatform::Of(world());
  if (platform.resources) engine::ui::ResolveSprites(object(), *platform.resources);
  // Placed under the canvas just now: lay out before reading where the banner rests.
  engine::ui::UpdateLayout(object());
  if (topImage) topInitPosY = topImage->transform().localPosition().y;
  if (EventManager* bus = EventManager::Instance()) {
    for (const Listener& listener : kListeners) bus->On(listener.type, CallBack(this, listener.handler));
  }
}

void MainUI::BindChildren() {
  const std::pair<engine::Ref<engine::SceneObject>*, const char*> children[] = {
      {&user, "user"},
      {&guide, "Guide"},
      {&countDown, "CountDown"},
      {&settle, "Settle"},
      {&oneButton, "OneButton"},
      {&refreshButton, "RefreshButton"},
      {&topImage, "TopImage"},
      {&tryImage, "TryImage"},
      {&prizeBgImage, "PrizeBgImage"},
      {&starBgImage, "StarBgImage"},
      {&ballBgImage, "BallBgImage"},
      {&lineImage, "LineImage"},
      {&flag, "Flag"},
      {&againButton, "AgainButton"},
      {&ImageLevel, "ImageLevel"},
      {&LevelText, "LevelText"},
      {&bgPanel, "bgPanel"},
      {&pencil_bar, "pencil_bar"},
      {&pencil_Text, "pencil_Text"},
      {&star1, "star1"},
      {&star2, "star2"},
      {&star3, "star3"},
      {&info, "info"},
      {&hintText, "HintText"},
      {&pencil_Img, "pencil_Img"},
  };
  for (const auto& [field, name] : children) {
    engine::Transform* found = TransformExtensions::GetChildByName(&transform(), name);
    *field = found ? &found->object() : nullptr;
    // Said once here; the operations that need the child fail when they run.
    if (!found) engine::LogError(std::string("MainUI: the layout has no \"") + name + "\"");
  }
  // Only races use it; a layout without it simply shows no place.
  engine::Transform* rank = TransformExtensions::GetChildByName(&transform(), "RankText");
  rankText = rank ? &rank->object() : nullptr;
}

void MainUI::OnDestroy() {
  cleanAllSequence();
  // Empty once quitting has begun: the bus is going away with everything else.
  if (EventManager* bus = EventManager::Instance()) {
    for (const Listener& listener : kListeners) bus->Off(listener.type, CallBack(this, listener.handler));
  }
}

void MainUI::ShowGold(int gold) {
  engine::World::Guarded(*this, "gold counter",
                         [&] { SetText(NeedBelow(Need(user, "user"), "GoldText"), std::to_string(gold)); });
}

void MainUI::Start() {
  Need(bgPanel, "bgPanel").SetActive(false);
  ShowGold(Data().Gold());
  goldWatch_ = Data().WatchGold([this](int gold) {
    if (!(holdGold_ && !coinsLanded_)) ShowGold(gold);
  });
  // A level played by the test switch is named by its own number, a replayed one by its, else the progress.
  const GameLaunch* launch = GameLaunch::Instance();
  const int replay = LevelChoice::Of(world()).replayLevelId;
  const int shown = launch && launch->TestOpen ? launch->levelId : replay > 0 ? replay : Data().LevelId();
  // A level made in the editor has no number of the designed levels: it goes by the name its maker gave it.
  const Game* controller = Game::Instance();
  const bool made = shown == Level::kMadeLevelNumber && controller && controller->level;
  SetText(Need(LevelText, "LevelText"), made ? controller->level->name() : "Level " + std::to_string(shown));
  SubscribeButtons();
  MarkStarThresholds();
  hints_ = engine::Ref<Hints>(object().AddComponent<Hints>(
      [this](const std::string& text) { engine::World::Guarded(*this, "hint", [&] { ShowToast(text, 1.8f); }); }));
  WearChosenLooks(world());  // the pencil trail of this level in the chosen ink
  if (InRace()) {
    // The race's own HUD: no ink gauge, no level banner, no drawing guide; the place shows once it starts.
    if (pencil_bar && pencil_bar->transform().parent()) pencil_bar->transform().parent()->object().SetActive(false);
    SetText(Need(LevelText, "LevelText"), "Race");
    if (hints_) hints_->TakeAway();  // nothing to draw, nothing to hint
    ShowRacePrompt("Touch to start\nDrag to steer");
  } else if (Data().LevelId() == 1) {
    ShowGuide();  // a new player is told what to do
  }
  // The win that completed the designed levels is celebrated before random play begins, even in a later run. A run
  // nobody sees (the simulator) plays its level and leaves the celebration to the player's next look.
  if (engine::KeyValueStore* store = GamePlatform::Of(world()).store.get();
      GamePlatform::Of(world()).seen && LevelChoice::FinalePending(store))
    ShowFinishedScreen(object(), [store] {
      store->SetInt(LevelChoice::kFinaleKey, 0);
      EnterLevel();
    });
}

void MainUI::SubscribeButtons() {
  auto& next = NeedComponent<engine::ui::Button>(Need(oneButton, "OneButton"));
  // The reward was credited with the result; the button only moves on (the next interface shows the totals
  // first when this win completed the designed levels).
  next.Subscribe(WhileAlive([this, &next] {
    next.SetEnabled(false);
    BehaviourExtensions::Delay(*this, 1.5f, EnterLevel);
  }));
  auto& again = NeedComponent<engine::ui::Button>(Need(againButton, "AgainButton"));
  again.Subscribe(WhileAlive([this, &again] {
    again.SetEnabled(false);
    BehaviourExtensions::Delay(*this, 1.0f, EnterLevel);
  }));
  auto& restart = NeedComponent<engine::ui::Button>(Need(refreshButton, "RefreshButton"));
  restart.Subscribe(WhileAlive([&restart] {
    restart.SetEnabled(false);
    // In random play the level just played is pinned, so that the restart gets it again.
    DataManager& data = Data();
    if (data.LevelId() > ValidLevelCount()) data.NoPassLevelId(data.realityLevelId);
    EnterLevel();  // destroys this interface: nothing may follow
  }));
}

void MainUI::Update() {
  // Said once, in the player's words; the store has already logged the details.
  if (engine::KeyValueStore* store = GamePlatform::Of(world()).store.get()) {
    const engine::StoreTrouble trouble = store->TakeTrouble();
    if (trouble == engine::StoreTrouble::Replaced) ShowToast("Damaged save replaced: progress kept", 3.0f);
    if (trouble == engine::StoreTrouble::WriteFailed) ShowToast("Progress could not be saved", 3.0f);
    if (trouble == engine::StoreTrouble::MemoryOnly) ShowToast("Progress cannot be saved", 3.0f);
  }
  const Game* game = Game::Instance();
  if (!game || !ImageLevel) return;  // a missing banner was reported at creation
  const bool playing = game->gameStatus == GameStatus::GAMING || game->gameStatus == GameStatus::READY_SETTLE;
  // A race's banner is its result: the place the player ran.
  ImageLevel->SetActive(InRace() ? game->gameStatus == GameStatus::SETTLE : !playing);
  if (raceStart_ >= 0.0 && raceSeconds_ < 0.0)
    if (const Race* race = game->level ? game->level->GetComponent<Race>() : nullptr)
      for (const Charactor* runner : race->Standings())
        if (!runner->isAI && runner->isReachEnd) raceSeconds_ = world().time().time - raceStart_;
}

void MainUI::ShowRacePrompt(const std::string& text) {
  if (!racePrompt_) {
    using namespace ui_builder;
    engine::SceneObject& holder = Piece(object(), "RacePrompt", {0.5f, 0.5f}, {0.0f, -700.0f}, {900.0f, 200.0f});
    auto& label = Label(holder, "", 72);
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    racePrompt_ = engine::Ref<engine::SceneObject>(holder);
  }
  if (auto* label = racePrompt_->GetComponent<engine::ui::Text>()) label->text = text;
  racePrompt_->SetActive(!text.empty());
}

bool MainUI::InRace() const {
  const Game* game = Game::Instance();
  return game && game->level && game->level->GetComponent<Race>();
}

// ---- in-play indicators ----------------------------------------------------------------------------------

void MainUI::OnStartGame(const EventArgs& /*args*/) {
  engine::World::Guarded(*this, "START_GAME", [&] {
    if (Game* game = Game::Instance()) game->SetGameStatus(GameStatus::GAMING);
    if (InRace() && rankText && playerPlace > 0) rankText->SetActive(true);
    if (InRace() && raceStart_ < 0.0) {
      raceStart_ = world().time().time;
      // Once they run, only the steering is left to learn; it goes after a few seconds.
      ShowRacePrompt("Drag to steer");
      BehaviourExtensions::Delay(*this, 3.0f, [this] { ShowRacePrompt(""); });
    }
    BehaviourExtensions::Delay(*this, 2.0f, [this] { Need(guide, "Guide").SetActive(false); });
  });
}

void MainUI::OnDrawPencil(const EventArgs& /*args*/) {
  engine::World::Guarded(*this, "DRAW_PENCIL", [&] {
    const DataManager& data = Data();
    float ratio = data.Pencil_Drawn_Len / data.Pencil_Draw_Max_Len;
    // No budget (or a broken one) leaves nothing to show but an empty gauge.
    if (!std::isfinite(ratio)) ratio = 0.0f;
    SetSprite(Need(star1, "star1"), ratio > 0.0f ? "ui_star1" : "ui_star2");
    SetSprite(Need(star2, "star2"), ratio >= Cfg::TwoStarInk ? "ui_star1" : "ui_star2");
    SetSprite(Need(star3, "star3"), ratio >= Cfg::ThreeStarInk ? "ui_star1" : "ui_star2");
    NeedComponent<engine::ui::Image>(Need(pencil_bar, "pencil_bar")).SetFillAmount(ratio);
    SetText(Need(pencil_Text, "pencil_Text"), std::to_string(InkGaugePercent(ratio)));
  });
}

void MainUI::OnHintNumber(const EventArgs& args) {
  engine::World::Guarded(*this, "HINT_NUMBER", [&] {
    const glm::vec3 point = Arg<glm::vec3>(args, 0, CTEventType::HINT_NUMBER);
    if (args.size() < 2) throw std::invalid_argument("HINT_NUMBER: the payload has no element 1");
    PopUp("-1", glm::vec2(point), 30.0f);
  });
}

void MainUI::PopUp(const std::string& text, glm::vec2 point, float rise) {
  engine::SceneObject& source = Need(hintText, "HintText");
  const auto& registry = GamePlatform::Of(world()).components;
  if (!registry) throw std::runtime_error("no component registry to copy \"HintText\" with");
  engine::SceneObject& popup = engine::Clone(*registry, source);
  SetText(popup, text);
  // The template rests hidden; its copies are what the player sees. Shown before it is placed, so that its
  // first layout does not move it off the point.
  popup.SetActive(true);
  popup.transform().SetPosition({point.x, point.y, 0.0f});
  popup.SetParent(&object(), true);
  const engine::Ref<engine::SceneObject> copy(popup);
  tweenList.push_back(TweenMoveY(popup.transform(), point.y + rise, 1.0f).OnComplete([copy] {
    if (copy) copy->world().Destroy(*copy);
  }));
}

void MainUI::OnPressOrReleaseScreen(const EventArgs& args) {
  engine::World::Guarded(*this, "PRESS_OR_RELEASE_SCREEN", [&] {
    const bool pressed = Arg<bool>(args, 0, CTEventType::PRESS_OR_RELEASE_SCREEN);
    const glm::vec2 point = Arg<glm::vec2>(args, 1, CTEventType::PRESS_OR_RELEASE_SCREEN);
    // The guide and a hint's ghost have done their work once the player begins a stroke.
    if (pressed && guide && guide->activeSelf()) guide->SetActive(false);
    if (pressed && hints_) hints_->StrokeBegun();
    engine::SceneObject& pencil = Need(pencil_Img, "pencil_Img");
    pencil.SetActive(pressed);
    lastPos = pressed ? point : glm::vec2(0.0f);
    pencil.transform().SetPosition({point.x, point.y, 0.0f});
  });
}

void MainUI::OnStrokeRefused(const EventArgs& args) {
  engine::World::Guarded(*this, "STROKE_REFUSED", [&] {
    ShakeInkGauge();
    // A line the goal box took away has no finger to speak at.
    if (args.empty()) {
      ShowToast("A line may not touch the goal box", 1.8f);
      return;
    }
    const int why = Arg<int>(args, 0, CTEventType::STROKE_REFUSED);
    const char* said = why == 1   ? "A line starts in open space"
                       : why == 2 ? "Too short"
                                  : "A line cannot cross a bar or a wall";
    // Said where the finger lifted, where the player is looking.
    const glm::vec2 point = Arg<glm::vec2>(args, 1, CTEventType::STROKE_REFUSED);
    PopUp(said, point, kRefusalPopUpRise);
  });
}

void MainUI::OnOutOfInk(const EventArgs& /*args*/) {
  engine::World::Guarded(*this, "OUT_OF_INK", [&] {
    ShakeInkGauge();
    ShowToast("Out of ink");
  });
}

void MainUI::OnLostEarly(const EventArgs& args) {
  engine::World::Guarded(*this, "LOST_EARLY", [&] {
    const int most = Arg<int>(args, 0, CTEventType::LOST_EARLY);
    const int needed = Arg<int>(args, 1, CTEventType::LOST_EARLY);
    // Over the course while the balls land, and on into the result, which leaves the course in view.
    ShowToast(LostEarlyReason(most, needed), kLostReasonSeconds);
  });
}

std::string MainUI::LostEarlyReason(int mostInBox, int needed) {
  const std::string most = mostInBox <= 0   ? "No ball can"
                           : mostInBox == 1 ? "Only 1 ball can"
                                            : "Only " + std::to_string(mostInBox) + " balls can";
  return most + " still reach the box \u2014 " + std::to_string(needed) + " needed";
}

void MainUI::ShowToast(const std::string& text, float seconds) {
  engine::SceneObject& toast = NeedBelow(object(), "Toast");
  SetText(toast, text);
  toast.SetActive(true);
  StopRoutine(toastHide_);
  const engine::Ref<engine::SceneObject> shown(toast);
  toastHide_ = BehaviourExtensions::Delay(*this, seconds, [shown] {
    if (shown) shown->SetActive(false);
  });
}

void MainUI::ShakeInkGauge() {
  engine::SceneObject* gauge = Need(pencil_bar, "pencil_bar").parent();
  if (!gauge) return;
  engine::Transform& placement = gauge->transform();
  // A shake that starts during another one starts from where the gauge rests, not from where it swung to.
  if (gaugeShake_.IsActive() && gaugeRest_) {
    gaugeShake_.Kill();
    placement.SetLocalPosition(*gaugeRest_);
  } else {
    gaugeRest_ = placement.localPosition();
  }
  engine::Sequence shake = world().tweens().CreateSequence();
  for (const float dx : {-16.0f, 14.0f, -10.0f, 6.0f, 0.0f})
    shake.Append(TweenLocalMove(placement, *gaugeRest_ + glm::vec3(dx, 0.0f, 0.0f), 0.05f));
  gaugeShake_ = shake;
  tweenList.push_back(shake);
}

void MainUI::OnPressScreenMove(const EventArgs& args) {
  engine::World::Guarded(*this, "PRESS_SCREEN_MOVE", [&] {
    const glm::vec2 point = Arg<glm::vec2>(args, 0, CTEventType::PRESS_SCREEN_MOVE);
    engine::SceneObject& pencil = Need(pencil_Img, "pencil_Img");
    engine::Transform& cursor = pencil.transform();
    cursor.SetPosition({point.x, point.y, 0.0f});
    if (glm::distance(point, lastPos) > 0.0f && isCompeleted) {
      // One quarter-second swing at a time, between the two resting angles; the swings are not registered.
      const auto swing = [&](float from, float to) {
        if (!isCompeleted || cursor.localEulerAngles().z != from) return;
        isCompeleted = false;
        TweenLocalRotate(cursor, {0.0f, 0.0f, to}, 0.25f).OnComplete(WhileAlive([this] { isCompeleted = true; }));
      };
      swing(330.0f, -45.0f);
      swing(315.0f, -30.0f);
    }
    lastPos = point;
  });
}

void MainUI::OnGameRanking(const EventArgs& args) {
  engine::World::Guarded(*this, "PLAYER_RANKING", [&] {
    const int place = Arg<int>(args, 0, CTEventType::PLAYER_RANKING);
    const int runners = Arg<int>(args, 1, CTEventType::PLAYER_RANKING);
    engine::SceneObject& shown = Need(rankText, "RankText");
    const std::string who = playerName.empty() ? "" : playerName + "  ";
    SetText(shown, who + std::to_string(place) + "/" + std::to_string(runners));
    playerPlace = place;
    runnerCount = runners;
    // Before the start every runner stands level: the place means something once they run.
    const Game* game = Game::Instance();
    shown.SetActive(game && game->gameStatus == GameStatus::GAMING);
  });
}

void MainUI::OnPlayerName(const EventArgs& args) {
  engine::World::Guarded(*this, "PLAYER_NAME", [&] {
    playerName = Arg<std::string>(args, 0, CTEventType::PLAYER_NAME);
    // A race spends no ink: its gauge gives way to the runner's place, and it has no solution to hint at.
    if (pencil_bar && pencil_bar->transform().parent()) pencil_bar->transform().parent()->object().SetActive(false);
    if (hints_) {
      if (engine::Transform* button = TransformExtensions::GetChildByName(&hints_->object().transform(), "HintButton"))
        button->object().SetActive(false);
    }
  });
}

void MainUI::MarkStarThresholds() {
  engine::SceneObject* gauge = pencil_bar ? pencil_bar->parent() : nullptr;
  if (!gauge) return;
  // A notch under the gauge where the ink left stops earning the third star and where it stops earning the second.
  for (const auto& [name, at] : {std::pair{"Mark3", Cfg::ThreeStarInk}, std::pair{"Mark2", Cfg::TwoStarInk}}) {
    engine::SceneObject& mark = world().CreateObject(name, gauge);
    auto& rect = mark.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {at, 0.0f};
    rect.sizeDelta = {8.0f, 30.0f};
    rect.SetAnchoredPosition({0.0f, -6.0f});
    auto& image = mark.AddComponent<engine::ui::Image>();
    image.color = {0.15f, 0.15f, 0.25f, 0.9f};
    image.raycastTarget = false;
  }
}

void MainUI::ShowGuide() {
  engine::SceneObject& shown = Need(guide, "Guide");
  shown.SetActive(true);
  engine::Transform* finger = TransformExtensions::GetChildByName(&shown.transform(), "FingerImage");
  // What surprises every new player: a finished line falls. The ghost shows it, with its own hand.
  if (hints_ && hints_->ShowFallingGuide(shown)) {
    if (finger) finger->object().SetActive(false);
    return;
  }
  if (!finger) return;
  engine::Sequence swing = world().tweens().CreateSequence();
  for (const float x : {-92.0f, 92.0f, -92.0f, 92.0f}) {
    swing.AppendInterval(0.04f);
    swing.Append(TweenLocalMove(*finger, {x, 23.0f, 0.0f}, 1.0f).SetEase(engine::Ease::Linear));
  }
  swing.SetLoops(-1);
  tweenList.push_back(swing);
}

// ---- shared helpers --------------------------------------------------------------------------------------

engine::SceneObject& MainUI::Need(const engine::Ref<engine::SceneObject>& child, const char* name) const {
  if (engine::SceneObject* found = child.get()) return *found;
  throw std::runtime_error(std::string("the layout has no \"") + name + "\"");
}

engine::SceneObject& MainUI::NeedBelow(engine::SceneObject& parent, const char* name) const {
  if (engine::Transform* found = TransformExtensions::GetChildByName(&parent.transform(), name)) return found->object();
  throw std::runtime_error(std::string("the layout has no \"") + name + "\" below \"" + parent.name() + "\"");
}

void MainUI::SetText(engine::SceneObject& target, const std::string& text) const {
  NeedComponent<engine::ui::Text>(target).text = text;
}

void MainUI::SetSprite(engine::SceneObject& target, const std::string& spriteName) const {
  auto& image = NeedComponent<engine::ui::Image>(target);
  ResManager* res = ResManager::Instance();
  // A sprite the atlas lacks shows none (the loader has said so).
  image.sprite = res ? res->LoadSprite(kAtlas, spriteName, true).value_or(engine::Sprite{}) : engine::Sprite{};
}

std::function<void()> MainUI::WhileAlive(std::function<void()> action) const {
  return [alive = token(), action = std::move(action)] {
    if (!alive.expired()) action();
  };
}

}  // namespace game
