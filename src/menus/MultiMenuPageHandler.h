// The multiplayer menu: asks for the game kind (versus or time attack), then for the rule
// mode, each on a sub-page of its own, and opens the chosen game page once the page has
// animated out. The game engines read the rule mode from here when their page is shown.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"
#include "round/GameSetup.h"

class AnimationPlayer;
class SceneObject;
class TextLabel;

class MultiMenuPageHandler : public Component {
  public:
    // Set by the scene builder.
    AnimationPlayer* multiMenuAnim = nullptr;  // "MultiMenuEnable", "MultiMenuDisable"
    AnimationPlayer* multiMainAnim = nullptr;  // on the game-kind sub-page
    AnimationPlayer* multiModeAnim = nullptr;  // on the rule-mode sub-page
    SceneObject* versusPageObj = nullptr;
    SceneObject* timeattackObj = nullptr;
    TextLabel* subText = nullptr;  // names the chosen game kind on the rule-mode sub-page
    // Hand the chosen rule mode to the versus or time-attack game as its page opens.
    SetUpGame setUpVersus, setUpTimeAttack;

    // 0 none, 1 versus, 2 time attack. No caller in the game; read by tests.
    int RetrieveMainValue() const { return mainValue; }
    // The chosen rule mode plus one (1 NORMAL, 2 INVERTED, 3 MATCH; 0 none), handed to the
    // game as its page opens.
    int RetrieveModeValue() const { return modeValue; }

    // The game-kind sub-page's buttons.
    void SetTextVersus();
    void SetTextTimeAttack();
    // The rule-mode sub-page's buttons.
    void NormalButton();
    void InvertButton();
    void MatchButton();
    // The page's back button: from the rule mode back to the game kind, from there to the
    // main menu.
    void BackButton();
    // Called by the sub-pages at the ends of their leaving animations.
    void MainOnFinishDisabling();
    void ModeOnFinishDisabling();
    // Animation event at the end of "MultiMenuDisable": opens the chosen page.
    void OnFinishDisablingAnim();

    // Automation (--start): the answers as if both questions had been answered.
    void ChooseForShortcut(int kind, int mode) {
        mainValue = kind;
        modeValue = mode;
    }

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("multiMenuAnim", multiMenuAnim);
        w.Need("multiMainAnim", multiMainAnim);
        w.Need("multiModeAnim", multiModeAnim);
        w.Need("versusPageObj", versusPageObj);
        w.Need("timeattackObj", timeattackObj);
        w.Need("subText", subText);
    }

  protected:
    void Activated() override;

  private:
    void ChooseKind(const char* caption, int value);
    void ChooseMode(int value);
    SceneObject* MainPage() const;
    SceneObject* ModePage() const;

    int mainValue = 0;
    int modeValue = 0;
    // A rule mode was chosen and the page is animating out to the game: back does nothing
    // until the page has left, or it would clear the mode while the game still opens.
    bool bModeChosen = false;
    // Back was pressed at the game-kind question and the page is animating out to the main
    // menu: a game-kind choice now would open a game with no rule mode.
    bool bBackToMain = false;
};
