// Whole single-player games on the real scene, played by pressing its buttons.
#include "platform/ButtonElement.h"
#include "scenario/SingleGameFixture.h"
#include "single/AdManager.h"
#include "round/ParticleSystemManager.h"

namespace {
// Adds both emitters together, so a check on the sum holds whichever of the two fired, and zero
// means that neither did.
int Confetti() {
    auto* c = ParticleSystemManager::manager;
    return c->partBot->EmittedTotal() + c->partTop->EmittedTotal();
}
}  // namespace

// The mode picks the score array and the stage number its slot, counted from zero: inverted stage
// 4 belongs in singleInvertScores[3]. The game is opened with no points and won with ten right
// answers in a row.
TEST_F(SingleGame, StageClearedAtTenPointsSavesTenAndFiresConfetti) {
    Open(2, 4);  // inverted, stage 4
    EXPECT_EQ(Text("SingleGame/TopBand/ModeText"), "Inverted");
    EXPECT_EQ(Text("SingleGame/TopBand/StageText"), "Stage 4");
    EXPECT_EQ(Text("SingleGame/TopBand/Score"), "0/10");
    for (int i = 1; i <= 10; ++i) {
        // The callback runs at the judging, inside the round. In the tenth round the label
        // therefore already reads "10/10" while the panel must still be closed; it opens only by
        // the time PlayRound returns.
        PlayRound(true, true, [&] {
            EXPECT_EQ(Text("SingleGame/TopBand/Score"), std::to_string(i) + "/10");
            EXPECT_FALSE(PanelOpen()) << "round " << i << ": a stage clears at the end of "
                                      << "the round, not at the judging";
        });
        // The tenth round is left out because its end is what opens the panel.
        if (i < 10) {
            EXPECT_FALSE(PanelOpen()) << "round " << i;
        }
    }
    // The panel opens with the round still in its clearing phase and the clock at 1.2 or more,
    // which shows that the win waited for the round to run out.
    EXPECT_EQ(engine->Round(), GPM::ROUNDPHASE::CLEARING);
    EXPECT_GE(engine->Clock(), 1.2f);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(Text("SingleGame/EndPanel/Card/Clear/Text"), "STAGE\nCLEARED!");
    EXPECT_TRUE(Playing(AudioManager::manager->winStageSound));
    EXPECT_EQ(Save().singleInvertScores[3], 10);
    EXPECT_EQ(SavedFile().singleInvertScores[3], 10) << "written to the file";
    // The same slot of the other mode must stay untouched, or an inverted win would also count as
    // a normal one.
    EXPECT_EQ(SavedFile().singleNormalScores[3], 0);
    EXPECT_TRUE(engine->bReachedNewHigh);

    // Confetti only once the background is fully in, then the panel plays its clear state.
    EXPECT_EQ(Confetti(), 0);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    EXPECT_GE(Confetti(), 100);
    EXPECT_LE(Confetti(), 298);
    EXPECT_EQ(Comp<ImageElement>("SingleGame/EndPanel/Background").colour, Panel().starBlue);
    EXPECT_TRUE(Obj("SingleGame/EndPanel/Card/Clear").ActiveInHierarchy());
    EXPECT_FALSE(Obj("SingleGame/EndPanel/Card/Retry").ActiveInHierarchy());
    // The clear state ends by closing the panel (and, with the menus, leaving the page).
    ASSERT_TRUE(RunUntil([&] { return !PanelOpen(); }, 5));
    EXPECT_FALSE(Obj("SingleGame/EndPanel").ActiveSelf());
}

