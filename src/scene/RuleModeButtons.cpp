#include "scene/RuleModeButtons.h"

#include "platform/ImageElement.h"
#include "platform/SceneObject.h"

using namespace menu_ui;

namespace rule_modes {
namespace {
const float kModeY[3] = {240, -90, -420};  // from the centre

// One rule-mode button: an example throw on the left, the mode's name and rule on the right.
void ModeButton(SceneObject& menu, int index, const std::string& name, const std::string& rule,
                const std::string& answer, std::function<void()> onClick) {
    SceneObject& b = PillButton(menu, kNames[index], {0.5f, 0.5f}, {0, kModeY[index]}, {920, 290},
                                "", 10, std::move(onClick));
    Image(Place(b, "Shown", {0.5f, 0.5f}, {-350, 28}, {150, 150}), Pic(b, "hand_red_rock"))
        .preserveAspect = true;
    Image(Place(b, "Answer", {0.5f, 0.5f}, {-225, -12}, {150, 150}), Pic(b, answer))
        .preserveAspect = true;
    Label(Place(b, "Name", {0.5f, 0.5f}, {90, 45}, {620, 110}), name, 84, kCaption);
    Label(Place(b, "Rule", {0.5f, 0.5f}, {90, -55}, {620, 70}), rule, 40, kSoftCaption);
}
}  // namespace

const char* RuleText(int mode) {
    return mode == 1   ? "Throw what loses to it"
           : mode == 2 ? "Throw the same hand"
                       : "Throw what beats it";
}

void Buttons(SceneObject& menu, const std::function<void()> (&clicks)[3]) {
    ModeButton(menu, 0, "Normal", RuleText(0), "hand_blue_paper", clicks[0]);
    ModeButton(menu, 1, "Inverted", RuleText(1), "hand_blue_scissors", clicks[1]);
    ModeButton(menu, 2, "Match", RuleText(2), "hand_blue_rock", clicks[2]);
}

Clip EnableClip(const std::vector<std::string>& fading) {
    Clip c = NewClip();
    for (const std::string& label : fading) c->Fade(label, {{0, 0}, {0.15f, 0}, {0.4f, 1}});
    SlideInFromRight(*c, {kNames[0], kNames[1], kNames[2]}, {kModeY[0], kModeY[1], kModeY[2]},
                     0.07f);
    return c;
}

Clip DisableClip(const std::vector<std::string>& fading, const std::string& event) {
    Clip c = NewClip();
    for (const std::string& label : fading) c->Fade(label, {{0, 1}, {0.2f, 0}});
    SlideOutToLeft(*c, {kNames[0], kNames[1], kNames[2]}, {kModeY[0], kModeY[1], kModeY[2]}, 0.05f);
    c->Event(0.36f, event);
    return c;
}

}  // namespace rule_modes
