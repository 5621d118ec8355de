/*
 * Turns the end of a level or a race into its result screen. A level is settled first, and its
 * outcome picks the win or the loss layout; a race works out its own reward from the player's
 * place and borrows the win layout. Both fill in the texts and sprites, start the entrance tweens
 * and fade the whole panel in. Gold is credited before anything moves, so the coins at the end of
 * the win entrance only make the counter catch up with what is already stored. That is why the
 * counter is put on hold before the crediting.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "engine/platform/decimal_text.h"
#include "engine/platform/log.h"
#include "engine/ui/ui.h"
#include "game/core/sound_service.h"
#include "game/economy/settle.h"
#include "game/ui/main_ui.h"

#include "game/ui/main_ui_support.h"
#include "game/ui/ui_tweens.h"

namespace game {

using main_ui::Data;
using main_ui::NeedComponent;

namespace {

constexpr int kCoins = 20;
// An upper bound: a shade that is already fainter than this keeps its own alpha.
constexpr float kLossShade = 0.2f;      // alpha of the shade over the course on a loss
constexpr float kLossFaceScale = 0.4f;  // of the sad ball's full size

// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st".
std::string PlaceName(int place) {
  // The last two digits are tested before the last one, so 111 gives "111th" while 21 gives "21st"
  // and 102 gives "102nd".
  const int lastTwo = place % 100;
  const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th"
                       : place % 10 == 1              ? "st"
                       : place % 10 == 2              ? "nd"
                       : place % 10 == 3              ? "rd"
                                                      : "th";
  return std::to_string(place) + suffix;
}

// The counted-up total stays within an int rather than wrapping into a debt.
int AddGold(int gold, double amount) {
  // Added as doubles, which hold every int exactly, because an int sum could overflow and casting
  // an out-of-range double to int is undefined. A fraction is cut off towards zero.
  const double sum = static_cast<double>(gold) + amount;
  if (sum >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (sum <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(sum);
}

}  // namespace

void MainUI::OnGameOver(const EventArgs& /*args*/) {
  // A race is no level: its result is its own, and settles no level numbers, stars or reports.
  if (InRace()) {
    engine::World::Guarded(*this, "GAME_OVER", [&] { ShowRaceResult(); });
    return;
  }
  holdGold_ = true;  // the reward about to be credited is the coins' to count up
  // Settling and the fields taken from it stay outside the guarded block, so a child missing from
  // the layout costs the screen but not the result.
  const LevelOutcome& outcome = Settle(world());
  isPass = outcome.won;
  passGold = static_cast<float>(outcome.gold);
  // With a loss or a reward of 0 no coins will fly to move the counter, so the hold is dropped and
  // the stored gold is shown at once.
  holdGold_ = isPass && passGold > 0.0f;
  if (!holdGold_) ShowGold(Data().Gold());
  engine::World::Guarded(*this, "GAME_OVER", [&] {
    Need(info, "info").SetActive(false);
    if (guide) guide->SetActive(false);  // play is over: the guide would sit on the result
    Need(lineImage, "LineImage").SetActive(true);
    Need(LevelText, "LevelText").SetActive(true);
    engine::Transform& banner = Need(ImageLevel, "ImageLevel").transform();
    // The shift is relative to where the banner is now: running this twice on one instance would
    // lower it by 300.
    banner.SetLocalPosition(banner.localPosition() - glm::vec3(0.0f, 150.0f, 0.0f));
    banner.SetLocalScale({0.7f, 0.7f, 1.0f});

    engine::SceneObject& shade = Need(bgPanel, "bgPanel");
    shade.SetActive(true);
    // A loss leaves the course in view under a light shade: what went wrong is still there to see.
    if (auto* image = shade.GetComponent<engine::ui::Image>(); image && !outcome.won)
      image->color.a = std::min(image->color.a, kLossShade);
    SetSprite(Need(topImage, "TopImage"), outcome.won ? "ui_green" : "ui_red");
    engine::SceneObject& title = Need(flag, "Flag");
    if (!outcome.won) {
      SetSprite(title, "ui_you_lost");
      NeedComponent<engine::ui::Image>(title).SetNativeSize();
      ShowFailUI();
    } else {
      SetSprite(title, "ui_level_conpleted");
      NeedComponent<engine::ui::Image>(title).SetNativeSize();
      SetText(NeedBelow(Need(prizeBgImage, "PrizeBgImage"), "PrizeText"), std::to_string(outcome.gold));
      // The stars are built beneath a text inside the star panel, so they need no tween of their
      // own: they grow with the panel when its scale runs from 0 to 1.
      ShowBoardStars(Data().smallLevelStar);
      SetText(NeedBelow(Need(ballBgImage, "BallBgImage"), "BallNumText"),
              " X  " + std::to_string(Data().collectBallNum));
      ShowSuccessUI();
    }

    // Comes last, so an error in any step above leaves the panel's alpha as it was and no
    // half-filled result is faded in.
    auto& panel = NeedComponent<engine::ui::CanvasGroup>(Need(settle, "Settle"));
    tweenList.push_back(TweenAlpha(panel, 1.0f, 0.5f));
  });
}

