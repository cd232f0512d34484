// Pausing the versus game through the real scene: the overlay reads for both players, the
// app going away and coming back holds the hider, the clock and the slides, the back key and
// the pause button, going on, and leaving for the end panel with the score so far.
#include "app/FrameStep.h"
#include "platform/ImageElement.h"
#include "platform/TextLabel.h"
#include "scene/PauseOverlay.h"
#include "support/Screens.h"
#include "versus/VersusFixture.h"

namespace {
constexpr const char* kOverlay = "VersusGame/Pause/Overlay";
constexpr const char* kPauseButton = "VersusGame/Pause/PauseButton";
}  // namespace

class VersusPause : public VersusGame {
  protected:
    struct Still {
        float clock, hider;
        Vec2 topHand, botHand;
        std::string mid;
        Colour hiderColour;
        bool operator==(const Still&) const = default;
    };
    Still Now() {
        return {engine->Clock(),
                engine->HiderProgress(),
                Obj("VersusGame/Field/TopHand").Rect().anchoredPosition,
                Obj("VersusGame/Field/BotHand").Rect().anchoredPosition,
                Comp<TextLabel>("VersusGame/Field/Beat/MidText").text,
                Comp<ImageElement>("VersusGame/Hider").colour};
    }
    bool Paused() { return Active(kOverlay) && Obj("VersusGame").PausedSelf(); }
    void ExpectStandsStill() {
        Still before = Now();
        Seconds(2);
        EXPECT_TRUE(Now() == before) << "clock " << before.clock << " -> " << engine->Clock();
    }
};

TEST_F(VersusPause, TheOverlayFacesBothPlayers) {
    Open(1);
    Seconds(0.2f);
    Tap(kPauseButton);
    ASSERT_TRUE(Paused());
    for (const char* card : {"TopCard", "Card"}) {
        std::string path = std::string(kOverlay) + "/" + card;
        EXPECT_EQ(Comp<TextLabel>(path + "/Title").text, "Paused");
        EXPECT_EQ(Comp<TextLabel>(path + "/LeaveCaption").text, "End game");
    }
    EXPECT_EQ(Obj(std::string(kOverlay) + "/TopCard").Rect().rotation, 180);
    EXPECT_GT(world->Centre(Obj(std::string(kOverlay) + "/Card")).y, 1920 / 2)
        << "the bottom player's card lies in the bottom half";
    EXPECT_LT(world->Centre(Obj(std::string(kOverlay) + "/TopCard")).y, 1920 / 2);
    // The player across the device goes on with its card's button, or its confirm key.
    Tap(std::string(kOverlay) + "/TopCard/GoOnButton");
    EXPECT_FALSE(Paused());
    Tap(kPauseButton);
    Key(Key::R);
    EXPECT_FALSE(Paused());
}

TEST_F(VersusPause, AwayAndBackTheHiderAndTheRoundStandStill) {
    Open(2);
    FrameStep step(*world->platform, S());
    Seconds(0.3f);  // the hider is fading
    step.SetHidden(true);
    step.SetHidden(false);
    ASSERT_TRUE(Paused());
    ExpectStandsStill();
    Tap(kOverlay);
    ASSERT_FALSE(Paused());

    TopPicks(Hand::PAPER);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PON; }));
    Seconds(0.05f);  // the top hand slides in
    step.SetFocused(false);
    step.SetFocused(true);
    ASSERT_TRUE(Paused());
    ExpectStandsStill();
    Key(Key::Num3);  // the bottom player's keys reach nothing under the overlay
    EXPECT_EQ(engine->PlayerHand(), Hand::NotPicked);
    Key(Key::Space);
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::RESULT; }, 3));
}

