// The effect pool and the music fades of the AudioManager.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "platform/Sound.h"
#include "sound/AudioManager.h"
#include "support/TestPlatform.h"

namespace {
// Checks which source each effect lands on and how the music volume moves, using a real
// AudioManager inside a small test world. Build has to come first in a test, because game and
// audio are null until it runs; it wires sources and clips, then starts the scene. After that a
// test calls the manager, steps frames so that fades can advance, and reads the outcome from the
// sources themselves. The sound and music switches are flipped directly in the save data that
// Data() returns, so a test can change them between two calls.
class AudioManagerTest : public ::testing::Test {
  protected:
    // A GameManager for the switches, and an AudioManager with the given number of sources.
    void Build(int sources) {
        game = &world.Root().AddChild("Game").Add<GameManager>();
        SceneObject& obj = world.Root().AddChild("Audio");
        audio = &obj.Add<AudioManager>();
        // The pool size decides when the turn wraps: with 3 sources the fourth effect is back on
        // source 0.
        for (int i = 0; i < sources; ++i)
            audio->aSource.push_back(&obj.AddChild("S" + std::to_string(i)).Add<SoundSource>());
        audio->bgmSource = &obj.AddChild("Music").Add<SoundSource>();
        audio->bgmSource->loop = true;
        audio->bgmSound = Clip("bgm", 30);
        audio->janSound = Clip("jan");
        audio->kenSound = Clip("ken");
        audio->ponSound = Clip("pon");
        audio->ponTwoSound = Clip("pon_two");
        audio->swipeSound = Clip("swipe");
        audio->wrongSound = Clip("wrong");
        audio->clapOne = Clip("clap_one");
        audio->winStageSound = Clip("win_stage");
        audio->readySound = Clip("ready");
        audio->goSound = Clip("go");
        audio->backSound = Clip("back");
        audio->buttonSound = Clip("button");
        audio->inGameButtonSound = Clip("in_game_button");
        audio->confirmButtonSound = Clip("confirm");
        audio->correctButtonSound = Clip("correct");
        audio->confettiSound = Clip("confetti");
        audio->clapSound = Clip("clap");
        audio->loseSound = Clip("lose");
        audio->winEndlessSound = Clip("win_endless");
        // Started last, once the sources and clips are all in place.
        world.scene->Start();
    }
    // The fixture owns the clips. Each sits behind its own unique_ptr, so the raw pointers given
    // to the manager stay valid when the vector grows, and tests can tell clips apart by address.
    const SoundClip* Clip(const char* name, float length = 2) {
        clips.push_back(std::make_unique<SoundClip>(name, "", length, false));
        return clips.back().get();
    }
    // No range check: i must be below the number given to Build.
    SoundSource& Src(int i) { return *audio->aSource[static_cast<size_t>(i)]; }
    SaveData& Data() { return game->saveData; }

    TestWorld world;
    GameManager* game = nullptr;
    AudioManager* audio = nullptr;
    std::vector<std::unique_ptr<SoundClip>> clips;
};
}  // namespace

// Three plays move the pointer 0, 1, 2 and back to 0, so the fourth effect lands on source 0
// although it is still busy.
TEST_F(AudioManagerTest, EffectsTakeTheSourcesStrictlyInTurnAndTheFourthCutsTheFirst) {
    Build(3);
    audio->PlayJan();
    audio->PlayKen();
    audio->PlayPon();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Src(i).IsPlaying());
    EXPECT_EQ(audio->Pointer(), 0) << "wrapped round";
    audio->PlayPonTwo();  // all three still playing: no search for an idle one
    EXPECT_EQ(Src(0).clip, audio->ponTwoSound);
    // One play for the first effect and one for its replacement.
    EXPECT_EQ(Src(0).PlayCount(), 2) << "the first effect was cut off and replaced";
    EXPECT_EQ(Src(1).clip, audio->kenSound);
    EXPECT_EQ(audio->Pointer(), 1);
}