void MainUI::ShowBoardStars(const std::vector<int>& boards) {
  engine::SceneObject& panel = Need(starBgImage, "StarBgImage");
  engine::SceneObject& text = NeedBelow(panel, "StarNumText");
  SetText(text, "");
  // Three stars a board, the boards side by side in the room the text had: level 10's 4 reads 2 + 2.
  const int count = std::max(1, static_cast<int>(boards.size()));
  constexpr float kRoom = 350.0f;
  constexpr float kBoardGap = 22.0f;
  // One board could take 350 / 3, about 117, and is capped at 62, for a row 186 wide. Two boards
  // get (350 - 22) / 6, about 54.7, and fill the 350 exactly.
  const float size = std::min(62.0f, (kRoom - kBoardGap * static_cast<float>(count - 1)) / (3.0f * count));
  const float width = 3.0f * size * count + kBoardGap * static_cast<float>(count - 1);
  engine::SceneObject& row = world().CreateObject("BoardStars", &text);
  auto& rowRect = row.AddComponent<engine::ui::RectTransform>();
  // Anchored to the left middle of the text and moved right by half its width, so with a centred
  // pivot the row begins at the text's left edge.
  rowRect.anchorMin = {0.0f, 0.5f};
  rowRect.anchorMax = {0.0f, 0.5f};
  rowRect.sizeDelta = {width, size};
  rowRect.SetAnchoredPosition({width / 2.0f, 0.0f});
  for (int b = 0; b < count; ++b) {
    // The index is checked because an empty list still runs this loop once.
    const int earned = b < static_cast<int>(boards.size()) ? boards[static_cast<std::size_t>(b)] : 0;
    for (int s = 0; s < 3; ++s) {
      engine::SceneObject& star = world().CreateObject("BoardStar", &row);
      auto& place = star.AddComponent<engine::ui::RectTransform>();
      place.anchorMin = place.anchorMax = {0.0f, 0.5f};
      place.sizeDelta = {size, size};
      // The half star added gives the star's centre. With two boards, the first star of the second
      // lies at 3.5 * 54.7 + 22, about 213 from the row's left edge.
      place.SetAnchoredPosition({(3.0f * b + s + 0.5f) * size + kBoardGap * static_cast<float>(b), 0.0f});
      star.AddComponent<engine::ui::Image>().raycastTarget = false;
      SetSprite(star, s < earned ? "ui_star1" : "ui_star2");
    }
  }
}

