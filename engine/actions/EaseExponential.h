#pragma once

#include "actions/EaseCurve.h"

namespace eng {
namespace easing {

// 2^(10 (t - 1)) and its mirror; exactly 0 at 0 and 1 at 1.
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

} // namespace easing

using EaseExponentialIn = EaseCurve<easing::exponentialIn, easing::exponentialOut>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut, easing::exponentialIn>;
using EaseExponentialInOut = EaseCurve<easing::exponentialInOut, easing::exponentialInOut>;

} // namespace eng
