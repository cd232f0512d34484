// The lifecycle and frame order that game code relies on, proved with a component that
// records every hook it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/AnimationPlayer.h"
#include "platform/SceneObject.h"
#include "platform/TimedSequence.h"
#include "support/TestPlatform.h"

namespace {
// Where the hooks write. It is a global so that lambdas without captures can reach it too. It
// points at the fixture's log from SetUp to TearDown and is null otherwise, so a Recorder may only
// receive hooks while a LifecycleTest is running.
std::vector<std::string>* journal = nullptr;

// Writes one line, its name and the hook, for each hook it receives, so a test can compare the
// whole order of calls as a list of strings. Several may sit on one object and are told apart by
// name.
class Recorder : public Component {
  public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void()> onActivated;

  protected:
    void Created() override { journal->push_back(name + ".created"); }
    void Activated() override {
        journal->push_back(name + ".activated");
        // Runs after the line is written, so whatever the callback sets off appears after this
        // component's own activated line.
        if (onActivated) onActivated();
    }
    void Deactivated() override { journal->push_back(name + ".deactivated"); }
    void FirstFrame() override { journal->push_back(name + ".first"); }
    void EveryFrame() override { journal->push_back(name + ".frame"); }
    void LateEveryFrame() override { journal->push_back(name + ".late"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    // Empties the log as it returns it, so each check sees only what happened since the last Take.
    // Call it without a check to drop lines that do not matter.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
    TestWorld world;
};
using Lines = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, StartCreatesAndActivatesActiveObjectsOnly) {
    SceneObject& a = world.Root().AddChild("A");
    a.Add<Recorder>("a");
    // The second argument makes the object start inactive, so Start must pass it over.
    SceneObject& b = world.Root().AddChild("B", false);
    b.Add<Recorder>("b");
    EXPECT_TRUE(Take().empty()) << "nothing runs before the scene starts";
    world.scene->Start();
    EXPECT_EQ(Take(), (Lines{"a.created", "a.activated"}));
    // Once the scene has started, SetActive runs the hooks before it returns; no frame is needed
    // to see them.
    b.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"b.created", "b.activated"}));
    b.SetActive(false);
    b.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"b.deactivated", "b.activated"})) << "created runs once";
}

TEST_F(LifecycleTest, ActivationUnderInactiveParentWaitsForTheParent) {
    SceneObject& parent = world.Root().AddChild("P", false);
    SceneObject& child = parent.AddChild("C", false);
    child.Add<Recorder>("c");
    world.scene->Start();
    // Sets only the child's own flag. The hooks wait until the parents are active as well, which
    // is the difference between ActiveSelf and ActiveInHierarchy below.
    child.SetActive(true);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.created", "c.activated"}));
    // Deactivating the parent runs the child's hook but leaves the child's own flag set, so the
    // child would come back with its parent.
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"c.deactivated"}));
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, NestedActivationRunsInsideTheHook) {
    SceneObject& page = world.Root().AddChild("Page");
    SceneObject& other = world.Root().AddChild("Other", false);
    other.Add<Recorder>("other");
    auto& r = page.Add<Recorder>("page");
    // The last line is written after SetActive returns, so its place in the log proves that the
    // other object's hooks ran to their end inside this one, not queued for later.
    r.onActivated = [&] {
        other.SetActive(true);
        journal->push_back("after other");
    };
    world.scene->Start();
    EXPECT_EQ(Take(), (Lines{"page.created", "page.activated", "other.created", "other.activated",
                             "after other"}));
}

