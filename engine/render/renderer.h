#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class World;

// Draws a world into the current OpenGL 3.3 core context, in this order: the main camera's background as a
// gradient; opaque meshes; translucent meshes, far to near; lines; trails; balls (impostors, one draw);
// particles (one draw); 3D text labels; then the interface canvases in screen space (images from their sprite
// atlas, tinted, filled and faded by their canvas groups; texts). Only active objects and enabled renderers
// and interface components are drawn; SceneGatherer (draw_lists.h) says what counts as what.
//
// Bad data never stops a frame: a missing image, an image naming a sprite its atlas lacks, a missing font each
// log one line "render: ..." and what needs them is not drawn.
class Renderer {
 public:
  // Needs the window's context current. Texts use the first TrueType font (by file name) in
  // <contentRoot>/Fonts, its atlas kept in `cacheFolder` when one is given (see FontAtlas::Load). Null, with
  // `error` saying why, when the driver lacks a function or a shader fails.
  static std::unique_ptr<Renderer> Create(const std::filesystem::path& contentRoot, std::string& error,
                                          const std::filesystem::path& cacheFolder = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame into the back buffer; the window presents it.
  void Draw(World& world, glm::ivec2 drawableSize);
  // The draw calls the last Draw issued: one per mesh and per run of interface quads, one each for all the balls,
  // all the trails, all the bars being drawn and all the particles, however many there are.
  int lastFrameDrawCalls() const;
  // Writes the back buffer as it stands (the last Draw, before presenting) to a PNG file; false, with one log
  // line, when the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file, glm::ivec2 drawableSize);

 private:
  struct State;
  explicit Renderer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
