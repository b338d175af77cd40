#include "base/Random.h"

#include "base/Clock.h"

namespace eng {
namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask48 = (1ULL << 48) - 1;

std::uint64_t state = 0x1234ABCD330EULL; // lrand48's state before any seeding

} // namespace

void Random::seed(long seedValue) {
    // srand48 keeps the low 32 bits of the seed as the high bits of the state.
    state = ((static_cast<std::uint64_t>(seedValue) & 0xFFFFFFFFULL) << 16) | 0x330E;
}

void Random::seedFromTimeOfDay() {
    TimeOfDay now;
    if (Clock::current().timeOfDay(now)) {
        seed(static_cast<long>(now.seconds));
    }
}

long Random::next() {
    state = (kMultiplier * state + kIncrement) & kMask48;
    return static_cast<long>(state >> 17);
}

double Random::nextReal() { return static_cast<double>(next()) / 2147483648.0; }

} // namespace eng
