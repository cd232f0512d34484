// What a player hears, captured: the real scene plays through the real mixer into SDL's disk
// audio driver, from the intro (whose tap starts the music) through the menus into whole
// rounds of each game, pressed as the players would. The capture never reaches full scale
// and holds no flat top, and every sound the game started is in it at its own level: no
// beat is swallowed and none moves against the others by more than 1 dB.
//
// The capture is the mixer's finished output, taken block by block from the audio thread
// with each block's position (Audio::SetOutputTap), and checked to be what the disk driver
// wrote. The scene and the mixer are stepped in lock-step: the mixer is held while a frame
// runs, so every sound the frame starts begins where the mixer stands, then let go until
// it has passed the frame's time, and the block that passes it pauses the device from the
// audio thread itself, so the mixer never runs on while the test thread waits for the
// processor. The mixer thus always stands at the first block past the scene's time, on an
// idle machine or a loaded one, and the capture comes out the same sample for sample.
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/OutputLimiter.h"
#include "scenario/MenuFixture.h"
#include "single/GamePlayManager.h"
#include "timeattack/TimeAttackGameManager.h"
#include "versus/VersusGameManager.h"
#include "versus/VersusTopControl.h"

using namespace menu_paths;

namespace {
// A sound the game started: its samples as mixed (the channel's volume and the headroom
// applied, mid of the two channels), the mixer's position when it was asked for (where it
// begins), and how far the mixer had gone by the end of that frame's wait.
struct Started {
    int frame;
    const SoundSource* source;
    std::string name;
    std::int64_t at, after;
    const std::vector<float>* samples;
};

// Sets an environment variable for as long as it lives.
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, const std::string& value) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentValue() {
        if (had_)
            setenv(name_, saved_.c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

  private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};
}  // namespace

class MixCapture : public MenuScene {
  protected:
    void SetUp() override {
        capturePath = captureDir.path + "/mix.raw";
        {
            EnvironmentValue driver("SDL_AUDIODRIVER", "disk");
            EnvironmentValue file("SDL_DISKAUDIOFILE", capturePath);
            // About six times as fast as a device plays: a 512-frame buffer each 2 ms.
            EnvironmentValue delay("SDL_DISKAUDIODELAY", "2");
            world = std::make_unique<TestWorld>(true);
        }
        ::Audio& audio = world->platform->audio;
        ASSERT_TRUE(audio.IsOpen()) << "SDL's disk audio driver did not open";
        // The mixer's device: the one output device playing.
        for (SDL_AudioDeviceID id = 1; id < 16 && device == 0; ++id)
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device = id;
        ASSERT_NE(device, 0u);
        HoldMixer(true);
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        ASSERT_EQ(format, AUDIO_F32SYS);
        ASSERT_EQ(channels, 2);
        rate = frequency;
        // The capture starts here, before the scene exists; the mixer waits for the first
        // frame.
        capturedFrom = capturedTo = target = mixedBefore = audio.FramesMixed();
        SDL_PauseAudioDevice(device, 1);
        audio.SetOutputTap(&MixCapture::Tapped, this);
        SaveData veteran = Veteran();
        Build(&veteran);
        ASSERT_TRUE(AudioManager::manager);
        ToMainMenu();
    }

    void TearDown() override {
        HoldMixer(false);  // closing the device waits for its thread
        world->platform->audio.Close();
        MenuScene::TearDown();
    }
    void HoldMixer(bool hold) {
        if (hold == held || device == 0) return;
        if (hold)
            SDL_LockAudioDevice(device);
        else
            SDL_UnlockAudioDevice(device);
        held = hold;
    }