void MainUI::ShowSuccessUI() {
  engine::Transform& banner = Need(topImage, "TopImage").transform();
  engine::SceneObject& title = Need(flag, "Flag");
  engine::SceneObject& balls = Need(ballBgImage, "BallBgImage");
  engine::SceneObject& stars = Need(starBgImage, "StarBgImage");
  engine::SceneObject& prize = Need(prizeBgImage, "PrizeBgImage");
  engine::SceneObject& next = Need(oneButton, "OneButton");
  // Everything that grows in later is made active at scale 0 first, so it stays out of sight until
  // its turn in the sequence.
  title.transform().SetLocalScale(glm::vec3(0.0f));
  title.SetActive(true);
  for (engine::SceneObject* panel : {&balls, &stars, &prize}) {
    panel->SetActive(true);
    panel->transform().SetLocalScale(glm::vec3(0.0f));
  }
  next.transform().SetLocalScale(glm::vec3(0.0f));
  next.SetActive(true);

  const glm::vec3 one(1.0f);
  const engine::Ref<engine::SceneObject> titleRef(title);
  const engine::Ref<engine::SceneObject> nextRef(next);
  // The steps run one after another: 0.4 s for the banner, then five of 0.3 s, so the coins start
  // after about 1.9 s. The pulses of the title and the button are separate sequences; inside this
  // one they would hold up the steps behind them.
  engine::Sequence entrance = world().tweens().CreateSequence();
  // The target is counted from the y stored at creation, not from the current one, so the banner
  // ends at the same height however often this runs.
  entrance.Append(TweenLocalMoveY(banner, topInitPosY - 226.0f, 0.4f).SetEase(engine::Ease::OutBounce));
  entrance.Append(TweenScale(title.transform(), one, 0.3f).SetEase(engine::Ease::OutSine).OnComplete([this, titleRef] {
    if (titleRef) StartPulse(*titleRef, 1.2f, 1.2f);
  }));
  entrance.Append(TweenScale(balls.transform(), one, 0.3f).SetEase(engine::Ease::OutBack));
  entrance.Append(TweenScale(stars.transform(), one, 0.3f).SetEase(engine::Ease::OutBack));
  entrance.Append(TweenScale(prize.transform(), one, 0.3f).SetEase(engine::Ease::OutBack));
  entrance.Append(TweenScale(next.transform(), one, 0.3f).SetEase(engine::Ease::OutSine).OnComplete([this, nextRef] {
    if (nextRef) StartPulse(*nextRef, 1.1f, 1.1f);
  }));
  entrance.OnComplete([this] {
    isCanAdd = true;
    PlayGoldEffect(passGold);  // the counter counts up to the reward already credited
  });
  tweenList.push_back(entrance);
}

// Unlike the win's entrance, these are separate tweens that start together and take 0.4 s, with
// the banner put in place by a tween of no length. The retry button is therefore there almost at
// once, and no coins follow.
void MainUI::ShowFailUI() {
  engine::Transform& banner = Need(topImage, "TopImage").transform();
  engine::SceneObject& title = Need(flag, "Flag");
  engine::SceneObject& again = Need(againButton, "AgainButton");
  engine::SceneObject& retry = Need(tryImage, "TryImage");
  engine::SceneObject& level = Need(LevelText, "LevelText");
  retry.transform().SetLocalScale(glm::vec3(0.0f));
  title.transform().SetLocalScale(glm::vec3(0.0f));
  title.SetActive(true);
  again.transform().SetLocalScale(glm::vec3(0.0f));
  again.SetActive(true);
  retry.SetActive(true);
  level.transform().SetLocalScale(glm::vec3(0.0f));
  level.SetActive(true);

  const glm::vec3 one(1.0f);
  // The callback runs later, when the button may be gone, so it holds a checked ref rather than
  // the reference.
  const engine::Ref<engine::SceneObject> againRef(again);
  tweenList.push_back(TweenLocalMoveY(banner, topInitPosY - 226.0f, 0.0f).SetEase(engine::Ease::Linear));
  tweenList.push_back(TweenScale(title.transform(), one, 0.4f).SetEase(engine::Ease::OutBack));
  tweenList.push_back(TweenScale(level.transform(), one, 0.4f).SetEase(engine::Ease::OutBack));
  // The sad ball stays small, off the middle of the course.
  tweenList.push_back(TweenScale(retry.transform(), glm::vec3(kLossFaceScale), 0.4f).SetEase(engine::Ease::OutBack));
  tweenList.push_back(
      TweenScale(again.transform(), one, 0.4f).SetEase(engine::Ease::OutBack).OnComplete([this, againRef] {
        if (againRef) StartPulse(*againRef, 1.1f, 1.1f);
      }));
}

