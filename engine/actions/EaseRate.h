#pragma once

#include "actions/EaseCurveWithParameter.h"

namespace eng {
namespace easing {

// Power curves: in is t^rate, out its mirror 1 - (1 - t)^rate, in-out the two halves joined.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

} // namespace easing

using EaseIn = EaseCurveWithParameter<easing::powerIn, easing::powerOut>;
using EaseOut = EaseCurveWithParameter<easing::powerOut, easing::powerIn>;
using EaseInOut = EaseCurveWithParameter<easing::powerInOut, easing::powerInOut>;

} // namespace eng
