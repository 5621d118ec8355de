/*
 * Turns the shop's JSON text into a checked list of looks and answers lookups on it. Load reads
 * the file and turns a content error into a message; Parse walks the document, passes each list
 * entry to ReadLook and then checks the rules that span entries. The Read helpers check one node
 * each and fail on that very node, so that the error names the exact place. A parsed catalogue has
 * unique ids and one free look of each kind, which the lookups rely on.
 */
#include "game/economy/looks.h"

#include <algorithm>
#include <set>

#include "engine/content/json_read.h"
#include "engine/platform/file_read.h"

namespace game {
namespace {

constexpr int kMaxPrice = 1'000'000;
constexpr std::size_t kMaxLooks = 256;
constexpr std::size_t kMaxName = 24;

int ReadPrice(const engine::JsonNode& node) {
  const int price = node.Int();
  if (price < 0 || price > kMaxPrice) node.Fail("expected a price from 0 to " + std::to_string(kMaxPrice));
  return price;
}

float ReadUnit(const engine::JsonNode& node, float low, float high) {
  const float value = node.Float();
  // Written as a negated range test so that a NaN, for which both comparisons are false, is
  // refused too.
  if (!(value >= low && value <= high))
    node.Fail("expected a number from " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

glm::vec4 ReadColour(const engine::JsonNode& node) {
  const std::vector<float> channels = node.Floats();
  if (channels.size() != 3 && channels.size() != 4) node.Fail("expected a colour [r, g, b] or [r, g, b, a]");
  for (float c : channels)
    if (!(c >= 0.0f && c <= 1.0f)) node.Fail("expected colour channels from 0 to 1");
  // Three channels mean an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1). The size check has
  // to come first, as the channels are read by index here.
  return {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f};
}

// Finds the value of a word by exact match, gathering the names passed over so that a failure can
// list them. Nothing is returned after Fail, so Fail must not come back.
template <class T>
T ReadChoice(const engine::JsonNode& node, std::initializer_list<std::pair<const char*, T>> choices) {
  const std::string text = node.String();
  std::string names;
  for (const auto& [name, value] : choices) {
    if (text == name) return value;
    names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
  }
  node.Fail("expected one of " + names);
}

// Compares with plain character ranges, so the locale plays no part: "sky_2" passes, "Sky" and
// "sky-2" do not.
bool IsIdText(const std::string& id) {
  return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

Look ReadLook(const engine::JsonNode& node) {
  node.ExpectObject();
  Look look;
  const engine::JsonNode kind = node.Member("kind");
  look.kind =
      ReadChoice<LookKind>(kind, {{"ball", LookKind::Ball}, {"ink", LookKind::Ink}, {"trail", LookKind::Trail}});
  // The kind is read first because it decides which members are allowed. A "length" on an ink
  // fails here, so the optional reads further down need not ask for the kind again.
  switch (look.kind) {
    case LookKind::Ball: node.AllowOnly({"id", "kind", "name", "price", "color", "pattern", "highlight"}); break;
    case LookKind::Ink: node.AllowOnly({"id", "kind", "name", "price", "color", "finish"}); break;
    case LookKind::Trail: node.AllowOnly({"id", "kind", "name", "price", "color", "length", "fade"}); break;
  }
  const engine::JsonNode id = node.Member("id");
  look.id = id.String();
  if (!IsIdText(look.id)) id.Fail("expected an id of 1 to 32 lower-case letters, digits or '_'");
  const engine::JsonNode name = node.Member("name");
  look.name = name.String();
  if (look.name.empty() || look.name.size() > kMaxName)
    name.Fail("expected a name of 1 to " + std::to_string(kMaxName) + " characters");
  look.price = ReadPrice(node.Member("price"));
  // Members read with Find are optional and leave the default of Look in place when absent; those
  // read with Member are required.
  const auto colour = node.Find("color");
  if (colour) look.color = ReadColour(*colour);
  // Only a ball may go without a colour: it then wears the candy palette.
  if (!colour && look.kind != LookKind::Ball) node.Member("color");
  if (const auto pattern = node.Find("pattern"))
    look.pattern = ReadChoice<BallPattern>(
        *pattern, {{"plain", BallPattern::Plain}, {"stripes", BallPattern::Stripes}, {"dots", BallPattern::Dots}});
  if (const auto highlight = node.Find("highlight")) look.highlight = ReadUnit(*highlight, 0.0f, 1.0f);
  if (const auto finish = node.Find("finish"))
    look.lit = ReadChoice<bool>(*finish, {{"matte", true}, {"bright", false}});
  if (const auto length = node.Find("length")) look.length = ReadUnit(*length, 0.02f, 2.0f);
  if (const auto fade = node.Find("fade")) look.fade = ReadUnit(*fade, 0.0f, 1.0f);
  return look;
}

}  // namespace

// Gives the same words that ReadLook accepts as "kind", so a new kind has to be added in both.
const char* ToString(LookKind kind) {
  switch (kind) {
    case LookKind::Ball: return "ball";
    case LookKind::Ink: return "ink";
    case LookKind::Trail: return "trail";
  }
  return "?";
}

// The result points into looks, so it is valid only while the catalogue lives and that vector is
// unchanged.
const Look* Catalogue::Find(std::string_view id) const {
  for (const Look& look : looks)
    if (look.id == id) return &look;
  return nullptr;
}

// Returns the element itself and not a copy: Wardrobe compares its address to recognise the
// starter ink.
const Look& Catalogue::Starter(LookKind kind) const {
  for (const Look& look : looks)
    if (look.kind == kind && look.price == 0) return look;
  static const Look none;  // Parse makes sure there is one; a default-made catalogue has none
  return none;
}

std::vector<const Look*> Catalogue::OfKind(LookKind kind) const {
  std::vector<const Look*> found;
  for (const Look& look : looks)
    if (look.kind == kind) found.push_back(&look);
  return found;
}

Catalogue Catalogue::Parse(std::string_view text) {
  const engine::JsonDocument document = engine::JsonDocument::Parse(text);
  const engine::JsonNode root = document.root();
  root.AllowOnly({"kind", "hintPrice", "dailyBonus", "looks"});
  const engine::JsonNode kind = root.Member("kind");
  if (kind.String() != "shop") kind.Fail("expected \"shop\"");
  Catalogue catalogue;
  catalogue.hintPrice = ReadPrice(root.Member("hintPrice"));
  catalogue.dailyBonus = ReadPrice(root.Member("dailyBonus"));
  const engine::JsonNode list = root.Member("looks");
  const std::vector<engine::JsonNode> entries = list.Elements();
  if (entries.size() > kMaxLooks) list.Fail("expected at most " + std::to_string(kMaxLooks) + " looks");
  std::set<std::string> ids;
  for (const engine::JsonNode& entry : entries) {
    Look look = ReadLook(entry);
    // insert reports false for an id already present, and the error is put on the later of the two
    // entries. The look is moved away only after this, as its id is still needed here.
    if (!ids.insert(look.id).second) entry.Member("id").Fail("expected an id no other look has");
    catalogue.looks.push_back(std::move(look));
  }
  // Needs the whole list, so it runs after the loop. Without a free look Starter would have
  // nothing to give; with two, only the first would be found.
  for (LookKind each : {LookKind::Ball, LookKind::Ink, LookKind::Trail}) {
    const auto free = std::count_if(catalogue.looks.begin(), catalogue.looks.end(),
                                    [each](const Look& look) { return look.kind == each && look.price == 0; });
    if (free != 1)
      list.Fail(std::string("expected exactly one ") + ToString(each) + " look of price 0, owned from the start");
  }
  return catalogue;
}

std::optional<Catalogue> Catalogue::Load(const std::filesystem::path& contentRoot, std::string& error) {
  const std::string name = std::string(kPath) + ".json";
  std::string problem;
  const std::optional<std::string> text = engine::ReadInputFile(contentRoot / name, problem, 1u << 20);
  if (!text) {
    error = name + ": " + problem;
    return std::nullopt;
  }
  // Only a content error becomes a message; another exception, such as a failed allocation, passes
  // on to the caller.
  try {
    return Parse(*text);
  } catch (const engine::ContentError& e) {
    error = name + ": " + e.place() + ": " + e.what();
    return std::nullopt;
  }
}

}  // namespace game
