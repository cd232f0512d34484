// Cost of one frame of the real scene (update and drawing) on SDL's software renderer, beside
// the floors measured in the same run: a bare SDL2 loop that only clears and presents, and one
// that draws N full-screen textured, alpha-blended quads (the fair floor: as many screens as
// the page's own draw calls cover); the frame drawn the plain way (every quad blended, scaled
// from half-octave rasters, nothing left out or cached) for comparison; and the cost of an
// update without drawing.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "look/Palette.h"
#include "platform/ButtonElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/GameScene.h"

namespace {
constexpr int kW = 540, kH = 960;

struct World {
    std::string dir;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Scene> scene;
    explicit World(const std::string& start = "") {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = (std::filesystem::temp_directory_path() / "jkb-bench").string();
        std::filesystem::create_directories(dir);
        PlatformOptions o;
        o.dataDirectory = dir;
        o.headless = true;
        o.hasSeed = true;
        o.openBrowser = false;
        o.echoLog = false;
        o.screenWidth = kW;
        o.screenHeight = kH;
        std::string error;
        // A data directory whose tutorials were seen, so a started game plays at once.
        if (!start.empty()) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            Platform pre(o);
            Scene first(pre);
            BuildGameScene(first, {}, error);
            GameManager::manager->saveData.bSingleTutorialShown = true;
            GameManager::manager->saveData.bVersusTutorialShown = true;
            GameManager::manager->saveData.bTimeAttackTutorialShown = true;
            GameManager::manager->SaveData();
        }
        platform = std::make_unique<Platform>(o);
        Restart(start);
    }
    // A new scene on the same platform (its pictures, so the renderer's caches stay valid).
    void Restart(const std::string& start) {
        std::string error;
        scene.reset();
        scene = std::make_unique<Scene>(*platform);
        BuildGameScene(*scene, {start, "ready"}, error);
    }
};

struct Surface {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Surface() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BareClearAndPresent(benchmark::State& state) {
    Surface s;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s.renderer, 77, 113, 183, 255);
        SDL_RenderClear(s.renderer);
        SDL_RenderPresent(s.renderer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareClearAndPresent)->Unit(benchmark::kMicrosecond);

// N full-screen quads of a picture with translucent pixels, blended one to one: the least a
// renderer pays to put that many screens of blended pixels on the target.
void BareBlendedQuads(benchmark::State& state) {
    Surface s;
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(pic->pixels);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[y * (pic->pitch / 4) + x] =
                SDL_MapRGBA(pic->format, 255, static_cast<Uint8>(x), static_cast<Uint8>(y),
                            static_cast<Uint8>(128 + (x + y) % 128));
    SDL_Texture* tex = SDL_CreateTextureFromSurface(s.renderer, pic);
    SDL_FreeSurface(pic);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) SDL_RenderCopy(s.renderer, tex, nullptr, nullptr);
        SDL_RenderPresent(s.renderer);
        benchmark::ClobberMemory();
    }
    SDL_DestroyTexture(tex);
}
// 3 for the round, the main menu and the versus round (each covers 2.6 to 3.1 screens), 4 for
// the time-attack round (3.6 screens).
BENCHMARK(BareBlendedQuads)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// From the intro to the main menu, tapping as a player would, with its animations done.
void ToMainMenu(World& w) {
    Scene& scene = *w.scene;
    auto frame = [&] { scene.Frame(1.0f / 60); };
    for (int i = 0; i < 1200; ++i) {
        SceneObject* tap = scene.Find("IntroPage/TapButton");
        if (tap && tap->ActiveInHierarchy() && tap->Get<ButtonElement>()->interactable) {
            Vec2 c[4];
            tap->Rect().CanvasCorners(c);
            Vec2 p = scene.CanvasToScreen((c[0] + c[2]) * 0.5f);
            w.platform->input.QueueDown(1, p);
            w.platform->input.QueueUp(1, p);
            frame();
            break;
        }
        frame();
    }
    for (int i = 0; i < 240; ++i) frame();
}

