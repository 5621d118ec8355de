/*
 * Checks how a Button passes clicks on to its subscribers, and when it refuses to. The tests call
 * Click directly, with no pointer involved, and record what was heard in a shared list whose order
 * and length are then compared. Several subscribers change the button, its subscriptions or its
 * object while a click is being delivered, which is where the order of delivery matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

// The members are initialised in the order written: the button needs its object, and the object
// needs the world in ui. A test that destroys the object must not use either reference afterwards.
class ButtonTest : public ::testing::Test {
 public:
  UiWorld ui;
  SceneObject& object = ui.Add("OneButton", {});
  Button& button = object.AddComponent<Button>();
  std::vector<std::string> heard;
};

TEST_F(ButtonTest, EveryClickReachesTheSubscribersInOrder) {
  button.Subscribe([&] { heard.push_back("first"); });
  button.Subscribe([&] { heard.push_back("second"); });
  button.Click();
  button.Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST_F(ButtonTest, ClicksAreIgnoredUnlessInteractable) {
  button.Subscribe([&] { heard.push_back("click"); });
  struct Off {
    const char* why;
    // Plain function pointers can't capture, so the fixture is passed in. Each undo must restore
    // the button fully, or the next case would pass for the wrong reason.
    void (*apply)(ButtonTest&);
    void (*undo)(ButtonTest&);
  };
  const Off cases[] = {
      {"component disabled", [](ButtonTest& t) { t.button.SetEnabled(false); },
       [](ButtonTest& t) { t.button.SetEnabled(true); }},
      {"not interactable", [](ButtonTest& t) { t.button.interactable = false; },
       [](ButtonTest& t) { t.button.interactable = true; }},
      {"object hidden", [](ButtonTest& t) { t.object.SetActive(false); },
       [](ButtonTest& t) { t.object.SetActive(true); }},
      {"group above not interactable",
       [](ButtonTest& t) { t.ui.canvasObject.AddComponent<CanvasGroup>().interactable = false; },
       [](ButtonTest& t) { t.ui.world.DestroyImmediate(*t.ui.canvasObject.GetComponent<CanvasGroup>()); }},
  };
  for (const Off& off : cases) {
    SCOPED_TRACE(off.why);
    off.apply(*this);
    EXPECT_FALSE(button.IsInteractable());
    button.Click();
    EXPECT_TRUE(heard.empty());
    off.undo(*this);
  }
  // Shows that every undo worked and that the ignored clicks were dropped, not saved up: exactly
  // one is heard.
  button.Click();
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ButtonTest, AnActionThatDisablesTheButtonActsOnce) {
  button.Subscribe([&] {
    button.SetEnabled(false);
    heard.push_back("acted");
  });
  button.Click();
  button.Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"acted"}));
}

TEST_F(ButtonTest, DisposedSubscriptionsStopAndTheOthersGoOn) {
  // Declared before the first subscriber, which captures it by reference, and assigned before the
  // click that uses it.
  ClickSubscription second;
  button.Subscribe([&] {
    heard.push_back("first");
    second.Dispose();  // during the click: the second one no longer hears it
  });
  second = button.Subscribe([&] { heard.push_back("second"); });
  EXPECT_TRUE(second.active());
  button.Click();
  EXPECT_FALSE(second.active());
  // Disposing again must do no harm.
  second.Dispose();
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST_F(ButtonTest, AThrowingActionIsLoggedAndTheRestRun) {
  button.Subscribe([] { throw std::runtime_error("boom"); });
  button.Subscribe([&] { heard.push_back("after"); });
  LogCapture log;
  button.Click();
  EXPECT_EQ(log.CountContaining("boom"), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"after"}));
}

// The button goes away in the middle of its own click. Delivery has to stop there, and the
// subscription handle, which outlives the button, must report itself inactive.
TEST_F(ButtonTest, AnActionMayDestroyTheButton) {
  const ClickSubscription first = button.Subscribe([&] {
    heard.push_back("destroying");
    ui.world.DestroyImmediate(object);
  });
  button.Subscribe([&] { heard.push_back("too late"); });
  button.Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"destroying"}));
  EXPECT_FALSE(first.active());
}

}  // namespace
}  // namespace engine::ui
