// The multiplayer menu pressed through the real scene: each question, each press and each
// leaving animation's end, as one table of press sequences and where they land.
#include <string>
#include <vector>

#include "menus/MultiMenuPageHandler.h"
#include "scenario/MenuFixture.h"
#include "versus/VersusEndGameMenu.h"
#include "versus/VersusGameManager.h"

using namespace menu_paths;

namespace {
// One run through the page and the state expected after its last step. The table fills the fields
// by position, so their order here and in the rows must change together.
struct Situation {
    const char* what;
    // Step also knows "escape", which presses the key instead of the on-screen button, and
    // "leftKinds", which stops between the two sub-pages. A word it doesn't know fails the test.
    std::vector<std::string> steps;  // presses, "wait" (animations end), "short" (0.1 s)
    const char* shown;               // "kinds", "modes", "main", "versus" or "timeattack"
    // 0 means not chosen yet. The rows expect 1 for versus and 2 for time attack, then 1, 2 and 3
    // for the Normal, Inverted and Match rules, so time attack in Match ends as 2, 3.
    int mainValue, modeValue;
    const char* caption;  // nullptr: not checked
    // Counts only what the steps themselves cause, because the recorded sounds are cleared after
    // the page is entered.
    int backSounds;
    bool gameLog;  // "Activate Multi Game" was written
};

// The rows run in order within one scene, so each also checks that nothing lingers from the row
// before. A "short" puts the next press inside a leaving animation: in versus, short, timeattack,
// wait the second press comes 0.1 s after the first and still wins, giving 2 and "Time Attack".
const Situation kSituations[] = {
    {"versus asks for the rule", {"versus", "wait"}, "modes", 1, 0, "Versus", 0, false},
    {"time attack asks for the rule",
     {"timeattack", "wait"},
     "modes",
     2,
     0,
     "Time Attack",
     0,
     false},
    {"versus in Normal", {"versus", "wait", "normal", "wait"}, "versus", 1, 1, "Versus", 0, true},
    {"versus in Inverted", {"versus", "wait", "invert", "wait"}, "versus", 1, 2, nullptr, 0, true},
    {"time attack in Match",
     {"timeattack", "wait", "match", "wait"},
     "timeattack",
     2,
     3,
     nullptr,
     0,
     true},
    {"back from the rule keeps the kind and caption",
     {"versus", "wait", "back", "wait"},
     "kinds",
     1,
     0,
     "Versus",
     1,
     false},
    {"the other kind after back overwrites both",
     {"versus", "wait", "back", "wait", "timeattack", "wait"},
     "modes",
     2,
     0,
     "Time Attack",
     1,
     false},
    {"back from the kind goes to the main menu", {"back", "wait"}, "main", 0, 0, nullptr, 1, false},
    {"a repeated kind press while leaving overwrites the choice",
     {"versus", "short", "timeattack", "wait"},
     "modes",
     2,
     0,
     "Time Attack",
     0,
     false},
    {"back with neither sub-page shown plays only the back sound",
     {"back", "leftKinds", "back", "wait"},
     "main",
     0,
     0,
     nullptr,
     2,
     false},
    {"back after a rule was chosen does nothing",
     {"versus", "wait", "match", "short", "back", "wait"},
     "versus",
     1,
     3,
     nullptr,
     0,
     true},
    {"the back key after a rule was chosen does nothing",
     {"timeattack", "wait", "normal", "short", "escape", "wait"},
     "timeattack",
     2,
     1,
     nullptr,
     0,
     true},
    {"a kind press after back at the kind question opens no game",
     {"back", "short", "versus", "wait"},
     "main",
     0,
     0,
     nullptr,
     1,
     false},
};

class MultiMenu : public MenuScene {
  protected:
    MultiMenuPageHandler& Handler() { return Comp<MultiMenuPageHandler>(kMulti); }
    // Turns one word of a row into input or passing time. A failed ASSERT here leaves only this
    // function, so the caller's loop still plays the remaining steps.
    void Step(const std::string& step) {
        if (step == "wait") return Idle(0.8f);
        if (step == "short") return Seconds(0.1f);
        if (step == "escape") return Key(::Key::Escape);
        if (step == "leftKinds") {
            // The kind sub-page has left but the whole page has not.
            ASSERT_TRUE(RunUntil([&] { return !Active(kKinds); }, 1));
            // This is the moment the row needs: the page is still active with neither sub-page
            // shown, so its second back press lands here and adds a second back sound.
            ASSERT_TRUE(Active(kMulti));
            EXPECT_FALSE(Active(kMultiModes));
            return;
        }
        // Paths are relative to the multiplayer page. BackButton sits on the page itself, outside
        // both sub-pages, so the same step answers either question.
        const char* path = step == "versus"       ? "KindMenu/VersusButton"
                           : step == "timeattack" ? "KindMenu/TimeAttackButton"
                           : step == "normal"     ? "ModeMenu/NormalButton"
                           : step == "invert"     ? "ModeMenu/InvertButton"
                           : step == "match"      ? "ModeMenu/MatchButton"
                           : step == "back"       ? "BackButton"
                                                  : nullptr;
        // Must come before the path is joined below, since appending a null pointer to a
        // std::string is undefined.
        ASSERT_NE(path, nullptr) << step;
        Press(std::string(kMulti) + "/" + path);
    }
    // Names the screen by what is active, games first. A sub-page counts only while the other is
    // inactive, so a state halfway between them gives "?", which matches no row.
    std::string Shown() {
        if (Active("VersusGame")) return "versus";
        if (Active("TimeAttackGame")) return "timeattack";
        if (Active(kMain)) return "main";
        if (Active(kKinds) && !Active(kMultiModes)) return "kinds";
        if (Active(kMultiModes) && !Active(kKinds)) return "modes";
        return "?";
    }
};
}  // namespace

