#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

// The nearest 0-255 value of an interpolated colour or opacity channel; eases may overshoot.
inline std::uint8_t toColorChannel(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace eng
