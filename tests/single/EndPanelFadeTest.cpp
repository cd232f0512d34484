// The single-player end panel's background on a bare scene, frame by frame: the fade in, and
// the fade turned around by a retry that comes before it is in.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "single/EndGameMenuController.h"
#include "support/TestPlatform.h"

namespace {
constexpr float kDt = 1.0f / 60;

struct Panel {
    TestWorld world;
    EndGameMenuController* ctl = nullptr;
    Panel() {
        SceneObject& o = world.Root().AddChild("EndPanel", false);
        ctl = &o.Add<EndGameMenuController>();
        ctl->bgImg = &o.AddChild("Background").Add<ImageElement>();
        ctl->scoreText = &o.AddChild("Score").Add<TextLabel>();
        ctl->otherText = &o.AddChild("Other").Add<TextLabel>();
        ctl->retryButtonImg = &o.AddChild("Retry").Add<ImageElement>();
        world.scene->Start();
    }
    float Alpha() const { return ctl->bgImg->colour.a; }
};
}  // namespace

TEST(EndPanelFade, TheBackgroundFadesInAtTwoASecondAndTheRetryTurnsItFromItsMirror) {
    struct Case {
        int turnAfter;  // frames of fading in before the retry; -1 none
    } cases[] = {{-1}, {0}, {6}, {12}, {29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turnAfter);
        Panel p;
        p.ctl->SetScore(3);
        EXPECT_EQ(p.Alpha(), 0) << "opens transparent";
        int frame = 0;
        float lerp = 0;  // the panel's factor, worked out alongside
        for (; c.turnAfter < 0 || frame < c.turnAfter; ++frame) {
            p.world.Frames(1);
            lerp += 2 * kDt;
            EXPECT_NEAR(p.Alpha(), std::min(lerp, 1.f), 1e-5f) << frame;
            EXPECT_EQ(p.ctl->Finished(), lerp >= 1) << frame;
            if (p.ctl->Finished()) break;
        }
        if (c.turnAfter < 0) {
            EXPECT_NEAR(frame * kDt, 0.5f, 1.5f * kDt) << "in after half a second";
            EXPECT_TRUE(p.ctl->Object().ActiveSelf());
            continue;
        }
        p.ctl->SucessRetry();
        // The factor runs on; the background shows the mirror of it and fades back out, and
        // the panel closes (the retry) on the frame the factor reaches 1.
        for (int out = 1; out <= 60; ++out) {
            p.world.Frames(1);
            lerp += 2 * kDt;
            EXPECT_NEAR(p.Alpha(), std::max(1 - lerp, 0.f), 1e-5f) << out;
            EXPECT_EQ(p.ctl->Object().ActiveSelf(), lerp < 1) << out;
            if (lerp >= 1) break;
        }
        EXPECT_FALSE(p.ctl->Object().ActiveSelf());
    }
}
