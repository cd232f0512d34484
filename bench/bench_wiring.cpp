// What the wiring check adds to the start: one walk of the whole built scene asking every
// component for the pointers it needs (BuildGameScene runs it once, before the scene starts),
// beside building the scene itself.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "scene/GameScene.h"

namespace {
PlatformOptions BenchOptions() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PlatformOptions o;
    static BenchDir dir;  // kept for the whole run, removed at its end
    o.dataDirectory = dir.path;
    o.headless = true;
    o.hasSeed = true;
    o.openBrowser = false;
    o.echoLog = false;
    return o;
}

void CheckWiringOfTheGameScene(benchmark::State& state) {
    Platform platform(BenchOptions());
    Scene scene(platform);
    std::string error;
    if (!BuildGameScene(scene, {"", "none"}, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(CheckWiring(scene.Root(), error));
}
BENCHMARK(CheckWiringOfTheGameScene)->Unit(benchmark::kMicrosecond);

void BuildTheGameScene(benchmark::State& state) {
    Platform platform(BenchOptions());
    for (auto _ : state) {
        Scene scene(platform);
        std::string error;
        benchmark::DoNotOptimize(BuildGameScene(scene, {"", "none"}, error));
    }
}
BENCHMARK(BuildTheGameScene)->Unit(benchmark::kMicrosecond);
}  // namespace
