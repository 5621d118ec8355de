#pragma once
// The game's side of the page (app/web/page.js): what the game tells the page, and what the page and its tests
// can read from the game through inkfall_state().

#include <functional>
#include <string>

#include "engine/ui/rect.h"

namespace app::web {

// After each browser frame, with the milliseconds the game's own work took; the first one tells the page that
// the game is on screen.
void FrameDone(double workMilliseconds);

// Supplies inkfall_state() with the game's side: one JSON object, made when asked.
void SetStateReader(std::function<std::string()> reader);

// A shared level's link: the page's address becomes ".../#level=CODE" (which opens that level), and the page is
// told it (Module.inkfallShared) to offer it to the player.
void ShareLink(const std::string& code);
// The code the player pastes (Module.inkfallAskCode: the page asks); empty when none.
std::string AskForCode();
// The edges of the canvas that a notch, rounded corners or a home bar cover (the page reads the browser's
// safe-area insets), in the canvas's pixels.
engine::ui::Insets SafeInsets();

// What the browser's back button does (inkfall_back(), called by the page): the game pauses rather than leaves.
void SetBackHandler(std::function<void()> handler);

}  // namespace app::web
