// The local rewarded-video stand-in: readiness after initialisation and after each showing,
// outcomes delivered on a later frame of the main loop, and the forced behaviours.
#include <gtest/gtest.h>

#include <optional>

#include "platform/AdService.h"
#include "support/TestPlatform.h"

namespace {
using R = AdService::ShowResult;

// Both the presenter and the outcome callback hold this fixture's address, so it must stay where
// it was built and outlive any outcome still pending.
struct Fixture {
    TestWorld world;
    AdService* ads = nullptr;
    int presented = 0;
    // Empty means no outcome has arrived, which is different from an outcome of Failed.
    std::optional<R> result;
    int results = 0;
    explicit Fixture(AdService::Mode mode) {
        ads = &world.Root().AddChild("Ads").Add<AdService>();
        ads->mode = mode;
        ads->placements = {"rewardedVideo"};
        // Counts the call and leaves the video open: nothing here ends it, so a showing stays on
        // until the test itself calls Closed.
        ads->presenter = [this](const std::string&) {
            ++presented;
            return true;
        };
        world.scene->Start();
    }
    AdService::ShowOptions Options() {
        return {[this](R r) {
            result = r;
            ++results;
        }};
    }
};
}  // namespace

TEST(AdService, NormalIsReadyAShortWhileAfterInitialisationAndAfterEachVideo) {
    Fixture f(AdService::Mode::Normal);
    EXPECT_TRUE(f.ads->IsSupported());
    EXPECT_FALSE(f.ads->IsReady("rewardedVideo")) << "not initialised";
    f.ads->Initialize("3016714", false);
    EXPECT_TRUE(f.ads->IsInitialized());
    EXPECT_FALSE(f.ads->IsReady("rewardedVideo"));
    // Readiness is bracketed, not pinned to one frame: still absent after 80 frames, present by
    // 92.
    f.world.Frames(80);
    EXPECT_FALSE(f.ads->IsReady("rewardedVideo"));
    f.world.Frames(12);
    EXPECT_TRUE(f.ads->IsReady("rewardedVideo"));
    EXPECT_FALSE(f.ads->IsReady("banner")) << "only the placements set up";

    f.ads->Show("rewardedVideo", f.Options());
    EXPECT_EQ(f.presented, 1);
    EXPECT_TRUE(f.ads->IsShowing());
    EXPECT_FALSE(f.ads->IsReady("rewardedVideo"));
    f.ads->Closed(R::Finished);
    EXPECT_FALSE(f.result) << "never inside the video's own call";
    f.world.Frames(1);
    EXPECT_EQ(f.result, R::Finished);
    f.ads->Closed(R::Skipped);  // a second close is nothing
    f.world.Frames(1);
    EXPECT_EQ(f.results, 1);
    EXPECT_FALSE(f.ads->IsReady("rewardedVideo"));
    // The wait starts over after a video; two frames have already run since the first Closed, so
    // readiness is due within 94 of it.
    f.world.Frames(92);
    EXPECT_TRUE(f.ads->IsReady("rewardedVideo"));
}

TEST(AdService, ShowingWithoutAReadyVideoFailsOnTheNextFrame) {
    Fixture f(AdService::Mode::Normal);
    f.ads->Initialize("3016714", false);
    // No frame has run since Initialize, so the video is not ready yet: the presenter is not
    // called, and the failure still arrives through the callback.
    f.ads->Show("rewardedVideo", f.Options());
    EXPECT_EQ(f.presented, 0);
    f.world.Frames(1);
    EXPECT_EQ(f.result, R::Failed);
}

TEST(AdService, ForcedBehaviours) {
    struct Case {
        AdService::Mode mode;
        bool supported, readyAtOnce;
        int presented;
        // Empty for Ready and Skip, since both reach the presenter and then wait for a Closed that
        // this test never makes; None and Fail end without presenting.
        std::optional<R> outcome;  // without the player doing anything
    } cases[] = {
        {AdService::Mode::Ready, true, true, 1, std::nullopt},
        {AdService::Mode::None, false, false, 0, R::Failed},
        {AdService::Mode::Skip, true, true, 1, std::nullopt},
        {AdService::Mode::Fail, true, true, 0, R::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Fixture f(c.mode);
        EXPECT_EQ(f.ads->IsSupported(), c.supported);
        f.ads->Initialize("3016714", false);
        EXPECT_EQ(f.ads->IsInitialized(), c.supported) << "never initialised where unsupported";
        // One frame is enough for the forced modes, where Normal needs more than 80.
        f.world.Frames(1);
        EXPECT_EQ(f.ads->IsReady("rewardedVideo"), c.readyAtOnce);
        f.ads->Show("rewardedVideo", f.Options());
        EXPECT_EQ(f.presented, c.presented);
        f.world.Frames(1);
        EXPECT_EQ(f.result, c.outcome);
        EXPECT_EQ(f.ads->SkipsAutomatically(), c.mode == AdService::Mode::Skip);
    }
}

TEST(AdService, ParsesTheCommandLineSetting) {
    // Left unset, so the first parse has to write it before the comparison reads it.
    AdService::Mode m;
    EXPECT_TRUE(AdService::ParseMode("", m));
    EXPECT_EQ(m, AdService::Mode::Normal);
    EXPECT_TRUE(AdService::ParseMode("skip", m));
    EXPECT_EQ(m, AdService::Mode::Skip);
    EXPECT_FALSE(AdService::ParseMode("maybe", m));
}
