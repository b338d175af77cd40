#pragma once

#include "actions/RelativeMove.h"

namespace eng {

// Moves by `delta` over the duration.
class MoveBy : public RelativeMove {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 offsetAt(float t) const override { return delta_ * t; }

    Vec2 delta_;
};

// Moves to `position`; the way there is fixed when it starts, so it is a MoveBy from then on.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // Absolute moves have no reverse.
    MoveBy* reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

} // namespace eng
