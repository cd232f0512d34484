// The desktop keys for the hand buttons, and the end panel's timing edge cases.
#include <algorithm>
#include <vector>

#include "menus/MaskController.h"
#include "scenario/SingleGameFixture.h"
#include "scene/PlayerKeys.h"

namespace {
// Adds one for each entry whose text equals the given text exactly, since the comparison yields 0
// or 1. The retry test needs the exact number: a containment check would pass just as well if the
// restart ran twice.
int Count(const Log& log, const std::string& text) {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.text == text;
    return n;
}
}  // namespace

// Six rounds of one game, a key per round, so that both key sets are covered: 1, 2, 3 and J, K, L
// for rock, paper and scissors.
TEST_F(SingleGame, KeysPressTheHandButtonsOnlyWhileTheyAreOpen) {
    Open(1, 3);
    struct Case {
        ::Key key;
        Hand hand;
    } cases[] = {{::Key::Num1, Hand::ROCK},     {::Key::K, Hand::PAPER},
                 {::Key::Num3, Hand::SCISSORS}, {::Key::J, Hand::ROCK},
                 {::Key::Num2, Hand::PAPER},    {::Key::L, Hand::SCISSORS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // From the second case on, this wait also leads out of the previous round's RESULT, so the
        // NotPicked check below shows too that the last pick has been cleared.
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::NOTREADY; }));
        world->platform->input.QueueKey(c.key);  // before JAN: the blocker is in front
        Seconds(0.2f);
        EXPECT_EQ(engine->PlayerHand(), Hand::NotPicked);
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::JAN; }));
        world->platform->input.QueueKey(c.key);
        world->scene->Frame(kDt);
        // 0.7 is the hand buttons' resting scale (the fresh-page test below checks it), so a
        // smaller value in the very frame that reads the key means the button is pressed in.
        EXPECT_LT(Obj(Button(c.hand)).Rect().localScale.x, 0.7f) << "held down like a finger";
        Seconds(0.15f);
        EXPECT_EQ(engine->PlayerHand(), c.hand);
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::RESULT; }));
    }
}

// Runs the same last-moment pick first by key and then by tap, in successive rounds of one game.
// Both must be taken and must score, although the frame that reads them is also the one that
// closes the buttons.
TEST_F(SingleGame, AKeyInTheLastFrameBeforePonTwoCountsAsATapWould) {
    Open(1, 3);
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "tap");
        // Stops one frame short of the beat at 0.8 by looking ahead one step, scaled by the game's
        // speed. With a scaled step of 0.02, a clock of 0.79 ends the wait, because the next frame
        // would reach 0.81.
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::PON; }));
        // Up to the frame whose clock step reaches "PON !".
        ASSERT_TRUE(RunUntil([&] { return engine->Clock() + kDt * engine->Speed() >= 0.8f; }, 5));
        ASSERT_EQ(engine->Round(), GPM::ROUNDPHASE::PON);
        Hand e = engine->EnemyHand();
        Hand answer = Scoring(e);
        if (byKey) {
            // The key table is indexed from 0 in the order of the hand enum, while the first
            // playable hand has the value 1, hence the minus one. Reordering either of them breaks
            // this lookup.
            world->platform->input.QueueKey(player_keys::kBottom[static_cast<int>(answer) - 1]);
            world->scene->Frame(kDt);
        } else {
            Tap(Button(answer));
        }
        ASSERT_EQ(engine->Round(), GPM::ROUNDPHASE::PONTWO) << "this frame closed the buttons";
        EXPECT_EQ(engine->PlayerHand(), answer);
        // Read after the pick but before the judging, so the difference of 1 belongs to this round
        // alone.
        int before = engine->Score();
        ASSERT_TRUE(RunUntil([&] { return engine->Round() == GPM::ROUNDPHASE::RESULT; }));
        EXPECT_EQ(engine->Score(), before + 1);
    }
}

// Calls the close handler directly while the panel is still coming in. The call must change
// nothing: no cover, no early finish, and the intro still runs to its end.
TEST_F(SingleGame, CloseDoesNothingUntilTheBackgroundIsIn) {
    Open(1, 1);
    // With pick false the score argument has no effect: no button is pressed, and four missed
    // rounds end the game.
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

TEST_F(SingleGame, OnceTheWayBackIsTakenThePanelsButtonsDoNothingMore) {
    Open(1, 1);
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 2));
    Seconds(0.5f);
    const std::string card = "SingleGame/EndPanel/Card";
    Tap(card + "/Retry/BackButton");
    Seconds(0.05f);
    // The card slides downwards, so its y falls. If the second tap restarted the slide, the card
    // would jump back up and y would be above this value.
    float sliding = Obj(card).Rect().anchoredPosition.y;
    Tap(card + "/Retry/BackButton");  // a double tap
    EXPECT_LE(Obj(card).Rect().anchoredPosition.y, sliding) << "the card slides on, no restart";
    // RETRY while the panel slides out: no video that nothing would come of.
    Tap(card + "/Retry/RetryButton");
    EXPECT_FALSE(Obj("AdVideo").ActiveSelf());
    Tap(card + "/Retry/CloseButton");
    EXPECT_FALSE(Panel().mask->bActivate) << "nor the main menu's cover";
    ASSERT_TRUE(RunUntil([&] { return !PanelOpen(); }, 1));
    // Leaves time for a delayed effect of the extra taps to appear; without it the checks below
    // could pass too early.
    Seconds(1);
    EXPECT_TRUE(Obj("MenuHub/SingleMenu").ActiveInHierarchy());
    EXPECT_FALSE(Obj("AdVideo").ActiveSelf());
    EXPECT_FALSE(Lines().Contains("Start Retry"));
}

