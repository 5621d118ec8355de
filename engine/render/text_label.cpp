#include "engine/render/text_label.h"

namespace engine {
namespace {

// Advance widths in capital heights, rounded up from the font's own: a label's numbers and short words.
float Advance(unsigned char c) {
  if (c >= '0' && c <= '9') return 0.80f;
  switch (c) {
    case ' ': return 0.32f;
    case '+': return 0.80f;
    case '-': return 0.52f;
    case '/': return 0.66f;
    case 'I': return 0.44f;
    case 'T': return 0.86f;
    case 'X': return 0.96f;
    case 'O':
    case 'Q': return 1.12f;
    case 'M':
    case 'W': return 1.35f;
  }
  if (c >= 'A' && c <= 'Z') return 1.07f;
  if (c >= 'a' && c <= 'z') return 0.80f;
  return 1.0f;  // anything else, a multi-byte character's bytes counted once each
}

}  // namespace

glm::vec2 TextLabelExtent(std::string_view text, float fontSize) {
  float width = 0.0f;
  for (const char c : text) {
    // A UTF-8 continuation byte belongs to the character before it.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += Advance(static_cast<unsigned char>(c));
  }
  return glm::vec2(width, text.empty() ? 0.0f : 1.3f) * fontSize;
}

}  // namespace engine
