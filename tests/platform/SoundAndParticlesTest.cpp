// Sound sources on the dummy audio driver, and confetti particles.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/ParticleEmitter.h"
#include "platform/Sound.h"
#include "support/TestPlatform.h"

// Drives sources and an emitter through a TestWorld and checks the state they report, not what is
// heard or drawn. The flag given to TestWorld decides whether there is an audio device; without
// one, a sound ends only as frames advance the scene's clock. The particles age by the same
// frames.
TEST(SoundSourceTest, PlaysStopsAndClampsVolume) {
    TestWorld world(true);
    ASSERT_TRUE(world.platform->audio.IsOpen()) << "the dummy driver opens";
    EXPECT_LE(world.platform->audio.BufferFrames(), 512);
    const SoundClip* clip = world.platform->assets.GetSound("win_stage");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 2.03f, 0.05f);
    SceneObject& o = world.Root().AddChild("Speaker");
    auto& src = o.Add<SoundSource>();
    world.scene->Start();
    src.clip = clip;
    // Out-of-range volumes are pulled to the nearest end: 1.7 becomes 1 and -1 becomes 0.
    src.SetVolume(1.7f);
    EXPECT_EQ(src.Volume(), 1.f);
    src.SetVolume(-1);
    EXPECT_EQ(src.Volume(), 0.f);
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());
    src.Play();
    o.SetActive(false);
    EXPECT_FALSE(src.IsPlaying()) << "a deactivated source falls silent";
    // Counts the starts; neither Stop nor deactivating takes one back.
    EXPECT_EQ(src.PlayCount(), 2);
}

TEST(SoundSourceTest, WithoutADeviceKeepsTimeByTheSceneClock) {
    TestWorld world(false);
    const SoundClip* clip = world.platform->assets.GetSound("jan");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.236f, 0.01f) << "length read from the file";
    SceneObject& o = world.Root().AddChild("Speaker");
    auto& src = o.Add<SoundSource>();
    world.scene->Start();
    src.clip = clip;
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    // 10 frames of 0.03 s make 0.3 s, past the clip's 0.236 s.
    world.Frames(10, 0.03f);
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(world.platform->assets.GetSound("no_such_sound"), nullptr);
    EXPECT_TRUE(world.platform->log.Contains("Assets: missing sound no_such_sound"));
}

TEST(ParticleEmitterTest, ConfettiFliesOutFallsAndFades) {
    TestWorld world;
    SceneObject& camObj = world.Root().AddChild("Camera");
    camObj.Add<Camera>().orthographicSize = 5.68f;
    SceneObject& o = world.Root().AddChild("Confetti");
    auto& up = o.Add<ParticleEmitter>();
    world.scene->Start();
    up.position = {0, -6.05f, 56};
    up.rotation = {-90, 0, 0};
    up.gravityModifier = 2;
    EXPECT_NEAR(up.Direction().y, 1, 1e-5) << "(-90,0,0) shoots up";
    up.rotation = {90, 0, 0};
    EXPECT_NEAR(up.Direction().y, -1, 1e-5) << "(90,0,0) shoots down";
    // Direction follows rotation at once, so it is turned upwards again before emitting.
    up.rotation = {-90, 0, 0};
    up.Emit(120);
    EXPECT_EQ(up.AliveCount(), 120);
    world.Frames(30);
    EXPECT_EQ(up.AliveCount(), 120);
    world.Frames(200);
    EXPECT_EQ(up.AliveCount(), 0) << "every particle fades out within its lifetime";
    // The total still counts particles that have died, unlike AliveCount.
    EXPECT_EQ(up.EmittedTotal(), 120);
}