// Stage 3 is stored at index 2. Seven right answers followed by four misses leave 7 there: a lost
// stage keeps its points as the best so far, yet does not count as a new high.
TEST_F(SingleGame, FourthMissEndsTheGameAndKeepsTheBestPartialStageScore) {
    Open(1, 3);
    auto& hearts = Comp<AnimationPlayer>("SingleGame/TopBand/Hearts");
    EXPECT_EQ(hearts.CurrentState(), "HeartIntro");
    // The hearts the player sees: those whose full layer is drawn at full size.
    auto shown = [&] {
        // The wait makes every call move the game on by half a second, so the helper is not a mere
        // read and belongs between rounds.
        Seconds(0.5f);  // each heart state has played out by then
        int n = 0;
        // Each comparison adds one or nothing. A heart that is still shrinking or growing has a
        // scale of 0.99 or less and is not counted, hence the wait above.
        for (int i = 0; i < 3; ++i)
            n += Obj("SingleGame/TopBand/Hearts/Heart" + std::to_string(i) + "/Full")
                     .Rect()
                     .localScale.x > 0.99f;
        return n;
    };
    EXPECT_EQ(shown(), 3);
    for (int i = 0; i < 7; ++i) PlayRound(true);
    // Indexed by the number of misses before this one. The first miss leads to "HeartTwo" with 2
    // lives, the third to "HeartZero" with 0 lives, and only a fourth, taken with no lives left,
    // ends the game.
    const char* after[] = {"HeartTwo", "HeartOne", "HeartZero"};
    for (int miss = 0; miss < 3; ++miss) {
        // Taken anew for each miss, so the callback compares with the state this round began in
        // rather than with the intro.
        std::string before = hearts.CurrentState();
        // The second miss is a round without a pick.
        PlayRound(false, miss != 1, [&] {
            EXPECT_EQ(hearts.CurrentState(), before) << "the hearts wait for the end of the round";
        });
        EXPECT_EQ(hearts.CurrentState(), after[miss]) << "after miss " << miss + 1;
        EXPECT_EQ(shown(), 2 - miss);
        EXPECT_EQ(engine->Lives(), 2 - miss);
        EXPECT_FALSE(PanelOpen()) << "three misses leave zero hearts and the game goes on";
    }
    // Has to be read before the fourth miss, which logs this very line.
    EXPECT_FALSE(Lines().Contains("Game Over"));
    PlayRound(false);
    EXPECT_EQ(engine->Phase(), GPM::GAMEPHASE::OVER);
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(Lines().Contains("Game Over"));
    EXPECT_EQ(Text("SingleGame/EndPanel/Card/Retry/Score"), "Score\n7");
    EXPECT_TRUE(Playing(AudioManager::manager->loseSound));
    EXPECT_EQ(Save().singleNormalScores[2], 7);
    EXPECT_EQ(SavedFile().singleNormalScores[2], 7);
    EXPECT_FALSE(engine->bReachedNewHigh) << "a lost stage is no new best";

    // The clock stands still once the game is over.
    float clock = engine->Clock();
    Seconds(2);
    EXPECT_EQ(engine->Clock(), clock);

    // A later, lower score in the same stage leaves the best alone; the file is still written.
    Reopen(1, 3);
    for (int i = 0; i < 2; ++i) PlayRound(true);
    // Cleared between the points and the misses, so that the "Data Saved" found below comes from
    // this game's ending and not from an earlier write.
    Lines().Clear();
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(Text("SingleGame/EndPanel/Card/Retry/Score"), "Score\n2");
    EXPECT_TRUE(Lines().Contains("Data Saved"));
    // The end panel shows the 2 points of this run, while the file keeps the larger 7.
    EXPECT_EQ(SavedFile().singleNormalScores[2], 7);
}

// The stage number decides the sound, not the result: four rounds without a pick lose stage 10
// with no point scored, and the winning endless sound still plays in place of the losing one.
TEST_F(SingleGame, GameOverInStageTenPlaysTheWinEndlessSound) {
    Open(3, 10);
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(Playing(AudioManager::manager->winEndlessSound));
    EXPECT_FALSE(Playing(AudioManager::manager->loseSound));
}

