#pragma once

#include <functional>

namespace app {

// Calls `frame` until it returns false. Natively a plain loop that then returns. In a browser the page's
// animation frames call it (the browser paces them) and this never returns: `frame` must own everything it uses,
// and it is destroyed, with what it owns, after its last call.
void RunMainLoop(std::function<bool()> frame);

}  // namespace app
