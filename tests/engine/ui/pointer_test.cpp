#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

constexpr glm::vec2 kOnButton{540, 960};

// A full-screen decoration, a button in the middle with a label and an icon on it.
class PointerScene {
 public:
  PointerScene() {
    ui.Add("backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Image>().raycastTarget = false;
    group = &ui.Add("group", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    button = &ui.Add("button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120}}, group);
    button->AddComponent<Image>();
    clickable = &button->AddComponent<Button>();
    clickable->Subscribe([this] { ++clicks; });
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

TEST_P(Pointer, HitsAndClicks) {
  PointerScene scene;
  GetParam().change(scene);
  EXPECT_EQ(IsOverInterface(scene.ui.world, GetParam().point), GetParam().over);
  EXPECT_EQ(ClickAt(scene.ui.world, GetParam().point), GetParam().clicked);
  EXPECT_EQ(scene.clicks, GetParam().clicked ? 1 : 0);
}

void Nothing(PointerScene&) {}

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
                      s.clickable->SetEnabled(false);
                      s.button->GetComponent<Image>()->raycastTarget = false;
                      s.icon->SetActive(false);
                    },
                    kOnButton, false, false},
        PointerCase{"panel_on_top_blocks",
                    [](PointerScene& s) {
                      s.ui.Add("panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Image>();
                      s.ui.canvas.Layout();
                    },
                    kOnButton, true, false},
        PointerCase{"canvas_drawn_below_does_not_block",
                    [](PointerScene& s) {
                      SceneObject& under = s.ui.world.CreateObject("under");
                      under.AddComponent<Canvas>().sortingOrder = -1;
                      SceneObject& sheet = s.ui.Add("sheet", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &under);
                      sheet.AddComponent<Image>();
                      under.GetComponent<Canvas>()->Layout();
                    },
                    kOnButton, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerOrder, ElementsComeInDrawingOrderWithTheirGroups) {
  PointerScene scene;
  auto& group = scene.group->AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  scene.button->AddComponent<CanvasGroup>().SetAlpha(0.5f);
  std::vector<std::string> names;
  for (const Element& element : VisibleElements(scene.ui.world)) names.push_back(element.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"backdrop", "group", "button", "label", "icon"}));
  EXPECT_FLOAT_EQ(VisibleElements(scene.ui.world).back().alpha, 0.25f);
}

}  // namespace
}  // namespace engine::ui
