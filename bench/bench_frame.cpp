// Cost of one frame of the real scene (update and drawing), beside a bare SDL2 loop that only
// clears and presents at the same size, and the cost of an update without drawing.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/GameScene.h"
#include "scene/Palette.h"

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
            GameManager::manager->SaveData();
        }
        platform = std::make_unique<Platform>(o);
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

// One frame drawn: the intro page (title, tap prompt), a single-player round in play, or
// the versus page.
void FrameUpdateAndDraw(benchmark::State& state, const std::string& start,
                        const std::vector<Key>& keysAtStart = {}) {
    TTF_Init();
    World w(start);
    Surface s;
    SdlRenderer r(s.renderer, w.platform->log, SDL_PIXELFORMAT_RGBA32);
    r.SetDefaultFont(w.platform->assets.DefaultFont());
    for (int i = 0; i < 240; ++i) {  // past the opening animations; caches warm
        // Keys pressed one a frame once the page is in (the versus top player's pick, again
        // at each turn).
        size_t k = static_cast<size_t>(i - 120);
        if (i >= 120 && k < keysAtStart.size()) w.platform->input.QueueKey(keysAtStart[k]);
        w.scene->Frame(1.0f / 60);
        w.scene->Draw(r);
        r.Present();
    }
    size_t next = 0;
    for (auto _ : state) {
        // The keys go on cycling, so each round is followed at once by the next one (a key
        // does nothing while its button is hidden).
        if (!keysAtStart.empty())
            w.platform->input.QueueKey(keysAtStart[next++ % keysAtStart.size()]);
        w.scene->Frame(1.0f / 60);
        r.Clear(palette::starBlue);
        w.scene->Draw(r);
        r.Present();
        benchmark::ClobberMemory();
    }
}
void SceneFrameUpdateAndDraw(benchmark::State& state) { FrameUpdateAndDraw(state, ""); }
BENCHMARK(SceneFrameUpdateAndDraw)->Unit(benchmark::kMicrosecond);
void GameFrameUpdateAndDraw(benchmark::State& state) { FrameUpdateAndDraw(state, "single:1:1"); }
BENCHMARK(GameFrameUpdateAndDraw)->Unit(benchmark::kMicrosecond);
// A versus round under way: the top player has picked and confirmed (W, then R), the beats
// run and the hands slide.
void VersusFrameUpdateAndDraw(benchmark::State& state) {
    FrameUpdateAndDraw(state, "versus:1", {Key::W, Key::R});
}
BENCHMARK(VersusFrameUpdateAndDraw)->Unit(benchmark::kMicrosecond);

void SceneFrameUpdateOnly(benchmark::State& state) {
    World w("single:1:1");
    for (auto _ : state) w.scene->Frame(1.0f / 60);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SceneFrameUpdateOnly)->Unit(benchmark::kMicrosecond);
}  // namespace