TEST_F(LifecycleTest, FrameOrderAndFirstFrame) {
    SceneObject& a = world.Root().AddChild("A");
    a.Add<Recorder>("a");
    SceneObject& b = world.Root().AddChild("B");
    auto& rb = b.Add<Recorder>("b");
    // A second recorder on the same object, which also owns the sequence. It shows that components
    // on one object are stepped in the order they were added.
    auto& seqOwner = b.Add<Recorder>("s");
    auto& anim = b.Add<AnimationPlayer>();
    auto clip = std::make_shared<AnimationClip>();
    // An event at time zero must fire in the first frame after Play, and only once: the second
    // frame's log has none.
    clip->Event(0.0f, "ping");
    anim.AddState("S", clip);
    anim.Bind("ping", [] { journal->push_back("anim.event"); });
    world.scene->Start();
    anim.Play("S");
    // The wait is shorter than one frame, so it runs out in the first and shows where sequences
    // are stepped.
    seqOwner.StartSequence(
        TimedSequence().Wait(0.01f).Then([] { journal->push_back("sequence"); }));
    Take();
    world.Frames(1);
    // The order within a frame: the every-frame steps, then sequences, then animation events, then
    // the late steps. FirstFrame comes directly before the same component's own first step, not in
    // a pass of its own, so a.frame precedes b.first.
    EXPECT_EQ(Take(), (Lines{"a.first", "a.frame", "b.first", "b.frame", "s.first", "s.frame",
                             "sequence", "anim.event", "a.late", "b.late", "s.late"}));
    world.Frames(1);
    EXPECT_EQ(Take(), (Lines{"a.frame", "b.frame", "s.frame", "a.late", "b.late", "s.late"}));
    // Disabling one component reports at once and silences only that one: s, on the same object,
    // goes on.
    rb.SetEnabled(false);
    world.Frames(1);
    EXPECT_EQ(Take(), (Lines{"b.deactivated", "a.frame", "s.frame", "a.late", "s.late"}));
}

TEST_F(LifecycleTest, ComponentCreatedMidFrameStartsNextFrame) {
    SceneObject& a = world.Root().AddChild("A");
    auto& ra = a.Add<Recorder>("a");
    SceneObject& late = world.Root().AddChild("Late", false);
    late.Add<Recorder>("late");
    world.scene->Start();
    world.Frames(1);
    Take();
    ra.onActivated = nullptr;
    late.SetActive(true);  // between frames
    // The created and activated lines were already written by SetActive, so they stand ahead of
    // a.frame. The first-frame hook waits for this frame and keeps its place after the older
    // object.
    world.Frames(1);
    EXPECT_EQ(Take(), (Lines{"late.created", "late.activated", "a.frame", "late.first",
                             "late.frame", "a.late", "late.late"}));
}

