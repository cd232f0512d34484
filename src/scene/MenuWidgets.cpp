/*
 * Assembles menu controls out of scene objects and makes the clips that move them. Place and Fill
 * create the child objects, Image, Label and Button put components on them, and the larger
 * builders combine these into finished controls and the page cover. The clips find objects by name
 * and hold absolute positions, so the names and coordinates given to a clip must agree with those
 * the page was built with.
 */
#include "scene/MenuWidgets.h"

#include "look/Palette.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scene/AlphaFollower.h"

namespace menu_ui {

SceneObject& Place(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   bool active) {
    SceneObject& o = parent.AddChild(name, active);
    // With both anchors on the same point, sizeDelta is the plain width and height and does not
    // depend on the parent's size.
    o.Rect().SetAnchors(anchor, anchor);
    o.Rect().anchoredPosition = pos;
    o.Rect().sizeDelta = size;
    return o;
}

SceneObject& Fill(SceneObject& parent, const std::string& name, bool active) {
    SceneObject& o = parent.AddChild(name, active);
    o.Rect().Stretch();
    return o;
}

const Picture* Pic(SceneObject& any, const std::string& name) {
    return any.GetScene().GetPlatform().assets.GetPicture(name);
}

ImageElement& Image(SceneObject& o, const Picture* picture, Colour colour, bool takesInput) {
    auto& img = o.Add<ImageElement>();
    img.picture = picture;
    img.colour = colour;
    img.raycastTarget = takesInput;
    return img;
}

TextLabel& Label(SceneObject& o, const std::string& text, float size, Colour colour,
                 TextLabel::Align align) {
    auto& t = o.Add<TextLabel>();
    t.text = text;
    t.fontSize = size;
    t.colour = colour;
    t.align = align;
    return t;
}

ButtonElement& Button(SceneObject& o, std::function<void()> onClick) {
    // The image must be on the object before this call; one added later keeps its own
    // raycastTarget. Without an image the button is still added.
    if (auto* img = o.Get<ImageElement>()) img->raycastTarget = true;
    auto& b = o.Add<ButtonElement>();
    // An empty function adds no click handler, so the caller can attach one to the returned button
    // later.
    if (onClick) b.AddClick(std::move(onClick));
    return b;
}

void Rounded(ImageElement& img, float height) {
    // button_round is 140 high with corners 70 wide; panel's corners are about 64.
    if (!img.picture) return;
    bool pill = img.picture->Name() == "button_round";
    img.sliceBorder = pill ? 70.f : 64.f;
    // The 70 wide corners are scaled to half the given height, which makes the ends full half
    // circles: at height 290 the scale is about 2.07 and the corners come out 145. A panel ignores
    // the height and keeps its corners at 64.
    img.sliceScale = pill ? height / 140.f : 1.f;
}

SceneObject& PillButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                        Vec2 size, const std::string& caption, float fontSize,
                        std::function<void()> onClick) {
    SceneObject& o = Place(parent, name, anchor, pos, size);
    ImageElement& img = Image(o, Pic(o, "button_round"), palette::white, true);
    Rounded(img, size.y);
    SceneObject& text = Fill(o, "Caption");
    text.Rect().anchoredPosition = {0, size.y * 0.035f};  // above the lip
    Label(text, caption, fontSize, kCaption);
    Button(o, std::move(onClick));
    return o;
}

SceneObject& RoundButton(SceneObject& parent, const std::string& name, const std::string& picture,
                         Vec2 anchor, Vec2 pos, float diameter, std::function<void()> onClick) {
    SceneObject& o = Place(parent, name, anchor, pos, {diameter, diameter});
    Image(o, Pic(o, picture), palette::white, true);
    Button(o, std::move(onClick));
    return o;
}

SceneObject& BackButton(SceneObject& parent, std::function<void()> onClick) {
    // The title clips below repeat this name and position, so a change here has to be made there
    // too.
    return RoundButton(parent, "BackButton", "button_back", {0, 1}, {130, -130}, 170,
                       std::move(onClick));
}

ImageElement& PageCover(SceneObject& cover, Material* backgroundMaterial) {
    ImageElement& blue = Image(cover, nullptr, palette::starBlue, true);
    SceneObject& pattern = Fill(cover, "Pattern");
    ImageElement& marks = Image(pattern, Pic(cover, "bg_pattern"));
    marks.material = backgroundMaterial;
    marks.tileSize = {540, 540};  // as the background draws it
    // Blue and pattern are separate images; without the follower, fading the blue would leave the
    // marks standing.
    auto& follow = pattern.Add<AlphaFollower>();
    follow.source = &blue;
    follow.target = &marks;
    return blue;
}

// ys needs at least as many entries as names, since ys[i] is read unchecked.
void SlideInFromRight(AnimationClip& clip, const std::vector<std::string>& names,
                      const std::vector<float>& ys, float stagger) {
    for (size_t i = 0; i < names.size(); ++i) {
        float t0 = stagger * static_cast<float>(i), y = ys[i];
        // The key at t0 holds a button off to the right until its turn; without it every button
        // would start moving at once. With a stagger of 0.07 the third waits until 0.14 and
        // arrives at 0.49.
        clip.Position(names[i], {{0, {1200, y}}, {t0, {1200, y}}, {t0 + 0.35f, {0, y}}},
                      Curve::EaseOut);
    }
}

void SlideOutToLeft(AnimationClip& clip, const std::vector<std::string>& names,
                    const std::vector<float>& ys, float stagger) {
    for (size_t i = 0; i < names.size(); ++i) {
        float t0 = stagger * static_cast<float>(i), y = ys[i];
        clip.Position(names[i], {{0, {0, y}}, {t0, {0, y}}, {t0 + 0.25f, {-1200, y}}},
                      Curve::EaseIn);
    }
}

Clip TitleEnterClip(float headingY) {
    Clip c = NewClip();
    c->Position("Heading", {{0, {0, headingY + 200}}, {0.35f, {0, headingY}}}, Curve::EaseOut)
        .Fade("Heading", {{0, 0}, {0.3f, 1}})
        .Position("BackButton", {{0, {-150, -130}}, {0.35f, {130, -130}}}, Curve::EaseOut);
    return c;
}

// endTime is independent of the movement: the heading is gone at 0.45, so an earlier event would
// fire while it is still leaving.
Clip TitleLeaveClip(float headingY, float endTime, const std::string& event) {
    Clip c = NewClip();
    c->Position("Heading",
                {{0, {0, headingY}}, {0.1f, {0, headingY}}, {0.45f, {0, headingY + 220}}},
                Curve::EaseIn)
        .Fade("Heading", {{0.1f, 1}, {0.45f, 0}})
        .Position("BackButton", {{0, {130, -130}}, {0.1f, {130, -130}}, {0.4f, {-150, -130}}},
                  Curve::EaseIn)
        .Event(endTime, event);
    return c;
}

}  // namespace menu_ui
