// The opponent portrait per stage and mode, the confetti, the result marker and hearts.
#include <gtest/gtest.h>

#include <set>

#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/ParticleEmitter.h"
#include "single/GameCharacterManager.h"
#include "round/HeartController.h"
#include "round/ParticleSystemManager.h"
#include "round/ResulterHandler.h"
#include "support/TestPlatform.h"

namespace {
// One object carries the image, the animation player and the manager under test. The fixture's
// vectors own the pictures and the manager holds raw pointers to them, so the tests can tell faces
// apart by comparing addresses.
class Portrait : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject& o = world.Root().AddChild("Portrait");
        img = &o.Add<ImageElement>();
        anim = &o.Add<AnimationPlayer>();
        anim->AddState("CharacterWin", std::make_shared<AnimationClip>());
        anim->AddState("CharacterLose", std::make_shared<AnimationClip>());
        faces = &o.Add<GameCharacterManager>();
        // The same index in the three lists stands for the same opponent, which is why one index
        // picks a usual, a happy and a sad face below. Each Picture has its own allocation, so its
        // address stays valid while the vectors grow.
        for (int i = 0; i < 12; ++i) {
            for (auto* list : {&usual, &happy, &sad})
                list->push_back(std::make_unique<Picture>(std::to_string(i), "", 1, 1));
            faces->usualImages.push_back(usual.back().get());
            faces->winImages.push_back(happy.back().get());
            faces->loseImages.push_back(sad.back().get());
        }
        world.scene->Start();
    }
    TestWorld world;
    ImageElement* img = nullptr;
    AnimationPlayer* anim = nullptr;
    GameCharacterManager* faces = nullptr;
    std::vector<std::unique_ptr<Picture>> usual, happy, sad;
};
}  // namespace

TEST_F(Portrait, OpponentPerStageAndMode) {
    // For stages 1 to 9 the index is the stage less one, whatever the mode: stage 9 gives 8 in
    // modes 1, 2 and 3. Stage 10 has one face per mode, at 8 + mode, so mode 3 gives 11.
    struct Case {
        int stage, mode, index;
    } cases[] = {
        {10, 3, 11}, {10, 2, 10}, {10, 1, 9}, {9, 1, 8}, {9, 2, 8},
        {9, 3, 8},   {1, 1, 0},   {1, 3, 0},  {5, 2, 4},
    };
    for (const Case& c : cases) {
        faces->Initiate(c.stage, c.mode);
        EXPECT_EQ(faces->CurrentIndex(), c.index) << c.stage << "/" << c.mode;
        EXPECT_EQ(img->picture, usual[static_cast<size_t>(c.index)].get());
    }
}

TEST_F(Portrait, EndlessGamesDrawFromAllTwelve) {
    std::set<int> seen;
    // With even, independent draws, the chance that 300 of them miss one given face is
    // (11/12)^300, about 5 in 10^12, so a failure here points at the range and not at bad luck.
    for (int i = 0; i < 300; ++i) {
        faces->Initiate(0, 1);
        seen.insert(faces->CurrentIndex());
    }
    EXPECT_EQ(seen.size(), 12u);
    // Twelve different integers with 0 as the smallest and 11 as the largest can only be 0 to 11,
    // so these two checks rule out any index past the end of the lists.
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 11);
}

TEST_F(Portrait, FacesFollowTheRoundAndTheAnimationWaitsForTheGame) {
    EXPECT_FALSE(anim->IsEnabled()) << "still until the game starts";
    // Stage 4 selects index 3, the slot that the happy, sad and usual checks below all use.
    faces->Initiate(4, 1);
    faces->Reset();
    EXPECT_TRUE(anim->IsEnabled());
    faces->Win();
    EXPECT_EQ(img->picture, happy[3].get());
    EXPECT_EQ(anim->CurrentState(), "CharacterWin");
    // Called straight after Win, with no Reset between, so the sad face and its state have to
    // replace the happy ones directly.
    faces->Lose();
    EXPECT_EQ(img->picture, sad[3].get());
    EXPECT_EQ(anim->CurrentState(), "CharacterLose");
    faces->Reset();
    EXPECT_EQ(img->picture, usual[3].get());
}