    // On the audio thread: a block of the finished output. The block that reaches the
    // frame's time pauses the device (SDL takes that from its own thread without a lock):
    // SDL then writes silence to the file and mixes nothing until the next frame lets it.
    static void Tapped(void* self, const float* samples, int frames, std::int64_t position) {
        MixCapture& t = *static_cast<MixCapture*>(self);
        std::lock_guard<std::mutex> lock(t.tapMutex);
        if (position != t.capturedTo) t.tapGap = true;
        t.captured.insert(t.captured.end(), samples, samples + static_cast<size_t>(frames) * 2);
        t.capturedTo = position + frames;
        if (t.capturedTo >= t.target) {
            SDL_PauseAudioDevice(t.device, 1);
            t.tapMoved.notify_all();
        }
    }

    // Every frame the helpers step is kept in step with the mixer, and notes every effect
    // that starts.
    void Frame(float dt = kDt) override {
        MenuScene::Frame(dt);
        ::Audio& audio = world->platform->audio;
        auto sceneFrames = static_cast<std::int64_t>(S().Time() * rate);
        if (!synced) {
            offset = mixedBefore - sceneFrames;
            synced = true;
        }
        const std::int64_t frameEnd = offset + sceneFrames;
        bool behind;
        {
            std::lock_guard<std::mutex> lock(tapMutex);
            target = frameEnd;
            behind = capturedTo < target;
        }
        if (behind) SDL_PauseAudioDevice(device, 0);
        HoldMixer(false);
        bool reached;
        {
            std::unique_lock<std::mutex> lock(tapMutex);
            reached = tapMoved.wait_for(lock, std::chrono::seconds(10),
                                        [&] { return capturedTo >= target; });
        }
        HoldMixer(true);
        if (!reached) ADD_FAILURE() << "the mixer stopped at frame " << audio.FramesMixed();
        const std::int64_t after = audio.FramesMixed();
        lead = std::max(lead, after - frameEnd);
        for (SoundSource* src : AudioManager::manager->aSource) {
            int& seen = playsSeen[src];
            if (src->PlayCount() == seen) continue;
            seen = src->PlayCount();
            if (const std::vector<float>* s = Mixed(src))
                started.push_back(Started{frames, src, src->clip->Name(), mixedBefore, after, s});
        }
        // The music's volume, as this frame set it: the mixer applies it from where it stood
        // while the frame ran.
        SoundSource* bgm = AudioManager::manager->bgmSource;
        if (bgm->PlayCount() != musicPlays) {
            musicPlays = bgm->PlayCount();
            musicFrom = mixedBefore;
            musicVolumes.clear();
        }
        if (musicPlays > 0) musicVolumes.push_back({mixedBefore, bgm->Volume()});
        mixedBefore = after;
        ++frames;
    }

    // The tune as the mixer adds it (mid of its two channels, headroom applied), decoded
    // by the mixer's own reader.
    std::vector<float> Tune() {
        Mix_Chunk* chunk = Mix_LoadWAV(JKB_SOURCE_ASSET_DIR "/sounds/bgm.ogg");
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (!chunk) return {};
        const float* f = reinterpret_cast<const float*>(chunk->abuf);
        std::vector<float> mid(chunk->alen / sizeof(float) / 2);
        for (size_t i = 0; i < mid.size(); ++i)
            mid[i] = 0.5f * (f[2 * i] + f[2 * i + 1]) * OutputLimiter::HeadroomGain();
        Mix_FreeChunk(chunk);
        return mid;
    }

    // A mixer position as an index into the capture: the output is the limiter's delay behind
    // the mixer's input.
    std::int64_t Index(std::int64_t position) const {
        return position - capturedFrom + OutputLimiter::kDelayFrames;
    }

