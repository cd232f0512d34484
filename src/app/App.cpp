#include "platform/ImageLibrary.h"
#include "app/App.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/Start.h"
#include "app/WindowLoop.h"
#include "platform/Assets.h"
#include "platform/FontFacts.h"
#include "platform/FontLibrary.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

int RunApp(const AppOptions& o, FileSystem* files) {
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
#ifdef SIGXFSZ
    // Past a file-size limit a write must fail like a full disk, not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    auto stop = [](const std::string& line) {
        std::fprintf(stderr, "jankenbeat: %s\n", EscapeUnprintable(line).c_str());
        return 2;
    };
    if (!o.start.empty()) {
        // Checked before any window opens, so a bad shortcut never flashes one.
        StartShortcut shortcut;
        std::string error;
        if (!ParseStartShortcut(o.start, shortcut, error)) return stop(error);
    }
    std::vector<ScriptEvent> script;
    if (!o.scriptFile.empty()) {
        std::string error;
        auto parsed = app::ReadScript(o.scriptFile, error);
        if (!parsed) return stop(error);
        script = std::move(*parsed);
    }
    // SDL_image is loaded when a picture is first read (its loaders set themselves up), SDL_ttf
    // when a text is first measured or rendered or the font checked.
    struct Libraries {
        ~Libraries() {
            FontLibraryQuit();
            if (const ImageCalls* img = ImageLibraryIfLoaded()) img->Quit();
            SDL_Quit();
        }
    } libraries;
    // Located once here; the platform and the window icon take this folder.
    const std::string assets = Assets::Locate(o.assetDir);
    // A window keeps what it learns of the font (its check, the start's measures) beside its
    // kept rasters; a headless run learns afresh every time, as it keeps no rasters either.
    FontFacts::Shared().KeepIn(o.headless ? std::string() : app::RasterCacheDirectory());
    {
        // Without its folder the game would play on with nothing drawn and a line per asset.
        std::string lacks = Assets::Lacks(assets);
        if (!lacks.empty())
            return stop((o.assetDir.empty() ? "the asset folder " : "option --assets: ") + assets +
                        " " + lacks);
    }
    int status;
    if (o.headless) {
        // No window and no sound card: the dummy audio driver still runs the mixer, so sources
        // play and report whether they are playing.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Platform platform(app::ToPlatformOptions(o, files, assets));
        Scene scene(platform);
        std::string error;
        if (!app::StartGame(o, platform, scene, error)) return stop(error);
        status = app::RunHeadless(o, platform, scene, script);
    } else {
        status = app::RunWindowed(o, files, assets);
    }
    return status;
}
