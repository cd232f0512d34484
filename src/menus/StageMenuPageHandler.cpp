#include "menus/StageMenuPageHandler.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/ShortMessageManager.h"
#include "menus/MenuPageHandler.h"
#include "menus/SingleMenuPageHandler.h"
#include "menus/TouchMouseCodeController.h"
#include "platform/Format.h"
#include "platform/ImageElement.h"
#include "platform/Platform.h"
#include "platform/RectElement.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "sound/AudioManager.h"

namespace {
AudioManager* AudioMgr() { return AudioManager::manager; }
void Message(const std::string& text) {
    if (ShortMessageManager* banner = ShortMessageManager::manager) banner->ShowShortMessage(text);
}
}  // namespace

int StageMenuPageHandler::ModeType() const { return singleMenuHandler->RetrieveMode(); }

const std::array<int32_t, 10>* StageMenuPageHandler::Scores() const {
    GameManager* gm = GameManager::manager;
    if (!gm) return nullptr;
    switch (ModeType()) {
        case 1:
            return &gm->saveData.singleNormalScores;
        case 2:
            return &gm->saveData.singleInvertScores;
        case 3:
            return &gm->saveData.singleMatchScores;
        default:
            return nullptr;
    }
}

bool StageMenuPageHandler::StageBeaten(int stage) const {
    const auto* scores = Scores();
    if (!scores || stage < 1 || stage > 10) return false;
    return (*scores)[static_cast<size_t>(stage - 1)] >= passingScore;
}

void StageMenuPageHandler::Activated() {
    // A list hidden in the middle of its exit fade (or of a press) starts afresh.
    if (bDisabling) {
        bDisabling = false;
        bStarted = false;
        exitBlocker->colour = starBlueTrans;
        exitBlocker->Object().SetActive(false);
    }
    bTouching = false;
    fingersDown = 0;
    earlyPresses = 0;

    // Until the slide ends every press is a drag: a finger that lands during the slide and
    // lifts after it chooses nothing.
    bDragging = true;
    StopStageTouch(1);  // not started yet: does nothing
    stageGroup->anchoredPosition = startScrollValue;
    exitLerp = 0;
    startLerp = 0;
    SetUpEntries();
}

void StageMenuPageHandler::Deactivated() {
    // A finger still on the list when it is hidden gets no pointer-up.
    if (bTouching) {
        bTouching = false;
        fingersDown = 0;
        if (TouchMouseCodeController* tracker = TouchMouseCodeController::manager)
            tracker->StopTouch();
    }
}

void StageMenuPageHandler::SetUpEntries() {
    GameManager* gm = GameManager::manager;
    const auto* scores = Scores();
    if (!gm || !scores) return;
    int mode = ModeType();
    const SaveData& save = gm->saveData;
    int endless = mode == 1   ? save.scoreNormalEndless
                  : mode == 2 ? save.scoreInvertedEndless
                              : save.scoreMatchEndless;
    stageTenTitle->text = stageTitles[static_cast<size_t>(8 + mode)];

    auto cover = [&](int k, bool locked) {
        stageBlockers[static_cast<size_t>(k)]->colour =
            locked ? buttonBlockerColor : Colour::Clear();
    };
    auto text = [&](int k, const std::string& s) {
        stageSubTexts[static_cast<size_t>(k)]->text = s;
    };
    for (int k = 0; k <= totalStage && k <= 10; ++k) {
        if (k == 0) {
            cover(0, !StageBeaten(10));
            text(0, FormatN0(endless));
        } else if (k == 1) {
            cover(1, false);
            text(1, StageBeaten(1) ? "Defeated" : "Ready");
        } else if (!StageBeaten(k - 1)) {
            cover(k, true);
            text(k, "Unworthy");
        } else {
            cover(k, false);
            text(k, StageBeaten(k) ? "Defeated" : "Ready");
        }
    }
}

void StageMenuPageHandler::EveryFrame() {
    float dt = DeltaTime();
    // The entering slide.
    if (!bStarted) {
        startLerp += dt * 1.9f;
        stageGroup->anchoredPosition = Lerp(startScrollValue, Vec2{0, 0}, startLerp);
        subTitle->Rect().anchoredPosition = Lerp(textStartPos, textTargetPos, 2 * startLerp);
        subTitle->colour = Lerp(starBlueTrans, Colour::White(), 2 * startLerp);
        if (startLerp >= 1) {
            bStarted = true;
            // A press that begins from now on is a tap or a drag on its own merits; one still
            // held from the slide ends as a drag.
            bDragging = earlyPresses > 0;
            earlyPresses = 0;
        }
    }
    // Dragging.
    if (bTouching) {
        positiveDragTimer += dt;
        if (positiveDragTimer > maxDragTimer) bDragging = true;
        float dy = 0;
        if (TouchMouseCodeController* tracker = TouchMouseCodeController::manager)
            dy = tracker->RetrieveFrameMoveDist().y;
        stageGroup->anchoredPosition = stageGroup->anchoredPosition + Vec2{0, dy};
        if (std::fabs(stageGroup->anchoredPosition.y - startScrollPos.y) > 10) bDragging = true;
    }
    // Settling back into range once released.
    if (!bDragging) {
        Vec2 p = stageGroup->anchoredPosition;
        if (p.y < 0)
            stageGroup->anchoredPosition = MoveTowards(p, Vec2{0, 0}, dt * 3000);
        else if (p.y > ScrollEnd())
            stageGroup->anchoredPosition = MoveTowards(p, Vec2{0, ScrollEnd()}, dt * 3000);
    }
    // The exit fade.
    if (bDisabling) {
        exitLerp += 2 * dt;
        exitBlocker->colour = Lerp(starBlueTrans, starBlue, exitLerp);
        if (exitLerp >= 1) {
            exitBlocker->colour = starBlueTrans;
            singleMenuHandler->OnStageFinishDisabling();
            exitBlocker->Object().SetActive(false);
            bStarted = false;
            bDisabling = false;
        }
    }
}

