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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchDir.h"
#include "BenchPlatform.h"
#include "limit/PixelLimit.h"
#include "look/Palette.h"
#include "platform/ButtonElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/GameScene.h"

namespace {
constexpr int kW = 540, kH = 960;

struct World {
    BenchDir tmp;
    std::string dir = tmp.path;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Scene> scene;
    explicit World(const std::string& start = "") {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        PlatformOptions o = BenchOptions(dir, kW, kH);
        // A data directory whose tutorials were seen, so a started game plays at once.
        if (!start.empty()) SaveTutorialsSeen(o, false);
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
    explicit Surface(Uint32 format = SDL_PIXELFORMAT_RGBA32)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    SDL_Surface* surface;
    SDL_Renderer* renderer;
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

// A whole-screen translucent fill whose alpha changes every frame (a fade), blended by SDL
// as a fill, and filled (replacing) into a texture that is then blended one to one, as the
// renderer draws one.
void BareFade(benchmark::State& state) {
    Surface s;
    SDL_Texture* t = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_TARGET, kW, kH);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const bool through = state.range(0) != 0;
    int alpha = 0;
    for (auto _ : state) {
        alpha = (alpha + 7) % 250 + 1;
        if (through) {
            SDL_SetRenderTarget(s.renderer, t);
            SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(s.renderer, 20, 30, 40, static_cast<Uint8>(alpha));
            SDL_RenderFillRect(s.renderer, nullptr);
            SDL_SetRenderTarget(s.renderer, nullptr);
            SDL_RenderCopy(s.renderer, t, nullptr, nullptr);
        } else {
            SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(s.renderer, 20, 30, 40, static_cast<Uint8>(alpha));
            SDL_RenderFillRect(s.renderer, nullptr);
        }
        SDL_RenderPresent(s.renderer);
        benchmark::ClobberMemory();
    }
    SDL_DestroyTexture(t);
}
BENCHMARK(BareFade)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A card's middle fading in (a nine-slice's plain middle stretched from 236 x 236 to
// 366 x 346 pixels under an alpha that changes every frame), drawn four ways: 0 a stretched
// copy turned half a turn (both flips, the top player's card), 1 the same unflipped, 2 a
// blended fill of its colour, 3 that fill made in a texture and blended from it one to one.
// Reports the nanoseconds a pixel.
void BareCardMiddle(benchmark::State& state) {
    Surface s;
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 236, 236, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 255, 255, 255, 255));
    SDL_Texture* tex = SDL_CreateTextureFromSurface(s.renderer, pic);
    SDL_FreeSurface(pic);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_Texture* fill = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_TARGET, 366, 346);
    SDL_SetTextureBlendMode(fill, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{87, 67, 366, 346};
    const long way = state.range(0);
    int alpha = 0;
    for (auto _ : state) {
        alpha = (alpha + 7) % 250 + 1;
        const auto a = static_cast<Uint8>(alpha);
        if (way <= 1) {
            SDL_SetTextureAlphaMod(tex, a);
            SDL_RenderCopyEx(s.renderer, tex, nullptr, &dst, 0, nullptr,
                             way == 0 ? static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL |
                                                                      SDL_FLIP_VERTICAL)
                                      : SDL_FLIP_NONE);
        } else if (way == 2) {
            SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(s.renderer, 255, 255, 255, a);
            SDL_RenderFillRect(s.renderer, &dst);
        } else {
            SDL_SetRenderTarget(s.renderer, fill);
            SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(s.renderer, 255, 255, 255, a);
            SDL_RenderFillRect(s.renderer, nullptr);
            SDL_SetRenderTarget(s.renderer, nullptr);
            SDL_RenderCopy(s.renderer, fill, nullptr, &dst);
        }
        SDL_RenderFlush(s.renderer);
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_px"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * dst.w * dst.h,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SDL_DestroyTexture(fill);
    SDL_DestroyTexture(tex);
}
BENCHMARK(BareCardMiddle)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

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
    r.SetTarget(s.surface);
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

// Each page's frame against its pixel-matched limit (bench/limit/PixelLimit: one opaque
// screen and the pixels the page's culled frame blends, drawn one to one with plain SDL
// calls) on the same target, alternated in blocks of frames: every block of the game's
// frames is followed by a block of the limit drawing as many blended pixels as that block
// did, and the ratio of each pair is kept. The figures are medians over the pairs, in the
// thread's CPU time. ratio_drawn pairs the same game frames with the limit drawing only what
// the game blended itself (drawn_px), not what it copied from a layer kept from before.
enum class Page { Intro, MainMenu, StageList, Round, Versus, TimeAttack, EndPanel };

