// Pointer routing: presses go to the topmost element that takes input, a click needs a down
// and an up on the same button, and fingers are independent pointers.
#include <gtest/gtest.h>

#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "support/TestPlatform.h"

namespace {
struct Counts {
    int down = 0, up = 0, click = 0;
};

class InputTest : public ::testing::Test {
  protected:
    // The handlers keep a reference to the caller's Counts, so it must live as long as input can
    // reach the button. The image gives the object a surface for a press to land on. Giving each
    // button its own Counts shows which one an event was routed to.
    ButtonElement& MakeButton(SceneObject& parent, const std::string& name, Vec2 pos, Counts& c) {
        SceneObject& o = parent.AddChild(name);
        o.Rect().sizeDelta = {200, 200};
        o.Rect().anchoredPosition = pos;
        o.Add<ImageElement>();
        auto& b = o.Add<ButtonElement>();
        b.AddPointerDown([&c] { ++c.down; });
        b.AddPointerUp([&c] { ++c.up; });
        b.AddClick([&c] { ++c.click; });
        return b;
    }
    TestWorld world;
    // Events queued here take effect when the world next runs a frame, so the tests queue first,
    // then call Frames, then check.
    Input& in() { return world.platform->input; }
};
}  // namespace

TEST_F(InputTest, ClickNeedsDownAndUpOnTheSameButton) {
    Counts a, b;
    // The centres are 600 apart and each button is 200 wide, so the two never overlap and a point
    // on one cannot hit the other.
    auto& ba = MakeButton(world.Root(), "A", {-300, 0}, a);
    auto& bb = MakeButton(world.Root(), "B", {300, 0}, b);
    world.scene->Start();
    Vec2 pa = world.Centre(ba.Object()), pb = world.Centre(bb.Object());
    in().QueueDown(1, pa);
    world.Frames(1);
    in().QueueMove(1, pb);
    in().QueueUp(1, pb);
    world.Frames(1);
    EXPECT_EQ(a.down, 1);
    // The up goes to A, where the press began, although the finger was over B by then. B hears
    // nothing at all.
    EXPECT_EQ(a.up, 1);
    EXPECT_EQ(a.click, 0) << "released over another button";
    EXPECT_EQ(b.down + b.up + b.click, 0);
    // A full tap on A after the failed gesture shows that the earlier press left nothing behind:
    // the count goes from 0 to exactly 1.
    world.Tap(ba.Object());
    world.Frames(1);
    EXPECT_EQ(a.click, 1);
}

TEST_F(InputTest, BlockerHidesWhatLiesBehindIt) {
    Counts c;
    auto& button = MakeButton(world.Root(), "Button", {0, 0}, c);
    // Added after the button, so it lies above it among the root's children.
    SceneObject& blocker = world.Root().AddChild("Blocker");
    blocker.Rect().Stretch();
    // Fully transparent, yet it still takes the press: what an image blocks does not depend on its
    // alpha.
    blocker.Add<ImageElement>().colour = Colour::Clear();
    world.scene->Start();
    world.Tap(button.Object());
    world.Frames(1);
    EXPECT_EQ(c.click, 0);
    blocker.SetActive(false);
    world.Tap(button.Object());
    world.Frames(1);
    EXPECT_EQ(c.click, 1);
    // An image that does not take input lets the press through.
    blocker.SetActive(true);
    blocker.Get<ImageElement>()->raycastTarget = false;
    world.Tap(button.Object());
    world.Frames(1);
    EXPECT_EQ(c.click, 2);
}

TEST_F(InputTest, TwoFingersAtOnceAndAHeldFingerBlocksNothing) {
    Counts a, b;
    auto& ba = MakeButton(world.Root(), "A", {0, -500}, a);
    auto& bb = MakeButton(world.Root(), "B", {0, 500}, b);
    world.scene->Start();
    // Both presses arrive in the same frame under different pointer ids, and each must find its
    // own button.
    in().QueueDown(1, world.Centre(ba.Object()));
    in().QueueDown(2, world.Centre(bb.Object()));
    world.Frames(1);
    EXPECT_EQ(a.down, 1);
    EXPECT_EQ(b.down, 1);
    EXPECT_EQ(in().TouchCount(), 2);
    EXPECT_EQ(in().GetTouch(0).fingerId, 1) << "the first current touch is the earliest";
    // Finger 2 completes its click while finger 1 is still down; the click must not wait for the
    // other pointer to lift.
    in().QueueUp(2, world.Centre(bb.Object()));
    world.Frames(1);
    EXPECT_EQ(b.click, 1) << "finger 1 still holds A";
    EXPECT_EQ(a.click, 0);
    in().QueueUp(1, world.Centre(ba.Object()));
    world.Frames(1);
    EXPECT_EQ(a.click, 1);
    EXPECT_EQ(in().TouchCount(), 0);
}

