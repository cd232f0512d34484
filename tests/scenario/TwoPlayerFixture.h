// The real scene, built headless on a save record the test chooses and opened straight on a
// game page (as --start opens it), with the helpers that the two-player scenarios press it
// with: objects by path, frames, taps and keys.
#pragma once

#include <string>

#include "platform/ButtonElement.h"
#include "scene/GameScene.h"
#include "support/SceneFixture.h"

class TwoPlayerScene : public SceneFixture {
  protected:
    // Writes the record, builds the scene and opens it at start ("versus:1", ...).
    void OpenScene(const std::string& start, const SaveData& record) {
        world = std::make_unique<TestWorld>(false, screenWidth, screenHeight);
        WriteSave(record);
        if (HasFatalFailure()) return;
        std::string error;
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

    int screenWidth = 1080, screenHeight = 1920;  // the screen OpenScene builds the scene for
};
