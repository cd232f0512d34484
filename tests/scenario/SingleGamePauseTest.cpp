// Pausing the single-player game through the real scene: the app going away and coming
// back, the pause button, the back key and the overlay's keys, and both ways out of it.
#include <algorithm>

#include "app/FrameStep.h"
#include "menus/MenuPageHandler.h"
#include "platform/ButtonElement.h"
#include "scenario/SingleGameFixture.h"
#include "scene/PauseOverlay.h"

namespace {
constexpr const char* kPause = "SingleGame/Pause";
constexpr const char* kOverlay = "SingleGame/Pause/Overlay";
constexpr const char* kPauseButton = "SingleGame/Pause/PauseButton";
constexpr const char* kGoOn = "SingleGame/Pause/Overlay/Card/GoOnButton";
constexpr const char* kLeave = "SingleGame/Pause/Overlay/Card/LeaveButton";
}  // namespace

class SingleGamePause : public SingleGame {
  protected:
    // Everything on the page that moves by itself.
    struct Still {
        float clock, introTime, heartTime;
        Vec2 topHand, botHand;
        Vec3 midScale;
        std::string midText;
        bool operator==(const Still&) const = default;
    };
    Still Now() {
        return {engine->Clock(),
                engine->Anim()->StateTime(),
                Comp<AnimationPlayer>("SingleGame/TopBand/Hearts").StateTime(),
                Obj("SingleGame/Field/TopHand").Rect().anchoredPosition,
                Obj("SingleGame/Field/BotHand").Rect().anchoredPosition,
                Obj("SingleGame/Field/Beat/MidText").Rect().localScale,
                Text("SingleGame/Field/Beat/MidText")};
    }
    PauseOverlay& Pause() { return Comp<PauseOverlay>(kPause); }
    bool Paused() { return Pause().IsOpen() && Obj("SingleGame").PausedSelf(); }
    void ToRound(GPM::ROUNDPHASE phase) {
        ASSERT_TRUE(RunUntil([&] {
            return engine->Phase() == GPM::GAMEPHASE::STARTED && engine->Round() == phase;
        }));
    }
    // While paused: frames pass, the page stands, a hand key picks nothing.
    void ExpectStandsStill(float seconds = 2) {
        Still before = Now();
        Key(::Key::Num1);
        Seconds(seconds);
        EXPECT_TRUE(Now() == before) << "clock " << before.clock << " -> " << engine->Clock();
        EXPECT_EQ(engine->PlayerHand(), Hand::NotPicked);
    }
};

TEST_F(SingleGamePause, AwayAndBackTheRoundStandsStillUntilATapOnTheOverlay) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "out of focus");
        Open(1, 0);
        // The music as the intro's tap and the game page leave it.
        AudioManager::manager->StartBGM();
        AudioManager::manager->FadeBGM(0.4f);
        FrameStep step(*world->platform, S());
        ToRound(GPM::ROUNDPHASE::JAN);
        Seconds(0.1f);
        hide ? step.SetHidden(true) : step.SetFocused(false);
        EXPECT_TRUE(Paused()) << "up before the first frame after coming back";
        EXPECT_TRUE(world->platform->audio.Paused());
        EXPECT_FALSE(step.Run(kDt));
        hide ? step.SetHidden(false) : step.SetFocused(true);
        EXPECT_FALSE(world->platform->audio.Paused());
        ASSERT_TRUE(step.Run(kDt));
        ExpectStandsStill();
        // The music goes on at the game page's level.
        EXPECT_FLOAT_EQ(AudioManager::manager->BgmTargetVolume(), 0.4f);
        EXPECT_TRUE(AudioManager::manager->bgmSource->IsPlaying());
        // A tap anywhere on the overlay (here its middle, the card) goes on.
        float clock = engine->Clock();
        Tap(kOverlay);
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(S().AnyPaused());
        Seconds(0.2f);
        EXPECT_GT(engine->Clock(), clock);
    }
}

