#pragma once

#include "actions/EaseCurve.h"

namespace eng {
namespace easing {

// A ball dropped on the end: out falls and bounces three times, each lower, before resting;
// in is the same backwards, in-out does in over the first half and out over the second.
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

} // namespace easing

using EaseBounceIn = EaseCurve<easing::bounceIn, easing::bounceOut>;
using EaseBounceOut = EaseCurve<easing::bounceOut, easing::bounceIn>;
using EaseBounceInOut = EaseCurve<easing::bounceInOut, easing::bounceInOut>;

} // namespace eng