// Expects the target at scale 1, where the callers' tweens leave it. Each round ends at 1 again,
// so the next starts without a jump. For the title a round takes 1.2 + 0.1 + 1.0 + 0.1 = 2.4 s.
void MainUI::StartPulse(engine::SceneObject& target, float peak, float firstDuration) {
  engine::Transform& placement = target.transform();
  engine::Sequence pulse = world().tweens().CreateSequence();
  pulse.Append(TweenScale(placement, glm::vec3(peak), firstDuration).SetEase(engine::Ease::Linear));
  pulse.AppendInterval(0.1f);
  pulse.Append(TweenScale(placement, glm::vec3(1.0f), 1.0f).SetEase(engine::Ease::Linear));
  pulse.AppendInterval(0.1f);
  pulse.SetLoops(-1);
  tweenList.push_back(pulse);
}

void MainUI::PlayGoldEffect(float gold) {
  if (gold == 0.0f) return;
  // A NaN would fail both range checks in AddGold and reach its cast to int, which is undefined.
  if (!std::isfinite(gold)) {
    engine::LogError("MainUI: no gold effect for a reward of " + std::to_string(gold));
    return;
  }
  // The reward is already part of this total, so the count starts below it. With 500 stored after
  // a reward of 50, it starts at 450 and each coin adds ceil(50 / 20) = 3; the 17th would make 501
  // and is held at 500.
  const int total = Data().Gold();
  // All the coins' callbacks count on this one number, and they run after this method has
  // returned.
  const auto shown = std::make_shared<int>(AddGold(total, -std::ceil(gold)));
  const double perCoin = std::ceil(gold / static_cast<float>(kCoins));

  engine::Random& random = world().random();
  for (int i = 0; i < kCoins; ++i) {
    const float s = random.Range(0.0f, 0.1f);
    engine::SceneObject& coin = world().CreateObject("gold", &object());
    auto& rect = coin.AddComponent<engine::ui::RectTransform>();
    auto& image = coin.AddComponent<engine::ui::Image>();
    SetSprite(coin, "ui_Purple");
    image.raycastTarget = false;  // flying coins must not swallow a touch meant for what lies beneath
    rect.sizeDelta = {50.0f, 50.0f};
    coin.transform().SetLocalScale(glm::vec3(s));
    rect.SetAnchoredPosition({0.5f, 0.5f});
    rect.anchorMin = {0.5f, 0.5f};
    rect.anchorMax = {0.5f, 0.5f};
    const int a = random.Range(-80, 80);
    const int b = random.Range(-80, 80);
    coin.transform().SetLocalPosition({static_cast<float>(a), static_cast<float>(b), 0.0f});

    const glm::vec3 start = coin.transform().position();
    // Divides the scatter below, so a start at z 0 uses 1 instead of dividing by zero.
    const float w = start.z != 0.0f ? start.z : 1.0f;
    const float r1 = random.Range(-5.0f, 5.0f);
    const float r2 = random.Range(-5.0f, 5.0f);
    const glm::vec3 waypoint1 = start + glm::vec3(r1 / w, r2 / w, 0.0f);
    // Read at take-off: the coin flies to where the counter's icon is now, even if the icon moves
    // meanwhile.
    const glm::vec3 waypoint2 = NeedBelow(Need(user, "user"), "GoldImage").transform().position();
    // Later coins fly slower, which spreads the landings. A flight takes 3d + 0.1 s: 0.7 s for the
    // first coin and about 1.56 s for the last, so they land 0.045 s apart and the last one made
    // is the last to land.
    const float d = 0.2f + static_cast<float>(i) * 0.015f;

    const engine::Ref<engine::SceneObject> coinRef(coin);
    engine::Sequence flight = world().tweens().CreateSequence();
    flight.Append(TweenScale(coin.transform(), glm::vec3(1.0f), d));
    flight.Append(TweenMove(coin.transform(), waypoint1, d));
    flight.AppendInterval(0.1f);
    flight.Append(TweenMove(coin.transform(), waypoint2, d));
    const bool last = i == kCoins - 1;
    flight.AppendCallback([this, coinRef, shown, perCoin, total, last] {
      if (SoundService* sound = SoundService::Of(world())) sound->Play(SoundCue::Coin, 0.5f);
      if (coinRef) coinRef->world().Destroy(*coinRef);
      *shown = std::min(total, AddGold(*shown, perCoin));  // rounded shares never count past what is stored
      // The last coin hands the counter back to the stored gold, whatever was spent while they flew.
      coinsLanded_ = last;
      ShowGold(last ? Data().Gold() : *shown);
    });
    flight.SetTarget(coin.token());
    tweenList.push_back(flight);
  }
}

