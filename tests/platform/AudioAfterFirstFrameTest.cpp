// A window opens its sound device (and SDL_mixer) once its first frame is on screen: what was
// asked of the sound before then is heard as it would have been with the device open.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/Sound.h"
#include "support/TestPlatform.h"

namespace {
// A platform whose device is not opened with it, as in a window, with the tune and an effect
// on sources of their own.
struct LateDevice {
    TestWorld world{false};
    SoundSource* tune = nullptr;
    SoundSource* other = nullptr;
    SoundSource* effect = nullptr;
    LateDevice() {
        SceneObject& o = world.Root().AddChild("Speakers");
        tune = &o.Add<SoundSource>();
        other = &o.AddChild("Other").Add<SoundSource>();
        effect = &o.Add<SoundSource>();
        world.scene->Start();
        tune->clip = other->clip = world.platform->assets.GetSound("bgm");
        tune->loop = other->loop = true;
        effect->clip = world.platform->assets.GetSound("button");
    }
    bool Open() { return world.platform->audio.Open(world.platform->log); }
};
}  // namespace

TEST(AudioAfterFirstFrame, ATuneAskedForBeforeTheDeviceOpensPlaysOnceItDoes) {
    struct Case {
        const char* what;
        void (*before)(LateDevice&);
        bool tunePlays, otherPlays, paused;
    } cases[] = {
        {"asked for", [](LateDevice& d) { d.tune->Play(); }, true, false, false},
        {"asked for, then stopped",
         [](LateDevice& d) {
             d.tune->Play();
             d.tune->Stop();
         },
         false, false, false},
        {"asked for, then its object hidden",
         [](LateDevice& d) {
             d.other->Play();
             d.other->Object().SetActive(false);
         },
         false, false, false},
        {"asked for by one source, then another",
         [](LateDevice& d) {
             d.tune->Play();
             d.other->Play();
         },
         false, true, false},
        {"asked for while the game is away",
         [](LateDevice& d) {
             d.tune->Play();
             d.world.platform->audio.SetPaused(true);
         },
         true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LateDevice d;
        c.before(d);
        ASSERT_TRUE(d.Open());
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.tunePlays || c.otherPlays);
        EXPECT_EQ(d.tune->IsPlaying(), c.tunePlays);
        EXPECT_EQ(d.other->IsPlaying(), c.otherPlays);
        const SoundSource* owner = c.tunePlays ? d.tune : c.otherPlays ? d.other : nullptr;
        EXPECT_EQ(d.world.platform->audio.MusicOwner(), owner);
        EXPECT_EQ(Mix_PausedMusic() != 0, c.paused);
        EXPECT_EQ(d.world.platform->audio.Paused(), c.paused);
        EXPECT_LE(d.tune->PlayCount(), 1) << "opening the device is not a second play";
        // Stopping it after stops the stream.
        d.tune->Stop();
        d.other->Stop();
        EXPECT_FALSE(Mix_PlayingMusic());
    }
}

TEST(AudioAfterFirstFrame, AnEffectAskedForBeforeTheDeviceIsNotPlayedLate) {
    LateDevice d;
    d.effect->Play();
    EXPECT_TRUE(d.effect->IsPlaying()) << "it keeps time by the scene clock meanwhile";
    ASSERT_TRUE(d.Open());
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(d.world.platform->audio.MusicOwner(), nullptr);
}

TEST(AudioAfterFirstFrame, ClipsWaitForTheDeviceToBeRead) {
    LateDevice d;
    Assets& assets = d.world.platform->assets;
    const int asked = 2;  // the tune and the effect
    EXPECT_FALSE(assets.DecodeNext()) << "nothing can be read before the device opens";
    EXPECT_FALSE(assets.DecodeNext());
    EXPECT_EQ(assets.SoundsRead(), 0);
    ASSERT_TRUE(d.Open());
    int reads = 0;
    while (assets.DecodeNext()) ++reads;
    EXPECT_EQ(reads, asked) << "every clip asked for is read once the device is open";
    EXPECT_EQ(assets.SoundsRead(), asked);
}
