// inkfall-atlas: packs the sprite sources (one PNG per sprite, named after it) into one atlas image and its table
// of rectangles, a content file of kind "sprite_atlas". Rectangles count from the image's bottom-left corner, as
// engine/content/sprite_atlas.h reads them.
//
//   inkfall-atlas SOURCE_DIR OUT.png OUT.json

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/render/shelf_packer.h"

namespace {

// The width is fixed and the height follows from the packing.
constexpr int kWidth = 2048;
constexpr int kGap = 4;  // transparent pixels between sprites, so that filtering and mipmaps keep them apart

// One sprite through the whole run: loading fills the name, size and pixels, packing fills x and
// top. top counts down from the image's upper edge and is turned round when the table is written.
struct Source {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // rgba, top-down
  int x = 0;
  int top = 0;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "inkfall-atlas: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: inkfall-atlas SOURCE_DIR OUT.png OUT.json\n");
    return 2;
  }
  const std::filesystem::path sourceDir = argv[1], imageFile = argv[2], tableFile = argv[3];
  std::vector<Source> sources;
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened gives an empty range instead of
  // an exception; the check after the loop reports it.
  for (const auto& entry : std::filesystem::directory_iterator(sourceDir, error)) {
    if (entry.path().extension() != ".png") continue;
    Source s;
    s.name = entry.path().stem().string();
    int channels = 0;
    // The final 4 asks for rgba whatever the file holds, so the copies below can count on 4 bytes
    // a pixel.
    unsigned char* data = stbi_load(entry.path().string().c_str(), &s.width, &s.height, &channels, 4);
    if (!data) return Fail("cannot read " + entry.path().string());
    s.pixels.assign(data, data + static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
    stbi_image_free(data);
    // Leaves room for a gap on both sides: the widest sprite accepted is 2040.
    if (s.width + 2 * kGap > kWidth) return Fail(s.name + " is wider than the atlas");
    sources.push_back(std::move(s));
  }
  if (error) return Fail("cannot list " + sourceDir.string() + ": " + error.message());
  if (sources.empty()) return Fail("no PNG files in " + sourceDir.string());

  // Shelves, tallest first; the table lists the sprites by name.
  std::vector<Source*> order;
  // These pointers look into sources, which must not grow or be reordered until the pixels are
  // copied.
  for (Source& s : sources) order.push_back(&s);
  std::sort(order.begin(), order.end(), [](const Source* a, const Source* b) {
    // Names break ties between equal heights, so the layout does not depend on the order in which
    // the folder is listed.
    return a->height != b->height ? a->height > b->height : a->name < b->name;
  });
  const engine::ShelfPacking packing = engine::PackShelves(
      order, kWidth, kGap, [](const Source* s) { return s->width; }, [](const Source* s) { return s->height; });
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i]->x = packing.places[i].x;
    order[i]->top = packing.places[i].top;
  }
  // Rounds up to a multiple of 4: 1021 becomes 1024, and 1024 stays.
  const int height = (packing.usedHeight + 3) / 4 * 4;

  // Starts as all zeros, so gaps and unused space are fully transparent.
  std::vector<unsigned char> image(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height) * 4, 0);
  for (const Source* s : order) {
    for (int row = 0; row < s->height; ++row) {
      std::memcpy(&image[(static_cast<std::size_t>(s->top + row) * kWidth + static_cast<std::size_t>(s->x)) * 4],
                  &s->pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(s->width) * 4],
                  static_cast<std::size_t>(s->width) * 4);
    }
  }
  if (!stbi_write_png(imageFile.string().c_str(), kWidth, height, 4, image.data(), kWidth * 4))
    return Fail("cannot write " + imageFile.string());

  // Comes after the last use of order, since sorting moves the sprites from under its pointers;
  // each keeps its own x and top.
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.name < b.name; });
  std::ofstream table(tableFile);
  table << "{\"kind\": \"sprite_atlas\", \"image\": \"" << imageFile.filename().string() << "\", \"sprites\": [\n";
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const Source& s = sources[i];
    // Turns top into a bottom-left origin: in an image 1024 high, a sprite 100 high at top 4 gets
    // y = 1024 - 4 - 100 = 920.
    table << "  {\"name\": \"" << s.name << "\", \"rect\": [" << s.x << ", " << height - s.top - s.height << ", "
          << s.width << ", " << s.height << "]}" << (i + 1 < sources.size() ? ",\n" : "\n");
  }
  table << "]}\n";
  // A failed open leaves the stream in a failed state through the writes above, so it is caught
  // here.
  if (!table) return Fail("cannot write " + tableFile.string());
  return 0;
}
