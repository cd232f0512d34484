// The single-player page, its pause card, its end panel and the rewarded video keep every text
// and every button out of the bands along the top and bottom edges that a status bar, a camera
// hole or a gesture bar covers, while the video's dark screen still covers the whole screen.
#include <string>

#include "scenario/SingleGameFixture.h"
#include "support/SafeAreaCheck.h"

using safe_area_check::kSafeCases;
using safe_area_check::SafeArea;

using SingleSafeArea = SafeArea<SingleGame>;

TEST_P(SingleSafeArea, TextsAndButtonsStayInsideAtEveryMoment) {
    Open(1, 1, "ready");
    Given();
    PlayRound(true);
    Expect("SingleGame", "the beats");
    Tap("SingleGame/Pause/PauseButton");
    ASSERT_TRUE(RunUntil([&] { return Active("SingleGame/Pause/Overlay"); }, 1));
    Seconds(0.5f);
    Expect("SingleGame", "paused");
    Tap("SingleGame/Pause/Overlay/Card/GoOnButton");
    ASSERT_TRUE(RunUntil([&] { return !Active("SingleGame/Pause/Overlay"); }, 2));
    for (int i = 0; i < 4 && !PanelOpen(); ++i) PlayRound(false);
    ASSERT_TRUE(RunUntil([&] { return PanelOpen() && Panel().Finished(); }, 3));
    Seconds(0.5f);
    Expect("SingleGame", "the end panel");

    Tap("SingleGame/EndPanel/Card/Retry/RetryButton");
    ASSERT_TRUE(Obj("AdVideo").ActiveSelf()) << "the video plays";
    Seconds(0.5f);
    Expect("AdVideo", "the rewarded video");
    // Its dark screen reaches every edge of the screen, bands included.
    Box dark = BoxOf(Obj("AdVideo/Dark"));
    Box canvas = CanvasBox(S().Root());
    EXPECT_NEAR(dark.bottom, canvas.bottom, 0.5f);
    EXPECT_NEAR(dark.top, canvas.top, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, SingleSafeArea, ::testing::ValuesIn(kSafeCases),
                         [](const auto& info) { return std::string(info.param.name); });
