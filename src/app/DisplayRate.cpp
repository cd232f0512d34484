/*
 * Asks SDL for the current display rate and picks out the events after which that answer may
 * differ.
 */
#include "app/DisplayRate.h"

namespace app {

double DisplayRate(SDL_Window* window, double fallback) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    // SDL reports a failed display lookup as a negative index, which must not reach the mode
    // query.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return fallback;
}

bool MayChangeDisplayRate(const SDL_Event& e) {
    if (e.type == SDL_DISPLAYEVENT) return e.display.event != SDL_DISPLAYEVENT_NONE;
    if (e.type != SDL_WINDOWEVENT) return false;
    return e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
           e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

}  // namespace app
