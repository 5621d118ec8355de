#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Places rectangles left to right in rows ("shelves"), in the order given (tallest first packs best), with `gap`
// pixels around each. Returns the top-left corner of each (row 0 at the top) and the height the rows use,
// gap below the last included. Header-only: the atlas build tool shares it without linking the renderer.
struct ShelfPacking {
  struct Place {
    int x = 0;
    int top = 0;
  };
  std::vector<Place> places;
  int usedHeight = 0;
};

template <class Sizes, class WidthOf, class HeightOf>
ShelfPacking PackShelves(const Sizes& sizes, int atlasWidth, int gap, WidthOf widthOf, HeightOf heightOf) {
  ShelfPacking packing;
  int x = gap, top = gap, shelf = 0;
  for (const auto& size : sizes) {
    const int width = widthOf(size);
    const int height = heightOf(size);
    if (x + width + gap > atlasWidth) {
      x = gap;
      top += shelf + gap;
      shelf = 0;
    }
    packing.places.push_back({x, top});
    x += width + gap;
    shelf = std::max(shelf, height);
  }
  packing.usedHeight = top + shelf + gap;
  return packing;
}

}  // namespace engine
