// The shipped interface layout, checked against what MainUI and the player need from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/content.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/core/transform_extensions.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::SceneObject;

// Hangs the layout below a bare canvas in an empty world, with no game session and no MainUI at
// work. What the tests read is therefore the state stored in the content, before any game code has
// changed it.
class ShippedLayout : public ::testing::Test {
 protected:
  // The order matters. The component types must be registered before the template is loaded, since
  // the loader builds from that registry, and the layout is computed last, once the whole tree
  // hangs below the canvas. A failed load throws because a constructor cannot use the fatal
  // assertions of the test library, which return from the function.
  ShippedLayout() {
    engine::ui::RegisterUiComponents(registry);
    canvas.AddComponent<engine::ui::Canvas>();
    auto layout = resources.Load<engine::Template>("GUI/main_ui");
    if (!layout) throw std::runtime_error("GUI/main_ui: " + resources.LastError());
    root = &engine::Instantiate(*layout, world, &canvas);
    engine::ui::UpdateLayout(*root);
  }

  // Never returns null: a missing name throws and the message names it. The tests can therefore
  // use the result directly, and the first of them turns the throw into a failure for each name.
  SceneObject& Child(const std::string& name) {
    engine::Transform* found = TransformExtensions::GetChildByName(&root->transform(), name);
    if (!found) throw std::runtime_error("the layout has no " + name);
    return found->object();
  }
  template <class T>
  bool Has(const std::string& name) {
    return Child(name).GetComponent<T>() != nullptr;
  }

  // The order of these members is needed: the resources are built on the registry, and the canvas
  // is created in the world, so each must come after what it uses.
  engine::ComponentRegistry registry;
  engine::Resources resources{fs::path(INKFALL_TEST_FIXTURES) / "../../../content", registry};
  engine::World world;
  SceneObject& canvas = world.CreateObject("Canvas");
  SceneObject* root = nullptr;
};

TEST_F(ShippedLayout, HasEveryChildWithTheComponentsItNeeds) {
  for (const char* name :
       {"user",       "Guide",        "CountDown",   "Settle",      "OneButton",   "RefreshButton", "TopImage",
        "TryImage",   "PrizeBgImage", "StarBgImage", "BallBgImage", "LineImage",   "Flag",          "AgainButton",
        "ImageLevel", "LevelText",    "bgPanel",     "pencil_bar",  "pencil_Text", "star1",         "star2",
        "star3",      "info",         "HintText",    "pencil_Img",  "FingerImage", "CountImage",    "GoldImage"})
    EXPECT_NO_THROW(Child(name)) << name;
  for (const char* name :
       {"GoldText", "LevelText", "pencil_Text", "PrizeText", "StarNumText", "BallNumText", "HintText"})
    EXPECT_TRUE(Has<engine::ui::Text>(name)) << name;
  for (const char* name : {"TopImage", "Flag", "star1", "star2", "star3", "CountImage", "pencil_bar"})
    EXPECT_TRUE(Has<engine::ui::Image>(name)) << name;
  for (const char* name : {"OneButton", "AgainButton", "RefreshButton"})
    EXPECT_TRUE(Has<engine::ui::Button>(name)) << name;
  EXPECT_TRUE(Has<engine::ui::CanvasGroup>("Settle"));
  EXPECT_EQ(Child("pencil_bar").GetComponent<engine::ui::Image>()->type, engine::ui::ImageType::Filled);
  // Texts below these panels are found below them.
  for (const auto& [panel, text] : {std::pair{"PrizeBgImage", "PrizeText"}, std::pair{"StarBgImage", "StarNumText"},
                                    std::pair{"BallBgImage", "BallNumText"}, std::pair{"user", "GoldText"},
                                    std::pair{"CountDown", "CountImage"}, std::pair{"Guide", "FingerImage"}})
    EXPECT_TRUE(TransformExtensions::GetChildByName(&Child(panel).transform(), text)) << panel << " " << text;
}

