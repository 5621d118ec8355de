#include "game/ui/shop_screen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/res_manager.h"
#include "game/economy/wardrobe.h"
#include "game/game/data_manager.h"
#include "game/ui/ui_builder.h"
#include "game/ui/worn_looks.h"

namespace game {
namespace {

constexpr glm::vec2 kTile{196.0f, 300.0f};
constexpr float kGap = 14.0f;
constexpr glm::vec4 kTileColour{0.16f, 0.13f, 0.3f, 1.0f};
constexpr glm::vec4 kWornColour{0.95f, 0.66f, 0.12f, 1.0f};
constexpr glm::vec4 kPriceColour{1.0f, 0.86f, 0.3f, 1.0f};
constexpr glm::vec4 kShortColour{1.0f, 0.35f, 0.35f, 1.0f};
constexpr glm::vec4 kButtonColour = ui_builder::kButtonColour;

engine::ui::Image& Picture(engine::SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                           glm::vec4 colour, const char* sprite = nullptr) {
  auto& image = ui_builder::Piece(parent, name, {0.5f, 0.5f}, at, size).AddComponent<engine::ui::Image>();
  image.color = colour;
  image.raycastTarget = false;  // the tile under it takes the touch
  if (sprite)
    if (ResManager* res = ResManager::Instance())
      image.sprite = res->LoadSprite("ui", sprite, true).value_or(engine::Sprite{});
  return image;
}

// What the look looks like, centred on `at` of `holder`, at `scale` times a tile's picture.
void Preview(engine::SceneObject& holder, const Look& look, glm::vec2 at, float scale) {
  auto put = [&](const std::string& name, glm::vec2 offset, glm::vec2 size, glm::vec4 colour,
                 const char* sprite = nullptr) {
    Picture(holder, name, at + offset * scale, size * scale, colour, sprite);
  };
  switch (look.kind) {
    case LookKind::Ball: {
      // The candy palette shows as three balls of its colours.
      if (look.color.a == 0.0f) {
        const glm::vec4 candy[] = {{1.0f, 0.35f, 0.4f, 1.0f}, {0.3f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.25f, 1.0f}};
        for (int i = 0; i < 3; ++i)
          put("Preview" + std::to_string(i), {-55.0f + 55.0f * i, 0.0f}, {60.0f, 60.0f}, candy[i], "ui_ball");
        return;
      }
      put("Preview", {0.0f, 0.0f}, {120.0f, 120.0f}, look.color, "ui_ball");
      if (look.pattern == BallPattern::Stripes)
        for (float y : {-25.0f, 15.0f}) put("Stripe", {0.0f, y}, {100.0f, 14.0f}, {1, 1, 1, 0.8f});
      if (look.pattern == BallPattern::Dots)
        for (glm::vec2 d : {glm::vec2(-25, 20), glm::vec2(25, 20), glm::vec2(0, -25)})
          put("Dot", d, {22.0f, 22.0f}, {1, 1, 1, 0.85f}, "ui_ball");
      return;
    }
    case LookKind::Ink:
      put("Preview", {0.0f, 0.0f}, {150.0f, 34.0f}, look.color);
      put("Pencil", {0.0f, 50.0f}, {120.0f, 8.0f}, look.color);
      return;
    case LookKind::Trail: {
      // A ball with its trail behind it: the longer the trail, the longer the strip; it fades toward its tail.
      const int pieces = 8;
      const float width = 40.0f + 90.0f * std::min(look.length / 1.6f, 1.0f);
      for (int i = 0; i < pieces; ++i) {
        const float t = static_cast<float>(i) / pieces;
        glm::vec4 colour = look.color;
        colour.a *= 1.0f - t * (1.0f - look.fade);
        put("Preview" + std::to_string(i), {30.0f - width * t, 0.0f},
            {width / pieces + 2.0f, 26.0f * (1.0f - 0.6f * t)}, colour);
      }
      put("Ball", {45.0f, 0.0f}, {44.0f, 44.0f}, {0.95f, 0.95f, 0.95f, 1.0f}, "ui_ball");
      return;
    }
  }
}

const char* RowTitle(LookKind kind) {
  switch (kind) {
    case LookKind::Ball: return "BALLS";
    case LookKind::Ink: return "INK";
    case LookKind::Trail: return "TRAILS";
  }
  return "";
}

// Lives on the shop's screen object: one kind of look at a time (the tabs), a grid of its tiles, and the fitting
// panel above them. Pressing a tile tries the look on (the balls and bars on the course wear it too, until the
// shop closes); the panel's button wears an owned look or buys the one tried on, after asking once.
class Shop final : public engine::Component {
 public:
  explicit Shop(std::function<void()> onBack) : onBack_(std::move(onBack)) {}
  void Build();

