/*
 * Parses JSON text and hands out nodes that know their own place, so a value of the wrong shape
 * ends in a ContentError naming it. Parse builds the value through PlacedParser, root() gives the
 * first JsonNode an empty pointer, and Find, Members and Elements add one token per step down. The
 * typed readers check the stored type before converting and report through Fail. Copies of a
 * JsonDocument share one value, and nodes point into it without owning it.
 */
#include "engine/content/json_read.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/json_place.h"

namespace engine {
namespace {

// Escaping goes character by character, so an added '~' is never escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string PointerToken(std::string_view key) {
  std::string token;
  for (char c : key) {
    if (c == '~') {
      token += "~0";
    } else if (c == '/') {
      token += "~1";
    } else {
      token += c;
    }
  }
  return token;
}

// Builds the document as nlohmann's own parser does, but keeps where and why parsing stopped instead of
// throwing: a number beyond a double's range comes as an out_of_range error that carries no position of its own.
class PlacedParser {
 public:
  using Json = nlohmann::json;
  // The false keeps the builder from throwing on parse errors; parse_error below records them
  // instead.
  explicit PlacedParser(Json& result) : dom_(result, false) {}

  // The value events go straight to the builder, whose result tells the parser whether to carry
  // on.
  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) { return dom_.number_float(value, text); }
  bool string(Json::string_t& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  bool start_object(std::size_t size) { return dom_.start_object(size); }
  bool key(Json::string_t& value) { return dom_.key(value); }
  bool end_object() { return dom_.end_object(); }
  bool start_array(std::size_t size) { return dom_.start_array(size); }
  bool end_array() { return dom_.end_array(); }
  // Not forwarded to the builder: it keeps the place and reason for Parse, and returning false
  // ends the parsing.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
    constexpr int kNumberOverflow = 406;
    failed = true;
    stoppedAt = position;
    reason = JsonSyntaxReason(error.what());
    // The size check keeps the unsigned subtraction below from wrapping. For [1e400], position 6
    // and a token of 5 characters give 6 - 5 + 1 = 2, the second character.
    if (error.id == kNumberOverflow && !token.empty() && token.size() <= position) {
      stoppedAt = position - token.size() + 1;  // where the number starts, not where reading it ended
      reason = "expected a number within a double's range, not '" + token + "'";
    }
    return false;
  }

  bool failed = false;
  std::size_t stoppedAt = 0;
  std::string reason;

 private:
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
};

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text) {
  auto value = std::make_shared<nlohmann::json>();
  PlacedParser parser(*value);
  try {
    // The returned bool is not needed because parser.failed says the same. Text left over after
    // the first complete value is an error too.
    nlohmann::json::sax_parse(text.begin(), text.end(), &parser);
  } catch (const nlohmann::json::exception& error) {
    // Not expected from text input; reported like the rest rather than let out.
    throw ContentError("top level", JsonSyntaxReason(error.what()));
  }
  if (parser.failed) throw ContentError(LineAndColumn(text, parser.stoppedAt), parser.reason);
  JsonDocument document;
  // Moves only the shared pointer; the parsed value stays where it is.
  document.value_ = std::move(value);
  return document;
}

JsonNode JsonDocument::root() const { return JsonNode(*value_, ""); }

bool JsonNode::IsNull() const { return value_->is_null(); }
bool JsonNode::IsBool() const { return value_->is_boolean(); }
bool JsonNode::IsString() const { return value_->is_string(); }
// True for signed and unsigned integers, but not for 3.0, which is stored as a float.
bool JsonNode::IsInteger() const { return value_->is_number_integer(); }
bool JsonNode::IsNumber() const { return value_->is_number(); }
bool JsonNode::IsObject() const { return value_->is_object(); }
bool JsonNode::IsArray() const { return value_->is_array(); }
// The library's size() is 1 for a string or number, hence the test for a container first.
std::size_t JsonNode::Size() const { return value_->is_array() || value_->is_object() ? value_->size() : 0; }

void JsonNode::Fail(const std::string& expectation) const {
  throw ContentError(pointer_.empty() ? "top level" : pointer_, expectation);
}

