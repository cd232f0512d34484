// The time-attack race as a plain model: the hider's fade in and out, the ready-go call, the
// round clock on time attack's beats (held at "PON !" until both players are decided), the
// middle hand (drawn from the random source handed in at PON), both players' answers judged
// under the rule mode, which buttons are open, the race score and the end at ten points. No
// scene, no pictures, no sound: TimeAttackGameManager steps it every frame, hands it the
// players' presses, and shows and plays what each step and each answer brought.
#pragma once

#include "round/GameSetup.h"
#include "round/Hand.h"
#include "round/RoundClock.h"
#include "round/RoundEvents.h"
#include "round/RoundTables.h"
#include "timeattack/RaceScore.h"

class Random;

class TimeAttackRound {
  public:
    // The game's phase, under the names and values the game has always given it. Only
    // NOTREADY, JANKENING and OVER are entered; the others are kept for their values.
    enum class GamePhase {
        NOTREADY = 0,
        GETTINGREADY = 1,
        JANKENING = 2,
        PAUSED = 3,
        RESULT = 4,
        OVER = 5,
        FINISHED = 6,
    };
    using RoundPhase = round_clock::RoundPhase;
    using Events = round_events::Events;

    // A new game (the page is shown with its tutorial seen, or the tutorial closed): the beat
    // idle at NOTREADY, the hider opaque and about to fade out, no points, both players'
    // buttons closed until the first PON, nobody decided, and the rule mode from the setup
    // when one was chosen (none keeps the last game's). The speed is not set back, and the
    // picks and the middle hand stay until the next round's end clears them.
    void NewGame(const GameSetup& setup);

    // One frame of dt seconds, in this order:
    // - the hider, once the tutorial is seen: while entering it fades out (Fading) and the
    //   step it is clear brings HiderGone and starts the ready-go; once the players have
    //   asked to leave it fades back in (Fading) and the step it is opaque brings Left;
    // - the beat, while the rounds run: the clock rises by dt times the speed (not while it
    //   is held at "PON !" with a player undecided) and the beat due fires, one a step: Jan,
    //   Ken, Pon (the middle hand is drawn from `random`, both players' buttons open), PonTwo,
    //   and at the round's end RoundOver (picks, middle hand and decisions cleared), then
    //   GameOver when a player has ten points, else the next round from zero;
    // - the ready-go: 1 s, Ready; 1 s, Go; 1 s, RoundsBegin (the first round from zero). Its
    //   waits count the frame time of the steps after the one they began in, the first from
    //   the step after the hider cleared.
    Events Step(float dt, bool tutorialSeen, Random& random);
    // The two halves of Step, for a page that takes them at their own places in its frame:
    // the hider and the beat with the page's own frame step, the ready-go after every
    // frame step of the scene (so the hands it sends out start moving on the next frame).
    Events StepHiderAndBeat(float dt, bool tutorialSeen, Random& random);
    Events StepReadyGo(float dt);

    // What a player's press brought: the hand it throws (NotPicked for a number other than 1
    // to 3, which records nothing), and the judging of that player's pick: Hit (a point; the
    // other player is decided and closed out too), Miss, or NoPick (no hand reached the
    // judge: counted wrong, and worth a line in the log).
    struct Answer {
        Hand thrown;
        round_events::Event judged;
    };
    // A player's hand button, 1 rock, 2 paper, 3 scissors: the player's buttons close and
    // the pick is judged against the middle hand. The buttons themselves keep a closed
    // player's presses away; the model judges whatever reaches it.
    Answer Pick(bool top, int rockpaperscissor);
    // Whether the pick scores against the middle hand under the rule mode (no middle hand,
    // or no pick, never does), named as the game has always named it.
    bool bCheckResult(Hand playerJanKen) const;

    // The players ask to leave (the end panel's back button): the hider is to fade back in.
    void Leave() { bEntry = false; }
    // A paused game is left: the ready-go stops where it is, the beat goes idle, and the
    // hider fades back in.
    void Abandon();
    // The page went away: the ready-go, which belongs to the page, ends with it.
    void StopReadyGo() { readyGo = ReadyGo::Idle; }

    GamePhase Phase() const { return gamePhase; }
    RoundPhase Round() const { return roundClock.Phase(); }
    RuleMode Mode() const { return gameMode; }
    Hand ShownHand() const { return enemyJanKen; }
    Hand PlayerHand(bool top) const { return top ? topJanken : botJanken; }
    // A player's buttons are open from PON until that player's result.
    bool ButtonsOpen(bool top) const { return open[top]; }
    // A player has a result this round (a tick or a cross).
    bool Decided(bool top) const { return decided[top]; }
    const RaceScore& Score() const { return race; }
    float Speed() const { return race.speed; }
    float Clock() const { return roundClock.Value(); }
    // What the beat bar shows: the clock as its last rise left it (full on the step the
    // round ends, though the clock is then back at 0).
    float Bar() const { return bar; }
    float Hider() const { return hiderLerp; }
    bool Entry() const { return bEntry; }
    // Whether the ready-go call is under way.
    bool ReadyGoing() const { return readyGo != ReadyGo::Idle; }

  private:
    // What the ready-go waits for next.
    enum class ReadyGo { Idle, Ready, Go, RoundsBegin };

    void HiderStep(float dt, Events& out);
    void BeatStep(float dt, Random& random, Events& out);
    void EndOfRound(Events& out);

    GamePhase gamePhase = GamePhase::NOTREADY;
    RuleMode gameMode = RuleMode::NORMAL;
    Hand enemyJanKen = Hand::NotPicked;
    Hand topJanken = Hand::NotPicked;
    Hand botJanken = Hand::NotPicked;
    bool open[2] = {false, false};     // by player: [0] bottom, [1] top
    bool decided[2] = {false, false};  // the same
    // Both players' points and the beat's speed, which no new game sets back.
    RaceScore race{round_tables::kTimeAttackSpeeds};
    round_clock::RoundClock roundClock{round_tables::kTimeAttackBeats};
    float bar = 0;
    // 0 the hider opaque, 1 clear; not clamped.
    float hiderLerp = 0;
    // True while entering or playing, false once the players have asked to leave.
    bool bEntry = true;
    ReadyGo readyGo = ReadyGo::Idle;
    float readyWaited = 0;
    int readySkip = 0;  // steps the ready-go's first wait does not count
};
