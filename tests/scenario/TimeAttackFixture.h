// The real scene, built headless and opened straight on the time-attack page, with helpers
// that play it as the two players would: fingers going down and up on the buttons (each
// finger its own pointer), keys, and the drawn hand read off the engine to answer it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "core/SaveLoad.h"
#include "platform/ImageElement.h"
#include "platform/ParticleEmitter.h"
#include "platform/TextLabel.h"
#include "scene/GameScene.h"
#include "single/ParticleSystemManager.h"
#include "sound/AudioManager.h"
#include "support/TestPlatform.h"
#include "timeattack/TAEndGameControl.h"
#include "timeattack/TimeAttackGameManager.h"

class TimeAttackGame : public ::testing::Test {
  protected:
    using TA = TimeAttackGameManager;
    using Hand = TA::JANKENTYPE;
    static constexpr float kDt = 1.0f / 60;
    static constexpr const char* kPage = "TimeAttackGame";
    static constexpr const char* kPanel = "TimeAttackGame/EndPanel";

    // Builds the scene on a save record whose time-attack tutorial was (or was not) seen and
    // opens the page as --start timeattack:MODE does.
    void Open(int mode, bool tutorialSeen = true) {
        world = std::make_unique<TestWorld>();
        SaveData s;
        s.bWarningShowed = true;
        s.bTimeAttackTutorialShown = tutorialSeen;
        std::string error;
        ASSERT_TRUE(SaveLoad::Save(world->platform->storage, s, "VEXOSF", error)) << error;
        ASSERT_TRUE(
            BuildGameScene(*world->scene, {"timeattack:" + std::to_string(mode), "none"}, error))
            << error;
        engine = Obj(kPage).Get<TA>();
        ASSERT_NE(engine, nullptr);
        playsAtOpen = TotalPlays();
    }

    Scene& S() { return *world->scene; }
    SceneObject& Obj(const std::string& path) {
        SceneObject* o = S().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool Active(const std::string& path) {
        SceneObject* o = S().Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) { return Obj(path).Get<TextLabel>()->text; }
    TAEndGameControl& Panel() { return *Obj(kPanel).Get<TAEndGameControl>(); }

    // The objects of a player's half ("Top" or "Bottom").
    static std::string Side(bool top) { return std::string(kPage) + (top ? "/Top" : "/Bottom"); }
    static std::string Button(bool top, Hand h) {
        return Side(top) + "/Player/Band/" +
               (h == Hand::ROCK    ? "Rock"
                : h == Hand::PAPER ? "Paper"
                                   : "Scissors");
    }
    std::string Score(bool top) { return Text(Side(top) + "/Player/Score"); }
    std::string Call(bool top = false) { return Text(Side(top) + "/CallLayer/Beat/MidText"); }
    const TextLabel& CallLabel() {
        return *Obj(Side(false) + "/CallLayer/Beat/MidText").Get<TextLabel>();
    }
    // The tick or cross shown for a player ("" while none shows).
    std::string Mark(bool top) {
        SceneObject& o = Obj(Side(top) + "/Player/Mark");
        if (!o.ActiveInHierarchy()) return "";
        const Picture* p = o.Get<ImageElement>()->picture;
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

    void Frame(float dt = kDt) { world->scene->Frame(dt); }
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 20) {
        for (float t = 0; t < maxSeconds; t += kDt) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    void Seconds(float s) { world->Frames(static_cast<int>(s / kDt + 0.5f), kDt); }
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
    // A quick tap of one finger in one frame.
    void Tap(const std::string& path, int finger = 1) {
        world->Tap(Obj(path), finger);
        Frame();
    }
    void Key(::Key k) {
        world->platform->input.QueueKey(k);
        Frame();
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
    // Whether an effect source is playing the clip now.
    bool Playing(const SoundClip* clip) {
        for (SoundSource* s : AudioManager::manager->aSource)
            if (s->clip == clip && s->IsPlaying()) return true;
        return false;
    }

    std::unique_ptr<TestWorld> world;
    TA* engine = nullptr;
    int playsAtOpen = 0;
};
