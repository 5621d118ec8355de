#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine::ui {

class Button;

// One subscription to a button's clicks. It lasts as long as the button unless disposed; dropping the handle
// does not end it.
class ClickSubscription {
 public:
  ClickSubscription() = default;
  // Ends the subscription; safe on an empty handle, twice, or after the button is gone.
  void Dispose();
  bool active() const;

 private:
  friend class Button;
  ClickSubscription(Button& button, std::uint64_t id) : button_(&button), id_(id) {}
  Ref<Button> button_;
  std::uint64_t id_ = 0;
};

// A clickable element; its rectangle is its object's RectTransform. A click reaches the subscribers only while
// the button is interactable: `interactable` set, the component enabled on an active object, and no canvas
// group above it switching interaction off. Disabling the component is how game code ignores further clicks.
class Button final : public Component {
 public:
  bool interactable = true;

  // `action` runs on every accepted click, after the subscribers before it, until disposed or the button is
  // destroyed.
  ClickSubscription Subscribe(std::function<void()> action);

  bool IsInteractable() const;
  // A click, from the pointer (ClickAt) or from code and tests. Ignored unless interactable. Subscribers may
  // disable or destroy the button, or anything else, while it runs; one that throws is logged and the others
  // still run.
  void Click();

 protected:
  void OnDestroy() override { subscribers_.clear(); }

 private:
  friend class ClickSubscription;
  struct Subscriber {
    std::uint64_t id;
    std::function<void()> action;
  };
  void Unsubscribe(std::uint64_t id);
  bool Subscribed(std::uint64_t id) const;

  std::vector<Subscriber> subscribers_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine::ui
