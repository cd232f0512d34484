// The time-attack race played through the real scene: the start's timing, whole games won by
// each side, rounds where both are wrong or one is silent, judging in each mode, the end
// panel, leaving, a second game in the same run and the first game of a new save.
#include "menus/MultiMenuPageHandler.h"
#include "menus/TutorialManager.h"
#include "platform/RectElement.h"
#include "scenario/TimeAttackFixture.h"
#include "timeattack/TAResulterHandler.h"

using TARound = TimeAttackGameManager::ROUNDPHASE;
using TAPhase = TimeAttackGameManager::GAMEPHASE;

TEST_F(TimeAttackGame, TheFirstRoundStartsOneSecondOfHiderAndThreeOfReadyGoAfterThePageOpens) {
    Open(1);
    EXPECT_TRUE(Active(std::string(kPage) + "/Hider"));
    double ready = -1, go = -1, started = -1, jan = -1;
    float readySize = 0, goSize = 0, janSize = 0;
    while (S().Time() < 6 && jan < 0) {
        Frame();
        const TextLabel& call = CallLabel();
        if (ready < 0 && call.text == "READY") ready = S().Time(), readySize = call.fontSize;
        if (go < 0 && call.text == "GO!") go = S().Time(), goSize = call.fontSize;
        if (started < 0 && engine->Phase() == TAPhase::JANKENING) started = S().Time();
        if (jan < 0 && call.text == "JAN") jan = S().Time(), janSize = call.fontSize;
        // No button is open before the first PON.
        if (jan < 0) {
            EXPECT_TRUE(Active(Side(true) + "/Player/Band/ButtonBlocker"));
        }
    }
    EXPECT_FALSE(Active(std::string(kPage) + "/Hider")) << "the hider has faded out";
    // Each of the fade and the three waits ends on a frame: up to a frame late each.
    EXPECT_NEAR(ready, 2.0, 2.5 * kDt);
    EXPECT_NEAR(go, 3.0, 3.5 * kDt);
    EXPECT_NEAR(started, 4.0, 4.5 * kDt);
    EXPECT_NEAR(jan - started, 0.2 / 0.35, 1.5 * kDt);
    EXPECT_EQ(readySize, 150);
    EXPECT_EQ(goSize, 150);
    EXPECT_EQ(janSize, 200);
    EXPECT_EQ(Call(true), "JAN") << "the call faces both players";
    EXPECT_EQ(Score(true), "0/10");
    EXPECT_EQ(Score(false), "0/10");
}

class TimeAttackWholeGame : public TimeAttackGame, public ::testing::WithParamInterface<bool> {};

