// The real scene, built headless and opened straight on the versus game page, with helpers
// that play it by pressing its buttons and keys as the two players would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "core/SaveLoad.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "scene/GameScene.h"
#include "sound/AudioManager.h"
#include "support/TestPlatform.h"
#include "versus/VersusEndGameMenu.h"
#include "versus/VersusGameManager.h"
#include "versus/VersusTopControl.h"

class VersusGame : public ::testing::Test {
  protected:
    using VGM = VersusGameManager;
    using Hand = VGM::JANKENTYPE;
    static constexpr float kDt = 1.0f / 60;
    static constexpr const char* kTop = "VersusGame/TopBand/TopSide/TopControl/";
    static constexpr const char* kBottom = "VersusGame/BottomBand/";

    void Open(int mode, bool tutorialSeen = true) {
        world = std::make_unique<TestWorld>();
        SaveData s;
        s.bWarningShowed = true;
        s.bVersusTutorialShown = tutorialSeen;
        std::string error;
        ASSERT_TRUE(SaveLoad::Save(world->platform->storage, s, "VEXOSF", error)) << error;
        ASSERT_TRUE(
            BuildGameScene(*world->scene, {"versus:" + std::to_string(mode), "none"}, error))
            << error;
        engine = VGM::manager;
        ASSERT_NE(engine, nullptr);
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
    VersusTopControl& Top() { return *Obj("VersusGame/TopBand").Get<VersusTopControl>(); }
    VersusEndGameMenu& Panel() { return *Obj("VersusGame/EndPanel").Get<VersusEndGameMenu>(); }
    AnimationPlayer& Hearts() {
        return *Obj("VersusGame/BottomBand/Hearts").Get<AnimationPlayer>();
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
    void Tap(const std::string& path) {
        world->Tap(Obj(path));
        Frame();
    }
    void Key(::Key k) {
        world->platform->input.QueueKey(k);
        Frame();
    }
    static std::string Name(Hand h) {
        return h == Hand::ROCK ? "Rock" : h == Hand::PAPER ? "Paper" : "Scissors";
    }
    // The top player's turn: waits for it, presses the hand and OK.
    void TopPicks(Hand h) {
        ASSERT_TRUE(RunUntil(
            [&] { return Top().Phase() == VersusTopControl::TOPCONTROLPHASE::SELECTING; }));
        Tap(kTop + Name(h));
        Tap(std::string(kTop) + "OkButton");
        ASSERT_EQ(engine->Phase(), VGM::GAMEPHASE::JANKENING);
    }
    // One whole round: the top player sets e, the bottom player answers p (NotPicked: no
    // answer) once the buttons open; returns after the round has ended.
    void Round(Hand e, Hand p) {
        TopPicks(e);
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::JAN; }));
        if (p != Hand::NotPicked) Tap(kBottom + Name(p));
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == VGM::ROUNDPHASE::RESULT; }));
        ASSERT_TRUE(RunUntil([&] { return engine->Round() != VGM::ROUNDPHASE::RESULT; }));
    }
    // Whether an effect source is playing the clip now.
    bool Playing(const SoundClip* clip) {
        for (SoundSource* s : AudioManager::manager->aSource)
            if (s->clip == clip && s->IsPlaying()) return true;
        return false;
    }

    std::unique_ptr<TestWorld> world;
    VGM* engine = nullptr;
};
