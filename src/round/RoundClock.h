// The round clock of every game: a value that rises by frame time times the game's speed and
// the beats that fall due as it passes the thresholds of the game's table. A plain class: no
// scene, no pictures, no sound. The engine steps it each frame and is told which beat, if
// any, fell due; it then shows and plays that beat.
#pragma once

namespace round_clock {

// Where a round stands: after which beat. CLEARING (the single-player game: its stage is
// cleared and no further round starts) and INACTIVE (time attack's name for the same
// resting value) are kept as the games have always named them.
enum class RoundPhase {
    NOTREADY = 0,
    JAN = 1,
    KEN = 2,
    PON = 3,
    PONTWO = 4,
    RESULT = 5,
    CLEARING = 6,
    INACTIVE = 6,
};

// What a step of the clock brought: nothing, or one beat.
enum class Beat { None, Jan, Ken, Pon, PonTwo, Judge, End };

// A game's beat table: the clock value at which each beat falls due, in order. The end of
// the round returns the clock to NOTREADY; the game then starts the next round or ends.
struct BeatTable {
    float jan, ken, pon, ponTwo, judge, end;
};

// A game's speeds, in clock units per second, under the names the games have always given
// them: the speed a game starts at (`minSpeed`), and the step (`spdIncre`) each point
// quickens it by while the speed is at or below `maxSpeed` (so it ends one step above).
struct Speeds {
    float minSpeed, maxSpeed, spdIncre;
};

// The speed after a point: one step more while at or below the cap.
constexpr float Quickened(float speed, const Speeds& s) {
    return speed <= s.maxSpeed ? speed + s.spdIncre : speed;
}

class RoundClock {
  public:
    explicit constexpr RoundClock(const BeatTable& table) : table(table) {}

    // A new round: the value back to 0, nothing fired yet.
    void Restart() {
        value = 0;
        phase = RoundPhase::NOTREADY;
    }
    // The value back to 0, the phase left as it is.
    void Rewind() { value = 0; }
    // The engine sets the phase where a round is cut short or a stage is cleared.
    void SetPhase(RoundPhase p) { phase = p; }

    // Adds dt times speed to the value, then fires the beat due in the current phase once its
    // threshold is reached. Only that beat can fire, so a step that passes two thresholds
    // fires the earlier one now and the later one on the next step. With holdAtPonTwo the
    // clock stands still after "PON !" (the value does not rise) until a step without it.
    Beat Advance(float dt, float speed, bool holdAtPonTwo = false);

    float Value() const { return value; }
    RoundPhase Phase() const { return phase; }
    const BeatTable& Table() const { return table; }
    // Whether the clock stands held after "PON !".
    bool Held(bool holdAtPonTwo) const {
        return holdAtPonTwo && phase == RoundPhase::PONTWO && value >= table.ponTwo;
    }

  private:
    BeatTable table;
    float value = 0;
    RoundPhase phase = RoundPhase::NOTREADY;
};

}  // namespace round_clock
