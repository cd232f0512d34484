// The frames of a game's opening: from the menu press that opens the game to a second after
// its first PON, each frame run as the window loop runs it (the scene's frame, drawing on
// SDL's software renderer into an offscreen surface, present, the page's preparation, one
// sound read), with the renderer's caches cold as at a run's first game. Reports the
// longest frame of the entry (the press to the first JAN: hider, READY and GO, where the
// page is made ready) and of the beats (the first JAN to a second after the first PON), in
// the thread's CPU time, so a shared machine's waits for a core count in neither.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchDir.h"
#include "BenchPlatform.h"
#include "look/Palette.h"
#include "platform/ButtonElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/GameScene.h"

namespace {
constexpr int kW = 540, kH = 960;
constexpr float kDt = 1.0f / 60;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A run of the game from its start, with every tutorial and the warning seen, drawn every
// frame as a window would be.
class Opening {
  public:
    Opening() {
        const PlatformOptions o = BenchOptions(dir_.path, kW, kH);
        SaveTutorialsSeen(o, true);
        platform_ = std::make_unique<Platform>(o);
        scene_ = std::make_unique<Scene>(*platform_);
        std::string error;
        BuildGameScene(*scene_, {"", "none"}, error);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<SdlRenderer>(sdl_, platform_->log, SDL_PIXELFORMAT_RGBA32);
        renderer_->SetTarget(surface_);
        renderer_->SetDefaultFont(platform_->assets.DefaultFont());
    }
    ~Opening() {
        renderer_.reset();
        scene_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;

    // One frame as the window loop runs it, its CPU time noted.
    void Frame() {
        const double start = ThreadSeconds();
        scene_->Frame(kDt);
        renderer_->Clear(palette::starBlue);
        scene_->Draw(*renderer_);
        renderer_->Present();
        scene_->PrepareAsked(*renderer_);
        platform_->assets.DecodeNext();
        const double took = ThreadSeconds() - start;
        longest_ = std::max(longest_, took);
        total_ += took;
    }
    // The longest frame and the frames' sum since the last call, in seconds.
    std::pair<double, double> Taken() {
        std::pair<double, double> out{longest_, total_};
        longest_ = total_ = 0;
        return out;
    }
    // Frames until done() or seconds of game time have passed; false on the time running out.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool Shown(const std::string& path) const {
        const SceneObject* o = scene_->Find(path);
        if (!o || !o->ActiveInHierarchy()) return false;
        const auto* b = o->Get<ButtonElement>();
        return !b || b->interactable;
    }
    // Once the button is there (and its page's entry has played), taps its centre as a finger
    // would, in the next frame.
    bool Press(const std::string& path) {
        if (!Until([&] { return Shown(path); }, 10)) return false;
        Until([] { return false; }, 0.8f);
        const Vec2 at = scene_->ScreenCentre(*scene_->Find(path));
        platform_->input.QueueDown(1, at);
        platform_->input.QueueUp(1, at);
        return true;
    }
    const std::string& Says(const std::string& path) const {
        return scene_->Find(path)->Get<TextLabel>()->text;
    }

  private:
    BenchDir dir_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Scene> scene_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    double longest_ = 0, total_ = 0;
};

enum class Game { Single, Versus, TimeAttack };

// From the main menu to the press that opens the game.
bool ToGame(Opening& run, Game game) {
    if (!run.Press("IntroPage/TapButton")) return false;
    if (game == Game::Single)
        return run.Press("MenuHub/MainMenu/SingleButton") &&
               run.Press("MenuHub/SingleMenu/ModeMenu/NormalButton") &&
               run.Press("MenuHub/SingleMenu/StageMenu/Viewport/Stages/Entry1");
    return run.Press("MenuHub/MainMenu/MultiButton") &&
           run.Press(std::string("MenuHub/MultiMenu/KindMenu/") +
                     (game == Game::Versus ? "VersusButton" : "TimeAttackButton")) &&
           run.Press("MenuHub/MultiMenu/ModeMenu/NormalButton");
}

void GameOpening(benchmark::State& state, Game game) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TTF_Init();
    const std::string call = game == Game::Single   ? "SingleGame/Field/Beat/MidText"
                             : game == Game::Versus ? "VersusGame/Field/Beat/MidText"
                                                    : "TimeAttackGame/Bottom/CallLayer/Beat/MidText";
    double entrySum = 0, beatsSum = 0, entryMax = 0, beatsMax = 0, prepared = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Opening run;
        if (!ToGame(run, game)) {
            state.SkipWithError("the game could not be opened by its menus");
            return;
        }
        run.Taken();
        state.ResumeTiming();
        // The entry: the press's frame on to the first JAN (the versus top player sets a hand
        // and confirms as soon as the buttons take it).
        const std::string top = "VersusGame/TopBand/TopSide/TopControl/";
        bool picked = game != Game::Versus;
        for (float t = 0; t < 15 && run.Says(call) != "JAN"; t += kDt) {
            if (!picked && run.Shown(top + "Rock"))
                picked = run.Press(top + "Rock") && run.Press(top + "OkButton");
            else
                run.Frame();
        }
        const auto [entry, total] = run.Taken();
        // The beats: JAN, KEN, PON, and a second after it.
        run.Until([&] { return run.Says(call) == "PON"; }, 6);
        run.Until([] { return false; }, 1);
        const double beats = run.Taken().first;
        state.PauseTiming();
        entrySum += entry, beatsSum += beats, prepared += total;
        entryMax = std::max(entryMax, entry), beatsMax = std::max(beatsMax, beats);
        ++runs;
        state.ResumeTiming();
    }
    const double n = std::max(1, runs);
    state.counters["entry_longest_ms"] = entrySum / n * 1e3;
    state.counters["entry_worst_ms"] = entryMax * 1e3;
    state.counters["beats_longest_ms"] = beatsSum / n * 1e3;
    state.counters["beats_worst_ms"] = beatsMax * 1e3;
    state.counters["entry_total_ms"] = prepared / n * 1e3;
}
BENCHMARK_CAPTURE(GameOpening, single, Game::Single)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameOpening, versus, Game::Versus)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameOpening, timeattack, Game::TimeAttack)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The versus end panel's entry: the top player ends a game at its first turn by the back
// button, and the panel's two cards fade in over the page (the top one turned half a turn).
// Reports the longest and the median frame of the panel's first two seconds, as the window
// loop runs them (the panel is made ready as the game ends, so no frame rasterises it).
void VersusEndPanel(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TTF_Init();
    std::vector<double> longest, median;
    for (auto _ : state) {
        state.PauseTiming();
        Opening run;
        const std::string top = "VersusGame/TopBand/TopSide/";
        if (!ToGame(run, Game::Versus) || !run.Press(top + "TopControl/Rock") ||
            !run.Press(top + "BackButton")) {
            state.SkipWithError("the versus game could not be opened and ended by its buttons");
            return;
        }
        run.Frame();  // the press's frame
        run.Taken();
        state.ResumeTiming();
        std::vector<double> frames;
        for (int i = 0; i < 120; ++i) {
            run.Frame();
            frames.push_back(run.Taken().first);
        }
        state.PauseTiming();
        std::sort(frames.begin(), frames.end());
        longest.push_back(frames.back());
        median.push_back(frames[frames.size() / 2]);
        state.ResumeTiming();
    }
    std::sort(longest.begin(), longest.end());
    std::sort(median.begin(), median.end());
    if (longest.empty()) return;
    state.counters["longest_ms"] = longest[longest.size() / 2] * 1e3;
    state.counters["median_ms"] = median[median.size() / 2] * 1e3;
}
BENCHMARK(VersusEndPanel)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
