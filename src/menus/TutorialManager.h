// The tutorial overlay: shows the page set of one game kind over its game page; closing it
// starts that game and marks its tutorial seen.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class AnimationPlayer;
class SceneObject;

class TutorialManager : public Component {
  public:
    // The overlay; set when it is created, cleared when it is destroyed.
    static TutorialManager* manager;

    // Set by the scene builder.
    SceneObject* singleModeTutObj = nullptr;
    SceneObject* versusModeTutObj = nullptr;
    SceneObject* timeAttackModeTutObj = nullptr;
    AnimationPlayer* anim = nullptr;  // "TutorialPageEnable", "TutorialPageDisable"

    ~TutorialManager() override;

    // Called by each game page when it is activated and its tutorial has not been seen.
    void StartSingleModeTutorial();
    void StartVersusModeTutorial();
    void StartTimeAttackModeTutorial();
    // The overlay's close button.
    void BackButton();
    // Animation event at the end of "TutorialPageDisable": starts the game behind.
    void OnAnimFinishDisable();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("singleModeTutObj", singleModeTutObj);
        w.Need("versusModeTutObj", versusModeTutObj);
        w.Need("timeAttackModeTutObj", timeAttackModeTutObj);
        w.Need("anim", anim);
    }

  protected:
    // The intro page activates the overlay once so that it registers; it hides at once.
    void Created() override;

  private:
    void Open(SceneObject* pageSet);
};
