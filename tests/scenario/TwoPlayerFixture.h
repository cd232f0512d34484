// The real scene, built headless on a save record the test chooses and opened straight on a
// game page (as --start opens it), with the helpers that the two-player scenarios press it
// with: objects by path, frames, taps and keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/SaveLoad.h"
#include "platform/ButtonElement.h"
#include "scene/GameScene.h"
#include "sound/AudioManager.h"
#include "support/TestPlatform.h"

class TwoPlayerScene : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;

    // Writes the record, builds the scene and opens it at start ("versus:1", ...).
    void OpenScene(const std::string& start, const SaveData& record) {
        world = std::make_unique<TestWorld>(false, screenWidth, screenHeight);
        std::string error;
        ASSERT_TRUE(SaveLoad::Save(world->platform->storage, record, "VEXOSF", error)) << error;
        ASSERT_TRUE(BuildGameScene(*world->scene, {start, "none"}, error)) << error;
    }

    // Opens a game page at start on a record whose warning was seen and whose tutorial for
    // that game (the record's flag tutorialShown) was or was not.
    void OpenGame(const std::string& start, bool SaveData::*tutorialShown, bool tutorialSeen) {
        SaveData s;
        s.bWarningShowed = true;
        s.*tutorialShown = tutorialSeen;
        OpenScene(start, s);
    }

    // The name of a hand's button, for either game's hands.
    template <class Hand>
    static std::string HandName(Hand h) {
        return h == Hand::ROCK ? "Rock" : h == Hand::PAPER ? "Paper" : "Scissors";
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

    void Frame(float dt = kDt) { world->scene->Frame(dt); }
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 20) {
        for (float t = 0; t < maxSeconds; t += kDt) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    void Seconds(float s) { world->Frames(static_cast<int>(s / kDt + 0.5f), kDt); }
    // A quick tap of one finger, delivered in the next frame.
    void Tap(const std::string& path, int finger = 1) {
        world->Tap(Obj(path), finger);
        Frame();
    }
    void Key(::Key k) {
        world->platform->input.QueueKey(k);
        Frame();
    }
    // Whether an effect source is playing the clip now.
    bool Playing(const SoundClip* clip) {
        for (SoundSource* s : AudioManager::manager->aSource)
            if (s->clip == clip && s->IsPlaying()) return true;
        return false;
    }

    std::unique_ptr<TestWorld> world;
    int screenWidth = 1080, screenHeight = 1920;  // the screen OpenScene builds the scene for
};
