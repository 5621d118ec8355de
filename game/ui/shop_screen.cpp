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
constexpr glm::vec4 kShortColour{1.0f, 0.25f, 0.25f, 1.0f};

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

// What the look looks like, in the top half of its tile.
void Preview(engine::SceneObject& tile, const Look& look) {
  const glm::vec2 at{0.0f, 50.0f};
  switch (look.kind) {
    case LookKind::Ball: {
      // The candy palette shows as three balls of its colours.
      if (look.color.a == 0.0f) {
        const glm::vec4 candy[] = {{1.0f, 0.35f, 0.4f, 1.0f}, {0.3f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.25f, 1.0f}};
        for (int i = 0; i < 3; ++i)
          Picture(tile, "Preview" + std::to_string(i), at + glm::vec2(-55.0f + 55.0f * i, 0.0f), {60.0f, 60.0f},
                  candy[i], "ui_ball");
        return;
      }
      Picture(tile, "Preview", at, {120.0f, 120.0f}, look.color, "ui_ball");
      if (look.pattern == BallPattern::Stripes)
        for (float y : {-25.0f, 15.0f})
          Picture(tile, "Stripe", at + glm::vec2(0.0f, y), {100.0f, 14.0f}, {1, 1, 1, 0.8f});
      if (look.pattern == BallPattern::Dots)
        for (glm::vec2 d : {glm::vec2(-25, 20), glm::vec2(25, 20), glm::vec2(0, -25)})
          Picture(tile, "Dot", at + d, {22.0f, 22.0f}, {1, 1, 1, 0.85f}, "ui_ball");
      return;
    }
    case LookKind::Ink:
      Picture(tile, "Preview", at, {150.0f, 34.0f}, look.color);
      Picture(tile, "Pencil", at + glm::vec2(0.0f, 50.0f), {120.0f, 8.0f}, look.color);
      return;
    case LookKind::Trail: {
      // A ball with its trail behind it: the longer the trail, the longer the strip; it fades toward its tail.
      const int pieces = 8;
      const float width = 40.0f + 90.0f * std::min(look.length / 0.9f, 1.0f);
      for (int i = 0; i < pieces; ++i) {
        const float t = static_cast<float>(i) / pieces;
        glm::vec4 colour = look.color;
        colour.a *= 1.0f - t * (1.0f - look.fade);
        Picture(tile, "Preview" + std::to_string(i), at + glm::vec2(30.0f - width * t, 0.0f),
                {width / pieces + 2.0f, 26.0f * (1.0f - 0.6f * t)}, colour);
      }
      Picture(tile, "Ball", at + glm::vec2(45.0f, 0.0f), {44.0f, 44.0f}, {0.95f, 0.95f, 0.95f, 1.0f}, "ui_ball");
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

// Lives on the shop's screen object: rebuilds the tiles after every purchase or choice.
class Shop final : public engine::Component {
 public:
  explicit Shop(std::function<void()> onBack) : onBack_(std::move(onBack)) {}
  void Build();

 private:
  void Press(const std::string& id);

  std::function<void()> onBack_;
  engine::Ref<engine::SceneObject> content_;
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
  Label(Piece(content, "Gold", {0.5f, 1.0f}, {0.0f, -250.0f}, {900.0f, 70.0f}), "Gold: " + std::to_string(gold), 52)
      .color = kPriceColour;
  const Catalogue* catalogue = wardrobe.catalogue();
  float top = 560.0f;
  for (LookKind kind : {LookKind::Ball, LookKind::Ink, LookKind::Trail}) {
    Label(Piece(content, std::string("Row") + RowTitle(kind), {0.5f, 0.5f}, {0.0f, top}, {900.0f, 60.0f}),
          RowTitle(kind), 46);
    const std::vector<const Look*> looks = catalogue ? catalogue->OfKind(kind) : std::vector<const Look*>{};
    const Look* worn = wardrobe.Worn(kind);
    const float rowTop = top - 60.0f - kTile.y / 2.0f;
    const int count = static_cast<int>(looks.size());
    for (int i = 0; i < count; ++i) {
      const Look& look = *looks[static_cast<std::size_t>(i)];
      const glm::vec2 at{(i - (count - 1) / 2.0f) * (kTile.x + kGap), rowTop};
      const std::string id = look.id;
      engine::SceneObject& tile = Button(
          content, "Look_" + id, "", at, kTile, [this, id] { Press(id); }, nullptr,
          &look == worn ? kWornColour : kTileColour);
      Picture(tile, "Frame", {0.0f, 50.0f}, {176.0f, 170.0f}, {0.05f, 0.04f, 0.1f, 1.0f});
      Preview(tile, look);
      Label(Piece(tile, "Name", {0.5f, 0.5f}, {0.0f, -60.0f}, {190.0f, 50.0f}), look.name, 38);
      const bool owned = wardrobe.Owns(look);
      const int missing = owned ? 0 : wardrobe.Missing(look);
      std::string status = &look == worn ? "WORN" : owned ? "OWNED" : std::to_string(look.price) + " gold";
      auto& price = Label(Piece(tile, "Price", {0.5f, 0.5f}, {0.0f, -100.0f}, {220.0f, 44.0f}), status, 34);
      if (!owned) price.color = missing > 0 ? kShortColour : kPriceColour;
      if (missing > 0)
        Label(Piece(tile, "Missing", {0.5f, 0.5f}, {0.0f, -135.0f}, {220.0f, 36.0f}), std::to_string(missing) + " more",
              28)
            .color = kShortColour;
    }
    top = rowTop - kTile.y / 2.0f - 50.0f;
  }
  Button(content, "Close", "BACK", {0.0f, top - 40.0f}, {420.0f, 120.0f}, onBack_);
}

void Shop::Press(const std::string& id) {
  Wardrobe& wardrobe = Wardrobe::Of(world());
  const Look* look = wardrobe.catalogue() ? wardrobe.catalogue()->Find(id) : nullptr;
  if (!look) return;
  // Short of gold: the tile already says how much; nothing is spent.
  if (!wardrobe.Owns(*look) && wardrobe.Buy(id) != Purchase::Bought) return;
  wardrobe.Choose(id);
  WearChosenLooks(world());
  Build();
}

}  // namespace

engine::SceneObject& BuildShop(engine::SceneObject& parent, std::function<void()> onBack) {
  engine::SceneObject& screen = ui_builder::Filling(parent, "Shop");
  screen.AddComponent<engine::ui::Image>().color = {0.07f, 0.05f, 0.16f, 1.0f};  // takes every touch
  screen.AddComponent<Shop>(std::move(onBack)).Build();
  return screen;
}

}  // namespace game
