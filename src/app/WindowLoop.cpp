#include "platform/ImageLibrary.h"
#include "app/WindowLoop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/App.h"
#include "app/BrowserLoop.h"
#include "app/RendererChoice.h"
#include "app/Start.h"
#include "app/WindowedGame.h"
#include "platform/FileStream.h"
#include "platform/FontFacts.h"
#include "platform/Format.h"

namespace app {
namespace {

bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // the user chose a driver explicitly
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
#else
    return true;
#endif
}

// The title bar and the task bar show the game's own icon (a browser shows the page's).
void SetWindowIcon(SDL_Window* window, const std::string& assetDirectory) {
    std::string error;
    if (SDL_Surface* icon = LoadWindowIcon(assetDirectory, error)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    } else {
        std::fprintf(stderr, "jankenbeat: no window icon: %s\n", error.c_str());
    }
}
}  // namespace

int RunWindowed(const AppOptions& o, FileSystem* files, const std::string& assetDirectory) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (!DisplayAvailable() || SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "jankenbeat: no display found; to run without a window use: "
                     "jankenbeat --headless --frames N (see README.md)\n");
        return 1;
    }
    std::string error;
    GameWindow opened = OpenGameWindow(o, error);
    if (!opened.window) {
        std::fprintf(stderr, "jankenbeat: %s\n", EscapeUnprintable(error).c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    SDL_Window* window = opened.window;
    SDL_Renderer* sdlr = opened.renderer;
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(sdlr, &dw, &dh);
    PlatformOptions po = ToPlatformOptions(o, files, assetDirectory);
    po.screenWidth = dw;
    po.screenHeight = dh;
    // The sound (SDL_mixer with its codec libraries, and the device) comes after the first
    // frame: the window shows sooner, and nothing plays before it anyway.
    po.openAudioLater = true;
#ifdef __EMSCRIPTEN__
    // The page fetches the sounds after the first frame (jkb_sounds_arrived tells when).
    po.soundsArriveLater = EM_ASM_INT({ return Module.jkbSoundsLater ? 1 : 0; }) != 0;
    // No window icon: the page's icons are what a browser shows, and rasterising one would
    // only hold the first frame back.
    // The browser owns the loop: it calls the frame step from its frame callback until the
    // page closes, so the game lives on the heap rather than on this stack.
    auto* game = new WindowedGame(o, window, sdlr, po, opened.note);
    if (game->Status() != 0) return game->Status();
    RunInBrowser(*game);
    return 0;
#else
    int status;
    {
        WindowedGame game(o, window, sdlr, po, opened.note);
        // The icon is rasterised once the first frame is on screen, so the game shows sooner;
        // what the start learnt of the font is kept then too.
        bool icon = false;
        while (game.Step(true)) {
            if (!icon && game.Frames() > 0) {
                SetWindowIcon(window, assetDirectory);
                FontFacts::Shared().Save();
                icon = true;
            }
        }
        FontFacts::Shared().Save();  // a run of one frame ends before the loop above sees it
        status = game.Status();
    }
    SDL_DestroyRenderer(sdlr);
    SDL_DestroyWindow(window);
    return status;
#endif
}

}  // namespace app

SDL_Surface* LoadWindowIcon(const std::string& assetDirectory, std::string& error) {
    const std::string path = assetDirectory + "/art/app_icon.svg";
    const ImageCalls* img = ImageLibrary(error);
    SDL_RWops* rw = img ? OpenFileStream(path) : nullptr;
    SDL_Surface* icon = rw ? img->Load_RW(rw, 1) : nullptr;
    if (!icon) error = path + ": " + IMG_GetError();
    return icon;
}
