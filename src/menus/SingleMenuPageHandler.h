// The single-player menu page: a title group, the rule-mode menu and the stage list. It
// asks for a rule mode, then an entry of the stage list, and hands over to the game page;
// it holds the choice, which the single-player game reads when its page opens.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"
#include "round/GameSetup.h"

class AnimationPlayer;
class SceneObject;
class StageMenuPageHandler;
class TextLabel;

class SingleMenuPageHandler : public Component {
  public:
    // Set by the scene builder.
    AnimationPlayer* titleGroupAnim = nullptr;      // "TitleGroupEnable", "TitleGroupDisable"
    AnimationPlayer* singleModeMenuAnim = nullptr;  // on the mode menu's object
    StageMenuPageHandler* stageMenuHandler = nullptr;
    SceneObject* stageMenuObj = nullptr;
    SceneObject* mainMenuObj = nullptr;
    TextLabel* modeText = nullptr;             // names the chosen rule mode
    SceneObject* animationSmoother = nullptr;  // hidden while this page is shown
    // Hands the chosen mode and stage to the single-player game as its page opens.
    SetUpGame setUpGame;

    // The chosen rule mode as GAMEMODE plus one: 1 normal, 2 inverted, 3 match; 0 none yet.
    int modeType = 0;
    // The chosen entry of the stage list: 0 the endless game, 1 to 10 that stage.
    int stageNumber = 0;
    // The last back press left the mode menu for the main menu.
    bool bToMain = false;

    // Read by the single-player game when its page is activated.
    int RetrieveMode() const { return modeType; }
    int RetrieveStageNum() const { return stageNumber; }
    // Scene bindings (and the stage list) store the chosen stage.
    // "Stager" kept as the game has always spelt it.
    void SetStagerNumber(int i) { stageNumber = i; }

    // The mode menu's three buttons: store the mode and its caption, play the mode menu's
    // leaving animation.
    void normalSingleButton();
    void invertSingleButton();
    void matchSingleButton();
    // The page's back button: from the mode menu to the main menu, from the stage list back
    // to the mode menu.
    void BackButton();
    // Called by the stage list when an entry is chosen: the title group leaves.
    void DisableTitleForStage();
    // End of the mode menu's leaving animation.
    void OnModeFinishDisabling();
    // End of the title group's leaving animation.
    void OnTitleFinsishDisabling();  // "Finsish" kept as the game has always spelt it
    // Called by the stage list when its exit fade has finished.
    void OnStageFinishDisabling();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("titleGroupAnim", titleGroupAnim);
        w.Need("singleModeMenuAnim", singleModeMenuAnim);
        w.Need("stageMenuHandler", stageMenuHandler);
        w.Need("stageMenuObj", stageMenuObj);
        w.Need("mainMenuObj", mainMenuObj);
        w.Need("modeText", modeText);
        w.Need("animationSmoother", animationSmoother);
    }

  protected:
    void Activated() override;
    void Deactivated() override;

  private:
    void ModeButton(const char* caption, int mode);
    SceneObject* ModeMenuObj() const;
};
