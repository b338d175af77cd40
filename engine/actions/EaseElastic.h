#pragma once

#include "actions/EaseCurveWithParameter.h"

namespace eng {

struct DefaultElasticPeriod {
    static constexpr float value = 0.3f;
};

namespace easing {

// A spring: an exponentially growing (in) or dying (out) sine of the given period around the
// end; in-out joins the two halves, each swinging with the same period. Exactly 0 at 0, 1 at 1.
// A period of 0 or less would divide by zero and is taken as the default.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

} // namespace easing

using EaseElasticIn = EaseCurveWithParameter<easing::elasticIn, easing::elasticOut, DefaultElasticPeriod>;
using EaseElasticOut = EaseCurveWithParameter<easing::elasticOut, easing::elasticIn, DefaultElasticPeriod>;
using EaseElasticInOut =
    EaseCurveWithParameter<easing::elasticInOut, easing::elasticInOut, DefaultElasticPeriod>;

} // namespace eng
