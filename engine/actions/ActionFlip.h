#pragma once

#include "actions/Action.h"

namespace eng {

// Sets the node's horizontal flip; only sprites draw it (see Node::setFlippedX).
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool init(bool flipped);

    void update(float t) override;
    FlipX* clone() const override { return create(flipped_); }
    FlipX* reverse() const override { return create(!flipped_); }

private:
    bool flipped_ = false;
};

// Sets the node's vertical flip; only sprites draw it.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    bool init(bool flipped);

    void update(float t) override;
    FlipY* clone() const override { return create(flipped_); }
    FlipY* reverse() const override { return create(!flipped_); }

private:
    bool flipped_ = false;
};

} // namespace eng
