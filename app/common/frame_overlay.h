#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/text.h"

namespace engine {
class World;
}

namespace app {

class FrameClock;

// Frame time and frames per second in the bottom-left corner, on a canvas of its own above the game's.
class FrameOverlay {
 public:
  explicit FrameOverlay(engine::World& world);

  void SetVisible(bool visible);
  bool visible() const;
  void Show(const FrameClock& clock);

 private:
  engine::Ref<engine::ui::Text> text_;
};

}  // namespace app
