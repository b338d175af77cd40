/*
 * Puts the target at a stored position in a single update, whatever progress value it is given.
 */
#include "actions/Place.h"

#include "base/Create.h"
#include "nodes/Node.h"

namespace eng {

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    target_->setPosition(position_);
}

} // namespace eng