    // The music in the capture: the tune from its start, at the volume the music source had
    // in each frame (the mixer's volume steps, as it applies them).
    std::vector<float> Music(const std::vector<float>& tune, const std::vector<float>& mid) {
        std::vector<float> music(mid.size(), 0.0f);
        if (tune.empty() || musicVolumes.empty()) return music;
        auto volumeAt = [&](std::int64_t n) {
            auto it = std::upper_bound(musicVolumes.begin(), musicVolumes.end(), n,
                                       [&](std::int64_t v, const auto& e) { return v < Index(e.first); });
            float v = it == musicVolumes.begin() ? 0.0f : std::prev(it)->second;
            return std::lround(v * MIX_MAX_VOLUME) / static_cast<float>(MIX_MAX_VOLUME);
        };
        // The stream begins where the mixer stood when the tune was asked for; its decoder
        // may hold back a few frames, so it is found by the stretch from 2 to 3 s in, where
        // it is loud, within two buffers of there.
        const std::int64_t buffer = world->platform->audio.BufferFrames();
        const std::int64_t from = std::max<std::int64_t>(0, Index(musicFrom) - 2 * buffer),
                           to = Index(musicFrom) + 2 * buffer;
        const std::int64_t probe = rate * 2, probeLength = rate;
        double best = -1e30;
        std::int64_t start = from;
        for (std::int64_t s = from; s <= to; ++s) {
            if (static_cast<size_t>(s + probe + probeLength) > mid.size()) break;
            double c = 0;
            for (std::int64_t k = probe; k < probe + probeLength; k += 2)
                c += static_cast<double>(mid[static_cast<size_t>(s + k)]) * tune[static_cast<size_t>(k)];
            if (c > best) best = c, start = s;
        }
        for (std::int64_t n = start; n < static_cast<std::int64_t>(mid.size()); ++n)
            music[static_cast<size_t>(n)] =
                tune[static_cast<size_t>((n - start) % static_cast<std::int64_t>(tune.size()))] * volumeAt(n);
        return music;
    }

    // A source's clip as the mixer adds it to the output, read from the mixer's own copy.
    const std::vector<float>* Mixed(const SoundSource* src) {
        Mix_Chunk* chunk = src->clip ? src->clip->Chunk(world->platform->log) : nullptr;
        if (!chunk) return nullptr;
        int volume = static_cast<int>(std::lround(src->Volume() * MIX_MAX_VOLUME));
        auto key = std::make_pair(src->clip, volume);
        auto found = clips.find(key);
        if (found != clips.end()) return &found->second;
        const float* f = reinterpret_cast<const float*>(chunk->abuf);
        size_t frames = chunk->alen / sizeof(float) / 2;
        std::vector<float> mid(frames);
        float gain = OutputLimiter::HeadroomGain() * static_cast<float>(volume) / MIX_MAX_VOLUME;
        for (size_t i = 0; i < frames; ++i) mid[i] = 0.5f * (f[2 * i] + f[2 * i + 1]) * gain;
        return &clips.emplace(key, std::move(mid)).first->second;
    }

    // Ends the capture (interleaved stereo floats) and checks it against what the disk driver
    // wrote: every block of it that holds sound, in order and sample for sample, with only
    // silence between (what SDL writes while the device is paused or before it began).
    std::vector<float> Capture() {
        HoldMixer(false);
        const size_t block = static_cast<size_t>(world->platform->audio.BufferFrames()) * 2;
        world->platform->audio.Close();
        EXPECT_FALSE(tapGap) << "the mixer's output reached the capture with a gap";
        auto silent = [](const float* b, size_t n) {
            return std::all_of(b, b + n, [](float v) { return v == 0.0f; });
        };
        size_t sounding = 0;  // blocks of the capture with sound in them
        for (size_t b = 0; b + block <= captured.size(); b += block)
            sounding += silent(&captured[b], block) ? 0 : 1;
        std::ifstream in(capturePath, std::ios::binary);
        std::vector<float> written(block);
        size_t next = 0, matched = 0, blocks = 0;
        bool same = true;
        while (same && in.read(reinterpret_cast<char*>(written.data()),
                               static_cast<std::streamsize>(block * sizeof(float)))) {
            ++blocks;
            if (silent(written.data(), block)) continue;
            while (next + block <= captured.size() && silent(&captured[next], block)) next += block;
            same = next + block <= captured.size() &&
                   std::equal(written.begin(), written.end(), captured.begin() + static_cast<std::ptrdiff_t>(next));
            next += block;
            matched += same ? 1 : 0;
        }
        EXPECT_TRUE(same && matched == sounding && in.gcount() == 0)
            << "the disk driver wrote other samples than the mixer's output: " << matched << " of "
            << sounding << " blocks with sound found alike in " << blocks << " written";
        return captured;
    }