// Stage 0 is the endless game, with a score field of its own instead of a slot in an array. A new
// best has to be strictly greater: 3 beats the empty record, but a second 3 does not beat the
// first.
TEST_F(SingleGame, EndlessGameStoresANewBestWithConfettiButNotAnEqualOne) {
    Open(1, 0);
    EXPECT_EQ(Text("SingleGame/TopBand/StageText"), "Endless");
    for (int i = 0; i < 3; ++i) PlayRound(true);
    EXPECT_EQ(Text("SingleGame/TopBand/Score"), "3") << "no /10 in the endless game";
    for (int i = 0; i < 4; ++i) PlayRound(false);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(SavedFile().scoreNormalEndless, 3);
    EXPECT_TRUE(engine->bReachedNewHigh);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    EXPECT_GT(Confetti(), 0);

    // The next run: the same score again is nothing new, no confetti, but the file is written.
    Reopen(1, 0);
    // Shows that the reopened game starts from the stored best; without it the second run's 3
    // would count as new again.
    EXPECT_EQ(Save().scoreNormalEndless, 3);
    for (int i = 0; i < 3; ++i) PlayRound(true);
    Lines().Clear();
    for (int i = 0; i < 4; ++i) PlayRound(false);
    EXPECT_FALSE(engine->bReachedNewHigh);
    EXPECT_TRUE(Lines().Contains("Data Saved"));
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    // Read only after the panel has finished, since that is when the first run's confetti had been
    // fired. An earlier zero would prove nothing.
    EXPECT_EQ(Confetti(), 0);
}

// Each case scores five points, loses with four misses, watches the video to its end and plays on.
// One more point makes 6, and four further misses must store that 6, so points from before and
// after the retry count as one game.
TEST_F(SingleGame, RetryAfterAFinishedVideoKeepsTheScoreRestoresHeartsAndSpeed) {
    // In the endless game five points raise the speed from 0.25 to 0.25 + 5 * 0.0075 = 0.2875, and
    // the retry drops it to 0.25 again. In stage 7 the speed is 0.34 at both moments. The suffix
    // is what follows the score in the top band, giving "6" or "6/10".
    struct Case {
        int mode, stage;
        float grown;  // the speed after five points
        float start;  // the speed the retried game starts from
        const char* suffix;
    } cases[] = {
        {1, 0, 0.25f + 5 * 0.0075f, 0.25f, ""},  // endless: back to the slowest
        {2, 7, 0.34f, 0.34f, "/10"},             // a stage: its own speed again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        Open(c.mode, c.stage, "ready");
        auto& ads = Comp<AdService>("Ads");
        EXPECT_TRUE(ads.IsInitialized());
        EXPECT_FALSE(ads.TestMode()) << "initialised for real videos";
        EXPECT_EQ(ads.GameId(), AdManager::manager->gameId);
        for (int i = 0; i < 5; ++i) PlayRound(true);
        EXPECT_FLOAT_EQ(engine->Speed(), c.grown);
        for (int i = 0; i < 4; ++i) PlayRound(false);
        // The ad's readiness and the button's colour are looked at only once the panel has
        // finished coming in.
        ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
        EXPECT_TRUE(Panel().AdWasReady());
        EXPECT_EQ(Comp<ImageElement>("SingleGame/EndPanel/Card/Retry/RetryButton").colour,
                  Colour::White());
        Seconds(0.5f);  // the card has come in
        Tap("SingleGame/EndPanel/Card/Retry/RetryButton");
        ASSERT_TRUE(Obj("AdVideo").ActiveSelf()) << "the video covers the screen";
        EXPECT_EQ(Text("AdVideo/Countdown/Text"), "5");
        Tap("SingleGame/EndPanel/Card/Retry/BackButton");  // nothing behind it can be pressed
        // Had the back button received the tap through the video, the panel would have left this
        // state.
        EXPECT_EQ(Panel().AnimString(), "EndGameRetryIntro");
        // Six seconds leave room for a countdown that starts at 5 to run out without being
        // skipped.
        ASSERT_TRUE(RunUntil([&] { return !Obj("AdVideo").ActiveSelf(); }, 6));
        ASSERT_TRUE(RunUntil([&] { return !PanelOpen(); }, 2));
        // The start sequence shows its first pose on the very frame the panel closes, and
        // covers the page until the clock runs.
        EXPECT_EQ(Comp<TextLabel>("SingleGame/Field/Beat/MidText").colour.a, 0);
        EXPECT_TRUE(Obj("SingleGame/InitialBlocker").ActiveSelf());
        // Counted rather than searched for, because a result delivered twice would log the line
        // twice and could start two retries.
        EXPECT_EQ(LineCount("The ad was successfully shown."), 1);
        EXPECT_EQ(LineCount("Start Retry"), 1) << "one video, one retry";
        EXPECT_EQ(engine->Phase(), GPM::GAMEPHASE::GETTINGREADY);
        EXPECT_EQ(Comp<AnimationPlayer>("SingleGame/TopBand/Hearts").CurrentState(), "HeartIntro");
        // The score, lives and speed are read after the start sequence, when play has really
        // begun, so a reset done anywhere on the way would be noticed.
        ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 3));
        EXPECT_EQ(engine->Score(), 5) << "the score carries over";
        EXPECT_EQ(engine->Lives(), 3);
        EXPECT_FLOAT_EQ(engine->Speed(), c.start) << "the speed starts again";
        EXPECT_TRUE(engine->FromRetry());
        PlayRound(true);
        EXPECT_EQ(Text("SingleGame/TopBand/Score"), std::string("6") + c.suffix);
        // Four more misses end the retried game with its whole score.
        for (int i = 0; i < 4; ++i) PlayRound(false);
        EXPECT_EQ(Text("SingleGame/EndPanel/Card/Retry/Score"), "Score\n6");
        // The same animation player also closed the panel for the retry, so a playback speed left
        // over from that would show here.
        EXPECT_EQ(Comp<AnimationPlayer>("SingleGame/EndPanel").speed, 1)
            << "the panel comes in at its own pace again";
        SaveData saved = SavedFile();
        // Each case looks at its own place in the file: the endless field for stage 0, and index 6
        // of the inverted scores for stage 7.
        EXPECT_EQ(c.stage == 0 ? saved.scoreNormalEndless : saved.singleInvertScores[6], 6);
    }
}

