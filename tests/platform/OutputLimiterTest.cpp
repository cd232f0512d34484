// The output limiter: the mixed sum is turned down by the headroom gain, peaks the headroom
// does not cover are limited below the ceiling without flat tops, both channels move
// together, and the gain is back within 50 ms of the last loud frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "platform/OutputLimiter.h"

namespace {
constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;
constexpr int kDelay = OutputLimiter::kDelayFrames;

// Stereo frames, left from fn(frame), right at half of it (so a shared gain shows).
std::vector<float> Stereo(int frames, const std::function<float(int)>& fn) {
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        s[static_cast<size_t>(i) * 2] = fn(i);
        s[static_cast<size_t>(i) * 2 + 1] = fn(i) * 0.5f;
    }
    return s;
}

// Processes in device-sized blocks, as the mixer's hook is called.
std::vector<float> Limited(std::vector<float> s, int block = 512) {
    OutputLimiter limiter(kRate, 2);
    int frames = static_cast<int>(s.size() / 2);
    for (int f = 0; f < frames; f += block) limiter.Process(&s[static_cast<size_t>(f) * 2],
                                                            std::min(block, frames - f));
    return s;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// The longest run of equal samples at or above 0.5 on one channel.
int LongestFlatTop(const std::vector<float>& s, int channel) {
    int longest = 1, run = 1;
    for (size_t i = static_cast<size_t>(channel) + 2; i < s.size(); i += 2) {
        bool same = s[i] == s[i - 2] && std::fabs(s[i]) >= 0.5f;
        run = same ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}
}  // namespace

TEST(OutputLimiter, AQuietMixIsOnlyTurnedDownByTheHeadroomGainAndDelayedByTheLookAhead) {
    auto sine = [](int i) { return 0.5f * std::sin(2 * kPi * 440 * static_cast<float>(i) / kRate); };
    std::vector<float> in = Stereo(kRate / 2, sine);
    std::vector<float> out = Limited(in, 333);
    float g = OutputLimiter::HeadroomGain();
    EXPECT_NEAR(g, 0.501f, 0.001f);
    for (size_t f = kDelay; f < in.size() / 2; ++f)
        for (size_t c = 0; c < 2; ++c)
            ASSERT_FLOAT_EQ(out[f * 2 + c], in[(f - kDelay) * 2 + c] * g) << f;
}

TEST(OutputLimiter, LoudMixesStayUnderTheCeilingWithoutFlatTops) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-2.5f, 2.5f);
    std::vector<float> noiseSamples(kRate / 4);
    for (float& v : noiseSamples) v = noise(rng);
    struct Case {
        const char* name;
        std::function<float(int)> fn;
        bool flatInput = false;  // the input itself holds still, so may the output
    } cases[] = {
        {"two full-scale clips in phase (+6 dBFS)",
         [](int i) { return 2.0f * std::sin(2 * kPi * 300 * static_cast<float>(i) / kRate); }},
        {"a call and its clap (+1.8 dBFS)",
         [](int i) {
             float t = static_cast<float>(i) / kRate;
             return 0.89f * std::sin(2 * kPi * 220 * t) + 0.89f * std::sin(2 * kPi * 1250 * t + 1);
         }},
        {"a full-scale square wave at +3 dBFS", [](int i) { return (i / 50) % 2 ? 1.41f : -1.41f; }, true},
        {"one sample spike of +12 dBFS in silence", [](int i) { return i == 5000 ? 4.0f : 0.0f; }},
        {"noise up to +8 dBFS", [&](int i) { return noiseSamples[static_cast<size_t>(i)]; }},
    };
    for (const Case& c : cases) {
        std::vector<float> out = Limited(Stereo(kRate / 4, c.fn));
        EXPECT_LE(Peak(out), OutputLimiter::Ceiling()) << c.name;
        EXPECT_LT(20 * std::log10(Peak(out)), -0.3f) << c.name;
        if (!c.flatInput) {
            EXPECT_LE(LongestFlatTop(out, 0), 2) << c.name;
        }
        // One gain for both channels: the right channel stays half the left.
        for (size_t f = 0; f < out.size(); f += 2)
            ASSERT_NEAR(out[f + 1], out[f] * 0.5f, 1e-6f) << c.name << " frame " << f / 2;
    }
}

TEST(OutputLimiter, TheGainIsBackWithinFiftyMillisecondsOfTheLastLoudFrame) {
    // 200 ms of a +14 dBFS tone (9 dB over the ceiling after the headroom), then a
    // quiet tone: 50 ms after the loud part leaves the output, the quiet tone comes out at
    // the headroom gain alone, within 0.1 dB.
    const int loud = kRate / 5;
    auto fn = [&](int i) {
        float t = static_cast<float>(i) / kRate;
        return (i < loud ? 5.0f : 0.2f) * std::sin(2 * kPi * 500 * t);
    };
    std::vector<float> in = Stereo(kRate / 2, fn);
    OutputLimiter limiter(kRate, 2);
    const int block = 100;
    float lowest = 1;
    std::vector<float> out = in;
    const int frames = kRate / 2;
    for (int f = 0; f < frames; f += block) {
        limiter.Process(&out[static_cast<size_t>(f) * 2], std::min(block, frames - f));
        lowest = std::min(lowest, limiter.TakeLowestGain());
    }
    EXPECT_LT(20 * std::log10(lowest), -8.0f);  // it did limit
    const int back = loud + kDelay + kRate * 50 / 1000;
    float worst = 0;
    for (int f = back; f < frames; ++f) {
        float expected = in[static_cast<size_t>(f - kDelay) * 2] * OutputLimiter::HeadroomGain();
        if (std::fabs(expected) < 0.05f) continue;
        worst = std::max(worst, std::fabs(20 * std::log10(out[static_cast<size_t>(f) * 2] / expected)));
    }
    EXPECT_LT(worst, 0.1f);
    // ... and not much sooner: the recovery is a release, not a switch.
    const int early = loud + kDelay + kRate * 2 / 1000;
    float got = 0, expected = 0;
    for (int f = early; f < early + kRate / 500; ++f) {  // 2 ms: one period of the tone
        got += std::fabs(out[static_cast<size_t>(f) * 2]);
        expected += std::fabs(in[static_cast<size_t>(f - kDelay) * 2]) * OutputLimiter::HeadroomGain();
    }
    EXPECT_LT(got / expected, 0.95f);
}
