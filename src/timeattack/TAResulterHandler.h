// The time-attack page's result markers: a tick or a cross per player, and a result blocker
// per player that is up from that player's result to the end of the round. The engine holds
// the round at "PON !" until both result blockers are up.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class ImageElement;
class Picture;
class SceneObject;

// "Resulter" kept as the game has always spelt it.
class TAResulterHandler : public Component {
  public:
    // Set by the scene builder.
    const Picture* checkMarkSprite = nullptr;
    const Picture* redCrossSprite = nullptr;
    SceneObject* topBlocker = nullptr;
    SceneObject* botBlocker = nullptr;
    ImageElement* topMarkImage = nullptr;
    ImageElement* botMarkImage = nullptr;
    // Checked when the scene is built (the two pictures are not: one left null shows nothing).
    void Needs(Wiring& w) const override {
        w.Need("topBlocker", topBlocker);
        w.Need("botBlocker", botBlocker);
        w.Need("topMarkImage", topMarkImage);
        w.Need("botMarkImage", botMarkImage);
    }


    // Called by the engine every frame at "PON !": whether both players have a result.
    bool bBothActive() const;
    // Called by the engine at the end of every round: blockers and marks down (the marks'
    // pictures are left; the next result replaces them).
    void Reset();
    // Called by the engine when a player is decided (true: the tick). A second call in the
    // same round shows the second call's picture.
    void ShowTopResult(bool bCorrect);
    void ShowBotResult(bool bCorrect);

  private:
    void ShowResult(ImageElement* mark, SceneObject* blocker, bool bCorrect);
};
