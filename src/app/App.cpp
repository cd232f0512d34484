#include "app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Dump.h"
#include "app/FrameStep.h"
#include "app/Script.h"
#include "platform/Assets.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/GameScene.h"
#include "scene/Palette.h"

namespace {
constexpr float kMaxFrameTime = 1.0f / 3.0f;
constexpr size_t kMaxScriptBytes = 64u << 20;

// assetDirectory: the asset folder RunApp located and checked.
PlatformOptions ToPlatformOptions(const AppOptions& o, FileSystem* files,
                                  const std::string& assetDirectory) {
    PlatformOptions p;
    p.files = files;
    p.dataDirectory = o.dataDir;
    p.assetDirectory = assetDirectory;
    p.headless = o.headless;
    p.hasSeed = o.hasSeed;
    p.seed = o.seed;
    p.openBrowser = !o.headless;
    p.audio = !o.noSound;
    p.screenWidth = o.width;
    p.screenHeight = o.height;
    return p;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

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

// Draws the scene into an offscreen surface of the screen's size and saves it as PNG.
class Capture {
  public:
    explicit Capture(Platform& p) : platform_(p) {}
    ~Capture() {
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Save(const Scene& scene, const std::string& path, std::string& error) {
        int w = platform_.screen.width, h = platform_.screen.height;
        if (!surface_ || surface_->w != w || surface_->h != h) {
            renderer_.reset();
            if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
            if (surface_) SDL_FreeSurface(surface_);
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
            if (!sdlRenderer_) {
                error = std::string("screenshot: no offscreen renderer: ") + SDL_GetError();
                return false;
            }
            renderer_ =
                std::make_unique<SdlRenderer>(sdlRenderer_, platform_.log, SDL_PIXELFORMAT_RGBA32);
            renderer_->SetDefaultFont(platform_.assets.DefaultFont());
        }
        renderer_->Clear(palette::starBlue);
        scene.Draw(*renderer_);
        renderer_->Present();
        if (IMG_SavePNG(surface_, path.c_str()) != 0) {
            error = "screenshot: could not write " + path + ": " + IMG_GetError();
            return false;
        }
        return true;
    }

  private:
    Platform& platform_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Queues one scripted event; false, with error naming the script line, when it cannot be
// carried out (a press of an object the scene does not have).
bool QueueScriptEvent(const ScriptEvent& e, Scene& scene, Platform& p, std::string& error) {
    Input& in = p.input;
    switch (e.verb) {
        case ScriptEvent::Verb::Tap:
            in.QueueDown(1000, {e.x, e.y});
            in.QueueUp(1000, {e.x, e.y});
            break;
        case ScriptEvent::Verb::Down:
            in.QueueDown(e.finger, {e.x, e.y});
            break;
        case ScriptEvent::Verb::Move:
            in.QueueMove(e.finger, {e.x, e.y});
            break;
        case ScriptEvent::Verb::Up:
            in.QueueUp(e.finger, {e.x, e.y});
            break;
        case ScriptEvent::Verb::Key:
            in.QueueKey(e.key);
            break;
        case ScriptEvent::Verb::Hide:  // the driver's loop handles it
            break;
        case ScriptEvent::Verb::Press: {
            SceneObject* o = scene.Find(e.path);
            if (!o) {
                error = "script line " + std::to_string(e.line) + ": no scene object " + e.path;
                return false;
            }
            if (!o->ActiveInHierarchy())
                p.log.Error("script line " + std::to_string(e.line) +
                            ": object is inactive: " + e.path);
            Vec2 mid = scene.ScreenCentre(*o);
            in.QueueDown(1000, mid);
            in.QueueUp(1000, mid);
            break;
        }
    }
    return true;
}

// Opens the --log file and builds the game's scene, for the window and the headless driver
// alike; false, with the line to print, when either fails.
bool StartGame(const AppOptions& o, Platform& platform, Scene& scene, std::string& error) {
    if (!o.logFile.empty() && !platform.log.OpenFile(o.logFile)) {
        error = "option --log: cannot open " + o.logFile;
        return false;
    }
    return BuildGameScene(scene, {o.start, o.ads}, error);
}

int RunHeadless(const AppOptions& o, Platform& platform, Scene& scene,
                const std::vector<ScriptEvent>& script) {
    Capture capture(platform);
    FrameStep step(platform, scene);
    const long frames = o.LastFrame();
    float dt = static_cast<float>(o.dt);
    size_t next = 0;
    long awayFrames = 0;  // frames of the driver still to pass while the window is away
    int status = 0;
    for (long f = 1; f <= frames; ++f) {
        if (awayFrames > 0 && --awayFrames == 0) step.SetHidden(false);
        // Script times are game time, which stands still while the window is away.
        double now = scene.Time() + 1e-9;
        while (awayFrames == 0 && next < script.size() && script[next].time <= now) {
            const ScriptEvent& e = script[next++];
            if (e.verb != ScriptEvent::Verb::Hide) {
                std::string error;
                if (!QueueScriptEvent(e, scene, platform, error)) {
                    std::fprintf(stderr, "jankenbeat: %s\n", error.c_str());
                    return 2;
                }
                continue;
            }
            awayFrames = std::max(1L, std::lround(e.seconds / dt));
            step.SetHidden(true);
        }
        step.Run(dt);
        for (auto& s : o.screenshots) {
            if (s.frame != f) continue;
            std::string err;
            if (!capture.Save(scene, s.path, err)) {
                platform.log.Error(err);
                status = 2;
            }
        }
        for (auto& d : o.dumps) {
            if (d.frame != f) continue;
            if (!WriteText(d.path, DumpScene(scene))) {
                platform.log.Error("dump: could not write " + d.path);
                status = 2;
            }
        }
        platform.assets.DecodeNext();  // sounds are read once the game is going, one a frame
    }
    return status;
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

// Rasterised pictures are kept between runs in the user's cache folder (XDG's, an absolute
// path only), never in the save folder; a browser keeps none.
std::string RasterCacheDirectory() {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/jankenbeat/rasters";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.cache/jankenbeat/rasters";
#endif
    return "";
}

// The pixel format pictures are kept in: the window's own for a software renderer (they then
// copy without conversion); a GPU renderer's choice otherwise.
Uint32 TargetFormat(SDL_Window* window, SDL_Renderer* sdlr) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlr, &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) ? SDL_GetWindowPixelFormat(window) : 0;
}

// What the renderer does to save pixels: everything on SDL's software renderer; with a GPU
// (or a GPU's software stand-in) blending costs nothing extra, and every further blend state
// or render target is one more pipeline for the driver to build at start-up.
SdlRenderer::Options OptionsFor(SDL_Renderer* sdlr) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlr, &info);
    SdlRenderer::Options o;
    if (!(info.flags & SDL_RENDERER_SOFTWARE)) o.opaqueCopy = o.cacheLayers = false;
    return o;
}

// The windowed game between the window's creation and its end: the platform, the scene and
// the renderer, and one step of the loop. A desktop runs Step in a plain loop; a browser
// calls it from its frame callback, so both share this one frame step.
class WindowedGame {
  public:
    WindowedGame(const AppOptions& o, SDL_Window* window, SDL_Renderer* sdlr,
                 const PlatformOptions& po)
        : options_(o),
          window_(window),
          sdlr_(sdlr),
          platform_(po),
          scene_(platform_),
          renderer_(std::make_unique<SdlRenderer>(sdlr, platform_.log, TargetFormat(window, sdlr),
                                                  OptionsFor(sdlr))),
          step_(platform_, scene_) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdlr, &info);
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        const std::string os = SDL_GetPlatform();
        platform_.screen.isMobile = os == "Android" || os == "iOS" || WebOnPhone();
        std::string error;
        if (!StartGame(o, platform_, scene_, error)) {
            std::fprintf(stderr, "jankenbeat: %s\n", error.c_str());
            status_ = 2;
        }
        renderer_->SetDefaultFont(platform_.assets.DefaultFont());
        renderer_->SetRasterCache(RasterCacheDirectory());
        running_ = status_ == 0;
        last_ = Clock::now();
#ifdef __EMSCRIPTEN__
        // A hidden tab gets no frames, so the frame step would only see its hiding once the
        // tab is back; the sound must stop at once instead.
        SDL_AddEventWatch(PauseAtOnce, this);
#endif
    }
