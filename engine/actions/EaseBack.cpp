#include "actions/EaseBack.h"

namespace eng::easing {
namespace {

// The overshoot that makes the pull-back about 10%.
constexpr float kOvershoot = 1.70158f;
// The in-out curve runs each half twice as fast; a larger overshoot keeps its dip about 10%.
constexpr float kInOutOvershoot = kOvershoot * 1.525f;

float pullBack(float t, float overshoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}

} // namespace

float backIn(float t) {
    return pullBack(t, kOvershoot);
}

float backOut(float t) {
    return 1 - pullBack(1 - t, kOvershoot);
}

float backInOut(float t) {
    return t < 0.5f ? pullBack(2 * t, kInOutOvershoot) / 2 : 1 - pullBack(2 - 2 * t, kInOutOvershoot) / 2;
}

} // namespace eng::easing