TEST_F(AudioManagerTest, EachOperationPlaysItsOwnClipAtItsVolume) {
    // Fewer sources than cases, so sources are used again at other volumes. Swipe, case 8, leaves
    // source 0 at 0.25, and PlayWin, case 16, must bring that same source back to 1. A volume that
    // was not set on each play would fail there.
    Build(8);
    // Lambdas rather than member pointers: GCC 12's vptr sanitizer miscompiles a call
    // through a member pointer on a fixture's member, which crashes the Debug build.
    struct Case {
        std::function<void()> play;
        const SoundClip* clip;
        float volume;
    } cases[] = {
        {[&] { audio->PlayJan(); }, audio->janSound, 1},
        {[&] { audio->PlayKen(); }, audio->kenSound, 1},
        {[&] { audio->PlayPon(); }, audio->ponSound, 1},
        {[&] { audio->PlayPonTwo(); }, audio->ponTwoSound, 1},
        {[&] { audio->PlayReady(); }, audio->readySound, 1},
        {[&] { audio->PlayGo(); }, audio->goSound, 1},
        {[&] { audio->PlayBack(); }, audio->backSound, 1},
        {[&] { audio->PlayButton(); }, audio->buttonSound, 1},
        {[&] { audio->PlaySwipe(); }, audio->swipeSound, 0.25f},
        {[&] { audio->PlayInGameButton(); }, audio->inGameButtonSound, 0.7f},
        {[&] { audio->PlayConfirm(); }, audio->confirmButtonSound, 1},
        {[&] { audio->PlayCorrect(); }, audio->correctButtonSound, 1},
        {[&] { audio->PlayConfetti(); }, audio->confettiSound, 1},
        {[&] { audio->PlayClap(); }, audio->clapSound, 1},
        {[&] { audio->PlayClapTwo(); }, audio->clapOne, 1},  // not clapSound
        {[&] { audio->PlayLose(); }, audio->loseSound, 1},
        {[&] { audio->PlayWin(); }, audio->winStageSound, 1},  // the stage fanfare
        {[&] { audio->PlayWinEndless(); }, audio->winEndlessSound, 1},
        {[&] { audio->PlayWrong(); }, audio->wrongSound, 0.7f},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Read before the call, since playing moves the pointer on to the next source.
        int at = audio->Pointer();
        cases[i].play();
        EXPECT_EQ(Src(at).clip, cases[i].clip);
        EXPECT_FLOAT_EQ(Src(at).Volume(), cases[i].volume);
        EXPECT_TRUE(Src(at).IsPlaying());
    }
}

TEST_F(AudioManagerTest, SoundOffDropsEffectsWithoutMovingThePointer) {
    Build(3);
    audio->PlayJan();
    Data().bSound = false;
    // Five calls on three sources: a pointer that still moved would go from 1 to (1 + 5) % 3 = 0,
    // so the check for 1 below cannot pass by a full turn.
    for (int i = 0; i < 5; ++i) audio->PlayKen();
    EXPECT_EQ(audio->Pointer(), 1);
    EXPECT_EQ(Src(1).PlayCount(), 0);
    EXPECT_EQ(Src(1).clip, audio->kenSound) << "the clip is still set on the source";
    Data().bSound = true;
    audio->PlayPon();
    EXPECT_EQ(Src(1).clip, audio->ponSound) << "the next effect uses that same source";
    EXPECT_TRUE(Src(1).IsPlaying());
    EXPECT_EQ(audio->Pointer(), 2);
}

TEST_F(AudioManagerTest, TestKeysSpeakTheFourBeatsTogether) {
    Build(8);
    // Queued out of order on purpose, and all handled in one frame, so the order found on the
    // sources has to come from the manager and not from the key presses.
    for (Key k : {Key::F, Key::A, Key::D, Key::S}) world.platform->input.QueueKey(k);
    world.Frames(1);
    const SoundClip* want[] = {audio->janSound, audio->kenSound, audio->ponSound,
                               audio->ponTwoSound};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Src(i).clip, want[i]) << "in the order A, S, D, F";
        EXPECT_TRUE(Src(i).IsPlaying());
    }
}

