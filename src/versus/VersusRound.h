// The versus game as a plain model: the game's phase (the page's entry fade, the top
// player's turn, the round), the round clock on the versus beats, both players' picks, the
// judging under the rule mode, points, lives and speed, and the end of the game. No scene,
// no pictures, no sound: VersusGameManager steps it every frame, hands it the players'
// presses, and shows and plays the events each step returns. The shuffle of the top player's
// three buttons over their places is here too, as plain numbers.
#pragma once

#include "round/GameSetup.h"
#include "round/Hand.h"
#include "round/PointsAndLives.h"
#include "round/RoundClock.h"
#include "round/RoundEvents.h"
#include "round/RoundTables.h"

class Random;

class VersusRound {
  public:
    // The game's phase, under the names and values the game has always given it. Only
    // NOTREADY, ENEMYPICK, JANKENING and OVER are entered; the others are kept for their
    // values.
    enum class GamePhase {
        NOTREADY = 0,
        GETTINGREADY = 1,
        ENEMYPICK = 2,
        JANKENING = 3,
        PAUSED = 4,
        RESULT = 5,
        OVER = 6,
        FINISHED = 7,
    };
    using RoundPhase = round_clock::RoundPhase;
    using Events = round_events::Events;

    // A new game is prepared (the page is shown with its tutorial seen, or the tutorial
    // closed): the entry fade starts over, score 0, three lives, the starting speed, and the
    // rule mode from the setup when one was chosen (none keeps the last game's). The phase
    // is left as it was: the end of the fade starts the first turn.
    void Prepare(const GameSetup& setup);
    // What a round leaves is cleared: the bottom pick, the round's phase.
    void ClearRound();

    // One frame of dt seconds. The entry fade moves once the tutorial is seen (Fading), and
    // the step that ends it, one second in, starts the top player's first turn
    // (TopPlayerTurn). While a round runs the clock rises by dt times the speed and the beat
    // due fires (one a step): JAN, KEN, PON, PON !, the judging (Hit, Miss or NoPick), and
    // the end of the round: RoundOver, then GameOver (lives below zero) or LifeLost (a life
    // went) and the top player's next turn.
    Events Step(float dt, bool tutorialSeen) {
        Events out;
        // Most steps bring nothing: only those that move the fade or fire a beat leave this
        // header.
        if (tutorialSeen && hiderLerp < 1) Fade(dt, out);
        if (gamePhase != GamePhase::JANKENING) return out;
        round_clock::Beat beat = roundClock.Advance(dt, tally.speed);
        if (beat != round_clock::Beat::None) OnBeat(beat, out);
        return out;
    }

    // The top player presses a hand button (1 rock, 2 paper, 3 scissors); another number
    // records nothing, and the hand from before stays.
    void EnemyPick(int rockpaperscissor);
    // The top player confirms: the round clock starts from zero.
    void Confirm();
    // The bottom player presses a hand button; a later press replaces the pick. The hand
    // picked, NotPicked for a number other than 1 to 3 (which records nothing).
    Hand Pick(int rockpaperscissor);
    // The game is ended at once (the back button): the entry fade, if still under way, ends
    // with it, so that it cannot start a turn behind the end panel.
    void EndGame();

    // The three places of the top player's buttons: rock, paper, scissors on places 1 to 3,
    // a fresh random order each time (rock's place drawn, then paper's until it differs;
    // scissors takes the one left).
    struct Places {
        int rock, paper, scissor;
    };
    static Places ShufflePlaces(Random& random);

    GamePhase Phase() const { return gamePhase; }
    RoundPhase Round() const { return roundClock.Phase(); }
    RuleMode Mode() const { return gameMode; }
    Hand TopHand() const { return enemyJanKen; }
    Hand BottomHand() const { return playerJanKen; }
    float Clock() const { return roundClock.Value(); }
    float Speed() const { return tally.speed; }
    int Score() const { return tally.score; }
    int Lives() const { return tally.lives; }
    // The entry fade's progress, 0 to 1 (it may end one step past 1).
    float HiderProgress() const { return hiderLerp; }
    // Whether the round just judged is the game's last: the lives fell below zero.
    bool LastRound() const { return tally.Over(); }

  private:
    void Fade(float dt, Events& out);
    void OnBeat(round_clock::Beat beat, Events& out);
    void TopPlayerTurn(Events& out);
    void EndOfRound(Events& out);

    GamePhase gamePhase = GamePhase::NOTREADY;
    RuleMode gameMode = RuleMode::NORMAL;
    Hand enemyJanKen = Hand::NotPicked;
    Hand playerJanKen = Hand::NotPicked;
    float hiderLerp = 0;
    round_clock::RoundClock roundClock{round_tables::kVersusBeats};
    PointsAndLives tally{round_tables::kVersusSpeeds};
};
