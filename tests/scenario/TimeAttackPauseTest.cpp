// Pausing the time-attack game when the app goes away: its ready-go call (a timed sequence)
// and its beat stand still under the overlay until a player goes on.
#include "app/FrameStep.h"
#include "scenario/TimeAttackFixture.h"

TEST_F(TimeAttackGame, AwayAndBackTheReadyGoAndTheBeatStandStill) {
    const std::string overlay = std::string(kPage) + "/Pause/Overlay";
    Open(2);
    FrameStep step(*world->platform, S());
    ASSERT_TRUE(RunUntil([&] { return Call() == "READY"; }, 5));
    step.SetHidden(true);
    EXPECT_FALSE(step.Run(kDt));
    step.SetHidden(false);
    ASSERT_TRUE(Active(overlay));
    Seconds(3);
    EXPECT_EQ(Call(), "READY") << "the ready-go call waits";
    EXPECT_NE(engine->Phase(), TA::GAMEPHASE::JANKENING);
    Tap(overlay);
    EXPECT_FALSE(Active(overlay));
    EXPECT_TRUE(RunUntil([&] { return Call() == "GO!"; }, 1.2f)) << "and goes on where it stood";

    ASSERT_TRUE(ToRound(TA::ROUNDPHASE::KEN));
    step.SetFocused(false);
    step.SetFocused(true);
    ASSERT_TRUE(Active(overlay));
    float clock = engine->Clock();
    Seconds(2);
    EXPECT_EQ(engine->Clock(), clock);
    EXPECT_EQ(engine->Round(), TA::ROUNDPHASE::KEN);
    Key(::Key::Return);
    EXPECT_FALSE(Active(overlay));
    Seconds(0.1f);
    EXPECT_GT(engine->Clock(), clock);
}

TEST_F(TimeAttackGame, AGameLeftAfterOneAnswerLeavesNothingOfItToTheNextGame) {
    const std::string overlay = std::string(kPage) + "/Pause/Overlay";
    Open(1);
    ToFirstPon();
    Tap(Button(false, Wrong(engine->EnemyHand())));
    ASSERT_EQ(Mark(false), "cross");
    Tap(std::string(kPage) + "/Pause/PauseButton");
    ASSERT_TRUE(Active(overlay));
    Tap(overlay + "/Card/LeaveButton");
    ASSERT_TRUE(RunUntil([&] { return !Active(kPage); }, 2));

    Obj("MenuHub").SetActive(false);
    Obj(kPage).SetActive(true);
    EXPECT_EQ(Mark(false), "") << "the last game's cross is gone";
    EXPECT_FALSE(Active(Side(false) + "/Player/Band/ResultBlocker"));
    // In the new game's first round the bottom player answers and scores.
    ToFirstPon();
    Tap(Button(false, Right(engine->EnemyHand())));
    EXPECT_EQ(engine->BotScore(), 1);
    EXPECT_EQ(Mark(false), "tick");
}
