#include "actions/EaseElastic.h"

#include <cmath>

namespace eng::easing {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The growing swing that ends the in curve at 1, for u = t - 1 <= 0.
double swing(double u, double period) {
    const double shift = period / 4; // starts the sine at its zero crossing
    return -std::exp2(10 * u) * std::sin((u - shift) * 2 * kPi / period);
}

} // namespace

float elasticIn(float t, float period) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return static_cast<float>(swing(t - 1.0, period > 0 ? period : DefaultElasticPeriod::value));
}

float elasticOut(float t, float period) {
    return 1 - elasticIn(1 - t, period);
}

float elasticInOut(float t, float period) {
    return t < 0.5f ? elasticIn(2 * t, period) / 2 : 1 - elasticIn(2 - 2 * t, period) / 2;
}

} // namespace eng::easing
