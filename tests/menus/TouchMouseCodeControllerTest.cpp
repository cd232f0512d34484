// The drag tracker: canvas points of the first touch, per-frame and whole-drag movement.
#include <gtest/gtest.h>

#include "menus/TouchMouseCodeController.h"
#include "platform/Camera.h"
#include "platform/TextLabel.h"
#include "support/TestPlatform.h"

namespace {
// Each test runs on a fresh world holding a camera and one object that carries both the tracker
// and its label. SetUp fills in the tracker's label and canvas before the scene starts, since the
// text is checked straight after SetUp. Tests then queue touches on the platform, step a frame to
// have them delivered, and read the distances back from the tracker.
struct TrackerFixture : ::testing::Test {
    TestWorld world{false, 540, 960};  // half-size screen: one pixel is two canvas units
    TouchMouseCodeController* tracker = nullptr;
    TextLabel* debug = nullptr;

    void SetUp() override {
        SceneObject& cam = world.Root().AddChild("Camera");
        cam.Rect().depth = -10;
        cam.Add<Camera>().orthographicSize = 5.68f;
        SceneObject& t = world.Root().AddChild("Tracker");
        debug = &t.Add<TextLabel>();
        tracker = &t.Add<TouchMouseCodeController>();
        tracker->debugText = debug;
        tracker->canvasRect = &world.Root().Rect();
        world.scene->Start();
    }
    // Screen pixels of a canvas point measured from the centre.
    Vec2 Screen(Vec2 fromCentre) {
        // Canvas points count from a corner, hence the added half size: on this 1080 by 1920
        // canvas {100, -40} becomes (640, 920) before it is turned into pixels.
        Vec2 c = world.scene->CanvasSize() * 0.5f + fromCentre;
        return world.scene->CanvasToScreen(c);
    }
};
}  // namespace

TEST_F(TrackerFixture, RegistersAndGreets) {
    EXPECT_EQ(TouchMouseCodeController::manager, tracker);
    EXPECT_EQ(debug->text, "Android");
}

TEST_F(TrackerFixture, FollowsTheFirstTouchInCanvasUnits) {
    // The finger has to be down for a frame before StartTouch, so that the drag begins from a
    // known point.
    world.platform->input.QueueDown(0, Screen({100, -40}));
    world.Frames(1);
    tracker->StartTouch();
    world.Frames(1);  // no movement yet
    EXPECT_EQ(tracker->RetrieveFrameMoveDist(), Vec2(0, 0));
    EXPECT_EQ(tracker->RetrieveMoveDist(), Vec2(0, 0));
    EXPECT_TRUE(tracker->BRetrieveTouch());
    // The finger goes from y -40 to -30, -20 and -10: 10 units in each frame, 30 over the whole
    // drag.
    for (int i = 1; i <= 3; ++i) {
        world.platform->input.QueueMove(0, Screen({100, -40.f + 10.f * i}));
        world.Frames(1);
        EXPECT_NEAR(tracker->RetrieveFrameMoveDist().y, 10, 0.01) << "frame " << i;
        EXPECT_NEAR(tracker->RetrieveFrameMoveDist().x, 0, 0.01);
    }
    EXPECT_NEAR(tracker->RetrieveMoveDist().y, 30, 0.01);
    EXPECT_NEAR(tracker->postTouchPos.x, 100, 0.01);
    EXPECT_NEAR(tracker->postTouchPos.y, -10, 0.01);
    EXPECT_EQ(debug->text, "(100.0, -10.0)");

    tracker->StopTouch();
    // Stopping clears the whole-drag distance at once, but leaves the last frame's distance as it
    // was.
    EXPECT_EQ(tracker->RetrieveMoveDist(), Vec2(0, 0));
    EXPECT_NEAR(tracker->RetrieveFrameMoveDist().y, 10, 0.01) << "kept until the next drag";
    EXPECT_FALSE(tracker->BRetrieveTouch());
    world.platform->input.QueueMove(0, Screen({100, 200}));
    world.Frames(1);
    EXPECT_NEAR(tracker->RetrieveFrameMoveDist().y, 10, 0.01) << "idle: nothing is read";
}

TEST_F(TrackerFixture, ASecondFingerDoesNotTakeOver) {
    world.platform->input.QueueDown(1, Screen({0, 0}));
    world.Frames(1);
    tracker->StartTouch();
    world.platform->input.QueueDown(2, Screen({300, 300}));
    world.Frames(1);
    EXPECT_EQ(tracker->RetrieveFrameMoveDist(), Vec2(0, 0));
    // The second finger's larger move is queued first, so a tracker that took the newest or
    // first-reported touch would show 200 instead of 20.
    world.platform->input.QueueMove(2, Screen({300, 500}));
    world.platform->input.QueueMove(1, Screen({0, 20}));
    world.Frames(1);
    EXPECT_NEAR(tracker->RetrieveFrameMoveDist().y, 20, 0.01);
    EXPECT_EQ(tracker->tc.fingerId, 1);
}

TEST_F(TrackerFixture, ALostTouchReadsAsStandingStill) {
    world.platform->input.QueueDown(0, Screen({0, 0}));
    world.Frames(1);
    tracker->StartTouch();
    world.platform->input.QueueMove(0, Screen({0, 50}));
    world.Frames(1);
    world.platform->input.QueueUp(0, Screen({0, 50}));
    world.Frames(1);  // the finger is gone but nobody stopped the tracker
    // Only the frame distance drops to zero; the 50 units already dragged stay until the tracker
    // is stopped.
    EXPECT_EQ(tracker->RetrieveFrameMoveDist(), Vec2(0, 0));
    EXPECT_NEAR(tracker->RetrieveMoveDist().y, 50, 0.01);
}
