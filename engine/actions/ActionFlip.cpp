/*
 * Sets a node's horizontal or vertical flip to a stored value in one step; t is ignored, as a flag
 * has nothing in between.
 */
#include "actions/ActionFlip.h"

#include "base/Create.h"
#include "nodes/Node.h"

namespace eng {

FlipX* FlipX::create(bool flipped) {
    return createAutoreleased<FlipX>(flipped);
}

bool FlipX::init(bool flipped) {
    flipped_ = flipped;
    return true;
}

void FlipX::update(float) {
    target_->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) {
    return createAutoreleased<FlipY>(flipped);
}

bool FlipY::init(bool flipped) {
    flipped_ = flipped;
    return true;
}

void FlipY::update(float) {
    target_->setFlippedY(flipped_);
}

} // namespace eng
