#pragma once
// The one JSON reader of the engine and the game, so that every complaint names its place: a JSON pointer
// (/root/children/2/name) for a value of the wrong shape, line and column for text that is not JSON at all.
// Whatever the parser objects to comes out as a ContentError; no exception of the JSON library gets out.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Bad content: `place` is where in the file, what() is what was expected there.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string place, const std::string& expectation)
      : std::runtime_error(expectation), place_(std::move(place)) {}
  const std::string& place() const { return place_; }

 private:
  std::string place_;
};

class JsonNode;

// A parsed text. Its nodes point into it, so it must outlive them.
class JsonDocument {
 public:
  // Parses a whole text. Anything that is not JSON, a number beyond a double's range (1e400) included, throws
  // ContentError placed at "line L, column C".
  static JsonDocument Parse(std::string_view text);

  JsonNode root() const;

 private:
  std::shared_ptr<const nlohmann::json> value_;
};

// A value of a parsed document and its JSON pointer.
class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::string pointer) : value_(&value), pointer_(std::move(pointer)) {}

  const std::string& pointer() const { return pointer_; }
  [[noreturn]] void Fail(const std::string& expectation) const;

  bool IsNull() const;
  bool IsBool() const;
  bool IsString() const;
  bool IsInteger() const;
  bool IsNumber() const;
  bool IsObject() const;
  bool IsArray() const;
  // Elements of an array or members of an object; 0 for anything else.
  std::size_t Size() const;

  // Objects: each of these fails with "expected an object" on any other value.
  void ExpectObject() const;
  std::optional<JsonNode> Find(std::string_view key) const;
  JsonNode Member(std::string_view key) const;  // fails here when the key is missing
  std::vector<std::pair<std::string, JsonNode>> Members() const;
  // Fails at the first key that is not one of `known`.
  void AllowOnly(std::initializer_list<std::string_view> known) const;

  // Arrays.
  std::vector<JsonNode> Elements() const;

  // Scalars and lists of them; each fails with what it expected.
  bool Bool() const;
  int Int() const;
  float Float() const;
  double Double() const;
  std::string String() const;
  glm::vec2 Vec2() const;
  glm::vec3 Vec3() const;
  glm::vec4 Vec4() const;
  std::vector<int> Ints() const;
  std::vector<float> Floats() const;
  std::vector<std::string> Strings() const;

 private:
  std::vector<float> Numbers(std::size_t count) const;

  const nlohmann::json* value_;
  std::string pointer_;
};

}  // namespace engine
