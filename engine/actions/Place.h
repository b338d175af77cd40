/*
 * An instant action that sets a node's position to one fixed at creation, which its clones take
 * over.
 */
#pragma once

#include "actions/Action.h"
#include "base/Geometry.h"

namespace eng {

// Puts the node at `position`.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);

    void update(float t) override;
    Place* clone() const override { return create(position_); }

private:
    Vec2 position_;
};

} // namespace eng
