/*
 * Checks which interface element a screen point reaches and whether that leads to a click. One
 * scene is built for each case, altered in a single respect, and then queried through
 * IsOverInterface and ClickAt, or through ButtonPresses, which pairs a press with a later release
 * for each finger. Being over the interface and clicking are separate answers: an element can stop
 * the pointer without reacting to it. The last test looks at the drawing order and combined alpha
 * of the visible elements.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

constexpr glm::vec2 kOnButton{540, 960};

// A full-screen decoration, a button in the middle with a label and an icon on it.
class PointerScene {
 public:
  // The subscriber captures this, so a scene must not be copied or moved. The final Layout is
  // needed because the tests query points without running a frame, and the rectangles must be in
  // place by then.
  PointerScene() {
    ui.Add("backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Image>().raycastTarget = false;
    group = &ui.Add("group", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    button = &ui.Add("button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120}}, group);
    button->AddComponent<Image>();
    clickable = &button->AddComponent<Button>();
    clickable->Subscribe([this] { ++clicks; });
    // The label and icon are children of the button and have no Button of their own, so a hit on
    // the icon has to be passed up to its parent.
    ui.Add("label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, button).AddComponent<Text>().text = "Go";
    icon = &ui.Add("icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}}, button);
    icon->AddComponent<Image>();
    ui.canvas.Layout();
  }

  UiWorld ui;
  SceneObject* group = nullptr;
  SceneObject* button = nullptr;
  SceneObject* icon = nullptr;
  Button* clickable = nullptr;
  int clicks = 0;
};

struct PointerCase {
  const char* name;
  void (*change)(PointerScene&);
  glm::vec2 point;
  bool over;
  bool clicked;
};

class Pointer : public ::testing::TestWithParam<PointerCase> {};

// ClickAt really clicks, so the harmless query comes first. The subscriber's count must agree with
// the returned value, whichever way it goes.
TEST_P(Pointer, HitsAndClicks) {
  PointerScene scene;
  GetParam().change(scene);
  EXPECT_EQ(IsOverInterface(scene.ui.world, GetParam().point), GetParam().over);
  EXPECT_EQ(ClickAt(scene.ui.world, GetParam().point), GetParam().clicked);
  EXPECT_EQ(scene.clicks, GetParam().clicked ? 1 : 0);
}

void Nothing(PointerScene&) {}

// The button is 300 x 120 around (540, 960), so it spans 390 to 690 by 900 to 1020. The corner
// case at (689, 1019) is one unit inside both edges.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pointer,
    ::testing::Values(
        PointerCase{"on_the_button", Nothing, kOnButton, true, true},
        PointerCase{"near_its_corner_over_the_label", Nothing, {540 + 149, 960 + 59}, true, true},
        PointerCase{"beside_it_on_the_decoration", Nothing, {100, 100}, false, false},
        PointerCase{"button_hidden", [](PointerScene& s) { s.button->SetActive(false); }, kOnButton, false, false},
        PointerCase{"parent_hidden", [](PointerScene& s) { s.group->SetActive(false); }, kOnButton, false, false},
        PointerCase{"group_lets_the_pointer_through",
                    [](PointerScene& s) { s.group->AddComponent<CanvasGroup>().blocksRaycasts = false; }, kOnButton,
                    false, false},
        PointerCase{"group_not_interactable",
                    [](PointerScene& s) { s.group->AddComponent<CanvasGroup>().interactable = false; }, kOnButton, true,
                    false},
        PointerCase{"button_disabled_keeps_its_image", [](PointerScene& s) { s.clickable->SetEnabled(false); },
                    kOnButton, true, false},
        PointerCase{"button_disabled_and_image_not_a_target",
                    [](PointerScene& s) {
                      // The button's image and the icon's image would each still stop the pointer,
                      // so both have to go. The label stays visible at the point, and the expected
                      // result shows that text alone does not count.
                      s.clickable->SetEnabled(false);
                      s.button->GetComponent<Image>()->raycastTarget = false;
                      s.icon->SetActive(false);
                    },
                    kOnButton, false, false},
        PointerCase{"panel_on_top_blocks",
                    [](PointerScene& s) {
                      // Added last to the same canvas, the panel is drawn over the button. It
                      // needs another layout before its rectangle can be hit.
                      s.ui.Add("panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Image>();
                      s.ui.canvas.Layout();
                    },
                    kOnButton, true, false},
        PointerCase{"canvas_drawn_below_does_not_block",
                    [](PointerScene& s) {
                      // A second canvas with a lower sorting order: its full-screen sheet is
                      // created later but lies underneath, so the click must still reach the
                      // button. Each canvas lays out its own elements, hence the separate Layout
                      // call.
                      SceneObject& under = s.ui.world.CreateObject("under");
                      under.AddComponent<Canvas>().sortingOrder = -1;
                      SceneObject& sheet = s.ui.Add("sheet", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &under);
                      sheet.AddComponent<Image>();
                      under.GetComponent<Canvas>()->Layout();
                    },
                    kOnButton, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A click is a press and a release on the same button, by the same finger.
TEST(ButtonPressesTest, ClickOnlyWhenTheFingerWentDownAndComesUpOnTheButton) {
  constexpr glm::vec2 kOff{100, 100};
  struct Case {
    const char* name;
    glm::vec2 down;
    glm::vec2 up;
    // Runs between press and release, so the button may be disabled, covered or even destroyed by
    // the time the finger lifts. Having pressed it is not enough; it must still be there and
    // reachable.
    void (*between)(PointerScene&);
    bool clicked;
  };
  const Case cases[] = {
      {"down and up on it", kOnButton, kOnButton, Nothing, true},
      {"down on it, up off it", kOnButton, kOff, Nothing, false},
      {"down off it, up on it", kOff, kOnButton, Nothing, false},
      {"down on it, switched off before the lift", kOnButton, kOnButton,
       [](PointerScene& s) { s.clickable->SetEnabled(false); }, false},
      {"down on it, destroyed before the lift", kOnButton, kOnButton,
       [](PointerScene& s) { s.ui.world.DestroyImmediate(*s.button); }, false},
      {"down on it, a panel covers it before the lift", kOnButton, kOnButton,
       [](PointerScene& s) {
         s.ui.Add("panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Image>();
         s.ui.canvas.Layout();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerScene scene;
    ButtonPresses presses;
    presses.Down(scene.ui.world, 0, c.down);
    c.between(scene);
    EXPECT_EQ(presses.Up(scene.ui.world, 0, c.up), c.clicked);
    // The counter belongs to the scene, so it can be read even after the button is destroyed.
    EXPECT_EQ(scene.clicks, c.clicked ? 1 : 0);
  }
}

// A press is remembered per finger number and used up by that finger's release. Finger 1 lifting
// over the button must neither click it nor use up the press of finger 0.
TEST(ButtonPressesTest, EachFingerClicksOnlyWhatItPressed) {
  PointerScene scene;
  ButtonPresses presses;
  presses.Down(scene.ui.world, 0, kOnButton);
  presses.Down(scene.ui.world, 1, {100, 100});
  EXPECT_FALSE(presses.Up(scene.ui.world, 1, kOnButton));  // went down beside it
  EXPECT_FALSE(presses.Up(scene.ui.world, 2, kOnButton));  // never went down
  EXPECT_TRUE(presses.Up(scene.ui.world, 0, kOnButton));
  EXPECT_FALSE(presses.Up(scene.ui.world, 0, kOnButton));  // one lift, one click
  EXPECT_EQ(scene.clicks, 1);
}

TEST(PointerOrder, ElementsComeInDrawingOrderWithTheirGroups) {
  PointerScene scene;
  auto& group = scene.group->AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  scene.button->AddComponent<CanvasGroup>().SetAlpha(0.5f);
  std::vector<std::string> names;
  for (const Element& element : VisibleElements(scene.ui.world)) names.push_back(element.object->name());
  // Parents come before their children, and siblings in the order they were added.
  EXPECT_EQ(names, (std::vector<std::string>{"backdrop", "group", "button", "label", "icon"}));
  // Group alphas multiply down the tree: the icon is under both groups, so it gets 0.5 * 0.5.
  EXPECT_FLOAT_EQ(VisibleElements(scene.ui.world).back().alpha, 0.25f);
}

}  // namespace
}  // namespace engine::ui
