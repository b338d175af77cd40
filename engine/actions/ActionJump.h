#pragma once

#include "actions/RelativeMove.h"

namespace eng {

// Moves by `delta` while hopping `jumps` times; each hop is a parabola rising `height` above
// the straight line (a negative height dips below it).
class JumpBy : public RelativeMove {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned jumps);
    bool init(float duration, const Vec2& delta, float height, unsigned jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 offsetAt(float t) const override;

    Vec2 delta_;
    float height_ = 0;
    unsigned jumps_ = 0;
};

// Hops to `position`; the way there is fixed when it starts.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned jumps);
    bool init(float duration, const Vec2& position, float height, unsigned jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpBy* reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

} // namespace eng
