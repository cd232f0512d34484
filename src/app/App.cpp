#include "app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/Dump.h"
#include "app/Script.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/GameScene.h"
#include "scene/Palette.h"

namespace {
constexpr float kMaxFrameTime = 1.0f / 3.0f;

PlatformOptions ToPlatformOptions(const AppOptions& o) {
    PlatformOptions p;
    p.dataDirectory = o.dataDir;
    p.assetDirectory = o.assetDir;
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
            renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, platform_.log);
            renderer_->SetDefaultFont(platform_.assets.DefaultFont());
        }
        renderer_->Clear(palette::starBlue);
        scene.Draw(*renderer_);
        SDL_RenderPresent(sdlRenderer_);
        renderer_->EndFrame();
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

void QueueScriptEvent(const ScriptEvent& e, Scene& scene, Platform& p) {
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
        case ScriptEvent::Verb::Press: {
            SceneObject* o = scene.Find(e.path);
            if (!o) {
                p.log.Error("script line " + std::to_string(e.line) + ": no object " + e.path);
                break;
            }
            if (!o->ActiveInHierarchy())
                p.log.Error("script line " + std::to_string(e.line) +
                            ": object is inactive: " + e.path);
            Vec2 c[4];
            o->Rect().CanvasCorners(c);
            Vec2 mid = scene.CanvasToScreen((c[0] + c[2]) * 0.5f);
            in.QueueDown(1000, mid);
            in.QueueUp(1000, mid);
            break;
        }
    }
}

int RunHeadless(const AppOptions& o, Platform& platform, Scene& scene,
                const std::vector<ScriptEvent>& script) {
    Capture capture(platform);
    long frames = o.frames >= 0 ? o.frames : 600;
    float dt = static_cast<float>(o.dt);
    size_t next = 0;
    int status = 0;
    for (long f = 1; f <= frames; ++f) {
        double now = scene.Time() + 1e-9;
        while (next < script.size() && script[next].time <= now)
            QueueScriptEvent(script[next++], scene, platform);
        scene.Frame(dt);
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
    }
    return status;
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

int RunWindowed(const AppOptions& o) {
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
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlr, &info);
    bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(sdlr, &dw, &dh);
    PlatformOptions po = ToPlatformOptions(o);
    po.screenWidth = dw;
    po.screenHeight = dh;
    int status = 0;
    {
        Platform platform(po);
        if (!o.logFile.empty() && !platform.log.OpenFile(o.logFile)) {
            std::fprintf(stderr, "jankenbeat: option --log: cannot open %s\n", o.logFile.c_str());
            status = 2;
        }
        platform.screen.isMobile =
            std::string(SDL_GetPlatform()) == "Android" || std::string(SDL_GetPlatform()) == "iOS";
        Scene scene(platform);
        std::string error;
        if (status == 0 && !BuildGameScene(scene, {o.start, o.ads}, error)) {
            std::fprintf(stderr, "jankenbeat: %s\n", error.c_str());
            status = 2;
        }
        SdlRenderer renderer(sdlr, platform.log);
        renderer.SetDefaultFont(platform.assets.DefaultFont());

        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        bool running = status == 0, hidden = false, focused = true, paused = false;
        long frames = 0;
        auto toPixels = [&](float wx, float wy) {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            return Vec2{wx * static_cast<float>(platform.screen.width) / static_cast<float>(ww),
                        wy * static_cast<float>(platform.screen.height) / static_cast<float>(wh)};
        };
        while (running) {
            SDL_Event e;
            bool gotEvent = paused ? SDL_WaitEvent(&e) : SDL_PollEvent(&e);
            while (gotEvent) {
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT:
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_HIDDEN:
                            case SDL_WINDOWEVENT_MINIMIZED:
                                hidden = true;
                                break;
                            case SDL_WINDOWEVENT_SHOWN:
                            case SDL_WINDOWEVENT_RESTORED:
                            case SDL_WINDOWEVENT_EXPOSED:
                            case SDL_WINDOWEVENT_MAXIMIZED:
                                hidden = false;
                                break;
                            case SDL_WINDOWEVENT_FOCUS_LOST:
                                focused = false;
                                break;
                            case SDL_WINDOWEVENT_FOCUS_GAINED:
                                focused = true;
                                break;
                            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                                SDL_GetRendererOutputSize(sdlr, &dw, &dh);
                                platform.screen.width = dw;
                                platform.screen.height = dh;
                                scene.FitCanvas(dw, dh);
                                break;
                            }
                        }
                        break;
                    case SDL_APP_WILLENTERBACKGROUND:
                        hidden = true;
                        break;
                    case SDL_APP_DIDENTERFOREGROUND:
                        hidden = false;
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.which != SDL_TOUCH_MOUSEID &&
                            e.button.button == SDL_BUTTON_LEFT)
                            platform.input.QueueDown(0, toPixels(static_cast<float>(e.button.x),
                                                                 static_cast<float>(e.button.y)));
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.which != SDL_TOUCH_MOUSEID &&
                            e.button.button == SDL_BUTTON_LEFT)
                            platform.input.QueueUp(0, toPixels(static_cast<float>(e.button.x),
                                                               static_cast<float>(e.button.y)));
                        break;
                    case SDL_MOUSEMOTION:
                        if (e.motion.which != SDL_TOUCH_MOUSEID)
                            platform.input.QueueMove(0, toPixels(static_cast<float>(e.motion.x),
                                                                 static_cast<float>(e.motion.y)));
                        break;
                    case SDL_FINGERDOWN:
                    case SDL_FINGERMOTION:
                    case SDL_FINGERUP: {
                        // Finger ids become pointers 1 and up; the mouse keeps pointer 0.
                        int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
                        Vec2 p{e.tfinger.x * static_cast<float>(platform.screen.width),
                               e.tfinger.y * static_cast<float>(platform.screen.height)};
                        if (e.type == SDL_FINGERDOWN)
                            platform.input.QueueDown(id, p);
                        else if (e.type == SDL_FINGERUP)
                            platform.input.QueueUp(id, p);
                        else
                            platform.input.QueueMove(id, p);
                        break;
                    }
                    case SDL_KEYDOWN:
                        if (!e.key.repeat)
                            if (auto k = KeyFromSdl(e.key.keysym.sym)) platform.input.QueueKey(*k);
                        break;
                }
                gotEvent = SDL_PollEvent(&e);
            }
            bool shouldPause = hidden || !focused;
            if (shouldPause != paused) {
                paused = shouldPause;
                platform.audio.SetPaused(paused);
                if (paused) platform.input.QueueReleaseAll();
                last = clock::now();  // time spent paused is not frame time
            }
            if (paused || !running) continue;

            auto now = clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt > kMaxFrameTime) dt = kMaxFrameTime;
            scene.Frame(dt);
            renderer.Clear(palette::starBlue);
            scene.Draw(renderer);
            SDL_RenderPresent(sdlr);
            renderer.EndFrame();
            ++frames;
            if (o.frames >= 0 && frames >= o.frames) running = false;
            if (!vsync && platform.TargetFrameRate() > 0) {
                auto target =
                    now + std::chrono::duration_cast<clock::duration>(
                              std::chrono::duration<double>(1.0 / platform.TargetFrameRate()));
                std::this_thread::sleep_until(target);
            }
        }
    }
    SDL_DestroyRenderer(sdlr);
    SDL_DestroyWindow(window);
    return status;
}
}  // namespace

