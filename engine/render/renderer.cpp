/*
 * Draws a world as one frame of OpenGL passes and can save the result as a PNG. Creation loads the
 * GL functions, then sets up the passes, then the font; a failure in the first two gives no
 * renderer, while a missing font only leaves texts out. Each frame gathers the scene into lists,
 * hands them to the passes in a fixed order and ends with the interface. Labels and interface
 * share one quad batch, so each must fill and draw it before the other starts.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <stb/stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/camera.h"
#include "engine/platform/log.h"
#include "engine/render/draw_lists.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl/background_pass.h"
#include "engine/render/gl/billboard_pass.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/mesh_cache.h"
#include "engine/render/gl/mesh_pass.h"
#include "engine/render/gl/quad_pass.h"
#include "engine/render/gl/ribbon_pass.h"
#include "engine/render/gl/textures.h"
#include "engine/render/quad_batch.h"
#include "engine/render/text_label.h"
#include "engine/scene/world.h"
#include "engine/ui/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Directory order is unspecified, so the paths are sorted to pick the same font on each run. The
// extension match is case-sensitive: "A.TTF" is passed over. Null means that no text is drawn, and
// the reason has been logged.
std::unique_ptr<FontAtlas> LoadFont(const std::filesystem::path& contentRoot,
                                    const std::filesystem::path& cacheFolder) {
  const std::filesystem::path folder = contentRoot / "Fonts";
  std::vector<std::filesystem::path> fonts;
  std::error_code ignored;
  // With an error code a missing folder gives an empty range instead of throwing, and so ends in
  // the message for no fonts.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().extension() == ".ttf") fonts.push_back(entry.path());
  }
  std::sort(fonts.begin(), fonts.end());
  if (fonts.empty()) {
    LogError("render: no TrueType font (*.ttf) in " + folder.string() + "; texts are not drawn");
    return nullptr;
  }
  std::string error;
  auto font = FontAtlas::Load(fonts.front(), error, cacheFolder);
  if (!font) LogError("render: " + error + "; texts are not drawn");
  return font;
}

}  // namespace

// What lasts between frames. The lists, batch and runs are refilled rather than rebuilt; the font
// and its texture are either both set or both null.
struct Renderer::State {
  gl::BackgroundPass background;
  gl::MeshPass meshes;
  gl::RibbonPass ribbons;
  gl::BillboardPass billboards;
  gl::QuadPass quads;
  gl::MeshCache meshCache;
  gl::TextureCache textures;
  gl::Lighting light;
  std::unique_ptr<FontAtlas> font;
  std::unique_ptr<gl::Texture> fontTexture;

  SceneGatherer gatherer;
  DrawLists lists;
  QuadBatch batch;
  std::vector<gl::QuadRun> runs;
  std::unordered_set<std::string> warned;

  void WarnOnce(const std::string& text) {
    // The whole message is the key, so the same fault on two differently named objects is logged
    // once for each.
    if (warned.insert(text).second) LogError(text);
  }

  // Closes the quads added since `first` into the runs; a null sprite joins whatever run is open.
  void Close(std::size_t first, const gl::Texture* sprite) {
    // Counts vertices, not quads. Call this after each addition: a run is one unbroken range, so
    // growing the last one is right only if `first` is where it ended.
    const std::size_t count = batch.vertices.size() - first;
    if (count == 0) return;
    // Plain and text quads need no sprite texture, so they fit into any run. Quads with sprites
    // none, A, none, A, B make two runs: the first four under A, then B.
    if (!runs.empty() && (!sprite || !runs.back().sprite || runs.back().sprite == sprite)) {
      runs.back().count += count;
      // A run opened without a sprite takes on the first one that joins it.
      if (sprite) runs.back().sprite = sprite;
      return;
    }
    runs.push_back({first, count, sprite});
  }

  void BeginQuads() {
    // Runs index into the vertices, so the two are emptied together.
    batch.Clear();
    runs.clear();
  }

  void DrawLabels(const gl::FrameView& view);
  void DrawInterface(World& world, glm::ivec2 size);
};

void Renderer::State::DrawLabels(const gl::FrameView& view) {
  // Without a font there are no glyphs to lay out, and `font` is dereferenced below.
  if (lists.labels.empty() || !font) return;
  BeginQuads();
  for (const LabelDraw& draw : lists.labels) {
    const TextLabel& label = *draw.label;
    // Flat in the camera's picture plane, centred on the object.
    glm::mat4 toWorld(1.0f);
    toWorld[0] = glm::vec4(view.right, 0.0f);
    toWorld[1] = glm::vec4(view.up, 0.0f);
    toWorld[2] = glm::vec4(view.forward, 0.0f);
    toWorld[3] = glm::vec4(draw.position, 1.0f);
    TextBlock block;
    block.text = label.text;
    // Divides by the cap height so that fontSize sets the height of capitals: with a cap height of
    // 0.7, fontSize 1.4 gives size 2. The floor of 0.1 avoids a division by zero.
    block.size = label.fontSize / std::max(font->capHeight(), 0.1f);
    block.alignment = ui::TextAnchor::MiddleCenter;
    block.wrap = false;
    const std::size_t first = batch.vertices.size();
    batch.AddText(*font, block, toWorld, label.color);
    // Labels carry no sprite, so they all end up in a single run.
    Close(first, nullptr);
  }
  quads.Draw(batch, runs, view.viewProjection, fontTexture.get());
}

void Renderer::State::DrawInterface(World& world, glm::ivec2 size) {
  BeginQuads();
  // Quads enter the batch in the order of the elements, and on one object images come before
  // texts, so a caption follows its own picture.
  for (const ui::Element& element : ui::VisibleElements(world)) {
    const glm::mat4 toScreen = element.object->transform().localToWorld();
    const ui::Rect rect = element.rect->rect();
    for (const ui::Image* image : element.object->GetComponents<ui::Image>()) {
      if (!image->enabled()) continue;
      glm::vec4 color = image->color;
      color.a *= element.alpha;
      // Checked before the texture is fetched, so a fully faded image does not load its file.
      if (color.a <= 0.0f) continue;
      const gl::Texture* texture = nullptr;
      // Three cases: a resolved sprite is drawn from its texture, a name that found no sprite is
      // reported and skipped, and an image with neither is a plain tinted rectangle.
      if (!image->sprite.name.empty()) {
        texture = textures.Get(image->sprite.image);
        // The cache has already logged the unreadable file.
        if (!texture) continue;
      } else if (!image->spriteName.empty()) {
        WarnOnce("render: the atlas '" + image->atlas + "' has no sprite '" + image->spriteName + "' (image on '" +
                 element.object->name() + "'); it is not drawn");
        continue;
      }
      const ImageQuad quad = ImageQuadFor(*image, rect, texture ? texture->size() : glm::vec2(0.0f));
      const std::size_t first = batch.vertices.size();
      batch.Add(toScreen, quad.local, quad.uv, color, texture ? QuadMode::Sprite : QuadMode::Color);
      Close(first, texture);
    }
    // Only texts depend on the font; the object's images are in the batch by now.
    if (!font) continue;
    for (const ui::Text* text : element.object->GetComponents<ui::Text>()) {
      if (!text->enabled() || text->text.empty()) continue;
      glm::vec4 color = text->color;
      color.a *= element.alpha;
      if (color.a <= 0.0f) continue;
      TextBlock block;
      block.text = text->text;
      // Taken as it stands, in the element's local units, without the cap height scaling that
      // labels get.
      block.size = static_cast<float>(text->fontSize);
      block.alignment = text->alignment;
      block.area = rect;
      const std::size_t first = batch.vertices.size();
      batch.AddText(*font, block, toScreen, color);
      Close(first, nullptr);
    }
  }
  // Pixels with the origin at the bottom left: at 1280 x 720, (0, 0) maps to (-1, -1) and (1280,
  // 720) to (1, 1). The wide depth range keeps elements with a z offset from being clipped.
  const glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1e4f, 1e4f);
  quads.Draw(batch, runs, screen, fontTexture.get());
}

std::unique_ptr<Renderer> Renderer::Create(const std::filesystem::path& contentRoot, std::string& error,
                                           const std::filesystem::path& cacheFolder) {
  std::string missing;
  // Must come first, as the passes and textures below call GL through these functions.
  if (!gl::LoadFunctions(missing)) {
    error = "the OpenGL driver lacks " + missing;
    return nullptr;
  }
  auto state = std::make_unique<State>();
  // Stops at the first pass that fails, leaving its message in `error`.
  if (!state->background.Init(error) || !state->meshes.Init(error) || !state->ribbons.Init(error) ||
      !state->billboards.Init(error) || !state->quads.Init(error))
    return nullptr;
  state->font = LoadFont(contentRoot, cacheFolder);
  if (state->font) {
    state->fontTexture = std::make_unique<gl::Texture>(state->font->width(), state->font->height(), GL_RED,
                                                       state->font->pixels().data());
  }
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The counter is global to the GL layer and zeroed by each Draw that gets past its size check.
int Renderer::lastFrameDrawCalls() const { return gl::drawCalls; }
// Defined here because destroying the pointer needs the complete State.
Renderer::~Renderer() = default;

void Renderer::Draw(World& world, glm::ivec2 size) {
  // An empty drawable, as of a minimised window, would make the aspect ratio below divide by zero.
  if (size.x <= 0 || size.y <= 0) return;
  State& s = *state_;
  gl::drawCalls = 0;
  gl::Viewport(0, 0, size.x, size.y);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  // Clearing depth obeys this mask, so it must be on before the clear, whatever the last frame
  // left set.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_CULL_FACE);
  gl::FrontFace(GL_CW);
  gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (const Camera* camera = Camera::Main(world)) {
    gl::FrameView view;
    view.viewProjection = camera->ViewProjectionGL(static_cast<float>(size.x) / static_cast<float>(size.y));
    const Transform& eye = camera->transform();
    view.camera = eye.position();
    view.right = eye.right();
    view.up = eye.up();
    view.forward = eye.forward();
    view.pixelsHigh = static_cast<float>(size.y);

    s.background.Draw(camera->backgroundColor);
    // Fills the lists that all the passes below read, so it has to run before them.
    s.gatherer.Gather(world, {view.camera, view.forward, world.time().time}, s.lists);
    // Opaque meshes come first so that the translucent ones have their background in place to
    // blend with.
    s.meshes.Draw(s.lists.opaque, false, view, s.light, s.meshCache, s.textures);
    s.meshes.Draw(s.lists.translucent, true, view, s.light, s.meshCache, s.textures);
    s.ribbons.Draw(s.lists.lines, view);
    s.ribbons.Draw(s.lists.trails, view);
    s.billboards.DrawBalls(s.lists.balls, view, s.light);
    s.billboards.DrawParticles(s.lists.particles, view);
    s.DrawLabels(view);
  } else {
    // The black clear colour then stays behind the interface.
    s.WarnOnce("render: the scene has no enabled camera; only the interface is drawn");
  }
  // Last, so that it lies over the scene, and outside the camera branch, so that menus show
  // without one.
  s.DrawInterface(world, size);
  s.meshCache.EndFrame();
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return false;
  const std::size_t row = static_cast<std::size_t>(size.x) * 4;
  std::vector<unsigned char> pixels(row * static_cast<std::size_t>(size.y));
  // `pixels` has no padding between rows. An alignment of 8 would pad a 3-pixel row from 12 to 16
  // bytes and overrun the buffer.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom-up; the file goes top-down, opaque.
  std::vector<unsigned char> image(pixels.size());
  for (int y = 0; y < size.y; ++y) {
    std::copy_n(&pixels[static_cast<std::size_t>(size.y - 1 - y) * row], row,
                &image[static_cast<std::size_t>(y) * row]);
  }
  // Touches bytes 3, 7, 11 and so on, the alphas; what blending left there would make parts of the
  // PNG see-through.
  for (std::size_t i = 3; i < image.size(); i += 4) image[i] = 255;
  if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, image.data(), static_cast<int>(row))) {
    LogError("render: cannot write the screenshot " + file.string());
    return false;
  }
  return true;
}

}  // namespace engine
