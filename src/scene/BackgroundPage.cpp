/*
 * Lays a plain colour and a repeating pattern over root, and hands out the pattern's material. The
 * image and the scroller share that one material, so what the scroller changes shows wherever
 * BackgroundPattern's result is used. That lookup finds the child by the name "Pattern", which the
 * two functions must keep alike.
 */
#include "scene/BackgroundPage.h"

#include "look/Palette.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "screen/OffsetScroller.h"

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
    // Must come before the scroller is given img.material below.
    img.material = &img.localMaterial;
    img.tileSize = {540, 540};  // one texture repeat: half the reference width
    auto& scroller = pattern.Add<OffsetScroller>();
    scroller.mate = img.material;
    return bg;
}

Material* BackgroundPattern(SceneObject* background) {
    SceneObject* pattern = background ? background->Find("Pattern") : nullptr;
    ImageElement* img = pattern ? pattern->Get<ImageElement>() : nullptr;
    return img ? img->material : nullptr;
}