TEST_F(ShippedLayout, RestsAsPlayBegins) {
  // This reads each object's own switch. A name in this list must be switched off itself, and
  // lying below a hidden parent is not enough.
  for (const char* hidden : {"OneButton", "AgainButton", "Flag", "TryImage", "LineImage", "PrizeBgImage", "StarBgImage",
                             "BallBgImage", "HintText", "CountDown", "pencil_Img", "bgPanel", "Guide"})
    EXPECT_FALSE(Child(hidden).activeSelf()) << hidden;
  // The guide would cover the course for the whole level (nothing in the ball game hides it), so it rests hidden.
  for (const char* shown : {"info", "ImageLevel", "user", "Settle", "TopImage"})
    EXPECT_TRUE(Child(shown).activeSelf()) << shown;
  // The settlement panel is switched on but fully transparent, so it is its alpha and not its
  // active flag that keeps it out of sight.
  EXPECT_EQ(Child("Settle").GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_EQ(Child("pencil_Img").transform().localEulerAngles().z, 330.0f);  // where the rocking starts
  EXPECT_EQ(Child("CountImage").GetComponent<engine::ui::Image>()->color.a, 0.0f);
  // The search takes in hidden objects too, such as bgPanel, which rests switched off and has to
  // be skipped by name. Every other image must name both its atlas and its sprite.
  for (auto* image : root->GetComponentsInChildren<engine::ui::Image>(true)) {
    if (image->object().name() == "bgPanel") continue;  // a plain tint
    EXPECT_EQ(image->atlas, "ui") << image->object().name();
    EXPECT_FALSE(image->spriteName.empty()) << image->object().name();
  }
}

// Heights count from the bottom, so on a screen 1920 high the board ends at 1280, and the highest
// point tried, 1200, is still inside it.
TEST_F(ShippedLayout, NothingInPlayBlocksDrawingButTheRestartButton) {
  // The bottom two thirds of the screen are the drawing board.
  for (const glm::vec2 point : {glm::vec2(540, 400), glm::vec2(100, 1000), glm::vec2(980, 200), glm::vec2(540, 1200)})
    EXPECT_FALSE(engine::ui::IsOverInterface(world, point)) << point.x << "," << point.y;
  EXPECT_FALSE(engine::ui::IsOverInterface(world, {540, 960}));
  // The button is asked for its own rectangle, so the check follows it if the layout moves it. A
  // hit here also shows that the query finds elements in this world, which gives the misses above
  // their meaning.
  const engine::ui::Rect restart = Child("RefreshButton").GetComponent<engine::ui::RectTransform>()->ScreenRect();
  EXPECT_TRUE(engine::ui::IsOverInterface(world, restart.center()));
}

TEST_F(ShippedLayout, InPlayElementsStayOnScreen) {
  // Three of these sizes have the same 9 to 16 shape at different scales, and 1080 by 2340 is a
  // taller one. Together they try both the scaling and the anchoring of the elements.
  for (const glm::vec2 screen :
       {glm::vec2(1080, 1920), glm::vec2(1080, 2340), glm::vec2(1440, 2560), glm::vec2(720, 1280)}) {
    // The new size has to be set before the layout is computed again, because the rectangles read
    // below come from that computation.
    canvas.GetComponent<engine::ui::Canvas>()->SetScreenSize(screen);
    engine::ui::UpdateLayout(*root);
    for (const char* name : {"RefreshButton", "pencil_bar", "star1", "star3", "pencil_Text", "ImageLevel", "user"}) {
      const engine::ui::Rect rect = Child(name).GetComponent<engine::ui::RectTransform>()->ScreenRect();
      EXPECT_GE(rect.min.x, 0.0f) << name << " at " << screen.x << "x" << screen.y;
      EXPECT_GE(rect.min.y, 0.0f) << name;
      EXPECT_LE(rect.max.x, screen.x) << name;
      EXPECT_LE(rect.max.y, screen.y) << name;
    }
  }
}

}  // namespace
}  // namespace game
