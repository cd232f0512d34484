// The back key presses the first shown back button, topmost page first, and nothing while
// the full-screen cover runs or something covers that button.
#include <gtest/gtest.h>

#include "menus/BackKeyRouter.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "support/TestPlatform.h"

namespace {
struct RouterFixture : ::testing::Test {
    TestWorld world;
    BackKeyRouter* router = nullptr;
    SceneObject *overlay, *page, *cover;
    ButtonElement *overlayBack, *pageBack;
    int overlayPresses = 0, pagePresses = 0;

    // A back button a finger can press: a picture that takes input, over the whole screen.
    static ButtonElement& BackButton(SceneObject& page) {
        SceneObject& o = page.AddChild("BackButton");
        o.Rect().Stretch();
        o.Add<ImageElement>().raycastTarget = true;
        return o.Add<ButtonElement>();
    }
    void SetUp() override {
        router = &world.Root().AddChild("Keys").Add<BackKeyRouter>();
        page = &world.Root().AddChild("Page");
        page->Rect().Stretch();
        pageBack = &BackButton(*page);
        pageBack->AddClick([this] { ++pagePresses; });
        overlay = &world.Root().AddChild("Overlay", false);
        overlay->Rect().Stretch();
        overlayBack = &BackButton(*overlay);
        overlayBack->AddClick([this] { ++overlayPresses; });
        cover = &world.Root().AddChild("Cover", false);
        router->Add(overlayBack);
        router->Add(pageBack);
        router->blockers.push_back(cover);
        world.scene->Start();
    }
    void Key(Key k) {
        world.platform->input.QueueKey(k);
        world.Frames(1);
    }
};
}  // namespace

TEST_F(RouterFixture, TheTopmostShownPageTakesTheKey) {
    Key(Key::Escape);
    EXPECT_EQ(pagePresses, 1);
    overlay->SetActive(true);
    Key(Key::Back);
    EXPECT_EQ(overlayPresses, 1);
    EXPECT_EQ(pagePresses, 1);
    world.Frames(1);
    EXPECT_EQ(overlayPresses, 1) << "one press per key";
}

TEST_F(RouterFixture, NothingWhileTheCoverRunsOrTheButtonIsDisabled) {
    cover->SetActive(true);
    Key(Key::Escape);
    EXPECT_EQ(pagePresses, 0);
    cover->SetActive(false);
    pageBack->SetEnabled(false);
    Key(Key::Escape);
    EXPECT_EQ(pagePresses, 0);
    pageBack->SetEnabled(true);
    pageBack->interactable = false;
    EXPECT_FALSE(router->PressBack());
    EXPECT_EQ(pagePresses, 0);
}

TEST_F(RouterFixture, NothingOnAButtonUnderABlocker) {
    // A blocker over the page's back button takes the finger, so the key does nothing, and
    // it does not fall through to a button further down either.
    SceneObject& blocker = page->AddChild("Blocker");
    blocker.Rect().Stretch();
    blocker.Add<ImageElement>().raycastTarget = true;
    Key(Key::Escape);
    EXPECT_EQ(pagePresses, 0);
    blocker.SetActive(false);
    Key(Key::Escape);
    EXPECT_EQ(pagePresses, 1);
}