// Only a video watched to its end buys a retry. Any other result shows a banner, logs its reason
// and leaves the game over, with both the retry and the back button still working.
TEST_F(SingleGame, SkippedAndFailedVideosSayWhyAndLeaveThePanelUsable) {
    struct Case {
        const char* ads;
        const char* banner;
        const char* logLine;
    } cases[] = {
        {"skip", "Ad is Skipped", "The ad was skipped before reaching the end."},
        {"fail", "Ad Failed To Show", "The ad failed to be shown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        Open(1, 2, c.ads);
        for (int i = 0; i < 4; ++i) PlayRound(false, false);
        ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
        Seconds(0.5f);
        Tap("SingleGame/EndPanel/Card/Retry/RetryButton");
        // The banner is awaited instead of the video's closing, because it appears in both cases
        // and carries the text to compare.
        ASSERT_TRUE(RunUntil([&] { return ShortMessageManager::manager->IsShowing(); }, 3));
        EXPECT_EQ(Text("Banner/Box/Text"), c.banner);
        EXPECT_TRUE(Lines().Contains(c.logLine));
        EXPECT_FALSE(Obj("AdVideo").ActiveSelf());
        EXPECT_TRUE(PanelOpen()) << "no retry";
        EXPECT_EQ(engine->Phase(), GPM::GAMEPHASE::OVER);
        // The panel still works: another try, then back to the menus.
        Lines().Clear();
        // The first try already logged the same line, so without the clearing above the wait below
        // would succeed at once.
        Tap("SingleGame/EndPanel/Card/Retry/RetryButton");
        ASSERT_TRUE(RunUntil([&] { return Lines().Contains(c.logLine); }, 3)) << "retry again";
        Tap("SingleGame/EndPanel/Card/Retry/BackButton");
        ASSERT_TRUE(RunUntil([&] { return !PanelOpen(); }, 2));
        // The log now covers only the second try. For the first one, the open panel and the OVER
        // phase above show that no retry began.
        EXPECT_FALSE(Lines().Contains("Start Retry"));
    }
}

// The dimmed button still takes presses: it answers with a banner instead of staying silent, and
// no video object is switched on.
TEST_F(SingleGame, WithoutAVideoTheRetryButtonIsDimmedAndSaysSo) {
    Open(1, 1, "none");
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    EXPECT_FALSE(Panel().AdWasReady());
    EXPECT_EQ(Comp<ImageElement>("SingleGame/EndPanel/Card/Retry/RetryButton").colour,
              (Colour{0, 0, 0, 0.4f}));
    Seconds(0.5f);
    Tap("SingleGame/EndPanel/Card/Retry/RetryButton");
    Seconds(0.1f);
    EXPECT_TRUE(ShortMessageManager::manager->IsShowing());
    EXPECT_EQ(Text("Banner/Box/Text"), "No Ads to show");
    EXPECT_FALSE(Obj("AdVideo").ActiveSelf());
    // Close, once ready, leaves the game page behind the cover.
    ASSERT_FALSE(Obj("Cover").ActiveSelf());
    Tap("SingleGame/EndPanel/Card/Retry/CloseButton");
    EXPECT_TRUE(Obj("Cover").ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !Obj("SingleGame").ActiveInHierarchy(); }, 2));
}

