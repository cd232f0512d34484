// A caption stays readable on its button: light on a dimmed ground, the usual blue on white.
#include <gtest/gtest.h>

#include "platform/ImageElement.h"
#include "platform/TextLabel.h"
#include "scene/CaptionContrast.h"
#include "support/TestPlatform.h"

TEST(CaptionContrastTest, FollowsHowDarkTheButtonIsDrawn) {
    TestWorld world;
    SceneObject& button = world.Root().AddChild("Button");
    auto& ground = button.Add<ImageElement>();
    SceneObject& text = button.AddChild("Caption");
    auto& label = text.Add<TextLabel>();
    auto& contrast = text.Add<CaptionContrast>();
    contrast.ground = &ground;
    contrast.caption = &label;
    contrast.backdrop = {0.55f, 0.67f, 0.89f, 1};
    world.scene->Start();
    world.Frames(1);
    EXPECT_EQ(label.colour, contrast.onLight) << "white ground";

    ground.colour = {0, 0, 0, 0.4f};  // the dimmed retry: black at 0.4 over the blue rim
    world.Frames(1);
    EXPECT_EQ(label.colour, contrast.onDark);
    EXPECT_LT(contrast.GroundBrightness(), 0.55f);

    label.colour.a = 0.3f;  // a fade on the caption is kept
    ground.colour = Colour::White();
    world.Frames(1);
    EXPECT_EQ(label.colour.r, contrast.onLight.r);
    EXPECT_EQ(label.colour.a, 0.3f);
}
