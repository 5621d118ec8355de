#include "engine/content/json_read.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/json_place.h"

namespace engine {
namespace {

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


}  // namespace

nlohmann::json ParseJsonText(std::string_view text) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    throw ContentError(LineAndColumn(text, error.byte), JsonSyntaxReason(error.what()));
  }
}

void JsonNode::Fail(const std::string& expectation) const {
  throw ContentError(pointer_.empty() ? "top level" : pointer_, expectation);
}

void JsonNode::ExpectObject() const {
  if (!value_->is_object()) Fail("expected an object");
}

std::optional<JsonNode> JsonNode::Find(std::string_view key) const {
  ExpectObject();
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return JsonNode(*it, pointer_ + "/" + PointerToken(key));
}

JsonNode JsonNode::Member(std::string_view key) const {
  if (std::optional<JsonNode> member = Find(key)) return *member;
  Fail("missing \"" + std::string(key) + "\"");
}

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
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) Fail("expected a number within float range");
  return static_cast<float>(value);
}

std::string JsonNode::String() const {
  if (!value_->is_string()) Fail("expected a string");
  return value_->get<std::string>();
}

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
