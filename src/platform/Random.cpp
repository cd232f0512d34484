/*
 * Draws numbers from one engine, so each draw shifts the later ones.
 */
#include "platform/Random.h"

int Random::Range(int low, int high) {
    // An empty range leaves the engine untouched.
    if (high <= low) return low;
    std::uniform_int_distribution<int> d(low, high - 1);
    return d(engine_);
}

float Random::Range(float low, float high) {
    if (high <= low) return low;
    std::uniform_real_distribution<float> d(low, high);
    return d(engine_);
}
