#pragma once
// The shop's catalogue, from the content file "Shop/shop.json" (kind "shop"): the looks a player can buy (ball
// skins, ink for the bars and the pencil trail, ball trails), each with its price in gold, and the price of a hint.
// Every field is checked when the file is read; a bad file is refused whole with the place and what was expected.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace game {

enum class LookKind { Ball, Ink, Trail };

enum class BallPattern { Plain, Stripes, Dots };

struct Look {
  std::string id;  // the store keys are made from it: lower-case letters, digits and '_'
  LookKind kind = LookKind::Ball;
  std::string name;
  int price = 0;  // 0: owned from the start (one of each kind)
  // Ball: alpha 0 means the candy palette. Ink: the bars' and the pencil trail's colour. Trail: its head colour.
  glm::vec4 color{0.0f};
  BallPattern pattern = BallPattern::Plain;  // ball
  float highlight = 1.0f;                    // ball: strength of the shine, 0 to 1
  bool lit = true;                           // ink: "matte" is lit by the sun, "bright" glows evenly
  float length = 0.25f;                      // trail: seconds of path shown
  float fade = 0.0f;                         // trail: how much of the colour is left at its tail, 0 to 1
};

struct Catalogue {
  static constexpr std::string_view kPath = "Shop/shop";

  std::vector<Look> looks;
  int hintPrice = 0;
  int dailyBonus = 0;  // gold for the first win of the day's level

  const Look* Find(std::string_view id) const;
  // The look of `kind` owned from the start.
  const Look& Starter(LookKind kind) const;
  std::vector<const Look*> OfKind(LookKind kind) const;

  // Throws engine::ContentError (place and expectation) for anything the game would not know how to show.
  static Catalogue Parse(std::string_view text);
  // The catalogue under `contentRoot`; null with `error` ("Shop/shop.json: /looks/3/price: ...") when it is bad.
  static std::optional<Catalogue> Load(const std::filesystem::path& contentRoot, std::string& error);
};

const char* ToString(LookKind kind);

}  // namespace game
