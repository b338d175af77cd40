#pragma once

#include "base/Geometry.h"

#include <string>

namespace eng {
class Node;
class Sprite;
} // namespace eng

// The effect "Eff/<name>.plist" played once over `seconds` at a point of the parent, `delay` seconds from
// now, then removed. Null, with nothing added, when the effect has no frames.
eng::Sprite* PlayEffectOnce(eng::Node* parent, const std::string& name, float seconds, const eng::Vec2& at,
                            float scale = 1.0f, float delay = 0.0f, int zOrder = 0);
