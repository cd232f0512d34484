// Every text of the opening, the menus and the tutorials, read from the drawn pixels, stands
// out from what lies behind it by at least 4.5 : 1 (support/ContrastCheck.h), once each page
// has come in.
#include <string>

#include "scenario/MenuFixture.h"
#include "support/ContrastCheck.h"

using namespace menu_paths;

namespace {
class MenuContrast : public contrast_check::Contrast<MenuScene> {
  protected:
    void AtMainMenu(const SaveData& record = Veteran()) {
        Build(&record);
        ToMainMenu();
    }
    // Texts of a control shown as unavailable, left out as such: a locked stage, its entry
    // dimmed under a cover, and the play button's caption ("playing", dimmed with the button)
    // while the live-play caller runs and the button takes no press.
    bool Unavailable(const std::string& path) {
        if (path == "MenuHub/LivePlayPage/PlayText")
            return !Comp<ButtonElement>("MenuHub/LivePlayPage/PlayButton").IsEnabled();
        return Locked(path);
    }
    bool Locked(const std::string& path) {
        const std::string entries = std::string(kStages) + "/Viewport/Stages/Entry";
        if (path.rfind(entries, 0) != 0) return false;
        std::string entry = path.substr(0, path.find('/', entries.size()));
        return Comp<ImageElement>(entry + "/Cover").colour.a > 0;
    }
    void Page(const std::string& moment) { Check("MenuHub", moment, "Menus"); }
};
}  // namespace

TEST_P(MenuContrast, TheWarningAndTheIntro) {
    Build();  // a first run: the warning, then the intro
    Idle();
    Check("WarningPage", "the warning");
    ASSERT_TRUE(RunUntil(
        [&] { return Active("IntroPage") && Button("IntroPage/TapButton").interactable; }, 10));
    Idle();
    // "Tap anywhere" pulses (a fade in and out); it is read at the top of the pulse.
    ASSERT_TRUE(RunUntil(
        [&] {
            return Text("IntroPage/TapText") == "Tap anywhere" &&
                   Comp<TextLabel>("IntroPage/TapText").colour.a > 0.99f;
        },
        3));
    Check("IntroPage", "the intro");
}

TEST_P(MenuContrast, EveryMenuPage) {
    exempt = [this](const std::string& path) { return Unavailable(path); };
    AtMainMenu();
    Page("the main menu");
    Press(std::string(kMain) + "/SingleButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kModes) && !Active(kMain); }, 2));
    Idle();
    Page("the single-player rule modes");
    Press(std::string(kModes) + "/NormalButton");
    ASSERT_TRUE(RunUntil([&] { return Comp<StageMenuPageHandler>(kStages).bStarted; }, 2));
    Idle();
    Page("the stage list");
    Comp<StageMenuPageHandler>(kStages).stageGroup->anchoredPosition = {0, 5000};
    Idle(2);
    Page("the end of the stage list");

    // Every stage beaten: every entry is open, each with its status and the endless game's best.
    SaveData beaten = Veteran();
    beaten.singleNormalScores.fill(12);
    beaten.scoreNormalEndless = 40;
    AtMainMenu(beaten);
    ToStageList("NormalButton");
    ASSERT_TRUE(RunUntil([&] { return Comp<StageMenuPageHandler>(kStages).bStarted; }, 2));
    Idle();
    for (int entry : {1, 0})
        ASSERT_FALSE(Locked(Entry(entry) + "/Title")) << "entry " << entry << " is open";
    Page("the stage list with every stage beaten");
    Comp<StageMenuPageHandler>(kStages).stageGroup->anchoredPosition = {0, 5000};
    Idle(2);
    Page("the end of the stage list with every stage beaten");

    // The banner that says what went wrong (a save folder that cannot be written), over a page.
    ShortMessageManager::manager->ShowShortMessage("Progress will not be saved");
    ASSERT_TRUE(RunUntil([&] { return Banner() == "Progress will not be saved"; }, 1));
    Idle(0.6f);
    Check("Banner", "the banner", "Menus");

    AtMainMenu();
    ToPage("MultiButton", kMulti);
    Idle();
    Page("the multiplayer menu");
    Press(std::string(kKinds) + "/VersusButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kMultiModes) && !Active(kKinds); }, 2));
    Idle();
    Page("the multiplayer rule modes");
    Press(std::string(kMulti) + "/BackButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kKinds) && !Active(kMultiModes); }, 2));
    Idle();
    Press(std::string(kKinds) + "/TimeAttackButton");
    ASSERT_TRUE(RunUntil([&] { return Active(kMultiModes) && !Active(kKinds); }, 2));
    Idle();
    Page("the time-attack rule modes");

    AtMainMenu();
    ToPage("SettingsButton", kSettings);
    Idle();
    Page("the settings");
    Press(std::string(kSettings) + "/AboutButton");
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub/AboutPage"); }, 2));
    Idle();
    Page("the about page");

    AtMainMenu();
    ToPage("SettingsButton", kSettings);
    Press(std::string(kSettings) + "/LivePlayButton");
    ASSERT_TRUE(RunUntil([&] { return Active("MenuHub/LivePlayPage"); }, 2));
    Idle();
    Page("the live-play page");
    Press("MenuHub/LivePlayPage/PlayButton");  // the caller speaks its beats in the big word
    Idle(1.3f);
    Page("the live-play page playing");
}

TEST_P(MenuContrast, EveryTutorialPage) {
    AtMainMenu();
    ForEachTutorialPage([&](const std::string& set, int page) {
        Check("TutorialOverlay", set.substr(set.rfind('/') + 1) + " page " + std::to_string(page),
              "Tutorial");
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuContrast, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });
