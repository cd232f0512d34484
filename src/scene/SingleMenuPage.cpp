// The single-player menus: a title group with the page's back button, the rule-mode menu
// (Normal, Inverted, Match, each with an example throw) and the stage list below them.
#include "menus/SingleMenuPageHandler.h"
#include "menus/SingleModePageHandler.h"
#include "menus/StageMenuPageHandler.h"
#include "menus/TitleGroupPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"
#include "scene/Palette.h"

using namespace menu_ui;

namespace {
constexpr float kHeadingY = -130;          // from the top edge
const float kModeY[3] = {240, -90, -420};  // from the centre

Clip TitleEnable() {
    Clip c = NewClip();
    c->Position("Heading", {{0, {0, kHeadingY + 200}}, {0.35f, {0, kHeadingY}}}, Curve::EaseOut)
        .Fade("Heading", {{0, 0}, {0.3f, 1}})
        .Position("BackButton", {{0, {-150, -130}}, {0.35f, {130, -130}}}, Curve::EaseOut);
    return c;
}

Clip TitleDisable() {
    // Lasts longer than the stage list's exit fade (0.5 s), which must end first.
    Clip c = NewClip();
    c->Position("Heading",
                {{0, {0, kHeadingY}}, {0.1f, {0, kHeadingY}}, {0.45f, {0, kHeadingY + 220}}},
                Curve::EaseIn)
        .Fade("Heading", {{0.1f, 1}, {0.45f, 0}})
        .Position("BackButton", {{0, {130, -130}}, {0.1f, {130, -130}}, {0.4f, {-150, -130}}},
                  Curve::EaseIn)
        .Event(0.6f, "OnFinishDisabling");
    return c;
}

const char* const kModeNames[3] = {"NormalButton", "InvertButton", "MatchButton"};

Clip ModeEnable() {
    Clip c = NewClip();
    c->Fade("Prompt", {{0, 0}, {0.15f, 0}, {0.4f, 1}});
    for (int i = 0; i < 3; ++i) {
        float t0 = 0.07f * static_cast<float>(i);
        c->Position(kModeNames[i],
                    {{0, {1200, kModeY[i]}}, {t0, {1200, kModeY[i]}}, {t0 + 0.35f, {0, kModeY[i]}}},
                    Curve::EaseOut);
    }
    return c;
}

Clip ModeDisable() {
    Clip c = NewClip();
    c->Fade("Prompt", {{0, 1}, {0.2f, 0}});
    for (int i = 0; i < 3; ++i) {
        float t0 = 0.05f * static_cast<float>(i);
        c->Position(kModeNames[i],
                    {{0, {0, kModeY[i]}}, {t0, {0, kModeY[i]}}, {t0 + 0.25f, {-1200, kModeY[i]}}},
                    Curve::EaseIn);
    }
    c->Event(0.36f, "OnFinishDisablingAnim");
    return c;
}

// One rule-mode button: an example throw on the left, the mode's name and rule on the right.
void ModeButton(SceneObject& menu, int index, const std::string& name, const std::string& rule,
                const std::string& answer, std::function<void()> onClick) {
    SceneObject& b = PillButton(menu, kModeNames[index], {0.5f, 0.5f}, {0, kModeY[index]},
                                {920, 290}, "", 10, std::move(onClick));
    Image(Place(b, "Shown", {0.5f, 0.5f}, {-350, 28}, {150, 150}), Pic(b, "hand_red_rock"))
        .preserveAspect = true;
    Image(Place(b, "Answer", {0.5f, 0.5f}, {-225, -12}, {150, 150}), Pic(b, answer))
        .preserveAspect = true;
    Label(Place(b, "Name", {0.5f, 0.5f}, {90, 45}, {620, 110}), name, 84, kCaption);
    Label(Place(b, "Rule", {0.5f, 0.5f}, {90, -55}, {620, 70}), rule, 40, kSoftCaption);
}
}  // namespace

void BuildSingleMenu(SceneObject& hub, MenuPages& pages, Material* pattern) {
    SceneObject& page = Fill(hub, "SingleMenu", false);
    pages.singleMenuObj = &page;
    auto& handler = page.Add<SingleMenuPageHandler>();
    pages.singleMenu = &handler;
    SingleMenuPageHandler* h = &handler;
    handler.mainMenuObj = pages.mainMenuObj;

    // The stage list lies under the title group, which keeps the back button on top.
    BuildStageSelect(page, pages, pattern);
    handler.stageMenuHandler = pages.stageMenu;
    handler.stageMenuObj = &pages.stageMenu->Object();

    SceneObject& modes = Fill(page, "ModeMenu");
    auto& forward = modes.Add<SingleModePageHandler>();
    forward.handler = h;
    Label(Place(modes, "Prompt", {0.5f, 1}, {0, -300}, {1000, 90}), "Choose a rule", 60, kPale);
    ModeButton(modes, 0, "Normal", "Throw what beats it", "hand_blue_paper",
               [h] { h->normalSingleButton(); });
    ModeButton(modes, 1, "Inverted", "Throw what loses to it", "hand_blue_scissors",
               [h] { h->invertSingleButton(); });
    ModeButton(modes, 2, "Match", "Throw the same hand", "hand_blue_rock",
               [h] { h->matchSingleButton(); });
    auto& modeAnim = modes.Add<AnimationPlayer>();
    modeAnim.AddState("SingleModeMenuEnable", ModeEnable());
    modeAnim.AddState("SingleModeMenuDisable", ModeDisable());
    SingleModePageHandler* f = &forward;
    modeAnim.Bind("OnFinishDisablingAnim", [f] { f->OnFinishDisablingAnim(); });
    handler.singleModeMenuAnim = &modeAnim;

    SceneObject& title = Fill(page, "TitleGroup");
    auto& titleForward = title.Add<TitleGroupPageHandler>();
    titleForward.handler = h;
    Label(Place(title, "Heading", {0.5f, 1}, {0, kHeadingY}, {760, 120}), "Single Player", 84,
          palette::white);
    BackButton(title, [h] { h->BackButton(); });
    auto& titleAnim = title.Add<AnimationPlayer>();
    titleAnim.AddState("TitleGroupEnable", TitleEnable());
    titleAnim.AddState("TitleGroupDisable", TitleDisable());
    TitleGroupPageHandler* tf = &titleForward;
    titleAnim.Bind("OnFinishDisabling", [tf] { tf->OnFinishDisabling(); });
    handler.titleGroupAnim = &titleAnim;
}