void StageMenuPageHandler::StartStageTouch() {
    if (!bStarted) {
        ++earlyPresses;  // ignored, but remembered until it is lifted
        return;
    }
    // Once an entry is chosen or back is pressed, the list takes no more presses.
    if (bDisabling) return;
    if (bTouching) {
        // A second finger: the press scrolls, it chooses nothing.
        ++fingersDown;
        bDragging = true;
        return;
    }
    fingersDown = 1;
    if (TouchMouseCodeController* tracker = TouchMouseCodeController::manager)
        tracker->StartTouch();
    bTouching = true;
    positiveDragTimer = 0;
    startScrollPos = stageGroup->anchoredPosition;
}

void StageMenuPageHandler::StopStageTouch(int i) {
    if (!bStarted) {
        if (earlyPresses > 0) --earlyPresses;
        return;
    }
    if (bTouching && fingersDown > 1) {
        // Another finger is still on the list: it goes on scrolling from where that finger
        // is now, so the list neither jumps nor takes this release as a tap.
        --fingersDown;
        bDragging = true;
        if (TouchMouseCodeController* tracker = TouchMouseCodeController::manager)
            tracker->StartTouch();
        return;
    }
    fingersDown = 0;
    if (TouchMouseCodeController* tracker = TouchMouseCodeController::manager) tracker->StopTouch();
    bTouching = false;
    if (bDragging) {
        bDragging = false;  // a drag chooses nothing
    } else if (!bDisabling) {
        GoToStage(i);
    }
}

void StageMenuPageHandler::CancelStageTouch() {
    if (!bStarted) {
        if (earlyPresses > 0) --earlyPresses;
        return;
    }
    bDragging = true;
    StopStageTouch(-1);
}

void StageMenuPageHandler::GoToStage(int i) {
    const auto* scores = Scores();
    auto below = [&](int index) {
        return !scores || (*scores)[static_cast<size_t>(index)] < passingScore;
    };
    if (i >= 2 && i <= 10 && below(i - 2)) {
        Message("Gain 10 Points against " + stageTitles[static_cast<size_t>(i - 2)]);
        if (AudioManager* audio = AudioMgr()) audio->PlayConfirm();
        return;
    }
    if (i == 0 && below(9)) {
        Log& log = GetScene().GetPlatform().log;
        switch (ModeType()) {
            case 3:
                Message("Gain 10 Points against " + stageTitles[11]);
                if (AudioManager* audio = AudioMgr()) audio->PlayConfirm();
                log.Line("A");
                break;
            case 2:
                Message("Gain 10 Points on against " + stageTitles[10]);
                if (AudioManager* audio = AudioMgr()) audio->PlayConfirm();
                log.Line("B");
                break;
            case 1:
                Message("Gain 10 Points on against " + stageTitles[9]);
                if (AudioManager* audio = AudioMgr()) audio->PlayConfirm();
                log.Line("C");
                break;
            default:
                break;
        }
        return;
    }
    if (i < 0 || i > 10) return;
    singleMenuHandler->stageNumber = i;
    bDisabling = true;
    exitLerp = 0;
    exitBlocker->Object().SetActive(true);
    bBacked = false;
    singleMenuHandler->DisableTitleForStage();
    // The game's page is made ready while the menu leaves.
    if (MenuPageHandler* hub = MenuPageHandler::handler)
        GetScene().AskPrepare(*hub->singleGamePageObj);
    if (AudioManager* audio = AudioMgr()) audio->PlayButton();
}

void StageMenuPageHandler::BackButtonFunction() {
    if (!bStarted || bDisabling) return;
    bDisabling = true;
    exitLerp = 0;
    exitBlocker->Object().SetActive(true);
    bBacked = true;
    if (AudioManager* audio = AudioMgr()) audio->PlayBack();
}

float StageMenuPageHandler::ScrollEnd() const {
    if (!viewport) return maxScrollValue.y;
    return std::max(maxScrollValue.y, stageGroup->Size().y - viewport->Size().y);
}
