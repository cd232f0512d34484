#include "scene/BackgroundPage.h"

#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "scene/Palette.h"
#include "screen/OffsetScroller.h"
#include "screen/UIScalerVsAspectRatio.h"

SceneObject& BuildBackgroundPage(SceneObject& root) {
    Assets& assets = root.GetScene().GetPlatform().assets;
    SceneObject& bg = root.AddChild("Background");
    bg.Rect().Stretch();
    auto& ground = bg.Add<ImageElement>();
    ground.colour = palette::starBlue;
    ground.raycastTarget = false;

    SceneObject& pattern = bg.AddChild("Pattern");
    pattern.Rect().Stretch();
    auto& img = pattern.Add<ImageElement>();
    img.picture = assets.GetPicture("bg_pattern");
    img.raycastTarget = false;
    img.material = &img.localMaterial;
    img.tileSize = {540, 540};  // one texture repeat: half the reference width
    auto& scroller = pattern.Add<OffsetScroller>();
    scroller.mate = img.material;
    return bg;
}

SceneObject& BuildTitle(SceneObject& root) {
    Assets& assets = root.GetScene().GetPlatform().assets;
    SceneObject& title = root.AddChild("Title");
    title.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    title.Rect().sizeDelta = {900, 560};
    title.Rect().anchoredPosition = {0, 280};
    auto& logo = title.Add<ImageElement>();
    logo.picture = assets.GetPicture("title");
    logo.preserveAspect = true;
    logo.raycastTarget = false;
    title.Add<UIScalerVsAspectRatio>();

    SceneObject& tagline = title.AddChild("Tagline");
    tagline.Rect().sizeDelta = {1000, 120};
    tagline.Rect().anchoredPosition = {0, -400};
    auto& text = tagline.Add<TextLabel>();
    text.text = "Rock, paper, scissors\non the beat";
    text.fontSize = 56;
    text.colour = palette::white;
    return title;
}
