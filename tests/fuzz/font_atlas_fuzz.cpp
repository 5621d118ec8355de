// Font files as the window bakes them into its atlas, then measured the way text layout measures them. A few
// glyphs stand for all: baking every Latin one would cost the fuzzer most of its runs.

#include <vector>

#include "engine/render/font_atlas.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContent::Get();
  const std::vector<char32_t> sample = {'A', 'V', 'T', 'o', '&', '?', ' ', 0xE9, 0x2026, 0x1F600};
  std::string error;
  const auto atlas = engine::FontAtlas::Bake(std::vector<unsigned char>(data, data + size), error, sample);
  if (!atlas) return 0;
  for (char32_t left : sample) {
    static_cast<void>(atlas->Find(left));
    for (char32_t right : sample) static_cast<void>(atlas->Kerning(left, right));
  }
  return 0;
}
