// The desktop keys for the hand buttons, and the end panel's timing edge cases.
#include "menus/MaskController.h"
#include "scenario/SingleGameFixture.h"

namespace {
int Count(const Log& log, const std::string& text) {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.text == text;
    return n;
}
}  // namespace

TEST_F(SingleGame, KeysPressTheHandButtonsOnlyWhileTheyAreOpen) {
    Open(1, 3);
    struct Case {
        Key key;
        Hand hand;
    } cases[] = {{Key::Num1, Hand::ROCK}, {Key::K, Hand::PAPER},    {Key::Num3, Hand::SCISSORS},
                 {Key::J, Hand::ROCK},    {Key::Num2, Hand::PAPER}, {Key::L, Hand::SCISSORS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::NOTREADY; }));
        world->platform->input.QueueKey(c.key);  // before JAN: the blocker is in front
        Seconds(0.2f);
        EXPECT_EQ(engine->PlayerHand(), Hand::NotPicked);
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::JAN; }));
        world->platform->input.QueueKey(c.key);
        world->scene->Frame(kDt);
        EXPECT_LT(Obj(Button(c.hand)).Rect().localScale.x, 0.7f) << "held down like a finger";
        Seconds(0.15f);
        EXPECT_EQ(engine->PlayerHand(), c.hand);
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::RESULT; }));
    }
}

TEST_F(SingleGame, CloseDoesNothingUntilTheBackgroundIsIn) {
    Open(1, 1);
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(PanelOpen());
    Panel().CloseGame();
    EXPECT_FALSE(Panel().Finished());
    ASSERT_NE(Panel().mask, nullptr);
    EXPECT_FALSE(Panel().mask->bActivate) << "the cover does not start";
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    EXPECT_EQ(Panel().AnimString(), "EndGameRetryIntro");
    EXPECT_TRUE(Comp<AnimationPlayer>("SingleGame/EndPanel").IsPlaying("EndGameRetryIntro"));
}

TEST_F(SingleGame, ARetryDuringTheFadeInTurnsItAroundAndRestartsOnce) {
    Open(1, 0);
    PlayRound(true);
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(PanelOpen());
    Seconds(0.2f);  // the background is part way in
    Colour partway = Comp<ImageElement>("SingleGame/EndPanel/Background").colour;
    EXPECT_GT(partway.a, 0);
    EXPECT_LT(partway.a, 1);
    Panel().SucessRetry();  // the video's outcome comes early
    Seconds(0.1f);
    EXPECT_LT(Comp<ImageElement>("SingleGame/EndPanel/Background").colour.a, partway.a)
        << "fading back out";
    ASSERT_TRUE(RunUntil([&] { return !PanelOpen(); }, 1));
    Seconds(1);  // the leaving animation would have ended by now
    EXPECT_EQ(Count(Lines(), "Start Retry"), 1);
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 3));
    EXPECT_EQ(engine->Score(), 1);
}
