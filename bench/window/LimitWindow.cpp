// The bare SDL2 window loop a game page's window is measured against (scripts/bench-window):
// a window of the game's size drawn by SDL's software renderer straight into its pixels, as
// the game draws on a machine without a GPU, where each frame does only the page's
// unavoidable work (bench/limit/PixelLimit: one opaque copy of the screen and the page's
// blended pixels drawn one to one), presented and held to 60 frames a second by the clock.
//
//     jkb_limit_window FRAMES SOLID TRANSLUCENT
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "limit/PixelLimit.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: jkb_limit_window FRAMES SOLID TRANSLUCENT\n");
        return 2;
    }
    const long frames = std::atol(argv[1]), solid = std::atol(argv[2]),
               translucent = std::atol(argv[3]);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "limit window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("limit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) {
        std::fprintf(stderr, "limit window: %s\n", SDL_GetError());
        return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    PixelLimit limit(r, w, h, SDL_GetWindowPixelFormat(window));
    if (!limit.Ready()) {
        std::fprintf(stderr, "limit window: %s\n", SDL_GetError());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto slot = Clock::now();
    for (long f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        limit.Draw(solid, translucent);
        SDL_RenderPresent(r);
        slot += period;
        std::this_thread::sleep_until(slot);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
