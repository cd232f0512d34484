// The two-player pages keep every text and every button out of the bands along the top and
// bottom edges that a status bar, a camera hole or a gesture bar covers: by default on a tall
// phone, and wherever a safe area is given, at each moment of a game.
#include <string>
#include <vector>

#include "scenario/TimeAttackFixture.h"
#include "support/SafeAreaCheck.h"
#include "versus/VersusFixture.h"

using safe_area_check::kSafeCases;
using safe_area_check::SafeArea;

using VersusSafeArea = SafeArea<VersusGame>;
using TimeAttackSafeArea = SafeArea<TimeAttackGame>;

TEST_P(VersusSafeArea, TextsAndButtonsStayInsideAtEveryMoment) {
    Open(1);
    Given();
    ASSERT_TRUE(RunUntil(
        [&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
    Expect("VersusGame", "the top player picks");
    Tap(std::string(kTop) + "Paper");
    Expect("VersusGame", "OK and cancel");
    Tap(std::string(kTop) + "OkButton");
    ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::PONTWO; }));
    Expect("VersusGame", "the beats");
    ASSERT_TRUE(RunUntil([&] { return Active("VersusGame/Field/Marker"); }));
    Expect("VersusGame", "the result");
    Tap("VersusGame/Pause/PauseButton");
    ASSERT_TRUE(RunUntil([&] { return Active("VersusGame/Pause/Overlay"); }, 1));
    Expect("VersusGame", "paused");
    Tap("VersusGame/Pause/Overlay/Card/LeaveButton");
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 5));
    Expect("VersusGame", "the end panel");
}

TEST_P(TimeAttackSafeArea, TextsAndButtonsStayInsideAtEveryMoment) {
    Open(1);
    Given();
    ToFirstPon();
    Expect("TimeAttackGame", "the beats");
    for (int i = 0; i < 10; ++i) WinRound(true);  // the top player wins: the panel turns
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 8));
    Expect("TimeAttackGame", "the end panel");
}

INSTANTIATE_TEST_SUITE_P(Screens, VersusSafeArea, ::testing::ValuesIn(kSafeCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Screens, TimeAttackSafeArea, ::testing::ValuesIn(kSafeCases),
                         [](const auto& info) { return std::string(info.param.name); });
