// The base of the scenario fixtures: a headless world whose scene a fixture builds, and the
// helpers every scenario presses it with: objects and components by path, frames, waits,
// taps, keys, the sounds playing, the save record and the log. A path the scene lacks fails
// the test with that path (an exception the test runner reports), never a crash.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/GameManager.h"
#include "core/SaveLoad.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "sound/AudioManager.h"
#include "support/TestPlatform.h"

class SceneFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;
    // How long RunUntil waits, in game time, when a test names no bound.
    static constexpr float kWait = 10;

    Scene& S() { return *world->scene; }
    SceneObject& Obj(const std::string& path) {
        if (SceneObject* o = S().Find(path)) return *o;
        throw std::runtime_error("no scene object " + path);
    }
    bool Active(const std::string& path) {
        SceneObject* o = S().Find(path);
        return o && o->ActiveInHierarchy();
    }
    template <class T>
    T& Comp(const std::string& path) {
        if (T* c = Obj(path).Get<T>()) return *c;
        throw std::runtime_error(std::string("no component ") + typeid(T).name() + " on " + path);
    }
    std::string Text(const std::string& path) { return Comp<TextLabel>(path).text; }

    // One frame of the scene; a fixture that watches every frame (the sounds that start)
    // does it here.
    virtual void Frame(float dt = kDt) { world->scene->Frame(dt); }
    // Steps frames until pred holds (true) or maxSeconds of game time pass (false).
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = kWait) {
        for (float t = 0; t < maxSeconds; t += kDt) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    void Seconds(float s) {
        int n = static_cast<int>(s / kDt + 0.5f);
        for (int i = 0; i < n; ++i) Frame();
    }
    // A quick tap of one finger at the object's centre, delivered in the next frame.
    void Tap(const std::string& path, int finger = 1) {
        world->Tap(Obj(path), finger);
        Frame();
    }
    void Key(::Key key) {
        world->platform->input.QueueKey(key);
        Frame();
    }

    // Whether an effect source is playing the clip now.
    bool Playing(const SoundClip* clip) {
        for (SoundSource* s : AudioManager::manager->aSource)
            if (s->clip == clip && s->IsPlaying()) return true;
        return false;
    }
    SaveData& Save() { return GameManager::manager->saveData; }
    // The record as the file on disk holds it.
    SaveData SavedFile() {
        return SaveLoad::Load(world->platform->storage, world->platform->log, "VEXOSF", {})
            .saveData;
    }
    // Writes the record to the save file, for the scene built next.
    void WriteSave(const SaveData& record) {
        std::string error;
        ASSERT_TRUE(SaveLoad::Save(world->platform->storage, record, "VEXOSF", error)) << error;
    }
    Log& Lines() { return world->platform->log; }
    int LineCount(const std::string& text) {
        int n = 0;
        for (const auto& e : Lines().Entries()) n += e.text == text;
        return n;
    }

    std::unique_ptr<TestWorld> world;
};
