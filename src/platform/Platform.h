// The services a running game has: log, random numbers, clock, storage, screen, input,
// browser, assets and sound. The app (or a test) owns one and hands it to the scene.
#pragma once

#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "platform/Storage.h"

struct PlatformOptions {
    std::string dataDirectory;   // empty: the user's preference directory
    std::string assetDirectory;  // empty: found next to the binary or in the source tree
    bool headless = false;
    uint64_t seed = 0;
    bool hasSeed = false;
    bool openBrowser = true;
    bool audio = true;
    // The audio device (and SDL_mixer with it) is opened by the caller once the window's
    // first frame is on screen (`Audio::Open`), not with the platform.
    bool openAudioLater = false;
    bool echoLog = true;
    int screenWidth = 540, screenHeight = 960;
    int safeTop = -1, safeBottom = -1;  // the screen's safe area in pixels; negative: not told
    FileSystem* files = nullptr;        // the storage's files; null: the operating system's
    // Non-empty: another copy of the game is known to own the save folder (a browser's other
    // tab holding the page's lock), in words for the log. The save is read, never written
    // (Storage::NotOwned); the game says so once, as for any copy that does not own it.
    std::string saveOwnedElsewhere;
    // The sounds folder fills in after the start (a web page fetches the sounds after the
    // first frame and says when they are in: Assets::SoundsArrived).
    bool soundsArriveLater = false;
};

class Platform {
  public:
    explicit Platform(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const PlatformOptions& Options() const { return options_; }
    bool Headless() const { return options_.headless; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    PlatformOptions options_;
    Log log;
    Random random;
    Clock clock;
    Storage storage;
    Screen screen;
    Input input;
    Browser browser;
    Audio audio;
    Assets assets;

  private:
    int targetFrameRate_ = 60;
};
