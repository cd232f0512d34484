// Every text of the single-player page, read from the drawn pixels, stands out from what lies
// behind it by at least 4.5 : 1 (support/ContrastCheck.h): the calls, the score, the rule and
// the stage, the pause card, both end panels and the rewarded video.
#include <string>

#include "scenario/SingleGameFixture.h"
#include "support/ContrastCheck.h"

using SingleContrast = contrast_check::Contrast<SingleGame>;

TEST_P(SingleContrast, EveryTextStandsOutFromWhatLiesBehindIt) {
    Open(1, 1, "ready");
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::JAN; }));
    Seconds(0.25f);  // the beat's punch has settled
    Check("SingleGame", "JAN");
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PON; }));
    Seconds(0.1f);
    Check("SingleGame", "PON");
    Tap(Button(Scoring(engine->EnemyHand())));
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PONTWO; }));
    Seconds(0.3f);  // both hands shown
    Check("SingleGame", "the hands shown");
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::RESULT; }));
    Seconds(0.2f);
    Check("SingleGame", "the result");
    Tap("SingleGame/Pause/PauseButton");
    ASSERT_TRUE(RunUntil([&] { return Active("SingleGame/Pause/Overlay"); }, 1));
    Seconds(0.5f);
    Check("SingleGame", "paused");
    Tap("SingleGame/Pause/Overlay/Card/GoOnButton");
    ASSERT_TRUE(RunUntil([&] { return !Active("SingleGame/Pause/Overlay"); }, 2));
    for (int i = 0; i < 4 && !PanelOpen(); ++i) PlayRound(false);
    ASSERT_TRUE(RunUntil([&] { return PanelOpen() && Panel().Finished(); }, 3));
    Seconds(0.5f);
    Check("SingleGame", "game over");
    Tap("SingleGame/EndPanel/Card/Retry/RetryButton");
    ASSERT_TRUE(Obj("AdVideo").ActiveSelf()) << "the video plays";
    Seconds(0.5f);
    Check("AdVideo", "the rewarded video");
}

// Through a whole round, every tenth of a second: the calls punch in, the hands slide out
// under and past them, the tick shows and the score counts.
TEST_P(SingleContrast, EveryMomentOfARound) {
    Open(1, 1, "ready");
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::JAN; }));
    keepShots = false;  // forty drawings of one round are not for looking at
    bool pressed = false, judged = false;
    int moments = 0;
    for (; moments < 60; ++moments) {
        if (!pressed && engine->Round() == GPM::ROUNDPHASE::PON) {
            Tap(Button(Scoring(engine->EnemyHand())));
            pressed = true;
        }
        judged = judged || engine->Round() == GPM::ROUNDPHASE::RESULT;
        if (judged && engine->Round() == GPM::ROUNDPHASE::JAN) break;  // the next round
        Check("SingleGame", "round at " + std::to_string(moments));
        Seconds(0.1f);
    }
    EXPECT_TRUE(pressed && judged);
    EXPECT_LT(moments, 60) << "the next round began";
}

TEST_P(SingleContrast, TheClearedPanelReadsOverItsConfetti) {
    Open(1, 3);
    for (int i = 0; i < 10; ++i) PlayRound(true);
    ASSERT_TRUE(RunUntil([&] { return Active("SingleGame/EndPanel/Card/Clear"); }, 3));
    // While the card stands (it grows in over 0.45 s and shrinks away from 2.7 s), the
    // confetti falls past it.
    auto& clip = Comp<AnimationPlayer>("SingleGame/EndPanel");
    for (float t : {0.5f, 1.2f, 2.0f, 2.6f}) {
        ASSERT_TRUE(RunUntil([&] { return clip.StateTime() >= t; }, 3));
        Check("SingleGame", "stage cleared at " + std::to_string(static_cast<int>(t * 10)));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SingleContrast, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });
