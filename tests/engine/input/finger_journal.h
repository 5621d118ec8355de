#pragma once
// Writes every finger notification as one line, "frame kind index (x,y) +(dx,dy)" with " gui" when the finger
// is over the interface and " from-gui" when its touch began there, so that tests can compare whole frames of
// notifications at once.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace engine::testing {

using Lines = std::vector<std::string>;

inline std::string Describe(long long frame, const char* kind, const Finger& finger) {
  char text[160];
  std::snprintf(text, sizeof text, "%lld %s %d (%g,%g) +(%g,%g)%s%s", frame, kind, finger.index,
                finger.screenPosition.x, finger.screenPosition.y, finger.screenDelta.x, finger.screenDelta.y,
                finger.isOverGui ? " gui" : "", finger.startedOverGui ? " from-gui" : "");
  return text;
}

class FingerJournal {
 public:
  FingerJournal(FingerInput& input, const World& world)
      : down_(input.OnFingerDown([this, &world](const Finger& f) { Note(world, "down", f); })),
        update_(input.OnFingerUpdate([this, &world](const Finger& f) { Note(world, "update", f); })),
        up_(input.OnFingerUp([this, &world](const Finger& f) { Note(world, "up", f); })) {}

  Lines lines;

 private:
  void Note(const World& world, const char* kind, const Finger& finger) {
    lines.push_back(Describe(world.time().frameCount, kind, finger));
  }

  FingerSubscription down_;
  FingerSubscription update_;
  FingerSubscription up_;
};

}  // namespace engine::testing
