// The first-run warning page: shown for a few seconds on the very first run, then hands
// over to the intro page; skipped on later runs.
#pragma once

#include "platform/Component.h"
#include "platform/Wiring.h"

class SceneObject;

class WarningIntroHandler : public Component {
  public:
    SceneObject* introPage = nullptr;  // set by the scene builder
    float time = 3.2f;                 // seconds the warning shows
    float timer = 0;

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override { w.Need("introPage", introPage); }

  protected:
    void FirstFrame() override;
    void EveryFrame() override;

  private:
    void ToIntro();
};
