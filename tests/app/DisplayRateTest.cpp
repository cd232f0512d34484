// Which events make the window loop read its display's refresh rate again, and the rate read
// from a display that gives none.
#include "app/DisplayRate.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Builds SDL events by hand and checks which of them MayChangeDisplayRate accepts, then asks
// DisplayRate for the rate of a real hidden window and of no window at all. The event checks need
// no running SDL, since they only fill in structs. The rate checks start the video subsystem,
// create the window and take both down again in reverse order.
TEST(DisplayRateTest, DisplayAndWindowEventsThatMayChangeTheRate) {
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto display = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_DISPLAYEVENT;
        e.display.event = what;
        return e;
    };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    struct Case {
        const char* what;
        SDL_Event event;
        bool reread;
    } cases[] = {
        {"the window went to another display", window(SDL_WINDOWEVENT_DISPLAY_CHANGED), true},
        {"the window's size changed (a new mode)", window(SDL_WINDOWEVENT_SIZE_CHANGED), true},
        {"a display was connected", display(SDL_DISPLAYEVENT_CONNECTED), true},
        {"a display was removed", display(SDL_DISPLAYEVENT_DISCONNECTED), true},
        {"a display was turned", display(SDL_DISPLAYEVENT_ORIENTATION), true},
        {"the window moved within its display", window(SDL_WINDOWEVENT_MOVED), false},
        {"the window lost focus", window(SDL_WINDOWEVENT_FOCUS_LOST), false},
        {"a key", key, false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::MayChangeDisplayRate(c.event), c.reread) << c.what;
}

TEST(DisplayRateTest, ADisplayWithoutARateGivesTheFallback) {
    // SDL's offscreen driver gives its display no refresh rate; no window has no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("rate", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(w), &mode), 0);
    // Whether the driver reports a rate is left open: a positive refresh_rate must come back
    // unchanged, and 0, which SDL uses for an unspecified rate, must give the 48 passed in.
    EXPECT_EQ(app::DisplayRate(w, 48), mode.refresh_rate > 0 ? mode.refresh_rate : 48);
    SDL_DestroyWindow(w);
    // Asked while the video subsystem is still up, so the fallback here comes from the null window
    // alone.
    EXPECT_EQ(app::DisplayRate(nullptr, 48), 48);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
