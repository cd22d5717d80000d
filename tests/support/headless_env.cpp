// Every test binary draws and plays headless: SDL reads these when it starts, after static
// initialisation. A variable the caller set already is kept.
#include <cstdlib>

namespace {
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
