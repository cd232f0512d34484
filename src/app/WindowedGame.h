// The windowed game between the window's creation and its end: the platform, the scene and
// the renderer, and one step of the loop. A desktop runs Step in a plain loop; a browser
// calls it from its frame callback, so both share this one frame step.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/FramePacer.h"
#include "app/FrameStep.h"
#include "app/Options.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlRenderer.h"

namespace app {

class WindowedGame {
  public:
    // rendererNote: the log's line on which renderer draws and why.
    WindowedGame(const AppOptions& o, SDL_Window* window, SDL_Renderer* sdlr,
                 const PlatformOptions& po, const std::string& rendererNote);
#ifdef __EMSCRIPTEN__
    ~WindowedGame();
#endif

    int Status() const { return status_; }
    long Frames() const { return frames_; }
    Scene& GameScene() { return scene_; }

#ifdef __EMSCRIPTEN__
    // The page's WebGL context was lost (a phone took the GPU back): nothing can be drawn, so
    // the game is away as when its tab is hidden (a game in play comes back paused). When the
    // browser gives the context back, every texture went with the old one: a new renderer
    // takes over and draws every picture and text afresh (the software one if the GPU's
    // cannot be made again).
    void SetContextLost(bool lost);
#endif

    // Handles the waiting events, then steps, draws and presents one frame unless the game is
    // paused. mayWait: block for the next event while paused (a desktop; a browser must
    // return to its event loop instead). False once the game has ended.
    bool Step(bool mayWait);

    // What the last frame step did: where its time went (milliseconds) and what it made for
    // the first time, for a benchmark looking into a slow frame.
    struct FrameWork {
        double eventsMs = 0, stepMs = 0, drawMs = 0, prepareMs = 0, decodeMs = 0;
        int pictures = 0, texts = 0, sounds = 0;  // rasterised, rendered, read in the frame
        bool preparedAll = false;                   // the rest of an ask done at once
        size_t prepareLeft = 0;                     // pictures and texts still to prepare
    };
    const FrameWork& LastFrameWork() const { return work_; }

  private:
    using Clock = std::chrono::steady_clock;

#ifdef __EMSCRIPTEN__
    static int PauseAtOnce(void* self, SDL_Event* e);
#endif

    Vec2 ToPixels(float wx, float wy) const;
    void Handle(const SDL_Event& e);

    const AppOptions& options_;
    SDL_Window* window_;
    SDL_Renderer* sdlr_;
    Platform platform_;
    Scene scene_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool drawsIntoSurface_;  // SDL's software renderer: its target is the window's surface
    FrameStep step_;  // away (hidden, minimised, unfocused): no frames, sound paused
    FramePacer pacer_;
    int status_ = 0;
    bool contextLost_ = false;
    bool running_ = false;
    long frames_ = 0;
    Clock::time_point last_;
    FrameWork work_;
};

}  // namespace app
