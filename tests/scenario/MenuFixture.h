// The real scene, built headless from the start (warning, intro, menus) on a save record the
// test chooses, with helpers that play through it by pressing its buttons.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ShortMessageManager.h"
#include "menus/MenuPageHandler.h"
#include "menus/StageMenuPageHandler.h"
#include "menus/TutorialManager.h"
#include "platform/AnimationPlayer.h"
#include "platform/ButtonElement.h"
#include "platform/ImageElement.h"
#include "scene/GameScene.h"
#include "single/EndGameMenuController.h"
#include "support/SceneFixture.h"

// Paths of the menu pages and the single-player game the scenarios press through.
namespace menu_paths {
inline const char* kMain = "MenuHub/MainMenu";
inline const char* kSingle = "MenuHub/SingleMenu";
inline const char* kModes = "MenuHub/SingleMenu/ModeMenu";
inline const char* kStages = "MenuHub/SingleMenu/StageMenu";
inline const char* kSettings = "MenuHub/SettingsMenu";
inline std::string Entry(int i) {
    return "MenuHub/SingleMenu/StageMenu/Viewport/Stages/Entry" + std::to_string(i);
}
inline const char* kEndPanel = "SingleGame/EndPanel";
inline const char* kMulti = "MenuHub/MultiMenu";
inline const char* kKinds = "MenuHub/MultiMenu/KindMenu";
inline const char* kMultiModes = "MenuHub/MultiMenu/ModeMenu";
}  // namespace menu_paths

class MenuScene : public SceneFixture {
  protected:
    // The save record of a player who has seen the warning and every tutorial.
    static SaveData Veteran() {
        SaveData s;
        s.bWarningShowed = true;
        s.bSingleTutorialShown = s.bVersusTutorialShown = s.bTimeAttackTutorialShown = true;
        return s;
    }

    // Builds the scene; with a record, it is written to the save file first.
    void Build(const SaveData* record = nullptr) {
        if (!world) world = std::make_unique<TestWorld>(false, screenWidth, screenHeight);
        if (record) WriteSave(*record);
        if (HasFatalFailure()) return;
        Rebuild();
    }
    // The next run of the game: a new scene on the same platform and data directory.
    void Rebuild() {
        world->scene.reset();
        world->scene = std::make_unique<Scene>(*world->platform);
        std::string error;
        ASSERT_TRUE(BuildGameScene(*world->scene, {start, "none"}, error)) << error;
        sounds.clear();
        lastPlays = TotalPlays();
    }
    // From the start of a run to the main menu: the intro's tap once it is accepted.
    void ToMainMenu() {
        ASSERT_TRUE(RunUntil(
            [&] { return Active("IntroPage") && Button("IntroPage/TapButton").interactable; }, 10));
        Press("IntroPage/TapButton");
        ASSERT_TRUE(RunUntil([&] { return Active("MenuHub/MainMenu") && !Active("Cover"); }, 3));
        Idle();
    }
    // Lets running animations finish.
    void Idle(float seconds = 1.0f) { Seconds(seconds); }

    ButtonElement& Button(const std::string& path) { return Comp<ButtonElement>(path); }
    std::string Banner() {
        return ShortMessageManager::manager && ShortMessageManager::manager->IsShowing()
                   ? Text("Banner/Box/Text")
                   : std::string();
    }

    // Every effect that starts, with the scene time it started at.
    struct Sound {
        double time;
        const SoundClip* clip;
    };
    std::vector<Sound> sounds;
    int lastPlays = 0;
    int TotalPlays() const {
        int n = 0;
        if (AudioManager::manager)
            for (SoundSource* s : AudioManager::manager->aSource) n += s->PlayCount();
        return n;
    }
    void Frame(float dt = kDt) override {
        world->scene->Frame(dt);
        // Effects take the pool in turn, so the newest ones sit just before the pointer.
        AudioManager* audio = AudioManager::manager;
        int plays = TotalPlays();
        int n = static_cast<int>(audio->aSource.size());
        for (int k = plays - lastPlays; k > 0; --k) {
            int at = ((audio->Pointer() - k) % n + n) % n;
            sounds.push_back({S().Time(), audio->aSource[static_cast<size_t>(at)]->clip});
        }
        lastPlays = plays;
    }
    int Count(const SoundClip* clip) const {
        int n = 0;
        for (const Sound& s : sounds) n += s.clip == clip ? 1 : 0;
        return n;
    }
    AudioManager& Audio() { return *AudioManager::manager; }
    // Taps an object's centre as a finger would and runs the frame that delivers it.
    void Press(const std::string& path) { Tap(path); }

