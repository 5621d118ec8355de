#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

// A 2D texture, filtered linearly with mipmaps and clamped at its edges; moves, never copies, deletes itself.
class Texture {
 public:
  // `format` GL_RGBA (4 bytes a texel) or GL_RED (1 byte); rows bottom-up.
  Texture(int width, int height, GLenum format, const void* pixels);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  void Bind(int unit) const;
  glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

 private:
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// Image files by path, decoded once (PNG and whatever else stb_image reads) into premultiplied textures. A file
// that cannot be read is logged once, "render: ...", and yields null from then on.
class TextureCache {
 public:
  const Texture* Get(const std::filesystem::path& file);

 private:
  std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace engine::gl