#ifdef __EMSCRIPTEN__
    ~WindowedGame() { SDL_DelEventWatch(PauseAtOnce, this); }
#endif

    int Status() const { return status_; }
    long Frames() const { return frames_; }
    Scene& GameScene() { return scene_; }

#ifdef __EMSCRIPTEN__
    // The page's WebGL context was lost (a phone took the GPU back): nothing can be drawn, so
    // the game is away as when its tab is hidden (a game in play comes back paused). When the
    // browser gives the context back every texture is gone with the old one: a new renderer
    // takes over and draws every picture and text afresh, the software one if the GPU's
    // cannot be made again.
    void SetContextLost(bool lost) {
        if (lost == contextLost_) return;
        contextLost_ = lost;
        step_.SetHidden(lost);
        if (lost) return;
        renderer_.reset();
        SDL_DestroyRenderer(sdlr_);
        sdlr_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlr_) sdlr_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlr_) {
            platform_.log.Error(std::string("could not draw again after losing the screen: ") +
                                SDL_GetError());
            running_ = false;
            return;
        }
        renderer_ = std::make_unique<SdlRenderer>(sdlr_, platform_.log,
                                                  TargetFormat(window_, sdlr_), OptionsFor(sdlr_));
        renderer_->SetDefaultFont(platform_.assets.DefaultFont());
        platform_.log.Line("The screen was lost and is drawn again.");
    }