    // From the main menu to the stage list of a rule mode ("NormalButton", "InvertButton",
    // "MatchButton"), pressing as a player would; returns as the list begins to slide in.
    void ToStageList(const std::string& modeButton) {
        using namespace menu_paths;
        Press(std::string(kMain) + "/SingleButton");
        ASSERT_TRUE(RunUntil([&] { return Active(kModes) && !Active(kMain); }, 2));
        Idle(0.6f);
        Press(std::string(kModes) + "/" + modeButton);
        ASSERT_TRUE(RunUntil([&] { return Active(kStages); }, 2));
    }
    // From the main menu into a stage of a rule mode.
    void IntoStage(const std::string& modeButton, int entry) {
        using namespace menu_paths;
        ToStageList(modeButton);
        ASSERT_TRUE(RunUntil([&] { return Comp<StageMenuPageHandler>(kStages).bStarted; }, 2));
        Press(Entry(entry));
        ASSERT_TRUE(RunUntil([&] { return Active("SingleGame"); }, 2));
    }
    // Lets the game run without a pick until it is over and its panel is ready.
    void LoseTheGame() {
        using namespace menu_paths;
        ASSERT_TRUE(RunUntil([&] { return Active(kEndPanel); }, 40));
        ASSERT_TRUE(RunUntil([&] { return Comp<EndGameMenuController>(kEndPanel).Finished(); }, 2));
        Idle(1.5f);
    }
    // From the main menu to a menu page by its button, once the page has come in.
    void ToPage(const std::string& button, const std::string& page) {
        Press(std::string(menu_paths::kMain) + "/" + button);
        ASSERT_TRUE(RunUntil([&] { return Active(page) && !Active(menu_paths::kMain); }, 2));
        Idle(0.6f);
    }
    // From the main menu through the multiplayer menu: a game kind ("VersusButton",
    // "TimeAttackButton"), then a rule mode ("NormalButton", ...); returns as the rule is
    // pressed.
    void ToMultiGame(const std::string& kindButton, const std::string& modeButton) {
        using namespace menu_paths;
        ToPage("MultiButton", kMulti);
        Press(std::string(kKinds) + "/" + kindButton);
        ASSERT_TRUE(RunUntil([&] { return Active(kMultiModes) && !Active(kKinds); }, 2));
        Idle(0.8f);
        Press(std::string(kMultiModes) + "/" + modeButton);
    }

    // Opens each tutorial set in turn (single player, versus, time attack) and calls
    // visit(the set's path, the page's number from 1) on each page once it has come in,
    // turning the pages by the next arrow.
    void ForEachTutorialPage(const std::function<void(const std::string&, int)>& visit) {
        struct Set {
            const char* name;
            void (TutorialManager::*start)();
        };
        const Set sets[] = {{"SingleSet", &TutorialManager::StartSingleModeTutorial},
                            {"VersusSet", &TutorialManager::StartVersusModeTutorial},
                            {"TimeAttackSet", &TutorialManager::StartTimeAttackModeTutorial}};
        for (const Set& set : sets) {
            (TutorialManager::manager->*set.start)();
            Idle();
            const std::string path = std::string("TutorialOverlay/Card/") + set.name;
            for (int page = 0; Active(path + "/Page" + std::to_string(page)); ++page) {
                visit(path, page + 1);
                Press(path + "/NextButton");
                Idle(0.5f);
            }
        }
    }

    // A state played that the player lacks, or an event no operation is bound to, would
    // leave a page half-way; the runtime logs it, and no scenario may.
    void TearDown() override {
        if (!world) return;
        for (const Log::Entry& e : world->platform->log.Entries())
            EXPECT_FALSE(e.error && e.text.rfind("Animation:", 0) == 0) << e.text;
    }

    std::string start;  // the --start shortcut the scene is built with ("" for none)
    int screenWidth = 1080, screenHeight = 1920;  // the screen Build builds the scene for
};