TEST_F(MultiMenu, EachSituationLandsWhereItShould) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    for (const Situation& s : kSituations) {
        SCOPED_TRACE(s.what);
        // Every situation starts from a freshly entered page: the kind question, both 0.
        if (!Active(kMulti)) {
            // A row that ended in a game needs the menu switched on again and both games switched
            // off, otherwise Shown would go on naming the old game. A row that ended on the main
            // menu can go straight to the button.
            if (!Active(kMain)) {
                MenuPageHandler::handler->Object().SetActive(true);
                MenuPageHandler::handler->MainActivate();
                for (const char* game : {"VersusGame", "TimeAttackGame"})
                    Obj(game).SetActive(false);
            }
            ToPage("MultiButton", kMulti);
        }
        // These are ASSERTs because the expected values of a row mean nothing from another
        // starting point. They also prove that entering the page resets a choice such as 2, 3 to
        // 0, 0.
        ASSERT_EQ(Shown(), "kinds");
        ASSERT_EQ(Handler().RetrieveMainValue(), 0);
        ASSERT_EQ(Handler().RetrieveModeValue(), 0);
        // Cleared after entering, so neither the way in nor an earlier row's game start is counted
        // against this one.
        sounds.clear();
        Lines().Clear();
        for (const std::string& step : s.steps) Step(step);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(Handler().RetrieveMainValue(), s.mainValue);
        EXPECT_EQ(Handler().RetrieveModeValue(), s.modeValue);
        if (s.caption) {
            EXPECT_EQ(Text(std::string(kMultiModes) + "/Caption"), s.caption);
        }
        EXPECT_EQ(Count(Audio().backSound), s.backSounds);
        EXPECT_EQ(Lines().Contains("Activate Multi Game"), s.gameLog);
        // Leave whatever was reached for the next situation.
        if (Active(kMulti)) {
            // The page has to be inactive by the next round, because an active page skips the
            // re-entry above and would keep this row's choice.
            MenuPageHandler::handler->MainActivate();
            Idle(0.2f);
        }
    }
}

// Plays three games in one scene without re-entering the page by hand, so each round depends on
// the previous one having returned to the kind question.
TEST_F(MultiMenu, FromTheMainMenuToVersusInEachRuleModeAndBack) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    ToPage("MultiButton", kMulti);
    struct Case {
        const char* button;
        VersusGameManager::GAMEMODE mode;
    } cases[] = {{"NormalButton", VersusGameManager::GAMEMODE::NORMAL},
                 {"InvertButton", VersusGameManager::GAMEMODE::INVERTED},
                 {"MatchButton", VersusGameManager::GAMEMODE::MATCH}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Press(std::string(kKinds) + "/VersusButton");
        Idle(0.8f);
        Press(std::string(kMultiModes) + "/" + c.button);
        ASSERT_TRUE(RunUntil([&] { return Active("VersusGame"); }, 2));
        EXPECT_FALSE(Active("MenuHub"));
        // Fetched anew each round, once the game is active.
        VersusGameManager& engine = *VersusGameManager::manager;
        EXPECT_EQ(engine.Mode(), c.mode);
        // The top player ends the game at once; the panel leads back to the first question.
        ASSERT_TRUE(
            RunUntil([&] { return engine.Phase() == VersusGameManager::GAMEPHASE::ENEMYPICK; }, 2));
        Press("VersusGame/TopBand/TopSide/BackButton");
        // The panel's own back button is pressed only after the panel reports that it has
        // finished.
        ASSERT_TRUE(
            RunUntil([&] { return Comp<VersusEndGameMenu>("VersusGame/EndPanel").Finished(); }, 3));
        Press("VersusGame/EndPanel/Bottom/Card/ScoreText/BackButton");
        ASSERT_TRUE(RunUntil([&] { return !Active("VersusGame"); }, 2));
        // Coming back must forget the choice: after the Match round 1, 3 is 0, 0 again, and the
        // next VersusButton press starts from there.
        EXPECT_EQ(Shown(), "kinds");
        EXPECT_EQ(Handler().RetrieveMainValue(), 0);
        EXPECT_EQ(Handler().RetrieveModeValue(), 0);
        Idle(0.8f);
    }
}
