#pragma once

#include "actions/EaseCurve.h"

namespace eng {
namespace easing {

// Quarter sine waves: in is 1 - cos(t pi / 2), out sin(t pi / 2), in-out half a cosine.
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

} // namespace easing

using EaseSineIn = EaseCurve<easing::sineIn, easing::sineOut>;
using EaseSineOut = EaseCurve<easing::sineOut, easing::sineIn>;
using EaseSineInOut = EaseCurve<easing::sineInOut, easing::sineInOut>;

} // namespace eng