bool RunUntil(World& w, const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        w.scene->Frame(1.0f / 60);
    }
    return done();
}
bool Active(World& w, const char* path) {
    SceneObject* o = w.scene->Find(path);
    return o && o->ActiveInHierarchy();
}
void Press(World& w, const char* path) {
    if (SceneObject* o = w.scene->Find(path)) {
        Vec2 p = w.scene->ScreenCentre(*o);
        w.platform->input.QueueDown(1, p);
        w.platform->input.QueueUp(1, p);
    }
    w.scene->Frame(1.0f / 60);
}

struct PageSetUp {
    const char* start;
    std::vector<Key> keys;  // pressed one a frame, cycling (see FrameUpdateAndDraw)
};
PageSetUp SetUpFor(Page page) {
    switch (page) {
        case Page::Round:
            return {"single:1:1", {}};
        case Page::Versus:
            return {"versus:1", {Key::W, Key::R}};
        case Page::TimeAttack:
            return {"timeattack:1", {Key::Num1, Key::Q}};
        case Page::EndPanel:
            return {"single:1:1", {}};
        default:
            return {"", {}};
    }
}
// Brings a fresh world to the page, as a player would, and lets it settle; false when the
// page did not come.
bool OpenPage(World& w, Page page) {
    const float dt = 1.0f / 60;
    switch (page) {
        case Page::Intro:
            for (int i = 0; i < 240; ++i) w.scene->Frame(dt);
            return Active(w, "IntroPage");
        case Page::MainMenu:
            ToMainMenu(w);
            return Active(w, "MenuHub/MainMenu");
        case Page::StageList:
            ToMainMenu(w);
            Press(w, "MenuHub/MainMenu/SingleButton");
            if (!RunUntil(w, [&] { return !Active(w, "MenuHub/MainMenu"); }, 2)) return false;
            for (int i = 0; i < 40; ++i) w.scene->Frame(dt);
            Press(w, "MenuHub/SingleMenu/ModeMenu/NormalButton");
            if (!RunUntil(w, [&] { return Active(w, "MenuHub/SingleMenu/StageMenu"); }, 2))
                return false;
            for (int i = 0; i < 180; ++i) w.scene->Frame(dt);
            return true;
        case Page::EndPanel:
            // No pick: the game is lost and its panel comes up and holds still.
            if (!RunUntil(w, [&] { return Active(w, "SingleGame/EndPanel"); }, 60)) return false;
            for (int i = 0; i < 240; ++i) w.scene->Frame(dt);
            return true;
        default:
            return true;
    }
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One line an op: its time drawn alone (median of 31), kind (fill, copy, geometry), blend,
// opaque, flip, turn, tint, source and screen rectangles, clipped, and the solid and
// translucent pixels it blends.
void PrintOps(SdlRenderer& r) {
    static const char* kinds[] = {"fill", "copy", "geometry"};
    const std::vector<DrawOp> ops = r.IssuedList();
    for (const DrawOp& op : ops) {
        Coverage::Count c = op.Blended();
        std::vector<double> times;
        for (int i = 0; i < 31; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            r.Issue(op);
            times.push_back(std::chrono::duration<double, std::micro>(
                                std::chrono::steady_clock::now() - t0)
                                .count());
        }
        std::printf("%7.1f us %s blend=%d opaque=%d flip=%d turn=%d tint=%d,%d,%d,%d src=%d,%d,%dx%d "
                    "dst=%d,%d,%dx%d clipped=%d solid=%ld translucent=%ld\n",
                    Median(times), kinds[static_cast<int>(op.kind)], static_cast<int>(op.blend), op.opaque,
                    op.flip, op.angle, op.colour.r, op.colour.g, op.colour.b, op.colour.a,
                    op.src.x, op.src.y, op.src.w, op.src.h, op.dst.x, op.dst.y, op.dst.w,
                    op.dst.h, op.clipped, c.solid, c.translucent);
    }
}

// The CPU time of the calling thread: on a shared machine the wall clock also counts the
// time the thread waited for a core, which neither the game nor the limit spent.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec));
    }
};

