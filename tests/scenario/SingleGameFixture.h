// The real scene, built headless and opened straight on the single-player game page, with
// helpers that play it by pressing its buttons as a player would.
#pragma once

#include <functional>
#include <string>

#include "core/ShortMessageManager.h"
#include "platform/AdService.h"
#include "platform/AnimationPlayer.h"
#include "platform/ImageElement.h"
#include "platform/ParticleEmitter.h"
#include "platform/TextLabel.h"
#include "scene/GameScene.h"
#include "single/EndGameMenuController.h"
#include "single/GamePlayManager.h"
#include "support/SceneFixture.h"

class SingleGame : public SceneFixture {
  protected:
    using GPM = GamePlayManager;
    using Hand = GPM::JANKENTYPE;

    // Builds the scene on the game page in the given mode (1 to 3) and stage (0 to 10).
    void Open(int mode, int stage, const std::string& ads = "ready", bool tutorialSeen = true,
              const std::function<void()>& afterBuild = {}) {
        world = std::make_unique<TestWorld>(false, screenWidth, screenHeight);
        if (tutorialSeen) {
            // A player who has seen the tutorial already: the game starts at once.
            SaveData seen;
            seen.bSingleTutorialShown = true;
            WriteSave(seen);
            if (HasFatalFailure()) return;
        }
        std::string error;
        ASSERT_TRUE(BuildGameScene(
            *world->scene, {"single:" + std::to_string(mode) + ":" + std::to_string(stage), ads},
            error))
            << error;
        if (afterBuild) afterBuild();
        engine = GPM::manager;
        ASSERT_NE(engine, nullptr);
    }

    // Builds the scene anew on the same platform and data directory, as the next run of the
    // game would.
    void Reopen(int mode, int stage, const std::string& ads = "ready") {
        world->scene.reset();
        world->scene = std::make_unique<Scene>(*world->platform);
        std::string error;
        ASSERT_TRUE(BuildGameScene(
            *world->scene, {"single:" + std::to_string(mode) + ":" + std::to_string(stage), ads},
            error))
            << error;
        engine = GPM::manager;
    }

    EndGameMenuController& Panel() { return Comp<EndGameMenuController>("SingleGame/EndPanel"); }
    bool PanelOpen() { return Obj("SingleGame/EndPanel").ActiveInHierarchy(); }
    static Hand Beating(Hand e) {
        return e == Hand::ROCK ? Hand::PAPER : e == Hand::PAPER ? Hand::SCISSORS : Hand::ROCK;
    }
    static Hand LosingTo(Hand e) {
        return e == Hand::ROCK ? Hand::SCISSORS : e == Hand::PAPER ? Hand::ROCK : Hand::PAPER;
    }
    static const char* Button(Hand h) {
        return h == Hand::ROCK    ? "SingleGame/BottomBand/Rock"
               : h == Hand::PAPER ? "SingleGame/BottomBand/Paper"
                                  : "SingleGame/BottomBand/Scissors";
    }
    // The hand that scores against e in the engine's mode.
    Hand Scoring(Hand e) {
        switch (engine->Mode()) {
            case GPM::GAMEMODE::NORMAL:
                return Beating(e);
            case GPM::GAMEMODE::INVERTED:
                return LosingTo(e);
            case GPM::GAMEMODE::MATCH:
                return e;
        }
        return e;
    }
    // A hand that misses against e in the engine's mode.
    Hand Missing(Hand e) { return engine->Mode() == GPM::GAMEMODE::MATCH ? Beating(e) : e; }

    // Plays one round from wherever the clock stands: waits for the opponent's hand (PON),
    // presses the hand that scores or misses, and waits until the round has been judged and
    // ended. pick false presses nothing. atJudging, when given, runs on the frame of the
    // judging, before the end of the round.
    void PlayRound(bool score, bool pick = true, const std::function<void()>& atJudging = {}) {
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PON; }))
            << "no PON beat";
        Hand e = engine->EnemyHand();
        if (pick) Tap(Button(score ? Scoring(e) : Missing(e)));
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::RESULT; }));
        if (atJudging) atJudging();
        ASSERT_TRUE(RunUntil([&] { return engine->Round() != GPM::ROUNDPHASE::RESULT; }));
    }

    GPM* engine = nullptr;
    int screenWidth = 1080, screenHeight = 1920;  // the screen Open builds the scene for
};
