// The multiplayer menu: the heading with the page's back button, the game-kind question
// (versus or time attack) and the rule-mode question, whose caption names the chosen kind.
// Once both are answered the page animates out and opens the chosen game page.
#include "look/Palette.h"
#include "menus/MultiMainPageHandler.h"
#include "menus/MultiMenuPageHandler.h"
#include "menus/MultiModePageHandler.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/SceneObject.h"
#include "scene/MenuPageBuilders.h"
#include "scene/MenuWidgets.h"
#include "scene/RuleModeButtons.h"

using namespace menu_ui;

namespace {
constexpr float kHeadingY = -130;  // from the top edge
const char* const kKindNames[2] = {"VersusButton", "TimeAttackButton"};
const float kKindY[2] = {170, -300};  // from the centre

Clip KindEnable() {
    Clip c = NewClip();
    c->Fade("Prompt", {{0, 0}, {0.15f, 0}, {0.4f, 1}});
    SlideInFromRight(*c, {kKindNames[0], kKindNames[1]}, {kKindY[0], kKindY[1]}, 0.08f);
    return c;
}

Clip KindDisable() {
    Clip c = NewClip();
    c->Fade("Prompt", {{0, 1}, {0.2f, 0}});
    SlideOutToLeft(*c, {kKindNames[0], kKindNames[1]}, {kKindY[0], kKindY[1]}, 0.06f);
    c->Event(0.36f, "OnFinishDisabling");
    return c;
}

// One game-kind button: two hands facing each other on the left, the name and a line on
// what the two players do on the right.
void KindButton(SceneObject& menu, int index, const std::string& name, const std::string& line,
                const std::string& topHand, const std::string& bottomHand,
                std::function<void()> onClick) {
    SceneObject& b = PillButton(menu, kKindNames[index], {0.5f, 0.5f}, {0, kKindY[index]},
                                {920, 380}, "", 10, std::move(onClick));
    Image(Place(b, "Top", {0.5f, 0.5f}, {-300, 75}, {170, 170}), Pic(b, topHand)).preserveAspect =
        true;
    Image(Place(b, "Bottom", {0.5f, 0.5f}, {-300, -75}, {170, 170}), Pic(b, bottomHand))
        .preserveAspect = true;
    Label(Place(b, "Name", {0.5f, 0.5f}, {90, 60}, {620, 120}), name, 90, kCaption);
    auto& text =
        Label(Place(b, "Line", {0.5f, 0.5f}, {90, -70}, {620, 120}), line, 40, kSoftCaption);
    text.lineSpacing = 1.1f;
}
}  // namespace

void BuildMultiMenu(SceneObject& hub, MenuPages& pages) {
    SceneObject& page = Fill(hub, "MultiMenu", false);
    pages.multiMenuObj = &page;
    auto& handler = page.Add<MultiMenuPageHandler>();
    pages.multiMenu = &handler;
    MultiMenuPageHandler* h = &handler;
    Label(Place(page, "Heading", {0.5f, 1}, {0, kHeadingY}, {760, 120}), "Multiplayer", 84,
          palette::white);

    // The game-kind question.
    SceneObject& kinds = Fill(page, "KindMenu");
    auto& kindHandler = kinds.Add<MultiMainPageHandler>();
    kindHandler.multiMenuHandler = h;
    Label(Place(kinds, "Prompt", {0.5f, 1}, {0, -300}, {1000, 90}), "Two players, one phone", 60,
          kPale);
    KindButton(kinds, 0, "Versus", "One sets a hand in secret,\nthe other answers it",
               "hand_red_paper", "hand_blue_scissors", [h] { h->SetTextVersus(); });
    KindButton(kinds, 1, "Time Attack", "Both race to answer first;\nfirst to 10 wins",
               "hand_button_rock", "hand_button_paper", [h] { h->SetTextTimeAttack(); });
    auto& kindAnim = kinds.Add<AnimationPlayer>();
    kindAnim.AddState("MultiMainEnable", KindEnable());
    kindAnim.AddState("MultiMainDisable", KindDisable());
    MultiMainPageHandler* kf = &kindHandler;
    kindAnim.Bind("OnFinishDisabling", [kf] { kf->OnFinishDisabling(); });
    handler.multiMainAnim = &kindAnim;

    // The rule-mode question; its entering animation plays whenever it is shown.
    SceneObject& modes = Fill(page, "ModeMenu", false);
    auto& modeHandler = modes.Add<MultiModePageHandler>();
    modeHandler.handler = h;
    handler.subText =
        &Label(Place(modes, "Caption", {0.5f, 1}, {0, -290}, {1000, 110}), "", 84, palette::white);
    Label(Place(modes, "Prompt", {0.5f, 1}, {0, -390}, {1000, 80}), "Choose a rule", 54, kPale);
    rule_modes::Buttons(
        modes, {[h] { h->NormalButton(); }, [h] { h->InvertButton(); }, [h] { h->MatchButton(); }});
    auto& modeAnim = modes.Add<AnimationPlayer>();
    modeAnim.AddState("MultiModeEnable", rule_modes::EnableClip({"Caption", "Prompt"}));
    modeAnim.AddState("MultiModeDisable",
                      rule_modes::DisableClip({"Caption", "Prompt"}, "OnFinishDisabling"));
    modeAnim.defaultState = "MultiModeEnable";
    MultiModePageHandler* mf = &modeHandler;
    modeAnim.Bind("OnFinishDisabling", [mf] { mf->OnFinishDisabling(); });
    handler.multiModeAnim = &modeAnim;

    BackButton(page, [h] { h->BackButton(); });

    // The whole page; it leaves after either sub-page has finished leaving.
    auto& anim = page.Add<AnimationPlayer>();
    anim.AddState("MultiMenuEnable", TitleEnterClip(kHeadingY));
    anim.AddState("MultiMenuDisable", TitleLeaveClip(kHeadingY, 0.5f, "OnFinishDisablingAnim"));
    anim.Bind("OnFinishDisablingAnim", [h] { h->OnFinishDisablingAnim(); });
    handler.multiMenuAnim = &anim;
}