void JsonNode::ExpectObject() const {
  if (!value_->is_object()) Fail("expected an object");
}

// An absent key gives nullopt, while a key set to null gives a node for which IsNull() holds.
std::optional<JsonNode> JsonNode::Find(std::string_view key) const {
  ExpectObject();
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return JsonNode(*it, pointer_ + "/" + PointerToken(key));
}

JsonNode JsonNode::Member(std::string_view key) const {
  if (std::optional<JsonNode> member = Find(key)) return *member;
  // Fails on this node, since a missing member has no pointer of its own.
  Fail("missing \"" + std::string(key) + "\"");
}

// Members come sorted by key, not in file order, so "10" precedes "2".
std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
  ExpectObject();
  std::vector<std::pair<std::string, JsonNode>> members;
  for (auto it = value_->begin(); it != value_->end(); ++it)
    members.emplace_back(it.key(), JsonNode(it.value(), pointer_ + "/" + PointerToken(it.key())));
  return members;
}

void JsonNode::AllowOnly(std::initializer_list<std::string_view> known) const {
  ExpectObject();
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    // The complaint is placed at the unknown member itself, not at the object around it.
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      JsonNode(it.value(), pointer_ + "/" + PointerToken(it.key())).Fail("unknown key '" + it.key() + "'");
  }
}

std::vector<JsonNode> JsonNode::Elements() const {
  if (!value_->is_array()) Fail("expected an array");
  std::vector<JsonNode> elements;
  elements.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i)
    elements.emplace_back((*value_)[i], pointer_ + "/" + std::to_string(i));
  return elements;
}

bool JsonNode::Bool() const {
  if (!value_->is_boolean()) Fail("expected true or false");
  return value_->get<bool>();
}

// Non-negative integers are stored unsigned and negative ones signed, so each is compared in its
// own type. Read as signed, 18446744073709551615 would turn into -1 and pass.
int JsonNode::Int() const {
  if (!value_->is_number_integer()) Fail("expected an integer");
  if (value_->is_number_unsigned()) {
    if (value_->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      Fail("expected an integer that fits 32 bits");
  } else {
    const std::int64_t value = value_->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      Fail("expected an integer that fits 32 bits");
  }
  return value_->get<int>();
}

float JsonNode::Float() const {
  if (!value_->is_number()) Fail("expected a number");
  const double value = value_->get<double>();
  // Written as a negated <= so that NaN fails as well. 1e39 fits a double but is refused here,
  // before the cast; 1e-50 passes and becomes 0.
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) Fail("expected a number within float range");
  return static_cast<float>(value);
}

double JsonNode::Double() const {
  if (!value_->is_number()) Fail("expected a number");
  return value_->get<double>();
}

std::string JsonNode::String() const {
  if (!value_->is_string()) Fail("expected a string");
  return value_->get<std::string>();
}

// The vector readers index the result unchecked and rely on this exact count. A bad entry is then
// reported by Floats at its own index.
std::vector<float> JsonNode::Numbers(std::size_t count) const {
  if (!value_->is_array() || value_->size() != count)
    Fail("expected an array of " + std::to_string(count) + " numbers");
  return Floats();
}

glm::vec2 JsonNode::Vec2() const {
  const std::vector<float> n = Numbers(2);
  return {n[0], n[1]};
}

glm::vec3 JsonNode::Vec3() const {
  const std::vector<float> n = Numbers(3);
  return {n[0], n[1], n[2]};
}

glm::vec4 JsonNode::Vec4() const {
  const std::vector<float> n = Numbers(4);
  return {n[0], n[1], n[2], n[3]};
}

// An empty array gives an empty list; a bad third entry is reported at index 2.
std::vector<int> JsonNode::Ints() const {
  std::vector<int> values;
  for (const JsonNode& element : Elements()) values.push_back(element.Int());
  return values;
}

std::vector<float> JsonNode::Floats() const {
  std::vector<float> values;
  for (const JsonNode& element : Elements()) values.push_back(element.Float());
  return values;
}

std::vector<std::string> JsonNode::Strings() const {
  std::vector<std::string> values;
  for (const JsonNode& element : Elements()) values.push_back(element.String());
  return values;
}

}  // namespace engine