void MainUI::ScoreIndicator() {
  // Waits for the win entrance to finish and stops once the target is reached. The minimum below
  // keeps a step from overshooting: from 9 with a step of 4 and a target of 12 it shows 12, not
  // 13.
  if (add_step == 0.0f || !isCanAdd || !(total_gold > curr_gold)) return;
  curr_gold = std::min(curr_gold + add_step, total_gold);
  SetText(NeedBelow(Need(prizeBgImage, "PrizeBgImage"), "PrizeText"), "+ " + engine::ShortestDecimal(curr_gold));
}

void MainUI::ShowRaceResult() {
  DataManager& data = Data();
  Need(info, "info").SetActive(false);
  if (guide) guide->SetActive(false);
  if (rankText) rankText->SetActive(false);  // the banner tells it now
  Need(lineImage, "LineImage").SetActive(true);
  Need(LevelText, "LevelText").SetActive(true);
  // The place is 0 until a ranking has set it; raising it to 1 also keeps the reward index below
  // from going negative.
  const int place = std::max(playerPlace, 1);
  SetText(Need(LevelText, "LevelText"), PlaceName(place) + " of " + std::to_string(runnerCount));
  engine::Transform& banner = Need(ImageLevel, "ImageLevel").transform();
  banner.SetLocalPosition(banner.localPosition() - glm::vec3(0.0f, 150.0f, 0.0f));
  banner.SetLocalScale({0.7f, 0.7f, 1.0f});

  // Every place pays something, the first the most: a race is worth running to the end.
  constexpr int kPlaces = static_cast<int>(std::size(kRaceRewards));
  // Place 2 reads index 1 and gets 60; place 6 is cut to 4, reads index 3 and gets 15.
  const int reward = kRaceRewards[std::min(place, kPlaces) - 1];
  isPass = place == 1;
  passGold = static_cast<float>(reward);
  // Set before the gold is added, so that the counter, which follows the stored gold, does not
  // jump ahead of the coins.
  holdGold_ = reward > 0;
  data.AddGold(reward);
  // What the simulator and the tests read of a result; the race settles nothing else.
  LevelOutcome outcome;
  outcome.won = isPass;
  outcome.gold = reward;
  SettledLevel::Of(world()).outcome = outcome;  // an increment under the store's lock, as the levels' rewards
  SetSprite(Need(topImage, "TopImage"), isPass ? "ui_green" : "ui_red");
  // Stays "--" if the player never crossed the line. 65.5 seconds gives "1:05.5": the seconds are
  // padded to four characters.
  char time[32] = "--";
  if (raceSeconds_ >= 0.0)
    std::snprintf(time, sizeof time, "%d:%04.1f", static_cast<int>(raceSeconds_) / 60, std::fmod(raceSeconds_, 60.0));
  SetText(NeedBelow(Need(ballBgImage, "BallBgImage"), "BallNumText"), std::string("Time ") + time);
  SetText(NeedBelow(Need(starBgImage, "StarBgImage"), "StarNumText"), PlaceName(place) + " place");
  SetText(NeedBelow(Need(prizeBgImage, "PrizeBgImage"), "PrizeText"), std::to_string(reward));
  // Used for every place, not just the first: it brings in the panels and the button, then flies
  // the coins for the reward kept in passGold.
  ShowSuccessUI();
  // Must follow the call above, which makes the title active.
  Need(flag, "Flag").SetActive(false);  // the level's titles are not the race's; the banner names the place
  auto& panel = NeedComponent<engine::ui::CanvasGroup>(Need(settle, "Settle"));
  tweenList.push_back(TweenAlpha(panel, 1.0f, 0.5f));
}

}  // namespace game