    // The whole check on the capture: peak, flat tops, and each sound's level.
    void CheckCapture(const std::vector<std::string>& mustHear) {
        std::vector<float> tune = Tune();
        std::vector<float> out = Capture();
        ASSERT_GT(out.size(), static_cast<size_t>(rate) * 2 * 10) << "less than 10 s captured";
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(20 * std::log10(peak), -0.3f) << "peak of the mix";
        EXPECT_GT(20 * std::log10(peak), -12.0f) << "the mix is near silent";
        for (size_t c = 0; c < 2; ++c) {
            int run = 1, longest = 1;
            for (size_t i = c + 2; i < out.size(); i += 2) {
                run = out[i] == out[i - 2] && std::fabs(out[i]) >= 0.5f ? run + 1 : 1;
                longest = std::max(longest, run);
            }
            EXPECT_LT(longest, 3) << "flat top on channel " << c;
        }
        std::vector<float> mid(out.size() / 2);
        for (size_t i = 0; i < mid.size(); ++i) mid[i] = 0.5f * (out[2 * i] + out[2 * i + 1]);

        // Sounds asked for in one frame start together, where the mixer stood while the frame
        // ran, the limiter's delay into the capture. A sound ends early when its pool source
        // is given the next one.
        struct Group {
            std::string names;
            std::int64_t at;
            std::vector<float> samples;
        };
        std::vector<Group> groups;
        for (size_t i = 0; i < started.size(); ++i) {
            const Started& s = started[i];
            if (i == 0 || started[i - 1].frame != s.frame) groups.push_back({"", Index(s.at), {}});
            Group& g = groups.back();
            size_t length = s.samples->size();
            for (size_t k = i + 1; k < started.size(); ++k)
                if (started[k].source == s.source) {
                    length = std::min(length, static_cast<size_t>(started[k].at - s.at));
                    break;
                }
            if (g.samples.size() < length) g.samples.resize(length, 0.0f);
            for (size_t k = 0; k < length; ++k) g.samples[k] += (*s.samples)[k];
            g.names += (g.names.empty() ? "" : "+") + s.name;
        }
        // What the mix should hold: the music and every sound where it was started.
        std::vector<float> placed = Music(tune, mid);
        for (const Group& g : groups)
            for (size_t k = 0; k < g.samples.size() && static_cast<size_t>(g.at) + k < placed.size(); ++k)
                placed[static_cast<size_t>(g.at) + k] += g.samples[k];
        // A group's level is the gain that best fits it to the capture over its first 50 ms,
        // fitted together with one gain for everything else there (the music, the other
        // sounds): 1 when it sounds as loud as the mix should make it. A sound is measured
        // where it is at least a third of what is heard (the beats always are).
        const auto window = static_cast<size_t>(rate / 20);
        // JKB_MIX_LIST=1 prints every reading: sound | where | share of what is heard | level.
        const bool list = std::getenv("JKB_MIX_LIST") != nullptr;
        std::vector<std::string> heard;
        for (const Group& g : groups) {
            if (g.samples.size() < window || static_cast<size_t>(g.at) + window > mid.size()) continue;
            double xx = 0, xo = 0, oo = 0, xy = 0, oy = 0, yy = 0;
            for (size_t k = 0; k < window; ++k) {
                size_t n = static_cast<size_t>(g.at) + k;
                double x = g.samples[k], o = placed[n] - g.samples[k], y = mid[n];
                xx += x * x, xo += x * o, oo += o * o, xy += x * y, oy += o * y, yy += y * y;
            }
            double det = xx * oo - xo * xo;
            double gain = oo > 1e-9 && det > 1e-12 ? (xy * oo - oy * xo) / det : xy / xx;
            double db = 20 * std::log10(std::max(gain, 1e-6));
            if (list)
                std::printf("%s | %lld | %.2f | %+.3f dB\n", g.names.c_str(),
                            static_cast<long long>(g.at), yy > 0 ? xx / yy : 0.0, db);
            if (xx < yy / 3) continue;  // mostly other sounds and the music here
            EXPECT_LT(std::fabs(db), 1.0) << g.names << " at frame " << g.at << ": " << db << " dB";
            heard.push_back(g.names);
        }
        if (list) {
            // The capture's fingerprint (FNV-1a of its bytes): the same on every run.
            std::uint64_t hash = 14695981039346656037ull;
            for (unsigned char c : std::string_view(reinterpret_cast<const char*>(out.data()),
                                                    out.size() * sizeof(float)))
                hash = (hash ^ c) * 1099511628211ull;
            std::printf("peak %.2f dBFS; the mixer ran up to %lld frames ahead of the scene; "
                        "%zu frames captured, fingerprint %016llx\n",
                        20 * std::log10(peak), static_cast<long long>(lead), out.size() / 2,
                        static_cast<unsigned long long>(hash));
        }
        // The lock-step itself: the mixer never stood a whole block past the scene's time.
        EXPECT_LT(lead, world->platform->audio.BufferFrames()) << "the mixer ran ahead of the scene";
        for (const std::string& n : mustHear) {
            bool found = false;
            for (const std::string& h : heard) found = found || h == n;
            EXPECT_TRUE(found) << n << " not heard";
        }
        if (HasFailure()) {
            // Kept for a look (stereo 32-bit floats at the mixer's rate), beside the list
            // of what started where (frame, sound, its index in the capture, and how far
            // the mixer had run by the end of that frame).
            std::string name = std::string("mix-capture-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::ofstream raw(name + ".raw", std::ios::binary);
            raw.write(reinterpret_cast<const char*>(out.data()),
                      static_cast<std::streamsize>(out.size() * sizeof(float)));
            std::ofstream list(name + ".txt");
            for (const Started& s : started)
                list << s.frame << ' ' << s.name << ' ' << Index(s.at) << ' ' << Index(s.after) << '\n';
            ADD_FAILURE() << "capture kept as " << name << ".raw and .txt; the mixer ran up to "
                          << lead << " frames ahead of the scene";
        }
    }

    // From the main menu into a two-player game in the normal rule ("VersusButton" or
    // "TimeAttackButton").
    void IntoTwoPlayer(const std::string& kind, const std::string& page) {
        ToMultiGame(kind, "NormalButton");
        ASSERT_TRUE(RunUntil([&] { return Active(page); }, 3));
    }

    TempDir captureDir;
    std::string capturePath;
    SDL_AudioDeviceID device = 0;
    bool held = false;
    int rate = 44100;
    bool synced = false;
    std::int64_t offset = 0, mixedBefore = 0, lead = 0;
    int frames = 0;
    int musicPlays = 0;
    std::int64_t musicFrom = 0;
    std::vector<std::pair<std::int64_t, float>> musicVolumes;  // mixer position, volume
    // The capture, filled on the audio thread: the mixer's output from capturedFrom to
    // capturedTo, in its positions.
    std::mutex tapMutex;
    std::condition_variable tapMoved;
    std::vector<float> captured;
    std::int64_t capturedFrom = 0, capturedTo = 0, target = 0;
    bool tapGap = false;
    std::map<const SoundSource*, int> playsSeen;
    std::map<std::pair<const SoundClip*, int>, std::vector<float>> clips;
    std::vector<Started> started;
};

TEST_F(MixCapture, SinglePlayerRoundsNeverClipAndKeepEverySoundAtItsLevel) {
    IntoStage("NormalButton", 1);
    using GPM = GamePlayManager;
    GPM& engine = *GPM::manager;
    const char* buttons[] = {"", "SingleGame/BottomBand/Rock", "SingleGame/BottomBand/Paper",
                             "SingleGame/BottomBand/Scissors"};
    // Three rounds won, one lost with a wrong hand, one lost with no hand.
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(RunUntil([&] { return engine.Round() == GPM::ROUNDPHASE::PON; }, 10));
        int shown = static_cast<int>(engine.EnemyHand());
        int beats = shown % 3 + 1;  // paper over rock, scissors over paper, rock over scissors
        if (round < 3) Press(buttons[beats]);
        if (round == 3) Press(buttons[shown]);
        ASSERT_TRUE(RunUntil([&] { return engine.Round() == GPM::ROUNDPHASE::RESULT; }, 5));
        ASSERT_TRUE(RunUntil([&] { return engine.Round() != GPM::ROUNDPHASE::RESULT; }, 5));
    }
    Idle(1);
    CheckCapture({"jan+clap", "ken+clap_one", "pon", "pon_two", "correct", "wrong"});
}

