/*
 * Runs the rules of one single-player game. Each beat that Step gets from the clock goes to
 * OnBeat, which draws the shown hand, scores the throw or closes the round, and collects events
 * for the caller. Prepare must come before Start, because Start looks up the speed of the stage
 * that Prepare stored. Retry raises a flag that the next Start passes to the tally, and Prepare
 * lowers it again.
 */
#include "single/SingleRound.h"

#include "platform/Random.h"

using round_events::Event;

void SingleRound::Prepare(const GameSetup& setup) {
    gamePhase = GamePhase::GETTINGREADY;
    tally.lives = 3;
    bFromRetry = false;
    roundClock.Rewind();
    if (setup.mode) gameMode = *setup.mode;
    stageNumber = setup.stage;
}

bool SingleRound::StageSpeed(int stage, float minSpeedValue, float& out) {
    if (stage == 0) {
        out = minSpeedValue;
        return true;
    }
    if (stage < 1 || stage > 10) return false;
    // The table starts at stage 1: stage 1 reads entry 0 and stage 10 reads entry 9.
    out = round_tables::kStageSpeeds[stage - 1];
    return true;
}

void SingleRound::Start() {
    gamePhase = GamePhase::STARTED;
    roundClock.Restart();
    playerJanKen = Hand::NotPicked;
    // The result is not tested: for a stage outside 0 to 10 this call leaves the speed as it was.
    StageSpeed(stageNumber, minSpeed, tally.speed);
    tally.NewGame(/*keepScore=*/bFromRetry);
}

void SingleRound::Retry() {
    playerJanKen = Hand::NotPicked;
    gamePhase = GamePhase::GETTINGREADY;
    roundClock.SetPhase(RoundPhase::NOTREADY);
    bFromRetry = true;
    roundClock.Rewind();
}

void SingleRound::Abandon() {
    gamePhase = GamePhase::NOTREADY;
    roundClock.SetPhase(RoundPhase::NOTREADY);
    playerJanKen = Hand::NotPicked;
}

Hand SingleRound::DrawShownHand(Random& random) {
    Hand h = hand::FromNumber(random.Range(1, 4));
    if (h != Hand::NotPicked) enemyJanKen = h;
    return enemyJanKen;
}

void SingleRound::OnBeat(round_clock::Beat beat, Random& random, Events& out) {
    if (round_events::IsCall(beat)) {
        // The hand is drawn within the same step, so ShownHand already holds it when the caller
        // receives the PON event.
        if (beat == round_clock::Beat::Pon) DrawShownHand(random);
        out.Add(round_events::Call(beat));
    } else if (beat == round_clock::Beat::Judge) {
        // Only endless games quicken with each point; a stage keeps its speed.
        out.Add(tally.JudgeThrow(gameMode, playerJanKen, enemyJanKen,
                                 /*quickens=*/stageNumber == 0));
    } else if (beat == round_clock::Beat::End) {
        EndOfRound(out);
    }
}

void SingleRound::EndOfRound(Events& out) {
    out.Add(Event::RoundOver);
    tally.AfterRound(out);
    if (tally.Over()) gamePhase = GamePhase::OVER;
    // The early return skips NextRound and HandsOut and keeps the player's pick. gamePhase is not
    // changed here, so a game that was STARTED goes on advancing its clock in Step.
    if (stageNumber != 0 && tally.score >= 10) {
        roundClock.SetPhase(RoundPhase::CLEARING);
        out.Add(Event::StageCleared);
        return;
    }
    // After a game over no round follows; the hands still go out.
    if (gamePhase != GamePhase::OVER) {
        roundClock.Restart();
        gamePhase = GamePhase::STARTED;
        playerJanKen = Hand::NotPicked;
        out.Add(Event::NextRound);
    }
    out.Add(Event::HandsOut);
}

bool SingleRound::KeepBest(SaveData& data) const {
    bool newHigh = false;
    if (stageNumber == 0) {
        int32_t* best = gameMode == RuleMode::INVERTED ? &data.scoreInvertedEndless
                        : gameMode == RuleMode::MATCH  ? &data.scoreMatchEndless
                                                       : &data.scoreNormalEndless;
        // Only a higher score counts: with a best of 12, another 12 changes nothing and is no new
        // high.
        if (tally.score > *best) {
            *best = tally.score;
            newHigh = true;
        }
    } else if (stageNumber >= 1 && stageNumber <= 10) {
        auto& stages = gameMode == RuleMode::INVERTED ? data.singleInvertScores
                       : gameMode == RuleMode::MATCH  ? data.singleMatchScores
                                                      : data.singleNormalScores;
        int32_t& best = stages[static_cast<size_t>(stageNumber - 1)];
        if (tally.score > best) best = tally.score;
    }
    // A full stage reports a new high each time, even when the stored best is already 10 and stays
    // unchanged.
    if (stageNumber != 0 && tally.score == 10) newHigh = true;
    return newHigh;
}
