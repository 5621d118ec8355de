/*
 * Turns image pixels into GL textures with a full chain of mip levels. The cache decodes a file,
 * flips its rows, multiplies colour by alpha and passes the result to the texture constructor,
 * which uploads it and then each halved level. The cache owns what it loads and hands out plain
 * pointers that last as long as it does. Creating, binding and destroying textures all need the GL
 * context current.
 */
#include "engine/render/gl/textures.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <stb/stb_image.h>

#include "engine/platform/log.h"

namespace engine::gl {
namespace {

// The next mip level of `level` (w x h texels of `channels` bytes): each texel the mean of the up to 2 x 2 it
// covers. Made here rather than by glGenerateMipmap, which costs software GL a shader compile at start-up.
std::vector<unsigned char> HalfLevel(const unsigned char* level, int w, int h, int channels, int& halfW, int& halfH) {
  // Sides round down but stop at 1, so 5 x 1 gives 2 x 1 and then 1 x 1.
  halfW = std::max(1, w / 2);
  halfH = std::max(1, h / 2);
  std::vector<unsigned char> half(static_cast<std::size_t>(halfW) * halfH * channels);
  for (int y = 0; y < halfH; ++y) {
    const int y0 = std::min(2 * y, h - 1);
    // The clamp only bites when a side is 1: both samples then hit the same row, and dividing by
    // four still gives the mean.
    const int y1 = std::min(2 * y + 1, h - 1);
    for (int x = 0; x < halfW; ++x) {
      const int x0 = std::min(2 * x, w - 1);
      const int x1 = std::min(2 * x + 1, w - 1);
      for (int c = 0; c < channels; ++c) {
        auto at = [&](int tx, int ty) { return static_cast<unsigned>(level[(ty * w + tx) * channels + c]); };
        const unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
        // Adding 2 rounds to nearest: a sum of 10 gives 3, and the largest, 1020, gives 255, so
        // the byte cannot overflow.
        half[(static_cast<std::size_t>(y) * halfW + x) * channels + c] = static_cast<unsigned char>((sum + 2) / 4);
      }
    }
  }
  return half;
}

}  // namespace

Texture::Texture(int width, int height, GLenum format, const void* pixels) : width_(width), height_(height) {
  GenTextures(1, &id_);
  BindTexture(GL_TEXTURE_2D, id_);
  // Rows are packed tightly. GL's default alignment of 4 would misread one-byte texels whenever
  // the width is not a multiple of 4.
  PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
  TexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const int channels = format == GL_RED ? 1 : 4;
  std::vector<unsigned char> level;
  const unsigned char* above = static_cast<const unsigned char*>(pixels);
  int w = width, h = height;
  // The mipmapped filter needs every level down to 1 x 1: a 4 x 2 image gets 2 x 1 and 1 x 1.
  for (GLint mip = 1; above && (w > 1 || h > 1); ++mip) {
    int halfW = 0, halfH = 0;
    // `above` may point into `level` here: the new level is complete before the assignment frees
    // the old one.
    level = HalfLevel(above, w, h, channels, halfW, halfH);
    TexImage2D(GL_TEXTURE_2D, mip, internal, halfW, halfH, 0, format, GL_UNSIGNED_BYTE, level.data());
    above = level.data();
    w = halfW;
    h = halfH;
  }
}

Texture::~Texture() {
  if (id_) DeleteTextures(1, &id_);
}

void Texture::Bind(int unit) const {
  // Leaves `unit` active, so a texture constructed next replaces the binding made here.
  ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  BindTexture(GL_TEXTURE_2D, id_);
}

const Texture* TextureCache::Get(const std::filesystem::path& file) {
  const std::string key = file.string();
  // A stored null is a hit too, which keeps a failed file from being decoded and logged again. The
  // key is the path as spelled.
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  int width = 0, height = 0, channels = 0;
  // The final 4 forces RGBA output; `channels` only receives the file's own count.
  unsigned char* decoded = stbi_load(key.c_str(), &width, &height, &channels, 4);
  if (!decoded) {
    LogError("render: cannot read the image " + key + " (" + stbi_failure_reason() + "); what uses it is not drawn");
    textures_.emplace(key, nullptr);
    return nullptr;
  }
  // Bottom-up rows as GL and the atlas rectangles count them; premultiplied so that filtering never darkens edges.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::memcpy(&pixels[static_cast<std::size_t>(height - 1 - y) * row], decoded + static_cast<std::size_t>(y) * row,
                row);
  }
  stbi_image_free(decoded);
  // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100. Alpha 255 leaves a colour
  // unchanged and alpha 0 makes it 0.
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const unsigned alpha = pixels[i + 3];
    for (std::size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<unsigned char>((pixels[i + c] * alpha + 127) / 255);
  }
  auto texture = std::make_unique<Texture>(width, height, GL_RGBA, pixels.data());
  // The map holds pointers, so the returned address survives later insertions.
  return textures_.emplace(key, std::move(texture)).first->second.get();
}

}  // namespace engine::gl
