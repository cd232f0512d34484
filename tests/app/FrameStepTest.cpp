// The app's frame step: away (hidden or out of focus) runs no frames, pauses the sound and
// cancels held presses; back, it runs again.
#include <gtest/gtest.h>

#include "app/FrameStep.h"
#include "platform/ButtonElement.h"
#include "platform/Component.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "support/TestPlatform.h"

TEST(FrameStepTest, AwayRunsNoFramesAndCancelsHeldPresses) {
    TestWorld world;
    SceneObject& b = world.Root().AddChild("Button");
    b.Rect().Stretch();
    b.Add<ImageElement>().raycastTarget = true;
    auto& button = b.Add<ButtonElement>();
    int clicks = 0, cancels = 0;
    button.AddClick([&] { ++clicks; });
    button.AddPointerCancel([&] { ++cancels; });
    FrameStep step(*world.platform, *world.scene);
    ASSERT_TRUE(step.Run(0.5f));

    struct Case {
        bool hide;
        bool twice;  // hidden and out of focus at once: back only when both end
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        world.platform->input.QueueDown(1, world.Centre(b));
        step.Run(0.1f);
        double time = world.scene->Time();
        c.hide ? step.SetHidden(true) : step.SetFocused(false);
        if (c.twice) step.SetFocused(false);
        EXPECT_TRUE(step.Suspended());
        EXPECT_FALSE(step.Run(0.1f));
        EXPECT_EQ(world.scene->Time(), time);
        c.hide ? step.SetHidden(false) : step.SetFocused(true);
        if (c.twice) {
            EXPECT_TRUE(step.Suspended());
            step.SetFocused(true);
        }
        EXPECT_FALSE(step.Suspended());
        EXPECT_TRUE(step.Run(0.1f));
        world.platform->input.QueueUp(1, world.Centre(b));  // the finger lifted while away
        step.Run(0.1f);
    }
    EXPECT_EQ(cancels, 3);
    EXPECT_EQ(clicks, 0);
}

namespace {
class SuspendCounter : public Component {
  public:
    int heard = 0;

  protected:
    void AppSuspended() override { ++heard; }
};
}  // namespace

// A browser page hides and shows its canvas as the window is made: away before the first
// frame, the game waits and is told nothing (a game opened from the address does not start
// paused); from the first frame on, going away is told at once.
TEST(FrameStepTest, AwayBeforeTheFirstFrameIsNotTold) {
    TestWorld world;
    auto& counter = world.Root().AddChild("Counter").Add<SuspendCounter>();
    world.scene->Start();
    FrameStep step(*world.platform, *world.scene);
    step.SetHidden(true);
    EXPECT_TRUE(step.Suspended());
    EXPECT_FALSE(step.Run(0.1f));
    step.SetHidden(false);
    EXPECT_EQ(counter.heard, 0);
    ASSERT_TRUE(step.Run(0.1f));
    step.SetHidden(true);
    EXPECT_EQ(counter.heard, 1);
}
