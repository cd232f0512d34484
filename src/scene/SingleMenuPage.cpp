// The single-player menus: a title group with the page's back button, the rule-mode menu
// (Normal, Inverted, Match, each with an example throw) and the stage list below them.
#include "look/Palette.h"
#include "menus/SingleMenuPageHandler.h"
#include "menus/SingleModePageHandler.h"
#include "menus/StageMenuPageHandler.h"
#include "menus/TitleGroupPageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"
#include "scene/RuleModeButtons.h"

using namespace menu_ui;

namespace {
constexpr float kHeadingY = -130;  // from the top edge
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
    rule_modes::Buttons(modes, {[h] { h->normalSingleButton(); }, [h] { h->invertSingleButton(); },
                                [h] { h->matchSingleButton(); }});
    auto& modeAnim = modes.Add<AnimationPlayer>();
    modeAnim.AddState("SingleModeMenuEnable", rule_modes::EnableClip({"Prompt"}));
    modeAnim.AddState("SingleModeMenuDisable",
                      rule_modes::DisableClip({"Prompt"}, "OnFinishDisablingAnim"));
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
    titleAnim.AddState("TitleGroupEnable", TitleEnterClip(kHeadingY));
    // Lasts longer than the stage list's exit fade (0.5 s), which must end first.
    titleAnim.AddState("TitleGroupDisable", TitleLeaveClip(kHeadingY, 0.6f, "OnFinishDisabling"));
    TitleGroupPageHandler* tf = &titleForward;
    titleAnim.Bind("OnFinishDisabling", [tf] { tf->OnFinishDisabling(); });
    handler.titleGroupAnim = &titleAnim;
}
