// The committed sounds as a player hears them: no clip reaches full scale or has a flat
// top (a clipped peak kept as a plateau), and the tune runs into its loop point about as
// loud as it starts, so the loop does not dip.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
const std::string kSounds = std::string(JKB_SOURCE_ASSET_DIR) + "/sounds";

// 16-bit samples of every channel, interleaved, in the format SDL delivers them.
std::vector<int16_t> Samples(const Uint8* bytes, Uint32 length) {
    const auto* s = reinterpret_cast<const int16_t*>(bytes);
    return {s, s + length / 2};
}
// The longest run of samples in a row within 6 steps (0.02 % of full scale) of the peak.
int FlatTop(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int{v}));
    int longest = 0, run = 0;
    for (int16_t v : s) {
        run = std::abs(int{v}) >= peak - 6 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}
double Decibels(const int16_t* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(s[i]) * s[i];
    return 10 * std::log10(std::max(sum / double(n), 1e-9) / (32768.0 * 32768.0));
}
}  // namespace

TEST(SoundFiles, NoEffectOrCallClips) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".wav") continue;
        ++files;
        std::string name = entry.path().filename().string();
        SDL_AudioSpec spec;
        Uint8* bytes = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &spec, &bytes, &length), nullptr) << name;
        ASSERT_EQ(spec.format, AUDIO_S16LSB) << name;
        std::vector<int16_t> s = Samples(bytes, length);
        SDL_FreeWAV(bytes);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int{v}));
        EXPECT_LT(peak, 32767 * 0.95) << name << ": peaks at full scale";
        EXPECT_LT(FlatTop(s), 3) << name << ": a flat top at its peak";
    }
    EXPECT_GE(files, 19);
}

TEST(SoundFiles, TheTuneRunsIntoItsLoopPointAsLoudAsItStarts) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Chunk* tune = Mix_LoadWAV((kSounds + "/bgm.ogg").c_str());
    ASSERT_NE(tune, nullptr) << Mix_GetError();
    std::vector<int16_t> s = Samples(tune->abuf, tune->alen);
    Mix_FreeChunk(tune);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    EXPECT_NEAR(double(s.size()) / 2 / 44100, 32.0, 0.01) << "16 bars at 120 BPM, no padding";
    const size_t window = 2 * 44100 / 20;  // 50 ms of both channels
    double first = Decibels(s.data(), window);
    double last = Decibels(s.data() + s.size() - window, window);
    EXPECT_LT(first - last, 10) << "first 50 ms " << first << " dB, last " << last << " dB";
    EXPECT_LT(FlatTop(s), 3);
}
