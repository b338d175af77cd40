#pragma once

#include "actions/Action.h"
#include "base/Geometry.h"

namespace eng {

// Moves its target along a path given as offsets from where the action started. Each step
// applies only the change of the offset since the previous step, so whatever else moves the
// node meanwhile (another move, a jump, the game itself) is kept and the movements add up.
// Left alone, the node ends exactly at start + offsetAt(1).
class RelativeMove : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    virtual Vec2 offsetAt(float t) const = 0;

private:
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

} // namespace eng
