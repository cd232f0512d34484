// A fast 64-bit hash of bytes, for naming and checking what the game keeps on disk between
// runs (rasters, font facts): eight bytes a step, so hashing a screen of pixels or a font
// file costs a fraction of reading it. It finds change and damage; it is no signature.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline uint64_t ContentHash(const void* data, size_t n, uint64_t hash = 0x9e3779b97f4a7c15ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 32;
    };
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    uint64_t tail = n;  // the length of the tail too, so "a" and "a\0" differ
    for (size_t i = 0; i < n; ++i) tail |= uint64_t{p[i]} << (8 * (i + 1));
    mix(tail);
    return hash;
}
