#pragma once

#include "base/Geometry.h"

#include <string>

namespace eng {
class Node;
class NineSliceSprite;
} // namespace eng

// The inner panel of the small shop popups: the nine-slice sprite frame of that name, else the picture
// "UI1/Popup/<name>", sized and placed on the popup's frame. Null (logged) when neither exists.
eng::NineSliceSprite* AddPopupPanel(eng::Node* frame, const std::string& name, const eng::Size& size,
                                    const eng::Vec2& position);
