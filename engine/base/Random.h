#pragma once

#include <cstdint>

namespace eng {

// The game's one random source: the C library's 48-bit linear congruential generator
// (same sequence as srand48 / lrand48 for the same seed), kept here so a test can pin a
// seed and replay a battle exactly, whatever else in the process draws from libc.
class Random {
public:
    static void seed(long seedValue);
    // Reseeds from the installed clock's time of day (seconds), as the game does at scene init.
    static void seedFromTimeOfDay();
    // Uniform in [0, 2^31).
    static long next();
    // The 31-bit value scaled by 2^-31: uniform in [0, 1).
    static double nextReal();

    static constexpr long kMax = 0x7FFFFFFFL;
};

} // namespace eng
