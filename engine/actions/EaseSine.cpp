/*
 * Sine easing, computed in double and narrowed to float.
 */
#include "actions/EaseSine.h"

#include <cmath>

namespace eng::easing {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

float sineIn(float t) {
    return static_cast<float>(1 - std::cos(t * kPi / 2));
}

float sineOut(float t) {
    return static_cast<float>(std::sin(t * kPi / 2));
}

float sineInOut(float t) {
    // Half a cosine period: t = 0.25 gives about 0.146 and t = 0.5 gives 0.5.
    return static_cast<float>((1 - std::cos(t * kPi)) / 2);
}

} // namespace eng::easing