#endif

    // Handles the waiting events, then steps, draws and presents one frame unless the game is
    // paused. mayWait: block for the next event while paused (a desktop; a browser must
    // return to its event loop instead). False once the game has ended.
    bool Step(bool mayWait) {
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
        if (wasAway || step_.Departures() != departures) last_ = Clock::now();  // not frame time
        if (step_.Suspended() || !running_) return running_;

        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        if (dt > kMaxFrameTime) dt = kMaxFrameTime;
        step_.Run(dt);
        renderer_->Clear(palette::starBlue);
        scene_.Draw(*renderer_);
        renderer_->Present();
        // The first frame shows before any sound is read; then one clip a frame, ahead of
        // its first play.
        platform_.assets.DecodeNext();
        ++frames_;
        if (options_.frames >= 0 && frames_ >= options_.frames) running_ = false;
        if (mayWait && !vsync_ && platform_.TargetFrameRate() > 0) {
            auto target =
                now + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(1.0 / platform_.TargetFrameRate()));
            std::this_thread::sleep_until(target);
        }
        return running_;
    }

  private:
    using Clock = std::chrono::steady_clock;

#ifdef __EMSCRIPTEN__
    static int PauseAtOnce(void* self, SDL_Event* e) {
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN)
            static_cast<WindowedGame*>(self)->step_.SetHidden(true);
        return 1;
    }
#endif

    Vec2 ToPixels(float wx, float wy) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        return Vec2{wx * static_cast<float>(platform_.screen.width) / static_cast<float>(ww),
                    wy * static_cast<float>(platform_.screen.height) / static_cast<float>(wh)};
    }

    void Handle(const SDL_Event& e) {
        Input& in = platform_.input;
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
                    Vec2 p =
                        ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        in.QueueDown(0, p);
                    else
                        in.QueueUp(0, p);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    in.QueueMove(0, ToPixels(static_cast<float>(e.motion.x),
                                             static_cast<float>(e.motion.y)));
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

    const AppOptions& options_;
    SDL_Window* window_;
    SDL_Renderer* sdlr_;
    Platform platform_;
    Scene scene_;
    std::unique_ptr<SdlRenderer> renderer_;
    FrameStep step_;  // away (hidden, minimised, unfocused): no frames, sound paused
    bool vsync_ = false;
    bool contextLost_ = false;
    int status_ = 0;
    bool running_ = false;
    long frames_ = 0;
    Clock::time_point last_;
};

#ifdef __EMSCRIPTEN__
// The page's side of the game (web/shell.html calls these): the browser's frame callback, the
// back button, and the scene dump the page offers on request.
WindowedGame* browserGame = nullptr;

