#pragma once

#include "input/Touch.h"

namespace eng {

// A handler that claims single touches: returning true from touchBegan claims the touch,
// and moved, ended and cancelled then come to it.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch, Event* event) = 0;
    virtual void touchMoved(Touch*, Event*) {}
    virtual void touchEnded(Touch*, Event*) {}
    virtual void touchCancelled(Touch*, Event*) {}
};

// A handler that receives every unswallowed touch as a set.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet&, Event*) {}
    virtual void touchesMoved(const TouchSet&, Event*) {}
    virtual void touchesEnded(const TouchSet&, Event*) {}
    virtual void touchesCancelled(const TouchSet&, Event*) {}
};

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void onBackKey() {}
};

} // namespace eng