TEST_F(MixCapture, VersusRoundsNeverClipAndKeepEverySoundAtItsLevel) {
    IntoTwoPlayer("VersusButton", "VersusGame");
    using VGM = VersusGameManager;
    VGM& engine = *VGM::manager;
    const std::string top = "VersusGame/TopBand/TopSide/TopControl/";
    const char* names[] = {"", "Rock", "Paper", "Scissors"};
    // The top player sets rock, paper, scissors; the bottom player beats the first two and
    // throws the same hand at the third.
    for (int round = 0; round < 3; ++round) {
        auto& control = Comp<VersusTopControl>("VersusGame/TopBand");
        ASSERT_TRUE(RunUntil(
            [&] { return control.Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }, 10));
        int set = round + 1;
        Press(top + names[set]);
        Press(top + "OkButton");
        ASSERT_TRUE(RunUntil([&] { return engine.Round() == VGM::ROUNDPHASE::JAN; }, 5));
        int answer = round < 2 ? set % 3 + 1 : set;
        Press(std::string("VersusGame/BottomBand/") + names[answer]);
        ASSERT_TRUE(RunUntil([&] { return engine.Round() == VGM::ROUNDPHASE::RESULT; }, 5));
        ASSERT_TRUE(RunUntil([&] { return engine.Round() != VGM::ROUNDPHASE::RESULT; }, 5));
    }
    Idle(1);
    CheckCapture({"jan+clap", "ken+clap_one", "correct", "wrong"});
}

