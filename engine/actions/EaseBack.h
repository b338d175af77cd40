#pragma once

#include "actions/EaseCurve.h"

namespace eng {
namespace easing {

// Overshooting cubics: in first pulls back about 10% below the start, out runs about 10% past
// the end and settles, in-out does both.
float backIn(float t);
float backOut(float t);
float backInOut(float t);

} // namespace easing

using EaseBackIn = EaseCurve<easing::backIn, easing::backOut>;
using EaseBackOut = EaseCurve<easing::backOut, easing::backIn>;
using EaseBackInOut = EaseCurve<easing::backInOut, easing::backInOut>;

} // namespace eng
