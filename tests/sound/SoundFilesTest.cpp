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

// Each file decoded as the mixer decodes it, into 16-bit stereo at 44.1 kHz.
class SoundFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        open_ = true;
    }
    void TearDown() override {
        if (open_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static std::vector<int16_t> Decoded(const std::string& path) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        if (!chunk) return {};
        std::vector<int16_t> s = Samples(chunk->abuf, chunk->alen);
        Mix_FreeChunk(chunk);
        return s;
    }

  private:
    bool open_ = false;
};

TEST_F(SoundFiles, NoEffectOrCallClips) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".ogg" || entry.path().stem() == "bgm") continue;
        ++files;
        std::string name = entry.path().filename().string();
        std::vector<int16_t> s = Decoded(entry.path().string());
        ASSERT_FALSE(s.empty()) << name;
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int{v}));
        EXPECT_LT(peak, 32767 * 0.95) << name << ": peaks at full scale";
        EXPECT_GT(peak, 32767 * 0.7) << name << ": near silent";
        EXPECT_LT(FlatTop(s), 3) << name << ": a flat top at its peak";
    }
    EXPECT_GE(files, 19);
}

TEST_F(SoundFiles, TheTuneRunsIntoItsLoopPointAsLoudAsItStarts) {
    std::vector<int16_t> s = Decoded(kSounds + "/bgm.ogg");
    ASSERT_FALSE(s.empty());

    EXPECT_NEAR(double(s.size()) / 2 / 44100, 32.0, 0.01) << "16 bars at 120 BPM, no padding";
    const size_t window = 2 * 44100 / 20;  // 50 ms of both channels
    double first = Decibels(s.data(), window);
    double last = Decibels(s.data() + s.size() - window, window);
    EXPECT_LT(first - last, 10) << "first 50 ms " << first << " dB, last " << last << " dB";
    EXPECT_LT(FlatTop(s), 3);
}