TEST_F(MixCapture, TimeAttackRoundsNeverClipAndKeepEverySoundAtItsLevel) {
    IntoTwoPlayer("TimeAttackButton", "TimeAttackGame");
    using TA = TimeAttackGameManager;
    auto& engine = Comp<TA>("TimeAttackGame");
    auto button = [](bool topPlayer, int hand) {
        const char* names[] = {"", "Rock", "Paper", "Scissors"};
        return std::string("TimeAttackGame/") + (topPlayer ? "Top" : "Bottom") + "/Player/Band/" +
               names[hand];
    };
    // The bottom player wins, the top player wins, one wrong answer and then the other
    // player's right one at "PON !", and both wrong.
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(RunUntil([&] { return engine.Round() == TA::ROUNDPHASE::PON; }, 12));
        int shown = static_cast<int>(engine.EnemyHand());
        int right = shown % 3 + 1;
        if (round == 0) Press(button(false, right));
        if (round == 1) Press(button(true, right));
        if (round >= 2) Press(button(true, shown));
        if (round >= 2) {
            ASSERT_TRUE(RunUntil([&] { return engine.Round() == TA::ROUNDPHASE::PONTWO; }, 5));
        }
        if (round == 2) Press(button(false, right));
        if (round == 3) Press(button(false, shown));
        ASSERT_TRUE(RunUntil([&] { return engine.Round() == TA::ROUNDPHASE::NOTREADY; }, 5));
    }
    Idle(1);
    CheckCapture({"jan+clap", "ken+clap_one", "pon+swipe", "pon_two", "ready", "go"});
}