TEST(Confetti, EachCallEmitsFiftyTo149FromTheChosenEmitter) {
    TestWorld world;
    SceneObject& o = world.Root().AddChild("Confetti");
    auto& mgr = o.Add<ParticleSystemManager>();
    mgr.partBot = &o.AddChild("Bot").Add<ParticleEmitter>();
    mgr.partTop = &o.AddChild("Top").Add<ParticleEmitter>();
    world.scene->Start();
    // The starting values lie outside the expected range on the far sides, so the first call
    // replaces both.
    int lo = 1000, hi = 0;
    for (int i = 0; i < 200; ++i) {
        // EmittedTotal is a running sum over all calls, so the size of one burst is the difference
        // around the call.
        int before = mgr.partTop->EmittedTotal();
        mgr.StartConfetti(false);
        int n = mgr.partTop->EmittedTotal() - before;
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_GE(lo, 50);
    EXPECT_LE(hi, 149);
    // The bounds above would also pass for a constant count. If the 100 values are equally likely,
    // 200 calls all miss 50 to 59 with a chance of 0.9^200, under one in a billion, and miss 141
    // to 149 with a chance below one in a hundred million.
    EXPECT_LT(lo, 60) << "the whole range is used";
    EXPECT_GT(hi, 140);
    EXPECT_EQ(mgr.partBot->EmittedTotal(), 0);
    mgr.StartConfetti(true);
    EXPECT_GE(mgr.partBot->EmittedTotal(), 50);
}

TEST(Confetti, StartParticlesFiresFromBelowThenFromAbove) {
    TestWorld world;
    SceneObject& o = world.Root().AddChild("Confetti");
    auto& mgr = o.Add<ParticleSystemManager>();
    mgr.partBot = &o.AddChild("Bot").Add<ParticleEmitter>();
    mgr.partTop = &o.AddChild("Top").Add<ParticleEmitter>();
    world.scene->Start();
    mgr.StartParticles();
    // The two calls mirror each other on the same emitter: height, pitch and gravity all change
    // sign. A change to one of these values for the first burst needs its opposite in the second.
    EXPECT_EQ(mgr.partBot->position, (Vec3{0, -6.05f, 56}));
    EXPECT_EQ(mgr.partBot->rotation, (Vec3{-90, 0, 0}));
    EXPECT_EQ(mgr.partBot->gravityModifier, 2);
    // The direction is compared with a tolerance, because turning an angle of 90 degrees into a
    // vector need not give exactly 1.
    EXPECT_GT(mgr.partBot->Direction().y, 0.99f) << "rising";
    mgr.StartParticles();
    EXPECT_EQ(mgr.partBot->position, (Vec3{0, 6.05f, 56}));
    EXPECT_EQ(mgr.partBot->rotation, (Vec3{90, 0, 0}));
    EXPECT_EQ(mgr.partBot->gravityModifier, -2);
    EXPECT_LT(mgr.partBot->Direction().y, -0.99f) << "from above";
    EXPECT_EQ(mgr.partTop->EmittedTotal(), 0) << "the bottom emitter alone";
}

TEST(ResultMarker, ShowsTickOrCrossOnlyWhileShown) {
    TestWorld world;
    SceneObject& marker = world.Root().AddChild("Marker", false);
    auto& r = marker.Add<ResulterHandler>();
    r.markImage = &marker.Add<ImageElement>();
    Picture tick("tick", "", 1, 1), cross("cross", "", 1, 1);
    r.checkMarkSprite = &tick;
    r.redCrossSprite = &cross;
    world.scene->Start();
    r.ShowResulter(true);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_EQ(r.markImage->picture, &tick);
    // The marker is still shown here, so the cross must replace the tick without a HideResulter
    // between them.
    r.ShowResulter(false);
    EXPECT_EQ(r.markImage->picture, &cross);
    r.HideResulter();
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST(Hearts, EveryCallPlaysItsStateAndShowingThePageRestartsFull) {
    TestWorld world;
    SceneObject& page = world.Root().AddChild("Page");
    SceneObject& h = page.AddChild("Hearts");
    auto& anim = h.Add<AnimationPlayer>();
    for (const char* s : {"HeartIntro", "HeartTwo", "HeartOne", "HeartZero"})
        anim.AddState(s, std::make_shared<AnimationClip>());
    auto& hearts = h.Add<HeartController>();
    world.scene->Start();
    EXPECT_EQ(anim.CurrentState(), "HeartIntro");
    // SetThreeLife comes last on purpose. The player already stands in HeartIntro after Start, so
    // as the first row it would pass even if the call did nothing; here it has to leave HeartZero.
    struct Case {
        void (HeartController::*set)();
        const char* state;
    } cases[] = {{&HeartController::SetTwoLife, "HeartTwo"},
                 {&HeartController::SetOneLife, "HeartOne"},
                 {&HeartController::SetZeroLife, "HeartZero"},
                 {&HeartController::SetThreeLife, "HeartIntro"}};
    for (const Case& c : cases) {
        (hearts.*c.set)();
        EXPECT_EQ(anim.CurrentState(), c.state);
    }
    // The loop ends in HeartIntro, so the state is moved away first; otherwise the final check
    // would hold without any restart.
    hearts.SetZeroLife();
    // The parent page is switched off and on, not the hearts object itself, so the restart has to
    // reach a child whose own active flag was not touched.
    page.SetActive(false);
    page.SetActive(true);
    EXPECT_EQ(anim.CurrentState(), "HeartIntro");
}