// Needs no fixture, since no Recorder is used and nothing writes to the journal. A plain Component
// is enough to own a sequence.
TEST(TimedSequenceTest, WaitsFrameTimeAndEndsWithItsOwner) {
    TestWorld world;
    SceneObject& o = world.Root().AddChild("Owner");
    auto& owner = o.Add<Component>();
    world.scene->Start();
    std::vector<std::string> steps;
    owner.StartSequence(TimedSequence()
                            .Then([&] { steps.push_back("now"); })
                            .Wait(0.5f)
                            .Then([&] { steps.push_back("half"); })
                            .Wait(0.5f)
                            .Then([&] { steps.push_back("one"); }));
    EXPECT_EQ(steps, (std::vector<std::string>{"now"}))
        << "steps before the first wait run at once";
    // 29 frames of 1/60 s make about 0.483 s, just short of the half second; the next frame
    // completes it.
    world.Frames(29, 1.0f / 60);
    EXPECT_EQ(steps.size(), 1u);
    world.Frames(1, 1.0f / 60);
    EXPECT_EQ(steps.back(), "half");
    // No frame runs between the two calls, so it is the deactivation itself that ends the
    // sequence. The 120 frames that follow are two seconds, ample for the half second that was
    // left.
    o.SetActive(false);
    o.SetActive(true);
    world.Frames(120);
    EXPECT_EQ(steps.size(), 2u) << "deactivating the owner ended the sequence";
    // An inactive owner cannot start one.
    o.SetActive(false);
    // With no wait in front, this step would run inside StartSequence, so an unchanged count shows
    // that the start was refused.
    owner.StartSequence(TimedSequence().Then([&] { steps.push_back("never"); }));
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(LifecycleTest, PausedSubtreeStandsStillWhileAnOverlayInsideItRuns) {
    SceneObject& page = world.Root().AddChild("Page");
    page.Add<Recorder>("page");
    auto& seqOwner = page.Add<Component>();
    auto& anim = page.Add<AnimationPlayer>();
    auto clip = std::make_shared<AnimationClip>();
    // The event lies at one second. The frames run outside the pause add up to half a second, so
    // it would only be reached if the clip kept running during the two paused seconds.
    clip->Event(1.0f, "ping").Length(2);
    anim.AddState("S", clip);
    anim.Bind("ping", [] { journal->push_back("anim.event"); });
    SceneObject& field = page.AddChild("Field");
    field.Add<Recorder>("field");
    SceneObject& late = field.AddChild("Late", false);
    late.Add<Recorder>("late");
    SceneObject& overlay = page.AddChild("Overlay");
    // Exempts this object from its parent's pause, so the page can stand still while something
    // inside it still runs.
    overlay.SetRunsWhilePaused(true);
    overlay.Add<Recorder>("overlay");
    world.scene->Start();
    anim.Play("S");
    seqOwner.StartSequence(TimedSequence().Wait(0.5f).Then([] { journal->push_back("sequence"); }));
    world.Frames(15);  // a quarter of a second: the sequence has half of its wait to go
    float animTime = anim.StateTime();
    Take();

    page.SetPaused(true);
    EXPECT_TRUE(field.PausedInHierarchy());
    EXPECT_FALSE(overlay.PausedInHierarchy());
    late.SetActive(true);  // activation hooks still run, the first frame waits
    EXPECT_EQ(Take(), (Lines{"late.created", "late.activated"}));
    world.Frames(120);
    Lines frames = Take();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "overlay.frame"), 120);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "overlay.late"), 120);
    // Takes out the overlay's lines by their prefix. What remains would be a step, sequence or
    // animation event that ran in spite of the pause, so nothing may be left.
    frames.erase(std::remove_if(frames.begin(), frames.end(),
                                [](const std::string& s) { return s.rfind("overlay.", 0) == 0; }),
                 frames.end());
    // The message is only evaluated when the check fails, and then the list has a first line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(frames.empty()) << frames.front();
    EXPECT_FLOAT_EQ(anim.StateTime(), animTime);

    // Going on picks up where it stood: the sequence waits the quarter second it had left.
    page.SetPaused(false);
    // With the 15 frames before the pause this makes 29, about 0.483 s of the half-second wait.
    // The single frame below completes it, so the paused frames counted for nothing.
    world.Frames(14);
    Lines after = Take();
    EXPECT_EQ(std::count(after.begin(), after.end(), "sequence"), 0);
    EXPECT_EQ(after[0], "page.frame");
    // The object activated during the pause gets its first frame only now that time runs again.
    EXPECT_NE(std::find(after.begin(), after.end(), "late.first"), after.end());
    world.Frames(1);
    after = Take();
    EXPECT_EQ(std::count(after.begin(), after.end(), "sequence"), 1);
    EXPECT_GT(anim.StateTime(), animTime);
}

TEST_F(LifecycleTest, AppSuspendedReachesActiveComponentsPausedOrNot) {
    // Counts the calls instead of using the journal, because here only who is told matters, not
    // the order.
    struct Away : Component {
        int heard = 0;
        void AppSuspended() override { ++heard; }
    };
    SceneObject& a = world.Root().AddChild("A");
    auto& shown = a.Add<Away>();
    SceneObject& p = world.Root().AddChild("P");
    auto& paused = p.Add<Away>();
    SceneObject& h = world.Root().AddChild("H", false);
    auto& hidden = h.Add<Away>();
    world.scene->Start();
    p.SetPaused(true);
    // Called directly, with no frame run: a paused component must still hear it, while one on an
    // inactive object does not.
    world.scene->NotifyAppSuspended();
    EXPECT_EQ(shown.heard, 1);
    EXPECT_EQ(paused.heard, 1);
    EXPECT_EQ(hidden.heard, 0);
}
