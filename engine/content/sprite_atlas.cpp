/*
 * Reads a sprite atlas file and looks sprites up by name. ReadSpriteAtlas resolves the image path
 * first, because it is copied into each sprite, then checks the entries one by one in file order.
 * The image itself is not opened here.
 */
#include "engine/content/sprite_atlas.h"

#include <set>

#include "engine/content/readers.h"
#include "engine/content/resource_path.h"

namespace engine {
namespace {

SpriteRect ReadRect(const JsonNode& value) {
  const char* expected = "expected [x, y, width, height]: whole pixels, x and y from 0, width and height above 0";
  // The size is checked before the numbers are indexed below. [0, 0, 32, 16] passes, while [0, 0,
  // 0, 16] fails for its zero width.
  if (!value.IsArray() || value.Size() != 4) value.Fail(expected);
  const std::vector<int> n = value.Ints();
  if (n[0] < 0 || n[1] < 0 || n[2] <= 0 || n[3] <= 0) value.Fail(expected);
  return {n[0], n[1], n[2], n[3]};
}

}  // namespace

// Searches in file order and compares exactly. The pointer leads into `sprites`, so it is good
// only while the atlas lives and that vector is unchanged; null means no such name.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
  for (const Sprite& sprite : sprites) {
    if (sprite.name == name) return &sprite;
  }
  return nullptr;
}

SpriteAtlas ReadSpriteAtlas(const JsonNode& document, const ContentFile& file) {
  document.AllowOnly({"kind", "image", "sprites"});
  SpriteAtlas atlas;
  atlas.image = ResolveBeside(document.Member("image"), file.folder, file.root);
  // Names seen so far, kept beside the vector so that a repeated one is caught when insert reports
  // that nothing was added.
  std::set<std::string, std::less<>> names;
  for (const JsonNode& entry : document.Member("sprites").Elements()) {
    entry.AllowOnly({"name", "rect", "pivot", "border"});
    Sprite sprite;
    const JsonNode name = entry.Member("name");
    sprite.name = name.String();
    if (sprite.name.empty()) name.Fail("expected a sprite name");
    if (!names.insert(sprite.name).second) name.Fail("a sprite named '" + sprite.name + "' is already in this atlas");
    // The copy lets a sprite be used without its atlas at hand.
    sprite.image = atlas.image;
    sprite.rect = ReadRect(entry.Member("rect"));
    if (auto pivot = entry.Find("pivot")) sprite.pivot = pivot->Vec2();
    if (auto border = entry.Find("border")) {
      sprite.border = border->Vec4();
      if (sprite.border.x < 0 || sprite.border.y < 0 || sprite.border.z < 0 || sprite.border.w < 0)
        border->Fail("expected borders of 0 pixels or more");
    }
    atlas.sprites.push_back(std::move(sprite));
  }
  return atlas;
}

}  // namespace engine
