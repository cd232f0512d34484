#include "scene/MessageBanner.h"

#include "core/ShortMessageManager.h"
#include "look/Palette.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "screen/SafeAreaFit.h"

ShortMessageManager& BuildMessageBanner(SceneObject& root) {
    Assets& assets = root.GetScene().GetPlatform().assets;
    // The banner moves 70 units between hidden and shown; its frame is scaled up so that the
    // box that slides those 70 units is a comfortable strip of the screen, hidden just below
    // the bottom edge and resting on it when shown.
    SceneObject& frame = root.AddChild("Banner");
    frame.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    frame.Rect().pivot = {0.5f, 0};
    frame.Rect().anchoredPosition = {0, 0};
    frame.Rect().sizeDelta = {660, 70};
    frame.Rect().localScale = {1.6f, 1.6f, 1};
    // Above a gesture bar, and never touching the edge; the box hides under the frame's
    // bottom, which clips it.
    auto& lift = frame.Add<SafeAreaFit>();
    lift.mode = SafeAreaFit::Mode::Lift;
    lift.margin = 16;
    frame.Rect().clipChildren = true;

    SceneObject& box = frame.AddChild("Box");
    box.Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    box.Rect().pivot = {0.5f, 0};
    box.Rect().sizeDelta = {640, 64};
    auto& bg = box.Add<ImageElement>();
    bg.picture = assets.GetPicture("button_round");
    bg.colour = palette::white;
    bg.raycastTarget = false;  // a message never stands in the way of a press

    SceneObject& label = box.AddChild("Text");
    label.Rect().Stretch();
    label.Rect().sizeDelta = {-40, 0};
    label.Rect().anchoredPosition = {0, 3};
    auto& text = label.Add<TextLabel>();
    text.fontSize = 27;
    text.colour = palette::caption;

    auto& banner = frame.Add<ShortMessageManager>();
    banner.shortText = &text;
    banner.boxRec = &box.Rect();
    box.Rect().anchoredPosition = banner.hidePos;  // out of view until a message comes
    return banner;
}
