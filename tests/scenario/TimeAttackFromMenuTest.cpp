// The time-attack race reached as a player reaches it: main menu, multiplayer, time attack, a
// rule; the game is played in that rule and, once won, leads back to the same menu.
#include "scenario/MenuFixture.h"
#include "timeattack/TAEndGameControl.h"
#include "timeattack/TimeAttackGameManager.h"

using namespace menu_paths;

TEST_F(MenuScene, TheMultiplayerMenusTimeAttackChoiceOpensTheRaceInTheChosenRule) {
    SaveData veteran = Veteran();
    Build(&veteran);
    ToMainMenu();
    ToMultiGame("TimeAttackButton", "InvertButton");
    ASSERT_TRUE(RunUntil([&] { return Active("TimeAttackGame"); }, 3));
    EXPECT_FALSE(Active("MenuHub"));
    auto& engine = Comp<TimeAttackGameManager>("TimeAttackGame");
    using TA = TimeAttackGameManager;
    EXPECT_EQ(engine.Mode(), TA::GAMEMODE::INVERTED);
    EXPECT_EQ(Text("TimeAttackGame/Bottom/Player/Band/Rule"), "Throw what loses to it");
    EXPECT_EQ(Audio().BgmTargetVolume(), 0.4f) << "the music steps back for the game";

    // The bottom player takes ten rounds with the keys.
    const ::Key keys[3] = {::Key::Num1, ::Key::Num2, ::Key::Num3};
    for (int point = 0; point < 10; ++point) {
        ASSERT_TRUE(RunUntil([&] { return engine.Round() == TA::ROUNDPHASE::PON; }, 10));
        TA::JANKENTYPE shown = engine.EnemyHand();
        // What loses to the shown hand: rock to paper, paper to scissors, scissors to rock.
        int loses = shown == TA::JANKENTYPE::PAPER ? 0 : shown == TA::JANKENTYPE::SCISSORS ? 1 : 2;
        Key(keys[loses]);
        ASSERT_EQ(engine.BotScore(), point + 1);
        ASSERT_TRUE(RunUntil([&] { return engine.Round() == TA::ROUNDPHASE::NOTREADY; }, 5));
    }
    ASSERT_TRUE(
        RunUntil([&] { return Comp<TAEndGameControl>("TimeAttackGame/EndPanel").Finished(); }, 5));
    Key(::Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return !Active("TimeAttackGame"); }, 2));
    EXPECT_TRUE(Active(kKinds));
    EXPECT_EQ(Audio().BgmTargetVolume(), 1.f);
}
