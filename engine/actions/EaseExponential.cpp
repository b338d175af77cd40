/*
 * Exponential easing, with the out and in-out curves built from the in curve.
 */
#include "actions/EaseExponential.h"

#include <cmath>

namespace eng::easing {

float exponentialIn(float t) {
    // The formula gives 2^-10, about 0.001, at t = 0, hence the separate case.
    return t <= 0 ? 0.0f : static_cast<float>(std::exp2(10.0 * (t - 1.0)));
}

float exponentialOut(float t) {
    return 1 - exponentialIn(1 - t);
}

float exponentialInOut(float t) {
    return t < 0.5f ? exponentialIn(2 * t) / 2 : 1 - exponentialIn(2 - 2 * t) / 2;
}

} // namespace eng::easing
