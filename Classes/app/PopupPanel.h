#pragma once

#include "base/Geometry.h"

namespace eng {
class NineSliceSprite;
}

// The inner panel popups draw their text on: a nine-slice of the picture (a sprite-frame name, else the
// file `file` when given, else a file of the picture's own name, found by the resource lookup) stretched
// to `size` at `position`. A missing picture gives an empty nine-slice of that size and a log line, so
// what the panel holds still has its place.
eng::NineSliceSprite* CreatePopupPanel(const char* picture, const eng::Size& size, const eng::Vec2& position,
                                       const char* file = nullptr);
