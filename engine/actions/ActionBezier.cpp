/*
 * Computes a cubic curve as an offset from its start. BezierTo keeps its absolute points apart and
 * derives the offsets anew on each start.
 */
#include "actions/ActionBezier.h"

#include "base/Create.h"
#include "nodes/Node.h"

namespace eng {

BezierBy* BezierBy::create(float duration, const BezierPath& path) {
    return createAutoreleased<BezierBy>(duration, path);
}

bool BezierBy::init(float duration, const BezierPath& path) {
    path_ = path;
    return initWithDuration(duration);
}

// With both controls at the origin and an end of (8, 0), t = 0.5 gives (1, 0).
Vec2 BezierBy::offsetAt(float t) const {
    const float u = 1 - t;
    // The start is the origin, so its term vanishes.
    return path_.control1 * (3 * u * u * t) + path_.control2 * (3 * u * t * t) + path_.end * (t * t * t);
}

BezierBy* BezierBy::clone() const {
    return create(duration_, path_);
}

BezierBy* BezierBy::reverse() const {
    // Offsets are now measured from the old end, and the controls swap places: an end of (10, 0)
    // and a control2 of (8, 4) give a first control of (-2, 4).
    return create(duration_, {path_.control2 - path_.end, path_.control1 - path_.end, -path_.end});
}

BezierTo* BezierTo::create(float duration, const BezierPath& path) {
    return createAutoreleased<BezierTo>(duration, path);
}

bool BezierTo::init(float duration, const BezierPath& path) {
    absolute_ = path;
    // The offsets depend on the target's position, so the path stays empty until startWithTarget.
    return BezierBy::init(duration, BezierPath());
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    path_ = {absolute_.control1 - start, absolute_.control2 - start, absolute_.end - start};
}

BezierTo* BezierTo::clone() const {
    return create(duration_, absolute_);
}

} // namespace eng