// The panel settles at its opening whether it offers a video. One that arrives later changes
// neither the colour nor the answer to a press.
TEST_F(SingleGame, AVideoThatBecomesReadyAfterThePanelOpenedIsNotOffered) {
    // The normal stand-in, whose last video was shown a moment ago and which is slow to
    // get the next one.
    Open(1, 1, "", true, [&] {
        auto& service = Comp<AdService>("Ads");
        // The delay must outlast the whole lost game, or the next video would be ready before the
        // panel opens. The wait of 31 further down is chosen to exceed it.
        service.readyDelay = 30;
        world->Frames(100);
        ASSERT_TRUE(service.IsReady("rewardedVideo"));
        service.Show("rewardedVideo", {});
        ASSERT_TRUE(Obj("AdVideo").ActiveSelf());
        Tap("AdVideo/SkipButton");
        ASSERT_FALSE(service.IsShowing());
    });
    auto& service = Comp<AdService>("Ads");
    EXPECT_FALSE(service.IsReady("rewardedVideo"));
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    EXPECT_FALSE(Panel().AdWasReady());
    // From here on the service does have a video, so the refusal that follows can only come from
    // what the panel noted when it opened.
    ASSERT_TRUE(RunUntil([&] { return service.IsReady("rewardedVideo"); }, 31));
    Tap("SingleGame/EndPanel/Card/Retry/RetryButton");
    Seconds(0.1f);
    EXPECT_EQ(Text("Banner/Box/Text"), "No Ads to show");
    EXPECT_FALSE(Obj("AdVideo").ActiveSelf());
    EXPECT_EQ(Comp<ImageElement>("SingleGame/EndPanel/Card/Retry/RetryButton").colour,
              (Colour{0, 0, 0, 0.4f}));
}

// Unlike a panel that opened without a video, this one had a video on offer, so its button follows
// the service: dimmed while the next video is awaited and white again once it is there.
TEST_F(SingleGame, SkippingTheVideoInTheNormalStandInGivesNoRetryAndTakesAWhileToReload) {
    Open(1, 1, "");
    auto& service = Comp<AdService>("Ads");
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    EXPECT_TRUE(Panel().AdWasReady());
    Seconds(0.5f);
    Tap("SingleGame/EndPanel/Card/Retry/RetryButton");
    ASSERT_TRUE(Obj("AdVideo").ActiveSelf());
    Seconds(1);
    EXPECT_EQ(Text("AdVideo/Countdown/Text"), "4");
    Tap("AdVideo/SkipButton");
    EXPECT_FALSE(Obj("AdVideo").ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return ShortMessageManager::manager->IsShowing(); }, 1));
    EXPECT_EQ(Text("Banner/Box/Text"), "Ad is Skipped");
    EXPECT_FALSE(service.IsReady("rewardedVideo")) << "a short while until the next video";
    // Until then the button looks dimmed and a press says why nothing happens.
    const char* retry = "SingleGame/EndPanel/Card/Retry/RetryButton";
    EXPECT_EQ(Comp<ImageElement>(retry).colour, (Colour{0, 0, 0, 0.4f}));
    Tap(retry);
    EXPECT_EQ(Text("Banner/Box/Text"), "No Ads to show");
    EXPECT_FALSE(Obj("AdVideo").ActiveSelf());
    // Still the one video that was skipped; the press on the dimmed button started none.
    EXPECT_EQ(service.ShowCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return service.IsReady("rewardedVideo"); }, 2));
    // One more frame lets the panel notice that the service is ready and recolour the button.
    Seconds(kDt);
    EXPECT_EQ(Comp<ImageElement>(retry).colour, Colour::White()) << "ready again";
    EXPECT_EQ(engine->Phase(), GPM::GAMEPHASE::OVER);
    EXPECT_FALSE(Lines().Contains("Start Retry"));
    Tap(retry);
    EXPECT_TRUE(Obj("AdVideo").ActiveSelf()) << "the next video plays";
}

