#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/input/finger.h"
#include "engine/input/finger_source.h"
#include "engine/input/finger_subscription.h"

namespace engine {

class FingerHandlerList;
class World;

// The fingers of one world. Each poll (the world's input phase) takes the source's events and then notifies,
// in this order: every finger that went down, every finger that touched in this frame (its down and up frames
// included), every finger that lifted; within each, by finger index. A finger that goes down and lifts within
// one frame (a tap) is told all three. A finger that lifts and touches again within one frame keeps its new
// touch for the next frame, so that no frame tells one finger both an up and a down.
class FingerInput {
 public:
  FingerInput();
  ~FingerInput();
  FingerInput(const FingerInput&) = delete;
  FingerInput& operator=(const FingerInput&) = delete;

  // Gives `world` a finger input of its own (world.services().Get<FingerInput>()), polled in the world's input
  // phase with its game time, until the world is destroyed. Installing again replaces the previous one, which
  // is destroyed: its subscriptions hear nothing more.
  static FingerInput& Install(World& world);

  // Where fingers come from; none: no fingers. Fingers of the previous source lift at the next poll.
  void SetSource(std::shared_ptr<FingerSource> source);
  // Decides isOverGui, asked every frame at each finger's position; empty: never over the interface.
  void SetGuiHitTest(std::function<bool(glm::vec2 screenPixels)> hitTest);

  FingerSubscription OnFingerDown(FingerHandler handler);
  FingerSubscription OnFingerUpdate(FingerHandler handler);
  FingerSubscription OnFingerUp(FingerHandler handler);

  // One frame's input: `gameTime` is the world's game time in this frame.
  void Poll(double gameTime);
  // The fingers that touched in the latest frame, those that lifted in it included, by index.
  const std::vector<Finger>& fingers() const { return fingers_; }

 private:
  void Apply(const FingerEvent& event);
  Finger* Find(int index);

  std::shared_ptr<FingerSource> source_;
  std::function<bool(glm::vec2)> hitTest_;
  std::shared_ptr<FingerHandlerList> downHandlers_;
  std::shared_ptr<FingerHandlerList> updateHandlers_;
  std::shared_ptr<FingerHandlerList> upHandlers_;
  std::vector<Finger> fingers_;
  std::vector<FingerEvent> waiting_;  // events held back for the next frame
  double lastPoll_ = 0.0;
};

}  // namespace engine