 protected:
  void OnDestroy() override;

 private:
  void Select(const std::string& id);
  void Act();
  void Confirm();

  std::function<void()> onBack_;
  engine::Ref<engine::SceneObject> content_;
  engine::Ref<engine::SceneObject> goldLine_;
  GoldWatch goldWatch_;
  LookKind kind_ = LookKind::Ball;
  std::string selected_;  // the look in the fitting panel; empty: the worn one of the kind
  bool asking_ = false;   // the purchase's question is up
};

void Shop::Build() {
  using namespace ui_builder;
  // Deferred: the press that asks for the rebuild runs inside a tile of the old content.
  if (content_) world().Destroy(*content_);
  engine::SceneObject& content = Filling(object(), "ShopContent");
  content_ = engine::Ref<engine::SceneObject>(content);
  Wardrobe& wardrobe = Wardrobe::Of(world());
  const int gold = DataManager::Instance() ? DataManager::Instance()->Gold() : 0;
  Label(Piece(content, "Title", {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 120.0f}), "SHOP", 90);
  engine::SceneObject& goldLine = Piece(content, "Gold", {0.5f, 1.0f}, {0.0f, -250.0f}, {900.0f, 70.0f});
  Label(goldLine, "Gold: " + std::to_string(gold), 52).color = kPriceColour;
  goldLine_ = engine::Ref<engine::SceneObject>(goldLine);
  if (DataManager* data = DataManager::Instance(); data && !goldWatch_.active())
    goldWatch_ = data->WatchGold([this](int now) {
      if (auto* line = goldLine_ ? goldLine_->GetComponent<engine::ui::Text>() : nullptr)
        line->text = "Gold: " + std::to_string(now);
    });
  const Catalogue* catalogue = wardrobe.catalogue();
  if (!catalogue) {
    Button(content, "Close", "BACK", {0.0f, -560.0f}, {420.0f, 120.0f}, onBack_);
    return;
  }

  // The tabs.
  const LookKind kinds[] = {LookKind::Ball, LookKind::Ink, LookKind::Trail};
  for (int i = 0; i < 3; ++i) {
    const LookKind kind = kinds[i];
    Button(
        content, std::string("Tab") + RowTitle(kind), RowTitle(kind), {(i - 1) * 320.0f, 590.0f}, {300.0f, 100.0f},
        [this, kind] {
          kind_ = kind;
          selected_.clear();
          Build();
        },
        nullptr, kind == kind_ ? kWornColour : kButtonColour);
  }

  // The fitting panel: the look tried on, big, with what it costs and what the button does.
  const Look* worn = wardrobe.Chosen(kind_);
  const Look* shown = selected_.empty() ? wardrobe.Worn(kind_) : catalogue->Find(selected_);
  if (!shown) shown = worn;
  engine::SceneObject& fitting = Piece(content, "Fitting", {0.5f, 0.5f}, {0.0f, 360.0f}, {860.0f, 300.0f});
  fitting.AddComponent<engine::ui::Image>().color = kTileColour;
  Picture(fitting, "Frame", {-250.0f, 0.0f}, {320.0f, 260.0f}, {0.05f, 0.04f, 0.1f, 1.0f});
  if (shown) {
    Preview(fitting, *shown, {-250.0f, 0.0f}, 1.8f);
    Label(Piece(fitting, "Name", {0.5f, 0.5f}, {180.0f, 90.0f}, {460.0f, 70.0f}), shown->name, 60);
    const bool owned = wardrobe.Owns(*shown);
    const int missing = owned ? 0 : wardrobe.Missing(*shown);
    std::string action = owned ? "WEAR" : "BUY " + std::to_string(shown->price);
    if (shown == worn) action = "WORN";
    if (missing > 0) {
      Label(Piece(fitting, "Missing", {0.5f, 0.5f}, {180.0f, 10.0f}, {460.0f, 56.0f}),
            std::to_string(shown->price) + " gold: " + std::to_string(missing) + " more", 44)
          .color = kShortColour;
    } else {
      engine::ui::Text* label = nullptr;
      Button(
          fitting, "Act", action, {180.0f, -70.0f}, {420.0f, 110.0f}, [this] { Act(); }, &label,
          action == "WORN" ? kTileColour
          : owned          ? kButtonColour
                           : kWornColour);
      if (!owned) Label(Piece(fitting, "Trying", {0.5f, 0.5f}, {180.0f, 20.0f}, {460.0f, 50.0f}), "Trying it on", 44);
    }
  }

  // The grid of the kind's looks, four to a row.
  const std::vector<const Look*> looks = catalogue->OfKind(kind_);
  const int count = static_cast<int>(looks.size());
  constexpr int kColumns = 4;
  for (int i = 0; i < count; ++i) {
    const Look& look = *looks[static_cast<std::size_t>(i)];
    const int column = i % kColumns, row = i / kColumns;
    const int inRow = std::min(kColumns, count - row * kColumns);
    const glm::vec2 at{(column - (inRow - 1) / 2.0f) * (kTile.x + kGap), 40.0f - row * (kTile.y + kGap)};
    const std::string id = look.id;
    const bool chosen = &look == shown;
    engine::SceneObject& tile = Button(
        content, "Look_" + id, "", at, kTile, [this, id] { Select(id); }, nullptr, chosen ? kWornColour : kTileColour);
    Picture(tile, "Frame", {0.0f, 50.0f}, {176.0f, 170.0f}, {0.05f, 0.04f, 0.1f, 1.0f});
    Preview(tile, look, {0.0f, 50.0f}, 1.0f);
    Label(Piece(tile, "Name", {0.5f, 0.5f}, {0.0f, -62.0f}, {196.0f, 56.0f}), look.name, 44);
    const bool owned = wardrobe.Owns(look);
    const std::string status = &look == worn ? "WORN" : owned ? "OWNED" : std::to_string(look.price);
    auto& price = Label(Piece(tile, "Price", {0.5f, 0.5f}, {0.0f, -112.0f}, {196.0f, 52.0f}), status, 44);
    if (!owned) price.color = wardrobe.Missing(look) > 0 ? kShortColour : kPriceColour;
  }
  Button(content, "Close", "BACK", {0.0f, -620.0f}, {420.0f, 120.0f}, onBack_);

  // The purchase asks once, over everything else.
  if (asking_ && shown && !wardrobe.Owns(*shown)) {
    engine::SceneObject& question = Filling(content, "Confirm");
    question.AddComponent<engine::ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.7f};  // takes every touch
    engine::SceneObject& box = Piece(question, "Box", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 460.0f});
    box.AddComponent<engine::ui::Image>().color = kTileColour;
    Label(Piece(box, "Question", {0.5f, 0.5f}, {0.0f, 110.0f}, {800.0f, 160.0f}),
          "Buy " + shown->name + "\nfor " + std::to_string(shown->price) + " gold?", 60);
    Button(
        box, "Yes", "BUY", {-200.0f, -120.0f}, {340.0f, 120.0f}, [this] { Confirm(); }, nullptr, kWornColour);
    Button(box, "No", "NOT NOW", {200.0f, -120.0f}, {340.0f, 120.0f}, [this] {
      asking_ = false;
      Build();
    });
  }
}

