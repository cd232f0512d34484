// Sounds are read when they are needed, not at start-up: a clip knows its length from the
// file's header, short clips decode on first play or one a frame once the game is on screen,
// and the tune streams through the mixer's one music stream.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Sound.h"
#include "scene/GameScene.h"
#include "support/TestPlatform.h"

namespace {
std::vector<std::string> SoundNames(const char* extension) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(JKB_SOURCE_ASSET_DIR "/sounds"))
        if (e.path().extension() == extension) names.push_back(e.path().stem().string());
    return names;
}
}  // namespace

TEST(SoundLoading, EveryClipsLengthFromItsHeadersIsTheLengthOfItsDecodedSamples) {
    TestWorld world(true);
    ASSERT_TRUE(world.platform->audio.IsOpen());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
    std::vector<std::string> names = SoundNames(".ogg");
    EXPECT_GE(names.size(), 20u) << "the effects, the calls and the tune";
    EXPECT_TRUE(SoundNames(".wav").empty()) << "every sound is shipped as Ogg Vorbis";
    for (const std::string& name : names) {
        const SoundClip* clip = world.platform->assets.GetSound(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->Loaded()) << name;
        // The tune streams; its whole length is read here by decoding the file apart.
        Mix_Chunk* whole = clip->Streamed() ? Mix_LoadWAV((JKB_SOURCE_ASSET_DIR "/sounds/" + name + ".ogg").c_str())
                                            : clip->Chunk(world.platform->log);
        ASSERT_NE(whole, nullptr) << name << ": " << Mix_GetError();
        float decoded = static_cast<float>(whole->alen) /
                        static_cast<float>(freq * channels * ((format & 0xFF) / 8));
        if (clip->Streamed()) Mix_FreeChunk(whole);
        EXPECT_NEAR(clip->Length(), decoded, 0.002f) << name;
        EXPECT_EQ(clip->Streamed(), clip->Length() > Assets::kLongestDecodedSound) << name;
    }
}

TEST(SoundLoading, StartingTheGameReadsNoSoundAndTheLoopReadsThemAllAfterwards) {
    TestWorld world(true);
    std::string error;
    ASSERT_TRUE(BuildGameScene(*world.scene, {}, error)) << error;
    std::vector<const SoundClip*> clips;
    for (const char* ext : {".wav", ".ogg"})
        for (const std::string& name : SoundNames(ext))
            clips.push_back(world.platform->assets.GetSound(name));
    for (const SoundClip* c : clips) EXPECT_FALSE(c->Loaded()) << c->Name();
    world.Frames(1);  // the first frame: nothing read before it is on screen
    for (const SoundClip* c : clips) EXPECT_FALSE(c->Loaded()) << c->Name();
    int reads = 0;
    while (world.platform->assets.DecodeNext()) ++reads;
    EXPECT_EQ(reads, static_cast<int>(clips.size()));
    for (const SoundClip* c : clips) {
        EXPECT_TRUE(c->Loaded()) << c->Name();
        if (c->Streamed())
            EXPECT_NE(c->Music(world.platform->log), nullptr) << c->Name();
        else
            EXPECT_NE(c->Chunk(world.platform->log), nullptr) << c->Name();
    }
}

TEST(SoundLoading, TheTuneStreamsAndTheStreamGoesToTheLastSourceThatPlaysIt) {
    TestWorld world(true);
    const SoundClip* tune = world.platform->assets.GetSound("bgm");
    ASSERT_NE(tune, nullptr);
    EXPECT_TRUE(tune->Streamed());
    SceneObject& o = world.Root().AddChild("Speakers");
    auto& a = o.Add<SoundSource>();
    auto& b = o.Add<SoundSource>();
    world.scene->Start();
    a.clip = b.clip = tune;
    a.loop = true;
    a.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(Mix_PlayingMusic());
    a.SetVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    b.Play();
    EXPECT_FALSE(a.IsPlaying()) << "the stream went to the other source";
    EXPECT_TRUE(b.IsPlaying());
    a.Stop();
    EXPECT_TRUE(b.IsPlaying()) << "stopping a source without the stream leaves it";
    o.SetActive(false);
    EXPECT_FALSE(Mix_PlayingMusic());
}

