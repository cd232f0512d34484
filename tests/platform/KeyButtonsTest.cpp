// Keys bound to buttons: the click comes in the frame the key goes down, before any
// every-frame step, and only where a finger at the button's centre would press it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/KeyButtons.h"
#include "support/TestPlatform.h"

namespace {
struct Counts {
    int down = 0, up = 0, click = 0;
};

// Closes the button (its blocker goes up) in its every-frame step when asked: a beat that
// closes the answer window in the very frame a key goes down.
struct Closer : Component {
    SceneObject* blocker = nullptr;
    bool closeNow = false;
    void EveryFrame() override {
        if (closeNow && blocker) blocker->SetActive(true);
    }
};

class KeyButtonsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject& page = world.Root().AddChild("Page");
        page.Rect().Stretch();
        closer = &page.Add<Closer>();  // created, and so stepped, before the keys
        keys = &page.Add<KeyButtons>();
        SceneObject& o = page.AddChild("Button");
        o.Rect().sizeDelta = {200, 200};
        o.Add<ImageElement>().raycastTarget = true;
        button = &o.Add<ButtonElement>();
        button->AddPointerDown([this] { ++c.down; });
        button->AddPointerUp([this] { ++c.up; });
        button->AddClick([this] { ++c.click; });
        blocker = &page.AddChild("Blocker", false);
        blocker->Rect().Stretch();
        blocker->Add<ImageElement>().raycastTarget = true;
        closer->blocker = blocker;
        keys->Bind(Key::Num1, button);
        keys->Bind(Key::J, button);
        world.scene->Start();
    }
    void Press(Key k) {
        world.platform->input.QueueKey(k);
        world.Frames(1);
    }
    TestWorld world;
    Closer* closer = nullptr;
    KeyButtons* keys = nullptr;
    ButtonElement* button = nullptr;
    SceneObject* blocker = nullptr;
    Counts c;
};
}  // namespace

TEST_F(KeyButtonsTest, ClicksInTheFrameTheKeyGoesDownThenLiftsAMomentLater) {
    closer->closeNow = true;  // the window closes in this very frame, after the input phase
    Press(Key::Num1);
    EXPECT_EQ(c.click, 1) << "counted before the frame's steps closed the button";
    EXPECT_EQ(c.down, 1);
    EXPECT_EQ(c.up, 0) << "the pressed look stays for a moment";
    EXPECT_TRUE(button->IsPressed());
    world.Frames(static_cast<int>(keys->pressedLook * 60) + 1);
    EXPECT_EQ(c.up, 1);
    EXPECT_FALSE(button->IsPressed());
    Press(Key::K);  // not bound
    EXPECT_EQ(c.click, 1);
}

TEST_F(KeyButtonsTest, NothingWhereAFingerCouldNotPress) {
    struct Case {
        const char* what;
        std::function<void()> set, unset;
    } cases[] = {
        {"under a blocker", [&] { blocker->SetActive(true); }, [&] { blocker->SetActive(false); }},
        {"hidden", [&] { button->Object().SetActive(false); },
         [&] { button->Object().SetActive(true); }},
        {"not interactable", [&] { button->interactable = false; },
         [&] { button->interactable = true; }},
        {"disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
        {"keys off", [&] { keys->SetEnabled(false); }, [&] { keys->SetEnabled(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.set();
        Press(Key::J);
        EXPECT_EQ(c.click, 0);
        EXPECT_EQ(c.down, 0);
        k.unset();
    }
    Press(Key::J);
    EXPECT_EQ(c.click, 1) << "the alternative key presses the same button";
}

TEST_F(KeyButtonsTest, ASecondPressEndsTheFirstLookAndLeavingThePageForgetsIt) {
    Press(Key::Num1);
    Press(Key::J);
    EXPECT_EQ(c.click, 2);
    EXPECT_EQ(c.up, 1) << "the first press was lifted before the second went down";
    keys->Object().SetActive(false);  // the page is left while the look is held
    keys->Object().SetActive(true);
    EXPECT_FALSE(button->IsPressed());
    world.Frames(10);
    EXPECT_EQ(c.up, 1) << "nothing is lifted later on a page shown afresh";
    Press(Key::Num1);
    EXPECT_EQ(c.click, 3);
}

TEST(KeyButtonsOrder, KeysThatGoDownInOneFramePressInTheOrderTheyWentDown) {
    TestWorld world;
    SceneObject& page = world.Root().AddChild("Page");
    page.Rect().Stretch();
    auto& keys = page.Add<KeyButtons>();
    std::string pressed;
    // Bound top player first; the bottom player's key goes down first.
    for (auto [key, name, x] : {std::tuple{Key::Q, "top", -300.f}, {Key::Num1, "bottom", 300.f}}) {
        SceneObject& o = page.AddChild(name);
        o.Rect().sizeDelta = {200, 200};
        o.Rect().anchoredPosition = {x, 0};
        o.Add<ImageElement>().raycastTarget = true;
        auto& b = o.Add<ButtonElement>();
        b.AddPointerDown([&pressed, n = std::string(name)] { pressed += n + " "; });
        keys.Bind(key, &b);
    }
    world.scene->Start();
    for (auto [first, second, expected] :
         {std::tuple{Key::Num1, Key::Q, "bottom top "}, {Key::Q, Key::Num1, "top bottom "}}) {
        pressed.clear();
        world.platform->input.QueueKey(first);
        world.platform->input.QueueKey(second);
        world.platform->input.QueueKey(first);  // a repeat in the same frame counts once
        world.Frames(1);
        EXPECT_EQ(pressed, expected);
        world.Frames(10);
    }
}
