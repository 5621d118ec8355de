// Font files as the window bakes them into its atlas, then measured the way text layout measures them.

#include <vector>

#include "engine/render/font_atlas.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContent::Get();
  std::string error;
  const auto atlas = engine::FontAtlas::Bake(std::vector<unsigned char>(data, data + size), error);
  if (!atlas) return 0;
  const char32_t sample[] = {'A', 'V', 'T', 'o', 'f', 'i', '?', ' ', 0xE9, 0x2026, 0x1F600};
  for (char32_t left : sample) {
    static_cast<void>(atlas->Find(left));
    for (char32_t right : sample) static_cast<void>(atlas->Kerning(left, right));
  }
  return 0;
}
