/*
 * Holds the catalogue and the looks being tried on in memory, and asks the store afresh for what
 * is owned and chosen. Worn looks at the fitting first, then at the stored choice, and ends at the
 * starter; InkMaterial builds on that answer. Buy and Choose write to the store, each inside a
 * batch. Looks are passed as pointers into the catalogue, which is not changed after the
 * constructor.
 */
#include "game/economy/wardrobe.h"

#include <filesystem>
#include <memory>

#include "engine/content/material.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "game/core/game_platform.h"
#include "game/core/needed_content.h"
#include "game/core/res_manager.h"
#include "game/game/data_manager.h"

namespace game {
namespace {}  // namespace

Wardrobe& Wardrobe::Of(engine::World& world) {
  if (Wardrobe* made = world.services().Get<Wardrobe>()) return *made;
  return world.services().Emplace<Wardrobe>(world);
}

Wardrobe::Wardrobe(engine::World& world) : world_(world) {
  const auto& resources = GamePlatform::Of(world).resources;
  if (!resources) return;
  // Content without a shop (a test's) simply has none; a run of the game refuses it before it starts.
  std::error_code missing;
  // With an error code given, exists does not throw: a path that cannot be examined gives false
  // and counts as no shop.
  if (!std::filesystem::exists(resources->root() / (std::string(Catalogue::kPath) + ".json"), missing)) return;
  std::string error;
  catalogue_ = Catalogue::Load(resources->root(), error);
  if (!catalogue_) engine::LogError("content: " + error);
}

engine::KeyValueStore* Wardrobe::Store() const { return GamePlatform::Of(world_).store.get(); }

bool Wardrobe::Owns(const Look& look) const {
  const engine::KeyValueStore* store = Store();
  // A free look is owned even without a store.
  return look.price == 0 || (store && store->GetInt(OwnedKey(look.id), 0) == 1);
}

void Wardrobe::TryOn(const std::string& id) {
  if (const Look* look = catalogue_ ? catalogue_->Find(id) : nullptr) fitting_[look->kind] = look->id;
}

void Wardrobe::EndFitting() { fitting_.clear(); }

const Look* Wardrobe::Trying(LookKind kind) const {
  const auto tried = fitting_.find(kind);
  return tried != fitting_.end() && catalogue_ ? catalogue_->Find(tried->second) : nullptr;
}

const Look* Wardrobe::Worn(LookKind kind) const {
  if (const Look* tried = Trying(kind)) return tried;
  return Chosen(kind);
}

const Look* Wardrobe::Chosen(LookKind kind) const {
  if (!catalogue_) return nullptr;
  const engine::KeyValueStore* store = Store();
  // Ownership is checked again, so a look marked as worn but not owned is passed over. Should two
  // be marked, the first in catalogue order is taken.
  for (const Look* look : catalogue_->OfKind(kind))
    if (store && store->GetInt(WornKey(look->id), 0) == 1 && Owns(*look)) return look;
  return &catalogue_->Starter(kind);
}

// A price of 300 with 120 gold leaves 180 missing. Without game data the gold counts as 0, so the
// whole price is missing.
int Wardrobe::Missing(const Look& look) const {
  DataManager* data = DataManager::Instance();
  const int gold = data ? data->Gold() : 0;
  return look.price > gold ? look.price - gold : 0;
}

Purchase Wardrobe::Buy(const std::string& id) {
  const Look* look = catalogue_ ? catalogue_->Find(id) : nullptr;
  DataManager* data = DataManager::Instance();
  engine::KeyValueStore* store = Store();
  if (!look) return Purchase::NoSuchLook;
  if (!data || !store) return Purchase::NotSaved;  // nothing would keep the look or take the gold
  if (Owns(*look)) return Purchase::AlreadyOwned;
  if (Missing(*look) > 0) return Purchase::NotEnoughGold;
  // Taken before the batch, so that a higher count afterwards shows a write that failed during
  // this purchase.
  const int failedBefore = store->FailedWrites();
  bool paid = false;
  {
    // The gold is taken under the store's write lock: another game may have spent some since it was shown.
    const engine::KeyValueStore::Batch purchase(*store);
    paid = data->SpendGold(look->price);
    if (paid) store->SetInt(OwnedKey(look->id), 1);
  }
  data->GoldChanged();  // the batch is over: what the store kept, had it been rolled back
  if (!paid) return Purchase::NotEnoughGold;
  // Success needs both: no new failed write, and the look found as owned when read back.
  if (store->FailedWrites() == failedBefore && Owns(*look)) return Purchase::Bought;
  return Purchase::NotSaved;
}

bool Wardrobe::Choose(const std::string& id) {
  const Look* look = catalogue_ ? catalogue_->Find(id) : nullptr;
  engine::KeyValueStore* store = Store();
  if (!look || !store || !Owns(*look)) return false;
  {
    const engine::KeyValueStore::Batch choice(*store);
    // The other looks of the kind are set to 0 in the same batch, so that only the chosen one
    // stays marked.
    for (const Look* other : catalogue_->OfKind(look->kind)) store->SetInt(WornKey(other->id), other == look ? 1 : 0);
  }
  return true;
}

std::shared_ptr<const engine::Material> Wardrobe::InkMaterial(bool bar) const {
  const Look* ink = catalogue_ ? Worn(LookKind::Ink) : nullptr;
  ResManager* res = ResManager::Instance();
  if (!ink) return nullptr;
  // The ink owned from the start is the content's own: its materials as the levels were designed with.
  if (ink == &catalogue_->Starter(LookKind::Ink))
    return res ? bar ? res->LoadAsset<engine::Material>(std::string(kBarMaterial.path), "3DLine")
                     : res->LoadAsset<engine::Material>(std::string(kPencilMaterial.path), "Stroke")
               : nullptr;
  // Bar and pencil get separate materials because only the bar can be lit. An id holds no slash,
  // so "sea/bar" cannot clash with another look's key. The reference lets the new material be
  // stored in place.
  auto& made = inks_[ink->id + (bar ? "/bar" : "/pencil")];
  if (!made) {
    auto material = std::make_shared<engine::Material>();
    material->color = ink->color;
    material->lit = bar && ink->lit;
    made = std::move(material);
  }
  return made;
}

}  // namespace game
