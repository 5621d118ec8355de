/*
 * Keeps click actions in a list under increasing ids and runs them in subscription order, provided
 * the button and the canvas groups from its object up to the root allow it. A subscription holds a
 * reference to the button and an id, so disposing of it is a removal by id that changes nothing
 * when the id is no longer listed.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/click_feedback.h"

namespace engine::ui {

void ClickSubscription::Dispose() {
  if (Button* button = button_.get()) button->Unsubscribe(id_);
  button_.reset();
}

bool ClickSubscription::active() const {
  const Button* button = button_.get();
  return button && button->Subscribed(id_);
}

ClickSubscription Button::Subscribe(std::function<void()> action) {
  // Ids start at 1 and are not reused, so the 0 of an empty subscription matches nobody and an old
  // handle cannot remove a newer subscriber.
  const std::uint64_t id = nextId_++;
  subscribers_.push_back({id, std::move(action)});
  return ClickSubscription(*this, id);
}

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const SceneObject* at = &object(); at; at = at->parent()) {
    for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
      if (!group->interactable) return false;
    }
  }
  return true;
}

void Button::Click() {
  if (!IsInteractable()) return;
  // The shared feedback runs once per accepted click, ahead of the subscribers and even when there
  // are none.
  if (auto* feedback = world().services().Get<ClickFeedback>(); feedback && feedback->onClick) feedback->onClick();
  // A copy: actions may subscribe, dispose or destroy this button while the walk goes on.
  const std::vector<Subscriber> walk = subscribers_;
  const LifeToken alive = token();
  for (const Subscriber& subscriber : walk) {
    // This check comes before any member is read, since the previous action may have destroyed the
    // button.
    if (alive.expired()) return;
    // An action disposed of earlier in the walk is still in the copy, so the live list decides.
    // One added during the walk is not in the copy and waits for the next click.
    if (!Subscribed(subscriber.id) || !subscriber.action) continue;
    World::Guarded(*this, "click", subscriber.action);
  }
}

void Button::Unsubscribe(std::uint64_t id) {
  std::erase_if(subscribers_, [id](const Subscriber& subscriber) { return subscriber.id == id; });
}

bool Button::Subscribed(std::uint64_t id) const {
  return std::any_of(subscribers_.begin(), subscribers_.end(),
                     [id](const Subscriber& subscriber) { return subscriber.id == id; });
}

}  // namespace engine::ui
