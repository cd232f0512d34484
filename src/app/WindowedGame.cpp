#include "app/WindowedGame.h"

#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/DisplayRate.h"
#include "app/Start.h"
#include "look/Palette.h"
#include "platform/Assets.h"
#include "platform/Format.h"
#include "platform/Input.h"

namespace app {
namespace {
constexpr float kMaxFrameTime = 1.0f / 3.0f;

std::optional<Key> KeyFromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_f:
            return Key::F;
        case SDLK_j:
            return Key::J;
        case SDLK_k:
            return Key::K;
        case SDLK_l:
            return Key::L;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Num1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Num2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Num3;
        case SDLK_q:
            return Key::Q;
        case SDLK_w:
            return Key::W;
        case SDLK_e:
            return Key::E;
        case SDLK_r:
            return Key::R;
        case SDLK_t:
            return Key::T;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        default:
            return std::nullopt;
    }
}

// A touch-first browser (a phone or a tablet) counts as a phone, as the native apps do.
bool WebOnPhone() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
               return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
           }) != 0;
#else
    return false;
#endif
}

// The pixel format pictures are kept in: the window's own for a software renderer (they then
// copy without conversion); a GPU renderer's choice otherwise.
bool IsSoftware(SDL_Renderer* sdlr) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlr, &info);
    return info.flags & SDL_RENDERER_SOFTWARE;
}

Uint32 TargetFormat(SDL_Window* window, SDL_Renderer* sdlr) {
    return IsSoftware(sdlr) ? SDL_GetWindowPixelFormat(window) : 0;
}

// What the renderer does to save pixels: everything on SDL's software renderer; with a GPU
// (or a GPU's software stand-in) blending costs nothing extra, and every further blend state
// or render target is one more pipeline for the driver to build at start-up.
SdlRenderer::Options OptionsFor(SDL_Renderer* sdlr) {
    SdlRenderer::Options o;
    if (!IsSoftware(sdlr)) o.opaqueCopy = o.cacheLayers = false;
    return o;
}
// The rate the pacing falls back on where the display does not give one.
double FallbackRate(const Platform& platform) {
    return platform.TargetFrameRate() > 0 ? platform.TargetFrameRate() : 60;
}

// The frame pacing for this window and renderer: the display's refresh rate (the platform's
// target rate where the display does not say), and vsync believed only from a renderer that
// can wait for it (SDL's software renderer reports vsync but never waits).
FramePacer PacerFor(SDL_Window* window, SDL_Renderer* sdlr, const Platform& platform) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlr, &info);
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
    return FramePacer(DisplayRate(window, FallbackRate(platform)), vsync);
}
}  // namespace

WindowedGame::WindowedGame(const AppOptions& o, SDL_Window* window, SDL_Renderer* sdlr,
                           const PlatformOptions& po, const std::string& rendererNote)
    : options_(o),
      window_(window),
      sdlr_(sdlr),
      platform_(po),
      scene_(platform_),
      renderer_(std::make_unique<SdlRenderer>(sdlr, platform_.log, TargetFormat(window, sdlr),
                                              OptionsFor(sdlr))),
      drawsIntoSurface_(IsSoftware(sdlr)),
      step_(platform_, scene_),
      pacer_(PacerFor(window, sdlr, platform_)) {
    const std::string os = SDL_GetPlatform();
    platform_.screen.isMobile = os == "Android" || os == "iOS" || WebOnPhone();
    std::string error;
    if (!StartGame(o, platform_, scene_, error)) {
        std::fprintf(stderr, "jankenbeat: %s\n", EscapeUnprintable(error).c_str());
        status_ = 2;
    }
    platform_.log.Line(rendererNote);
    renderer_->SetDefaultFont(platform_.assets.DefaultFont());
    renderer_->SetRasterCache(RasterCacheDirectory());
    // From the start, so pictures made before the first frame is drawn can be copied straight.
    if (drawsIntoSurface_) renderer_->SetTarget(SDL_GetWindowSurface(window));
    running_ = status_ == 0;
    last_ = Clock::now();
#ifdef __EMSCRIPTEN__
    // A hidden tab gets no frames, so the frame step would only see its hiding once the
    // tab is back; the sound must stop at once instead.
    SDL_AddEventWatch(PauseAtOnce, this);
#endif
}

#ifdef __EMSCRIPTEN__
WindowedGame::~WindowedGame() { SDL_DelEventWatch(PauseAtOnce, this); }

void WindowedGame::SetContextLost(bool lost) {
    if (lost == contextLost_) return;
    contextLost_ = lost;
    step_.SetHidden(lost);
    if (lost) return;
    renderer_.reset();
    SDL_DestroyRenderer(sdlr_);
    sdlr_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlr_) sdlr_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlr_) {
        std::fprintf(stderr, "jankenbeat: could not draw again after the screen was lost: %s\n",
                     SDL_GetError());
        running_ = false;
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlr_, platform_.log, TargetFormat(window_, sdlr_),
                                              OptionsFor(sdlr_));
    drawsIntoSurface_ = IsSoftware(sdlr_);
    renderer_->SetDefaultFont(platform_.assets.DefaultFont());
    platform_.log.Line("The screen was lost and is drawn again.");
}
#endif

