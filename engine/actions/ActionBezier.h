#pragma once

#include "actions/RelativeMove.h"

namespace eng {

// A cubic curve from the start through two control points to an end point.
struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// Follows `path`, whose points are offsets from where the action starts.
class BezierBy : public RelativeMove {
public:
    static BezierBy* create(float duration, const BezierPath& path);
    bool init(float duration, const BezierPath& path);

    BezierBy* clone() const override;
    // The same curve run from its end back to the start.
    BezierBy* reverse() const override;

protected:
    Vec2 offsetAt(float t) const override;

    BezierPath path_;
};

// Follows `path`, whose points are in the parent's space; fixed relative to the start when it starts.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierPath& path);
    bool init(float duration, const BezierPath& path);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierBy* reverse() const override { return nullptr; }

private:
    BezierPath absolute_;
};

} // namespace eng
