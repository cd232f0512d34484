// Cost of the output limiter on the audio thread: one device buffer (512 stereo frames,
// about 11.6 ms of sound at 44.1 kHz) through the headroom gain and the limiter, quiet (no
// limiting) and loud (limiting all the time), beside copying the same buffer as a floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/OutputLimiter.h"

namespace {
constexpr int kFrames = 512;

std::vector<float> Buffer(float amplitude) {
    std::vector<float> b(kFrames * 2);
    for (int i = 0; i < kFrames; ++i)
        b[static_cast<size_t>(i) * 2] = b[static_cast<size_t>(i) * 2 + 1] =
            amplitude * std::sin(0.07f * static_cast<float>(i));
    return b;
}

void Limit(benchmark::State& state, float amplitude) {
    OutputLimiter limiter(44100, 2);
    const std::vector<float> source = Buffer(amplitude);
    std::vector<float> b = source;
    for (auto _ : state) {
        std::memcpy(b.data(), source.data(), b.size() * sizeof(float));
        limiter.Process(b.data(), kFrames);
        benchmark::DoNotOptimize(b.data());
    }
}

void BM_MixCopyOneBuffer(benchmark::State& state) {
    const std::vector<float> source = Buffer(0.5f);
    std::vector<float> b = source;
    for (auto _ : state) {
        std::memcpy(b.data(), source.data(), b.size() * sizeof(float));
        benchmark::DoNotOptimize(b.data());
    }
}
void BM_MixLimitQuietBuffer(benchmark::State& state) { Limit(state, 0.5f); }
void BM_MixLimitLoudBuffer(benchmark::State& state) { Limit(state, 3.0f); }
}  // namespace

BENCHMARK(BM_MixCopyOneBuffer);
BENCHMARK(BM_MixLimitQuietBuffer);
BENCHMARK(BM_MixLimitLoudBuffer);