void BrowserFrame() {
    long before = browserGame->Frames();
    if (!browserGame->Step(false)) emscripten_cancel_main_loop();
    if (before == 0 && browserGame->Frames() > 0)
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
}

void RunInBrowser(WindowedGame& game) {
    browserGame = &game;
    emscripten_set_main_loop(BrowserFrame, 0, 1);
}
}  // namespace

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

// Every scene object as JSON (the headless --dump format), for the page's scene dump.
extern "C" EMSCRIPTEN_KEEPALIVE const char* jkb_dump_scene() {
    static std::string text;
    text = browserGame ? DumpScene(browserGame->GameScene()) : "{}";
    return text.c_str();
}

namespace {
#endif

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
    SDL_Window* window =
        SDL_CreateWindow("Jan Ken Beat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                         o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "jankenbeat: could not open a window: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return 1;
    }
    SDL_Renderer* sdlr =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlr) sdlr = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlr) {
        std::fprintf(stderr, "jankenbeat: could not create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(sdlr, &dw, &dh);
    PlatformOptions po = ToPlatformOptions(o, files, assetDirectory);
    po.screenWidth = dw;
    po.screenHeight = dh;
#ifdef __EMSCRIPTEN__
    SetWindowIcon(window, assetDirectory);
    // The browser owns the loop: it calls the frame step from its frame callback until the
    // page closes, so the game lives on the heap rather than on this stack.
    auto* game = new WindowedGame(o, window, sdlr, po);
    if (game->Status() != 0) return game->Status();
    RunInBrowser(*game);
    return 0;
#else
    int status;
    {
        WindowedGame game(o, window, sdlr, po);
        // The icon is rasterised once the first frame is on screen, so the game shows sooner.
        bool icon = false;
        while (game.Step(true)) {
            if (!icon && game.Frames() > 0) {
                SetWindowIcon(window, assetDirectory);
                icon = true;
            }
        }
        status = game.Status();
    }
    SDL_DestroyRenderer(sdlr);
    SDL_DestroyWindow(window);
    return status;
#endif
}

// The --script file read and parsed; nullopt, with the line to print, when it cannot be.
std::optional<std::vector<ScriptEvent>> ReadScript(const std::string& path, std::string& error) {
    FileSystem& os = FileSystem::Os();
    std::vector<unsigned char> bytes;
    FileSystem::Kind kind = os.KindOf(path, error);
    if (kind != FileSystem::Kind::File) {
        error = "option --script: cannot read " + path +
                (kind == FileSystem::Kind::Missing     ? ": no such file"
                 : kind == FileSystem::Kind::Directory ? ": it is a folder"
                 : kind == FileSystem::Kind::Other     ? ": not a regular file"
                                                       : ": " + error);
        return std::nullopt;
    }
    if (!os.Read(path, bytes, kMaxScriptBytes, error)) {
        error = "option --script: cannot read " + path + ": " + error;
        return std::nullopt;
    }
    return ParseScript(std::string(bytes.begin(), bytes.end()), error);
}
}  // namespace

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
        std::fprintf(stderr, "jankenbeat: %s\n", line.c_str());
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
        auto parsed = ReadScript(o.scriptFile, error);
        if (!parsed) return stop(error);
        script = std::move(*parsed);
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    struct Libraries {
        ~Libraries() {
            TTF_Quit();
            IMG_Quit();
            SDL_Quit();
        }
    } libraries;
    // Located once here; the platform and the window icon take this folder.
    const std::string assets = Assets::Locate(o.assetDir);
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
        Platform platform(ToPlatformOptions(o, files, assets));
        Scene scene(platform);
        std::string error;
        if (!StartGame(o, platform, scene, error)) return stop(error);
        status = RunHeadless(o, platform, scene, script);
    } else {
        status = RunWindowed(o, files, assets);
    }
    return status;
}

SDL_Surface* LoadWindowIcon(const std::string& assetDirectory, std::string& error) {
    const std::string path = assetDirectory + "/art/app_icon.svg";
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) error = path + ": " + IMG_GetError();
    return icon;
}
