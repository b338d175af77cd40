/*
 * Power easing, with the out and in-out curves derived from the in curve.
 */
#include "actions/EaseRate.h"

#include <cmath>

namespace eng::easing {

float powerIn(float t, float rate) {
    return static_cast<float>(std::pow(double(t), double(rate)));
}

float powerOut(float t, float rate) {
    return 1 - powerIn(1 - t, rate);
}

float powerInOut(float t, float rate) {
    // At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? powerIn(2 * t, rate) / 2 : 1 - powerIn(2 - 2 * t, rate) / 2;
}

} // namespace eng::easing
