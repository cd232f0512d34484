// The real scene, built headless and opened straight on the versus game page, with helpers
// that play it by pressing its buttons and keys as the two players would.
#pragma once

#include <string>

#include "core/GameManager.h"
#include "platform/AnimationPlayer.h"
#include "scenario/TwoPlayerFixture.h"
#include "versus/VersusEndGameMenu.h"
#include "versus/VersusGameManager.h"
#include "versus/VersusTopControl.h"

class VersusGame : public TwoPlayerScene {
  protected:
    using VGM = VersusGameManager;
    using Hand = VGM::JANKENTYPE;
    static constexpr const char* kTop = "VersusGame/TopBand/TopSide/TopControl/";
    static constexpr const char* kBottom = "VersusGame/BottomBand/";

    void Open(int mode, bool tutorialSeen = true) {
        OpenGame("versus:" + std::to_string(mode), &SaveData::bVersusTutorialShown, tutorialSeen);
        if (HasFatalFailure()) return;
        engine = VGM::manager;
        ASSERT_NE(engine, nullptr);
    }

    VersusTopControl& Top() { return Comp<VersusTopControl>("VersusGame/TopBand"); }
    VersusEndGameMenu& Panel() { return Comp<VersusEndGameMenu>("VersusGame/EndPanel"); }
    AnimationPlayer& Hearts() { return Comp<AnimationPlayer>("VersusGame/BottomBand/Hearts"); }

    // The top player's turn: waits for it, presses the hand and OK.
    void TopPicks(Hand h) {
        ASSERT_TRUE(RunUntil(
            [&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
        Tap(kTop + HandName(h));
        Tap(std::string(kTop) + "OkButton");
        ASSERT_EQ(engine->Phase(), VGM::GAMEPHASE::JANKENING);
    }
    // One whole round: the top player sets e, the bottom player answers p (NotPicked: no
    // answer) once the buttons open; returns after the round has ended.
    void Round(Hand e, Hand p) {
        TopPicks(e);
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
        if (p != Hand::NotPicked) Tap(kBottom + HandName(p));
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::RESULT; }));
        ASSERT_TRUE(RunUntil([&] { return engine->Round() != VGM::ROUNDPHASE::RESULT; }));
    }
    VGM* engine = nullptr;
};