int RunApp(const AppOptions& o) {
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (!o.start.empty()) {
        // Checked before any window opens, so a bad shortcut never flashes one.
        StartShortcut shortcut;
        std::string error;
        if (!ParseStartShortcut(o.start, shortcut, error)) {
            std::fprintf(stderr, "jankenbeat: %s\n", error.c_str());
            return 2;
        }
    }
    std::vector<ScriptEvent> script;
    if (!o.scriptFile.empty()) {
        std::ifstream f(o.scriptFile, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "jankenbeat: option --script: cannot read %s\n",
                         o.scriptFile.c_str());
            return 2;
        }
        std::stringstream ss;
        ss << f.rdbuf();
        std::string error;
        auto parsed = ParseScript(ss.str(), error);
        if (!parsed) {
            std::fprintf(stderr, "jankenbeat: %s\n", error.c_str());
            return 2;
        }
        script = std::move(*parsed);
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    int status;
    if (o.headless) {
        // No window and no sound card: the dummy audio driver still runs the mixer, so sources
        // play and report whether they are playing.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Platform platform(ToPlatformOptions(o));
        if (!o.logFile.empty() && !platform.log.OpenFile(o.logFile)) {
            std::fprintf(stderr, "jankenbeat: option --log: cannot open %s\n", o.logFile.c_str());
            return 2;
        }
        Scene scene(platform);
        std::string error;
        if (!BuildGameScene(scene, {o.start, o.ads}, error)) {
            std::fprintf(stderr, "jankenbeat: %s\n", error.c_str());
            return 2;
        }
        status = RunHeadless(o, platform, scene, script);
    } else {
        if (!script.empty() || !o.screenshots.empty() || !o.dumps.empty()) {
            std::fprintf(stderr, "jankenbeat: --script, --screenshot and --dump need --headless\n");
            return 2;
        }
        status = RunWindowed(o);
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}
