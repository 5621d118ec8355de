#pragma once
// What the player owns of the shop's looks and which of each kind they wear, in the key-value store:
// "LOOK_<id>" (1: bought) and "WEAR_<id>" (1: the one worn of its kind). The look of each kind priced 0 is owned
// from the start and worn until another is chosen. A world service, made on first use; it reads the catalogue
// once and logs a bad one as a content error (then the shop is empty and the game keeps its own looks).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/world.h"
#include "game/economy/looks.h"

namespace engine {
class KeyValueStore;
struct Material;
}  // namespace engine

namespace game {

// NotSaved: there is no store to keep the purchase, or its write did not reach it.
enum class Purchase { Bought, AlreadyOwned, NotEnoughGold, NoSuchLook, NotSaved };

class Wardrobe {
 public:
  static Wardrobe& Of(engine::World& world);

  explicit Wardrobe(engine::World& world);

  // Null when the content has no usable catalogue.
  const Catalogue* catalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }

  bool Owns(const Look& look) const;
  // The look of `kind` being worn (the one tried on, during a fitting); null without a catalogue.
  const Look* Worn(LookKind kind) const;
  // A fitting: the look is worn, owned or not, until the fitting ends or another of its kind is tried on. Nothing
  // is stored, so a run closed in the shop keeps the looks chosen before. Unknown ids are ignored.
  void TryOn(const std::string& id);
  // Back to the chosen looks; callers re-dress what is on the course (WearChosenLooks).
  void EndFitting();
  const Look* Trying(LookKind kind) const;
  // The look of `kind` chosen and stored, whatever is tried on.
  const Look* Chosen(LookKind kind) const;
  // Gold still missing to buy `look` (0 when the player can afford it).
  int Missing(const Look& look) const;

  // Spends the price and records the look as owned in one store transaction: a kill at any moment leaves both
  // or neither. Nothing is spent when the gold is short or the look already owned.
  Purchase Buy(const std::string& id);
  // Records an owned look as the one worn of its kind; false for a look not owned. What is already on the course
  // is re-dressed by WearChosenLooks (game/ui/shop_screen.h); what comes into play wears it anyway.
  bool Choose(const std::string& id);
  // The worn ink for bars or for the pencil trail: the content's own materials for the ink owned from the start;
  // null without a catalogue.
  std::shared_ptr<const engine::Material> InkMaterial(bool bar) const;

  static std::string OwnedKey(const std::string& id) { return "LOOK_" + id; }
  static std::string WornKey(const std::string& id) { return "WEAR_" + id; }

 private:
  engine::KeyValueStore* Store() const;

  engine::World& world_;
  std::optional<Catalogue> catalogue_;
  std::map<LookKind, std::string> fitting_;                                      // looks tried on, by kind
  mutable std::map<std::string, std::shared_ptr<const engine::Material>> inks_;  // made once per look
};

}  // namespace game
