#pragma once

namespace eng {

class ScrollView;

// Told after every change of a scroll view's content offset, whether by a drag, an animation
// step or a direct call.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

} // namespace eng