TEST_P(TimeAttackWholeGame, TheFirstToTenWinsAndThePanelFacesTheWinner) {
    const bool top = GetParam();
    Open(1);
    // The panel's own confetti, from the winner's edge.
    const std::string confetti = std::string(kPanel) + "/Confetti/";
    ParticleEmitter& winnerEmitter =
        Comp<ParticleEmitter>(confetti + (top ? "Top" : "Bottom"));
    ParticleEmitter& otherEmitter =
        Comp<ParticleEmitter>(confetti + (top ? "Bottom" : "Top"));
    ParticleEmitter& singleGames = *ParticleSystemManager::manager->partBot;
    for (int point = 1; point <= 10; ++point) {
        SCOPED_TRACE(point);
        WinRound(top);
        EXPECT_EQ(Score(top), std::to_string(point) + "/10");
        EXPECT_EQ(Score(!top), "0/10");
        if (point < 10) {
            EXPECT_EQ(engine->Phase(), TAPhase::JANKENING);
            EXPECT_FALSE(Active(kPanel));
        }
    }
    EXPECT_EQ(engine->Phase(), TAPhase::OVER);
    ASSERT_TRUE(Active(kPanel));
    EXPECT_EQ(Obj(std::string(kPanel) + "/Flipper").Rect().rotation, top ? 180.f : 0.f);
    EXPECT_GE(winnerEmitter.EmittedTotal(), 50);
    EXPECT_LE(winnerEmitter.EmittedTotal(), 149);
    EXPECT_EQ(otherEmitter.EmittedTotal(), 0);
    EXPECT_EQ(singleGames.EmittedTotal(), 0) << "not the single-player panel's, out of sight";
    // As the winner sees it, the confetti shoots from their edge toward the middle and falls
    // back: it stays on their half and, a second and a half on, moves toward their edge. (In
    // world units y grows up the screen; the top winner's edge is up.)
    const float toWinner = top ? 1.f : -1.f;
    EXPECT_LT(toWinner * winnerEmitter.Direction().y, -0.9f) << "shoots away from the edge";
    float nearestMiddle = 1e9f;
    for (int i = 0; i < 90; ++i) {
        Frame();
        nearestMiddle = std::min(nearestMiddle, toWinner * winnerEmitter.MeanPosition().y);
    }
    EXPECT_GT(nearestMiddle, 0.f) << "the confetti stays on the winner's half";
    EXPECT_GT(toWinner * winnerEmitter.MeanVelocity().y, 1.f) << "falls toward the winner";
    // Behind the words: drawn (in hierarchy order) before the turned words and button.
    const auto& children = Obj(kPanel).Children();
    auto index = [&](const char* name) {
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]->Name() == name) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(index("Confetti"), index("Flipper"));
    EXPECT_GE(index("Confetti"), 0);
    EXPECT_TRUE(Playing(AudioManager::manager->winEndlessSound));
    // The beat stops: the clock stands and no new round starts.
    float clock = engine->Clock();
    Seconds(3);
    EXPECT_EQ(engine->Clock(), clock);
    EXPECT_EQ(engine->Phase(), TAPhase::OVER);
    EXPECT_TRUE(Panel().Finished());
}

INSTANTIATE_TEST_SUITE_P(Sides, TimeAttackWholeGame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Top" : "Bottom"; });

TEST_F(TimeAttackGame, TheTopPlayersHandIsRedTheBottomPlayersBlueAndTheDrawnHandBlue) {
    Open(1);
    auto picture = [&](const std::string& hand) {
        const Picture* p = Obj(std::string(kPage) + hand).Get<ImageElement>()->picture;
        return p ? p->Name() : std::string("none");
    };
    const std::string topHand = "/Top/Field/Hand", bottomHand = "/Bottom/Field/Hand";
    Frame();
    EXPECT_EQ(picture(topHand), "hand_red_rock") << "as the page opens";
    EXPECT_EQ(picture(bottomHand), "hand_blue_rock");
    const char* names[] = {"", "rock", "paper", "scissors"};
    // Two rounds: each player throws a wrong hand, then the other's turn to be first.
    for (bool topFirst : {true, false}) {
        ToFirstPon();
        Hand shown = engine->EnemyHand();
        EXPECT_EQ(picture("/Middle/Card/Hand"), std::string("hand_blue_") + names[int(shown)]);
        Hand first = Wrong(shown), second = Right(shown);
        Tap(Button(topFirst, first));
        Tap(Button(!topFirst, second));
        EXPECT_EQ(picture(topHand), std::string("hand_red_") + names[int(topFirst ? first : second)]);
        EXPECT_EQ(picture(bottomHand),
                  std::string("hand_blue_") + names[int(topFirst ? second : first)]);
        ASSERT_TRUE(ToRoundsEnd());
    }
}

TEST_F(TimeAttackGame, BothWrongScoresNothingAndTheRoundGoesOnOnceTheSecondCrossShows) {
    Open(1);
    ToFirstPon();
    Hand wrong = Wrong(engine->EnemyHand());
    Tap(Button(true, wrong));
    EXPECT_EQ(Mark(true), "cross");
    EXPECT_EQ(Mark(false), "");
    ASSERT_TRUE(ToRound(TARound::PONTWO));
    Seconds(2);
    EXPECT_EQ(engine->Round(), TARound::PONTWO) << "waits for the second player";
    EXPECT_EQ(Call(), "PON !");
    Tap(Button(false, wrong));
    EXPECT_EQ(Mark(false), "cross");
    ASSERT_TRUE(ToRound(TARound::RESULT)) << "the second cross lets the round go on";
    ASSERT_TRUE(ToRoundsEnd());
    EXPECT_EQ(engine->TopScore(), 0);
    EXPECT_EQ(engine->BotScore(), 0);
    EXPECT_EQ(Score(true), "0/10");
    EXPECT_EQ(Score(false), "0/10");
    EXPECT_EQ(Mark(true), "") << "the marks go at the round's end";
    EXPECT_EQ(Mark(false), "");
}

TEST_F(TimeAttackGame, ASilentPlayerHoldsTheRoundAtPonUntilTheOtherAnswersRight) {
    Open(1);
    ToFirstPon();
    Hand shown = engine->EnemyHand();
    ASSERT_TRUE(ToRound(TARound::PONTWO));
    Seconds(5);
    EXPECT_EQ(engine->Round(), TARound::PONTWO);
    EXPECT_EQ(Call(), "PON !");
    EXPECT_EQ(Call(true), "PON !");
    // A wrong answer does not decide the silent one.
    Tap(Button(false, Wrong(shown)));
    Seconds(2);
    EXPECT_EQ(engine->Round(), TARound::PONTWO);
    Tap(Button(true, Right(shown)));
    EXPECT_EQ(Mark(true), "tick");
    EXPECT_EQ(Mark(false), "cross");
    ASSERT_TRUE(ToRoundsEnd());
    EXPECT_EQ(engine->TopScore(), 1);
    EXPECT_EQ(engine->BotScore(), 0);
}

TEST_F(TimeAttackGame, TheShownHandIsWrongInNormalAndInvertedAndRightInMatch) {
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        Open(mode);
        EXPECT_EQ(static_cast<int>(engine->Mode()), mode - 1);
        ToFirstPon();
        Tap(Button(false, engine->EnemyHand()));
        EXPECT_EQ(Mark(false), mode == 3 ? "tick" : "cross");
        EXPECT_EQ(engine->BotScore(), mode == 3 ? 1 : 0);
        // Then every other answer of the top player: right only where the rule says so.
        if (mode != 3) {
            Tap(Button(true, Right(engine->EnemyHand())));
            EXPECT_EQ(engine->TopScore(), 1);
        }
    }
}