TEST_F(SingleGamePause, PauseButtonHoldsTheStartSequenceAndTheHandSlides) {
    Open(2, 4);
    Seconds(0.3f);  // READY, with the page's blocker over the hands
    ASSERT_EQ(Text("SingleGame/Field/Beat/MidText"), "READY");
    ASSERT_TRUE(Obj(kPauseButton).ActiveInHierarchy());
    Tap(kPauseButton);
    ASSERT_TRUE(Paused());
    EXPECT_FALSE(Obj(kPauseButton).ActiveSelf()) << "the overlay's own buttons take over";
    ExpectStandsStill(3);
    EXPECT_EQ(Text("SingleGame/Field/Beat/MidText"), "READY");
    Tap(kGoOn);
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(RunUntil([&] { return Text("SingleGame/Field/Beat/MidText") == "GO !"; }, 1.5f));

    // At PON the opponent's hand is sliding in: it stops where it is.
    ToRound(GPM::ROUNDPHASE::PON);
    Seconds(0.05f);
    Tap(kPauseButton);
    ASSERT_TRUE(Paused());
    ExpectStandsStill();
    Tap(kGoOn);
    Seconds(0.5f);
    EXPECT_EQ(Obj("SingleGame/Field/TopHand").Rect().anchoredPosition, engine->topTarget);
}

TEST_F(SingleGamePause, BackKeyPausesARoundAndEscapeReturnSpaceGoOn) {
    Open(3, 0);
    for (::Key goOn : {::Key::Escape, ::Key::Return, ::Key::Space, ::Key::Back}) {
        SCOPED_TRACE(static_cast<int>(goOn));
        ToRound(GPM::ROUNDPHASE::KEN);
        Key(::Key::Escape);
        ASSERT_TRUE(Paused()) << "the page has no back button during a round";
        ExpectStandsStill(0.5f);
        Key(goOn);
        EXPECT_FALSE(Paused());
        Seconds(0.1f);
        EXPECT_TRUE(Obj(kPauseButton).ActiveInHierarchy());
    }
    // The phone's back key pauses as Escape does.
    Key(::Key::Back);
    EXPECT_TRUE(Paused());
}

TEST_F(SingleGamePause, LeaveGoesToTheSingleMenusWithNothingSaved) {
    Open(1, 0);
    PlayRound(true);
    ASSERT_EQ(engine->Score(), 1);
    ToRound(GPM::ROUNDPHASE::PONTWO);
    int saves = LineCount("Data Saved");
    Tap(kPauseButton);
    Tap(kLeave);
    EXPECT_FALSE(Obj("SingleGame").ActiveSelf());
    EXPECT_TRUE(Obj("MenuHub/SingleMenu").ActiveInHierarchy());
    EXPECT_FALSE(S().AnyPaused());
    Seconds(2);
    EXPECT_EQ(LineCount("Data Saved"), saves);
    EXPECT_EQ(Save().scoreNormalEndless, 0) << "the abandoned game scores nothing";
    EXPECT_EQ(SavedFile().scoreNormalEndless, 0);

    // The next game starts afresh, with nothing left over from the abandoned round.
    Comp<MenuPageHandler>("MenuHub").ToSingleGamePage();
    EXPECT_EQ(engine->Phase(), GPM::GAMEPHASE::GETTINGREADY);
    EXPECT_FALSE(Obj("SingleGame/Field/Marker").ActiveSelf());
    EXPECT_TRUE(Obj("SingleGame/BottomBand/Blocker").ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 3));
    EXPECT_EQ(engine->Score(), 0);
    EXPECT_EQ(engine->Lives(), 3);
}

TEST_F(SingleGamePause, NoPauseOverTheEndPanelOrBehindTheTutorial) {
    Open(1, 1, "none");
    ASSERT_TRUE(RunUntil([&] { return PanelOpen(); }, 40));
    Seconds(0.5f);
    EXPECT_FALSE(Obj(kPauseButton).ActiveInHierarchy());
    FrameStep step(*world->platform, S());
    step.SetHidden(true);
    step.SetHidden(false);
    EXPECT_FALSE(Pause().IsOpen());
    Pause().Open();
    EXPECT_FALSE(Pause().IsOpen());
    // The back key is the panel's own back button again.
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 2));
    Key(::Key::Escape);
    EXPECT_FALSE(Pause().IsOpen());
    ASSERT_TRUE(RunUntil([&] { return !Obj("SingleGame").ActiveSelf(); }, 2));

    // A first game waits behind its tutorial: nothing to pause yet.
    Open(1, 1, "none", false);
    Seconds(0.5f);
    FrameStep first(*world->platform, S());
    first.SetFocused(false);
    first.SetFocused(true);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_FALSE(Obj(kPauseButton).ActiveInHierarchy());
}
