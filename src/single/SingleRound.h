// The single-player game as a plain model: the game's phase, the round clock on the
// single-player beats, the shown hand (drawn from the random source handed in at PON) and the
// player's pick, the judging under the rule mode, points, lives and speed, the end of a stage
// or of the game, and the best scores it leaves in the save record. No scene, no pictures, no
// sound: GamePlayManager steps it every frame and shows and plays the events each step
// returns.
#pragma once

#include "core/SaveData.h"
#include "round/GameSetup.h"
#include "round/Hand.h"
#include "round/PointsAndLives.h"
#include "round/RoundClock.h"
#include "round/RoundEvents.h"
#include "round/RoundTables.h"

class Random;

class SingleRound {
  public:
    // The game's phase, under the names and values the game has always given it. Only
    // NOTREADY, GETTINGREADY, STARTED and OVER are entered; the others are kept for their
    // values.
    enum class GamePhase {
        NOTREADY = 0,
        GETTINGREADY = 1,
        STARTED = 2,
        BETWEENROUNDS = 3,
        PAUSED = 4,
        RETRY = 5,
        OVER = 6,
        FINISHED = 7,
    };
    using RoundPhase = round_clock::RoundPhase;
    using Events = round_events::Events;

    // A new game is prepared (the page is shown, or its tutorial closed): the start sequence
    // is to play, the clock stands still. Three lives; the stage and, when one was chosen,
    // the rule mode from the setup (none keeps the last game's). The score is reset by Start.
    void Prepare(const GameSetup& setup);
    void SetMode(RuleMode m) { gameMode = m; }
    // The start sequence is over: the rounds run, at the stage's speed (an endless game at
    // `minSpeed`), with three lives and the score from zero, or kept after a retry.
    void Start();
    // A lost game goes on after a rewarded video: the start sequence plays again, then Start
    // keeps the score.
    void Retry();
    // The game is given up mid-round: the round stops where it stands, nothing is judged.
    void Abandon();

    // The player's pick; a later one in the round replaces it. The hand buttons are open
    // only from JAN to PON !, so the pick tests no phase.
    void Pick(Hand h) { playerJanKen = h; }
    // Draws the shown hand: rock, paper or scissors, from 1 to 3 of the random source.
    Hand DrawShownHand(Random& random);

    // One frame of dt seconds. While the rounds run, the clock rises by dt times the speed and
    // the beat due fires (one a step): JAN, KEN, PON (the shown hand is drawn), PON !, the
    // judging (Hit, Miss or NoPick), and the end of the round: RoundOver, then GameOver
    // (lives below zero) or LifeLost (a life went), then StageCleared (a stage with ten
    // points: the clock runs on and no beat fires again) or NextRound (not after a game
    // over) and HandsOut.
    Events Step(float dt, Random& random) {
        Events out;
        if (gamePhase != GamePhase::STARTED) return out;
        // Most steps bring no beat: only those that do leave this header.
        round_clock::Beat beat = roundClock.Advance(dt, tally.speed);
        if (beat != round_clock::Beat::None) OnBeat(beat, random, out);
        return out;
    }

    // Keeps the game's score as a best in the record: an endless game's when it beats the
    // mode's best, a stage's when it beats that stage's. Whether the game reached a new high
    // (a new best endless score, or a full stage).
    bool KeepBest(SaveData& record) const;

    // The stage table: the clock's speed at the start of a game (stage 0 is endless, at
    // minSpeed); false, and out untouched, for a stage outside 0 to 10.
    static bool StageSpeed(int stage, float minSpeed, float& out);

    GamePhase Phase() const { return gamePhase; }
    RoundPhase Round() const { return roundClock.Phase(); }
    RuleMode Mode() const { return gameMode; }
    int Stage() const { return stageNumber; }
    Hand ShownHand() const { return enemyJanKen; }
    Hand PlayerHand() const { return playerJanKen; }
    float Clock() const { return roundClock.Value(); }
    float Speed() const { return tally.speed; }
    int Score() const { return tally.score; }
    int Lives() const { return tally.lives; }
    bool FromRetry() const { return bFromRetry; }
    // Whether the round just judged is the game's last: the lives fell below zero, or a
    // stage has its ten points.
    bool LastRound() const { return tally.Over() || (stageNumber != 0 && tally.score >= 10); }

    // The speed an endless game starts at (a stage starts at its own), named as the game has
    // always named it.
    float minSpeed = round_tables::kSinglePlayerSpeeds.minSpeed;

  private:
    void OnBeat(round_clock::Beat beat, Random& random, Events& out);
    void EndOfRound(Events& out);

    GamePhase gamePhase = GamePhase::NOTREADY;
    RuleMode gameMode = RuleMode::NORMAL;
    int stageNumber = 0;
    Hand enemyJanKen = Hand::NotPicked;
    Hand playerJanKen = Hand::NotPicked;
    bool bFromRetry = false;
    round_clock::RoundClock roundClock{round_tables::kSinglePlayerBeats};
    PointsAndLives tally{round_tables::kSinglePlayerSpeeds};
};
