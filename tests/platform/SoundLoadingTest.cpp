// Sounds are read when they are needed, not at start-up: a clip knows its length from the
// file's header, short clips decode on first play or one a frame once the game is on screen,
// and the tune streams through the mixer's one music stream.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

TEST(SoundLoading, EveryClipsLengthFromItsHeaderIsTheLengthOfItsDecodedSamples) {
    TestWorld world(true);
    ASSERT_TRUE(world.platform->audio.IsOpen());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
    for (const std::string& name : SoundNames(".wav")) {
        const SoundClip* clip = world.platform->assets.GetSound(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->Loaded()) << name;
        Mix_Chunk* chunk = clip->Chunk(world.platform->log);
        ASSERT_NE(chunk, nullptr) << name;
        float decoded = static_cast<float>(chunk->alen) /
                        static_cast<float>(freq * channels * ((format & 0xFF) / 8));
        EXPECT_NEAR(clip->Length(), decoded, 0.002f) << name;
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

TEST(SoundLoading, AFileThatIsNoSoundPlaysSilentlyForASecondAndSaysSoOnce) {
    TempDir assets;
    std::filesystem::create_directories(assets.path + "/sounds");
    std::ofstream(assets.path + "/sounds/broken.wav") << "RIFF, but nothing after";
    PlatformOptions o = TestOptions(assets.path, true);
    o.assetDirectory = assets.path;
    Platform platform(o);
    Scene scene(platform);
    const SoundClip* clip = platform.assets.GetSound("broken");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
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