TEST_F(TimeAttackGame, BackDuringThePanelsFadesDoesNothingAndLeavingLandsOnTheFirstQuestion) {
    Open(2);
    for (int i = 0; i < 10; ++i) WinRound(false);
    ASSERT_TRUE(Active(kPanel));
    const std::string back = std::string(kPanel) + "/Flipper/BackButton";
    // Pressed by finger and by the back key while the background and the texts fade in.
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(Panel().Finished());
        Tap(back);
        Key(::Key::Escape);
        Seconds(0.2f);
    }
    EXPECT_TRUE(engine->Entry()) << "not remembered";
    EXPECT_FALSE(Active(std::string(kPage) + "/Hider"));
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 2));
    Seconds(0.5f);
    EXPECT_FALSE(Active(std::string(kPage) + "/Hider")) << "nothing was kept for later";

    Tap(back);
    EXPECT_FALSE(engine->Entry());
    EXPECT_TRUE(Active(std::string(kPage) + "/Hider"));
    Seconds(0.5f);
    EXPECT_TRUE(Active(kPage)) << "the hider fades in over the panel first";
    ASSERT_TRUE(RunUntil([&] { return !Active(kPage); }, 1));
    EXPECT_TRUE(Active("MenuHub/MultiMenu"));
    EXPECT_TRUE(Active("MenuHub/MultiMenu/KindMenu")) << "at the game-kind question";
    EXPECT_FALSE(Active("MenuHub/MultiMenu/ModeMenu"));
    EXPECT_FALSE(Active(kPanel)) << "the page's panel went with it";
}

