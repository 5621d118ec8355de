/*
 * Writes a small sprite atlas and a layout template to a temporary folder, loads them through the
 * resource system and checks the components that come out. The fixture registers the interface
 * components and writes the files before each test; a test then instantiates the template under a
 * canvas, looks up objects by name and, where needed, resolves their sprites in a separate step.
 * Cloning and the limits of the image fill are checked as well.
 */
#include "engine/content/content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

namespace fs = std::filesystem;

class UiContent : public ::testing::Test {
 protected:
  UiContent() {
    RegisterUiComponents(registry);
    // An output stream does not create folders, and a failed open there raises no exception, so
    // the folder has to exist before panel.json is written.
    fs::create_directories(root / "GUI");
    Write("ui.json", R"({"kind": "sprite_atlas", "image": "ui.png",
      "sprites": [{"name": "ui_star1", "rect": [0, 0, 64, 48]}]})");
    // The data is chosen for its edges: alpha -1 and fillAmount 2 lie out of range, and four
    // images cover the outcomes of a sprite lookup, namely found, name not in the atlas, no such
    // atlas, and a path that leads to a template instead.
    Write("GUI/panel.json", R"({"kind": "template", "root": {"name": "panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200]},
      {"type": "CanvasGroup", "alpha": -1, "blocksRaycasts": false}],
     "children": [
      {"name": "pencil_bar", "components": [{"type": "RectTransform"},
        {"type": "Image", "atlas": "ui", "spriteName": "ui_star1", "imageType": "Filled", "fillAmount": 2,
         "color": [1, 0, 0, 1], "raycastTarget": false}]},
      {"name": "missing_art", "active": false, "components": [{"type": "RectTransform"},
        {"type": "Image", "atlas": "ui", "spriteName": "ui_later"}]},
      {"name": "no_atlas", "components": [{"type": "RectTransform"},
        {"type": "Image", "atlas": "Atlas/none", "spriteName": "ui_star1"}]},
      {"name": "wrong_kind", "components": [{"type": "RectTransform"},
        {"type": "Image", "atlas": "GUI/panel", "spriteName": "ui_star1"}]},
      {"name": "HintText", "components": [{"type": "RectTransform", "sizeDelta": [120, 60]},
        {"type": "Text", "text": "-1", "fontSize": 48, "alignment": "MiddleCenter"}]},
      {"name": "OneButton", "components": [{"type": "RectTransform"}, {"type": "Button", "interactable": false}]}
     ]}})");
  }
  ~UiContent() override { fs::remove_all(root); }

  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be loaded straight away.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }

  SceneObject& Find(SceneObject& under, const std::string& name) {
    // The true argument takes in inactive objects; "missing_art" is inactive in the layout and is
    // looked up too. Objects without a RectTransform are not found this way.
    for (auto* rect : under.GetComponentsInChildren<RectTransform>(true))
      if (rect->object().name() == name) return rect->object();
    throw std::runtime_error("no " + name);
  }

  // One folder per test process and case: CTest runs the cases of this suite side by side, and under node every
  // process has the same id.
  fs::path root = fs::path(::testing::TempDir()) / ("inkfall-ui-content-" + std::to_string(getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ComponentRegistry registry;
  // Members are built in declaration order, so this has to stay below the root and the registry it
  // is given.
  Resources resources{root, registry};
  testing::UiWorld ui;
};

TEST_F(UiContent, ALayoutLoadsWithItsFieldsAndNamedSprites) {
  auto layout = resources.Load<Template>("GUI/panel");
  ASSERT_TRUE(layout) << resources.LastError();
  SceneObject& panel = Instantiate(*layout, ui.world, &ui.canvasObject);
  EXPECT_EQ(panel.GetComponent<CanvasGroup>()->alpha(), 0.0f);  // brought within range
  EXPECT_FALSE(panel.GetComponent<CanvasGroup>()->blocksRaycasts);
  auto& bar = *Find(panel, "pencil_bar").GetComponent<Image>();
  EXPECT_EQ(bar.type, ImageType::Filled);
  EXPECT_EQ(bar.fillAmount(), 1.0f);
  EXPECT_FALSE(bar.raycastTarget);
  EXPECT_EQ(Find(panel, "HintText").GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(Find(panel, "OneButton").GetComponent<Button>()->interactable);

  // Capture begins after loading, so the line count below covers sprite resolution alone.
  LogCapture log;
  ResolveSprites(panel, resources);
  EXPECT_EQ(bar.sprite.name, "ui_star1");
  EXPECT_EQ(bar.sprite.rect.width, 64);
  EXPECT_TRUE(Find(panel, "missing_art").GetComponent<Image>()->sprite.name.empty());
  EXPECT_TRUE(Find(panel, "no_atlas").GetComponent<Image>()->sprite.name.empty());
  EXPECT_TRUE(Find(panel, "wrong_kind").GetComponent<Image>()->sprite.name.empty());
  EXPECT_EQ(log.lines().size(), 1u);  // only the atlas path that names a template
  EXPECT_EQ(log.CountContaining("GUI/panel"), 1);

  // The size comes from the sprite's 64 by 48 rectangle. The anchors have to coincide for that,
  // because with spread anchors sizeDelta is added to the span between them instead of being the
  // whole size.
  bar.SetNativeSize();
  const auto& rect = *bar.object().GetComponent<RectTransform>();
  EXPECT_EQ(rect.sizeDelta, glm::vec2(64, 48));
  EXPECT_EQ(rect.anchorMax, rect.anchorMin);
}

TEST_F(UiContent, ACloneCarriesTheInterfaceFields) {
  SceneObject& panel = Instantiate(*resources.Load<Template>("GUI/panel"), ui.world, &ui.canvasObject);
  SceneObject& hint = Find(panel, "HintText");
  // Copies one object out of the live panel, so the values checked have passed from JSON to
  // component and from there to the clone.
  SceneObject& copy = Clone(registry, hint);
  EXPECT_EQ(copy.GetComponent<Text>()->text, "-1");
  EXPECT_EQ(copy.GetComponent<Text>()->fontSize, 48);
  EXPECT_EQ(copy.GetComponent<RectTransform>()->sizeDelta, glm::vec2(120, 60));
}

TEST(ImageFill, KeptWithinRange) {
  World world;
  auto& image = world.CreateObject("bar").AddComponent<Image>();
  // NaN compares false with every number and could slip through a plain range check; it has to end
  // up as 0, while infinity is cut to 1 like any value that is too large.
  const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.4f, 0.4f}, {3.0f, 1.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}};
  for (const auto& [given, kept] : cases) {
    image.SetFillAmount(given);
    EXPECT_EQ(image.fillAmount(), kept) << given;
  }
  image.SetNativeSize();  // no sprite: nothing to size to, and no RectTransform either
}

}  // namespace
}  // namespace engine::ui
