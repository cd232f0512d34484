/*
 * Puts three rule buttons on a page and makes the clips that bring them in and take them out. The
 * builder and both clips share kNames and kModeY, so each clip moves the objects that were built
 * and rests them at the same heights. One index selects name, height, example answer and click, so
 * these arrays must keep the same order.
 */
#include "scene/RuleModeButtons.h"

#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "round/Hand.h"

using namespace menu_ui;

namespace rule_modes {
namespace {
// Steps of 330 between buttons 290 high leave gaps of 40.
const float kModeY[3] = {240, -90, -420};  // from the centre

// One rule-mode button: an example throw on the left, the mode's name and rule on the right.
void ModeButton(SceneObject& menu, int index, const std::string& name, const std::string& rule,
                const std::string& answer, std::function<void()> onClick) {
    // The pill's own caption stays empty because the name and rule get separate labels beside the
    // hands.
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

void Buttons(SceneObject& menu, const std::function<void()> (&clicks)[3]) {
    // The example answer to a shown rock under each mode.
    const char* answers[3] = {"hand_blue_paper", "hand_blue_scissors", "hand_blue_rock"};
    for (int i = 0; i < 3; ++i) {
        // The index is also the RuleMode value, so clicks[0] must handle the mode numbered 0.
        auto mode = static_cast<RuleMode>(i);
        ModeButton(menu, i, rule_mode::Name(mode), rule_mode::Rule(mode), answers[i], clicks[i]);
    }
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
    // The third button starts at 0.10 and is out at 0.35, so the event comes after all movement; a
    // longer stagger would need a later event.
    c->Event(0.36f, event);
    return c;
}

}  // namespace rule_modes
