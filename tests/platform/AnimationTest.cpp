// Animation clips: poses between keys, events at their times (once, in order), holding and
// looping states, default states on activation, speed, and events that switch state.
#include <gtest/gtest.h>

#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "support/TestPlatform.h"

namespace {
// The player sits on Page and its tracks name the child they move, so "Panel" is looked up from
// Page. Tests call Start themselves, which lets them set the player up before it is activated.
class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        page = &world.Root().AddChild("Page");
        panel = &page->AddChild("Panel");
        image = &panel->Add<ImageElement>();
        player = &page->Add<AnimationPlayer>();
        auto intro = std::make_shared<AnimationClip>();
        intro->Position("Panel", {{0, {0, -1000}}, {0.5f, {0, 0}}})
            .Fade("Panel", {{0, 0}, {0.5f, 1}})
            .Event(0, "start")
            .Event(0.25f, "middle")
            .Event(0.5f, "end");
        player->AddState("Intro", intro);
        auto spin = std::make_shared<AnimationClip>();
        spin->Track("Panel", AnimProperty::Rotation, {{0, 0}, {1, 360}}).Event(0.5f, "half");
        player->AddState("Spin", spin, true);
        for (const char* e : {"start", "middle", "end", "half"})
            player->Bind(e, [this, e] { events.push_back(e); });
    }
    TestWorld world;
    SceneObject* page = nullptr;
    SceneObject* panel = nullptr;
    ImageElement* image = nullptr;
    AnimationPlayer* player = nullptr;
    std::vector<std::string> events;
};
}  // namespace

TEST_F(AnimationTest, PoseAndEventsFollowTime) {
    world.scene->Start();
    player->Play("Intro");
    // A fifth of the way through the clip: y = -1000 + 0.2 * 1000 = -800, and alpha is 0.2. The
    // event at time 0 fires in this first step, not inside Play.
    world.Frames(1, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(panel->Rect().anchoredPosition.y, -800, 1e-3);
    EXPECT_NEAR(image->colour.a, 0.2f, 1e-5);
    world.Frames(2, 0.1f);
    EXPECT_EQ(events.size(), 2u);
    world.Frames(5, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle", "end"})) << "each once";
    EXPECT_EQ(panel->Rect().anchoredPosition.y, 0) << "holds its last frame";
    EXPECT_FALSE(player->IsPlaying("Intro"));
}

TEST_F(AnimationTest, LoopingStateFiresEveryLap) {
    world.scene->Start();
    player->Play("Spin");
    world.Frames(25, 0.1f);  // 2.5 s: events at 0.5, 1.5, 2.5
    EXPECT_EQ(events.size(), 3u);
    // At one turn a second, 2.5 laps leave half a turn, 180 degrees; the tolerance leaves room for
    // the rounding of 25 added steps.
    EXPECT_NEAR(panel->Rect().rotation, 180, 1e-2);
}

TEST_F(AnimationTest, SpeedAndEvaluate) {
    world.scene->Start();
    player->speed = 2;
    player->Play("Intro");
    player->Evaluate();
    EXPECT_EQ(panel->Rect().anchoredPosition.y, -1000) << "pose at time 0, no events";
    EXPECT_TRUE(events.empty());
    // 0.25 s at speed 2 covers the whole 0.5 s clip, so a single step has to deliver all three
    // events in order.
    world.Frames(1, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle", "end"}));
}

TEST_F(AnimationTest, DefaultStatePlaysOnEveryActivation) {
    player->defaultState = "Intro";
    world.scene->Start();
    EXPECT_EQ(panel->Rect().anchoredPosition.y, -1000) << "posed at once on activation";
    world.Frames(10, 0.1f);
    EXPECT_EQ(events.size(), 3u);
    page->SetActive(false);
    page->SetActive(true);
    // Reactivation starts the state from 0 again, so the next second adds three more events: 3 + 3
    // = 6.
    EXPECT_EQ(player->StateTime(), 0);
    world.Frames(10, 0.1f);
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(AnimationTest, EventThatSwitchesStateEndsTheOldOne) {
    // Binding a name again replaces its SetUp handler; were both kept, "middle" would be listed
    // twice.
    player->Bind("middle", [this] {
        events.push_back("middle");
        player->Play("Spin");
    });
    world.scene->Start();
    player->Play("Intro");
    // This step passes the events at 0 and 0.25, so Play is called from inside the player's own
    // update.
    world.Frames(1, 0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle"})) << "no end from the old state";
    EXPECT_EQ(player->CurrentState(), "Spin");
}

TEST_F(AnimationTest, DisabledPlayerDoesNotAdvance) {
    world.scene->Start();
    player->Play("Intro");
    player->SetEnabled(false);
    world.Frames(10, 0.1f);
    EXPECT_TRUE(events.empty());
    player->SetEnabled(true);
    // Had the disabled second counted, the clip would be over; instead this step begins at 0 and
    // passes "start" alone.
    world.Frames(1, 0.1f);
    EXPECT_EQ(events.size(), 1u);
}

// The players keep the objects their tracks move once found: a target added after the clip
// first played is still found, and a state given a new clip moves the new clip's targets.
TEST_F(AnimationTest, TargetsAddedOrChangedLaterAreMoved) {
    auto late = std::make_shared<AnimationClip>();
    late->Track("Late", AnimProperty::Rotation, {{0, 0}, {1, 90}})
        .Track("Panel", AnimProperty::Rotation, {{0, 0}, {1, 90}});
    player->AddState("Late", late, true);
    world.scene->Start();
    player->Play("Late");
    world.Frames(1, 0.5f);
    EXPECT_NEAR(panel->Rect().rotation, 45, 1e-3);
    SceneObject& added = page->AddChild("Late");
    // The state's time goes on to 0.75, and 0.75 * 90 = 67.5: the new object takes the pose of the
    // current time, not one counted from its own arrival.
    world.Frames(1, 0.25f);
    EXPECT_NEAR(added.Rect().rotation, 67.5f, 1e-3) << "found once it exists";

    SceneObject& other = page->AddChild("Other");
    auto moved = std::make_shared<AnimationClip>();
    moved->Track("Other", AnimProperty::Rotation, {{0, 0}, {1, 90}});
    // Drops the test's own reference, so it does not keep the old clip alive once the state is
    // given the new one.
    late.reset();
    player->AddState("Late", moved, true);
    player->Play("Late");
    world.Frames(1, 0.5f);
    EXPECT_NEAR(other.Rect().rotation, 45, 1e-3) << "the new clip's target";
    // Panel keeps the angle it had at 0.75 of the old clip; 45 here would mean the old track was
    // still being played.
    EXPECT_NEAR(panel->Rect().rotation, 67.5f, 1e-3) << "the old clip's target left alone";
}