// A fresh world brought to the page as a player would (null, and the benchmark skipped with
// an error, when the page did not come).
std::unique_ptr<World> OpenedPage(benchmark::State& state, Page page, const PageSetUp& set) {
    TTF_Init();
    auto w = std::make_unique<World>(set.start);
    if (OpenPage(*w, page)) return w;
    state.SkipWithError("the page did not open");
    return nullptr;
}
// One frame of the page (its keys pressed one a frame, cycling), drawn by a renderer.
struct PageFrame {
    World& w;
    const PageSetUp& set;
    size_t next = 0;
    void operator()(SdlRenderer& r) {
        if (!set.keys.empty()) w.platform->input.QueueKey(set.keys[next++ % set.keys.size()]);
        w.scene->Frame(1.0f / 60);
        r.Clear(palette::starBlue);
        w.scene->Draw(r);
        r.Present();
    }
};

constexpr int kPairs = 21, kBlock = 60;
void PixelMatched(benchmark::State& state, Page page, Uint32 format) {
    PageSetUp set = SetUpFor(page);
    std::unique_ptr<World> world = OpenedPage(state, page, set);
    if (!world) return;
    World& w = *world;
    Surface game(format), bare(format);
    SdlRenderer r(game.renderer, w.platform->log, format);
    r.SetTarget(game.surface);
    r.SetDefaultFont(w.platform->assets.DefaultFont());
    r.SetCountBlended(true);
    PixelLimit limit(bare.renderer, kW, kH, format);
    if (!limit.Ready()) {
        state.SkipWithError("the limit's textures could not be made");
        return;
    }
    PageFrame pageFrame{w, set};
    auto frame = [&] { pageFrame(r); };
    // A round is played from its start again before it could end (see FrameUpdateAndDraw).
    const bool round = page == Page::Round;
    int played = 0;
    auto opening = [&] {
        if (round) w.Restart(set.start);
        for (int i = 0; i < (round ? kOpeningFrames : 240); ++i) frame();
        played = 0;
    };
    opening();
    // JKB_BENCH_OPS=1 prints the settled page's culled ops, to see where its time goes.
    if (std::getenv("JKB_BENCH_OPS")) PrintOps(r);
    using Clock = ThreadClock;
    auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    std::vector<double> ratios, drawnRatios, gameUs, limitUs, frameUs;
    double blendedSolid = 0, blendedTranslucent = 0, drawnPixels = 0, issued = 0, layers = 0;
    for (auto _ : state) {
        for (int p = 0; p < kPairs; ++p) {
            if (round && played + kBlock > kPlayFrames) opening();
            long solid = 0, translucent = 0, drawnSolid = 0, drawnTranslucent = 0;
            auto t0 = Clock::now();
            for (int i = 0; i < kBlock; ++i) {
                auto f0 = Clock::now();
                frame();
                frameUs.push_back(us(Clock::now() - f0));
                solid += r.BlendedPixels().solid;
                translucent += r.BlendedPixels().translucent;
                drawnSolid += r.BlendedDrawnPixels().solid;
                drawnTranslucent += r.BlendedDrawnPixels().translucent;
                issued += r.IssuedOps();
                layers += r.CachedLayersUsed();
            }
            auto t1 = Clock::now();
            played += kBlock;
            const long meanSolid = solid / kBlock, meanTranslucent = translucent / kBlock;
            for (int i = 0; i < kBlock; ++i) {
                auto f0 = Clock::now();
                limit.Draw(meanSolid, meanTranslucent);
                SDL_RenderPresent(bare.renderer);
                benchmark::DoNotOptimize(us(Clock::now() - f0));
            }
            auto t2 = Clock::now();
            // The same limit without what the game's kept layers copied instead of blending.
            for (int i = 0; i < kBlock; ++i) {
                limit.Draw(drawnSolid / kBlock, drawnTranslucent / kBlock);
                SDL_RenderPresent(bare.renderer);
                benchmark::ClobberMemory();
            }
            auto t3 = Clock::now();
            drawnRatios.push_back(us(t1 - t0) / std::max(1e-3, us(t3 - t2)));
            gameUs.push_back(us(t1 - t0) / kBlock);
            limitUs.push_back(us(t2 - t1) / kBlock);
            ratios.push_back(us(t1 - t0) / std::max(1e-3, us(t2 - t1)));
            drawnPixels += static_cast<double>(drawnSolid + drawnTranslucent) / kBlock;
            blendedSolid += static_cast<double>(meanSolid);
            blendedTranslucent += static_cast<double>(meanTranslucent);
        }
        state.SetIterationTime(Median(gameUs) / 1e6);
    }
    std::sort(frameUs.begin(), frameUs.end());
    auto at = [&](double q) {
        return frameUs.empty() ? 0 : frameUs[static_cast<size_t>(q * (frameUs.size() - 1))];
    };
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_drawn"] = Median(drawnRatios);
    state.counters["ratio_lo"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_hi"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["game_us"] = Median(gameUs);
    state.counters["limit_us"] = Median(limitUs);
    state.counters["frame_p99_us"] = at(0.99);
    state.counters["frame_max_us"] = at(1.0);
    const double pairs = static_cast<double>(ratios.size());
    state.counters["solid_px"] = blendedSolid / pairs;
    state.counters["translucent_px"] = blendedTranslucent / pairs;
    // Means per frame: the calls that reach SDL, and the layers copied from their cache.
    state.counters["drawn_px"] = drawnPixels / pairs;
    state.counters["drawn_px"] = drawnPixels / pairs;
    state.counters["issued"] = issued / pairs / kBlock;
    state.counters["cached_layers"] = layers / pairs / kBlock;
    state.counters["blended_screens"] = (blendedSolid + blendedTranslucent) / pairs / (kW * kH);
}
#define JKB_PIXEL_MATCHED(name, page)                                                      \
    BENCHMARK_CAPTURE(PixelMatched, name##_offscreen, page, SDL_PIXELFORMAT_RGBA32)        \
        ->Iterations(1)                                                                    \
        ->UseManualTime()                                                                  \
        ->Unit(benchmark::kMicrosecond);                                                   \
    BENCHMARK_CAPTURE(PixelMatched, name##_xrgb8888, page, SDL_PIXELFORMAT_RGB888)         \
        ->Iterations(1)                                                                    \
        ->UseManualTime()                                                                  \
        ->Unit(benchmark::kMicrosecond)
JKB_PIXEL_MATCHED(intro, Page::Intro);
JKB_PIXEL_MATCHED(main_menu, Page::MainMenu);
JKB_PIXEL_MATCHED(stage_list, Page::StageList);
JKB_PIXEL_MATCHED(round, Page::Round);
JKB_PIXEL_MATCHED(versus, Page::Versus);
JKB_PIXEL_MATCHED(timeattack, Page::TimeAttack);
JKB_PIXEL_MATCHED(end_panel, Page::EndPanel);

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

// A page drawn by the default renderer against one with a shortcut off, alternated in blocks
// of 60 frames on the same scene: the median of the paired ratios (on / off), the medians of
// each one's frame, and the calls each issued in its last frame. Composed pictures: the main
// menu and the stage list, whose buttons and texts hold still over the scrolling pattern.
void ShortcutOnOff(benchmark::State& state, Page page, bool SdlRenderer::Options::*what) {
    PageSetUp set = SetUpFor(page);
    std::unique_ptr<World> world = OpenedPage(state, page, set);
    if (!world) return;
    World& w = *world;
    Surface sa, sb;
    SdlRenderer::Options off;
    off.*what = false;
    SdlRenderer ra(sa.renderer, w.platform->log, SDL_PIXELFORMAT_RGBA32);
    SdlRenderer rb(sb.renderer, w.platform->log, SDL_PIXELFORMAT_RGBA32, off);
    ra.SetTarget(sa.surface);
    rb.SetTarget(sb.surface);
    for (SdlRenderer* r : {&ra, &rb}) r->SetDefaultFont(w.platform->assets.DefaultFont());
    PageFrame frame{w, set};
    for (int i = 0; i < 120; ++i) {
        frame(ra);
        frame(rb);
    }
    auto us = [](ThreadClock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / kBlock;
    };
    std::vector<double> ratios, onUs, offUs;
    for (auto _ : state) {
        for (int p = 0; p < kPairs; ++p) {
            auto t0 = ThreadClock::now();
            for (int i = 0; i < kBlock; ++i) frame(ra);
            auto t1 = ThreadClock::now();
            for (int i = 0; i < kBlock; ++i) frame(rb);
            auto t2 = ThreadClock::now();
            onUs.push_back(us(t1 - t0));
            offUs.push_back(us(t2 - t1));
            ratios.push_back(onUs.back() / std::max(1e-3, offUs.back()));
        }
        state.SetIterationTime(Median(onUs) / 1e6);
    }
    state.counters["ratio"] = Median(ratios);
    state.counters["on_us"] = Median(onUs);
    state.counters["off_us"] = Median(offUs);
    state.counters["issued_on"] = ra.IssuedOps();
    state.counters["issued_off"] = rb.IssuedOps();
    state.counters["composed_kb"] = static_cast<double>(ra.ComposedBytes()) / 1024;
}
BENCHMARK_CAPTURE(ShortcutOnOff, composed_main_menu, Page::MainMenu,
                  &SdlRenderer::Options::composeStill)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShortcutOnOff, composed_stage_list, Page::StageList,
                  &SdlRenderer::Options::composeStill)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
}  // namespace
