// Each game's round timing as data, side by side: the thresholds of its beats and its
// speeds (clock units per second).
#pragma once

#include <limits>

#include "round/RoundClock.h"

namespace round_tables {

// The single-player game: JAN 0.2, KEN 0.4, PON 0.6, PON ! 0.8, judging 1.0, end 1.2. An
// endless game starts at 0.25 and quickens by 0.0075 a point up to one step above 0.45; a
// stage plays at its own speed from `kStageSpeeds` throughout.
inline constexpr round_clock::BeatTable kSinglePlayerBeats{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f};
inline constexpr round_clock::Speeds kSinglePlayerSpeeds{0.25f, 0.45f, 0.0075f};
// Stages 1 to 10.
inline constexpr float kStageSpeeds[10] = {0.2f,   0.23f, 0.25f, 0.27f, 0.29f,
                                           0.315f, 0.34f, 0.36f, 0.37f, 0.4f};

// Versus: the same beats; every game starts at 0.25 and quickens by 0.025 a point up to one
// step above 0.5.
inline constexpr round_clock::BeatTable kVersusBeats{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f};
inline constexpr round_clock::Speeds kVersusSpeeds{0.25f, 0.5f, 0.025f};

// Time attack: its beats hold after PON ! until both players are decided; the speed starts
// at 0.35 once a run and every point adds 0.002 with no cap, never set back.
inline constexpr round_clock::BeatTable kTimeAttackBeats{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f};
inline constexpr round_clock::Speeds kTimeAttackSpeeds{
    0.35f, std::numeric_limits<float>::infinity(), 0.002f};

}  // namespace round_tables
