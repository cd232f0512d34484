// Seedable random numbers for game code; nothing else in the game reads a random device.
#pragma once

#include <cstdint>
#include <random>

class Random {
  public:
    explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // An integer from low (inclusive) to high (exclusive); low when the range is empty.
    int Range(int low, int high);
    // A float from low to high, both inclusive.
    float Range(float low, float high);
    float Value() { return Range(0.f, 1.f); }

  private:
    std::mt19937_64 engine_;
};