TEST_F(InputTest, ReleaseAllLiftsWithoutClicking) {
    Counts c;
    auto& button = MakeButton(world.Root(), "Button", {0, 0}, c);
    world.scene->Start();
    in().QueueDown(0, world.Centre(button.Object()));
    world.Frames(1);
    EXPECT_TRUE(button.IsPressed());
    // The pointer is still over the button, so an ordinary up here would have clicked. With no
    // cancel handler bound, the button gets an up but no click.
    in().QueueReleaseAll();
    world.Frames(1);
    EXPECT_EQ(c.up, 1);
    EXPECT_EQ(c.click, 0);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(in().TouchCount(), 0);
}

TEST_F(InputTest, ReleaseAllCancelsAPressWhereACancelIsBound) {
    Counts c;
    int cancels = 0;
    auto& button = MakeButton(world.Root(), "Button", {0, 0}, c);
    // Binding a cancel changes what ReleaseAll delivers: the cancel handler runs in place of the
    // up. The test above makes the same gesture without one and counts one up.
    button.AddPointerCancel([&] { ++cancels; });
    world.scene->Start();
    in().QueueDown(3, world.Centre(button.Object()));
    world.Frames(1);
    in().QueueReleaseAll();
    world.Frames(1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(c.up, 0) << "a cancelled press is not a release";
    EXPECT_EQ(c.click, 0);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(InputTest, NonInteractableAndInactiveButtonsDoNothing) {
    Counts c;
    auto& button = MakeButton(world.Root(), "Button", {0, 0}, c);
    world.scene->Start();
    button.interactable = false;
    world.Tap(button.Object());
    world.Frames(1);
    EXPECT_EQ(c.down + c.up + c.click, 0);
    // Made interactable again before it is hidden, so that being inactive is the only thing that
    // can stop the second tap.
    button.interactable = true;
    button.Object().SetActive(false);
    world.Tap(button.Object());
    world.Frames(1);
    EXPECT_EQ(c.click, 0);
}

TEST_F(InputTest, PressOnAChildReachesTheButtonAbove) {
    Counts c;
    auto& button = MakeButton(world.Root(), "Button", {0, 0}, c);
    // The icon has an image but no button of its own. It lies on top and takes the hit, and the
    // press then passes up to the nearest button above it.
    SceneObject& icon = button.Object().AddChild("Icon");
    icon.Rect().sizeDelta = {50, 50};
    icon.Add<ImageElement>();
    world.scene->Start();
    world.Tap(icon);
    world.Frames(1);
    EXPECT_EQ(c.click, 1);
}

TEST_F(InputTest, KeysAreDownForOneFrame) {
    world.scene->Start();
    in().QueueKey(Key::A);
    in().QueueKey(Key::Escape);
    world.Frames(1);
    EXPECT_TRUE(in().GetKeyDown(Key::A));
    EXPECT_TRUE(in().GetKeyDown(Key::Escape));
    EXPECT_FALSE(in().GetKeyDown(Key::S));
    // No key-up is queued: running another frame is enough to clear the state.
    world.Frames(1);
    EXPECT_FALSE(in().GetKeyDown(Key::A));
}

TEST_F(InputTest, RotatedAndScaledElementsHitWhereTheyAreDrawn) {
    Counts c;
    auto& button = MakeButton(world.Root(), "Button", {0, 0}, c);
    button.Object().Rect().sizeDelta = {400, 40};
    // Turned by 90 degrees, the 400 by 40 button covers 40 across and 400 up and down, so it
    // reaches 200 from its centre vertically but only 20 sideways.
    button.Object().Rect().rotation = 90;  // now tall and thin
    world.scene->Start();
    Vec2 centre = world.Centre(button.Object());
    // Sizes are in canvas units and pointer positions in screen pixels; this factor turns the
    // first into the second.
    float px = world.scene->CanvasScale();
    // 150 units along the tall side is inside the turned shape (200) but outside the unturned one
    // (20). The press further down, 150 units sideways, is the reverse, so a hit test that ignored
    // the rotation would fail both checks.
    in().QueueDown(1, {centre.x, centre.y - 150 * px});
    in().QueueUp(1, {centre.x, centre.y - 150 * px});
    world.Frames(1);
    EXPECT_EQ(c.click, 1);
    in().QueueDown(1, {centre.x + 150 * px, centre.y});
    in().QueueUp(1, {centre.x + 150 * px, centre.y});
    world.Frames(1);
    EXPECT_EQ(c.click, 1) << "outside the rotated rectangle";
}