void Shop::Select(const std::string& id) {
  Wardrobe& wardrobe = Wardrobe::Of(world());
  const Look* look = wardrobe.catalogue() ? wardrobe.catalogue()->Find(id) : nullptr;
  if (!look) return;
  selected_ = id;
  wardrobe.TryOn(id);
  WearChosenLooks(world());
  Build();
}

void Shop::Act() {
  Wardrobe& wardrobe = Wardrobe::Of(world());
  const Look* look = wardrobe.catalogue() && !selected_.empty() ? wardrobe.catalogue()->Find(selected_) : nullptr;
  if (!look) return;
  if (!wardrobe.Owns(*look)) {
    asking_ = true;  // a purchase is asked once before the gold goes
    Build();
    return;
  }
  wardrobe.Choose(look->id);
  wardrobe.EndFitting();
  WearChosenLooks(world());
  Build();
}

void Shop::Confirm() {
  Wardrobe& wardrobe = Wardrobe::Of(world());
  asking_ = false;
  // Short of gold or not saved: nothing is spent, and the panel says what is missing.
  if (wardrobe.Buy(selected_) == Purchase::Bought) {
    wardrobe.Choose(selected_);
    wardrobe.EndFitting();
  }
  WearChosenLooks(world());
  Build();
}

void Shop::OnDestroy() {
  // Whatever was tried on and not bought comes off.
  Wardrobe& wardrobe = Wardrobe::Of(world());
  wardrobe.EndFitting();
  WearChosenLooks(world());
}

}  // namespace

engine::SceneObject& BuildShop(engine::SceneObject& parent, std::function<void()> onBack) {
  engine::SceneObject& screen = ui_builder::Filling(parent, "Shop");
  ui_builder::Backdrop(screen, {0.07f, 0.05f, 0.16f, 1.0f});
  screen.AddComponent<Shop>(std::move(onBack)).Build();
  return screen;
}

}  // namespace game
