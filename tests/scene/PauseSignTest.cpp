// The "Paused" card of every game page: the button that leaves the game shows the leaving
// sign (an arrow out through a door), and no card still shows the X that reads as "close".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ImageElement.h"
#include "platform/Picture.h"
#include "platform/SceneObject.h"
#include "scene/GameScene.h"
#include "support/TestPlatform.h"

TEST(PauseSign, EveryPausedCardsLeaveButtonShowsTheLeavingSign) {
    TestWorld world;
    std::string error;
    ASSERT_TRUE(BuildGameScene(*world.scene, {}, error)) << error;
    int leaveButtons = 0;
    std::function<void(SceneObject&, const std::string&)> visit = [&](SceneObject& o,
                                                                      const std::string& path) {
        std::string here = path.empty() ? o.Name() : path + "/" + o.Name();
        if (o.Name() == "LeaveButton" && here.find("/Pause/Overlay/") != std::string::npos) {
            ++leaveButtons;
            const ImageElement* img = o.Get<ImageElement>();
            ASSERT_NE(img, nullptr) << here;
            ASSERT_NE(img->picture, nullptr) << here;
            EXPECT_EQ(img->picture->Name(), "button_leave") << here;
        }
        for (const auto& child : o.Children()) visit(*child, here);
    };
    for (const auto& child : world.Root().Children()) visit(*child, "");
    // The single-player and versus pages have one card, time attack one facing each player
    // (versus too): at least one per game page.
    EXPECT_GE(leaveButtons, 3);
}