namespace {
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

// Damaged files: each plays silently for a second (its length cannot be read) and says once
// that it could not be decoded.
TEST(SoundLoading, AFileThatIsNoSoundPlaysSilentlyForASecondAndSaysSoOnce) {
    const std::string real = Bytes(JKB_SOURCE_ASSET_DIR "/sounds/jan.ogg");
    ASSERT_GT(real.size(), 200u);
    std::string notVorbis = real;
    notVorbis.replace(29, 6, "vorbiz");  // the identification header's name
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"broken.wav", "RIFF, but nothing after"},
        {"broken.ogg", "OggS, but nothing after"},
        {"broken.ogg", real.substr(0, 60)},  // the headers and no sound
        {"broken.ogg", notVorbis},           // an Ogg stream, not Vorbis
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", " + std::to_string(c.bytes.size()) + " bytes");
        TempDir assets;
        std::filesystem::create_directories(assets.path + "/sounds");
        std::ofstream(assets.path + "/sounds/" + c.file, std::ios::binary) << c.bytes;
        PlatformOptions o = TestOptions(assets.path, true);
        o.assetDirectory = assets.path;
        Platform platform(o);
        Scene scene(platform);
        const SoundClip* clip = platform.assets.GetSound("broken");
        ASSERT_NE(clip, nullptr);
        EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
        EXPECT_FALSE(clip->Streamed());
        SceneObject& obj = scene.Root().AddChild("Speaker");
        auto& src = obj.Add<SoundSource>();
        scene.Start();
        src.clip = clip;
        src.Play();
        src.Play();
        EXPECT_TRUE(src.IsPlaying()) << "keeps time as a source without a device does";
        int reports = 0;
        for (const Log::Entry& e : platform.log.Entries())
            reports += e.error && e.text.rfind("Assets: could not decode sound broken", 0) == 0;
        EXPECT_EQ(reports, 1);
    }
}

// A download cut short: the clip plays what arrived, and its length is not read from pages
// that are not there.
TEST(SoundLoading, AnOggFileCutShortPlaysWhatItHolds) {
    const std::string real = Bytes(JKB_SOURCE_ASSET_DIR "/sounds/win_stage.ogg");
    TempDir assets;
    std::filesystem::create_directories(assets.path + "/sounds");
    std::ofstream(assets.path + "/sounds/cut.ogg", std::ios::binary) << real.substr(0, real.size() / 2);
    PlatformOptions o = TestOptions(assets.path, true);
    o.assetDirectory = assets.path;
    Platform platform(o);
    const SoundClip* clip = platform.assets.GetSound("cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f) << "unknown, so the stand-in length";
    EXPECT_FALSE(clip->Streamed());
    ASSERT_TRUE(platform.audio.IsOpen());
    Mix_Chunk* chunk = clip->Chunk(platform.log);
    ASSERT_NE(chunk, nullptr);
    EXPECT_GT(chunk->alen, 0u);
}

// The length comes from the last page, however long it is: a last page of the largest size
// an Ogg page may have (255 segments of 255 bytes) starts 65,307 bytes before the end.
TEST(SoundLoading, TheLengthIsReadFromALastPageOfTheLargestSize) {
    std::string bytes = Bytes(JKB_SOURCE_ASSET_DIR "/sounds/jan.ogg");
    ASSERT_GT(bytes.size(), 60u);
    uint32_t rate = 0;
    for (int i = 3; i >= 0; --i) rate = rate << 8 | static_cast<unsigned char>(bytes[40 + i]);
    ASSERT_GT(rate, 0u);
    // A page after the file's last one, of the same stream, ending at 3 seconds.
    std::string page = "OggS";
    page += '\0';                                   // version
    page += '\0';                                   // flags
    const uint64_t granule = uint64_t{rate} * 3;
    for (int i = 0; i < 8; ++i) page += static_cast<char>(granule >> (8 * i));
    page += bytes.substr(14, 4);                    // the stream's serial number
    page += std::string(8, '\0');                   // sequence number and checksum
    page += static_cast<char>(255);                 // segments
    page += std::string(255, static_cast<char>(255));
    page += std::string(255 * 255, '\0');
    ASSERT_EQ(page.size(), 27u + 255 + 255 * 255);
    TempDir assets;
    std::filesystem::create_directories(assets.path + "/sounds");
    std::ofstream(assets.path + "/sounds/long.ogg", std::ios::binary) << bytes + page;
    PlatformOptions o = TestOptions(assets.path, true);
    o.assetDirectory = assets.path;
    Platform platform(o);
    const SoundClip* clip = platform.assets.GetSound("long");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 3.0f, 1e-4f);
}