// One frame drawn: the intro page (logo, tap prompt), a single-player round in play, or the
// main menu; the fast path or the plain one. A round is played from its start again every
// kPlayFrames frames (untimed), so every timed frame is one of a round in play, mid-beat,
// never the end panel of a game lost for want of a pick.
constexpr int kOpeningFrames = 150, kPlayFrames = 180;
void FrameUpdateAndDraw(benchmark::State& state, const std::string& start, bool menu, bool plain,
                        const std::vector<Key>& keys = {}) {
    TTF_Init();
    World w(start);
    if (menu) ToMainMenu(w);
    Surface s;
    SdlRenderer r(s.renderer, w.platform->log, SDL_PIXELFORMAT_RGBA32,
                  plain ? SdlRenderer::Reference() : SdlRenderer::Options{});
    r.SetDefaultFont(w.platform->assets.DefaultFont());
    size_t next = 0;
    auto frame = [&] {
        w.scene->Frame(1.0f / 60);
        r.Clear(palette::starBlue);
        w.scene->Draw(r);
        r.Present();
    };
    bool round = start.rfind("single", 0) == 0;
    auto opening = [&] {
        if (round) w.Restart(start);
        for (int i = 0; i < (round ? kOpeningFrames : 240); ++i) {  // caches warm
            // Keys pressed one a frame once the page is in (the versus top player's pick).
            size_t k = static_cast<size_t>(i - 120);
            if (i >= 120 && k < keys.size()) w.platform->input.QueueKey(keys[k]);
            frame();
        }
    };
    opening();
    long frames = 0;
    double quads = 0, screens = 0, issued = 0, layers = 0;
    for (auto _ : state) {
        if (round && frames > 0 && frames % kPlayFrames == 0) {
            state.PauseTiming();
            opening();
            state.ResumeTiming();
        }
        // The keys go on cycling, so each versus round is followed at once by the next one (a
        // key does nothing while its button is hidden).
        if (!keys.empty()) w.platform->input.QueueKey(keys[next++ % keys.size()]);
        frame();
        benchmark::ClobberMemory();
        ++frames;
        quads += r.RequestedQuads();
        screens += r.RequestedScreens();
        issued += r.IssuedOps();
        layers += r.CachedLayersUsed();
    }
    // Means per frame: what the page asks for, and what reaches SDL.
    double n = std::max(1.0, static_cast<double>(frames));
    state.counters["quads"] = quads / n;
    state.counters["screens"] = screens / n;
    state.counters["issued"] = issued / n;
    state.counters["cached_layers"] = layers / n;
}
BENCHMARK_CAPTURE(FrameUpdateAndDraw, intro, "", false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameUpdateAndDraw, round, "single:1:1", false, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameUpdateAndDraw, main_menu, "", true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameUpdateAndDraw, round_plain, "single:1:1", false, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameUpdateAndDraw, main_menu_plain, "", true, true)
    ->Unit(benchmark::kMicrosecond);
// A versus round under way: the top player has picked and confirmed (W, then R), the beats
// run and the hands slide.
BENCHMARK_CAPTURE(FrameUpdateAndDraw, versus, "versus:1", false, false,
                  std::vector<Key>{Key::W, Key::R})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameUpdateAndDraw, versus_plain, "versus:1", false, true,
                  std::vector<Key>{Key::W, Key::R})
    ->Unit(benchmark::kMicrosecond);

// A time-attack round under way: both players keep answering rock (1 and Q), so every
// round is decided and the beats, the slides and the marks go on.
BENCHMARK_CAPTURE(FrameUpdateAndDraw, timeattack, "timeattack:1", false, false,
                  std::vector<Key>{Key::Num1, Key::Q})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameUpdateAndDraw, timeattack_plain, "timeattack:1", false, true,
                  std::vector<Key>{Key::Num1, Key::Q})
    ->Unit(benchmark::kMicrosecond);

void SceneFrameUpdateOnly(benchmark::State& state) {
    World w("single:1:1");
    for (auto _ : state) w.scene->Frame(1.0f / 60);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SceneFrameUpdateOnly)->Unit(benchmark::kMicrosecond);

// Leaving out what opaque layers hide, on a frame of n ops as the pages draw them: an opaque
// background, then mostly translucent pictures and text with an opaque band now and then.
void CullDrawList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<DrawOp> ops;
    for (int i = 0; i < n; ++i) {
        DrawOp op;
        op.kind = DrawOp::Kind::Fill;
        op.opaque = i == 0 || i % 16 == 0;
        op.dst = op.bounds = i == 0      ? SDL_Rect{0, 0, 1080, 1920}
                             : op.opaque ? SDL_Rect{0, (i * 37) % 1800, 1080, 120}
                                         : SDL_Rect{(i * 53) % 1000, (i * 97) % 1850, 80, 70};
        ops.push_back(op);
    }
    std::vector<DrawOp> out;
    for (auto _ : state) {
        draw_list::Cull(ops, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(CullDrawList)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
}  // namespace
