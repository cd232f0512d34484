// The score of a time-attack race: each player's points, the first to ten wins, and the
// speed every point adds to the beat. A plain class: no scene, no sound.
#pragma once

#include "round/RoundClock.h"

class RaceScore {
  public:
    static constexpr int kWinningScore = 10;

    explicit constexpr RaceScore(const round_clock::Speeds& speeds)
        : speed(speeds.minSpeed), speeds(speeds) {}

    // A new race: no points. The speed is not set back: a later race in the same run starts
    // where the last one ended.
    void NewGame() { topScore = botScore = 0; }
    // A point for the top (or the bottom) player, which quickens the beat.
    void Point(bool top) {
        ++(top ? topScore : botScore);
        speed = round_clock::Quickened(speed, speeds);
    }
    // Only one point is scored a round, so both cannot reach ten together.
    bool Won() const { return topScore >= kWinningScore || botScore >= kWinningScore; }
    bool BottomWon() const { return topScore < kWinningScore; }

    // Named as the game has always named them.
    int topScore = 0;
    int botScore = 0;
    float speed;  // beat progress per second

  private:
    round_clock::Speeds speeds;
};
