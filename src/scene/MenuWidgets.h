// Small builders shared by the menu pages: placed objects, images, labels, white pill
// buttons with blue captions, round picture buttons, and the page-blue cover that matches
// the background exactly (blue with the scrolling pattern).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "look/Palette.h"
#include "platform/AnimationClip.h"
#include "platform/Math.h"
#include "platform/TextLabel.h"

class ButtonElement;
class ImageElement;
struct Material;
class Picture;
class SceneObject;

namespace menu_ui {

inline constexpr Colour kCaption = palette::caption;  // blue text on white
inline constexpr Colour kSoftCaption = palette::softCaption;
inline constexpr Colour kPale{1, 1, 1, 0.78f};  // secondary white text on blue

// A child anchored at one point of its parent.
SceneObject& Place(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   bool active = true);
// A child that fills its parent.
SceneObject& Fill(SceneObject& parent, const std::string& name, bool active = true);

const Picture* Pic(SceneObject& any, const std::string& name);
ImageElement& Image(SceneObject& o, const Picture* picture, Colour colour = Colour::White(),
                    bool takesInput = false);
TextLabel& Label(SceneObject& o, const std::string& text, float size, Colour colour,
                 TextLabel::Align align = TextLabel::Align::Centre);

// A button on an object that already has (or gets) an image taking input.
ButtonElement& Button(SceneObject& o, std::function<void()> onClick);
// A white rounded button with a blue caption.
SceneObject& PillButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                        Vec2 size, const std::string& caption, float fontSize,
                        std::function<void()> onClick);
// A round picture button (back, close, next, plus...).
SceneObject& RoundButton(SceneObject& parent, const std::string& name, const std::string& picture,
                         Vec2 anchor, Vec2 pos, float diameter, std::function<void()> onClick);
// The page's back button in the top-left corner.
SceneObject& BackButton(SceneObject& parent, std::function<void()> onClick);
// Makes an image draw button_round or panel with unstretched rounded corners.
void Rounded(ImageElement& img, float height);

// A full-page cover in the page blue that also draws the background's scrolling pattern
// over itself, so that at full opacity it looks exactly like the bare background. Its
// alpha is the image's colour alpha; the pattern follows it.
ImageElement& PageCover(SceneObject& cover, Material* backgroundMaterial);

using Clip = std::shared_ptr<AnimationClip>;
inline Clip NewClip() { return std::make_shared<AnimationClip>(); }

// Buttons standing at (0, ys[i]) slide in from the right edge one after another, each
// starting `stagger` seconds after the one before; or slide out to the left.
void SlideInFromRight(AnimationClip& clip, const std::vector<std::string>& names,
                      const std::vector<float>& ys, float stagger);
void SlideOutToLeft(AnimationClip& clip, const std::vector<std::string>& names,
                    const std::vector<float>& ys, float stagger);

// A menu page's title: its "Heading" (anchored headingY below the top edge) drops in and its
// "BackButton" slides in from the left; leaving, both go the way they came and the event
// fires at endTime.
Clip TitleEnterClip(float headingY);
Clip TitleLeaveClip(float headingY, float endTime, const std::string& event);

}  // namespace menu_ui