// Between the end of the video and the restart the card is still on screen and can be tapped.
// Those taps must neither show a second video nor leave the page nor start a second retry.
TEST_F(SingleGame, RetryPressedAgainWhileThePanelSlidesOutShowsNoSecondVideo) {
    Open(1, 0, "ready");
    auto& service = Comp<AdService>("Ads");
    PlayRound(true);
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    Seconds(0.5f);
    const char* retry = "SingleGame/EndPanel/Card/Retry/RetryButton";
    Tap(retry);
    ASSERT_TRUE(RunUntil([&] { return !Obj("AdVideo").ActiveSelf(); }, 6));
    ASSERT_TRUE(RunUntil([&] { return Panel().Retrying(); }, 1));
    // Without this the test could pass merely because there was no video left to show.
    ASSERT_TRUE(service.IsReady("rewardedVideo")) << "another video could be shown";
    Tap(retry);  // the card is still on its way out
    Tap("SingleGame/EndPanel/Card/Retry/BackButton");  // nor does back undo the paid retry
    Tap(retry);
    EXPECT_FALSE(Obj("AdVideo").ActiveSelf());
    EXPECT_EQ(service.ShowCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 3));
    EXPECT_EQ(LineCount("Start Retry"), 1);
    EXPECT_EQ(engine->Score(), 1);
    EXPECT_TRUE(Obj("SingleGame").ActiveInHierarchy()) << "still on the game page";
    // The next game over offers the retry again.
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    // The block on further presses belongs to one retry only. At the next game over the same
    // button works again and the count of shown videos goes from 1 to 2.
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    Seconds(0.5f);
    Tap(retry);
    EXPECT_TRUE(Obj("AdVideo").ActiveSelf());
    EXPECT_EQ(service.ShowCount(), 2);
}

// The key acts on whatever lies in front: nothing happens while the video is up, and the same key
// leaves the page when the panel is uncovered.
TEST_F(SingleGame, TheBackKeyDoesNothingWhileTheVideoPlays) {
    Open(1, 0, "ready");
    PlayRound(true);
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    Seconds(0.5f);
    Tap("SingleGame/EndPanel/Card/Retry/RetryButton");
    ASSERT_TRUE(Obj("AdVideo").ActiveSelf());
    world->platform->input.QueueKey(Key::Escape);  // the panel's back button lies behind
    Seconds(0.5f);
    EXPECT_TRUE(Obj("AdVideo").ActiveSelf()) << "the video plays on";
    EXPECT_TRUE(Obj("SingleGame").ActiveInHierarchy()) << "still on the game page";
    // Leaving would first change the panel's animation, so the unchanged state rules out a
    // departure that has begun but not yet hidden the page.
    EXPECT_EQ(Panel().AnimString(), "EndGameRetryIntro") << "the panel was not sent back";
    // Watched to the end, the video still buys the retry.
    ASSERT_TRUE(RunUntil([&] { return !Obj("AdVideo").ActiveSelf(); }, 6));
    ASSERT_TRUE(RunUntil([&] { return engine->Phase() == GPM::GAMEPHASE::STARTED; }, 4));
    EXPECT_EQ(engine->Score(), 1);
    // Once the video has closed the key is the panel's back button again.
    for (int i = 0; i < 4; ++i) PlayRound(false, false);
    ASSERT_TRUE(RunUntil([&] { return Panel().Finished(); }, 1));
    world->platform->input.QueueKey(Key::Escape);
    ASSERT_TRUE(RunUntil([&] { return !Obj("SingleGame").ActiveInHierarchy(); }, 2));
}