// Covers both a first start and a restart in mid-play, which must behave alike.
TEST_F(AudioManagerTest, StartBgmFadesInFromSilenceAndRestartsTheTune) {
    Build(1);
    audio->StartBGM();
    SoundSource& music = *audio->bgmSource;
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.clip, audio->bgmSound);
    // Read before any frame has run: the start itself sets silence, and the rise needs frames.
    EXPECT_FLOAT_EQ(music.Volume(), 0);
    world.Frames(24, 1.0f / 30);  // 0.8 s of frame time
    EXPECT_FLOAT_EQ(music.Volume(), 1);
    audio->FadeBGM(0.4f);  // a game page is shown
    world.Frames(60);
    ASSERT_FLOAT_EQ(music.Volume(), 0.4f);
    // Kept because IsPlaying is true before and after the restart; only a higher play count shows
    // that the tune began again.
    int plays = music.PlayCount();
    audio->StartBGM();  // while playing: from the start, silent, fading in again
    EXPECT_EQ(music.PlayCount(), plays + 1);
    EXPECT_FLOAT_EQ(music.Volume(), 0);
    world.Frames(24, 1.0f / 30);
    EXPECT_FLOAT_EQ(music.Volume(), 1) << "to full volume, whatever the last fade's target";
}

TEST_F(AudioManagerTest, FadeReachesItsTargetExactlyAfterOneSecondAndStays) {
    Build(1);
    audio->StartBGM();
    world.Frames(60);
    audio->FadeBGM(0.4f);
    // A tenth of a second into the fade, enough to have left 1 but not to have reached 0.4.
    world.Frames(6);
    float early = audio->bgmSource->Volume();
    EXPECT_GT(early, 0.4f);
    EXPECT_LT(early, 1.0f) << "on its way down";
    world.Frames(55);  // one second of frame time, and a frame to be sure of the sum
    EXPECT_GE(audio->BgmLerp(), 1);
    // EXPECT_EQ and not EXPECT_FLOAT_EQ: the end of the fade must give the target itself, without
    // a rounding remainder.
    EXPECT_EQ(audio->bgmSource->Volume(), 0.4f) << "lands exactly on the target";
    // Another second shows that the volume neither overshoots nor drifts once the fade is over.
    world.Frames(60);
    EXPECT_EQ(audio->bgmSource->Volume(), 0.4f);
}

TEST_F(AudioManagerTest, FadeBeforeTheMusicStartsOnlySetsTheTarget) {
    Build(1);
    // A level that is neither silence, full volume nor the target, so whatever the manager did to
    // the volume would show.
    audio->bgmSource->SetVolume(0.7f);
    audio->FadeBGM(0.2f);
    // One and a half seconds, longer than a whole fade.
    world.Frames(90);
    EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio->BgmTargetVolume(), 0.2f);
}

TEST_F(AudioManagerTest, FadeIsIgnoredWithMusicOffAndTheEarlierTargetComesBack) {
    Build(1);
    audio->StartBGM();
    world.Frames(60);
    Data().bMusic = false;
    // Mutes at once: the volume is read as 0 before another frame runs.
    audio->StopBGM();
    EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 0);
    audio->FadeBGM(0.4f);  // a game page opens while music is off
    // Still the target that StartBGM set; the refused 0.4 is not kept for later.
    EXPECT_FLOAT_EQ(audio->BgmTargetVolume(), 1);
    world.Frames(60);
    EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 0) << "silent while the switch is off";
    EXPECT_TRUE(audio->bgmSource->IsPlaying()) << "muted, never stopped";
    // Only the switch changes here. No StartBGM follows, so the manager has to notice it in its
    // frames and raise the volume by itself.
    Data().bMusic = true;
    world.Frames(24, 1.0f / 30);
    EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 1) << "back to the menus' level in 0.8 s";
}

// Differs from the test above in that the 0.4 target was set while music was on, so that is the
// level to come back to.
TEST_F(AudioManagerTest, MusicSwitchedOffDuringAFadeDropsAtOnce) {
    Build(1);
    audio->StartBGM();
    world.Frames(60);
    audio->FadeBGM(0.4f);
    world.Frames(20);
    Data().bMusic = false;
    audio->StopBGM();
    // The fade had run for only a third of a second, and its unfinished rest must not lift the
    // volume again.
    world.Frames(5);
    EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 0);
    Data().bMusic = true;
    // Half of the 0.8 s return, so the volume must lie strictly between silence and the target.
    world.Frames(12, 1.0f / 30);
    float half = audio->bgmSource->Volume();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 0.4f);
    world.Frames(12, 1.0f / 30);
    EXPECT_FLOAT_EQ(audio->bgmSource->Volume(), 0.4f);
}
