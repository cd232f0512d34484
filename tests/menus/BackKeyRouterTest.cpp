// The back key presses the first shown back button, topmost page first, and nothing while
// the full-screen cover runs.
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

    void SetUp() override {
        router = &world.Root().AddChild("Keys").Add<BackKeyRouter>();
        page = &world.Root().AddChild("Page");
        pageBack = &page->AddChild("BackButton").Add<ButtonElement>();
        pageBack->AddClick([this] { ++pagePresses; });
        overlay = &world.Root().AddChild("Overlay", false);
        overlayBack = &overlay->AddChild("BackButton").Add<ButtonElement>();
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
