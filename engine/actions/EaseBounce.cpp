#include "actions/EaseBounce.h"

namespace eng::easing {
namespace {

// Four parabolas of the same curvature; each bounce is a quarter of the height of the one before.
constexpr float kCurvature = 7.5625f;
constexpr float kSpan = 2.75f;

float parabola(float t, float centre, float top) {
    const float u = t - centre / kSpan;
    return kCurvature * u * u + top;
}

} // namespace

float bounceOut(float t) {
    if (t < 1 / kSpan) {
        return parabola(t, 0, 0);
    }
    if (t < 2 / kSpan) {
        return parabola(t, 1.5f, 0.75f);
    }
    if (t < 2.5f / kSpan) {
        return parabola(t, 2.25f, 0.9375f);
    }
    return parabola(t, 2.625f, 0.984375f);
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t) {
    return t < 0.5f ? bounceIn(2 * t) / 2 : 0.5f + bounceOut(2 * t - 1) / 2;
}

} // namespace eng::easing
