#pragma once

#include "actions/ActionEase.h"
#include "base/Create.h"

#include <type_traits>

namespace eng {

// An ease along a curve shaped by one parameter (a rate, a period). `Mirror` is the curve played
// backwards for the same parameter. `Default`, when given, is a type whose `value` is the parameter
// `create(action)` uses.
template <float (*Curve)(float, float), float (*Mirror)(float, float), class Default = void>
class EaseCurveWithParameter final : public ActionEase {
public:
    static EaseCurveWithParameter* create(ActionInterval* action, float parameter) {
        return createAutoreleased<EaseCurveWithParameter>(action, parameter);
    }
    template <class D = Default, std::enable_if_t<!std::is_void_v<D>, int> = 0>
    static EaseCurveWithParameter* create(ActionInterval* action) {
        return create(action, D::value);
    }
    bool init(ActionInterval* action, float parameter) {
        parameter_ = parameter;
        return initWithAction(action);
    }

    EaseCurveWithParameter* clone() const override { return create(inner_->clone(), parameter_); }
    // Null when the inner action has no reverse.
    ActionEase* reverse() const override {
        ActionInterval* back = reversedInner();
        return back ? EaseCurveWithParameter<Mirror, Curve, Default>::create(back, parameter_) : nullptr;
    }

    float getParameter() const { return parameter_; }

protected:
    float ease(float t) const override { return Curve(t, parameter_); }

private:
    float parameter_ = 0;
};

} // namespace eng
