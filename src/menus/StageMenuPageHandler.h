// The stage list of the single-player menus: the endless game and stages 1 to 10 of the
// chosen rule mode, with locks and statuses from the save record. The list scrolls by drag
// and springs back into range; a short, still press picks an entry.
#pragma once

#include <array>
#include <string>

#include "look/Palette.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Wiring.h"

class ImageElement;
class RectElement;
class SingleMenuPageHandler;
class TextLabel;

class StageMenuPageHandler : public Component {
  public:
    // Set by the scene builder.
    RectElement* stageGroup = nullptr;  // the scrolling content; its position is the scroll
    TextLabel* subTitle = nullptr;
    ImageElement* exitBlocker = nullptr;  // inactive except during the exit fade
    SingleMenuPageHandler* singleMenuHandler = nullptr;
    std::array<ImageElement*, 11> stageBlockers{};  // 0 the endless game, n stage n
    std::array<TextLabel*, 11> stageSubTexts{};
    TextLabel* stageTenTitle = nullptr;

    Vec2 startScrollPos{0, 0};
    Vec2 maxScrollValue{0, 1950};
    // The list's clipping viewport: where it is too short to show the last entry at
    // maxScrollValue (a short screen or a deep safe area), the list scrolls on until it does.
    RectElement* viewport = nullptr;
    Vec2 startScrollValue{0, 2800};
    Vec2 textTargetPos{0, 331};
    Vec2 textStartPos{0, 400};
    bool bTouching = false;
    // Fingers on the list in the current press; a second one makes the press a drag, and
    // the press ends when the last one is lifted.
    int fingersDown = 0;
    // Presses that began during the entering slide and are not lifted yet.
    int earlyPresses = 0;
    bool bStarted = false;  // the entering slide has finished
    bool bDisabling = false;
    bool bDragging = false;
    bool bBacked = true;  // left by back (or just opened), not by a choice
    float positiveDragTimer = 0;
    float maxDragTimer = 0.3f;
    float exitLerp = 0;
    float startLerp = 0;
    Colour starBlue = palette::starBlue;
    Colour starBlueTrans = palette::starBlueTrans;
    Colour buttonBlockerColor{0.2888889f, 0.4392157f, 0.7294118f, 0.6784314f};
    int passingScore = 10;
    int totalStage = 10;
    std::array<std::string, 12> stageTitles{"Grandpa", "Lady",   "Chef",   "Afro",
                                            "Pirate",  "Cowboy", "Geek",   "Stripes",
                                            "Shades",  "King",   "Shogun", "Ninja"};

    // Pointer down on any entry.
    void StartStageTouch();
    // Pointer up on entry i (0 the endless game, 1 to 10 the stages): a tap picks it.
    void StopStageTouch(int i);
    // A press taken away by the game losing focus: ends like a drag, choosing nothing.
    void CancelStageTouch();
    // A tap on entry i: refused with a message when locked, otherwise the way into the game.
    void GoToStage(int i);
    // The single-player menus' back button while the list is shown.
    void BackButtonFunction();

    // The pointers the scene builder sets, checked when the scene is built.
    void Needs(Wiring& w) const override {
        w.Need("stageGroup", stageGroup);
        w.Need("subTitle", subTitle);
        w.Need("exitBlocker", exitBlocker);
        w.Need("singleMenuHandler", singleMenuHandler);
        w.NeedEach("stageBlockers", stageBlockers, 11);
        w.NeedEach("stageSubTexts", stageSubTexts, 11);
        w.Need("stageTenTitle", stageTenTitle);
    }

  protected:
    void Activated() override;
    void Deactivated() override;
    void EveryFrame() override;

  private:
    void SetUpEntries();
    float ScrollEnd() const;
    // The stage scores of the chosen mode, or null when no mode is chosen.
    const std::array<int32_t, 10>* Scores() const;
    bool StageBeaten(int stage) const;  // stage 1 to 10
    int ModeType() const;
};
