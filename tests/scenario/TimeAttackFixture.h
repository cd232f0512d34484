// The real scene, built headless and opened straight on the time-attack page, with helpers
// that play it as the two players would: fingers going down and up on the buttons (each
// finger its own pointer), keys, and the drawn hand read off the engine to answer it.
#pragma once

#include <string>

#include "core/GameManager.h"
#include "platform/ImageElement.h"
#include "platform/ParticleEmitter.h"
#include "platform/TextLabel.h"
#include "round/ParticleSystemManager.h"
#include "scenario/TwoPlayerFixture.h"
#include "timeattack/TAEndGameControl.h"
#include "timeattack/TimeAttackGameManager.h"

class TimeAttackGame : public TwoPlayerScene {
  protected:
    using TA = TimeAttackGameManager;
    using Hand = TA::JANKENTYPE;
    static constexpr const char* kPage = "TimeAttackGame";
    static constexpr const char* kPanel = "TimeAttackGame/EndPanel";

    // Builds the scene on a save record whose time-attack tutorial was (or was not) seen and
    // opens the page as --start timeattack:MODE does.
    void Open(int mode, bool tutorialSeen = true) {
        OpenGame("timeattack:" + std::to_string(mode), &SaveData::bTimeAttackTutorialShown,
                 tutorialSeen);
        if (HasFatalFailure()) return;
        engine = Obj(kPage).Get<TA>();
        ASSERT_NE(engine, nullptr);
    }

    TAEndGameControl& Panel() { return Comp<TAEndGameControl>(kPanel); }

    // The objects of a player's half ("Top" or "Bottom").
    static std::string Side(bool top) { return std::string(kPage) + (top ? "/Top" : "/Bottom"); }
    static std::string Button(bool top, Hand h) {
        return Side(top) + "/Player/Band/" + HandName(h);
    }
    std::string Score(bool top) { return Text(Side(top) + "/Player/Score"); }
    std::string Call(bool top = false) { return Text(Side(top) + "/CallLayer/Beat/MidText"); }
    const TextLabel& CallLabel() {
        return Comp<TextLabel>(Side(false) + "/CallLayer/Beat/MidText");
    }
    // The tick or cross shown for a player ("" while none shows).
    std::string Mark(bool top) {
        const std::string mark = Side(top) + "/Player/Mark";
        if (!Obj(mark).ActiveInHierarchy()) return "";
        const Picture* p = Comp<ImageElement>(mark).picture;
        return p ? p->Name() : "?";
    }

    // Hands under the rule mode of the game under way.
    Hand Right(Hand shown) const {
        switch (engine->Mode()) {
            case TA::GAMEMODE::MATCH:
                return shown;
            case TA::GAMEMODE::INVERTED:  // what loses to it
                return shown == Hand::ROCK    ? Hand::SCISSORS
                       : shown == Hand::PAPER ? Hand::ROCK
                                              : Hand::PAPER;
            default:  // what beats it
                return shown == Hand::ROCK    ? Hand::PAPER
                       : shown == Hand::PAPER ? Hand::SCISSORS
                                              : Hand::ROCK;
        }
    }
    Hand Wrong(Hand shown) const {
        Hand right = Right(shown);
        return right == Hand::ROCK ? Hand::PAPER : Hand::ROCK;
    }

    bool ToRound(TA::ROUNDPHASE r) {
        return RunUntil([&] { return engine->Round() == r; });
    }
    // Runs until the round under way has ended (the next one started or the game is over).
    bool ToRoundsEnd() {
        return RunUntil([&] {
            return engine->Phase() == TA::GAMEPHASE::OVER ||
                   engine->Round() == TA::ROUNDPHASE::NOTREADY;
        });
    }

    // Fingers: each its own pointer, at the centre of an object.
    void Down(int finger, const std::string& path) {
        world->platform->input.QueueDown(finger, world->Centre(Obj(path)));
    }
    void Up(int finger, const std::string& path) {
        world->platform->input.QueueUp(finger, world->Centre(Obj(path)));
    }
    // One round won by a player: at PON that player taps the right hand.
    void WinRound(bool top) {
        ASSERT_TRUE(ToRound(TA::ROUNDPHASE::PON));
        Tap(Button(top, Right(engine->EnemyHand())));
        ASSERT_TRUE(ToRoundsEnd());
    }
    // From the page's start to the first round's PON.
    void ToFirstPon() { ASSERT_TRUE(ToRound(TA::ROUNDPHASE::PON)); }

    int TotalPlays() const {
        int n = 0;
        for (SoundSource* s : AudioManager::manager->aSource) n += s->PlayCount();
        return n;
    }
    TA* engine = nullptr;
};