bool WindowedGame::Step(bool mayWait) {
    auto msSince = [](Clock::time_point& from) {
        const auto now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - from).count();
        from = now;
        return ms;
    };
    auto mark = Clock::now();
    work_ = FrameWork{};
    const int pictures = renderer_->PicturesRasterised(), texts = renderer_->TextRenders(),
              sounds = platform_.assets.SoundsRead();
    SDL_Event e;
    bool wasAway = step_.Suspended();
    int departures = step_.Departures();
    bool gotEvent = wasAway && mayWait ? SDL_WaitEvent(&e) : SDL_PollEvent(&e);
    while (gotEvent) {
        // Each hiding and showing reaches the frame step as it comes, so a browser that
        // hands over a tab's hiding and its return together still pauses the game.
        Handle(e);
        gotEvent = SDL_PollEvent(&e);
    }
    if (wasAway || step_.Departures() != departures) {  // time away is not frame time
        last_ = Clock::now();
        pacer_.Restart();
    }
    if (step_.Suspended() || !running_) return running_;

    FrameWork work;
    work.eventsMs = msSince(mark);
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    if (dt > kMaxFrameTime) dt = kMaxFrameTime;
    step_.Run(dt);
    work.stepMs = msSince(mark);
    // SDL's software renderer draws into the window's surface (a new one after a resize):
    // the renderer draws its composed pictures and plain copies straight into it too.
    if (drawsIntoSurface_) renderer_->SetTarget(SDL_GetWindowSurface(window_));
    renderer_->Clear(palette::starBlue);
    scene_.Draw(*renderer_);
    renderer_->Present();
    // The sound device opens once the first frame is on screen; a tune asked for before
    // then starts now.
    if (platform_.Options().audio && !platform_.audio.Tried()) platform_.audio.Open(platform_.log);
    work.drawMs = msSince(mark);
    // What a page opening asked for is made ready after its first frame shows.
    work.preparedAll = scene_.PreparingAll();
    scene_.PrepareAsked(*renderer_);
    work.prepareMs = msSince(mark);
    // The first frame shows before any sound is read; then one clip a frame, ahead of
    // its first play.
    platform_.assets.DecodeNext();
    work.decodeMs = msSince(mark);
    work.pictures = renderer_->PicturesRasterised() - pictures;
    work.texts = renderer_->TextRenders() - texts;
    work.sounds = platform_.assets.SoundsRead() - sounds;
    work.prepareLeft = scene_.PrepareLeft();
    work_ = work;
    ++frames_;
    if (options_.frames >= 0 && frames_ >= options_.frames) running_ = false;
    // A browser paces its frame callback itself.
    if (auto slot = pacer_.AfterPresent(Clock::now()); slot && mayWait)
        std::this_thread::sleep_until(*slot);
    return running_;
}

#ifdef __EMSCRIPTEN__
int WindowedGame::PauseAtOnce(void* self, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN)
        static_cast<WindowedGame*>(self)->step_.SetHidden(true);
    return 1;
}
#endif

Vec2 WindowedGame::ToPixels(float wx, float wy) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return Vec2{wx * static_cast<float>(platform_.screen.width) / static_cast<float>(ww),
                wy * static_cast<float>(platform_.screen.height) / static_cast<float>(wh)};
}

void WindowedGame::Handle(const SDL_Event& e) {
    Input& in = platform_.input;
    // A window moved to a display of another rate is paced at that one from the next frame.
    if (MayChangeDisplayRate(e)) pacer_.SetRate(DisplayRate(window_, FallbackRate(platform_)));
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    step_.SetHidden(true);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    step_.SetHidden(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    step_.SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    step_.SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int dw = 0, dh = 0;
                    SDL_GetRendererOutputSize(sdlr_, &dw, &dh);
                    platform_.screen.width = dw;
                    platform_.screen.height = dh;
                    scene_.FitCanvas(dw, dh);
                    break;
                }
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            step_.SetHidden(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            step_.SetHidden(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Vec2 p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    in.QueueDown(0, p);
                else
                    in.QueueUp(0, p);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                in.QueueMove(
                    0, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids become pointers 1 and up; the mouse keeps pointer 0.
            int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
            Vec2 p{e.tfinger.x * static_cast<float>(platform_.screen.width),
                   e.tfinger.y * static_cast<float>(platform_.screen.height)};
            if (e.type == SDL_FINGERDOWN)
                in.QueueDown(id, p);
            else if (e.type == SDL_FINGERUP)
                in.QueueUp(id, p);
            else
                in.QueueMove(id, p);
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat)
                if (auto k = KeyFromSdl(e.key.keysym.sym)) in.QueueKey(*k);
            break;
    }
}

}  // namespace app