TEST_F(SingleGame, ARetryDuringTheFadeInTurnsItAroundAndRestartsOnce) {
    Open(1, 0);
    // One scored round before the misses gives the retry a score to keep, which the last check of
    // this test relies on.
    PlayRound(true);
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(PanelOpen());
    Seconds(0.2f);  // the background is part way in
    // The alpha has to lie strictly between 0 and 1 here, or the later comparison could not tell
    // fading back out from a fade that had not begun or was already complete.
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
    // Still the point from before the game over: a retry continues the game, whereas a new game
    // would show 0.
    EXPECT_EQ(engine->Score(), 1);
}

TEST_F(SingleGame, TheClipsCallTheirEventsInOrderAndAtTheirEnds) {
    Open(1, 1);
    struct Case {
        const char* player;
        const char* state;
        std::vector<std::string> events;  // in time order; the last one at the clip's end
    } cases[] = {
        {"SingleGame", "Intro", {"SetTextReady", "SetTextGo", "SetEmptyText", "StartGame"}},
        {"SingleGame/EndPanel", "EndGameRetryOutro", {"FadingOutFunction"}},
        {"SingleGame/EndPanel", "EndGameClearIntro", {"FinishedClearing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const AnimationClip* clip = Comp<AnimationPlayer>(c.player).Clip(c.state);
        ASSERT_NE(clip, nullptr);
        // Sorts a copy, so the clip the player uses keeps its own order. The stable sort leaves
        // events with equal times in the order the clip lists them, which keeps the name
        // comparison repeatable.
        std::vector<AnimEventKey> keys = clip->events;
        std::stable_sort(
            keys.begin(), keys.end(),
            [](const AnimEventKey& a, const AnimEventKey& b) { return a.time < b.time; });
        std::vector<std::string> names;
        for (const AnimEventKey& k : keys) names.push_back(k.name);
        EXPECT_EQ(names, c.events);
        ASSERT_FALSE(keys.empty());
        EXPECT_FLOAT_EQ(keys.back().time, clip->length);
        // The closing event must stand alone at the end. For Intro, SetEmptyText at index 2 has to
        // come before StartGame at index 3; clips with a single event have nothing to compare.
        if (keys.size() > 1) {
            EXPECT_LT(keys[keys.size() - 2].time, keys.back().time);
        }
    }
}

TEST_F(SingleGame, TheNextGameOnThePageStartsFresh) {
    Open(1, 1);
    for (int i = 0; i < 10; ++i) PlayRound(true);
    ASSERT_TRUE(RunUntil([&] { return !Obj("SingleGame").ActiveInHierarchy(); }, 5));
    // The last pick is still shown enlarged on the page as it was left.
    int picked = 0;
    // 0.8 separates a button at its resting 0.7 from an enlarged one. Finding exactly one proves
    // there is something to reset, without which the scale check after reopening would mean
    // little.
    for (const char* b : {Button(Hand::ROCK), Button(Hand::PAPER), Button(Hand::SCISSORS)})
        picked += Obj(b).Rect().localScale.x > 0.8f;
    EXPECT_EQ(picked, 1);

    Obj("SingleGame").SetActive(true);  // as the stage list opens it again
    // No frame has run since the page was activated, so activation itself must have reset the
    // phase, score text, marker and panel.
    EXPECT_EQ(engine->Phase(), GPM::GAMEPHASE::GETTINGREADY);
    EXPECT_EQ(Text("SingleGame/TopBand/Score"), "0/10");
    EXPECT_FALSE(Obj("SingleGame/Field/Marker").ActiveSelf());
    EXPECT_FALSE(PanelOpen());
    Seconds(0.5f);
    for (const char* b : {Button(Hand::ROCK), Button(Hand::PAPER), Button(Hand::SCISSORS)})
        EXPECT_EQ(Obj(b).Rect().localScale.x, 0.7f) << b;
    EXPECT_EQ(Comp<AnimationPlayer>("SingleGame/TopBand/Hearts").CurrentState(), "HeartIntro");
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 3));
    EXPECT_EQ(engine->Score(), 0);
    PlayRound(true);
    // A score carried over from the cleared game would read 11/10 here.
    EXPECT_EQ(Text("SingleGame/TopBand/Score"), "1/10");
}
