#pragma once

#include "actions/ActionEase.h"
#include "base/Create.h"

namespace eng {

// An ease along a fixed curve. `Mirror` is the curve played backwards (mirror(t) = 1 - curve(1 - t)),
// which makes the reverse exact: the reversed inner action run along the mirror curve retraces
// the eased one.
template <float (*Curve)(float), float (*Mirror)(float)> class EaseCurve final : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* action) { return createAutoreleased<EaseCurve>(action); }
    bool init(ActionInterval* action) { return initWithAction(action); }

    EaseCurve* clone() const override { return create(inner_->clone()); }
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override {
        ActionInterval* back = reversedInner();
        return back ? EaseCurve<Mirror, Curve>::create(back) : nullptr;
    }

protected:
    float ease(float t) const override { return Curve(t); }
};

} // namespace eng