// A web page fetches the sounds after its first frame: until they are in their folder every
// clip is silent and waits, with nothing logged; once they arrive each takes its file, the
// tune a player already started is heard from its start, an effect already missed is not
// played late, and a sound that never came is logged then.
TEST(SoundLoading, SoundsThatArriveAfterTheStartWaitSilentlyAndThenPlay) {
    TempDir assets;
    std::filesystem::create_directories(assets.path + "/sounds");
    PlatformOptions o = TestOptions(assets.path, true);
    o.assetDirectory = assets.path;
    Platform platform(o);
    ASSERT_TRUE(platform.audio.IsOpen());
    platform.assets.AwaitSounds();
    Scene scene(platform);
    const SoundClip* tune = platform.assets.GetSound("bgm");
    const SoundClip* click = platform.assets.GetSound("button");
    const SoundClip* never = platform.assets.GetSound("never");
    for (const SoundClip* c : {tune, click, never}) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->Awaited()) << c->Name();
    }
    for (const Log::Entry& e : platform.log.Entries())
        EXPECT_EQ(e.text.find("sound"), std::string::npos) << e.text;
    EXPECT_FALSE(platform.assets.DecodeNext()) << "nothing to read yet";

    SceneObject& o2 = scene.Root().AddChild("Speakers");
    auto& music = o2.Add<SoundSource>();
    auto& effect = o2.Add<SoundSource>();
    scene.Start();
    music.clip = tune;
    music.loop = true;
    effect.clip = click;
    music.Play();
    effect.Play();
    EXPECT_TRUE(music.IsPlaying()) << "keeps time while it waits";
    EXPECT_FALSE(Mix_PlayingMusic());
    scene.Frame(1.0f / 60);
    EXPECT_EQ(music.PlayCount(), 1);

    for (const char* f : {"bgm.ogg", "button.ogg"})
        std::filesystem::copy_file(JKB_SOURCE_ASSET_DIR "/sounds/" + std::string(f),
                                   assets.path + "/sounds/" + f);
    platform.assets.SoundsArrived();
    EXPECT_FALSE(tune->Awaited());
    EXPECT_TRUE(tune->Streamed());
    EXPECT_NEAR(tune->Length(), 32.0f, 0.01f);
    EXPECT_FALSE(click->Streamed());
    EXPECT_LT(click->Length(), 0.5f);
    int missing = 0;
    for (const Log::Entry& e : platform.log.Entries())
        missing += e.error && e.text == "Assets: missing sound never";
    EXPECT_EQ(missing, 1);

    scene.Frame(1.0f / 60);
    EXPECT_TRUE(Mix_PlayingMusic()) << "the tune started for real";
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.PlayCount(), 1) << "the same play, now heard";
    EXPECT_EQ(effect.PlayCount(), 1) << "the missed click is not played late";
    while (platform.assets.DecodeNext()) {
    }
    EXPECT_NE(click->Chunk(platform.log), nullptr);
    Mix_HaltMusic();
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(Mix_PlayingMusic()) << "started once, not again every frame";
}

// The other order on a page: the sounds are in before the device has opened (it opens after
// the first frame). The tune played meanwhile waits for the device, then is heard.
TEST(SoundLoading, ATuneWhoseFileArrivesBeforeTheDeviceOpensStartsWhenItOpens) {
    TempDir assets;
    std::filesystem::create_directories(assets.path + "/sounds");
    PlatformOptions o = TestOptions(assets.path, true);
    o.assetDirectory = assets.path;
    o.openAudioLater = true;
    o.soundsArriveLater = true;
    Platform platform(o);
    Scene scene(platform);
    SceneObject& speaker = scene.Root().AddChild("Speaker");
    auto& music = speaker.Add<SoundSource>();
    music.clip = platform.assets.GetSound("bgm");
    music.loop = true;
    scene.Start();
    music.Play();
    std::filesystem::copy_file(JKB_SOURCE_ASSET_DIR "/sounds/bgm.ogg", assets.path + "/sounds/bgm.ogg");
    platform.assets.SoundsArrived();
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(platform.audio.IsOpen());
    EXPECT_TRUE(music.IsPlaying()) << "by the scene clock";
    ASSERT_TRUE(platform.audio.Open(platform.log));
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(music.PlayCount(), 1);
}
