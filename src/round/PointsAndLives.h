// The score of a game played for points against three lives (the single-player game and
// versus): judging a throw, the point or the life it gives or takes, and the speed a point
// quickens. A plain class: no scene, no sound; the engine shows and plays what it decides.
#pragma once

#include "round/Hand.h"
#include "round/HandRules.h"
#include "round/RoundEvents.h"
#include "round/RoundClock.h"

class PointsAndLives {
  public:
    explicit constexpr PointsAndLives(const round_clock::Speeds& speeds)
        : speed(speeds.minSpeed), speeds(speeds) {}

    // A new game: three lives; the score kept when the game goes on after a retry. The
    // engine sets the speed the game starts at.
    void NewGame(bool keepScore) {
        lives = livesTemp = 3;
        if (!keepScore) score = 0;
    }
    // Judges the pick against the shown hand: a point (and, where points quicken the game,
    // one speed step) or a life lost. Whether it was a point.
    bool Judge(RuleMode mode, Hand pick, Hand shown, bool quickens) {
        livesTemp = lives;
        bool hit = hand_rules::Scores(mode, pick, shown);
        if (hit) {
            ++score;
            if (quickens) speed = round_clock::Quickened(speed, speeds);
        } else {
            --lives;
        }
        return hit;
    }
    // Judges as Judge does and says how: Hit, Miss, or NoPick when there was no pick.
    round_events::Event JudgeThrow(RuleMode mode, Hand pick, Hand shown, bool quickens) {
        if (Judge(mode, pick, shown, quickens)) return round_events::Event::Hit;
        return pick == Hand::NotPicked ? round_events::Event::NoPick : round_events::Event::Miss;
    }
    // What the end of a round says of the lives: the game is over, or a life went, or
    // nothing.
    void AfterRound(round_events::Events& out) const {
        if (Over())
            out.Add(round_events::Event::GameOver);
        else if (LostALife())
            out.Add(round_events::Event::LifeLost);
    }
    // The last judging cost a life; the game is over once the lives fall below zero.
    bool LostALife() const { return lives < livesTemp; }
    bool Over() const { return lives < 0; }

    // Named as the games have always named them.
    int score = 0;
    int lives = 3;
    int livesTemp = 3;  // the lives before the last judging
    float speed;

  private:
    round_clock::Speeds speeds;
};
