#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/Dump.h"
#include "app/WindowedGame.h"
#include "platform/Scene.h"

namespace {
// The page's side of the game (web/index.html calls these): the browser's frame callback, the
// back button, a lost and restored WebGL context, and the scene dump the page offers on request.
app::WindowedGame* browserGame = nullptr;

void BrowserFrame() {
    long before = browserGame->Frames();
    if (!browserGame->Step(false)) emscripten_cancel_main_loop();
    if (before == 0 && browserGame->Frames() > 0)
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
}
}  // namespace

void app::RunInBrowser(WindowedGame& game) {
    browserGame = &game;
    emscripten_set_main_loop(BrowserFrame, 0, 1);
}

// The browser's back button or gesture: the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void jkb_press_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
}

// The page's canvas lost its WebGL context (1) or got it back (0).
extern "C" EMSCRIPTEN_KEEPALIVE void jkb_set_context_lost(int lost) {
    if (browserGame) browserGame->SetContextLost(lost != 0);
}

// The page has put the sounds, fetched after the first frame, into the sounds folder.
extern "C" EMSCRIPTEN_KEEPALIVE void jkb_sounds_arrived() {
    if (browserGame) browserGame->GameScene().GetPlatform().assets.SoundsArrived();
}

// The page's safe area (env(safe-area-inset-top) and -bottom, in the canvas's pixels):
// texts and controls stay clear of a status bar, a camera hole and a gesture bar.
extern "C" EMSCRIPTEN_KEEPALIVE void jkb_set_safe_area(int topPixels, int bottomPixels) {
    if (browserGame) browserGame->GameScene().SetSafeArea(topPixels, bottomPixels);
}

// Every scene object as JSON (the headless --dump format), for the page's scene dump.
extern "C" EMSCRIPTEN_KEEPALIVE const char* jkb_dump_scene() {
    static std::string text;
    text = browserGame ? DumpScene(browserGame->GameScene()) : "{}";
    return text.c_str();
}

// What the last frame did (WindowedGame::FrameWork) as JSON, for the page's frame benchmark.
extern "C" EMSCRIPTEN_KEEPALIVE const char* jkb_frame_work() {
    static char text[320];
    if (!browserGame) return "{}";
    const auto& w = browserGame->LastFrameWork();
    std::snprintf(text, sizeof text,
                  "{\"events\":%.2f,\"step\":%.2f,\"draw\":%.2f,\"prepare\":%.2f,"
                  "\"decode\":%.2f,\"pictures\":%d,\"texts\":%d,\"sounds\":%d,"
                  "\"preparedAll\":%s,\"prepareLeft\":%zu}",
                  w.eventsMs, w.stepMs, w.drawMs, w.prepareMs, w.decodeMs, w.pictures, w.texts,
                  w.sounds, w.preparedAll ? "true" : "false", w.prepareLeft);
    return text;
}
#endif
