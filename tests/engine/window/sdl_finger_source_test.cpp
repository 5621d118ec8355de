/*
 * Feeds hand-made SDL events to the finger source and compares the finger events it collects,
 * written as short text lines. The builders fill in only the event fields the tests need, and Feed
 * does the handling, collecting and formatting. The source lives as long as its test, so a contact
 * left down by one Feed is still held in the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/window/sdl_finger_source.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 mouse = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.which = mouse;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 mouse = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = mouse;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// Positions are fractions of the window, with y growing downwards, unlike the whole points of the
// mouse events. Finger ids are told apart per device.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event FocusLost() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return event;
}

// A window of 540 × 960 points on a screen of two pixels per point.
class SdlFingerSourceTest : public ::testing::Test {
 protected:
  // All events are handled before the single collection, so the lines show the order in which the
  // source queued them.
  Lines Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) source.Handle(event);
    std::vector<FingerEvent> collected;
    source.Collect(0.0, collected);
    Lines lines;
    for (const FingerEvent& e : collected) {
      char text[96];
      std::snprintf(text, sizeof text, "%s %d (%g,%g)", FingerEventTypeName(e.type), e.finger, e.position.x,
                    e.position.y);
      lines.push_back(text);
    }
    return lines;
  }

  // The size in points comes first, then the size in drawable pixels.
  SdlFingerSource source{{540, 960}, {1080, 1920}};
};

// Point (0,0) gives x = 0.5 × 2 = 1 and y = 1920 − 0.5 × 2 = 1919, because y is flipped. Likewise
// (269,479) gives (539,961). Motion with no left button held, before or after the press, yields
// nothing, and neither does the right button.
TEST_F(SdlFingerSourceTest, LeftMouseButtonIsAFingerInDrawablePixelsFromTheBottomLeft) {
  EXPECT_EQ(Feed({MouseMotion(10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10)}), Lines{});
  // Each point is the centre of its two-by-two pixels.
  EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), MouseMotion(269, 479),
                  MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 539, 959), MouseMotion(5, 5)}),
            (Lines{"down 0 (1,1919)", "move 0 (539,961)", "up 0 (1079,1)"}));
}

// No half-pixel shift here: 0.25 × 1080 = 270, and (1 − 0.75) × 1920 = 480. The edges therefore
// land exactly on 1080 and 1920.
TEST_F(SdlFingerSourceTest, TouchesScaleFromNormalisedToDrawablePixels) {
  EXPECT_EQ(Feed({Touch(SDL_FINGERDOWN, 7, 0.25f, 0.75f), Touch(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
                  Touch(SDL_FINGERUP, 7, 1.0f, 0.0f)}),
            (Lines{"down 0 (270,480)", "move 0 (540,960)", "up 0 (1080,1920)"}));
}

// SDL marks a mouse event made from a touch, and a touch made from the mouse, with these special
// ids. Both are dropped, as the real event arrives as well.
TEST_F(SdlFingerSourceTest, SdlsEmulatedMouseAndTouchesAreNotCountedTwice) {
  EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID),
                  Touch(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}),
            Lines{});
}

// The mouse takes 0, finger 11 takes 1, and finger 12 on the second device takes 2. Releasing the
// mouse frees 0, which finger 13 then gets, while finger 11 keeps 1 until it lifts.
TEST_F(SdlFingerSourceTest, EachNewContactTakesTheLowestFreeIndex) {
  EXPECT_EQ(Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), Touch(SDL_FINGERDOWN, 11, 0, 0),
                  Touch(SDL_FINGERDOWN, 12, 0, 0, 2), MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0),
                  Touch(SDL_FINGERDOWN, 13, 0, 0), Touch(SDL_FINGERUP, 11, 0, 0)}),
            (Lines{"down 0 (1,1919)", "down 1 (0,1920)", "down 2 (0,1920)", "up 0 (1,1919)", "down 0 (0,1920)",
                   "up 1 (0,1920)"}));
}

// The first Feed drains the presses, so its result is dropped. The real releases that arrive after
// the focus is lost find no held contact and add no second "up".
TEST_F(SdlFingerSourceTest, LosingTheFocusLiftsEveryFingerWhereItWas) {
  Feed({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), Touch(SDL_FINGERDOWN, 11, 0, 0),
        Touch(SDL_FINGERMOTION, 11, 0.5f, 0.5f)});
  EXPECT_EQ(Feed({FocusLost(), MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0), Touch(SDL_FINGERUP, 11, 0, 0)}),
            (Lines{"up 0 (1,1919)", "up 1 (540,960)"}));
}

}  // namespace
}  // namespace engine
