// Every text of the two-player pages, read from the drawn pixels, stands out from what lies
// behind it by at least 4.5 : 1 (support/ContrastCheck.h), at the moments of a game where
// each is shown in full.
#include <string>

#include "scenario/TimeAttackFixture.h"
#include "support/ContrastCheck.h"
#include "versus/VersusFixture.h"

using VersusContrast = contrast_check::Contrast<VersusGame>;
using TimeAttackContrast = contrast_check::Contrast<TimeAttackGame>;

TEST_P(VersusContrast, EveryTextStandsOutFromWhatLiesBehindIt) {
    Open(1);
    ASSERT_TRUE(
        RunUntil([&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Check("VersusGame", "the top player picks");
    TopPicks(Hand::ROCK);
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
    Tap(kBottom + HandName(Hand::SCISSORS));
    Seconds(0.25f);  // the beat's punch has settled
    Check("VersusGame", "JAN");
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PONTWO; }));
    Seconds(0.3f);  // both hands shown
    Check("VersusGame", "the hands shown");
    Tap("VersusGame/Pause/PauseButton");
    Seconds(0.5f);
    Check("VersusGame", "paused");
    Key(Key::Escape);
    ASSERT_TRUE(
        RunUntil([&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Tap(std::string(kTop) + "Paper");
    Check("VersusGame", "OK and cancel");
    Tap(std::string(kTop) + "CancelButton");
    Tap("VersusGame/TopBand/TopSide/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 3));
    Check("VersusGame", "the end panel");
    EXPECT_GE(total, 12);
}

TEST_P(TimeAttackContrast, EveryTextStandsOutFromWhatLiesBehindIt) {
    Open(1);
    Seconds(1.5f);  // the ready-go call, both players' buttons closed
    Check("TimeAttackGame", "ready");
    ToFirstPon();
    Seconds(0.25f);
    Check("TimeAttackGame", "PON");
    Tap("TimeAttackGame/Pause/PauseButton");
    Seconds(0.5f);
    Check("TimeAttackGame", "paused");
    Key(Key::Escape);
    Tap(Button(false, Wrong(engine->EnemyHand())));  // the bottom player's buttons close
    Check("TimeAttackGame", "a wrong answer");
    Tap(Button(true, Right(engine->EnemyHand())));
    ASSERT_TRUE(ToRoundsEnd());
    for (int i = 0; i < 9; ++i) WinRound(true);  // ten for the top player: the panel turns
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 8));
    Check("TimeAttackGame", "the end panel");
    EXPECT_GE(total, 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, VersusContrast, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Screens, TimeAttackContrast, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// Through a whole round, every tenth of a second: the calls and their copies punch in, the
// hands slide out under and past them, the ticks show and the scores count.
TEST_P(VersusContrast, EveryMomentOfARound) {
    Open(1);
    TopPicks(Hand::ROCK);
    keepShots = false;  // the drawings of one round are not for looking at
    bool answered = false, judged = false;
    int moments = 0;
    for (; moments < 60; ++moments) {
        if (!answered && engine->Round() == VGM::ROUNDPHASE::JAN) {
            Tap(kBottom + HandName(Hand::PAPER));
            answered = true;
        }
        judged = judged || engine->Round() == VGM::ROUNDPHASE::RESULT;
        if (judged && engine->Round() != VGM::ROUNDPHASE::RESULT) break;  // the round is over
        Check("VersusGame", "round at " + std::to_string(moments));
        Seconds(0.1f);
    }
    EXPECT_TRUE(answered && judged);
    EXPECT_LT(moments, 60) << "the round ended";
}

TEST_P(TimeAttackContrast, EveryMomentOfARound) {
    Open(1);
    // From when the page's opening fade (the hider) has ended: the ready-go call, then the
    // first round.
    ASSERT_TRUE(RunUntil([&] { return !Active("TimeAttackGame/Hider"); }, 3));
    keepShots = false;
    bool answered = false;
    int moments = 0;
    for (; moments < 80; ++moments) {
        if (!answered && engine->Round() == TA::ROUNDPHASE::PON) {
            Tap(Button(false, Right(engine->EnemyHand())));
            answered = true;
        }
        if (answered &&
            (engine->Round() == TA::ROUNDPHASE::NOTREADY || engine->Phase() == TA::GAMEPHASE::OVER))
            break;  // the next round is coming
        Check("TimeAttackGame", "round at " + std::to_string(moments));
        Seconds(0.1f);
    }
    EXPECT_TRUE(answered);
    EXPECT_LT(moments, 80) << "the round ended";
}