TEST_F(TimeAttackGame, ASecondGameInTheSameRunStartsFasterAndKeepsTheRuleWhenNoneWasChosen) {
    Open(3);
    auto firstRoundSeconds = [&] {
        EXPECT_TRUE(ToRound(TARound::JAN));
        double from = S().Time();
        EXPECT_TRUE(ToRound(TARound::KEN));
        return S().Time() - from;
    };
    double first = firstRoundSeconds();
    // The longest game there is: nine points each, then the tenth for the top player.
    for (int i = 0; i < 18; ++i) WinRound(i % 2 == 0);
    WinRound(true);
    ASSERT_TRUE(Active(kPanel));
    ASSERT_EQ(engine->TopScore(), 10);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 2));
    Tap(std::string(kPanel) + "/Flipper/BackButton");
    ASSERT_TRUE(RunUntil([&] { return !Active(kPage); }, 2));

    // The next game opens with no rule chosen: the last game's rule holds.
    Obj("MenuHub").SetActive(false);
    Obj(kPage).SetActive(true);
    Frame();
    EXPECT_EQ(engine->Mode(), TA::GAMEMODE::MATCH);
    EXPECT_EQ(Score(true), "0/10");
    EXPECT_EQ(Call(false), "") << "no call left over from the last game";
    EXPECT_EQ(Call(true), "");
    EXPECT_EQ(engine->TopScore(), 0);
    double second = firstRoundSeconds();
    // 19 points raised the speed from 0.35 by 0.002 each: 0.2 of progress takes less time.
    EXPECT_NEAR(first, 0.2 / 0.35, 2 * kDt);
    EXPECT_LT(second, first - 2 * kDt);
    EXPECT_NEAR(second, 0.2 / (0.35 + 19 * 0.002), 2 * kDt);
}

TEST_F(TimeAttackGame, TheFirstGameOfANewSaveShowsItsTutorialAndTheHiderWaitsForIt) {
    Open(1, false);
    Seconds(3);
    EXPECT_TRUE(Active("TutorialOverlay/Card/TimeAttackSet"));
    EXPECT_TRUE(Active(std::string(kPage) + "/Hider"));
    EXPECT_EQ(engine->Hider(), 0) << "the hider waits";
    EXPECT_EQ(engine->Phase(), TAPhase::NOTREADY);
    // Keys of a player do nothing under the overlay.
    Key(::Key::Q);
    Key(::Key::Num1);
    EXPECT_EQ(engine->TopHand(), Hand::NotPicked);

    Tap("TutorialOverlay/Card/BackButton");
    ASSERT_TRUE(RunUntil([&] { return !Active("TutorialOverlay/Card"); }, 3));
    EXPECT_TRUE(GameManager::manager->saveData.bTimeAttackTutorialShown);
    EXPECT_TRUE(SaveLoad::Load(world->platform->storage, world->platform->log, "VEXOSF", {})
                    .saveData.bTimeAttackTutorialShown);
    double closed = S().Time();
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == TAPhase::JANKENING; }, 6));
    EXPECT_NEAR(S().Time() - closed, 4.0, 0.2) << "the hider and the ready-go after the close";
}

TEST_F(TimeAttackGame, TheBeatsFallDueAsTheClockPassesTheirThresholds) {
    Open(1);
    struct Beat {
        TARound phase;
        float threshold;
        const char* call;
    } beats[] = {
        {TARound::JAN, 0.2f, "JAN"},      {TARound::KEN, 0.4f, "KEN"},
        {TARound::PON, 0.6f, "PON"},      {TARound::PONTWO, 0.8f, "PON !"},
        {TARound::RESULT, 1.0f, "PON !"}, {TARound::NOTREADY, 1.2f, "PON !"},
    };
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == TAPhase::JANKENING; }, 6));
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.call + std::string(" at ") + std::to_string(b.threshold));
        TARound from = engine->Round();
        float before = engine->Clock();
        while (engine->Round() == from && S().Time() < 20) {
            before = engine->Clock();
            Frame();
        }
        ASSERT_EQ(engine->Round(), b.phase);
        // The clock was short of the threshold a frame before and reached it on this frame
        // (the end of the round sets it back to 0, so it is read off the frame before).
        EXPECT_LT(before, b.threshold);
        EXPECT_GE(before + kDt * engine->Speed(), b.threshold);
        EXPECT_EQ(Call(), b.call);
        // Answered at PON, the round runs on past PON ! without waiting.
        if (b.phase == TARound::PON) Tap(Button(false, Right(engine->EnemyHand())));
    }
    EXPECT_EQ(engine->BotScore(), 1);
}
