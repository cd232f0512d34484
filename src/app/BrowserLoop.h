// The browser loop (__EMSCRIPTEN__ only): the page owns the loop and calls the windowed game's
// frame step from its frame callback.
#pragma once

#ifdef __EMSCRIPTEN__
namespace app {

class WindowedGame;

// Hands the game to the browser's frame callback; the game must outlive the page.
void RunInBrowser(WindowedGame& game);

}  // namespace app
#endif
