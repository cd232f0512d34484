// The refresh rate the window loop is paced at: read from the display the window is on, and
// read again when the window goes to another display or a display changes.
#pragma once

#include <SDL.h>

namespace app {

// The refresh rate of the display showing `window`; `fallback` where the display does not
// say (SDL gives 0 for an unknown rate) or the window's display cannot be found.
double DisplayRate(SDL_Window* window, double fallback);

// Whether `e` may mean a new refresh rate for the window's display: the window went to
// another display, a display was added, removed or turned, or the window's size changed (a
// new display mode resizes a full-screen window).
bool MayChangeDisplayRate(const SDL_Event& e);

}  // namespace app
