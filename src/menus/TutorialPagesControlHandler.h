// The page flipper of one tutorial page set: next, previous and the "2/5" counter.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Wiring.h"

class ButtonElement;
class SceneObject;
class TextLabel;

class TutorialPagesControlHandler : public Component {
  public:
    std::vector<SceneObject*> pages;  // in reading order; set by the scene builder
    TextLabel* pageText = nullptr;    // the counter
    int pointer = 0;                  // index of the page shown
    // The next and previous buttons (set by the scene builder, optional): each is shown as
    // unavailable, and takes no press, where it would do nothing (next on the last page,
    // previous on the first).
    ButtonElement* nextButton = nullptr;
    ButtonElement* previousButton = nullptr;

    // The page set's next and previous buttons; nothing happens (and no sound) at the ends.
    void NextButton();
    void PreviousButton();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.NeedEach("pages", pages, 1);
        w.Need("pageText", pageText);
    }

  protected:
    // Every opening starts at the first page.
    void Activated() override;

  private:
    void UpdateCounter();
};