TEST_F(VersusPause, LeaveEndsOnTheEndPanelWithTheScoreSoFar) {
    Open(1);
    Round(Hand::ROCK, Hand::PAPER);
    Round(Hand::SCISSORS, Hand::ROCK);
    TopPicks(Hand::PAPER);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::KEN; }));
    Key(Key::Escape);  // the page's back button is covered during the beats: it pauses
    ASSERT_TRUE(Paused());
    Tap(std::string(kOverlay) + "/Card/LeaveButton");
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::OVER);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 5));
    EXPECT_EQ(Comp<TextLabel>("VersusGame/EndPanel/Bottom/Card/ScoreText").text,
              "FINISHED\nWITH SCORE\n\n2");
    EXPECT_FALSE(Active(kPauseButton)) << "no pause over the end panel";
    FrameStep step(*world->platform, S());
    step.SetHidden(true);
    step.SetHidden(false);
    EXPECT_FALSE(Paused());
}

TEST_F(VersusPause, NothingToPauseBehindTheFirstGamesTutorial) {
    Open(1, false);
    Seconds(0.5f);
    EXPECT_FALSE(Active(kPauseButton)) << "no pause button beside the tutorial's card";
    FrameStep step(*world->platform, S());
    step.SetHidden(true);
    step.SetHidden(false);
    EXPECT_FALSE(Paused());
    Key(Key::Escape);
    EXPECT_FALSE(Paused());
    // Closed: the hider fades and the button comes with it.
    Tap("TutorialOverlay/Card/BackButton");
    Seconds(0.6f);
    EXPECT_GT(engine->HiderProgress(), 0);
    EXPECT_TRUE(Active(kPauseButton));
}

TEST_F(VersusPause, LeavingDuringTheHidersFadeStartsNoPickBehindTheEndPanel) {
    Open(1);
    Seconds(0.3f);  // the hider is fading
    Tap(kPauseButton);
    ASSERT_TRUE(Paused());
    Tap(std::string(kOverlay) + "/Card/LeaveButton");
    Seconds(2);  // longer than the rest of the fade
    EXPECT_EQ(engine->Phase(), VGM::GAMEPHASE::OVER);
    EXPECT_NE(Top().Phase(), VersusTopControl::TOPCONTROLPHASE::SELECTING);
    EXPECT_FALSE(Active(std::string(kTop) + "PickText")) << "no pick starts behind the panel";
    EXPECT_TRUE(Active("VersusGame/TopBand/TopSide/BackButtonBlocker"));
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 5));
    EXPECT_EQ(Comp<TextLabel>("VersusGame/EndPanel/Bottom/Card/ScoreText").text,
              "FINISHED\nWITH SCORE\n\n0");
}

TEST_F(VersusPause, AGameLeftAfterTheBottomPickLeavesNoPickToTheNextGame) {
    Open(1);
    TopPicks(Hand::ROCK);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
    Tap(kBottom + HandName(Hand::PAPER));
    // Left with the tick showing, both hands out and the pick still held.
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::RESULT; }));
    ASSERT_TRUE(Active("VersusGame/Field/Marker"));
    Tap(kPauseButton);
    ASSERT_TRUE(Paused());
    Tap(std::string(kOverlay) + "/Card/LeaveButton");
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 5));
    Tap("VersusGame/EndPanel/Bottom/Card/ScoreText/BackButton");
    ASSERT_TRUE(RunUntil([&] { return !Active("VersusGame"); }, 2));

    Obj("MenuHub").SetActive(false);
    Obj("VersusGame").SetActive(true);
    EXPECT_FALSE(Active("VersusGame/Field/Marker"));
    Seconds(0.5f);
    EXPECT_GE(BoxOf(Obj("VersusGame/Field/TopHand")).bottom, BoxOf(Obj("VersusGame/Field")).top)
        << "the last game's hand has slid out under the hider";
    // The next game's first round, with no answer from the bottom player: a miss, and no
    // hand shows for the bottom player.
    TopPicks(Hand::ROCK);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PONTWO; }));
    EXPECT_EQ(engine->PlayerHand(), Hand::NotPicked);
    Seconds(0.1f);
    EXPECT_EQ(Comp<ImageElement>("VersusGame/Field/BotHand").colour.a, 0);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::RESULT; }));
    EXPECT_EQ(engine->Score(), 0);
    EXPECT_EQ(engine->Lives(), 2);
}
